// The barograph's record and tendency (see barograph.h).
#include "nmea/barograph.h"

#include "base/application.h"
#include "outside/outputtarget.h"

#include <cmath>
#include <fstream>
#include <sstream>

namespace nmea {

CBarograph::CBarograph(std::string path) : m_path(std::move(path)) {}

void CBarograph::Load() {
    m_readings.clear();
    if (m_path.empty()) return;
    std::ifstream in(m_path);
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream row(line);
        row.imbue(std::locale::classic());
        PressureReading r;
        if (!(row >> r.timeUtc >> r.hpa) || !std::isfinite(r.timeUtc) || !(r.hpa >= 850.0 && r.hpa <= 1100.0)) continue;
        if (!m_readings.empty() && r.timeUtc <= m_readings.back().timeUtc) continue;
        m_readings.push_back(r);
    }
    m_samplesInLast = m_readings.empty() ? 0 : 1;
}

void CBarograph::Add(double timeUtc, double hpa) {
    if (!std::isfinite(timeUtc) || !(hpa >= 850.0 && hpa <= 1100.0)) return;
    if (!m_readings.empty() && timeUtc < m_readings.back().timeUtc) {
        // The clock went back (a replay, a corrected clock): the record starts anew from here.
        if (m_readings.back().timeUtc - timeUtc > kStepS) m_readings.clear();
        else return;
    }
    if (!m_readings.empty() && timeUtc - m_readings.back().timeUtc < kStepS) {
        PressureReading& last = m_readings.back();
        last.hpa = (last.hpa * m_samplesInLast + hpa) / (m_samplesInLast + 1);
        ++m_samplesInLast;
    } else {
        m_readings.push_back(PressureReading{timeUtc, hpa});
        m_samplesInLast = 1;
        std::size_t old = 0;
        while (old < m_readings.size() && timeUtc - m_readings[old].timeUtc > kKeepS) ++old;
        m_readings.erase(m_readings.begin(), m_readings.begin() + static_cast<std::ptrdiff_t>(old));
    }
    m_dirty = true;
    // Every ten minutes to the disk: a crash loses at most that much of the curve.
    if (timeUtc - m_lastSavedUtc >= 600.0 || timeUtc < m_lastSavedUtc) Save();
}

std::optional<double> CBarograph::Tendency() const {
    if (m_readings.size() < 2) return std::nullopt;
    const PressureReading& now = m_readings.back();
    const double target = now.timeUtc - kTendencyS;
    const PressureReading* best = nullptr;
    for (const PressureReading& r : m_readings) {
        if (std::fabs(r.timeUtc - target) > kTendencyWindowS) continue;
        if (!best || std::fabs(r.timeUtc - target) < std::fabs(best->timeUtc - target)) best = &r;
    }
    if (!best) return std::nullopt;
    return now.hpa - best->hpa;
}

bool CBarograph::FallAlarm() const {
    const auto t = Tendency();
    // A little below the limit for rounding: 3.0 hPa read from instruments of 0.1 hPa.
    return t && *t <= -kFallAlarmHpa + 1e-9;
}

void CBarograph::Flush() {
    if (m_dirty) Save();
}

void CBarograph::Save() {
    if (m_path.empty()) return;
    std::ostringstream out;
    out.imbue(std::locale::classic());
    for (const PressureReading& r : m_readings) {
        out << std::fixed;
        out.precision(0);
        out << r.timeUtc << " ";
        out.precision(2);
        out << r.hpa << "\n";
    }
    std::string error;
    if (!outside::WriteWholeFile(m_path, out.str(), error)) {
        base::Log("Barograph not saved to " + m_path + ": " + error + "\n", 1);
        return;
    }
    m_dirty = false;
    if (!m_readings.empty()) m_lastSavedUtc = m_readings.back().timeUtc;
}

}  // namespace nmea
