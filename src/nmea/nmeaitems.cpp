// The data items of a monitor: which sentence feeds each item, in which order of
// preference, and how it is formatted.
//
// | Item                           | Source, first that is fresh and has the field  | Format      |
// |--------------------------------|------------------------------------------------|-------------|
// | OsPosition                     | GLL valid; GGA with a fix; RMC valid           | position    |
// | UTCOfFix                       | GLL; RMC valid                                 | "%H:%M:%S"  |
// | SensorHdg                      | HDG heading                                    | "%03.0f"    |
// | MagnDev                        | HDG deviation, direction E or W                | "%02.1fE/W" |
// | MagnVar                        | HDG variation E/W; RMC valid variation E/W     | "%02.1fE/W" |
// | TrueHdg                        | HDT                                            | "%03.0f"    |
// | SoG                            | RMC (any status); VTG knots                    | "%03.2f"    |
// | TrackMadeGood                  | RMC track (any status)                         | "%03.0f"    |
// | RateOfTurn                     | ROT                                            | "%03.1f"    |
// | TrackDegreesMagnetic           | VTG                                            | "%03.0f"    |
// | TrackDegreesTrue               | VTG; RMC track (any status)                    | "%03.0f"    |
// | LocalHourDeviation             | ZDA                                            | "%02d"      |
// | LocalMinutesDeviation          | ZDA                                            | "%02d"      |
// | UTCTime                        | ZDA time                                       | "%H:%M:%S"  |
// | Date                           | ZDA date                                       | "%d.%m.%Y"  |
// | WaterSpeed                     | VHW knots                                      | "%2.2f"     |
// | WindSpeed                      | MWV, in the unit sent                          | "%2.2f"     |
// | WindAngle                      | MWV, either reference                          | "%2.2f"     |
// | CrosstrackError                | RMB cross-track error                          | "%2.2f"     |
// | DistanceToDestination          | BWC; RMB range                                 | "%2.2f"     |
// | BearingToDestinationTrue       | BWC; RMB bearing                               | "%03.0f"    |
// | DestinationClosingVelocityKnots| RMB                                            | "%2.2f"     |
// | Pressure                       | XDR transducer 'P'                             | "%040f"     |
// | DepthBelowTransducer (metres)  | DPT; DBT                                       | "%2.1f"     |
// | DepthBelowSurface (metres)     | DBS; DPT with offset to the waterline (>= 0)   | "%2.1f"     |
// | DepthBelowKeel (metres)        | DPT with offset to the keel (< 0)              | "%2.1f"     |
// | WaterTemperature (Celsius)     | MTW                                            | "%2.1f"     |
// | Log (nautical miles)           | VLW total                                      | "%2.1f"     |
// | TripLog (nautical miles)       | VLW since reset                                | "%2.1f"     |
//
// The position text is CPosition::GetText (degrees and minutes with three decimals),
// which CPosition::SetByText reads back.
#include "nmea/nmeamondoc.h"

#include "base/application.h"
#include "base/paths.h"
#include "outside/position.h"
#include "platform/ui.h"

#include <cstdio>
#include <unordered_map>

