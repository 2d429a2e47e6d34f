// Sight reduction of one line, its transfer by the run, the star finder and the
// line record.
#include "astro/astroline.h"
#include "astro/ephemeriden.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

using namespace celvadra;
using outside::CPosition;
using outside::CSystemTime;

namespace {
constexpr double kExactDeg = 3.14159265358979323846 / 180.0;

// Restores the class-wide offset that some tests change.
class AstroLineTest : public testing::Test {
protected:
    void SetUp() override { saved = CAstroLine::GetTimeZoneOffset(); }
    void TearDown() override { CAstroLine::SetTimeZoneOffset(saved); }
    int saved = 0;
};

// Altitude and azimuth by vectors, a method independent of the line's formulae.
void AltAzByVectors(double decl, double gha, const CPosition& p, double& alt, double& az) {
    const double lat = p.GetLatitude(), lon = p.GetLongitude();
    const double gpLon = -gha;  // the body's geographic position
    const double b[3] = {std::cos(decl) * std::cos(gpLon), std::cos(decl) * std::sin(gpLon), std::sin(decl)};
    const double up[3] = {std::cos(lat) * std::cos(lon), std::cos(lat) * std::sin(lon), std::sin(lat)};
    const double north[3] = {-std::sin(lat) * std::cos(lon), -std::sin(lat) * std::sin(lon), std::cos(lat)};
    const double east[3] = {-std::sin(lon), std::cos(lon), 0.0};
    auto dot = [](const double* a, const double* c) { return a[0] * c[0] + a[1] * c[1] + a[2] * c[2]; };
    alt = std::asin(dot(b, up));
    az = std::atan2(dot(b, east), dot(b, north));
    if (az < 0) az += 2 * 3.14159265358979323846;
}

double AzDiffDeg(double a, double b) {
    double d = std::fmod((a - b) / kExactDeg, 360.0);
    if (d > 180) d -= 360;
    if (d < -180) d += 360;
    return d;
}
}  // namespace

TEST_F(AstroLineTest, ComputedAltitudeAndAzimuthAgreeWithVectorGeometry) {
    const CSystemTime t(2024, 6, 21, 4, 30);
    struct Row { StarType kind; const char* name; double lat, lon; };
    const Row rows[] = {
        {Sun, "", 54.0, 10.0},    {Moon, "", -33.9, 151.2},   {Planet, "Jupiter", 0.0, -179.9},
        {Star, "WEGA", 89.5, 0.0}, {Star, "CANOPUS", -89.0, 45.0}, {Star, "SIRIUS", 20.0, 179.99},
        {Planet, "Venus", 45.0, -60.0},
    };
    for (const Row& r : rows) {
        CAstroLine line(r.kind, r.name, t, 30.0 * kDegToRad, 2.0, 0.0, Centre, CPosition::FromDegrees(r.lat, r.lon),
                        0.0, 0.0);
        ASSERT_EQ(line.Compute(), AstroOk) << r.name;
        EXPECT_EQ(line.GetLastError(), AstroOk);
        double alt = 0, az = 0;
        AltAzByVectors(line.GetEphemeriden().GetDecl(), line.GetEphemeriden().GetGrt(),
                       CPosition::FromDegrees(r.lat, r.lon), alt, az);
        // The hour angle is reduced with the single-precision full circle (0.0006').
        EXPECT_NEAR(line.GetHC() / kExactDeg * 60.0, alt / kExactDeg * 60.0, 0.001) << r.kind << r.name;
        EXPECT_NEAR(AzDiffDeg(line.GetAzimuth(), az), 0.0, 2e-5) << r.kind << r.name;
        EXPECT_GE(line.GetAzimuth(), 0.0);
        EXPECT_LT(line.GetAzimuth(), kTwoPi);
        EXPECT_NEAR(line.GetDeltaH(), line.GetSextantMeasurement().GetHB() - line.GetHC(), 1e-15);
    }
}

