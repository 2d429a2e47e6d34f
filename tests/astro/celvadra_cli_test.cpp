// The celvadra command as scripts and navigators use it: output forms, exit
// statuses and error texts.
#include "astro/ephemeriden.h"
#include "runtool.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <regex>

using namespace celvadra;

namespace {
// The number after "name": in a flat JSON object.
double JsonField(const std::string& json, const std::string& name) {
    const std::regex re("\"" + name + "\": (-?[0-9.eE+-]+)");
    std::smatch m;
    if (!std::regex_search(json, m, re)) return std::nan("");
    return std::stod(m[1]);
}
}  // namespace

TEST(CelvadraCommand, EphemJsonCarriesTheLibraryValuesInFullPrecision) {
    const ToolResult r = RunCelvadra({"ephem", "--body", "moon", "--utc", "2016-03-15T12:00:00", "--json"});
    ASSERT_EQ(r.status, 0) << r.err;
    CEphemeriden eph;
    ASSERT_EQ(eph.SetDatum(outside::CSystemTime(2016, 3, 15, 12), Moon, ""), AstroOk);
    EXPECT_DOUBLE_EQ(JsonField(r.out, "gha_deg"), eph.GetGrt() * kRadToDeg);
    EXPECT_DOUBLE_EQ(JsonField(r.out, "dec_deg"), eph.GetDecl() * kRadToDeg);
    EXPECT_DOUBLE_EQ(JsonField(r.out, "hp_arcmin"), eph.GetHPInMinutes());
    EXPECT_DOUBLE_EQ(JsonField(r.out, "gha_aries_deg"), eph.GetGrtWidder() * kRadToDeg);
    EXPECT_EQ(JsonField(r.out, "sha_deg"), 0.0);
    EXPECT_EQ(JsonField(r.out, "code"), 0.0);
}

TEST(CelvadraCommand, EphemTextReadsAsInTheAlmanac) {
    const ToolResult r =
        RunCelvadra({"ephem", "--body", "star", "--star", "SIRIUS", "--utc", "2016-03-15T12:00:00"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(std::regex_search(r.out, std::regex("GHA +252\xC2\xB0[0-5][0-9]\\.[0-9]'\n"))) << r.out;
    EXPECT_TRUE(std::regex_search(r.out, std::regex("Dec +S 16\xC2\xB0[0-5][0-9]\\.[0-9]'\n"))) << r.out;
    EXPECT_TRUE(std::regex_search(r.out, std::regex("SHA +258\xC2\xB0[0-5][0-9]\\.[0-9]'\n"))) << r.out;
    EXPECT_NE(r.out.find("HP        0.0'"), std::string::npos) << r.out;
}

TEST(CelvadraCommand, ErrorsAndUnreadableArguments) {
    struct Row { std::vector<std::string> args; int status; const char* err; };
    const Row rows[] = {
        {{"ephem", "--body", "pluto", "--utc", "2016-03-15T12:00:00"}, 1, "error 203"},
        {{"ephem", "--body", "star", "--star", "sirius", "--utc", "2016-03-15T12:00:00"}, 1, "error 204"},
        {{"ephem", "--body", "star", "--utc", "2016-03-15T12:00:00"}, 2, "usage"},
        {{"ephem", "--body", "sun", "--utc", "2016-03-15"}, 2, "usage"},
        {{"ephem", "--body", "sun", "--utc", "2016-02-30T00:00:00"}, 2, "usage"},
        {{"ephem", "--body", "sun", "--utc"}, 2, "needs a value"},
        {{"ephem", "--body", "sun", "--utc", "2016-03-15T12:00:00", "--bogus"}, 2, "unknown option"},
        {{"month", "--body", "sun", "--month", "2016-13", "--out", "/tmp/x"}, 2, "usage"},
        {{"nonsense"}, 2, "unknown command"},
        {{}, 2, "usage"},
    };
    for (const Row& row : rows) {
        const ToolResult r = RunCelvadra(row.args);
        EXPECT_EQ(r.status, row.status) << r.err;
        EXPECT_NE(r.err.find(row.err), std::string::npos) << r.err;
    }
    const ToolResult planet = RunCelvadra({"ephem", "--body", "pluto", "--utc", "2016-03-15T12:00:00"});
    EXPECT_NE(planet.err.find("Nicht implementiert"), std::string::npos);  // the library's message
    const ToolResult json = RunCelvadra({"ephem", "--body", "star", "--star", "X", "--utc", "2016-03-15T12:00:00",
                                         "--json"});
    EXPECT_EQ(JsonField(json.out, "code"), 204.0);
}

TEST(CelvadraCommand, MonthWritesTheTableAndStarsListsTheCatalogueInKeyOrder) {
    const auto path = std::filesystem::temp_directory_path() / ("celvadra_month_" + std::to_string(::getpid()));
    const ToolResult r = RunCelvadra({"month", "--body", "jupiter", "--month", "2024-02", "--out", path.string()});
    ASSERT_EQ(r.status, 0) << r.err;
    std::ifstream in(path, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), {});
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 29 * 25);
    std::filesystem::remove(path);

    const ToolResult stars = RunCelvadra({"stars"});
    ASSERT_EQ(stars.status, 0);
    const auto p25 = stars.out.find("\n25 "), p3 = stars.out.find("\n3 "), p30 = stars.out.find("\n30 "),
               pAch = stars.out.find("\nACHERNAR "), pZub = stars.out.find("\nZUBENELGENUBI ");
    EXPECT_LT(p25, p3);
    EXPECT_LT(p3, p30);
    EXPECT_LT(p30, pAch);
    EXPECT_LT(pAch, pZub);
    EXPECT_EQ(std::count(stars.out.begin(), stars.out.end(), '\n'), 56);
}
