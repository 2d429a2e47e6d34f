// The equipment document over real database files: creating a ship's file
// from the standard one, the version rule, damaged and foreign files, the
// category filter, headings, and the typed operations with their check rules.
#include "equipmenttestfixture.h"
#include "faultyvfs.h"
#include "hintlog.h"

#include "base/document.h"

#include <fstream>

using equipment::CEquipmentDoc;
using equipment::EquipmentChange;
using equipment::EquipmentField;
using equipment::Refusal;
using outside::CSystemTime;

namespace fs = std::filesystem;

namespace {

using HintRecorder = support::HintLog<equipment::EquipmentHint>;

bool ShownTextHas(const platform::RecordingUi& ui, const std::string& part) {
    for (const auto& t : ui.shownTexts)
        if (t.find(part) != std::string::npos) return true;
    return false;
}

}  // namespace

TEST_F(EquipmentTest, ANewShipGetsItsOwnFileFromTheStandardDatabase) {
    const std::string path = PathFor("Seeschwalbe");
    EXPECT_EQ(fs::path(path).filename(), "Seeschwalbe_equipment.mdb");
    ASSERT_FALSE(fs::exists(path));
    CEquipmentDoc doc;
    ASSERT_TRUE(doc.OnOpenDocument(path, stdPath));
    EXPECT_TRUE(fs::exists(path));
    EXPECT_TRUE(doc.IsOpen());
    EXPECT_EQ(doc.GetMainType(), 1);
    EXPECT_EQ(doc.GetCheckCategories()->RecordCount(), 12);  // the English rows only
    EXPECT_EQ(doc.GetCheckResults()->RecordCount(), 5);
    EXPECT_EQ(doc.GetTitle(), "Equipment - \"Seeschwalbe\"");
    EXPECT_FALSE(fs::exists(path + ".sik"));
    EXPECT_TRUE(ui.shownTexts.empty());
    // The standard database is untouched.
    EXPECT_EQ(Query(stdPath, "SELECT count(*) FROM Equipment").AsInt(), 0);
}

TEST_F(EquipmentTest, AShipsNameCannotLeadOutOfTheDataFolder) {
    const std::string path = PathFor("../../.evil/x");
    CEquipmentDoc doc;
    ASSERT_TRUE(doc.OnOpenDocument(path, stdPath));
    EXPECT_EQ(fs::canonical(fs::path(path).parent_path()), fs::canonical(dataDir));
    EXPECT_TRUE(fs::exists(dataDir + "/_._.._.evil_x_equipment.mdb"));
}

TEST_F(EquipmentTest, TheVersionDecidesAboutTheUpgrade) {
    const struct {
        const char* version;  // nullptr: NULL
        bool upgraded;
        const char* after;
    } rows[] = {
        {nullptr, false, nullptr}, {"1.9", false, "1.9"}, {"1.0", false, "1.0"},
        {"1.5", true, "1.9"},      {"0.9", true, "1.9"},
        {"1.10", false, "1.10"},  // a later program's, compared as numbers
    };
    for (const auto& r : rows) {
        const std::string path = dataDir + "/v" + (r.version ? r.version : "null") + "_equipment.mdb";
        MakeDatabase(path, std::string("UPDATE Settings SET DbVersion = ") +
                               (r.version ? std::string("'") + r.version + "'" : std::string("NULL")) + ";");
        ui.shownTexts.clear();
        CEquipmentDoc doc;
        ASSERT_TRUE(doc.OnOpenDocument(path, stdPath)) << (r.version ? r.version : "NULL");
        EXPECT_EQ(fs::exists(path + ".sik"), r.upgraded) << (r.version ? r.version : "NULL");
        EXPECT_EQ(ShownTextHas(ui, "EQ_UPGRADE_NOTICE"), r.upgraded);
        doc.OnCloseDocument();
        const db::Value v = Query(path, "SELECT DbVersion FROM Settings");
        if (r.after) {
            EXPECT_EQ(v.AsText(), r.after);
        } else {
            EXPECT_TRUE(v.IsNull());
        }
        if (r.upgraded) {
            EXPECT_EQ(Query(path + ".sik", "SELECT DbVersion FROM Settings").AsText(), r.version);
        }
    }
}

