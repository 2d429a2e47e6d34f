/*
 * Turns the watch keeper's AIS rows into a read-only table model. Refresh() copies each row into a
 * plain Row, fills the name and the approach figures, and asks a caller-given predicate whether
 * the target has an alarm. It then either announces changed cells, which keeps the view's
 * selection, or resets the whole model when the number of rows differs. data() formats each column
 * per role, and the night flag only changes the colour used for alarmed rows.
 */
#include "aistargetmodel.h"

#include <QBrush>
#include <QFont>
#include <QLocale>

namespace uinmea {

void CAisTargetModel::Refresh(const std::vector<nmea::AisTargetRow>& rows,
                              const std::function<bool(std::uint32_t)>& alarmed) {
    std::vector<Row> fresh;
    fresh.reserve(rows.size());
    for (const nmea::AisTargetRow& r : rows) {
        // Every keeper row must point at a target; it is dereferenced without a check.
        const nmea::AisTarget& t = *r.target;
        Row row;
        row.mmsi = t.mmsi;
        // A target without a name shows its MMSI instead, so MMSI 123456789 reads "123456789".
        row.name = t.name ? QString::fromStdString(*t.name) : QString::number(t.mmsi);
        // Without an approach the distance, bearing, CPA and TCPA stay empty and show as blank
        // cells.
        if (r.approach) {
            row.distanceNm = r.approach->distanceNm;
            row.bearingDeg = r.approach->bearingDeg;
            row.cpaNm = r.approach->cpaNm;
            row.tcpaMin = r.approach->tcpaMin;
        }
        row.sogKnots = t.sogKnots;
        row.cogDeg = t.cogDeg;
        // Milliseconds to seconds: 4200 ms becomes 4.2 s, shown as "4".
        row.ageS = static_cast<double>(r.ageMs) / 1000.0;
        // An empty predicate marks no target as alarmed instead of being called.
        row.alarm = alarmed && alarmed(t.mmsi);
        fresh.push_back(std::move(row));
    }
    // Same number of rows: the cells change, the selection and the scroll stay.
    if (fresh.size() == m_rows.size()) {
        m_rows = std::move(fresh);
        // With no rows there is no valid index to name, so no signal is sent.
        if (!m_rows.empty()) emit dataChanged(index(0, 0), index(rowCount() - 1, ColumnCount - 1));
        return;
    }
    // A different row count resets the model, which drops the view's selection and scroll
    // position.
    beginResetModel();
    m_rows = std::move(fresh);
    endResetModel();
}

void CAisTargetModel::SetNight(bool night) {
    m_night = night;
    // The alarm colour depends on m_night, so every cell is announced as changed.
    if (!m_rows.empty()) emit dataChanged(index(0, 0), index(rowCount() - 1, ColumnCount - 1));
}

int CAisTargetModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

int CAisTargetModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : ColumnCount; }

QVariant CAisTargetModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount()) return {};
    const Row& r = m_rows[static_cast<std::size_t>(index.row())];
    // Every column except the name is right-aligned, so the digits line up.
    if (role == Qt::TextAlignmentRole && index.column() != Name) return int(Qt::AlignRight | Qt::AlignVCenter);
    // Alarmed rows are red and bold, a brighter red at night.
    if (role == Qt::ForegroundRole && r.alarm) return QBrush(m_night ? QColor(0xff, 0x30, 0x30) : QColor(0xc0, 0, 0));
    if (role == Qt::FontRole && r.alarm) {
        QFont f;
        f.setBold(true);
        return f;
    }
    if (role != Qt::DisplayRole) return {};
    const QLocale locale;
    // A missing value gives an empty string, so an unknown speed leaves its cell blank.
    const auto number = [&locale](const std::optional<double>& v, int decimals) {
        return v ? locale.toString(*v, 'f', decimals) : QString();
    };
    switch (index.column()) {
    case Name: return r.name;
    case Distance: return number(r.distanceNm, 2);
    case Bearing: return number(r.bearingDeg, 0);
    case Speed: return number(r.sogKnots, 1);
    case Course: return number(r.cogDeg, 0);
    case Cpa: return number(r.cpaNm, 2);
    case Tcpa: return number(r.tcpaMin, 1);
    case Age: return locale.toString(r.ageS, 'f', 0);
    default: return {};
    }
}

QVariant CAisTargetModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
    static const char* const ids[ColumnCount] = {"AIS_COL_NAME", "AIS_COL_DISTANCE", "AIS_COL_BEARING", "AIS_COL_SPEED",
                                                 "AIS_COL_COURSE", "AIS_COL_CPA", "AIS_COL_TCPA", "AIS_COL_AGE"};
    // A section outside the eight columns gets an empty QVariant.
    return section >= 0 && section < ColumnCount ? qtTrId(ids[section]) : QVariant();
}

}  // namespace uinmea
