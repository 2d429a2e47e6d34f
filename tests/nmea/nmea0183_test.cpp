/*
 * Tests the NMEA 0183 layer from raw text to stored values. CSentence splitting and checksums, the
 * single-field readers, the NMEA0183 parser that keeps the last values of each sentence type, and
 * CSentenceAssembler, which cuts a byte stream into lines, are each checked here. Parser tests
 * share a FakeClock whose monotonicMs and now are moved by hand, so data ages and the dates given
 * to times without a day come out exact. Several tests pin that refused, cut or random input
 * leaves stored values and their age as they were. The last test feeds assembler output straight
 * into the parser.
 */
#include "nmea/nmea0183.h"
#include "nmea/sentence.h"
#include "nmea/sentenceassembler.h"
#include "platform/fakes/fakes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>

using nmea::NMEA0183;

namespace {

// "$..." with its checksum appended.
std::string WithChecksum(const std::string& body) { return nmea::MakeSentence(body.substr(1)); }

class Parser : public ::testing::Test {
protected:
    // monotonicMs of this clock gives every GetParseTimeAge; now gives the date for times read
    // before any dated sentence.
    platform::FakeClock clock;
    NMEA0183 parser{clock};
};

}  // namespace

TEST(Sentence, AcceptsWhatTheStandardAllowsAndRefusesTheRest) {
    struct Row {
        std::string line;
        bool ok;
    };
    // Each line is split on its own; rows marked false must be refused whole, however close they
    // are to a valid sentence.
    const Row rows[] = {
        {"$GPHDT,244.67,T*06", true},
        {"$GNHDT,244.67,T*18", true},
        {"$GPHDT,,T*1B", true},
        {"$GPHDT,,T*1b", true},                 // lower-case hex
        {"$GPHDT,,T*1B\r\n", true},             // line end belongs to the transport
        {"$24HDG,182.0,00.0,E,00.0,E*44", true},// numeric talker
        {"$GPHDT,244.67,T", true},              // no checksum at all
        {"$GPHDT,244.67,T*07", false},          // wrong checksum
        {"$GPHDT,244.67,T*0", false},           // one hex digit
        {"$GPHDT,244.67,T*0G", false},
        {"$GPHDT,244.67,T*066", false},
        {"GPHDT,244.67,T*06", false},           // no '$'
        {"$$GPHDT,244.67,T", false},
        {"$GPhdt,244.67,T", false},
        {"$GPHDT244.67,T", false},
        {"$GP", false},
        {"", false},
        {std::string("$GPHDT,24\x01" "4.67,T"), false},  // binary noise
        {std::string("$GPHDT,24\xb0" "4.67,T"), false},
        {"$GPXDR," + std::string(130, 'A'), false},       // overlong
    };
    for (const Row& r : rows) {
        nmea::CSentence s;
        EXPECT_EQ(s.Split(r.line), r.ok) << r.line;
    }
    // Count is the number of data fields after the address, here five, and Field is 1-based:
    // Field(5) is the last, "A", and Field(6) lies past the end and reads as an empty string.
    nmea::CSentence s;
    ASSERT_TRUE(s.Split("$IIMWV,083,T,06.64,N,A*2A"));
    EXPECT_EQ(s.Talker(), "II");
    EXPECT_EQ(s.Formatter(), "MWV");
    EXPECT_TRUE(s.HasChecksum());
    ASSERT_EQ(s.Count(), 5u);
    EXPECT_EQ(s.Field(1), "083");
    EXPECT_EQ(s.Field(5), "A");
    EXPECT_EQ(s.Field(6), "");
}

