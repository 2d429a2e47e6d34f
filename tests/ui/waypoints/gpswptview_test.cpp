// The waypoint window over a real waypoint list: browsing and editing states,
// a position that does not read refused in its edit with the focus kept
// there, new and changed waypoints, GPX import with the skipper's choice, and
// the column widths kept in the options block.
#include "../../waypoints/waypointtestfixture.h"

#include "ui/controls/extedit.h"
#include "ui/db/datagrid.h"
#include "ui/waypoints/gpswptview.h"
#include "waypoints/columns.h"

#include <QPushButton>
#include <QtTest/QTest>

namespace col = waypoints::col;
using uiwaypoints::CGpsWptView;

namespace {

// Each test opens a waypoint list with two rows, one with a NULL symbol and one with 'Light', and
// builds the view over it.
class WaypointViewTest : public WaypointTest {
protected:
    void SetUp() override {
        WaypointTest::SetUp();
        path = dir + "Ostsee.mdb";
        MakeDatabase(path, "INSERT INTO Waypoints (ID, Name, Position, Symbol) VALUES"
                           " (1, 'Laboe', '54°24.500''N 010°13.300''E', NULL),"
                           " (2, 'Bülk', '54°27.300''N 010°12.000''E', 'Light');");
        Open();
    }
    // The view holds the document it was built with, so it is destroyed before the document is
    // replaced; TearDown keeps the same order.
    void Open() {
        view.reset();
        doc = std::make_unique<waypoints::CGpsWptDoc>();
        ASSERT_TRUE(doc->OnOpenDocument(path, stdPath));
        view = std::make_unique<CGpsWptView>(*doc);
        // InitialUpdate fills the grid and the edits from the document.
        view->InitialUpdate();
    }
    void TearDown() override {
        view.reset();
        doc.reset();
        WaypointTest::TearDown();
    }
    int RowOf(std::int64_t id) { return view->Grid()->Model()->RowOfId(id); }
    void ClickRow(std::int64_t id) {
        // Making a cell in that row current is what selects the waypoint.
        view->Grid()->setCurrentIndex(view->Grid()->Model()->index(RowOf(id), view->Grid()->Column(col::Name)));
    }
    long long Count() { return Query(path, "SELECT count(*) FROM Waypoints").AsInt(); }
    // Which of new, edit, save, cancel are enabled, and whether the edits are locked.
    std::string State() {
        // New, Edit, Save and Cancel as four digits, then whether the edits are locked: "1100
        // locked" while browsing, "0011 open" while editing.
        std::string s;
        for (QPushButton* b : {view->NewButton(), view->EditButton(), view->SaveButton(), view->CancelButton()})
            s += b->isEnabled() ? '1' : '0';
        s += view->NameEdit()->IsLocked() ? " locked" : " open";
        return s;
    }
    std::string path;
    std::unique_ptr<waypoints::CGpsWptDoc> doc;
    std::unique_ptr<CGpsWptView> view;
};

}  // namespace

TEST_F(WaypointViewTest, BrowsingShowsTheCurrentRowAndHidesKeyAndSymbol) {
    // Sorted by name: Bülk before Laboe.
    EXPECT_EQ(view->NameEdit()->text(), QStringLiteral("Bülk"));
    EXPECT_EQ(view->PositionEdit()->text(), QStringLiteral("54°27.300'N 010°12.000'E"));
    // While browsing, only New and Edit are enabled, and the edits are locked.
    EXPECT_EQ(State(), "1100 locked");
    EXPECT_FALSE(view->Grid()->IsColumnVisible(col::ID));
    EXPECT_FALSE(view->Grid()->IsColumnVisible(col::Symbol));
    EXPECT_TRUE(view->Grid()->IsColumnVisible(col::Position));
    // Moving the current row updates the edits and the document's current waypoint.
    ClickRow(1);
    EXPECT_EQ(view->NameEdit()->text(), QStringLiteral("Laboe"));
    EXPECT_EQ(doc->GetCurrentWpt(), 1);
}