namespace nmea {
namespace {

// Exactly the factor the position items have always used (not quite pi/180).
constexpr double kDegToRad = 0.017453292522222223;

// Formats one value with a printf format into text. Output up to 127 characters goes through the
// stack buffer; longer output is formatted a second time straight into text, sized n + 1 for the
// terminator, then cut back to n. On an encoding error text is left as it was and false is
// returned.
bool Put(std::string& text, const char* format, auto value) {
    char buf[128];
    const int n = std::snprintf(buf, sizeof buf, format, value);
    if (n < 0) return false;
    if (static_cast<std::size_t>(n) < sizeof buf) {
        text.assign(buf, static_cast<std::size_t>(n));
    } else {
        text.assign(static_cast<std::size_t>(n) + 1, '\0');
        std::snprintf(text.data(), text.size(), format, value);
        text.resize(static_cast<std::size_t>(n));
    }
    return true;
}

// False when the value is absent, so an item whose field is missing takes the no-data path of
// GetItemText instead of printing a number.
bool PutNumber(std::string& text, const char* format, const std::optional<double>& v) {
    return v && Put(text, format, *v);
}

// Writes hour, minute and second zero-padded as "HH:MM:SS": 9, 5 and 3 give "09:05:03". It always
// succeeds, so it can end a chain of && tests.
bool PutClock(std::string& text, const outside::CSystemTime& t) {
    const outside::SystemTimeFields f = t.GetSystemTime();
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", f.hour, f.minute, f.second);
    text = buf;
    return true;
}

// Turns a magnitude and its E/W flag into one signed value, east positive: 3.5 with West gives
// -3.5. Any other direction, or no value, gives nullopt, so a half-sent field counts as missing.
std::optional<double> EastPositive(const std::optional<double>& v, int direction) {
    if (!v) return std::nullopt;
    if (direction == East) return *v;
    if (direction == West) return -*v;
    return std::nullopt;
}

// Keeps the magnitude unsigned and lets the letter carry the side: 3.5 with West gives "3.5W". The
// width 2 is only a minimum, so 12.3 prints whole. It fails, like EastPositive, when the direction
// is neither East nor West.
bool PutEastWest(std::string& text, const std::optional<double>& v, int direction) {
    if (!v) return false;
    if (direction == East) return Put(text, "%02.1fE", *v);
    if (direction == West) return Put(text, "%02.1fW", *v);
    return false;
}

}  // namespace

// The one list pairing item names with their formatters. FindFormatter builds its lookup from it,
// so an item needs a line here as well as its Get method. The vector is built once, on first call.
const std::vector<CNmeaMonDoc::Item>& CNmeaMonDoc::Items() {
    static const std::vector<Item> items = {
        {"OsPosition", &CNmeaMonDoc::GetOsPosition},
        {"UTCOfFix", &CNmeaMonDoc::GetUTCOfFix},
        {"SensorHdg", &CNmeaMonDoc::GetSensorHdg},
        {"MagnDev", &CNmeaMonDoc::GetMagnDev},
        {"MagnVar", &CNmeaMonDoc::GetMagnVar},
        {"TrueHdg", &CNmeaMonDoc::GetTrueHdg},
        {"SoG", &CNmeaMonDoc::GetSoG},
        {"TrackMadeGood", &CNmeaMonDoc::GetTrackMadeGood},
        {"RateOfTurn", &CNmeaMonDoc::GetRateOfTurn},
        {"TrackDegreesMagnetic", &CNmeaMonDoc::GetTrackDegreesMagnetic},
        {"TrackDegreesTrue", &CNmeaMonDoc::GetTrackDegreesTrue},
        {"LocalHourDeviation", &CNmeaMonDoc::GetLocalHourDeviation},
        {"LocalMinutesDeviation", &CNmeaMonDoc::GetLocalMinutesDeviation},
        {"UTCTime", &CNmeaMonDoc::GetUTCTime},
        {"Date", &CNmeaMonDoc::GetDate},
        {"WaterSpeed", &CNmeaMonDoc::GetWaterSpeed},
        {"WindSpeed", &CNmeaMonDoc::GetWindSpeed},
        {"WindAngle", &CNmeaMonDoc::GetWindAngle},
        {"CrosstrackError", &CNmeaMonDoc::GetCrosstrackError},
        {"DistanceToDestination", &CNmeaMonDoc::GetDistanceToDestination},
        {"BearingToDestinationTrue", &CNmeaMonDoc::GetBearingToDestinationTrue},
        {"DestinationClosingVelocityKnots", &CNmeaMonDoc::GetDestinationClosingVelocityKnots},
        {"Pressure", &CNmeaMonDoc::GetPressure},
        {"DepthBelowTransducer", &CNmeaMonDoc::GetDepthBelowTransducer},
        {"DepthBelowSurface", &CNmeaMonDoc::GetDepthBelowSurface},
        {"DepthBelowKeel", &CNmeaMonDoc::GetDepthBelowKeel},
        {"WaterTemperature", &CNmeaMonDoc::GetWaterTemperature},
        {"Log", &CNmeaMonDoc::GetLog},
        {"TripLog", &CNmeaMonDoc::GetTripLog},
    };
    return items;
}

CNmeaMonDoc::Formatter CNmeaMonDoc::FindFormatter(std::string_view name) {
    // Keys are views of the Item names, which stay valid because Items() returns a static vector
    // that lives to the end of the program. If two entries shared a name, emplace would keep the
    // first.
    static const auto table = [] {
        std::unordered_map<std::string_view, Formatter> m;
        for (const Item& i : Items()) m.emplace(i.name, i.format);
        return m;
    }();
    const auto it = table.find(name);  // case-sensitive, as the templates name them
    // nullptr for a name not in Items(), which GetItemText reports as false.
    return it == table.end() ? nullptr : it->second;
}

// Returns false only for an unknown name. A known item whose sources are stale or lack the field
// still returns true, with text replaced by the UI's no-data message, or emptied when there is no
// UI.
bool CNmeaMonDoc::GetItemText(const std::string& name, std::string& text) const {
    const Formatter format = FindFormatter(name);
    if (!format) return false;
    // Calls the member through the pointer on this document; each formatter writes text only when
    // it succeeds.
    if (!(this->*format)(text)) {
        platform::Ui* ui = base::GetApplication().GetUi();
        text = ui ? ui->FormatMessage(kNoDataText) : std::string();
    }
    return true;
}

// Takes the first of GLL, GGA and RMC that is fresh, counts as a fix and has both coordinates; a
// source missing either coordinate passes on to the next. latDeg and lonDeg are written only on
// success, as the degrees GetSignedValue returns.
bool CNmeaMonDoc::FixPosition(double& latDeg, double& lonDeg) const {
    const auto take = [&](const LATITUDE& lat, const LONGITUDE& lon) {
        if (!lat.IsPresent() || !lon.IsPresent()) return false;
        latDeg = *lat.GetSignedValue();
        lonDeg = *lon.GetSignedValue();
        return true;
    };
    const GLL& gll = m_parser.Gll();
    if (Fresh(gll) && gll.status == StatusValid && take(gll.latitude, gll.longitude)) return true;
    // A GGA without a quality field is treated as a fix through value_or(1); only an explicit 0 is
    // skipped.
    const GGA& gga = m_parser.Gga();
    // Quality 0 is "no fix": its position is a receiver's placeholder (often 0N 0E).
    if (Fresh(gga) && gga.quality.value_or(1) != 0 && take(gga.latitude, gga.longitude)) return true;
    // RMC comes last, and also only with a valid status.
    const RMC& rmc = m_parser.Rmc();
    return Fresh(rmc) && rmc.status == StatusValid && take(rmc.latitude, rmc.longitude);
}

// Converts the fix to radians with kDegToRad, so 45 degrees becomes about 0.7854, and marks it
// valid. Returns nullopt when FixPosition finds no source.
std::optional<outside::CPosition> CNmeaMonDoc::Position() const {
    double lat = 0.0, lon = 0.0;
    if (!FixPosition(lat, lon)) return std::nullopt;
    outside::CPosition p(lat * kDegToRad, lon * kDegToRad);
    p.SetValid(true);
    return p;
}

bool CNmeaMonDoc::GetOsPosition(std::string& text) const {
    const auto p = Position();
    if (!p) return false;
    text = p->GetText();
    return true;
}

// GLL's time is taken whatever its status, while RMC's needs a valid status. A fresh GLL without a
// time falls through to RMC.
std::optional<outside::CSystemTime> CNmeaMonDoc::FixTime() const {
    const GLL& gll = m_parser.Gll();
    if (Fresh(gll) && gll.utcTime) return *gll.utcTime;
    const RMC& rmc = m_parser.Rmc();
    if (Fresh(rmc) && rmc.status == StatusValid && rmc.utcTime) return *rmc.utcTime;
    return std::nullopt;
}

// utc is left as it was when no source has a time.
bool CNmeaMonDoc::GetFixTime(outside::CSystemTime& utc) const {
    const auto t = FixTime();
    if (t) utc = *t;
    return t.has_value();
}

bool CNmeaMonDoc::GetUTCOfFix(std::string& text) const {
    // The zero time is only a placeholder: GetFixTime overwrites it before PutClock reads it.
    outside::CSystemTime t(0.0);
    return GetFixTime(t) && PutClock(text, t);
}

// nullopt when HDG is stale, or when it is fresh but lacks the sensor heading.
std::optional<double> CNmeaMonDoc::SensorHeading() const {
    return Fresh(m_parser.Hdg()) ? m_parser.Hdg().sensorHeading : std::nullopt;
}

bool CNmeaMonDoc::GetSensorHdg(std::string& text) const { return PutNumber(text, "%03.0f", SensorHeading()); }

// Deviation comes only from HDG, signed east positive through EastPositive.
std::optional<double> CNmeaMonDoc::Deviation() const {
    const HDG& hdg = m_parser.Hdg();
    return Fresh(hdg) ? EastPositive(hdg.deviation, hdg.deviationDirection) : std::nullopt;
}

// A fresh HDG without usable variation does not end the search; it falls through to a fresh RMC
// with a valid status.
std::optional<double> CNmeaMonDoc::Variation() const {
    const HDG& hdg = m_parser.Hdg();
    if (Fresh(hdg))
        if (const auto v = EastPositive(hdg.variation, hdg.variationDirection)) return v;
    const RMC& rmc = m_parser.Rmc();
    if (Fresh(rmc) && rmc.status == StatusValid) return EastPositive(rmc.variation, rmc.variationDirection);
    return std::nullopt;
}

// Unlike Deviation, this keeps the magnitude and appends E or W instead of signing it.
bool CNmeaMonDoc::GetMagnDev(std::string& text) const {
    const HDG& hdg = m_parser.Hdg();
    return Fresh(hdg) && PutEastWest(text, hdg.deviation, hdg.deviationDirection);
}

// Same order as Variation: HDG first, then RMC only when its status is valid.
bool CNmeaMonDoc::GetMagnVar(std::string& text) const {
    const HDG& hdg = m_parser.Hdg();
    if (Fresh(hdg) && PutEastWest(text, hdg.variation, hdg.variationDirection)) return true;
    const RMC& rmc = m_parser.Rmc();
    return Fresh(rmc) && rmc.status == StatusValid && PutEastWest(text, rmc.variation, rmc.variationDirection);
}

std::optional<double> CNmeaMonDoc::TrueHeading() const {
    return Fresh(m_parser.Hdt()) ? m_parser.Hdt().heading : std::nullopt;
}

bool CNmeaMonDoc::GetTrueHdg(std::string& text) const { return PutNumber(text, "%03.0f", TrueHeading()); }

// RMC is taken whatever its status when it is fresh and carries a speed. Otherwise VTG knots are
// used, which may itself be empty.
std::optional<double> CNmeaMonDoc::Sog() const {
    if (Fresh(m_parser.Rmc()) && m_parser.Rmc().speedOverGround) return m_parser.Rmc().speedOverGround;
    return Fresh(m_parser.Vtg()) ? m_parser.Vtg().speedKnots : std::nullopt;
}

bool CNmeaMonDoc::GetSoG(std::string& text) const { return PutNumber(text, "%03.2f", Sog()); }

// Reads only RMC, with no status test; TrackDegreesTrue puts VTG before it.
bool CNmeaMonDoc::GetTrackMadeGood(std::string& text) const {
    return Fresh(m_parser.Rmc()) && PutNumber(text, "%03.0f", m_parser.Rmc().trackMadeGoodTrue);
}

bool CNmeaMonDoc::GetRateOfTurn(std::string& text) const {
    return Fresh(m_parser.Rot()) && PutNumber(text, "%03.1f", m_parser.Rot().rateOfTurn);
}

bool CNmeaMonDoc::GetTrackDegreesMagnetic(std::string& text) const {
    return Fresh(m_parser.Vtg()) && PutNumber(text, "%03.0f", m_parser.Vtg().trackMagnetic);
}

// The reverse of Sog: VTG first, then RMC's track made good, again with no status test on RMC.
std::optional<double> CNmeaMonDoc::TrackTrue() const {
    if (Fresh(m_parser.Vtg()) && m_parser.Vtg().trackTrue) return m_parser.Vtg().trackTrue;
    return Fresh(m_parser.Rmc()) ? m_parser.Rmc().trackMadeGoodTrue : std::nullopt;
}

bool CNmeaMonDoc::GetTrackDegreesTrue(std::string& text) const { return PutNumber(text, "%03.0f", TrackTrue()); }

// With "%02d", 3 prints as "03" and -5 as "-5".
bool CNmeaMonDoc::GetLocalHourDeviation(std::string& text) const {
    const auto& v = m_parser.Zda().GetLocalHourDeviation();
    return Fresh(m_parser.Zda()) && v && Put(text, "%02d", *v);
}

bool CNmeaMonDoc::GetLocalMinutesDeviation(std::string& text) const {
    const auto& v = m_parser.Zda().GetLocalMinutesDeviation();
    return Fresh(m_parser.Zda()) && v && Put(text, "%02d", *v);
}

// The time of day of the ZDA sentence; GetDate formats the date part of the same value.
bool CNmeaMonDoc::GetUTCTime(std::string& text) const {
    const auto t = m_parser.Zda().GetTime();
    return Fresh(m_parser.Zda()) && t && PutClock(text, *t);
}

// Writes day.month.year zero-padded to 2, 2 and 4 digits.
bool CNmeaMonDoc::GetDate(std::string& text) const {
    const auto t = m_parser.Zda().GetTime();
    if (!Fresh(m_parser.Zda()) || !t) return false;
    const outside::SystemTimeFields f = t->GetSystemTime();
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02d.%02d.%04d", f.day, f.month, f.year);
    text = buf;
    return true;
}

std::optional<double> CNmeaMonDoc::WaterSpeed() const {
    return Fresh(m_parser.Vhw()) ? m_parser.Vhw().speedKnots : std::nullopt;
}

bool CNmeaMonDoc::GetWaterSpeed(std::string& text) const { return PutNumber(text, "%2.2f", WaterSpeed()); }

// The speed as sent, in whatever unit MWV names; WindSpeedKnots is what converts it.
bool CNmeaMonDoc::GetWindSpeed(std::string& text) const {
    return Fresh(m_parser.Mwv()) && PutNumber(text, "%2.2f", m_parser.Mwv().windSpeed);
}

// Either reference, relative or true, is shown; TrueWindAngle is the one that filters.
bool CNmeaMonDoc::GetWindAngle(std::string& text) const {
    return Fresh(m_parser.Mwv()) && PutNumber(text, "%2.2f", m_parser.Mwv().windAngle);
}

bool CNmeaMonDoc::GetCrosstrackError(std::string& text) const {
    return Fresh(m_parser.Rmb()) && PutNumber(text, "%2.2f", m_parser.Rmb().crossTrackError);
}

// BWC first; a stale BWC, or one without a distance, falls back to RMB's range.
bool CNmeaMonDoc::GetDistanceToDestination(std::string& text) const {
    if (Fresh(m_parser.Bwc()) && PutNumber(text, "%2.2f", m_parser.Bwc().distance)) return true;
    return Fresh(m_parser.Rmb()) && PutNumber(text, "%2.2f", m_parser.Rmb().rangeToDestination);
}

// Same order as the distance: BWC's bearing, then RMB's.
bool CNmeaMonDoc::GetBearingToDestinationTrue(std::string& text) const {
    if (Fresh(m_parser.Bwc()) && PutNumber(text, "%03.0f", m_parser.Bwc().bearingTrue)) return true;
    return Fresh(m_parser.Rmb()) && PutNumber(text, "%03.0f", m_parser.Rmb().bearingToDestinationTrue);
}

bool CNmeaMonDoc::GetDestinationClosingVelocityKnots(std::string& text) const {
    return Fresh(m_parser.Rmb()) && PutNumber(text, "%2.2f", m_parser.Rmb().closingVelocity);
}

// Shows the measurement of the transducer GetTransducerData finds for type 'P', in the unit sent,
// unconverted.
bool CNmeaMonDoc::GetPressure(std::string& text) const {
    if (!Fresh(m_parser.Xdr())) return false;
    const TRANSDUCER_DATA* p = m_parser.Xdr().GetTransducerData('P');
    return p && PutNumber(text, "%040f", p->measurement);
}

// Any reference other than "R", an empty one included, counts as true wind.
std::optional<double> CNmeaMonDoc::TrueWindAngle() const {
    const MWV& mwv = m_parser.Mwv();
    return Fresh(mwv) && mwv.reference != "R" ? mwv.windAngle : std::nullopt;
}

bool CNmeaMonDoc::GetTrueWindAngle(std::string& text) const { return PutNumber(text, "%03.0f", TrueWindAngle()); }

// Converts by unit. N is taken as is. K is divided by about 1.852, so 10 gives about 5.40. M is
// multiplied by 1.9438445, so 10 gives about 19.44.
std::optional<double> CNmeaMonDoc::WindSpeedKnots() const {
    const MWV& mwv = m_parser.Mwv();
    if (!Fresh(mwv) || !mwv.windSpeed) return std::nullopt;
    // An unknown unit has always read as 0 knots.
    double knots = 0.0;
    if (mwv.units == "N") {
        knots = *mwv.windSpeed;
    } else if (mwv.units == "K") {
        knots = *mwv.windSpeed / (0.5144444424438271 * 3.6);
    } else if (mwv.units == "M") {
        knots = *mwv.windSpeed * 1.9438445;
    }
    return knots;
}

bool CNmeaMonDoc::GetWindSpeedKnots(std::string& text) const { return PutNumber(text, "%03.0f", WindSpeedKnots()); }

// Bars are multiplied by 1000 and pascals divided by 100, so 1.013 B and 101300 P both give 1013
// hPa. Unlike GetPressureHectopascals, it neither takes "hPa" nor falls back to MDA or MMB.
std::optional<double> CNmeaMonDoc::PressureHpa() const {
    if (!Fresh(m_parser.Xdr())) return std::nullopt;
    const TRANSDUCER_DATA* p = m_parser.Xdr().GetTransducerData('P');
    if (!p || !p->measurement) return std::nullopt;
    if (p->units == "B") return *p->measurement * 1000.0;
    if (p->units == "P") return *p->measurement / 100.0;
    return std::nullopt;  // a unit that cannot be told apart from a gauge's own
}

// Gathers the values behind the items into one struct, each with its item's order of sources.
// Fields with no source stay nullopt.
NmeaSnapshot CNmeaMonDoc::GetSnapshot() const {
    NmeaSnapshot s;
    s.position = Position();
    s.fixTime = FixTime();
    s.sog = Sog();
    s.cog = TrackTrue();
    s.trueHeading = TrueHeading();
    s.sensorHeading = SensorHeading();
    s.deviation = Deviation();
    s.variation = Variation();
    s.waterSpeed = WaterSpeed();
    s.trueWindAngle = TrueWindAngle();
    s.windSpeedKnots = WindSpeedKnots();
    s.pressureHpa = PressureHpa();
    s.logNm = GetLogTotalNm();
    return s;
}

// Fills only the fields that are empty here; a value already set is kept even when other has one.
// Applied to several snapshots in turn, each field keeps the first value found.
void NmeaSnapshot::FillFrom(const NmeaSnapshot& other) {
    const auto fill = [](auto& mine, const auto& theirs) {
        if (!mine) mine = theirs;
    };
    fill(position, other.position);
    fill(fixTime, other.fixTime);
    fill(sog, other.sog);
    fill(cog, other.cog);
    fill(trueHeading, other.trueHeading);
    fill(sensorHeading, other.sensorHeading);
    fill(deviation, other.deviation);
    fill(variation, other.variation);
    fill(waterSpeed, other.waterSpeed);
    fill(trueWindAngle, other.trueWindAngle);
    fill(windSpeedKnots, other.windSpeedKnots);
    fill(pressureHpa, other.pressureHpa);
    fill(logNm, other.logNm);
}

// Same search as Position, but the result stays in degrees.
std::optional<std::pair<double, double>> CNmeaMonDoc::GetFixDegrees() const {
    double lat = 0.0, lon = 0.0;
    if (!FixPosition(lat, lon)) return std::nullopt;
    return std::make_pair(lat, lon);
}

// Same order as Sog: RMC speed of any status, then VTG.
std::optional<double> CNmeaMonDoc::GetSpeedOverGroundKnots() const {
    if (Fresh(m_parser.Rmc()) && m_parser.Rmc().speedOverGround) return m_parser.Rmc().speedOverGround;
    return Fresh(m_parser.Vtg()) ? m_parser.Vtg().speedKnots : std::nullopt;
}

// Same order as TrackTrue: VTG, then RMC.
std::optional<double> CNmeaMonDoc::GetCourseOverGroundDegrees() const {
    if (Fresh(m_parser.Vtg()) && m_parser.Vtg().trackTrue) return m_parser.Vtg().trackTrue;
    return Fresh(m_parser.Rmc()) ? m_parser.Rmc().trackMadeGoodTrue : std::nullopt;
}

// DPT first. A stale DPT, or one without a depth, falls to DBT, whose metres may itself be empty.
std::optional<double> CNmeaMonDoc::GetDepthBelowTransducerMetres() const {
    const DPT& dpt = m_parser.Dpt();
    if (Fresh(dpt) && dpt.depthMetres) return dpt.depthMetres;
    const DBT& dbt = m_parser.Dbt();
    if (Fresh(dbt)) return dbt.metres;
    return std::nullopt;
}

// DBS first, else DPT depth plus a non-negative offset: depth 4.2 with offset 0.5 gives 4.7. An
// offset of exactly 0 counts here, not below the keel.
std::optional<double> CNmeaMonDoc::GetDepthBelowSurfaceMetres() const {
    const DBS& dbs = m_parser.Dbs();
    if (Fresh(dbs) && dbs.metres) return dbs.metres;
    const DPT& dpt = m_parser.Dpt();
    if (Fresh(dpt) && dpt.depthMetres && dpt.offsetMetres && *dpt.offsetMetres >= 0.0)
        return *dpt.depthMetres + *dpt.offsetMetres;
    return std::nullopt;
}

// Only a DPT with a negative offset gives a value: depth 4.2 with offset -0.8 gives 3.4.
std::optional<double> CNmeaMonDoc::GetDepthBelowKeelMetres() const {
    const DPT& dpt = m_parser.Dpt();
    if (Fresh(dpt) && dpt.depthMetres && dpt.offsetMetres && *dpt.offsetMetres < 0.0)
        return *dpt.depthMetres + *dpt.offsetMetres;
    return std::nullopt;
}

std::optional<double> CNmeaMonDoc::GetWaterTemperatureCelsius() const {
    return Fresh(m_parser.Mtw()) ? m_parser.Mtw().celsius : std::nullopt;
}

std::optional<double> CNmeaMonDoc::GetWaterSpeedKnots() const {
    return Fresh(m_parser.Vhw()) ? m_parser.Vhw().speedKnots : std::nullopt;
}

// VLW's total; GetLogTripNm reads the since-reset field of the same sentence.
std::optional<double> CNmeaMonDoc::GetLogTotalNm() const {
    return Fresh(m_parser.Vlw()) ? m_parser.Vlw().totalDistance : std::nullopt;
}

std::optional<double> CNmeaMonDoc::GetLogTripNm() const {
    return Fresh(m_parser.Vlw()) ? m_parser.Vlw().distanceSinceReset : std::nullopt;
}

// XDR 'P' first: bars times 1000, pascals over 100, hectopascals as is. Any other unit, or no
// measurement, passes on to MDA and then MMB.
std::optional<double> CNmeaMonDoc::GetPressureHectopascals() const {
    if (Fresh(m_parser.Xdr())) {
        if (const TRANSDUCER_DATA* p = m_parser.Xdr().GetTransducerData('P'); p && p->measurement) {
            const double v = *p->measurement;
            // Instruments send bars, pascals or (Signal K bridges) hectopascals.
            if (p->units == "B") return v * 1000.0;
            if (p->units == "P") return v / 100.0;
            if (p->units == "hPa") return v;
        }
    }
    if (Fresh(m_parser.Mda()) && m_parser.Mda().hectopascals) return m_parser.Mda().hectopascals;
    if (Fresh(m_parser.Mmb()) && m_parser.Mmb().hectopascals) return m_parser.Mmb().hectopascals;
    return std::nullopt;
}

// The depth items format these getters, so their order of sources is the same.
bool CNmeaMonDoc::GetDepthBelowTransducer(std::string& text) const {
    return PutNumber(text, "%2.1f", GetDepthBelowTransducerMetres());
}

bool CNmeaMonDoc::GetDepthBelowSurface(std::string& text) const {
    return PutNumber(text, "%2.1f", GetDepthBelowSurfaceMetres());
}

bool CNmeaMonDoc::GetDepthBelowKeel(std::string& text) const {
    return PutNumber(text, "%2.1f", GetDepthBelowKeelMetres());
}

bool CNmeaMonDoc::GetWaterTemperature(std::string& text) const {
    return PutNumber(text, "%2.1f", GetWaterTemperatureCelsius());
}

bool CNmeaMonDoc::GetLog(std::string& text) const { return PutNumber(text, "%2.1f", GetLogTotalNm()); }

bool CNmeaMonDoc::GetTripLog(std::string& text) const { return PutNumber(text, "%2.1f", GetLogTripNm()); }

}  // namespace nmea
