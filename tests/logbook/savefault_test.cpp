// Writes that fail part-way: the disk refuses the n-th write of an operation,
// for every n until the operation gets through. After each attempt the file
// holds either the logbook as it was or the whole change, never a part of it.
#include "logbooktestfixture.h"

#include "faultyvfs.h"
#include "logbook/logbookfields.h"

#include <filesystem>
#include <fstream>
#include <functional>

namespace {

using outside::CSystemTime;

// Trip 1 under way: day 1 with entries 1 and 2, day 2 with entry 3; trip 2 with day 3 and entry 4.
const char* kLogbook =
    "INSERT INTO Reisen (ID, Reise) VALUES (1, 'Ostsee'), (2, 'Vorher');"
    "INSERT INTO Tage (ID, Reise, Datum) VALUES (1, 1, '2024-06-01 12:00:00'), (2, 1, '2024-06-02 12:00:00'),"
    " (3, 2, '2024-05-01 12:00:00');"
    "INSERT INTO Eintraege (ID, Tag, Zeit, Bemerkungen, Wind) VALUES (1, 1, '2024-06-01 08:00:00', 'eins', 'W 3'),"
    " (2, 1, '2024-06-01 09:00:00', 'zwei', NULL), (3, 2, '2024-06-02 10:00:00', 'drei', NULL),"
    " (4, 3, '2024-05-01 10:00:00', 'vier', NULL);"
    "UPDATE Settings SET CurrentTrip = 1, CurrentEntry = 1;";

struct Case {
    const char* name;
    std::function<logbook::OpResult(logbook::CLogbookDoc&)> run;
};

logbook::EntryFields Edited(logbook::CLogbookDoc& doc) {
    logbook::EntryFields f = doc.LoadEntry(1).value_or(logbook::EntryFields{});
    f.remarks = "eins, spaeter";
    f.time = CSystemTime(2024, 6, 5, 8, 0, 0);  // a date without a day: one is made
    return f;
}

const Case kCases[] = {
    {"edit that moves the entry to a new day", [](logbook::CLogbookDoc& d) { return d.SaveEntry(1, Edited(d)); }},
    {"new entry on a new day",
     [](logbook::CLogbookDoc& d) {
         logbook::EntryFields f;
         f.time = CSystemTime(2024, 6, 6, 8, 0, 0);
         f.remarks = "neu";
         return d.SaveEntry(0, f);
     }},
    {"day with two entries", [](logbook::CLogbookDoc& d) { return d.DeleteDay(1); }},
    {"trip under way", [](logbook::CLogbookDoc& d) { return d.DeleteTrip(1); }},
    {"trip started", [](logbook::CLogbookDoc& d) {
         logbook::TripFields t;
         t.name = "Neu";
         return d.StartTrip(t);
     }},
};

}  // namespace

class SaveFaultTest : public LogbookTest {
protected:
    // Every row of the tables the operations write, as text (the remembered
    // selection of the settings row is left out: it is not logbook data).
    std::string Contents() {
        db::Connection c;
        c.Open(logbookPath, db::Connection::Mode::ReadOnly);
        std::string out;
        for (const char* sql : {"SELECT * FROM Eintraege ORDER BY ID", "SELECT * FROM Tage ORDER BY ID",
                                "SELECT * FROM Reisen ORDER BY ID", "SELECT * FROM History ORDER BY ID",
                                "SELECT CurrentTrip FROM Settings"}) {
            db::Statement st(c, sql);
            while (st.Step()) {
                for (int i = 0; i < st.ColumnCount(); ++i) out += st.Column(i).AsText() + "|";
                out += "\n";
            }
            out += "--\n";
        }
        return out;
    }
    // Runs the case once on a fresh logbook with writes failing after `allowed`; the result.
    logbook::OpResult RunOnce(const Case& c, support::FaultyVfs& vfs, std::optional<int> allowed) {
        MakeLogbookFromTemplate(kLogbook);
        logbook::CLogbookDoc doc;
        EXPECT_TRUE(doc.OnNewDocument());
        if (allowed) vfs.FailAfter(*allowed);
        logbook::OpResult result = c.run(doc);
        vfs.Heal();
        EXPECT_FALSE(doc.IsBusy());
        doc.OnCloseDocument();
        return result;
    }
};

TEST_F(SaveFaultTest, AFailurePartWayStoresNothingOfTheOperation) {
    support::FaultyVfs vfs;  // before any logbook is opened
    for (const Case& c : kCases) {
        MakeLogbookFromTemplate(kLogbook);
        const std::string before = Contents();
        ASSERT_TRUE(RunOnce(c, vfs, std::nullopt).Ok()) << c.name;
        const std::string after = Contents();
        ASSERT_NE(before, after) << c.name;

        int failed = 0;
        bool through = false;
        for (int allowed = 0; allowed < 200 && !through; ++allowed) {
            const logbook::OpResult result = RunOnce(c, vfs, allowed);
            const std::string now = Contents();
            if (result.Ok()) {
                EXPECT_EQ(now, after) << c.name << ", writes allowed: " << allowed;
                through = true;
            } else {
                ++failed;
                EXPECT_EQ(result.refusal, logbook::Refusal::Database) << c.name;
                EXPECT_EQ(now, before) << c.name << ", writes allowed: " << allowed;
            }
        }
        EXPECT_TRUE(through) << c.name;
        EXPECT_GT(failed, 0) << c.name;  // the fault did hit the operation
    }
}

// The same layer makes the disk full: the skipper's entry is refused whole, and
// the logbook takes it once there is room again.
TEST_F(SaveFaultTest, AFullDiskRefusesTheEntryAndTheNextSaveWorks) {
    support::FaultyVfs vfs;
    MakeLogbookFromTemplate(kLogbook);
    logbook::CLogbookDoc doc;
    ASSERT_TRUE(doc.OnNewDocument());
    const std::string before = Contents();
    vfs.FailAfter(0, support::FaultyVfs::Failure::DiskFull);
    const logbook::OpResult refused = doc.SaveEntry(1, Edited(doc));
    EXPECT_GT(vfs.Failures(), 0);
    vfs.Heal();
    EXPECT_EQ(refused.refusal, logbook::Refusal::Database);
    EXPECT_FALSE(refused.detail.empty());
    EXPECT_EQ(Contents(), before);
    const logbook::OpResult saved = doc.SaveEntry(1, Edited(doc));
    ASSERT_TRUE(saved.Ok()) << saved.detail;
    EXPECT_EQ(Query("SELECT Bemerkungen FROM Eintraege WHERE ID = 1").AsText(), "eins, spaeter");
    EXPECT_EQ(Query("SELECT count(*) FROM History WHERE Aktuell = 1").AsInt(), 1);
    doc.OnCloseDocument();
}

// A logbook that cannot be opened says why to whoever opened it, and shows nothing itself:
// the window that asked tells the skipper once.
TEST_F(SaveFaultTest, AFailedOpeningIsReturnedNotShown) {
    {
        std::ofstream text(logbookPath);
        text << "Kurs 270, Wind W 4, alles gut\n";
    }
    logbook::CLogbookDoc doc;
    const logbook::OpResult opened = doc.OpenConnection();
    EXPECT_FALSE(opened);
    EXPECT_EQ(opened.refusal, logbook::Refusal::Database);
    EXPECT_EQ(opened.messageId, 30784);
    ASSERT_EQ(opened.messageArgs.size(), 1u);
    EXPECT_FALSE(opened.detail.empty());
    EXPECT_EQ(opened.messageArgs[0], opened.detail);
    EXPECT_FALSE(doc.IsOpen());
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_TRUE(ui.shownTexts.empty());
}