TEST(Sentence, FieldReadersRefuseMalformedValuesAndKeepEmptyOnesAbsent) {
    std::optional<double> v;
    // An empty field is accepted but leaves the value empty, which is how a sentence tells "no
    // value" apart from zero.
    EXPECT_TRUE(nmea::field::Number("", v));
    EXPECT_FALSE(v);
    // Exponents, inf and nan, leading spaces, a lone sign or point, trailing letters and text that
    // is not a number are all refused.
    for (const char* bad : {"1.2.3", "-1.-4", "1e5", "inf", "nan", " 1", "+", ".", "12a", "$SDVLW"}) {
        EXPECT_FALSE(nmea::field::Number(bad, v)) << bad;
    }
    ASSERT_TRUE(nmea::field::Number("-0.007", v));
    EXPECT_DOUBLE_EQ(*v, -0.007);

    std::optional<double> lat;
    ASSERT_TRUE(nmea::field::Latitude("4807.038", "S", lat));
    // "4807.038" is degrees then minutes: 48 + 7.038/60 = 48.1173, negated for S.
    EXPECT_NEAR(*lat, -(48 + 7.038 / 60), 1e-12);
    EXPECT_TRUE(nmea::field::Latitude("", "", lat));
    EXPECT_FALSE(lat);
    // Refused: no hemisphere, no value, a longitude letter, 67 minutes (at least 60), 91 degrees
    // and a negative value.
    for (auto [value, hemi] : {std::pair{"4807.038", ""}, {"", "N"}, {"4807.038", "E"}, {"4867.0", "N"},
                               {"9100.0", "N"}, {"-4807.038", "N"}}) {
        EXPECT_FALSE(nmea::field::Latitude(value, hemi, lat)) << value << hemi;
    }
    std::optional<double> lon;
    ASSERT_TRUE(nmea::field::Longitude("01131.000", "W", lon));
    EXPECT_NEAR(*lon, -(11 + 31.0 / 60), 1e-12);
    // 181 degrees lies beyond the 180 a longitude may have.
    EXPECT_FALSE(nmea::field::Longitude("18100.0", "E", lon));

    std::optional<double> tod;
    ASSERT_TRUE(nmea::field::TimeOfDay("235959.50", tod));
    // 23*3600 + 59*60 + 59.5 = 86399.5 seconds since midnight.
    EXPECT_DOUBLE_EQ(*tod, 86399.5);
    // Refused: hour 24, minute 60, hour 12 with minute 60, too few digits, colons, and hour 32.
    for (const char* bad : {"2400", "240000", "126000", "1234", "12:34:56", "3225.000"}) {
        EXPECT_FALSE(nmea::field::TimeOfDay(bad, tod)) << bad;
    }
    std::optional<outside::CSystemTime> date;
    ASSERT_TRUE(nmea::field::Date("290224", date));
    // The two-digit year 24 reads as 2024 and 99 as 1999, so one field can name dates on both
    // sides of 2000.
    EXPECT_EQ(date->GetYear(), 2024);
    ASSERT_TRUE(nmea::field::Date("220899", date));
    EXPECT_EQ(date->GetYear(), 1999);
    // 2023 is no leap year, so day 29 of month 02 is refused.
    EXPECT_FALSE(nmea::field::Date("290223", date));  // no 29 February 2023
}

