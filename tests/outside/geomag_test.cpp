/*
 * Checks CGeoMag against a CSV of reference field values and against malformed coefficient files.
 * The constructor loads the model, and IsLoaded and GetLastError report how that went.
 * ComputeField fills the values that the Get accessors return, so the accessors are read only
 * after it succeeds.
 */
#include "outside/geomag.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {
const std::string kModel = std::string(BRISVAL_STAGE_DIR) + "/Data/Std/wmm.cof";
}

// Reference: the official WMM2025 test values of NOAA NCEI (tests/data/wmm_test_values.csv).
TEST(GeoMag, AgreesWithTheOfficialTestValues) {
    outside::CGeoMag geo(kModel);
    ASSERT_TRUE(geo.IsLoaded()) << geo.GetLastError();
    EXPECT_DOUBLE_EQ(geo.GetEpoch(), 2025.0);
    std::ifstream csv(std::string(BRISVAL_TEST_DATA_DIR) + "/wmm_test_values.csv");
    ASSERT_TRUE(csv);
    std::string line;
    std::getline(csv, line);
    int rows = 0;
    while (std::getline(csv, line)) {
        // The CSV order is year, altitude, latitude, longitude, but ComputeField takes year,
        // latitude, longitude, altitude, so the values are passed in a different order from the
        // one they are read in.
        std::replace(line.begin(), line.end(), ',', ' ');
        std::istringstream ls(line);
        double year, alt, lat, lon, decl, incl, total;
        ASSERT_TRUE(ls >> year >> alt >> lat >> lon >> decl >> incl >> total);
        ASSERT_TRUE(geo.ComputeField(year, lat, lon, alt));
        EXPECT_NEAR(geo.GetDeclination(), decl, 0.01) << line;
        EXPECT_NEAR(geo.GetInclination(), incl, 0.01) << line;
        EXPECT_NEAR(geo.GetTotalIntensity(), total, 1.0) << line;
        ++rows;
    }
    EXPECT_GE(rows, 12);
}

TEST(GeoMag, BadModelFilesAreRefusedWithoutCrashing) {
    const auto dir = std::filesystem::temp_directory_path() / "brisval_geomag_test";
    std::filesystem::create_directories(dir);
    // Each content breaks the format in its own way: no text, a non-numeric header, a coefficient
    // line with no end marker, a non-numeric coefficient, and a line whose second index (3) is
    // larger than its first (1).
    const struct { const char* name; const char* content; } cases[] = {
        {"empty.cof", ""},
        {"header.cof", "garbage\n"},
        {"truncated.cof", "    2025.0            WMM-2025     11/13/2024\n  1  0   -29351.8       0.0       12.0       0.0\n"},
        {"badline.cof", "    2025.0  WMM-2025 x\n  1  0  abc\n999999999999\n"},
        {"order.cof", "    2025.0  WMM-2025 x\n  1  3  1 2 3 4\n999999999999\n"},
    };
    for (const auto& c : cases) {
        const auto path = (dir / c.name).string();
        // The temporary stream is destroyed at the end of this statement, so the file is flushed
        // and closed before CGeoMag opens it.
        std::ofstream(path) << c.content;
        outside::CGeoMag geo(path);
        EXPECT_FALSE(geo.IsLoaded()) << c.name;
        EXPECT_FALSE(geo.GetLastError().empty());
        EXPECT_FALSE(geo.ComputeField(2026.0, 54, 10));
    }
    outside::CGeoMag missing((dir / "none.cof").string());
    EXPECT_FALSE(missing.IsLoaded());
    std::filesystem::remove_all(dir);
}

// Both rows fit year + (days before the date) / (days in the year): 0/365 gives 2026.0, and
// 183/366 gives 2024.5.
TEST(GeoMag, DecimalYear) {
    EXPECT_DOUBLE_EQ(outside::CGeoMag::DecimalYear(2026, 1, 1), 2026.0);
    EXPECT_NEAR(outside::CGeoMag::DecimalYear(2024, 7, 2), 2024.5, 1e-9);  // leap year: day 183 of 366
}
