#include "nmea0183.h"

#include <cmath>

namespace nmea {
namespace {
constexpr double kDay = 86400.0;
}

// What a parse needs beyond its own fields: dates for times that come without one.
struct RESPONSE::Context {
    platform::Clock& clock;
    const std::optional<outside::CSystemTime>& lastDated;
    std::int64_t lastDatedMs;
    std::int64_t nowMs;
    // Set by a sentence that carries a full date and time.
    std::optional<outside::CSystemTime> newDated;

    // The instant of this time of day nearest to the reference instant.
    outside::CSystemTime Dated(double secondsOfDay) const {
        const outside::CSystemTime ref =
            lastDated ? *lastDated + static_cast<double>(nowMs - lastDatedMs) / 1000.0 : clock.NowUtc();
        const double midnight = std::floor(ref.GetTime() / kDay) * kDay;
        double t = midnight + secondsOfDay;
        if (t - ref.GetTime() > kDay / 2) t -= kDay;
        if (ref.GetTime() - t > kDay / 2) t += kDay;
        return outside::CSystemTime(t);
    }
    std::optional<outside::CSystemTime> Dated(const std::optional<double>& secondsOfDay) const {
        if (!secondsOfDay) return std::nullopt;
        return Dated(*secondsOfDay);
    }
};

std::int64_t RESPONSE::GetParseTimeAge() const {
    if (!m_lastParseMs || !m_clock) return kNeverReceived;
    return m_clock->MonotonicMs() - *m_lastParseMs;
}

bool BWC::Parse(const CSentence& s, Context& ctx) {
    if (s.Count() < 11) return false;
    BwcValues v;
    std::optional<double> tod;
    if (!field::TimeOfDay(s.Field(1), tod) || !field::Latitude(s.Field(2), s.Field(3), v.latitude.m_value) ||
        !field::Longitude(s.Field(4), s.Field(5), v.longitude.m_value) || !field::Number(s.Field(6), v.bearingTrue) ||
        !field::Number(s.Field(10), v.distance)) {
        return false;
    }
    v.utcTime = ctx.Dated(tod);
    static_cast<BwcValues&>(*this) = std::move(v);
    return true;
}

bool GGA::Parse(const CSentence& s, Context& ctx) {
    if (s.Count() < 6) return false;
    GgaValues v;
    std::optional<double> tod;
    if (!field::TimeOfDay(s.Field(1), tod) || !field::Latitude(s.Field(2), s.Field(3), v.latitude.m_value) ||
        !field::Longitude(s.Field(4), s.Field(5), v.longitude.m_value) || !field::Integer(s.Field(6), v.quality)) {
        return false;
    }
    v.utcTime = ctx.Dated(tod);
    static_cast<GgaValues&>(*this) = std::move(v);
    return true;
}

bool GLL::Parse(const CSentence& s, Context& ctx) {
    if (s.Count() < 6) return false;
    GllValues v;
    std::optional<double> tod;
    if (!field::Latitude(s.Field(1), s.Field(2), v.latitude.m_value) ||
        !field::Longitude(s.Field(3), s.Field(4), v.longitude.m_value) || !field::TimeOfDay(s.Field(5), tod) ||
        !field::Status(s.Field(6), v.status)) {
        return false;
    }
    v.utcTime = ctx.Dated(tod);
    static_cast<GllValues&>(*this) = std::move(v);
    return true;
}

bool HDG::Parse(const CSentence& s, Context&) {
    if (s.Count() < 5) return false;
    HdgValues v;
    if (!field::Number(s.Field(1), v.sensorHeading) || !field::Number(s.Field(2), v.deviation) ||
        !field::EastWest(s.Field(3), v.deviationDirection) || !field::Number(s.Field(4), v.variation) ||
        !field::EastWest(s.Field(5), v.variationDirection)) {
        return false;
    }
    static_cast<HdgValues&>(*this) = v;
    return true;
}

bool HDT::Parse(const CSentence& s, Context&) {
    if (s.Count() < 2) return false;
    HdtValues v;
    if (!field::Number(s.Field(1), v.heading)) return false;
    static_cast<HdtValues&>(*this) = v;
    return true;
}

bool MWV::Parse(const CSentence& s, Context&) {
    if (s.Count() < 5) return false;
    MwvValues v;
    if (!field::Number(s.Field(1), v.windAngle) || !field::Number(s.Field(3), v.windSpeed) ||
        !field::Status(s.Field(5), v.status)) {
        return false;
    }
    v.reference = s.Field(2);
    v.units = s.Field(4);
    static_cast<MwvValues&>(*this) = std::move(v);
    return true;
}

bool RMB::Parse(const CSentence& s, Context&) {
    if (s.Count() < 13) return false;
    RmbValues v;
    std::optional<double> lat, lon;
    // The destination position is checked for form, though nothing reads it.
    if (!field::Status(s.Field(1), v.status) || !field::Number(s.Field(2), v.crossTrackError) ||
        !field::Latitude(s.Field(6), s.Field(7), lat) || !field::Longitude(s.Field(8), s.Field(9), lon) ||
        !field::Number(s.Field(10), v.rangeToDestination) || !field::Number(s.Field(11), v.bearingToDestinationTrue) ||
        !field::Number(s.Field(12), v.closingVelocity)) {
        return false;
    }
    v.steer = s.Field(3);
    static_cast<RmbValues&>(*this) = std::move(v);
    return true;
}

bool RMC::Parse(const CSentence& s, Context& ctx) {
    if (s.Count() < 11) return false;
    RmcValues v;
    std::optional<double> tod;
    std::optional<outside::CSystemTime> date;
    if (!field::TimeOfDay(s.Field(1), tod) || !field::Status(s.Field(2), v.status) ||
        !field::Latitude(s.Field(3), s.Field(4), v.latitude.m_value) ||
        !field::Longitude(s.Field(5), s.Field(6), v.longitude.m_value) ||
        !field::Number(s.Field(7), v.speedOverGround) || !field::Number(s.Field(8), v.trackMadeGoodTrue) ||
        !field::Date(s.Field(9), date) || !field::Number(s.Field(10), v.variation) ||
        !field::EastWest(s.Field(11), v.variationDirection)) {
        return false;
    }
    if (tod && date) {
        v.utcTime = *date + *tod;
        ctx.newDated = v.utcTime;
    } else {
        v.utcTime = ctx.Dated(tod);
    }
    static_cast<RmcValues&>(*this) = v;
    return true;
}

bool ROT::Parse(const CSentence& s, Context&) {
    if (s.Count() < 2) return false;
    RotValues v;
    if (!field::Number(s.Field(1), v.rateOfTurn) || !field::Status(s.Field(2), v.status)) return false;
    static_cast<RotValues&>(*this) = v;
    return true;
}

bool VHW::Parse(const CSentence& s, Context&) {
    if (s.Count() < 6) return false;
    VhwValues v;
    std::optional<double> headingTrue, headingMagnetic;
    if (!field::Number(s.Field(1), headingTrue) || !field::Number(s.Field(3), headingMagnetic) ||
        !field::Number(s.Field(5), v.speedKnots)) {
        return false;
    }
    static_cast<VhwValues&>(*this) = v;
    return true;
}

bool VLW::Parse(const CSentence& s, Context&) {
    if (s.Count() < 2) return false;
    VlwValues v;
    if (!field::Number(s.Field(1), v.totalDistance) || !field::Number(s.Field(3), v.distanceSinceReset)) return false;
    static_cast<VlwValues&>(*this) = v;
    return true;
}

bool VTG::Parse(const CSentence& s, Context&) {
    if (s.Count() < 6) return false;
    VtgValues v;
    if (!field::Number(s.Field(1), v.trackTrue) || !field::Number(s.Field(3), v.trackMagnetic) ||
        !field::Number(s.Field(5), v.speedKnots)) {
        return false;
    }
    static_cast<VtgValues&>(*this) = v;
    return true;
}

const TRANSDUCER_DATA* XDR::GetTransducerData(int type) const {
    for (const TRANSDUCER_DATA& t : transducers) {
        if (t.type == type) return &t;
    }
    return nullptr;
}

bool XDR::Parse(const CSentence& s, Context&) {
    if (s.Count() < 4 || s.Count() % 4 != 0) return false;
    XdrValues v;
    v.transducers.reserve(s.Count() / 4);
    for (std::size_t i = 1; i + 3 <= s.Count(); i += 4) {
        TRANSDUCER_DATA t;
        if (s.Field(i).size() != 1) return false;
        t.type = s.Field(i)[0];
        if (!field::Number(s.Field(i + 1), t.measurement)) return false;
        t.units = s.Field(i + 2);
        t.name = s.Field(i + 3);
        v.transducers.push_back(std::move(t));
    }
    static_cast<XdrValues&>(*this) = std::move(v);
    return true;
}

bool ZDA::Parse(const CSentence& s, Context& ctx) {
    if (s.Count() < 6) return false;
    ZdaValues v;
    std::optional<double> tod;
    std::optional<int> day, month, year;
    if (!field::TimeOfDay(s.Field(1), tod) || !field::Integer(s.Field(2), day) || !field::Integer(s.Field(3), month) ||
        !field::Integer(s.Field(4), year) || !field::Integer(s.Field(5), v.localHourDeviation) ||
        !field::Integer(s.Field(6), v.localMinutesDeviation)) {
        return false;
    }
    // Some instruments send a two-digit year; it is read as RMC's is.
    if (year && *year >= 0 && *year < 100) year = *year >= 80 ? 1900 + *year : 2000 + *year;
    if (day || month || year) {
        if (!day || !month || !year || !outside::CSystemTime::IsValidDate(*year, *month, *day)) return false;
    }
    if (v.localHourDeviation && (*v.localHourDeviation < -13 || *v.localHourDeviation > 13)) return false;
    if (v.localMinutesDeviation && (*v.localMinutesDeviation < -59 || *v.localMinutesDeviation > 59)) return false;
    if (tod && year) {
        v.utcTime = outside::CSystemTime(*year, *month, *day) + *tod;
        ctx.newDated = v.utcTime;
    } else {
        v.utcTime = ctx.Dated(tod);
    }
    static_cast<ZdaValues&>(*this) = v;
    return true;
}

namespace {
constexpr double kMetresPerFoot = 0.3048;
constexpr double kMetresPerFathom = 1.8288;
constexpr double kHectopascalsPerInchHg = 33.8638866667;

// Depth in feet 1, metres 3, fathoms 5, each with its unit letter after it.
bool ParseDepth(const CSentence& s, DepthValues& v) {
    if (s.Count() < 6) return false;
    std::optional<double> feet, metres, fathoms;
    if (!field::Number(s.Field(1), feet) || !field::Number(s.Field(3), metres) || !field::Number(s.Field(5), fathoms))
        return false;
    if (metres) v.metres = metres;
    else if (feet) v.metres = *feet * kMetresPerFoot;
    else if (fathoms) v.metres = *fathoms * kMetresPerFathom;
    if (v.metres && *v.metres < 0.0) return false;
    return true;
}

bool ParseBarometer(const CSentence& s, BarometerValues& v) {
    if (s.Count() < 4) return false;
    std::optional<double> inches, bars;
    if (!field::Number(s.Field(1), inches) || !field::Number(s.Field(3), bars)) return false;
    if (bars && s.Field(4) == "B") v.hectopascals = *bars * 1000.0;
    else if (inches && s.Field(2) == "I") v.hectopascals = *inches * kHectopascalsPerInchHg;
    return true;
}
}  // namespace

bool DBT::Parse(const CSentence& s, Context&) {
    DepthValues v;
    if (!ParseDepth(s, v)) return false;
    static_cast<DepthValues&>(*this) = v;
    return true;
}

bool DBS::Parse(const CSentence& s, Context&) {
    DepthValues v;
    if (!ParseDepth(s, v)) return false;
    static_cast<DepthValues&>(*this) = v;
    return true;
}

bool DPT::Parse(const CSentence& s, Context&) {
    if (s.Count() < 2) return false;
    DptValues v;
    if (!field::Number(s.Field(1), v.depthMetres) || !field::Number(s.Field(2), v.offsetMetres)) return false;
    if (v.depthMetres && *v.depthMetres < 0.0) return false;
    static_cast<DptValues&>(*this) = v;
    return true;
}

bool MTW::Parse(const CSentence& s, Context&) {
    if (s.Count() < 2) return false;
    MtwValues v;
    if (!field::Number(s.Field(1), v.celsius)) return false;
    // Only Celsius is in the standard; another unit letter is not guessed at.
    if (v.celsius && s.Field(2) != "C") return false;
    static_cast<MtwValues&>(*this) = v;
    return true;
}

bool MDA::Parse(const CSentence& s, Context&) {
    BarometerValues v;
    if (!ParseBarometer(s, v)) return false;
    static_cast<BarometerValues&>(*this) = v;
    return true;
}

bool MMB::Parse(const CSentence& s, Context&) {
    BarometerValues v;
    if (!ParseBarometer(s, v)) return false;
    static_cast<BarometerValues&>(*this) = v;
    return true;
}

bool VDM::Parse(const CSentence& s, Context&) {
    std::optional<AisMessage> m = m_decoder.Push(s);
    if (!m) return false;
    m_message = std::move(m);
    return true;
}

NMEA0183::NMEA0183(platform::Clock& clock) : m_clock(clock) {
    for (RESPONSE* r : std::initializer_list<RESPONSE*>{&m_bwc, &m_gga, &m_gll, &m_hdg, &m_hdt, &m_mwv, &m_rmb,
                                                        &m_rmc, &m_rot, &m_vhw, &m_vlw, &m_vtg, &m_xdr, &m_zda, &m_vdm,
                                                        &m_dbt, &m_dbs, &m_dpt, &m_mtw, &m_mda, &m_mmb}) {
        r->m_clock = &clock;
    }
}

NMEA0183& NMEA0183::operator<<(std::string_view sentence) {
    m_pending.assign(sentence);
    return *this;
}

bool NMEA0183::Parse() { return Parse(std::string_view(m_pending)); }

RESPONSE* NMEA0183::TypeFor(std::string_view f) {
    switch (f[0]) {
    case 'B': return f == "BWC" ? static_cast<RESPONSE*>(&m_bwc) : nullptr;
    case 'D':
        if (f == "DBT") return &m_dbt;
        if (f == "DPT") return &m_dpt;
        if (f == "DBS") return &m_dbs;
        return nullptr;
    case 'G':
        if (f == "GGA") return &m_gga;
        if (f == "GLL") return &m_gll;
        return nullptr;
    case 'H':
        if (f == "HDG") return &m_hdg;
        if (f == "HDT") return &m_hdt;
        return nullptr;
    case 'M':
        if (f == "MWV") return &m_mwv;
        if (f == "MTW") return &m_mtw;
        if (f == "MDA") return &m_mda;
        if (f == "MMB") return &m_mmb;
        return nullptr;
    case 'R':
        if (f == "RMC") return &m_rmc;
        if (f == "RMB") return &m_rmb;
        if (f == "ROT") return &m_rot;
        return nullptr;
    case 'V':
        if (f == "VTG") return &m_vtg;
        if (f == "VHW") return &m_vhw;
        if (f == "VLW") return &m_vlw;
        if (f == "VDM" || f == "VDO") return &m_vdm;
        return nullptr;
    case 'X': return f == "XDR" ? static_cast<RESPONSE*>(&m_xdr) : nullptr;
    case 'Z': return f == "ZDA" ? static_cast<RESPONSE*>(&m_zda) : nullptr;
    default: return nullptr;
    }
}

bool NMEA0183::Parse(std::string_view sentence) {
    CSentence s;
    if (!s.Split(sentence)) return false;
    RESPONSE* type = TypeFor(s.Formatter());
    if (!type) return false;
    const std::int64_t now = m_clock.MonotonicMs();
    RESPONSE::Context ctx{m_clock, m_lastDated, m_lastDatedMs, now, std::nullopt};
    if (!type->Parse(s, ctx)) return false;
    type->m_lastParseMs = now;
    type->m_talker[0] = s.Talker()[0];
    type->m_talker[1] = s.Talker()[1];
    if (ctx.newDated) {
        m_lastDated = ctx.newDated;
        m_lastDatedMs = now;
    }
    m_lastUpdated = type;
    return true;
}

}  // namespace nmea