// Each row of the table enters a new waypoint and either expects it refused, with the focus and
// error mark on the position edit and no row stored, or expects it stored with the position text
// given.
TEST_F(WaypointViewTest, SaveRefusesWhatDoesNotReadAndKeepsTheFocusThere) {
    const struct {
        const char* what;
        QString name, position;
        bool stored;
        const char* focus;  // object name of the edit with the focus after a refusal
        const char* storedPosition;
    } rows[] = {
        {"no position", QStringLiteral("Stollergrund"), QStringLiteral("north of Kiel"), false, "edit1036", nullptr},
        {"latitude beyond 90", QStringLiteral("x"), QStringLiteral("91 00 N 010 00 E"), false, "edit1036", nullptr},
        {"typed in degrees", QStringLiteral("Stollergrund"), QStringLiteral("54.5 10.2"), true, nullptr,
         "54°30.000'N 010°12.000'E"},
        {"empty name and position", QString(), QString(), true, nullptr, nullptr},
    };
    long long expected = Count();
    for (const auto& r : rows) {
        view->OnNew();
        ASSERT_EQ(State(), "0011 open") << r.what;
        // The grid is disabled while a waypoint is edited, so the current row cannot change.
        EXPECT_FALSE(view->Grid()->isEnabled());
        QTest::keyClicks(view->NameEdit(), r.name);
        QTest::keyClicks(view->PositionEdit(), r.position);
        EXPECT_EQ(view->OnSave(), r.stored) << r.what;
        if (!r.stored) {
            EXPECT_EQ(view->focusWidget()->objectName(), QString::fromLatin1(r.focus)) << r.what;
            EXPECT_TRUE(view->PositionEdit()->HasErrorMark()) << r.what;
            EXPECT_TRUE(view->IsEditing()) << r.what;
            EXPECT_EQ(Count(), expected) << r.what;
            // Cancelling leaves editing, so the next row of the table starts from browsing.
            view->OnCancel();
            continue;
        }
        ++expected;
        EXPECT_EQ(Count(), expected) << r.what;
        EXPECT_EQ(State(), "1100 locked") << r.what;
        // After a save, the focus goes back to the grid.
        EXPECT_EQ(view->focusWidget(), view->Grid()) << r.what;
        const std::int64_t id = doc->GetCurrentWpt();
        const auto row = doc->LoadWaypoint(id);
        ASSERT_TRUE(row) << r.what;
        // An empty name is stored as NULL, not as an empty text.
        EXPECT_EQ(row->name.has_value(), !r.name.isEmpty()) << r.what;
        if (r.storedPosition) EXPECT_EQ(row->positionText.value_or(""), r.storedPosition) << r.what;
        else EXPECT_FALSE(row->positionText) << r.what;
    }
}

TEST_F(WaypointViewTest, EditingChangesTheRowAndCancelRestoresTheEdits) {
    ClickRow(2);
    // Emitting the signal is what a double click on the row does.
    emit view->Grid()->rowDoubleClicked(RowOf(2));  // a double click edits
    ASSERT_TRUE(view->IsEditing());
    EXPECT_FALSE(view->IsNewWaypoint());
    EXPECT_EQ(view->focusWidget(), view->NameEdit());
    view->NameEdit()->clear();
    QTest::keyClicks(view->NameEdit(), QStringLiteral("Laboe Marina"));
    EXPECT_TRUE(view->HasUnsavedChanges());
    // Cancel restores the stored name and leaves no unsaved changes.
    view->OnCancel();
    EXPECT_EQ(view->NameEdit()->text(), QStringLiteral("Bülk"));
    EXPECT_FALSE(view->HasUnsavedChanges());

    view->OnEdit();
    view->NameEdit()->clear();
    QTest::keyClicks(view->NameEdit(), QStringLiteral("Buelk Leuchtturm"));
    // Return in the name edit saves, and the row is updated in place, not added, so the count
    // stays 2.
    QTest::keyClick(view->NameEdit(), Qt::Key_Return);  // Return saves
    EXPECT_FALSE(view->IsEditing());
    EXPECT_EQ(Count(), 2);
    EXPECT_EQ(Query(path, "SELECT Name FROM Waypoints WHERE ID = 2").AsText(), "Buelk Leuchtturm");
    // The symbol, which the window does not show, stays with the waypoint.
    EXPECT_EQ(Query(path, "SELECT Symbol FROM Waypoints WHERE ID = 2").AsText(), "Light");
}

