// libFuzzer target of the sentence library: bytes as a port delivers them are
// cut by the intake, split into fields and parsed; whatever the input, the
// library must not crash and what it accepts must keep its promises:
// - a split sentence is at most CSentence::kMaxLength bytes, its checksum (when
//   sent) matches, its fields hold printable ASCII without '$', '!' or '*';
// - a parsed type is the one LastUpdated() names, its latitudes lie within
//   ±90°, longitudes within ±180°, numbers are finite, status and direction
//   codes are 0, 1 or 2, and every UTC time is a valid time of day on a real date;
// - an AIS message (through the parser, or the input taken as a bare payload)
//   has a type it decodes, positions within range, speeds, courses and headings
//   within their scales, and texts of six-bit ASCII only.
// Run: see "Fuzzing" in README.md.
#include "nmea/nmea0183.h"
#include "nmea/sentence.h"
#include "nmea/sentenceintake.h"
#include "platform/clock.h"

#include "fuzzcheck.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

namespace {

// A clock that stands still: the parser's dates for GGA and GLL come from it.
class StillClock : public platform::Clock {
public:
    outside::CSystemTime Now() override { return outside::CSystemTime(2026, 6, 1, 12, 0, 0); }
    outside::CSystemTime NowUtc() override { return Now(); }
    std::int64_t MonotonicMs() override { return 1000000; }
    std::optional<int> GetUtcOffsetMinutes() override { return 0; }
    bool SetUtcOffsetHours(int) override { return false; }
    void StepSystemClock(double, std::function<void(bool)> done) override {
        if (done) done(false);
    }
};

bool Code(int c) { return c == 0 || c == 1 || c == 2; }

void CheckNumber(const std::optional<double>& v, std::string_view in) {
    if (v) REQUIRE(std::isfinite(*v), in);
}

void CheckTime(const std::optional<outside::CSystemTime>& t, std::string_view in) {
    if (!t) return;
    REQUIRE(outside::CSystemTime::IsValidDate(t->GetYear(), t->GetMonth(), t->GetDay()), in);
    REQUIRE(t->GetHour() >= 0 && t->GetHour() <= 23, in);
    REQUIRE(t->GetMinute() >= 0 && t->GetMinute() <= 59, in);
    REQUIRE(t->GetSecond() >= 0.0 && t->GetSecond() < 60.0, in);
}

void CheckPosition(const nmea::LATITUDE& lat, const nmea::LONGITUDE& lon, std::string_view in) {
    if (lat.m_value) REQUIRE(std::isfinite(*lat.m_value) && std::fabs(*lat.m_value) <= 90.0, in);
    if (lon.m_value) REQUIRE(std::isfinite(*lon.m_value) && std::fabs(*lon.m_value) <= 180.0, in);
}

void CheckSplit(std::string_view line) {
    nmea::CSentence s;
    if (!s.Split(line)) return;
    REQUIRE(line.size() <= nmea::CSentence::kMaxLength + 2, line);
    REQUIRE(s.Talker().size() == 2 && s.Formatter().size() == 3, line);
    REQUIRE(s.Count() <= nmea::CSentence::kMaxFields, line);
    for (std::size_t i = 1; i <= s.Count(); ++i) {
        for (const char c : s.Field(i)) REQUIRE(c >= 0x20 && c <= 0x7e && c != '$' && c != '!' && c != '*', line);
    }
    REQUIRE(s.Field(s.Count() + 1).empty(), line);
    if (s.HasChecksum()) {
        const std::size_t star = line.find('*');
        REQUIRE(star != std::string_view::npos && star + 2 < line.size(), line);
        const unsigned sent = static_cast<unsigned>(std::strtoul(std::string(line.substr(star + 1, 2)).c_str(), nullptr, 16));
        REQUIRE(nmea::Checksum(line.substr(1, star - 1)) == sent, line);
    }
}

void CheckAis(const nmea::AisMessage& m, std::string_view in) {
    REQUIRE((m.type >= 1 && m.type <= 5) || m.type == 18 || m.type == 19 || m.type == 21 || m.type == 24, in);
    REQUIRE(m.mmsi < (1u << 30), in);
    if (m.latDeg) REQUIRE(std::fabs(*m.latDeg) <= 90.0, in);
    if (m.lonDeg) REQUIRE(std::fabs(*m.lonDeg) <= 180.0, in);
    REQUIRE(m.latDeg.has_value() == m.lonDeg.has_value(), in);
    if (m.speedKnots) REQUIRE(*m.speedKnots >= 0.0 && *m.speedKnots <= 102.2, in);
    if (m.courseDeg) REQUIRE(*m.courseDeg >= 0.0 && *m.courseDeg < 360.0, in);
    if (m.headingDeg) REQUIRE(*m.headingDeg >= 0.0 && *m.headingDeg < 360.0, in);
    for (const auto* t : {&m.shipname, &m.callsign, &m.destination, &m.vendorid}) {
        if (!*t) continue;
        REQUIRE(!(*t)->empty() && (*t)->back() != ' ' && (*t)->back() != '@', in);
        for (const char c : **t) REQUIRE(c >= 0x20 && c <= 0x5f, in);
    }
}

void CheckParsed(const nmea::NMEA0183& p, std::string_view in) {
    const nmea::RESPONSE* u = p.LastUpdated();
    REQUIRE(u != nullptr, in);
    REQUIRE(u->GetParseTimeAge() == 0, in);
    CheckTime(p.Bwc().utcTime, in);
    CheckPosition(p.Bwc().latitude, p.Bwc().longitude, in);
    CheckNumber(p.Bwc().bearingTrue, in);
    CheckNumber(p.Bwc().distance, in);
    CheckTime(p.Gga().utcTime, in);
    CheckPosition(p.Gga().latitude, p.Gga().longitude, in);
    CheckTime(p.Gll().utcTime, in);
    CheckPosition(p.Gll().latitude, p.Gll().longitude, in);
    REQUIRE(Code(p.Gll().status), in);
    CheckNumber(p.Hdg().sensorHeading, in);
    CheckNumber(p.Hdg().deviation, in);
    CheckNumber(p.Hdg().variation, in);
    REQUIRE(Code(p.Hdg().deviationDirection) && Code(p.Hdg().variationDirection), in);
    CheckNumber(p.Hdt().heading, in);
    CheckNumber(p.Mwv().windAngle, in);
    CheckNumber(p.Mwv().windSpeed, in);
    REQUIRE(Code(p.Mwv().status), in);
    REQUIRE(Code(p.Rmb().status), in);
    CheckNumber(p.Rmb().crossTrackError, in);
    CheckNumber(p.Rmb().rangeToDestination, in);
    CheckNumber(p.Rmb().bearingToDestinationTrue, in);
    CheckNumber(p.Rmb().closingVelocity, in);
    CheckTime(p.Rmc().utcTime, in);
    CheckPosition(p.Rmc().latitude, p.Rmc().longitude, in);
    REQUIRE(Code(p.Rmc().status) && Code(p.Rmc().variationDirection), in);
    CheckNumber(p.Rmc().speedOverGround, in);
    CheckNumber(p.Rmc().trackMadeGoodTrue, in);
    CheckNumber(p.Rmc().variation, in);
    CheckNumber(p.Rot().rateOfTurn, in);
    REQUIRE(Code(p.Rot().status), in);
    CheckNumber(p.Vhw().speedKnots, in);
    CheckNumber(p.Vlw().totalDistance, in);
    CheckNumber(p.Vlw().distanceSinceReset, in);
    CheckNumber(p.Vtg().trackTrue, in);
    CheckNumber(p.Vtg().trackMagnetic, in);
    CheckNumber(p.Vtg().speedKnots, in);
    for (const nmea::TRANSDUCER_DATA& t : p.Xdr().transducers) CheckNumber(t.measurement, in);
    CheckTime(p.Zda().utcTime, in);
    if (const auto h = p.Zda().localHourDeviation) REQUIRE(*h >= -13 && *h <= 13, in);
    if (const auto m = p.Zda().localMinutesDeviation) REQUIRE(*m >= -59 && *m <= 59, in);
    if (const auto& m = p.Vdm().GetMessage()) CheckAis(*m, in);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static StillClock clock;
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    nmea::NMEA0183 parser(clock);

    // The whole input as one line, as a datagram might bring it.
    CheckSplit(input);
    if (parser.Parse(input)) CheckParsed(parser, input);

    // The input as a bare AIS payload.
    if (const auto m = nmea::DecodeAisPayload(input, size % 6)) CheckAis(*m, input);

    // The input as a stream from a port, in two reads cut at a place the input chooses.
    nmea::CSentenceIntake intake;
    const std::size_t cut = size ? data[0] % (size + 1) : 0;
    intake.Push(input.substr(0, cut));
    intake.Push(input.substr(cut));
    REQUIRE(intake.Waiting() <= nmea::CSentenceIntake::kMaxWaiting, input);
    std::string sentence;
    while (intake.Pop(sentence)) {
        REQUIRE(!sentence.empty() && (sentence[0] == '$' || sentence[0] == '!'), input);
        REQUIRE(sentence.size() <= nmea::CSentenceAssembler::kMaxLength, input);
        CheckSplit(sentence);
        if (parser.Parse(sentence)) CheckParsed(parser, sentence);
    }
    return 0;
}