TEST_F(EquipmentTest, AForeignOrDamagedFileIsNeverWritten) {
    const std::string notDb = PathFor("Text");
    WriteFile(notDb, std::string(5000, 'x'));
    const std::string foreign = dataDir + "/Foreign_equipment.mdb";
    {
        db::Connection c;
        c.Open(foreign, db::Connection::Mode::Create);
        c.ExecuteScript("CREATE TABLE Settings (DbVersion TEXT); INSERT INTO Settings VALUES ('0.5');"
                        "CREATE TABLE Recipes (Name TEXT);");
    }
    const std::string damaged = dataDir + "/Damaged_equipment.mdb";
    MakeDatabase(damaged, "UPDATE Settings SET DbVersion = '1.5';");
    {
        // Cut the file in the middle of its pages.
        const auto size = fs::file_size(damaged);
        fs::resize_file(damaged, size / 2 + 100);
    }
    for (const std::string& path : {notDb, foreign, damaged}) {
        const std::string before = ReadFile(path);
        ui.shownTexts.clear();
        CEquipmentDoc doc;
        EXPECT_FALSE(doc.OnOpenDocument(path, stdPath)) << path;
        EXPECT_FALSE(doc.IsOpen());
        EXPECT_TRUE(ShownTextHas(ui, "EQ_OPEN_FAILED")) << path;
        EXPECT_EQ(ReadFile(path), before) << path;
        EXPECT_FALSE(fs::exists(path + ".sik")) << path;
    }
}

TEST_F(EquipmentTest, AMissingStandardDatabaseNamesBothPaths) {
    const std::string path = PathFor("Seeschwalbe");
    const std::string missing = programDir + "Data/Std/nothing.mdb";
    CEquipmentDoc doc;
    EXPECT_FALSE(doc.OnOpenDocument(path, missing));
    EXPECT_FALSE(fs::exists(path));
    ASSERT_EQ(ui.shownTexts.size(), 1u);
    EXPECT_NE(ui.shownTexts[0].find("EQ_STD_COPY_FAILED"), std::string::npos);
    EXPECT_NE(ui.shownTexts[0].find(missing), std::string::npos);
    EXPECT_NE(ui.shownTexts[0].find(path), std::string::npos);
}

TEST_F(EquipmentTest, HiddenCategoriesFilterTheirEquipmentAndMarkTheTitle) {
    const std::string path = PathFor("Brisa");
    MakeDatabase(path,
                 "INSERT INTO Equipment (ID, Name, CheckCategory) VALUES (1, 'Extinguisher galley', 3),"
                 " (2, 'First-aid kit', 7), (3, 'Life jacket', 1), (4, 'Binoculars', NULL), (5, 'Extinguisher aft', 3);");
    CEquipmentDoc doc;
    doc.SetFilterMark("(filtered)");
    ASSERT_TRUE(doc.OnOpenDocument(path, stdPath));
    doc.SetupCategoryFilter();
    EXPECT_EQ(doc.GetCategoryFilterText(), "");
    EXPECT_EQ(doc.GetEquipment()->RecordCount(), 5);

    for (std::int64_t id : {3, 7}) {
        auto f = doc.LoadCheckCategory(id);
        ASSERT_TRUE(f);
        f->displayed = false;
        ASSERT_TRUE(doc.SaveCheckCategory(id, *f));
    }
    doc.SetupCategoryFilter();
    EXPECT_EQ(doc.GetCategoryFilterText(), "(CheckCategory<>3) AND (CheckCategory<>7)");
    std::vector<std::string> names;
    auto eq = doc.GetEquipment();
    for (eq->MoveFirst(); !eq->IsEOF(); eq->MoveNext()) names.push_back(eq->GetField("Name").AsText());
    EXPECT_EQ(names, (std::vector<std::string>{"Binoculars", "Life jacket"}));
    EXPECT_EQ(doc.GetTitle(), "Equipment - \"Brisa\" (filtered)");

    for (std::int64_t id : {3, 7}) {
        auto f = doc.LoadCheckCategory(id);
        f->displayed = true;
        ASSERT_TRUE(doc.SaveCheckCategory(id, *f));
    }
    doc.SetupCategoryFilter();
    EXPECT_EQ(doc.GetCategoryFilterText(), "");
    EXPECT_EQ(doc.GetEquipment()->RecordCount(), 5);
    EXPECT_EQ(doc.GetTitle(), "Equipment - \"Brisa\"");
}

