// The fix from several lines: least squares end to end, the error cases, the
// list of lines and the fix file.
#include "astro/astrofix.h"
#include "astro/ephemeriden.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

using namespace celvadra;
using outside::CPosition;
using outside::CSystemTime;

namespace {
constexpr double kExactDeg = 3.14159265358979323846 / 180.0;

// A sight as it would be read at the true position: the sextant altitude whose
// observed altitude equals the computed altitude there.
CAstroLine* TrueSight(StarType kind, const char* name, const CSystemTime& t, const CPosition& truth, double eye,
                      LimbType limb, double distance = 0.0, double course = 0.0) {
    auto* line = new CAstroLine(kind, name, t, 0.0, eye, 0.0, limb, truth, 0.0, 0.0);
    line->Compute();
    const double hc = line->GetHC();
    double hs = hc;
    for (int i = 0; i < 4; ++i) {  // invert the corrections
        line->SetSextantAltitude(hs);
        line->Compute();
        hs += hc - line->GetSextantMeasurement().GetHB();
    }
    line->SetSextantAltitude(hs);
    line->SetDistance(distance);
    line->SetCourse(course);
    return line;
}

double RangeNm(const CPosition& a, const CPosition& b) {
    double bearing = 0, range = 0;
    a.GetBearingRange(b, bearing, range);
    return range / 1852.0;
}

class AstroFixTest : public testing::Test {
protected:
    void SetUp() override {
        saved = CAstroLine::GetTimeZoneOffset();
        dir = std::filesystem::temp_directory_path() /
              ("celvadra_fix_" + std::to_string(::getpid()) + "_" +
               testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir);
    }
    void TearDown() override {
        CAstroLine::SetTimeZoneOffset(saved);
        std::filesystem::remove_all(dir);
    }
    int saved = 0;
    std::filesystem::path dir;
};
}  // namespace

TEST_F(AstroFixTest, ThreeStarsFindTheTruePosition) {
    const CSystemTime t(2024, 1, 15, 18, 30);
    const CPosition truth = CPosition::FromDegrees(47.25, -8.5);
    CAstroFix fix;
    fix.m_DeadReckoning = truth.GetPosition(0.7, 12.0 * 1852.0);  // 12 nm off
    fix.AddAstroLine(TrueSight(Star, "CAPELIA", t, truth, 2.5, Centre));
    fix.AddAstroLine(TrueSight(Star, "DENEB", t, truth, 2.5, Centre));
    fix.AddAstroLine(TrueSight(Planet, "Jupiter", t, truth, 2.5, Centre));
    ASSERT_EQ(fix.Compute(), AstroOk) << fix.GetWarnings();
    EXPECT_TRUE(fix.GetWarnings().empty());
    // Lines are straight only near the DR: 12 nm off leaves well under half a mile.
    EXPECT_LT(RangeNm(fix.GetPosition(), truth), 0.5);
    EXPECT_NEAR(fix.GetFixDistance(), 12.0, 0.5);
    EXPECT_NEAR(std::hypot(fix.GetEastOffset(), fix.GetNorthOffset()), fix.GetFixDistance(), 1e-9);
    EXPECT_EQ(fix.GetLastComputedAstroLine()->GetStarName(), "Jupiter");

    // Once more from the fix: now within a few hundredths of a mile.
    fix.m_DeadReckoning = fix.GetPosition();
    ASSERT_EQ(fix.Compute(), AstroOk);
    EXPECT_LT(RangeNm(fix.GetPosition(), truth), 0.05);
}

