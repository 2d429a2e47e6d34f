// RecordsetModel: the table model of a grid over one db::Recordset.
//
// Painting reads a read-only snapshot of the bound record set (a clone), so a
// grid never moves the cursor that the document works with; Refresh takes a
// new snapshot. The columns are the record set's fields in table order; a
// refresh that keeps the fields keeps the columns (and with them the column
// order, widths and hidden flags of the view), only the rows change.
//
// Per column the model keeps a caption, a value list (stored value -> display
// value, used while translation is on) and an optional formatter. Binary
// fields show no text. The model never writes data.
#pragma once

#include "db/recordset.h"

#include <QAbstractTableModel>
#include <QHash>
#include <QPixmap>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace uidb {

class RecordsetModel : public QAbstractTableModel {
    Q_OBJECT
public:
    using Formatter = std::function<QString(const db::Value&)>;
    // A formatter that also reads other fields of the row (a time and its zone).
    using RowFormatter = std::function<QString(int row, const db::Value&)>;
    struct ValueList {
        bool translate = false;
        std::vector<std::pair<db::Value, QVariant>> pairs;
    };

    explicit RecordsetModel(QObject* parent = nullptr);

    // Binds to a record set (null: no data source) and takes a snapshot.
    void SetRecordset(std::shared_ptr<db::Recordset> recordset);
    const std::shared_ptr<db::Recordset>& GetRecordset() const { return m_source; }
    // A new snapshot of the bound record set.
    void Refresh();

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    const std::vector<std::string>& Fields() const { return m_fields; }
    // The column of a field, -1 when the record set has none.
    int ColumnOf(const std::string& field) const;
    std::string FieldOf(int column) const;

    // The stored value of a field in a row of the snapshot; NULL when out of range.
    db::Value ValueAt(int row, const std::string& field) const;
    // The row whose "ID" is id, -1 when none.
    int RowOfId(std::int64_t id) const;
    // The row of the bound record set's current record, -1 when it has none.
    int CurrentSourceRow() const;
    // Moves the bound record set to the record shown in a row of the snapshot.
    bool MoveSourceTo(int row);

    void SetCaption(int column, const QString& caption);
    QString Caption(int column) const;
    void SetFormatter(int column, Formatter formatter);
    void SetRowFormatter(int column, RowFormatter formatter);
    ValueList& GetValueList(int column);
    void ClearValueList(int column);
    // The text a cell shows.
    QString DisplayText(int row, int column) const;

    // Rows whose cell text starts at the top (a row opened to show a detail pane below its text).
    void SetTopAlignedRow(int row);
    // Marks in the vertical header; empty: row numbers.
    void SetRowMarker(std::function<QString(int row)> marker);
    // Named pictures, and the style of a cell (empty: none).
    void SetStylePicture(const QString& style, const QPixmap& picture) { m_stylePictures[style] = picture; }
    QPixmap StylePicture(const QString& style) const { return m_stylePictures.value(style); }
    void SetCellStyle(std::function<QString(int row, int column)> style) { m_cellStyle = std::move(style); }

private:
    db::Value Cell(int row, int column) const;
    void ResetColumns();

    std::shared_ptr<db::Recordset> m_source;
    std::shared_ptr<db::Recordset> m_snapshot;
    int m_rowCount = 0;
    std::vector<std::string> m_fields;
    std::vector<QString> m_captions;
    std::vector<RowFormatter> m_formatters;
    std::vector<ValueList> m_valueLists;
    int m_topAlignedRow = -1;
    std::function<QString(int)> m_rowMarker;
    QHash<QString, QPixmap> m_stylePictures;
    std::function<QString(int, int)> m_cellStyle;
};

// The default text of a stored value: numbers without float noise, times as
// date and time, binary values as nothing.
QString DefaultText(const db::Value& value);

}  // namespace uidb