TEST_F(WaypointViewTest, AnEmptyListDisablesEditButNewWorks) {
    path = dir + "empty.mdb";
    Open();
    // An empty list leaves only New enabled, so OnEdit does nothing.
    EXPECT_EQ(State(), "1000 locked");
    view->OnEdit();
    EXPECT_FALSE(view->IsEditing());
    view->OnNew();
    QTest::keyClicks(view->NameEdit(), QStringLiteral("Kiel Leuchtturm"));
    QTest::keyClicks(view->PositionEdit(), QStringLiteral("54 30.000 N 010 16.400 E"));
    ASSERT_TRUE(view->OnSave());
    EXPECT_EQ(State(), "1100 locked");
    // After the save, the one new waypoint is the grid's only row.
    EXPECT_EQ(view->Grid()->Model()->rowCount(), 1);
}

// The file has one valid waypoint and one with latitude 95. The skipper's answer decides what is
// imported, and a name already in the list is added as a new row, not merged.
TEST_F(WaypointViewTest, ImportAsksAboutProblemsAndKeepsDuplicatesAsNewRows) {
    const std::string gpx = dir + "in.gpx";
    WriteFile(gpx, "<?xml version=\"1.0\"?>\n<gpx version=\"1.1\" creator=\"t\">\n"
                   "<wpt lat=\"54.4083\" lon=\"10.2217\"><name>Laboe</name></wpt>\n"
                   "<wpt lat=\"95\" lon=\"10\"><name>bad</name></wpt>\n</gpx>\n");
    // The hook replaces the file dialog with the test's file.
    view->chooseImportFile = [&gpx](const QString&, const QString&) { return QString::fromStdString(gpx); };
    // Choice 1 imports nothing, so the count stays 2.
    ui.choiceAnswers.push_back(1);  // nothing
    view->ImportGpx();
    EXPECT_EQ(Count(), 2);
    // Choice 0 imports only the valid waypoint, so the count rises to 3.
    ui.choiceAnswers.push_back(0);  // the valid ones
    view->ImportGpx();
    EXPECT_EQ(Count(), 3);
    EXPECT_EQ(Query(path, "SELECT count(*) FROM Waypoints WHERE Name = 'Laboe'").AsInt(), 2);
    EXPECT_EQ(view->Grid()->Model()->rowCount(), 3);
    ASSERT_EQ(ui.choices.size(), 2u);
    // The message names the bad waypoint's line in the file, 4, after the XML declaration, the gpx
    // tag and the first waypoint, followed by the value 95.
    EXPECT_NE(ui.choices[0].text.find("WPT_GPX_BAD_LAT: 4: 95"), std::string::npos);
    // The cursor is on the imported waypoint, shown in the edits.
    EXPECT_EQ(view->NameEdit()->text(), QStringLiteral("Laboe"));
    // An id above the two seeded ones shows that the cursor is on the imported row.
    EXPECT_GT(doc->GetCurrentWpt(), 2);

    view->chooseExportFile = [this](const QString&, const QString&) { return QString::fromStdString(dir + "out.gpx"); };
    view->ExportGpx();
    // All three rows, including the duplicate, are written to the exported file.
    EXPECT_EQ(waypoints::ReadGpxFile(dir + "out.gpx").waypoints.size(), 3u);
    // An empty file name counts as cancelled, and nothing is imported.
    view->chooseImportFile = [](const QString&, const QString&) { return QString(); };  // cancelled
    view->ImportGpx();
    EXPECT_EQ(Count(), 3);
}

TEST_F(WaypointViewTest, ColumnWidthsComeFromAndGoToTheOptionsBlock) {
    const int name = view->Grid()->Column(col::Name);
    const int position = view->Grid()->Column(col::Position);
    // Setting a width in the grid writes it into the options block at once.
    view->Grid()->setColumnWidth(name, 233);
    EXPECT_EQ(app->Options().waypointColumnWidths[size_t(name)], 233);
    // A width set only in the options block applies the next time the view is opened.
    app->Options().waypointColumnWidths[size_t(position)] = 177;
    Open();
    EXPECT_EQ(view->Grid()->columnWidth(name), 233);
    EXPECT_EQ(view->Grid()->columnWidth(position), 177);
    // Opening the view again does not overwrite the width that was kept.
    EXPECT_EQ(app->Options().waypointColumnWidths[size_t(name)], 233);
}