TEST_F(AstroLineTest, SunAtLocalApparentNoonBearsSouthOrNorth) {
    const CSystemTime t(2024, 3, 1, 12, 0);
    CEphemeriden eph;
    ASSERT_EQ(eph.SetDatum(t, Sun, ""), AstroOk);
    double gha = eph.GetGrt();
    if (gha > kPi) gha -= kTwoPi;
    const double decl = eph.GetDecl();  // about S 7.6 deg
    for (const auto& [latDeg, azDeg] : {std::pair{50.0, 180.0}, std::pair{0.0, 180.0}, std::pair{-30.0, 0.0}}) {
        CAstroLine line(Sun, "", t, 40.0 * kDegToRad, 0.0, 0.0, LowerLimb, CPosition(latDeg * kExactDeg, -gha), 0.0,
                        0.0);
        ASSERT_EQ(line.Compute(), AstroOk);
        EXPECT_NEAR(AzDiffDeg(line.GetAzimuth(), azDeg * kExactDeg), 0.0, 2e-5) << latDeg;
        EXPECT_NEAR(line.GetHC(), (90.0 - std::fabs(latDeg - decl / kExactDeg)) * kExactDeg, 1e-9) << latDeg;
    }
}

TEST_F(AstroLineTest, ZeroRunIgnoresTheCourse) {
    const CSystemTime t(2024, 3, 1, 18, 0);
    CAstroLine a(Star, "SIRIUS", t, 35.0 * kDegToRad, 3.0, 1.0, Centre, CPosition::FromDegrees(40, -20), 0.0, 0.0);
    CAstroLine b(Star, "SIRIUS", t, 35.0 * kDegToRad, 3.0, 1.0, Centre, CPosition::FromDegrees(40, -20), 0.0, 123.0);
    ASSERT_EQ(a.Compute(), AstroOk);
    ASSERT_EQ(b.Compute(), AstroOk);
    EXPECT_EQ(a.GetDeltaH(), b.GetDeltaH());
    EXPECT_EQ(a.GetAzimuth(), b.GetAzimuth());
}

TEST_F(AstroLineTest, RunMovesTheLineWithTheShip) {
    // A sight taken 20 nm before the fix, the ship then running 20 nm on a course, must
    // give the line it would give from the position of the sight: transferring the line
    // and moving the dead reckoning back are the same thing.
    const CSystemTime t(2024, 3, 1, 18, 0);
    const CPosition fixDr = CPosition::FromDegrees(40.0, -20.0);
    for (const double course : {0.0, 90.0, 200.0, 270.0}) {
        for (const char* star : {"SIRIUS", "DUBHE", "CAPELIA"}) {
            CAstroLine run(Star, star, t, 35.0 * kDegToRad, 0.0, 0.0, Centre, fixDr, 20.0, course);
            const CPosition sightDr = fixDr.GetPosition((course + 180.0) * kExactDeg, 20.0 * 1852.0);
            CAstroLine still(Star, star, t, 35.0 * kDegToRad, 0.0, 0.0, Centre, sightDr, 0.0, 0.0);
            ASSERT_EQ(run.Compute(), AstroOk);
            ASSERT_EQ(still.Compute(), AstroOk);
            EXPECT_NEAR(run.GetDeltaH() / kExactDeg * 60.0, still.GetDeltaH() / kExactDeg * 60.0, 1e-4)
                << star << " course " << course;
            EXPECT_NEAR(AzDiffDeg(run.GetAzimuth(), still.GetAzimuth()), 0.0, 1e-5) << star << " course " << course;
            CAstroLine unmoved(Star, star, t, 35.0 * kDegToRad, 0.0, 0.0, Centre, fixDr, 0.0, 0.0);
            ASSERT_EQ(unmoved.Compute(), AstroOk);
            // The sight was taken 20 nm back: the altitude there was lower by the run's
            // component toward the body, so the intercept is larger by it.
            const double expected = 20.0 * std::cos((course * kExactDeg) - unmoved.GetAzimuth());
            EXPECT_NEAR((run.GetDeltaH() - unmoved.GetDeltaH()) / kExactDeg * 60.0, expected, 0.3)
                << star << " course " << course;
        }
    }
}

TEST_F(AstroLineTest, ErrorsKeepThePreviousResults) {
    CAstroLine line(Planet, "Mars", CSystemTime(2024, 3, 1, 18), 0.5, 0.0, 0.0, Centre,
                    CPosition::FromDegrees(10, 10), 0.0, 0.0);
    EXPECT_EQ(line.GetLastError(), AstroNotComputed);
    ASSERT_EQ(line.Compute(), AstroOk);
    const double hc = line.GetHC();
    line.SetStarType(Star);
    line.SetStarName("MARS");
    EXPECT_EQ(line.Compute(), AstroUnknownStar);
    EXPECT_EQ(line.GetLastError(), AstroUnknownStar);
    EXPECT_EQ(line.GetHC(), hc);
}

