// The anchor watch and its file (format in anchorwatch.h).
#include "nmea/anchorwatch.h"

#include "base/application.h"
#include "outside/outputtarget.h"
#include "outside/position.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace nmea {

double DistanceMetres(double lat1, double lon1, double lat2, double lon2) {
    double bearing = 0.0, range = 0.0;
    // Only the range is used; the bearing computed alongside it is discarded.
    outside::CPosition::FromDegrees(lat1, lon1).GetBearingRange(outside::CPosition::FromDegrees(lat2, lon2), bearing, range);
    return range;
}

CAnchorWatch::CAnchorWatch(std::string path) : m_path(std::move(path)) {}

bool CAnchorWatch::Load() {
    // State is cleared first, so any failure below leaves the watch off.
    m_anchor.reset();
    m_track.clear();
    if (m_path.empty()) return true;
    std::ifstream in(m_path);
    // A file that cannot be opened counts as no watch and is not an error.
    if (!in) return true;
    std::string line, word;
    std::optional<AnchorFix> anchor;
    double radius = 0.0;
    std::vector<AnchorFix> track;
    // An empty file fails here and is set aside like a malformed one.
    bool ok = static_cast<bool>(std::getline(in, line));
    if (ok) {
        std::istringstream head(line);
        head.imbue(std::locale::classic());
        AnchorFix a;
        // The header radius only has to be positive; the 5 m to 5 nm limit of Drop is not checked
        // on load.
        ok = (head >> word >> a.latDeg >> a.lonDeg >> radius >> a.timeUtc) && word == "anchor" &&
             std::fabs(a.latDeg) <= 90.0 && std::fabs(a.lonDeg) <= 180.0 && radius > 0.0;
        anchor = a;
    }
    while (ok && std::getline(in, line)) {
        if (line.empty()) continue;
        std::istringstream row(line);
        row.imbue(std::locale::classic());
        AnchorFix f;
        // One bad row fails the whole file. Rows past kMaxTrack are still checked but dropped, so
        // the oldest ones are kept.
        ok = static_cast<bool>(row >> f.timeUtc >> f.latDeg >> f.lonDeg) && std::fabs(f.latDeg) <= 90.0 &&
             std::fabs(f.lonDeg) <= 180.0;
        if (ok && track.size() < kMaxTrack) track.push_back(f);
    }
    if (!ok) {
        base::Log("Anchor watch file " + m_path + " unreadable; set aside\n", 1);
        std::error_code ec;
        // Rename errors are swallowed through the error_code, and Load still returns false.
        std::filesystem::rename(m_path, m_path + ".bad", ec);
        return false;
    }
    m_anchor = anchor;
    m_radiusM = radius;
    m_track = std::move(track);
    return true;
}

bool CAnchorWatch::Drop(double latDeg, double lonDeg, double radiusM, double timeUtc) {
    if (!std::isfinite(latDeg) || !std::isfinite(lonDeg) || std::fabs(latDeg) > 90.0 || std::fabs(lonDeg) > 180.0)
        return false;
    // The test is written negated so that a NaN radius fails; 9260 m is 5 nautical miles.
    if (!(radiusM >= 5.0 && radiusM <= 9260.0)) return false;
    m_anchor = AnchorFix{timeUtc, latDeg, lonDeg};
    m_radiusM = radiusM;
    m_track.clear();
    base::Log("Anchor dropped at " + std::to_string(latDeg) + " " + std::to_string(lonDeg) + ", radius " +
                  std::to_string(static_cast<int>(radiusM)) + " m\n",
              1);
    // The result of Save is ignored; Drop succeeds even when the file was not written.
    Save();
    return true;
}

void CAnchorWatch::Weigh() {
    if (!m_anchor) return;
    m_anchor.reset();
    m_track.clear();
    base::Log("Anchor watch ended\n", 1);
    if (!m_path.empty()) {
        std::error_code ec;
        std::filesystem::remove(m_path, ec);
    }
}

std::optional<double> CAnchorWatch::DistanceM(double latDeg, double lonDeg) const {
    if (!m_anchor) return std::nullopt;
    return DistanceMetres(m_anchor->latDeg, m_anchor->lonDeg, latDeg, lonDeg);
}

std::optional<double> CAnchorWatch::OnFix(double latDeg, double lonDeg, double timeUtc) {
    if (!m_anchor) return std::nullopt;
    // A point is added when it is the first, when 60 s have passed, or when the boat moved 5 m
    // since the last point.
    const bool add = m_track.empty() || timeUtc - m_track.back().timeUtc >= kTrackEveryS ||
                     DistanceMetres(m_track.back().latDeg, m_track.back().lonDeg, latDeg, lonDeg) >= kTrackStepM;
    if (add) {
        // When full, the oldest tenth is erased at once, 5000 going to 4500, so the shift happens
        // once every 500 points rather than on every one.
        if (m_track.size() >= kMaxTrack) m_track.erase(m_track.begin(), m_track.begin() + kMaxTrack / 10);
        m_track.push_back(AnchorFix{timeUtc, latDeg, lonDeg});
        m_dirty = true;
        // The file follows at most once a minute: a restart loses at most that much track.
        if (timeUtc - m_lastSavedUtc >= 60.0 || timeUtc < m_lastSavedUtc) Save();
    }
    // The distance is returned for every fix, even one not added to the track.
    return DistanceM(latDeg, lonDeg);
}

void CAnchorWatch::Flush() {
    if (m_dirty) Save();
}

bool CAnchorWatch::Save() {
    // With no path or no anchor there is nothing to write, and that counts as success.
    if (m_path.empty() || !m_anchor) return true;
    std::ostringstream out;
    out.imbue(std::locale::classic());
    out.precision(10);
    out << "anchor " << m_anchor->latDeg << " " << m_anchor->lonDeg << " " << m_radiusM << " " << std::fixed
        << m_anchor->timeUtc << "\n";
    for (const AnchorFix& f : m_track) {
        // Track times are written fixed with one decimal; the float field is then reset so
        // latitude and longitude use 10 significant digits.
        out << std::fixed;
        out.precision(1);
        out << f.timeUtc << " ";
        out.unsetf(std::ios::floatfield);
        out.precision(10);
        out << f.latDeg << " " << f.lonDeg << "\n";
    }
    std::string error;
    const bool ok = outside::WriteWholeFile(m_path, out.str(), error);
    if (!ok) {
        base::Log("Anchor watch not saved to " + m_path + ": " + error + "\n", 1);
        return false;
    }
    // The save time is the last track point's own time, not the wall clock, which keeps the
    // once-a-minute test in the fixes' time base.
    if (!m_track.empty()) m_lastSavedUtc = m_track.back().timeUtc;
    m_dirty = false;
    return true;
}

}  // namespace nmea