TEST_F(Parser, KeepsTheFieldsOfEveryType) {
    // A realistic cycle of a yacht's instruments.
    const char* lines[] = {
        "$GPRMC,195940,A,5310.8158,N,00525.7058,E,5.3,233.0,160414,1.3,E,A",
        "$GPGGA,195941,5310.8160,N,00525.7060,E,2,08,1.0,2.0,M,,M,,",
        "$GPGLL,5310.8162,N,00525.7062,E,195942,A,A",
        "$GPBWC,195940,5307.2833,N,00521.7536,E,213.9,T,213.2,M,4.25,N,,A*5C",
        "$SDHDG,230.3,2.5,W,1.3,E",
        "$HEHDT,244.67,T",
        "$WIMWV,73.7,R,11.1,N,A*21",
        "$GPRMB,A,0.123,L,,,5307.2833,N,00521.7536,E,4.25,213.9,0.7,V,A",
        "$APROT,-0.019,A",
        "$SDVHW,233.2,T,231.8,M,6.6,N,12.3,K*7A",
        "$SDVLW,1109.4,N,393.6,N",
        "$GPVTG,277.72,T,276.1,M,0.252,N,0.467,K,A",
        "$IIXDR,C,,C,AIRTEMP,P,1.0132,B,BARO",
        "$GPZDA,195943.00,16,04,2014,-02,30",
    };
    // Each line is parsed twice. The first time it carries a checksum, added by WithChecksum when
    // it has none, and the second time it is parsed as written.
    for (const char* l : lines) {
        const std::string line = l;
        // The same line with a checksum added where it has none must read the same.
        EXPECT_TRUE(parser.Parse(line.find('*') == std::string::npos ? WithChecksum(line) : line)) << line;
        EXPECT_TRUE(parser.Parse(line)) << line;
    }
    // The values below are those of the last parse of each type; each line has the same values in
    // both of its forms.
    const auto& rmc = parser.Rmc();
    EXPECT_EQ(rmc.status, nmea::StatusValid);
    EXPECT_NEAR(*rmc.latitude.GetSignedValue(), 53 + 10.8158 / 60, 1e-12);
    EXPECT_NEAR(*rmc.longitude.GetSignedValue(), 5 + 25.7058 / 60, 1e-12);
    EXPECT_DOUBLE_EQ(*rmc.speedOverGround, 5.3);
    EXPECT_DOUBLE_EQ(*rmc.trackMadeGoodTrue, 233.0);
    EXPECT_DOUBLE_EQ(*rmc.variation, 1.3);
    EXPECT_EQ(rmc.variationDirection, nmea::East);
    // The time 195940 is joined with the RMC's own date 160414.
    EXPECT_EQ(rmc.utcTime->ToIsoText(), "2014-04-16 19:59:40");

    EXPECT_EQ(parser.Gga().quality, 2);
    EXPECT_EQ(parser.Gga().utcTime->ToIsoText(), "2014-04-16 19:59:41");  // the date of the RMC
    EXPECT_EQ(parser.Gll().status, nmea::StatusValid);
    EXPECT_EQ(parser.Gll().utcTime->ToIsoText(), "2014-04-16 19:59:42");
    EXPECT_DOUBLE_EQ(*parser.Bwc().bearingTrue, 213.9);
    EXPECT_DOUBLE_EQ(*parser.Bwc().distance, 4.25);
    EXPECT_DOUBLE_EQ(*parser.Hdg().sensorHeading, 230.3);
    EXPECT_DOUBLE_EQ(*parser.Hdg().deviation, 2.5);
    EXPECT_EQ(parser.Hdg().deviationDirection, nmea::West);
    EXPECT_EQ(parser.Hdg().variationDirection, nmea::East);
    EXPECT_DOUBLE_EQ(*parser.Hdt().heading, 244.67);
    EXPECT_EQ(parser.Hdt().Talker(), "HE");
    EXPECT_DOUBLE_EQ(*parser.Mwv().windAngle, 73.7);
    EXPECT_EQ(parser.Mwv().reference, "R");
    EXPECT_DOUBLE_EQ(*parser.Mwv().windSpeed, 11.1);
    EXPECT_EQ(parser.Mwv().units, "N");
    EXPECT_DOUBLE_EQ(*parser.Rmb().crossTrackError, 0.123);
    EXPECT_DOUBLE_EQ(*parser.Rmb().rangeToDestination, 4.25);
    EXPECT_DOUBLE_EQ(*parser.Rmb().bearingToDestinationTrue, 213.9);
    EXPECT_DOUBLE_EQ(*parser.Rmb().closingVelocity, 0.7);
    EXPECT_DOUBLE_EQ(*parser.Rot().rateOfTurn, -0.019);
    EXPECT_DOUBLE_EQ(*parser.Vhw().speedKnots, 6.6);
    EXPECT_DOUBLE_EQ(*parser.Vlw().totalDistance, 1109.4);
    EXPECT_DOUBLE_EQ(*parser.Vtg().trackTrue, 277.72);
    EXPECT_DOUBLE_EQ(*parser.Vtg().trackMagnetic, 276.1);
    EXPECT_DOUBLE_EQ(*parser.Vtg().speedKnots, 0.252);
    // Transducers are looked up by their type letter from the XDR. The 'C' entry exists but its
    // empty measurement is absent, and no 'A' transducer was sent.
    ASSERT_NE(parser.Xdr().GetTransducerData(80), nullptr);
    EXPECT_DOUBLE_EQ(*parser.Xdr().GetTransducerData('P')->measurement, 1.0132);
    EXPECT_FALSE(parser.Xdr().GetTransducerData('C')->measurement);
    EXPECT_EQ(parser.Xdr().GetTransducerData('A'), nullptr);
    EXPECT_EQ(parser.Zda().GetTime()->ToIsoText(), "2014-04-16 19:59:43");
    // ZDA's "-02,30" is kept as two separate numbers, hours -2 and minutes 30.
    EXPECT_EQ(parser.Zda().GetLocalHourDeviation(), -2);
    EXPECT_EQ(parser.Zda().GetLocalMinutesDeviation(), 30);
}