TEST_F(AstroLineTest, DefaultLineIsASunLineAtNowInUt) {
    CAstroLine::SetTimeZoneOffset(7200);
    const CAstroLine line;
    EXPECT_EQ(line.GetStarType(), Sun);
    EXPECT_EQ(line.GetLimb(), LowerLimb);
    EXPECT_TRUE(line.GetStarName().empty());
    EXPECT_EQ(line.GetLastError(), AstroNotComputed);
    // Now in UT, whatever the ship's zone: local time minus the program's offset was
    // two hours off when the program's zone was not the computer's.
    EXPECT_NEAR(line.GetTime().GetTime(), CSystemTime::CurrentUtc().GetTime(), 5.0);
}

namespace {
// A star line whose sextant reading and measured bearing fit the given star at the DR.
CAstroLine SightOf(const char* star, const CSystemTime& t, const CPosition& dr, double hsShiftDeg,
                   double bearingShiftDeg) {
    CAstroLine probe(Star, star, t, 0.0, 0.0, 0.0, Centre, dr, 0.0, 0.0);
    probe.Compute();
    CAstroLine line(Star, "", t, probe.GetHC() + hsShiftDeg * kDegToRad, 0.0, 0.0, Centre, dr, 0.0, 0.0);
    line.SetAzimuth(probe.GetAzimuth() + bearingShiftDeg * kDegToRad);
    return line;
}
}  // namespace

TEST_F(AstroLineTest, FindStarNamesTheFirstFittingStarInKeyOrder) {
    const CSystemTime t(2024, 1, 15, 5, 0);  // the pair low in the west, side by side
    const CPosition dr = CPosition::FromDegrees(50.0, -10.0);
    // Halfway between Castor and Pollux (4.5 deg apart): which catalogue stars fit?
    CAstroLine castor = SightOf("CASTOR", t, dr, 0.0, 0.0);
    CAstroLine line = SightOf("POLLUX", t, dr, 0.0, 0.0);
    line.SetSextantAltitude((line.GetSextantAltitude() + castor.GetSextantAltitude()) / 2);
    line.SetAzimuth((line.GetAzimuth() + castor.GetAzimuth()) / 2);
    std::vector<std::string> fitting;
    for (const auto& s : CEphemeriden::GetStarCatalogue()) {
        CAstroLine trial = line;
        trial.SetStarName(s.key);
        trial.Compute();
        if (std::fabs(trial.GetAzimuth() - line.GetAzimuth()) < 5 * kDegToRad &&
            std::fabs(trial.GetDeltaH()) < 2 * kDegToRad) {
            fitting.push_back(s.key);
        }
    }
    std::sort(fitting.begin(), fitting.end());
    ASSERT_EQ(fitting, (std::vector<std::string>{"CASTOR", "POLLUX"}));
    EXPECT_EQ(line.FindStar(), 1);
    EXPECT_EQ(line.GetStarName(), "CASTOR");
    EXPECT_EQ(line.GetLastError(), AstroOk);

    CAstroLine wega = SightOf("WEGA", t, dr, 0.2, -2.0);
    EXPECT_EQ(wega.FindStar(), 1);
    EXPECT_EQ(wega.GetStarName(), "WEGA");
}

TEST_F(AstroLineTest, FindStarFailsCleanly) {
    const CSystemTime t(2024, 1, 15, 22, 0);
    const CPosition dr = CPosition::FromDegrees(50.0, -10.0);
    CAstroLine nothing = SightOf("WEGA", t, dr, 0.0, 0.0);
    nothing.SetSextantAltitude(-40.0 * kDegToRad);  // nothing is that far below the horizon
    const double measured = nothing.GetAzimuth();
    EXPECT_EQ(nothing.FindStar(), 0);
    EXPECT_TRUE(nothing.GetStarName().empty());
    EXPECT_EQ(nothing.GetAzimuth(), measured);

    CAstroLine sun(Sun, "", t, 0.3, 0.0, 0.0, LowerLimb, dr, 0.0, 0.0);
    sun.SetStarName("kept");
    sun.SetAzimuth(1.0);
    EXPECT_EQ(sun.FindStar(), 0);
    EXPECT_EQ(sun.GetStarName(), "kept");
    EXPECT_EQ(sun.GetLastError(), AstroNotComputed);
}