TEST_F(AstroFixTest, RunningFixOfSunLinesWithTheRunBetween) {
    // Morning and noon sights of the Sun with 24 nm run on 075 between them.
    const CPosition morningPos = CPosition::FromDegrees(38.0, -28.0);
    const CPosition noonPos = morningPos.GetPosition(75.0 * kExactDeg, 24.0 * 1852.0);
    CAstroFix fix;
    fix.m_DeadReckoning = noonPos.GetPosition(3.5, 6.0 * 1852.0);
    fix.AddAstroLine(TrueSight(Sun, "", CSystemTime(2024, 5, 10, 10, 0), morningPos, 3.0, LowerLimb, 24.0, 75.0));
    fix.AddAstroLine(TrueSight(Sun, "", CSystemTime(2024, 5, 10, 13, 45), noonPos, 3.0, UpperLimb));
    ASSERT_EQ(fix.Compute(), AstroOk);
    EXPECT_LT(RangeNm(fix.GetPosition(), noonPos), 0.3);
}

TEST_F(AstroFixTest, OneLineIsNotAFix) {
    CAstroFix fix;
    fix.m_DeadReckoning = CPosition::FromDegrees(10, 10);
    EXPECT_EQ(fix.Compute(), AstroTooFewLines);
    fix.AddAstroLine(new CAstroLine(Sun, "", CSystemTime(2024, 5, 10, 12), 1.0, 0, 0, LowerLimb, CPosition(), 0, 0));
    const CPosition before = fix.GetPosition();
    EXPECT_EQ(fix.Compute(), AstroTooFewLines);
    EXPECT_EQ(fix.GetWarnings(),
              "Standortbestimmung unm\xC3\xB6glich. Es m\xC3\xBCssen mindestens 2 Standlinien eingegeben werden.");
    EXPECT_EQ(fix.GetCurrentAstroLine()->GetLastError(), AstroOk);  // the line itself computed
    EXPECT_EQ(fix.GetPosition(), before);
}

TEST_F(AstroFixTest, ParallelLinesHaveNoSolution) {
    const CSystemTime t(2024, 5, 10, 12);
    CAstroFix fix;
    fix.m_DeadReckoning = CPosition::FromDegrees(30, -40);
    fix.AddAstroLine(new CAstroLine(Star, "SIRIUS", t, 0.5, 0, 0, Centre, CPosition(), 0, 0));
    fix.AddAstroLine(new CAstroLine(Star, "SIRIUS", t, 0.6, 0, 0, Centre, CPosition(), 0, 0));
    EXPECT_EQ(fix.Compute(), AstroUnsolvable);
    EXPECT_EQ(fix.GetWarnings(), "Keine Ausgleichung moeglich, da Gleichungssystem unloesbar!");
}

TEST_F(AstroFixTest, FailingSecondLineStopsTheFix) {
    const CSystemTime t(2024, 5, 10, 21);
    CAstroFix fix;
    fix.m_DeadReckoning = CPosition::FromDegrees(30, -40);
    fix.AddAstroLine(new CAstroLine(Star, "WEGA", t, 0.5, 0, 0, Centre, CPosition(), 0, 0));
    fix.AddAstroLine(new CAstroLine(Star, "VEGA", t, 0.5, 0, 0, Centre, CPosition(), 0, 0));
    fix.AddAstroLine(new CAstroLine(Star, "DENEB", t, 0.5, 0, 0, Centre, CPosition(), 0, 0));
    ASSERT_EQ(fix.GetCurrentAstroLine()->GetLineNumber(), 3);
    EXPECT_EQ(fix.Compute(), AstroUnknownStar);
    EXPECT_EQ(fix.GetWarnings(), "Der gesuchte Stern konnte nicht gefunden werden, evtl. ist es ein Planet");
    EXPECT_EQ(fix.GetCurrentAstroLine()->GetStarName(), "VEGA");
    EXPECT_EQ(fix.GetLastComputedAstroLine()->GetStarName(), "VEGA");
    CAstroLine* first = fix.GetFirstAstroLine();
    EXPECT_EQ(first->GetLastError(), AstroOk);
    EXPECT_EQ(first->GetDeadReckoning(), fix.m_DeadReckoning);  // every line takes the fix's DR
    fix.GetNextAstroLine();
    fix.GetNextAstroLine();
    EXPECT_EQ(fix.GetCurrentAstroLine()->GetLastError(), AstroNotComputed);  // the third was never reached
}

