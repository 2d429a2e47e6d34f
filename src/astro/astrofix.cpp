// The fix from several lines, the list of lines and the fix file.
#include "astrofix.h"

#include "ephemeriden.h"
#include "fixsolver.h"
#include "spheremove.h"

#include <cmath>
#include <filesystem>
#include <fstream>

namespace celvadra {

namespace {
const char* const kHeader = "<CAstroFix Backup V1.0>";
const char* const kStarNotFound = "Der gesuchte Stern konnte nicht gefunden werden, evtl. ist es ein Planet";
const char* const kTooFewLines = "Standortbestimmung unm\xC3\xB6glich. Es m\xC3\xBCssen mindestens 2 Standlinien eingegeben werden.";
const char* const kUnsolvable = "Keine Ausgleichung moeglich, da Gleichungssystem unloesbar!";
}  // namespace

AstroErrorCode SolveFix(const std::vector<FixObservation>& lines, FixSolution& solution) {
    double scc = 0.0, sss = 0.0, scs = 0.0, scp = 0.0, ssp = 0.0;
    for (const FixObservation& o : lines) {
        const double c = std::cos(o.azimuthRad), s = std::sin(o.azimuthRad);
        scc += c * c;
        sss += s * s;
        scs += s * c;
        scp += o.interceptDeg * c;
        ssp += o.interceptDeg * s;
    }
    if (lines.size() < 2) return AstroTooFewLines;
    const double det = scc * sss - scs * scs;
    // Parallel lines leave det zero up to rounding (cos^2 + sin^2 is not exactly 1 in
    // doubles); a near-zero det would put the fix anywhere along the lines.
    const double n = static_cast<double>(lines.size());
    if (std::fabs(det) <= 1e-12 * n * n) return AstroUnsolvable;
    const double e = (scc * ssp - scs * scp) / det;
    const double nn = (sss * scp - scs * ssp) / det;
    // atan2 also gives the displacement due east or west (N = 0) its bearing.
    double bearing = std::atan2(e, nn);
    if (bearing < 0.0) bearing += 2.0 * 3.14159265358979323846;
    solution.eastNm = 60.0 * e;
    solution.northNm = 60.0 * nn;
    solution.bearingRad = bearing;
    solution.distanceNm = 60.0 * std::sqrt(e * e + nn * nn);
    return AstroOk;
}

CAstroFix::CAstroFix() : m_Time(outside::CSystemTime::CurrentUtc()) {}

CAstroFix::CAstroFix(const CAstroFix& other)
    : m_DeadReckoning(other.m_DeadReckoning),
      m_Time(other.m_Time),
      m_FixPosition(other.m_FixPosition),
      m_East(other.m_East),
      m_North(other.m_North),
      m_Bearing(other.m_Bearing),
      m_Distance(other.m_Distance),
      m_Warnings(other.m_Warnings),
      m_Current(other.m_Current),
      m_Engine(other.m_Engine) {
    m_Lines.reserve(other.m_Lines.size());
    for (const auto& line : other.m_Lines) m_Lines.push_back(std::make_unique<CAstroLine>(*line));
    const std::size_t computing = other.IndexOf(other.m_Computing);
    m_Computing = computing == kNoLine ? nullptr : m_Lines[computing].get();
}

CAstroFix& CAstroFix::operator=(const CAstroFix& other) {
    if (this != &other) {
        CAstroFix copy(other);
        std::swap(m_DeadReckoning, copy.m_DeadReckoning);
        std::swap(m_Time, copy.m_Time);
        std::swap(m_FixPosition, copy.m_FixPosition);
        std::swap(m_East, copy.m_East);
        std::swap(m_North, copy.m_North);
        std::swap(m_Bearing, copy.m_Bearing);
        std::swap(m_Distance, copy.m_Distance);
        std::swap(m_Warnings, copy.m_Warnings);
        std::swap(m_Computing, copy.m_Computing);
        std::swap(m_Current, copy.m_Current);
        std::swap(m_Lines, copy.m_Lines);
        std::swap(m_Engine, copy.m_Engine);
    }
    return *this;
}

CAstroFix::~CAstroFix() = default;

std::size_t CAstroFix::IndexOf(const CAstroLine* line) const {
    if (!line) return kNoLine;
    for (std::size_t i = 0; i < m_Lines.size(); ++i) {
        if (m_Lines[i].get() == line) return i;
    }
    return kNoLine;
}

void CAstroFix::SetEngine(EphemerisEngine engine) {
    m_Engine = engine;
    for (const auto& line : m_Lines) line->SetEngine(engine);
}

void CAstroFix::AddAstroLine(CAstroLine* line) {
    if (!line) return;
    line->SetEngine(m_Engine);
    m_Lines.emplace_back(line);
    line->SetLineNumber(static_cast<int>(m_Lines.size()));
    m_Current = m_Lines.size() - 1;
}

void CAstroFix::RemoveAstroLine(CAstroLine* line) {
    std::size_t index;
    if (!line) {
        if (m_Current == kNoLine || m_Lines.size() <= 1) return;
        index = m_Current;
    } else {
        index = IndexOf(line);
        if (index == kNoLine) return;
    }
    if (m_Computing == m_Lines[index].get()) m_Computing = nullptr;
    m_Lines.erase(m_Lines.begin() + static_cast<std::ptrdiff_t>(index));
    if (m_Lines.empty()) {
        m_Current = kNoLine;
    } else {
        // The following line, or the new last line when the last one went.
        m_Current = index < m_Lines.size() ? index : m_Lines.size() - 1;
    }
}

void CAstroFix::RemoveAllAstroLines() {
    m_Lines.clear();
    m_Current = kNoLine;
    m_Computing = nullptr;
}

CAstroLine* CAstroFix::GetFirstAstroLine() {
    if (m_Lines.empty()) return nullptr;
    m_Current = 0;
    return m_Lines.front().get();
}

CAstroLine* CAstroFix::GetNextAstroLine() {
    if (m_Current == kNoLine) return nullptr;
    if (m_Current + 1 >= m_Lines.size()) {
        m_Current = kNoLine;
        return nullptr;
    }
    return m_Lines[m_Current++].get();
}

CAstroLine* CAstroFix::GetPreviousAstroLine() {
    if (m_Current == kNoLine) return nullptr;
    if (m_Current == 0) {
        m_Current = kNoLine;
        return nullptr;
    }
    return m_Lines[m_Current--].get();
}

CAstroLine* CAstroFix::GetCurrentAstroLine() const {
    return m_Current == kNoLine ? nullptr : m_Lines[m_Current].get();
}

AstroErrorCode CAstroFix::Compute() {
    m_Warnings.clear();
    std::vector<FixObservation> observations;
    observations.reserve(m_Lines.size());
    for (std::size_t i = 0; i < m_Lines.size(); ++i) {
        CAstroLine& line = *m_Lines[i];
        line.SetDeadReckoning(m_DeadReckoning);
        m_Computing = &line;
        const AstroErrorCode rc = line.Compute();
        if (rc != AstroOk) {
            if (rc == AstroUnknownPlanet || rc == AstroUnknownStar) m_Warnings = kStarNotFound;
            if (rc == AstroOutOfRange) m_Warnings = CEphemeriden::GetErrorText(rc);
            m_Current = i;
            return rc;
        }
        observations.push_back({line.GetDeltaH() * kRadToDeg, line.GetAzimuth()});
    }
    FixSolution solution;
    const AstroErrorCode rc = SolveFix(observations, solution);
    if (rc == AstroTooFewLines) {
        m_Warnings = kTooFewLines;
        return rc;
    }
    if (rc == AstroUnsolvable) {
        m_Warnings = kUnsolvable;
        return rc;
    }
    m_East = solution.eastNm;
    m_North = solution.northNm;
    m_Bearing = solution.bearingRad;
    m_Distance = solution.distanceNm;
    if (m_Engine == PreciseEngine) {
        m_FixPosition = MoveByArcminutes(m_DeadReckoning, m_Bearing, m_Distance);
    } else {
        m_FixPosition.SetBearingRange(m_DeadReckoning, m_Bearing, m_Distance * 1852.0);
    }
    return AstroOk;
}

int CAstroFix::Save(const char* path, int overwrite) {
    if (!path) return 0;
    std::error_code ec;
    if (overwrite == 0 && std::filesystem::exists(path, ec)) return 0;
    std::ofstream out(path, std::ios::out | std::ios::trunc);
    if (!out) return 0;
    out << kHeader << "\n";
    if (!m_DeadReckoning.Save(out)) return 0;
    out << "\n";
    for (const auto& line : m_Lines) {
        if (!line->Save(out)) return 0;
    }
    out.close();
    return out ? 1 : 0;
}

int CAstroFix::Load(const char* path) {
    if (!path) return 0;
    std::ifstream in(path);
    if (!in) return 0;
    // A file that is refused leaves the class-wide zone offset as it was.
    const int zone = CAstroLine::GetTimeZoneOffset();
    RemoveAllAstroLines();
    std::string header;
    // The header must be complete, line end included; a file that passed through
    // a system writing CR LF reads the same.
    const bool complete = std::getline(in, header) && !in.eof();
    if (complete && !header.empty() && header.back() == '\r') header.pop_back();
    if (complete && header == kHeader) {
        outside::CPosition dr;
        if (dr.Load(in)) {
            m_DeadReckoning = dr;
            for (;;) {
                auto line = std::make_unique<CAstroLine>();
                if (!line->Load(in)) break;
                AddAstroLine(line.release());
            }
        }
    }
    if (!m_Lines.empty()) return 1;
    CAstroLine::SetTimeZoneOffset(zone);
    AddAstroLine(new CAstroLine());
    return 0;
}

}  // namespace celvadra
