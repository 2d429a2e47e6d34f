// The waypoint document over real database files: a new file from the
// standard one, the version rule, foreign and damaged files, the typed
// operations with their refusals, and the hints the views get.
#include "waypointtestfixture.h"
#include "hintlog.h"

#include "waypoints/columns.h"

using waypoints::CGpsWptDoc;
using waypoints::Refusal;
using waypoints::WaypointChange;
using waypoints::WaypointFields;

namespace fs = std::filesystem;

namespace {

using HintRecorder = support::HintLog<waypoints::WaypointHint>;

// A null name leaves the name unset, so the saved row gets NULL in Name; the position is always
// set, and callers reset it afterwards when they need a waypoint without one.
WaypointFields At(const char* name, double lat, double lon) {
    WaypointFields f;
    if (name) f.name = name;
    f.position = outside::CPosition::FromDegrees(lat, lon);
    return f;
}

}  // namespace

TEST_F(WaypointTest, APathThatDoesNotExistBecomesANewListFromTheStandardOne) {
    const std::string path = dir + "Ostsee.mdb";
    ASSERT_FALSE(fs::exists(path));
    CGpsWptDoc doc;
    ASSERT_TRUE(doc.OnOpenDocument(path, stdPath));
    EXPECT_TRUE(doc.IsOpen());
    EXPECT_TRUE(fs::exists(path));
    EXPECT_EQ(doc.GetTitle(), "Ostsee.mdb");
    // An empty list reports -1, which differs from the 0 reported once the cursor has run past the
    // last row.
    EXPECT_EQ(doc.GetCurrentWpt(), -1);
    EXPECT_TRUE(doc.GetRoutes()->IsReadOnly());
    EXPECT_FALSE(fs::exists(path + ".sik"));
    EXPECT_TRUE(ui.shownTexts.empty());
    // This queries the standard file, not the new one: building the list from it must leave the
    // standard file itself without any waypoints.
    EXPECT_EQ(Query(stdPath, "SELECT count(*) FROM Waypoints").AsInt(), 0);
}

TEST_F(WaypointTest, TheVersionDecidesAboutTheUpgrade) {
    // Each row gives what Settings holds and whether opening must upgrade. An old Version without
    // DbVersion ("0.8") or a DbVersion below 1.9 ("1.1") calls for it. "1.10" counts as later than
    // "1.9" because the parts are compared as numbers; compared as text it would sort before "1.9"
    // and trigger an upgrade.
    const struct {
        const char* version;    // Settings.Version; nullptr: NULL
        const char* dbVersion;  // Settings.DbVersion; nullptr: NULL
        bool upgraded;
    } rows[] = {
        {"1.0", "1.9", false}, {nullptr, nullptr, false}, {"", nullptr, false}, {"1.0", nullptr, false},
        {"0.8", nullptr, true}, {"2.3", "1.1", true},     {"2.3", "1.9", false},
        {"2.3", "1.10", false},  // a later program's list, compared as numbers
    };
    // Wraps the value in single quotes without escaping, which is enough for the version strings
    // in the table; nullptr becomes the SQL keyword NULL.
    auto sqlText = [](const char* v) { return v ? std::string("'") + v + "'" : std::string("NULL"); };
    int n = 0;
    for (const auto& r : rows) {
        // Each row gets its own file, so a backup left by an earlier row cannot make a later row
        // look upgraded.
        const std::string path = dir + "v" + std::to_string(n++) + ".mdb";
        MakeDatabase(path, "UPDATE Settings SET Version = " + sqlText(r.version) + ", DbVersion = " +
                               sqlText(r.dbVersion) + ";");
        // ShownTextHas searches everything shown so far, so it is cleared to judge only this open.
        ui.shownTexts.clear();
        CGpsWptDoc doc;
        ASSERT_TRUE(doc.OnOpenDocument(path, stdPath)) << path;
        EXPECT_EQ(fs::exists(path + ".sik"), r.upgraded) << path;
        EXPECT_EQ(ShownTextHas("WPT_UPGRADE_NOTICE"), r.upgraded) << path;
        doc.OnCloseDocument();
        const db::Value v = Query(path, "SELECT DbVersion FROM Settings");
        if (r.upgraded) {
            EXPECT_EQ(v.AsText(), "1.9") << path;
            // The .sik backup holds the file as it was before the upgrade, so it still carries the
            // row's original Version.
            EXPECT_EQ(Query(path + ".sik", "SELECT Version FROM Settings").AsText(), r.version);
        } else if (r.dbVersion) {
            EXPECT_EQ(v.AsText(), r.dbVersion);
        } else {
            EXPECT_TRUE(v.IsNull()) << path;
        }
    }
}

