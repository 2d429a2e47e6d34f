// A logbook carrying a trigger it did not get from this program: the trigger
// never runs, the skipper is told its name, and a salvage copies the entries
// into a fresh logbook without it while the file itself is kept.
#include "logbooktestfixture.h"

#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {

class ForeignSchemaTest : public LogbookTest {
protected:
    void MakeLogbookWithHiddenTrigger() {
        MakeLogbookFromTemplate(
            "INSERT INTO Reisen (ID, Reise) VALUES (1, 'Ostsee');"
            "INSERT INTO Tage (ID, Reise, Datum) VALUES (1, 1, '2024-06-01 00:00:00');"
            "INSERT INTO Eintraege (Tag, Zeit, Bemerkungen) VALUES (1, '2024-06-01 08:00:00', 'one'),"
            " (1, '2024-06-01 09:00:00', 'two'), (1, '2024-06-01 10:00:00', 'three');"
            "CREATE TRIGGER hidden AFTER INSERT ON Track BEGIN DELETE FROM Eintraege; END;");
    }
};

TEST_F(ForeignSchemaTest, TheTriggerNeverRunsAndIsNamedAndSalvageLeavesItBehind) {
    MakeLogbookWithHiddenTrigger();
    const std::string before = ReadFile(logbookPath);
    enum { kSalvage = 0, kLeave = 2 };

    // Opened directly (as after a restore): refused with its name.
    {
        logbook::CLogbookDoc doc;
        const logbook::OpResult opened = doc.OpenConnection();
        EXPECT_FALSE(opened);
        EXPECT_EQ(opened.messageId, 30784);
        ASSERT_FALSE(opened.messageArgs.empty());
        EXPECT_NE(opened.messageArgs[0].find("trigger hidden"), std::string::npos) << opened.messageArgs[0];
        EXPECT_TRUE(ui.messages.empty());  // the caller says it, once
    }
    // Opened at start: the damaged-logbook question names it; left, the file stays as it was.
    ui.choiceAnswers = {kLeave};
    {
        logbook::CLogbookDoc doc;
        EXPECT_FALSE(doc.OnNewDocument());
        ASSERT_EQ(ui.choices.size(), 1u);
        EXPECT_EQ(ui.choices[0].text.rfind("<32796>", 0), 0u);
        EXPECT_NE(ui.choices[0].text.find("trigger hidden"), std::string::npos) << ui.choices[0].text;
    }
    EXPECT_EQ(ReadFile(logbookPath), before);

    // A connection of its own never runs it either.
    {
        db::Connection c;
        c.Open(logbookPath);
        EXPECT_EQ(c.ForeignSchema(), std::vector<std::string>{"trigger hidden"});
        c.Execute("INSERT INTO Track (Zeit) VALUES ('2024-06-01 11:00:00')");
        EXPECT_EQ(c.QueryValue("SELECT count(*) FROM Eintraege").AsInt(), 3);
    }

    ui.choices.clear();
    ui.choiceAnswers = {kSalvage};
    logbook::CLogbookDoc doc;
    ASSERT_TRUE(doc.OnNewDocument());
    EXPECT_EQ(Query("SELECT count(*) FROM sqlite_master WHERE name = 'hidden'").AsInt(), 0);
    EXPECT_EQ(Query("SELECT count(*) FROM Eintraege").AsInt(), 3);
    // The program's own full-text triggers run on the salvaged logbook.
    EXPECT_GT(Query("SELECT count(*) FROM sqlite_master WHERE type = 'trigger' AND name LIKE 'EintraegeText_%'").AsInt(), 0);
    bool kept = false;
    for (const auto& f : fs::directory_iterator(dataDir)) {
        const std::string name = f.path().filename().string();
        if (name.rfind("Logbuch.mdb.damaged-", 0) == 0 && name.find("-wal") == std::string::npos)
            kept = kept || Query("SELECT count(*) FROM sqlite_master WHERE name = 'hidden'", f.path().string()).AsInt() == 1;
    }
    EXPECT_TRUE(kept);
}

}  // namespace