TEST_F(AstroFixTest, ListNavigationAndRemoval) {
    CAstroFix fix;
    EXPECT_EQ(fix.GetCurrentAstroLine(), nullptr);
    EXPECT_EQ(fix.GetFirstAstroLine(), nullptr);
    CAstroLine *a = new CAstroLine, *b = new CAstroLine, *c = new CAstroLine;
    fix.AddAstroLine(a);
    fix.RemoveAstroLine(nullptr);  // the only line stays
    EXPECT_EQ(fix.GetLineCount(), 1);
    fix.AddAstroLine(b);
    fix.AddAstroLine(c);
    EXPECT_EQ(c->GetLineNumber(), 3);
    EXPECT_EQ(fix.GetCurrentAstroLine(), c);

    EXPECT_EQ(fix.GetFirstAstroLine(), a);
    EXPECT_EQ(fix.GetNextAstroLine(), a);  // returns the line that was current
    EXPECT_EQ(fix.GetCurrentAstroLine(), b);
    EXPECT_EQ(fix.GetNextAstroLine(), b);
    EXPECT_EQ(fix.GetNextAstroLine(), nullptr);  // at the last line
    EXPECT_EQ(fix.GetCurrentAstroLine(), nullptr);
    EXPECT_EQ(fix.GetNextAstroLine(), nullptr);
    fix.GetFirstAstroLine();
    fix.GetNextAstroLine();
    EXPECT_EQ(fix.GetPreviousAstroLine(), b);
    EXPECT_EQ(fix.GetCurrentAstroLine(), a);
    EXPECT_EQ(fix.GetPreviousAstroLine(), nullptr);
    EXPECT_EQ(fix.GetCurrentAstroLine(), nullptr);
    fix.RemoveAstroLine(nullptr);  // no current line: nothing
    EXPECT_EQ(fix.GetLineCount(), 3);

    fix.GetFirstAstroLine();
    fix.RemoveAstroLine(nullptr);  // removes a, b follows
    EXPECT_EQ(fix.GetCurrentAstroLine(), b);
    EXPECT_EQ(b->GetLineNumber(), 2);  // numbers are kept
    fix.RemoveAstroLine(c);            // the last line: the new last becomes current
    EXPECT_EQ(fix.GetCurrentAstroLine(), b);
    CAstroLine stranger;
    fix.RemoveAstroLine(&stranger);
    EXPECT_EQ(fix.GetLineCount(), 1);
    fix.AddAstroLine(new CAstroLine);
    EXPECT_EQ(fix.GetCurrentAstroLine()->GetLineNumber(), 2);
    fix.RemoveAllAstroLines();
    EXPECT_EQ(fix.GetLineCount(), 0);
    EXPECT_EQ(fix.GetCurrentAstroLine(), nullptr);
}

TEST_F(AstroFixTest, CopiesOwnTheirLines) {
    auto fix = std::make_unique<CAstroFix>();
    fix->m_DeadReckoning = CPosition::FromDegrees(47.25, -8.5);
    const CSystemTime t(2024, 1, 15, 18, 30);
    fix->AddAstroLine(TrueSight(Star, "CAPELIA", t, fix->m_DeadReckoning, 2.5, Centre));
    fix->AddAstroLine(TrueSight(Star, "DENEB", t, fix->m_DeadReckoning, 2.5, Centre));
    ASSERT_EQ(fix->Compute(), AstroOk);
    CAstroFix copy(*fix);
    CAstroFix assigned;
    assigned = *fix;
    fix->GetFirstAstroLine()->SetStarName("CHANGED");
    fix.reset();
    EXPECT_EQ(copy.GetFirstAstroLine()->GetStarName(), "CAPELIA");
    EXPECT_EQ(copy.GetLastComputedAstroLine()->GetStarName(), "DENEB");
    EXPECT_EQ(copy.Compute(), AstroOk);
    EXPECT_EQ(assigned.Compute(), AstroOk);
    EXPECT_EQ(assigned.GetLineCount(), 2);
}