TEST_F(WaypointTest, AnOldFileWithoutDbVersionGetsTheColumn) {
    const std::string path = dir + "old.mdb";
    fs::create_directories(dir);
    {
        db::Connection c;
        c.Open(path, db::Connection::Mode::Create);
        // The hand-made schema has no DbVersion column at all, unlike MakeDatabase files where it
        // is only NULL. The doubled apostrophes are the SQL escape for the minute sign in the
        // position text.
        c.ExecuteScript("CREATE TABLE Settings (Version TEXT); INSERT INTO Settings VALUES ('0.7');"
                        "CREATE TABLE Waypoints (ID INTEGER PRIMARY KEY, Name TEXT, Position TEXT, Symbol TEXT);"
                        "INSERT INTO Waypoints VALUES (4, 'Fehmarnsund', '54°24.000''N 011°06.000''E', NULL);"
                        "CREATE TABLE Routes (ID INTEGER PRIMARY KEY, Name TEXT);");
    }
    CGpsWptDoc doc;
    ASSERT_TRUE(doc.OnOpenDocument(path, stdPath));
    // The one row, ID 4, becomes the current waypoint right after opening.
    EXPECT_EQ(doc.GetCurrentWpt(), 4);
    doc.OnCloseDocument();
    EXPECT_EQ(Query(path, "SELECT DbVersion FROM Settings").AsText(), "1.9");
    EXPECT_TRUE(fs::exists(path + ".sik"));
}

TEST_F(WaypointTest, AForeignOrDamagedFileIsNeverWritten) {
    fs::create_directories(dir);
    const std::string text = dir + "text.mdb";
    WriteFile(text, std::string(5000, 'x'));
    const std::string foreign = dir + "foreign.mdb";
    {
        db::Connection c;
        c.Open(foreign, db::Connection::Mode::Create);
        c.ExecuteScript("CREATE TABLE Settings (Version TEXT); INSERT INTO Settings VALUES ('0.5');"
                        "CREATE TABLE Recipes (Name TEXT);");
    }
    const std::string damaged = dir + "damaged.mdb";
    MakeDatabase(damaged, "UPDATE Settings SET Version = '0.5', DbVersion = NULL;"
                          "CREATE TABLE Filler (x TEXT); INSERT INTO Filler VALUES (randomblob(30000));");
    // Version 0.5 with a NULL DbVersion would call for an upgrade, so cutting the file to half its
    // size plus 100 bytes checks that the damage is found before any upgrade or backup writes to
    // it.
    fs::resize_file(damaged, fs::file_size(damaged) / 2 + 100);
    // A list from elsewhere with a trigger of its own: refused with the trigger's name.
    const std::string trigger = dir + "trigger.mdb";
    MakeDatabase(trigger, "CREATE TRIGGER wipe AFTER INSERT ON Waypoints BEGIN DELETE FROM Waypoints; END;");
    for (const std::string& path : {text, foreign, damaged, trigger}) {
        // The bytes are kept before opening so the comparison afterwards proves that not a single
        // byte was changed.
        const std::string before = ReadFile(path);
        ui.shownTexts.clear();
        CGpsWptDoc doc;
        EXPECT_FALSE(doc.OnOpenDocument(path, stdPath)) << path;
        EXPECT_FALSE(doc.IsOpen());
        EXPECT_TRUE(ShownTextHas("WPT_OPEN_FAILED")) << path;
        EXPECT_EQ(ReadFile(path), before) << path;
        EXPECT_FALSE(fs::exists(path + ".sik")) << path;
    }
    // Only the last loop pass is still in shownTexts because they are cleared at the start of each
    // pass. The trigger file comes last, so its refusal is the text that must name "wipe".
    EXPECT_TRUE(ShownTextHas("trigger wipe"));
}