TEST_F(Parser, EmptyFieldsAreAbsentNotZero) {
    // A void RMC with empty fields: status is Invalid and no field holds a zero in place of a
    // missing value.
    ASSERT_TRUE(parser.Parse("$GPRMC,125108,V,,,,,,,241011,,,N"));
    EXPECT_EQ(parser.Rmc().status, nmea::StatusInvalid);
    EXPECT_FALSE(parser.Rmc().latitude.IsPresent());
    EXPECT_FALSE(parser.Rmc().speedOverGround);
    EXPECT_EQ(parser.Rmc().variationDirection, nmea::DirectionUnknown);
    ASSERT_TRUE(parser.Parse("$GPHDT,,T*1B"));
    EXPECT_FALSE(parser.Hdt().heading);
    // The clock was not moved since the parse, so the age is exactly 0.
    EXPECT_EQ(parser.Hdt().GetParseTimeAge(), 0);
}

TEST_F(Parser, AgeFollowsTheMonotonicClock) {
    // Before any VHW has been received the age is at least 10000 ms.
    EXPECT_GE(parser.Vhw().GetParseTimeAge(), 10000);
    ASSERT_TRUE(parser.Parse("$SDVHW,,T,,M,6.6,N,12.3,K"));
    EXPECT_EQ(parser.Vhw().GetParseTimeAge(), 0);
    clock.monotonicMs += 2500;
    // The age is the monotonic time since the last accepted parse: 2500 after the clock moved 2500
    // ms.
    EXPECT_EQ(parser.Vhw().GetParseTimeAge(), 2500);
    EXPECT_GE(parser.Vtg().GetParseTimeAge(), 10000);
}

TEST_F(Parser, RefusedInputChangesNothing) {
    const std::string good = WithChecksum("$GPRMC,085038.00,A,5355.17239,N,02730.03826,E,0.115,12.0,050210,3.5,W,A");
    // The good RMC is stamped at monotonic time 0; the 700 ms step below makes its age 700 from
    // then on.
    ASSERT_TRUE(parser.Parse(good));
    clock.monotonicMs += 700;
    const nmea::RmcValues before = parser.Rmc();
    const std::string bad[] = {
        good.substr(0, good.size() - 1) + (good.back() == '0' ? "1" : "0"),           // wrong checksum
        "$GPRMC,085039.00,A,5355.17239,N,02730.038",                                  // cut short
        "$GPRMC,085039.00,A,5355.172$GPGGA,085039.00,5355.17281,N,02730.03900,E,1",   // run into the next
        "$GPRMC,085039.00,A,5399.17239,N,02730.03826,E,0.115,12.0,050210,3.5,W,A",    // 99 minutes
        "$GPRMC,085039.00,X,5355.17239,N,02730.03826,E,0.115,12.0,050210,3.5,W,A",    // unknown status
        "$GPRMC,085039.00,A,5355.17239,N,02730.03826,E,0.1.15,12.0,050210,3.5,W,A",
        "$GPRMC,085039.00,A,5355.17239,N,02730.03826,E,0.115,12.0,310210,3.5,W,A",    // 31 February
        std::string("$GPRMC,085039.00,A,5355.17239,N,02730.03826,E,\x7f\x80,12.0,050210,3.5,W,A"),
        "$GPRMC,085039.00,A,5355.17239,N,02730.03826,E,0.115,12.0,050210,3.5,W,A," + std::string(80, '0'),
    };
    for (const std::string& b : bad) {
        EXPECT_FALSE(parser.Parse(b)) << b;
        // A refused line must not restamp the RMC: the age stays at the 700 ms of the good line.
        EXPECT_EQ(parser.Rmc().GetParseTimeAge(), 700) << b;
        EXPECT_EQ(parser.Rmc().latitude.GetSignedValue(), before.latitude.GetSignedValue());
        EXPECT_EQ(parser.Rmc().speedOverGround, before.speedOverGround);
        EXPECT_EQ(parser.Rmc().variation, before.variation);
        EXPECT_EQ(parser.Rmc().utcTime, before.utcTime);
    }
}

