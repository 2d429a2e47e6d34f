// CGpsWptDoc: one list of GPS waypoints, a database file the skipper picks
// (made from the standard waypoint database when it does not exist yet).
//
// It opens the file (and brings an older one to version 1.9), keeps the three
// record sets (waypoints sorted by name, routes read-only, settings) and is
// the only writer of the list: every change goes through SaveWaypoint or
// AddWaypoints, which report failure as an OpResult and tell the views with a
// WaypointHint. A name that exists already is never a reason to merge: every
// saved or imported waypoint without an ID is a new row.
//
// States: created -> open (record sets open) -> closed. A file that is not a
// waypoint database or is damaged is never written: the document stays closed
// and says why. Versions: Settings.DbVersion "1.9" is current; otherwise
// Settings.Version decides: empty or "1.0" opens as it is, anything else is
// compacted, backed up as ".sik" and stamped "1.9" in DbVersion.
#pragma once

#include "base/document.h"
#include "db/databasefiledoc.h"
#include "db/recordset.h"
#include "waypoints/gpx.h"
#include "waypoints/waypointfields.h"
#include "waypoints/waypointhints.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace waypoints {

// A stored row as it is: Position is the stored text, whether it reads or not.
struct WaypointRow {
    std::int64_t id = 0;
    std::optional<std::string> name;
    std::optional<std::string> positionText;
    std::optional<std::string> symbol;
};

class CGpsWptDoc : public db::CDatabaseFileDoc, public base::CViewList<WaypointHint> {
public:
    static constexpr const char* kCurrentVersion = "1.9";

    CGpsWptDoc();
    ~CGpsWptDoc() override;

    // ---- Opening (OnOpenDocument, CompactDatabase: see CDatabaseFileDoc) ----
    // Whether a file with these Settings values is brought to 1.9 when it opens.
    static bool NeedsUpgrade(const std::string& version, const std::string& dbVersion);
    // Backs the file up as ".sik" and stamps 1.9; 0, 2 (backup failed) or 8 (stamp failed).
    int DbReorg();

    // ---- Record sets (read by the views; written only through the operations) ----
    std::shared_ptr<db::Recordset> GetWaypoints() const { return m_waypoints; }
    std::shared_ptr<db::Recordset> GetRoutes() const { return m_routes; }
    std::shared_ptr<db::Recordset> GetSettings() const { return m_settings; }

    // -1 when there are no waypoints; the ID of the waypoints' current row;
    // otherwise (no current row) the record set moves to its first row and 0.
    int GetCurrentWpt();
    // Set while the waypoint rows are being written.
    bool IsBusy() const { return m_busy; }

    std::optional<WaypointRow> LoadWaypoint(std::int64_t id);
    // id 0: a new row. An empty or missing name stores NULL, as does a missing position.
    OpResult SaveWaypoint(std::int64_t id, const WaypointFields& fields);
    // New rows for all of them, or none when one cannot be written.
    OpResult AddWaypoints(const std::vector<GpxWaypoint>& list);
    // Every waypoint in name order, for export; withoutPosition counts those
    // whose position is missing or does not read (they cannot be exported).
    // nullopt when the database cannot be read (the last error says why).
    std::optional<std::vector<GpxWaypoint>> ExportList(std::size_t& withoutPosition);

private:
    std::string MissingSchema(db::Connection& c) override;
    void ReadVersion(db::Connection& c, StoredVersion& stored) override;
    bool Outdated(const StoredVersion& stored) override;
    int Upgrade(const StoredVersion& stored) override;
    void OpenRecordsets() override;
    void CloseRecordsets() override;
    void Reloaded() override;
    void Notify(WaypointChange change, std::int64_t record);
    OpResult Failed(const std::string& operation);

    std::shared_ptr<db::Recordset> m_waypoints, m_routes, m_settings;
    bool m_busy = false;
    bool m_gpxColumns = false;  // the list keeps GPX elevation, description and comment
};

}  // namespace waypoints