TEST_F(WaypointTest, SavingNewAndChangedWaypointsWritesRowsAndTellsTheViews) {
    const std::string path = dir + "list.mdb";
    CGpsWptDoc doc;
    ASSERT_TRUE(doc.OnOpenDocument(path, stdPath));
    HintRecorder views;
    doc.AddListener(&views);

    const auto a = doc.SaveWaypoint(0, At("Kiel Leuchtturm", 54.5, 10.273333));
    ASSERT_TRUE(a) << a.detail;
    const auto b = doc.SaveWaypoint(0, At(nullptr, -33.85, 151.2));  // no name: NULL
    ASSERT_TRUE(b);
    const auto same = doc.SaveWaypoint(0, At("Kiel Leuchtturm", 54.6, 10.3));  // same name: a row of its own
    ASSERT_TRUE(same);
    // Names are not unique: saving with id 0 always inserts, even when a row with that name
    // exists.
    EXPECT_NE(same.id, a.id);
    EXPECT_EQ(doc.GetWaypoints()->RecordCount(), 3);
    EXPECT_EQ(Query(path, "SELECT count(*) FROM Waypoints WHERE Name = 'Kiel Leuchtturm'").AsInt(), 2);
    EXPECT_TRUE(Query(path, "SELECT Name FROM Waypoints WHERE ID = " + std::to_string(b.id)).IsNull());
    // The position is stored as degrees and decimal minutes: 0.85° × 60 = 51.000' and 0.2° × 60 =
    // 12.000'. The southern latitude and eastern longitude carry S and E in place of a sign.
    EXPECT_EQ(Query(path, "SELECT Position FROM Waypoints WHERE ID = " + std::to_string(b.id)).AsText(),
              "33°51.000'S 151°12.000'E");

    WaypointFields emptyName = At("", 1.0, 2.0);
    emptyName.position.reset();
    // Saving under an existing id updates that row. An empty name is stored as NULL just like a
    // missing one, and a reset position clears the Position column.
    ASSERT_TRUE(doc.SaveWaypoint(a.id, emptyName));
    const auto row = doc.LoadWaypoint(a.id);
    ASSERT_TRUE(row);
    EXPECT_FALSE(row->name);
    EXPECT_FALSE(row->positionText);

    // Every save, insert or update alike, gives exactly one WaypointSaved hint with the row's id,
    // in the order of the saves.
    const std::vector<std::pair<WaypointChange, std::int64_t>> expected = {
        {WaypointChange::WaypointSaved, a.id}, {WaypointChange::WaypointSaved, b.id},
        {WaypointChange::WaypointSaved, same.id}, {WaypointChange::WaypointSaved, a.id}};
    EXPECT_EQ(views.hints, expected);
    // views is destroyed before doc, so it is removed first to keep doc from holding a pointer to
    // a destroyed listener.
    doc.RemoveListener(&views);
}

TEST_F(WaypointTest, RefusalsWriteNothing) {
    const std::string path = dir + "list.mdb";
    CGpsWptDoc doc;
    const auto closed = doc.SaveWaypoint(0, At("x", 1, 1));
    // A closed document refuses before anything else is checked.
    EXPECT_EQ(closed.refusal, Refusal::NotOpen);
    ASSERT_TRUE(doc.OnOpenDocument(path, stdPath));
    HintRecorder views;
    doc.AddListener(&views);
    WaypointFields longSymbol = At("ok", 1, 1);
    // 256 is one more than the longest symbol accepted.
    longSymbol.symbol = std::string(256, 's');
    // Each refusal's detail names the column at fault and is empty for a missing row. "\xC3(" is a
    // UTF-8 lead byte followed by a byte that cannot continue it.
    const struct {
        const char* what;
        std::int64_t id;
        WaypointFields fields;
        Refusal refusal;
        std::string detail;
    } rows[] = {
        {"name too long", 0, At(std::string(256, 'n').c_str(), 1, 1), Refusal::TooLong, "Name"},
        {"symbol too long", 0, longSymbol, Refusal::TooLong, "Symbol"},
        {"name not UTF-8", 0, At("Kiel \xC3(", 1, 1), Refusal::BadText, "Name"},
        {"row gone", 4711, At("x", 1, 1), Refusal::NoSuchRecord, ""},
    };
    for (const auto& r : rows) {
        const auto result = doc.SaveWaypoint(r.id, r.fields);
        EXPECT_EQ(result.refusal, r.refusal) << r.what;
        EXPECT_EQ(result.detail, r.detail) << r.what;
    }
    // 255 characters of two bytes each are still a name.
    std::string umlauts;
    for (int i = 0; i < 255; ++i) umlauts += "\xC3\xA4";
    // 255 two-byte characters are 510 bytes and still accepted, so the limit counts characters,
    // not bytes.
    EXPECT_TRUE(doc.SaveWaypoint(0, At(umlauts.c_str(), 1, 1)));
    EXPECT_EQ(Query(path, "SELECT count(*) FROM Waypoints").AsInt(), 1);
    // The single hint comes from the umlaut save; no refused save gave one.
    EXPECT_EQ(views.hints.size(), 1u);
    doc.RemoveListener(&views);
}