TEST_F(EquipmentTest, QuestionsAnswerSafelyForWhatDoesNotExist) {
    CEquipmentDoc doc;
    ASSERT_TRUE(doc.OnOpenDocument(PathFor("Brisa"), stdPath));
    EXPECT_EQ(doc.GetPeriodLength(2), 1095);
    EXPECT_EQ(doc.GetPeriodLength(4711), -1);
    EXPECT_EQ(doc.GetColHeading("Crew", "LastName", "English"), "Last name");
    EXPECT_EQ(doc.GetColHeading("Crew", "LastName", "German"), "Nachname");
    EXPECT_EQ(doc.GetColHeading("Crew", "LastName", "Klingon"), "LastName");
    EXPECT_EQ(doc.GetColHeading("Crew", "ShoeSize", "English"), "ShoeSize");
    EXPECT_EQ(doc.GetColHeading("Nope'; DROP TABLE Crew; --", "X", "English"), "X");
    EXPECT_EQ(doc.GetCrew()->RecordCount(), 0);
    EXPECT_FALSE(doc.IsCheckCategoryIdFree(3));
    EXPECT_TRUE(doc.IsCheckCategoryIdFree(99));
    EXPECT_FALSE(doc.HasEquipmentInCheckCategory(3));
}

TEST_F(EquipmentTest, TheListShownIsKept) {
    const std::string path = PathFor("Brisa");
    {
        CEquipmentDoc doc;
        ASSERT_TRUE(doc.OnOpenDocument(path, stdPath));
        doc.SetMainType(2);
        doc.SetMainType(7);  // not a list: ignored
        EXPECT_EQ(doc.GetMainType(), 2);
    }
    CEquipmentDoc again;
    ASSERT_TRUE(again.OnOpenDocument(path, stdPath));
    EXPECT_EQ(again.GetMainType(), 2);
    RunSql(path, "UPDATE Settings SET MainType = NULL;");
    CEquipmentDoc unreadable;
    ASSERT_TRUE(unreadable.OnOpenDocument(path, stdPath));
    EXPECT_EQ(unreadable.GetMainType(), 1);
}

// The skipper types the date the raft was last serviced, then "in order": the date
// stays and the raft shows overdue. Before, "in order" replaced the date with today.
TEST_F(EquipmentTest, InOrderRightAfterTheDateKeepsTheDate) {
    clock.now = CSystemTime(2026, 6, 10, 9, 15, 0);
    CEquipmentDoc doc;
    ASSERT_TRUE(doc.OnOpenDocument(PathFor("Brisa"), stdPath));
    equipment::EquipmentFields raft;
    raft.name = "Life raft";
    raft.checkCategory = 1;  // 365 days
    const auto added = doc.SaveEquipment(0, raft);
    ASSERT_TRUE(added);
    auto f = doc.LoadEquipment(added.id);
    f->previousCheck = CSystemTime(2024, 10, 1);
    ASSERT_TRUE(doc.EditEquipment(added.id, EquipmentField::PreviousCheck, *f));
    f = doc.LoadEquipment(added.id);
    f->checkResult = 1;
    ASSERT_TRUE(doc.EditEquipment(added.id, EquipmentField::CheckResult, *f));
    f = doc.LoadEquipment(added.id);
    EXPECT_EQ(f->previousCheck, CSystemTime(2024, 10, 1));
    EXPECT_EQ(f->nextCheck, CSystemTime(2025, 10, 1));
    // Another result later, without a new date, is a check made today.
    f->checkResult = 1;
    ASSERT_TRUE(doc.EditEquipment(added.id, EquipmentField::CheckResult, *f));
    EXPECT_EQ(doc.LoadEquipment(added.id)->previousCheck, CSystemTime(2026, 6, 10));
}