TEST_F(Parser, ACutLineNeverYieldsAValueTheWholeLineDoesNotHave) {
    // Every prefix of each line either is refused or gives the whole line's values.
    const std::string lines[] = {
        "$GPRMC,085038.00,A,5355.17239,N,02730.03826,E,0.115,12.0,050210,3.5,W,A",
        "$GPGGA,085037.00,5355.17281,N,02730.03900,E,1,04,17.34,265.1,M,25.0,M,,",
        "$GPGLL,5355.17281,N,02730.03900,E,085037.00,A,A",
        "$IIMWV,083.5,T,06.64,N,A",
        "$SDVHW,233.2,T,231.8,M,16.6,N,12.3,K",
        "$GPVTG,277.72,T,276.1,M,10.252,N,0.467,K,A",
        "$GPHDT,244.67,T",
    };
    for (const std::string& line : lines) {
        // A fresh clock and parser per line keep values from one line out of the next.
        platform::FakeClock c;
        NMEA0183 whole(c);
        ASSERT_TRUE(whole.Parse(line)) << line;
        for (std::size_t n = 1; n < line.size(); ++n) {
            // A new parser for each prefix, so what an earlier prefix left cannot pass for this
            // one's values.
            NMEA0183 cut(c);
            // A prefix has no '*' and so no checksum to fail, and some cuts are accepted; only
            // those are compared.
            if (!cut.Parse(line.substr(0, n))) continue;
            const std::string p = line.substr(0, n);
            // A cut line may lose its last values; those it keeps must be the whole line's.
            const auto same = [&](const auto& c, const auto& w) {
                // A value the cut line lacks reads as false and passes; any value it has must
                // equal the whole line's.
                EXPECT_TRUE(!c || c == w) << p;
            };
            same(cut.Rmc().latitude.GetSignedValue(), whole.Rmc().latitude.GetSignedValue());
            same(cut.Rmc().longitude.GetSignedValue(), whole.Rmc().longitude.GetSignedValue());
            same(cut.Rmc().speedOverGround, whole.Rmc().speedOverGround);
            same(cut.Rmc().variation, whole.Rmc().variation);
            same(cut.Rmc().variationDirection, whole.Rmc().variationDirection);
            same(cut.Gga().longitude.GetSignedValue(), whole.Gga().longitude.GetSignedValue());
            same(cut.Gga().quality, whole.Gga().quality);
            same(cut.Gll().status, whole.Gll().status);
            same(cut.Gll().utcTime, whole.Gll().utcTime);
            same(cut.Mwv().windSpeed, whole.Mwv().windSpeed);
            same(cut.Mwv().status, whole.Mwv().status);
            EXPECT_TRUE(cut.Mwv().units.empty() || cut.Mwv().units == whole.Mwv().units) << p;
            same(cut.Vhw().speedKnots, whole.Vhw().speedKnots);
            same(cut.Vtg().speedKnots, whole.Vtg().speedKnots);
            same(cut.Hdt().heading, whole.Hdt().heading);
        }
    }
}

