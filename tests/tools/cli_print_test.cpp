// brisval-cli logbook print, run as a script would run it: the range options,
// PDF and HTML by the extension, and that printing never marks days.
#include "clifolder.h"
#include "sqlitefile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace {

using support::ReadFile;
using support::Scalar;
using support::Sql;

class CliPrintTest : public support::CliFolderTest {};

TEST_F(CliPrintTest, RangesTypesAndNoMarks) {
    ASSERT_EQ(Cli({"logbook", "info", "--data", data, "--create"}), 0);
    const std::string db = data + "/Logbuch.mdb";
    Sql(db,
           "INSERT INTO Reisen (ID, Reise) VALUES (1, 'Ostsee');"
           "INSERT INTO Tage (ID, Reise, Datum, Etmal, Printed) VALUES (1, 1, '2026-06-29 00:00:00', 40, 1),"
           " (2, 1, '2026-06-30 00:00:00', 41, 1), (3, 1, '2026-07-01 00:00:00', 42, 1);"
           "INSERT INTO Eintraege (ID, Tag, Zeit, ZeitOffset, Bemerkungen) VALUES"
           " (1, 1, '2026-06-29 10:00:00', 120, 'erster Tag'), (2, 2, '2026-06-30 10:00:00', 120, 'zweiter <i>Tag</i>'),"
           " (3, 3, '2026-07-01 10:00:00', 60, 'dritter Tag');");

    const std::string html = (dir / "a.html").string();
    ASSERT_EQ(Cli({"logbook", "print", "--data", data, "--from", "2026-06-30", "--to", "2026-06-30", "--out", html}),
              0);
    std::string text = ReadFile(html);
    EXPECT_NE(text.find("zweiter &lt;i&gt;Tag&lt;/i&gt;"), std::string::npos);
    EXPECT_EQ(text.find("erster Tag"), std::string::npos);
    EXPECT_EQ(text.find("dritter Tag"), std::string::npos);

    // Since the last printout, which was on the last day of June: July only.
    Sql(db, "UPDATE Settings SET PrintedUntil = '2026-06-30 18:00:00'");
    const std::string pdf = (dir / "b.pdf").string();
    ASSERT_EQ(Cli({"logbook", "print", "--data", data, "--since-last", "--out", pdf}), 0) << out;
    ASSERT_EQ(support::RunProgram("pdftotext", {pdf, (dir / "b.txt").string()}).status, 0);
    text = ReadFile((dir / "b.txt").string());
    EXPECT_NE(text.find("dritter Tag"), std::string::npos) << text;
    EXPECT_NE(text.find("10:00 UTC+1"), std::string::npos) << text;
    EXPECT_EQ(text.find("zweiter"), std::string::npos);

    ASSERT_EQ(Cli({"logbook", "print", "--data", data, "--all", "--out", (dir / "c.HTM").string()}), 0);
    text = ReadFile((dir / "c.HTM").string());
    EXPECT_NE(text.find("erster Tag"), std::string::npos);
    EXPECT_NE(text.find("dritter Tag"), std::string::npos);

    // The trip summary (kind 1) ignores the range.
    ASSERT_EQ(Cli({"logbook", "print", "--data", data, "--report", "Trip summary", "--from", "2030-01-01", "--to",
                      "2030-01-02", "--out", html}),
              0);
    EXPECT_NE(ReadFile(html).find("Ostsee"), std::string::npos);

    // Never marks days, never moves the last printout.
    EXPECT_EQ(Scalar(db, "SELECT group_concat(Printed) FROM Tage"), "1,1,1");
    EXPECT_EQ(Scalar(db, "SELECT PrintedUntil FROM Settings"), "2026-06-30 18:00:00");

    struct Bad {
        std::vector<std::string> args;
        int status;
    };
    const std::string kept = (dir / "kept.html").string();
    const Bad bad[] = {
        {{"--from", "2027-01-01", "--to", "2027-01-31", "--out", kept}, 1},  // no days: nothing written
        {{"--all", "--out", (dir / "x.txt").string()}, 2},
        {{"--all", "--since-last", "--out", kept}, 2},
        {{"--from", "2026-06-01", "--out", kept}, 2},
        {{"--from", "1.6.2026", "--to", "2026-06-30", "--out", kept}, 2},
        {{"--report", "Nichts", "--all", "--out", kept}, 1},
        {{"--all", "--out", (dir / "no" / "where.pdf").string()}, 1},
        {{"--all"}, 2},
    };
    for (const Bad& b : bad) {
        std::vector<std::string> args{"logbook", "print", "--data", data};
        args.insert(args.end(), b.args.begin(), b.args.end());
        EXPECT_EQ(Cli(args), b.status) << b.args.back();
    }
    EXPECT_FALSE(fs::exists(kept));
    EXPECT_FALSE(fs::exists(dir / "no"));
}

}  // namespace