TEST_F(AstroLineTest, RecordReadsBackByteForByte) {
    CAstroLine::SetTimeZoneOffset(-18000);
    const CAstroLine line(Star, "RAS ALHAGUE", CSystemTime(2024, 7, 4, 3, 25, 17.25), 0.6123456789, 2.4, -1.3,
                          Centre, CPosition::FromDegrees(41.25, -70.125), 12.5, 247.0);
    std::ostringstream out;
    ASSERT_EQ(line.Save(out), 1);
    const std::string text = out.str();
    EXPECT_NE(text.find("\nType=3/TimezoneOffset=-18000\nStarName=RAS ALHAGUE\n"
                        "Eyeheight=2.400000/Ib=-1.300000/Altitude=0.612346/Limb=2,Course=247.000000,"
                        "Distance=12.500000\n"),
              std::string::npos)
        << text;

    CAstroLine::SetTimeZoneOffset(0);
    CAstroLine loaded;
    std::istringstream in(text);
    ASSERT_EQ(loaded.Load(in), 1);
    EXPECT_EQ(CAstroLine::GetTimeZoneOffset(), -18000);  // reading a record sets it for all lines
    EXPECT_EQ(loaded.GetStarName(), "RAS ALHAGUE");
    EXPECT_EQ(loaded.GetStarType(), Star);
    EXPECT_EQ(loaded.GetLimb(), Centre);
    EXPECT_EQ(loaded.GetTime(), line.GetTime());
    EXPECT_EQ(loaded.GetDeadReckoning(), line.GetDeadReckoning());
    EXPECT_EQ(loaded.GetSextantAltitude(), static_cast<double>(static_cast<float>(0.612346)));
    EXPECT_EQ(loaded.GetLastError(), AstroNotComputed);
    std::ostringstream again;
    ASSERT_EQ(loaded.Save(again), 1);
    EXPECT_EQ(again.str(), text);
}

TEST_F(AstroLineTest, SunLineHasAnEmptyNameInItsRecord) {
    const CAstroLine line(Sun, "", CSystemTime(2024, 7, 4, 12), 0.9, 3.0, 0.0, UpperLimb,
                          CPosition::FromDegrees(-12.5, 130.0), 0.0, 0.0);
    std::ostringstream out;
    ASSERT_EQ(line.Save(out), 1);
    EXPECT_NE(out.str().find("\nStarName=\nEyeheight="), std::string::npos);
    CAstroLine loaded(Star, "SIRIUS", CSystemTime(2000, 1, 1), 0, 0, 0, Centre, CPosition(), 0, 0);
    std::istringstream in(out.str());
    ASSERT_EQ(loaded.Load(in), 1);
    EXPECT_TRUE(loaded.GetStarName().empty());
    EXPECT_EQ(loaded.GetStarType(), Sun);
    EXPECT_EQ(loaded.GetLimb(), UpperLimb);
}

TEST_F(AstroLineTest, DamagedRecordFailsAndKeepsWhatWasRead) {
    std::ostringstream out;
    CAstroLine(Moon, "", CSystemTime(2024, 7, 4, 12), 0.5, 3.0, 0.0, LowerLimb, CPosition::FromDegrees(10, 20), 0, 0)
        .Save(out);
    std::string text = out.str();
    text.replace(text.find("Limb=0"), 6, "Limb=x");
    CAstroLine loaded(Star, "SIRIUS", CSystemTime(2000, 1, 1), 0, 0, 0, Centre, CPosition(), 0, 0);
    std::istringstream in(text);
    EXPECT_EQ(loaded.Load(in), 0);
    EXPECT_EQ(loaded.GetStarType(), Moon);          // read before the damage
    EXPECT_TRUE(loaded.GetStarName().empty());
    EXPECT_EQ(loaded.GetTime(), CSystemTime(2024, 7, 4, 12));

    std::istringstream empty("");
    EXPECT_EQ(loaded.Load(empty), 0);
    std::ostringstream bad;
    bad.setstate(std::ios::badbit);
    EXPECT_EQ(loaded.Save(bad), 0);
}

TEST_F(AstroLineTest, CopiesAreIndependent) {
    CAstroLine a(Star, "DENEB", CSystemTime(2024, 8, 1, 1), 0.7, 2.0, 0.0, Centre, CPosition::FromDegrees(30, 30), 0, 0);
    ASSERT_EQ(a.Compute(), AstroOk);
    CAstroLine b = a;
    b.SetStarName("ATAIR");
    ASSERT_EQ(b.Compute(), AstroOk);
    EXPECT_EQ(a.GetStarName(), "DENEB");
    EXPECT_NE(a.GetHC(), b.GetHC());
    EXPECT_NE(a.GetEphemeriden().GetBeta(), b.GetEphemeriden().GetBeta());
}