TEST_F(Parser, TimesWithoutADateTakeTheNearestDay) {
    // Before any dated sentence the clock's UT decides.
    clock.now = outside::CSystemTime(2024, 3, 1, 0, 0, 20);
    ASSERT_TRUE(parser.Parse("$GPGGA,235950,5355.17281,N,02730.03900,E,1,04,1.0,2.0,M,,M,,"));
    EXPECT_EQ(parser.Gga().utcTime->ToIsoText(), "2024-02-29 23:59:50");
    // After an RMC its date is carried forward by the monotonic clock, across midnight.
    ASSERT_TRUE(parser.Parse("$GPRMC,235958,A,5355.17239,N,02730.03826,E,0.1,12.0,311299,,,A"));
    // 4 s after RMC's 23:59:58 on 31.12.1999 the GLL time 00:00:02 falls on the next day,
    // 2000-01-01.
    clock.monotonicMs += 4000;
    ASSERT_TRUE(parser.Parse("$GPGLL,5355.17281,N,02730.03900,E,000002,A,A"));
    EXPECT_EQ(parser.Gll().utcTime->ToIsoText(), "2000-01-01 00:00:02");
}

TEST(SentenceAssembler, CutsLinesAndDropsWhatCannotBeASentence) {
    // The bytes before the first '$' are passed over without counting as a drop. The RMC cut by
    // the next '$' and the 200-character XDR are the two drops, and a '!' line is kept like a '$'
    // line.
    const std::string stream = std::string("noise\x01\x02$GPHDT,1.0,T\r\n") +
                               "$GPRMC,0850$GPHDT,2.0,T\n"       // a sentence cut by the next one
                               "$GPXDR," + std::string(200, 'A') + "\r\n"  // overlong
                               "!AIVDM,1,1,,A,13aG?P0P00PD;88MD5MTDww@2<0L,0*1B\n"
                               "$GPHDT,3.0,T";                      // no line end at the end
    nmea::CSentenceAssembler a;
    std::vector<std::string> got;
    for (char c : stream) {
        // Push returns true once a line is complete; Sentence gives it without its line end.
        if (a.Push(c)) got.emplace_back(a.Sentence());
    }
    // Finish hands over the last line, which has no line end.
    if (a.Finish()) got.emplace_back(a.Sentence());
    const std::vector<std::string> expected = {"$GPHDT,1.0,T", "$GPHDT,2.0,T",
                                               "!AIVDM,1,1,,A,13aG?P0P00PD;88MD5MTDww@2<0L,0*1B", "$GPHDT,3.0,T"};
    EXPECT_EQ(got, expected);
    EXPECT_EQ(a.DroppedCount(), 2u);
}

TEST(SentenceAssembler, RandomBytesNeverChangeStoredValues) {
    platform::FakeClock clock;
    NMEA0183 parser(clock);
    ASSERT_TRUE(parser.Parse(WithChecksum("$GPRMC,085038.00,A,5355.17239,N,02730.03826,E,0.115,12.0,050210,3.5,W,A")));
    clock.monotonicMs += 1;
    // A fixed seed makes the 200000 bytes the same on every run.
    std::mt19937 rng(20240601);
    std::uniform_int_distribution<int> byte(0, 255);
    nmea::CSentenceAssembler a;
    int delivered = 0;
    for (int i = 0; i < 200000; ++i) {
        // Mostly noise, with the bytes of sentence starts and ends mixed in often.
        int b = byte(rng);
        // Values below 16 are swapped for a character of this string, so sentence starts, line
        // ends, commas and RMC letters occur often enough to form many candidate lines.
        if (b < 16) b = "$$\r\n,,,*GPRMCA.5N"[b];
        if (a.Push(static_cast<char>(b))) {
            ++delivered;
            // The result of Parse is ignored: only the stored values are checked afterwards.
            parser.Parse(a.Sentence());
        }
    }
    EXPECT_GT(delivered, 100);
    // Age 1 means the RMC was stamped only by the first good line and no random line was taken as
    // an RMC.
    EXPECT_EQ(parser.Rmc().GetParseTimeAge(), 1);
    EXPECT_EQ(parser.Gga().GetParseTimeAge(), nmea::RESPONSE::kNeverReceived);
}
