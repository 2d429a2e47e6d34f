// CAnchorWatch: where the anchor went down, how far the boat may swing, and
// the track since; kept in a small file so a restart keeps the watch.
//
// File "anchorwatch.dat" (text, one record a line, decimal point, UTC seconds):
//   anchor <lat deg> <lon deg> <radius m> <dropped at>
//   <time> <lat deg> <lon deg>          one line per track point, oldest first
// A missing file is no watch; a file that does not read as above is logged and
// set aside as "anchorwatch.dat.bad", never used half.
//
// What always holds:
// - The watch is on exactly when an anchor position is held.
// - A track point is added when the boat moved kTrackStepM from the last one or
//   kTrackEveryS passed; at most kMaxTrack points are kept, the oldest go first.
// - The file is replaced only by a complete successor (written beside, synced, renamed).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace nmea {

struct AnchorFix {
    double timeUtc = 0.0;  // seconds since 1970
    double latDeg = 0.0;
    double lonDeg = 0.0;
};

class CAnchorWatch {
public:
    static constexpr double kTrackStepM = 5.0;
    static constexpr double kTrackEveryS = 60.0;
    static constexpr std::size_t kMaxTrack = 5000;

    // The watch's file; empty: nothing is kept (tests of the rules alone).
    explicit CAnchorWatch(std::string path = {});

    // Reads the file; false when it existed and could not be read (then set aside).
    bool Load();
    bool IsOn() const { return m_anchor.has_value(); }
    const std::optional<AnchorFix>& Anchor() const { return m_anchor; }
    double RadiusM() const { return m_radiusM; }
    const std::vector<AnchorFix>& Track() const { return m_track; }

    // Drops the anchor; false when the position or radius cannot be (radius 5 m .. 5 nm).
    bool Drop(double latDeg, double lonDeg, double radiusM, double timeUtc);
    void Weigh();
    // A new fix of the boat: adds to the track; the distance from the anchor, or nullopt without a watch.
    std::optional<double> OnFix(double latDeg, double lonDeg, double timeUtc);
    std::optional<double> DistanceM(double latDeg, double lonDeg) const;
    // Writes the file now when the track grew since (the program calls it when it ends).
    void Flush();

private:
    bool Save();
    std::string m_path;
    std::optional<AnchorFix> m_anchor;
    double m_radiusM = 0.0;
    std::vector<AnchorFix> m_track;
    double m_lastSavedUtc = 0.0;
    bool m_dirty = false;
};

// Distance in metres along the geodesic (WGS84).
double DistanceMetres(double lat1, double lon1, double lat2, double lon2);

}  // namespace nmea
