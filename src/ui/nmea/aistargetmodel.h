// CAisTargetModel: the AIS targets of the watch keeper as a table, one row a
// target in the keeper's order (approaching ones by TCPA first). The rows are
// copies taken by Refresh(), so a target dropped by the keeper never leaves a
// dangling row; the model writes nothing.
#pragma once

#include "nmea/aistargets.h"

#include <QAbstractTableModel>

#include <functional>
#include <optional>
#include <vector>

namespace uinmea {

class CAisTargetModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { Name, Distance, Bearing, Speed, Course, Cpa, Tcpa, Age, ColumnCount };

    struct Row {
        std::uint32_t mmsi = 0;
        QString name;
        std::optional<double> distanceNm, bearingDeg, sogKnots, cogDeg, cpaNm, tcpaMin;
        double ageS = 0.0;
        bool alarm = false;
    };

    using QAbstractTableModel::QAbstractTableModel;

    // Takes the rows anew; `alarmed` tells which targets have a collision alarm.
    void Refresh(const std::vector<nmea::AisTargetRow>& rows, const std::function<bool(std::uint32_t)>& alarmed);
    void SetNight(bool night);
    const Row& RowAt(int row) const { return m_rows[static_cast<std::size_t>(row)]; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    std::vector<Row> m_rows;
    bool m_night = false;
};

}  // namespace uinmea