TEST_F(AstroFixTest, SavedFixLoadsWithItsLinesInOrder) {
    CAstroLine::SetTimeZoneOffset(3600);
    CAstroFix fix;
    fix.m_DeadReckoning = CPosition::FromDegrees(54.5, 10.25);
    const CSystemTime t(2024, 1, 15, 18, 30);
    fix.AddAstroLine(new CAstroLine(Star, "DENEB KAITOS", t, 0.5, 2.5, 1.2, Centre, CPosition(), 0.0, 0.0));
    fix.AddAstroLine(new CAstroLine(Moon, "", t + 300.0, 0.4, 2.5, 1.2, UpperLimb, CPosition(), 3.5, 120.0));
    fix.AddAstroLine(new CAstroLine(Planet, "Saturn", t + 600.0, 0.3, 2.5, 1.2, Centre, CPosition(), 0.0, 0.0));
    const std::string path = (dir / "15_01_2024.fix").string();
    ASSERT_EQ(fix.Save(path.c_str(), 0), 1);

    std::ifstream in(path);
    std::string header;
    std::getline(in, header);
    EXPECT_EQ(header, "<CAstroFix Backup V1.0>");

    CAstroLine::SetTimeZoneOffset(0);
    CAstroFix loaded;
    ASSERT_EQ(loaded.Load(path.c_str()), 1);
    EXPECT_EQ(CAstroLine::GetTimeZoneOffset(), 3600);
    ASSERT_EQ(loaded.GetLineCount(), 3);
    EXPECT_EQ(loaded.m_DeadReckoning, fix.m_DeadReckoning);
    const char* names[] = {"DENEB KAITOS", "", "Saturn"};
    CAstroLine* line = loaded.GetFirstAstroLine();
    for (int i = 0; i < 3; ++i) {
        line = loaded.GetCurrentAstroLine();
        ASSERT_NE(line, nullptr);
        EXPECT_EQ(line->GetStarName(), names[i]);
        EXPECT_EQ(line->GetLineNumber(), i + 1);
        EXPECT_EQ(line->GetTime(), t + 300.0 * i);
        loaded.GetNextAstroLine();
    }
    const std::string again = (dir / "again.fix").string();
    ASSERT_EQ(loaded.Save(again.c_str(), 1), 1);
    std::ifstream a(path), b(again);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(a), {}), std::string(std::istreambuf_iterator<char>(b), {}));
}

TEST_F(AstroFixTest, SaveDoesNotOverwriteUnlessAsked) {
    const std::string path = (dir / "keep.fix").string();
    std::ofstream(path) << "precious";
    CAstroFix fix;
    fix.AddAstroLine(new CAstroLine);
    EXPECT_EQ(fix.Save(path.c_str(), 0), 0);
    std::ifstream in(path);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "precious");
    EXPECT_EQ(fix.Save((dir / "no" / "such" / "x.fix").string().c_str(), 1), 0);
}

TEST_F(AstroFixTest, LoadNeverLeavesTheFixWithoutALine) {
    CAstroFix fix;
    fix.AddAstroLine(new CAstroLine(Star, "WEGA", CSystemTime(2024, 1, 1), 0.5, 0, 0, Centre, CPosition(), 0, 0));
    EXPECT_EQ(fix.Load((dir / "missing.fix").string().c_str()), 0);
    EXPECT_EQ(fix.GetFirstAstroLine()->GetStarName(), "WEGA");  // unchanged when it cannot be opened

    const std::string bad = (dir / "bad.fix").string();
    for (const char* content : {"<CAstroFix Backup V2.0>\n0 0 1\n", "<CAstroFix Backup V1.0>", "",
                                "<CAstroFix Backup V1.0>\n0.5 0.2 1\n2024-01-01T00:00:00.000\ngarbage\n"}) {
        std::ofstream(bad) << content;
        EXPECT_EQ(fix.Load(bad.c_str()), 0) << content;
        ASSERT_EQ(fix.GetLineCount(), 1) << content;
        EXPECT_EQ(fix.GetCurrentAstroLine()->GetStarType(), Sun);
        EXPECT_EQ(fix.GetCurrentAstroLine()->GetLineNumber(), 1);
    }
}

