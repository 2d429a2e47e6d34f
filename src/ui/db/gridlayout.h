// GridLayout: the stored column layout of one grid, kept in a small JSON file
// under the grid's layout name ("Grid_<view word>_<control id>.lyt"):
//
//   { "layout": "Grid_Logbook_1032",
//     "columns": [ { "field": "Zeit", "caption": "Time", "width": 120, "visible": true }, ... ] }
//
// Columns are listed in display order and found again by field name; a field
// the file does not list keeps its place after the listed ones. A width of 0
// leaves the grid's own width.
#pragma once

#include <QString>

#include <string>
#include <vector>

namespace uidb {

struct GridLayout {
    struct Column {
        std::string field;
        QString caption;
        int width = 0;
        bool visible = true;
        bool operator==(const Column&) const = default;
    };
    QString name;
    std::vector<Column> columns;

    bool HasField(const std::string& field) const;
    bool operator==(const GridLayout&) const = default;
};

// Reads the layout stored under name; throws std::runtime_error when the file
// cannot be read, is not a layout file or holds another layout.
GridLayout ReadGridLayoutFile(const QString& path, const QString& name);
// Writes the layout through a temporary file; throws std::runtime_error on failure.
void WriteGridLayoutFile(const QString& path, const GridLayout& layout);

}  // namespace uidb