TEST_F(EquipmentTest, EnteringInOrderPlansTheNextCheckFromToday) {
    clock.now = CSystemTime(2026, 6, 10, 9, 15, 0);
    CEquipmentDoc doc;
    ASSERT_TRUE(doc.OnOpenDocument(PathFor("Brisa"), stdPath));
    HintRecorder views;
    doc.AddListener(&views);
    equipment::EquipmentFields raft;
    raft.name = "Life raft";
    raft.checkCategory = 1;  // 365 days
    raft.previousCheck = CSystemTime(2025, 9, 1);
    raft.nextCheck = CSystemTime(2026, 9, 1);
    const auto added = doc.SaveEquipment(0, raft);
    ASSERT_TRUE(added);

    auto f = doc.LoadEquipment(added.id);
    ASSERT_TRUE(f);
    f->checkResult = 1;
    ASSERT_TRUE(doc.EditEquipment(added.id, EquipmentField::CheckResult, *f));
    f = doc.LoadEquipment(added.id);
    EXPECT_EQ(f->previousCheck, CSystemTime(2026, 6, 10));
    EXPECT_EQ(f->nextCheck, CSystemTime(2027, 6, 10));
    EXPECT_EQ(Query(doc.GetPath(), "SELECT NextCheck FROM Equipment").AsText(), "2027-06-10 00:00:00");
    ASSERT_FALSE(views.hints.empty());
    EXPECT_EQ(views.hints.back(), std::make_pair(EquipmentChange::EquipmentSaved, added.id));
    doc.RemoveListener(&views);

    // The grid shows the change through the record set it reads.
    auto eq = doc.GetEquipment();
    eq->MoveFirst();
    EXPECT_EQ(eq->GetField("NextCheck").AsTime(), CSystemTime(2027, 6, 10));

    EXPECT_EQ(doc.SaveEquipment(4711, *f).refusal, Refusal::NoSuchRecord);
    f->checkResult = 9;
    EXPECT_EQ(doc.SaveEquipment(added.id, *f).refusal, Refusal::OutOfRange);
}

TEST_F(EquipmentTest, CheckCategoryIdsStayUnique) {
    const std::string path = PathFor("Brisa");
    MakeDatabase(path, "INSERT INTO Equipment (Name, CheckCategory) VALUES ('Extinguisher', 3), ('Flares', 4);");
    CEquipmentDoc doc;
    ASSERT_TRUE(doc.OnOpenDocument(path, stdPath));
    equipment::CheckCategoryFields fresh;
    EXPECT_EQ(fresh.length, 730);
    EXPECT_TRUE(fresh.displayed);
    fresh.id = doc.NextCheckCategoryId();
    EXPECT_EQ(fresh.id, 13);
    fresh.name = "Jackstays";
    ASSERT_TRUE(doc.SaveCheckCategory(0, fresh));
    EXPECT_EQ(doc.GetPeriodLength(13), 730);
    EXPECT_EQ(Query(path, "SELECT Lg FROM CheckCategories WHERE ID = 13").AsText(), "English");

    auto ext = doc.LoadCheckCategory(3);
    ext->id = 4;
    const auto refused = doc.SaveCheckCategory(3, *ext);
    EXPECT_EQ(refused.refusal, Refusal::IdInUse);
    EXPECT_EQ(Query(path, "SELECT count(*) FROM CheckCategories WHERE ID = 3").AsInt(), 2);

    EXPECT_TRUE(doc.HasEquipmentInCheckCategory(3));
    ASSERT_TRUE(doc.DeleteEquipmentOfCheckCategory(3));
    EXPECT_FALSE(doc.HasEquipmentInCheckCategory(3));
    EXPECT_TRUE(doc.HasEquipmentInCheckCategory(4));
    EXPECT_EQ(doc.GetEquipment()->RecordCount(), 1);

    ext->id = 30;
    ASSERT_TRUE(doc.SaveCheckCategory(3, *ext));
    EXPECT_EQ(doc.GetPeriodLength(30), 730);
    EXPECT_EQ(doc.GetPeriodLength(3), -1);
    // The German row of the category is not the skipper's to renumber from an English window.
    EXPECT_EQ(Query(path, "SELECT count(*) FROM CheckCategories WHERE ID = 3 AND Lg = 'German'").AsInt(), 1);
}