// A fix file that went through a system writing CR LF line ends reads like the original.
TEST_F(AstroFixTest, FixFileWithCrLfLineEndsLoads) {
    CAstroFix fix;
    fix.m_DeadReckoning = CPosition::FromDegrees(-33.9, 18.4);
    const CSystemTime t(2024, 3, 1, 19, 5);
    fix.AddAstroLine(new CAstroLine(Star, "DENEB KAITOS", t, 0.5, 2.5, 1.2, Centre, CPosition(), 0.0, 0.0));
    fix.AddAstroLine(new CAstroLine(Sun, "", t + 60.0, 0.4, 3.0, -0.5, LowerLimb, CPosition(), 4.5, 270.0));
    const std::string path = (dir / "lf.fix").string();
    ASSERT_EQ(fix.Save(path.c_str(), 1), 1);
    std::ifstream in(path);
    std::string crlf;
    for (std::string row; std::getline(in, row);) crlf += row + "\r\n";
    const std::string crlfPath = (dir / "crlf.fix").string();
    std::ofstream(crlfPath, std::ios::binary) << crlf;

    CAstroFix a, b;
    ASSERT_EQ(a.Load(path.c_str()), 1);
    ASSERT_EQ(b.Load(crlfPath.c_str()), 1);
    ASSERT_EQ(b.GetLineCount(), 2);
    EXPECT_EQ(b.m_DeadReckoning, a.m_DeadReckoning);
    CAstroLine* la = a.GetFirstAstroLine();
    CAstroLine* lb = b.GetFirstAstroLine();
    EXPECT_EQ(lb->GetStarName(), "DENEB KAITOS");
    for (int i = 0; i < 2; ++i) {
        la = a.GetCurrentAstroLine();
        lb = b.GetCurrentAstroLine();
        EXPECT_EQ(lb->GetStarName(), la->GetStarName());
        EXPECT_EQ(lb->GetTime(), la->GetTime());
        EXPECT_EQ(lb->GetIndexError(), la->GetIndexError());
        EXPECT_EQ(lb->GetCourse(), la->GetCourse());
        EXPECT_EQ(lb->GetDistance(), la->GetDistance());
        a.GetNextAstroLine();
        b.GetNextAstroLine();
    }
}

// A refused fix file leaves the class-wide zone offset as it was: before, rise and
// set at Kiel read 16:53 and 09:49 after a load that failed half-way.
TEST_F(AstroFixTest, RefusedFileLeavesTheZoneOffset) {
    CAstroFix fix;
    fix.m_DeadReckoning = CPosition::FromDegrees(54.3, 10.1);
    fix.AddAstroLine(new CAstroLine(Sun, "", CSystemTime(2024, 1, 15, 12), 0.3, 2.0, 0.0, LowerLimb, CPosition(), 0, 0));
    CAstroLine::SetTimeZoneOffset(-36000);
    const std::string good = (dir / "good.fix").string();
    ASSERT_EQ(fix.Save(good.c_str(), 1), 1);
    std::ifstream in(good);
    std::string text((std::istreambuf_iterator<char>(in)), {});
    // The header and DR fine, the record broken after its zone line.
    const std::string broken = (dir / "broken.fix").string();
    std::ofstream(broken) << text.substr(0, text.find("Eyeheight=")) << "Eyeheight=garbage\n";

    CAstroLine::SetTimeZoneOffset(3600);
    CAstroFix loaded;
    EXPECT_EQ(loaded.Load(broken.c_str()), 0);
    EXPECT_EQ(CAstroLine::GetTimeZoneOffset(), 3600);
    EXPECT_EQ(loaded.Load(good.c_str()), 1);
    EXPECT_EQ(CAstroLine::GetTimeZoneOffset(), -36000) << "a whole file sets it, as before";
}
