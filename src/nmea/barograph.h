// CBarograph: the air pressure of the last 48 hours, one reading a minute, kept
// in "barograph.dat" so a restart does not lose the curve.
//
// File: one reading a line, "<UTC seconds> <hPa>", oldest first, decimal point.
// Lines that do not read are skipped (a torn last line after a crash).
//
// The tendency is the change over the last three hours: the newest reading
// less the reading nearest to three hours before it, when one lies within
// kTendencyWindowS of that instant. A fall of kFallAlarmHpa or more in three
// hours is the sailor's mark of wind coming.
//
// What always holds: readings are in time order, none older than kKeepS behind
// the newest, at most one per kStepS (the later readings of a minute are averaged).
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace nmea {

struct PressureReading {
    double timeUtc = 0.0;
    double hpa = 0.0;
};

class CBarograph {
public:
    static constexpr double kKeepS = 48 * 3600.0;
    static constexpr double kStepS = 60.0;
    static constexpr double kTendencyS = 3 * 3600.0;
    static constexpr double kTendencyWindowS = 15 * 60.0;
    static constexpr double kFallAlarmHpa = 3.0;

    explicit CBarograph(std::string path = {});
    void Load();
    // A reading from the instruments; plausible values only (850..1100 hPa).
    void Add(double timeUtc, double hpa);
    const std::vector<PressureReading>& Readings() const { return m_readings; }
    // Change over the last three hours in hPa, or nullopt while the record is shorter.
    std::optional<double> Tendency() const;
    bool FallAlarm() const;
    // Writes the file now (the program calls it when it ends).
    void Flush();

private:
    void Save();
    std::string m_path;
    std::vector<PressureReading> m_readings;
    // Readings of the current minute not yet averaged into the last one.
    int m_samplesInLast = 0;
    double m_lastSavedUtc = 0.0;
    bool m_dirty = false;
};

}  // namespace nmea