TEST_F(WaypointTest, AddingAListIsAllOrNothingAndKeepsDuplicateNames) {
    const std::string path = dir + "list.mdb";
    CGpsWptDoc doc;
    ASSERT_TRUE(doc.OnOpenDocument(path, stdPath));
    ASSERT_TRUE(doc.SaveWaypoint(0, At("Helgoland", 54.18, 7.88)));
    HintRecorder views;
    doc.AddListener(&views);
    std::vector<waypoints::GpxWaypoint> list = {{"Helgoland", 54.1, 7.9, "Anchor", 3}, {"", 53.0, 8.0, "", 7}};
    const auto added = doc.AddWaypoints(list);
    ASSERT_TRUE(added);
    // A name already in the list is added again, so "Helgoland" now has two rows.
    EXPECT_EQ(added.count, 2u);
    EXPECT_EQ(Query(path, "SELECT count(*) FROM Waypoints WHERE Name = 'Helgoland'").AsInt(), 2);
    // The returned id is the row of the first waypoint in the list, which carries the symbol
    // "Anchor".
    EXPECT_EQ(Query(path, "SELECT Symbol FROM Waypoints WHERE ID = " + std::to_string(added.id)).AsText(), "Anchor");
    ASSERT_EQ(views.hints.size(), 1u);
    // The whole batch gives a single Imported hint rather than one hint per waypoint.
    EXPECT_EQ(views.hints[0], std::make_pair(WaypointChange::Imported, added.id));

    list.push_back({std::string(300, 'x'), 1, 1, "", 9});
    // One bad waypoint refuses the whole list: the two valid ones before it are not written
    // either, so the count stays at the 1 + 2 rows from before.
    EXPECT_EQ(doc.AddWaypoints(list).refusal, Refusal::TooLong);
    EXPECT_EQ(Query(path, "SELECT count(*) FROM Waypoints").AsInt(), 3);
    doc.RemoveListener(&views);
}

TEST_F(WaypointTest, TheCurrentWaypointFollowsTheCursor) {
    const std::string path = dir + "list.mdb";
    MakeDatabase(path, "INSERT INTO Waypoints (ID, Name, Position) VALUES (7, 'B', NULL), (3, 'A', NULL);");
    CGpsWptDoc doc;
    ASSERT_TRUE(doc.OnOpenDocument(path, stdPath));
    auto rs = doc.GetWaypoints();
    // The cursor is ordered by name, so "A" (ID 3) comes before "B" (ID 7) whatever their ids.
    EXPECT_EQ(doc.GetCurrentWpt(), 3);  // sorted by name
    rs->MoveNext();
    EXPECT_EQ(doc.GetCurrentWpt(), 7);
    rs->MoveNext();  // EOF: no current row
    EXPECT_EQ(doc.GetCurrentWpt(), 0);
    // The call that reports 0 at EOF leaves the cursor back on the first row, so the next call
    // gives 3 again without any move.
    EXPECT_EQ(doc.GetCurrentWpt(), 3);
}

TEST_F(WaypointTest, CompactionKeepsTheRowsAndReopens) {
    const std::string path = dir + "list.mdb";
    CGpsWptDoc doc;
    ASSERT_TRUE(doc.OnOpenDocument(path, stdPath));
    ASSERT_TRUE(doc.SaveWaypoint(0, At("Laboe", 54.4, 10.22)));
    ASSERT_TRUE(doc.CompactDatabase());
    EXPECT_TRUE(doc.IsOpen());
    EXPECT_EQ(doc.GetWaypoints()->RecordCount(), 1);
    // Compaction goes through a .tmp file that must be gone once the document is open again.
    EXPECT_FALSE(fs::exists(path + ".tmp"));
}
