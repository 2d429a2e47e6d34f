// The almanac formulae against their own stored results: GHA, declination,
// parallax, semi-diameter, GHA Aries and SHA of every kind of body at 240
// instants each from 1901 to 2099, and one month table of the Moon byte for byte.
// Faster summing of the series may change the last bits of a result, never a
// figure the program shows (0.1') or stores (0.0001' in the month table).
#include "astro/ephemeriden.h"
#include "runprogram.h"
#include "tempfolder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <string>

using namespace celvadra;

namespace {

const std::string kReferenceDir = CELVADRA_REFERENCE_DIR;

// Far below the month table's last digit; the file keeps 1e-9 deg.
constexpr double kAngleTolArcmin = 1e-6;
constexpr double kMinutesTol = 1e-8;

double Arcmin(double rad) { return rad * 180.0 / 3.14159265358979323846 * 60.0; }

double AngleDiffArcmin(double aDeg, double bDeg) {
    double d = std::fmod(aDeg - bDeg, 360.0);
    if (d > 180.0) d -= 360.0;
    if (d <= -180.0) d += 360.0;
    return d * 60.0;
}

struct Body {
    StarType kind;
    const char* name;
};

const std::map<std::string, Body> kBodies = {
    {"Sun", {Sun, ""}},           {"Moon", {Moon, ""}},       {"Venus", {Planet, "Venus"}},
    {"Mars", {Planet, "Mars"}},   {"Jupiter", {Planet, "Jupiter"}}, {"Saturn", {Planet, "Saturn"}},
    {"SIRIUS", {Star, "SIRIUS"}}, {"54", {Star, "54"}},
};

}  // namespace

TEST(AlmanacPlaces, AgreeWithTheStoredResultsFrom1901To2099) {
    std::ifstream in(kReferenceDir + "/almanac_places.csv");
    ASSERT_TRUE(in) << "missing almanac_places.csv";
    std::string line;
    std::getline(in, line);
    ASSERT_EQ(line, "utc,body,gha_deg,dec_deg,hp_arcmin,sd_arcmin,gha_aries_deg,sha_deg");
    std::map<std::string, int> rows;
    CEphemeriden eph;
    while (std::getline(in, line)) {
        int y, mo, d, h, mi, s;
        char body[16];
        double gha, dec, hp, sd, aries, sha;
        ASSERT_EQ(std::sscanf(line.c_str(), "%d-%d-%dT%d:%d:%d,%15[^,],%lf,%lf,%lf,%lf,%lf,%lf", &y, &mo, &d, &h, &mi,
                              &s, body, &gha, &dec, &hp, &sd, &aries, &sha),
                  13)
            << line;
        const auto it = kBodies.find(body);
        ASSERT_NE(it, kBodies.end()) << line;
        SCOPED_TRACE(line);
        ++rows[body];
        ASSERT_EQ(eph.SetDatum(outside::CSystemTime(y, mo, d, h, mi, s), it->second.kind, it->second.name), AstroOk);
        EXPECT_NEAR(AngleDiffArcmin(Arcmin(eph.GetGrt()) / 60.0, gha), 0.0, kAngleTolArcmin);
        EXPECT_NEAR(Arcmin(eph.GetDecl()) - dec * 60.0, 0.0, kAngleTolArcmin);
        EXPECT_NEAR(AngleDiffArcmin(Arcmin(eph.GetGrtWidder()) / 60.0, aries), 0.0, kAngleTolArcmin);
        EXPECT_NEAR(AngleDiffArcmin(Arcmin(eph.GetBeta()) / 60.0, sha), 0.0, kAngleTolArcmin);
        // The Moon's parallax is rounded to 0.1', so it must match exactly.
        EXPECT_NEAR(eph.GetHPInMinutes(), hp, kMinutesTol);
        EXPECT_NEAR(eph.GetSDInMinutes(), sd, kMinutesTol);
    }
    EXPECT_EQ(rows.size(), kBodies.size());
    for (const auto& [body, count] : rows) EXPECT_EQ(count, 240) << body;
}

TEST(AlmanacPlaces, MoonMonthTableIsUnchangedToTheLastPrintedDigit) {
    const support::TempFolder dir("almanac_month");
    const std::string path = dir / "moon.txt";
    CEphemeriden eph;
    ASSERT_EQ(eph.SaveMonthEphemerides(outside::CSystemTime(2024, 1, 1), Moon, "", path), AstroOk);
    const std::string expected = support::ReadFile(kReferenceDir + "/almanac_moon_month.txt");
    ASSERT_GT(expected.size(), 20000u);
    const std::string actual = support::ReadFile(path);
    if (actual != expected) {
        std::size_t at = 0;
        while (at < actual.size() && at < expected.size() && actual[at] == expected[at]) ++at;
        const std::size_t from = expected.rfind('\n', at) == std::string::npos ? 0 : expected.rfind('\n', at) + 1;
        ADD_FAILURE() << "first difference in the line: " << expected.substr(from, 40) << " / "
                      << actual.substr(from, 40);
    }
}