// A statement the disk refuses comes back to the caller with its message; the document shows nothing.
TEST_F(EquipmentTest, AFailedStatementIsReturnedNotShown) {
    const std::string path = PathFor("Brisa");
    MakeDatabase(path, "INSERT INTO Equipment (Name, CheckCategory) VALUES ('Extinguisher', 3), ('Flares', 4);");
    support::FaultyVfs vfs;
    CEquipmentDoc doc;
    ASSERT_TRUE(doc.OnOpenDocument(path, stdPath));
    ui.messages.clear();
    ui.shownTexts.clear();
    vfs.FailAfter(0);
    const equipment::OpResult r = doc.DeleteEquipmentOfCheckCategory(3);
    vfs.Heal();
    EXPECT_EQ(r.refusal, Refusal::Database);
    EXPECT_FALSE(r.detail.empty());
    EXPECT_EQ(r.messageId, 30798);
    ASSERT_EQ(r.messageArgs.size(), 2u);
    EXPECT_EQ(r.messageArgs[0], "DELETE FROM Equipment WHERE CheckCategory = ?");
    EXPECT_EQ(r.messageArgs[1], r.detail);
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_TRUE(ui.shownTexts.empty());
    EXPECT_TRUE(doc.HasEquipmentInCheckCategory(3));
}

TEST_F(EquipmentTest, CrewChartsAndTheDueCount) {
    clock.now = CSystemTime(2026, 6, 1, 12, 0, 0);
    const std::string path = PathFor("Brisa");
    MakeDatabase(path,
                 "INSERT INTO Equipment (Name, CheckCategory, PreviousCheck, NextCheck, CheckResult) VALUES"
                 " ('overdue', 1, '2025-01-01 00:00:00', NULL, 1),"
                 " ('due in 10 days', 1, '2025-06-11 00:00:00', NULL, 1),"
                 " ('due in 100 days', NULL, NULL, '2026-09-09 00:00:00', 1),"
                 " ('defect, next check far away', 1, NULL, '2027-01-01 00:00:00', 2),"
                 " ('never checked', NULL, NULL, NULL, NULL);");
    CEquipmentDoc doc;
    ASSERT_TRUE(doc.OnOpenDocument(path, stdPath));
    const auto due = doc.CountDue(clock.now, 30);
    EXPECT_EQ(due.dueNow, 2);
    EXPECT_EQ(due.dueSoon, 1);

    equipment::CrewFields crew{"Anna", "Berg", true};
    const auto c = doc.SaveCrew(0, crew);
    ASSERT_TRUE(c);
    crew.print = false;
    ASSERT_TRUE(doc.SaveCrew(c.id, crew));
    EXPECT_EQ(Query(path, "SELECT Print FROM Crew").AsInt(), 0);
    equipment::ChartFields chart;
    chart.number = "D 12";
    chart.title = "Kieler Bucht";
    chart.correctionDate = CSystemTime(2026, 4, 1);
    const auto ch = doc.SaveChart(0, chart);
    ASSERT_TRUE(ch);
    EXPECT_EQ(doc.LoadChart(ch.id)->correctionDate, CSystemTime(2026, 4, 1));
    ASSERT_TRUE(doc.DeleteChart(ch.id));
    EXPECT_EQ(doc.DeleteChart(ch.id).refusal, Refusal::NoSuchRecord);
    EXPECT_EQ(doc.GetCharts()->RecordCount(), 0);
    ASSERT_TRUE(doc.SaveCheckResultName(2, "Needs repair"));
    EXPECT_EQ(Query(path, "SELECT Result FROM CheckResults WHERE Value = 2 AND Lg = 'English'").AsText(), "Needs repair");
}

TEST_F(EquipmentTest, GermanRowsForAGermanSkipper) {
    ASSERT_TRUE(app->Settings().SetLanguage("German"));
    CEquipmentDoc doc;
    ASSERT_TRUE(doc.OnOpenDocument(PathFor("Brisa"), stdPath));
    EXPECT_EQ(doc.GetLanguage(), "German");
    auto results = doc.GetCheckResults();
    results->MoveFirst();
    results->Find(db::Filter::eq("Value", 1));
    EXPECT_EQ(results->GetField("Result").AsText(), "In Ordnung");
    EXPECT_EQ(doc.GetCategories()->RecordCount(), 5);
}
