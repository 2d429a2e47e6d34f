/*
 * Checks CPosition. It tests parsing of the many ways a position can be typed, refusal of bad text
 * as a whole, the fixed display format and its rounding, and that the geodesic direct and inverse
 * methods undo each other. It also checks that Save and Load give back the exact value and the
 * same bytes. Bearings go in and out in radians and are converted with kDeg.
 */
#include "outside/position.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <sstream>

using outside::CPosition;

namespace {
constexpr double kDeg = std::numbers::pi / 180.0;
}

TEST(Position, ParsesWhatASkipperTypes) {
    struct Row { const char* text; double lat, lon; };
    // The rows mix degree signs with spaces, hemisphere letters before or after the numbers,
    // seconds, lower case, and a decimal comma. S and W turn negative, and the last row gives
    // longitude first but is still sorted by its letters.
    const Row rows[] = {
        {"54°12.345'N 10°45.678'E", 54 + 12.345 / 60, 10 + 45.678 / 60},
        {"54 12.345 N 010 45.678 E", 54 + 12.345 / 60, 10 + 45.678 / 60},
        {"N 54 12.345 E 10 45.678", 54 + 12.345 / 60, 10 + 45.678 / 60},
        {"33°51'35.9\"S 151°12'40\"E", -(33 + 51 / 60.0 + 35.9 / 3600), 151 + 12 / 60.0 + 40 / 3600.0},
        {"12 30.0 s 077 05.5 w", -12.5, -(77 + 5.5 / 60)},
        {"54 12,5 N 10 30 O", 54 + 12.5 / 60, 10.5},  // decimal comma, German 'O' for east
        {"54.2057 10.7613", 54.2057, 10.7613},
        {"-33.8666, 151.2111", -33.8666, 151.2111},
        {"10 45.678 E 54 12.345 N", 54 + 12.345 / 60, 10 + 45.678 / 60},
    };
    for (const Row& r : rows) {
        CPosition p;
        ASSERT_TRUE(p.SetByText(r.text)) << r.text;
        EXPECT_TRUE(p.GetValid());
        EXPECT_NEAR(p.GetLatitudeDeg(), r.lat, 1e-9) << r.text;
        EXPECT_NEAR(p.GetLongitudeDeg(), r.lon, 1e-9) << r.text;
    }
}

TEST(Position, RefusesUnreadableTextAsAWhole) {
    // Each is refused for one flaw: one value only, latitude 91, 60 minutes, two N letters,
    // longitude 181, a malformed number, words, a trailing token, a sign together with a letter,
    // three numbers before a letter, or three bare numbers.
    for (const char* bad : {"", "54°12.345'N", "91 00 N 10 00 E", "54 60.0 N 10 00 E", "54 12 N 10 12 N",
                            "54 12 N 181 0 E", "54.5.1 10", "fifty four north", "54 12.3 N 10 45.6 E extra",
                            "-54 12 N 10 12 E", "54 12.5 30 N 10 E", "1 2 3"}) {
        // Starting from a known value shows that a refused text changes nothing.
        CPosition p = CPosition::FromDegrees(1.0, 2.0);
        EXPECT_FALSE(p.SetByText(bad)) << bad;
        EXPECT_DOUBLE_EQ(p.GetLatitudeDeg(), 1.0) << bad;  // never half-parsed
        EXPECT_DOUBLE_EQ(p.GetLongitudeDeg(), 2.0) << bad;
    }
}

TEST(Position, DisplayTextRoundTripsAndCarriesMinutes) {
    const CPosition p = CPosition::FromDegrees(54 + 12.345 / 60, -(10 + 45.678 / 60));
    // Latitude is shown with two digits of degrees and longitude with three, zero padded, with
    // minutes to three decimals and W for a negative longitude.
    EXPECT_EQ(p.GetText(), "54\xC2\xB0" "12.345'N 010\xC2\xB0" "45.678'W");
    CPosition q;
    ASSERT_TRUE(q.SetByText(p.GetText()));
    EXPECT_NEAR(q.GetLatitudeDeg(), p.GetLatitudeDeg(), 1e-9);
    // 59.9996' rounds up into the next degree rather than showing 60.000'.
    EXPECT_EQ(CPosition::FromDegrees(-(9 + 59.9996 / 60), 0.0).GetText(), "10\xC2\xB0" "00.000'S 000\xC2\xB0" "00.000'E");
}

TEST(Position, GeodesicDirectAndInverseAgree) {
    // Reference: 1 nmi = 1852 m; one minute of latitude on WGS84 at 45° is 1852.2 m (GeographicLib).
    const CPosition start = CPosition::FromDegrees(54.0, 10.0);
    // 60 nautical miles due north. The 0.01 degree tolerance allows for a WGS84 minute of latitude
    // not being exactly 1852 m here, while the longitude of a meridian path stays exactly the
    // same.
    const CPosition north = start.GetPosition(0.0, 1852.0 * 60);
    EXPECT_NEAR(north.GetLatitudeDeg(), 55.0, 0.01);
    EXPECT_NEAR(north.GetLongitudeDeg(), 10.0, 1e-9);

    // The rows cover a northern and a southern case, one near the date line and one half a degree
    // from the pole; the inverse must return the range within 1e-6 m and the bearing within 1e-7
    // degrees.
    const struct { double lat, lon, brg, range; } rows[] = {
        {54, 10, 45, 10000}, {-33.9, 151.2, 270, 500000}, {0, 179.9, 90, 50000}, {89.5, 0, 180, 1000},
    };
    for (const auto& r : rows) {
        const CPosition a = CPosition::FromDegrees(r.lat, r.lon);
        CPosition b;
        b.SetBearingRange(a, r.brg * kDeg, r.range);
        double brg = 0, range = 0;
        a.GetBearingRange(b, brg, range);
        EXPECT_NEAR(range, r.range, 1e-6);
        EXPECT_NEAR(brg / kDeg, r.brg, 1e-7);
    }
    // Across the date line the longitude stays in (-180, 180].
    EXPECT_NEAR(CPosition::FromDegrees(0, 179.9).GetPosition(90 * kDeg, 50000).GetLongitudeDeg(), -179.65, 0.01);
}

TEST(Position, SaveLoadExactly) {
    // Values with many significant digits make Save keep full precision for the exact equality
    // below.
    CPosition p(0.9461231234567891, -0.18765432109876543);
    std::ostringstream out;
    EXPECT_NE(p.Save(out), 0);
    std::istringstream in(out.str());
    CPosition q;
    EXPECT_NE(q.Load(in), 0);
    EXPECT_EQ(q, p);
    std::ostringstream again;
    q.Save(again);
    // A second save of the loaded value must give the same bytes.
    EXPECT_EQ(again.str(), out.str());
    std::istringstream bad("nonsense");
    EXPECT_EQ(q.Load(bad), 0);
}
