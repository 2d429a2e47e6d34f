// The grid operations shared by the database views: value lists of columns,
// layout names and files, style pictures. Each catches its own errors and
// reports them as the program's convention says (message or log).
#pragma once

#include "db/recordset.h"
#include "ui/db/datagrid.h"

#include <QString>
#include <QKeyEvent>
#include <QWidget>
#include <QVariant>

#include <string>
#include <vector>

namespace uidb {

// Switches the column's wrapping off and its translation on and appends one
// pair; a failure shows message 32782 and gives false.
bool AddColString(CDataGrid& grid, int column, const db::Value& value, const QVariant& display);

// Fills the column's value list from a record set: per record the key field's
// value and the display fields' texts, each followed by one space (a NULL
// field adds the space alone). A failure is logged with text 32782.
bool TranslateColumn(CDataGrid& grid, int column, db::Recordset& recordset, const std::string& keyField,
                     const std::vector<std::string>& displayFields);

// Sends Up, Down, Page Up and Page Down to the grid and gives it the focus, so
// the keys move the grid from anywhere in its pane; false for other keys, a
// disabled grid, or a key that comes back while it is being forwarded (the
// flag guards that round trip).
bool ForwardKeyToGrid(QWidget* grid, QKeyEvent* event, bool& forwarding);

// "Grid_<view word>_<control id>".
QString GridLayoutName(const QString& viewWord, int controlId);
inline QString GridLayoutName(const QString& viewWord, const CDataGrid& grid) {
    return GridLayoutName(viewWord, grid.ControlId());
}
// The layout file in the settings folder's layouts for the current language.
QString GridLayoutPath(const QString& viewWord, const CDataGrid& grid);

// Loads the stored layout when its file exists: true when one was loaded; a
// file that cannot be read shows message 32784 and gives false.
bool LoadGridLayout(const QString& viewWord, CDataGrid& grid);
// Clears every column's value list and stores the current layout (unless it is
// unchanged since MarkLayoutStored); a failure
// shows message 32783 and gives false. Call it only when the grid closes.
bool SaveGridLayout(const QString& viewWord, CDataGrid& grid);

// Sets the picture of a named grid style from an image file; a picture that
// cannot be loaded is logged with text 30798 and the style keeps its old one.
void SetStylePicture(CDataGrid& grid, const QString& style, const QString& imagePath);

}  // namespace uidb
