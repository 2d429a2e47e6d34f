/*
 * Checks the logbook list view, and the grid helpers it uses, against a small seeded logbook. It
 * covers the entry grid's captions, hidden and wrapping columns and zone-marked times. It covers
 * how row changes, double clicks and keys reach the document or the view's signals, and the
 * history pane that opens inside an expanded row. It also covers how stored column layouts are
 * read, rejected, replaced and saved. Each test must call OpenLogbook before MakeView, because the
 * view is built over the fixture's document. The GridOps tests bind a bare grid to the document's
 * record sets to reach value translation and layout files directly.
 */
#include "lbuitestfixture.h"

#include "ui/db/datagrid.h"
#include "ui/db/gridops.h"
#include "ui/logbook/logbooklistview.h"

#include <QFile>
#include <QHeaderView>
#include <QSignalSpy>
#include <QTest>

using uidb::CDataGrid;
using uilogbook::CLogbookListView;

namespace {

// Trip 1 with day 1; entries 10 (edited twice), 11 (never edited), 12.
const char* kEntries = R"(
INSERT INTO Reisen (ID, Reise) VALUES (1, 'Ostsee');
INSERT INTO Tage (ID, Reise, Datum) VALUES (1, 1, '2024-06-01 12:00:00');
INSERT INTO Eintraege (ID, Tag, Zeit, Position, Bemerkungen, Bearbeitet, Motorstunden)
  VALUES (10, 1, '2024-06-01 08:00:00', '54°10.000''N 010°20.000''E', 'Leinen los', 1, 1200.5),
         (11, 1, '2024-06-01 10:00:00', NULL, 'Kurs Fehmarn', 0, NULL),
         (12, 1, '2024-06-01 14:30:00', NULL, NULL, 0, NULL);
INSERT INTO History (Aktuell, Tag, Zeit, Bemerkungen, Eintragszeit) VALUES
  (10, 1, '2024-06-01 08:00:00', 'first', '2024-06-01 08:05:00'),
  (10, 1, '2024-06-01 08:00:00', 'second', '2024-06-01 09:00:00');
UPDATE Settings SET CurrentTrip = 1, CurrentEntry = 11;
)";

}  // namespace

// Adds a view factory and a cell reader to the logbook fixture; the tests below index rows 0, 1
// and 2 as entries 10, 11 and 12, their order by time in kEntries.
class ListViewTest : public LbUiTest {
protected:
    // Builds a fresh view over the open document and runs InitialUpdate before returning. The
    // layout tests write their layout file before calling this and read it back afterwards.
    std::unique_ptr<CLogbookListView> MakeView() {
        auto view = std::make_unique<CLogbookListView>(*doc);
        view->resize(900, 400);
        view->InitialUpdate();
        return view;
    }
    // Compares shown text rather than stored values, so zone suffixes, number formatting and
    // translated values are what gets checked; the column is found by field name.
    static QString Cell(CDataGrid& grid, int row, const char* field) {
        return grid.Model()->DisplayText(row, grid.Column(field));
    }
};

TEST_F(ListViewTest, GridShowsEntriesWithHeadingsHiddenColumnsAndShipsTime) {
    OpenLogbook(kEntries);
    auto view = MakeView();
    CDataGrid& grid = *view->EntriesGrid();
    // Exactly the three entries of trip 1; the later row indexes depend on this count and order.
    ASSERT_EQ(grid.Model()->rowCount(), 3);
    EXPECT_EQ(grid.Model()->Caption(grid.Column("Zeit")), uilogbook::Msg(30803));
    EXPECT_EQ(grid.Model()->Caption(grid.Column("Bearbeitet")), uilogbook::Msg(30029));
    // The streamed message names the column that failed.
    for (const char* hidden : {"ID", "Tag", "Bearbeitet", "Sound"}) EXPECT_FALSE(grid.IsColumnVisible(hidden)) << hidden;
    EXPECT_TRUE(grid.IsColumnVisible("Motorstunden"));
    EXPECT_FALSE(view->HistoryGrid()->IsColumnVisible("Aktuell"));
    EXPECT_TRUE(grid.ColumnWraps(grid.Column("Bemerkungen")));
    // Logge is only needed here as a column that does not wrap.
    EXPECT_FALSE(grid.ColumnWraps(grid.Column("Logge")));
    // Times say which time they are: the ship's time with the zone it was written in,
    // whatever the computer's zone is now; entries from before zones were kept show none.
    doc->GetConnection()->Execute("UPDATE Eintraege SET ZeitOffset = 120 WHERE ID = 12");
    // The computer moves to UTC-3, yet entry 12 must still show UTC+2, the 120 minutes stored in
    // its own ZeitOffset, not the current offset.
    clock.utcOffsetMinutes = -180;
    view->RefreshGrid();
    EXPECT_EQ(Cell(grid, 2, "Zeit"), QStringLiteral("01.06.2024 14:30 (UTC+2)"));
    // Entry 11 has no stored offset, so its text ends with the minutes of 10:00 instead of a zone
    // suffix.
    EXPECT_EQ(Cell(grid, 1, "Zeit").right(1), QStringLiteral("0"));
    EXPECT_FALSE(grid.IsColumnVisible("ZeitOffset"));
    // The engine hours column keeps its single decimal.
    EXPECT_EQ(Cell(grid, 0, "Motorstunden"), QStringLiteral("1200.5"));
    // The current entry is the selected row.
    EXPECT_EQ(grid.CurrentRow(), 1);
}

TEST_F(ListViewTest, RowChangeMakesTheEntryCurrentUnlessIgnored) {
    OpenLogbook(kEntries);
    auto view = MakeView();
    CDataGrid& grid = *view->EntriesGrid();
    QSignalSpy chosen(view.get(), &uilogbook::CLogbookListView::entryChosen);
    QSignalSpy edit(view.get(), &uilogbook::CLogbookListView::editWanted);
    // Selecting row 2 makes entry 12 current in the document and emits entryChosen once, carrying
    // the entry ID rather than the row.
    grid.selectRow(2);
    EXPECT_EQ(doc->GetCurrentEntry(), 12);
    ASSERT_EQ(chosen.count(), 1);
    EXPECT_EQ(chosen.at(0).at(0).toInt(), 12);

    // While row changes are ignored, a selection moves the grid only: no current entry, no signal.
    view->SetIgnoreRowChanges(true);
    grid.selectRow(0);
    EXPECT_EQ(doc->GetCurrentEntry(), 12);
    EXPECT_EQ(chosen.count(), 1);
    view->SetIgnoreRowChanges(false);
    // Once the flag is cleared, the next selection is handled again, so the count goes from 1 to
    // 2.
    grid.selectRow(1);
    EXPECT_EQ(doc->GetCurrentEntry(), 11);
    EXPECT_EQ(chosen.count(), 2);

    // Emitting the grid's signal directly is enough for the view to raise editWanted.
    emit grid.rowDoubleClicked(0);
    EXPECT_EQ(edit.count(), 1);
    // Pane to pane, not through the document.
    EXPECT_TRUE(recorder.hints.empty());
}

// With no rows, a row change to 0 must not choose anything: no signal, and the current entry stays
// 0.
TEST_F(ListViewTest, EmptyLogbookIgnoresRowChanges) {
    OpenLogbook("");
    auto view = MakeView();
    EXPECT_EQ(view->EntriesGrid()->Model()->rowCount(), 0);
    QSignalSpy chosen(view.get(), &uilogbook::CLogbookListView::entryChosen);
    emit view->EntriesGrid()->rowChanged(0);
    EXPECT_EQ(chosen.count(), 0);
    EXPECT_EQ(doc->GetCurrentEntry(), 0);
}

TEST_F(ListViewTest, HistoryOpensUnderTheExpandedEntry) {
    OpenLogbook(kEntries);
    auto view = MakeView();
    CDataGrid& grid = *view->EntriesGrid();
    CDataGrid& history = *view->HistoryGrid();
    // Taken before any expansion, so it is the plain row height used to place the pane.
    const int baseHeight = grid.rowHeight(0);

    grid.ExpandRow(0);
    // Entry 10's two earlier versions, in the order first then second.
    ASSERT_EQ(history.Model()->rowCount(), 2);
    EXPECT_EQ(Cell(history, 0, "Bemerkungen"), QStringLiteral("first"));
    EXPECT_EQ(Cell(history, 1, "Bemerkungen"), QStringLiteral("second"));
    EXPECT_TRUE(history.isVisibleTo(&grid));
    // The pane lies inside the opened row, directly below its text.
    EXPECT_GT(grid.rowHeight(0), baseHeight);
    // The pane's top is the row's top plus its plain height, so it sits under the row text while
    // the row grows to hold it.
    EXPECT_EQ(history.geometry().top(), grid.rowViewportPosition(0) + baseHeight);
    // An open row's header shows a minus sign in place of the plus.
    EXPECT_EQ(grid.Model()->headerData(0, Qt::Vertical).toString(), QStringLiteral("\u2212"));

    // Opening another row moves the pane: row 0 shrinks back to its plain height and entry 11,
    // never edited, shows an empty pane.
    grid.ExpandRow(1);  // never edited
    EXPECT_EQ(history.Model()->rowCount(), 0);
    EXPECT_EQ(grid.rowHeight(0), baseHeight);
    // Collapsing hides the pane without opening another row.
    grid.CollapseRow();
    EXPECT_FALSE(history.isVisibleTo(&grid));
    // The document's own history is not narrowed by the pane.
    EXPECT_TRUE(doc->GetHistory()->GetFilter().IsEmpty());
}

// Only an entry with earlier versions shows the "+" and opens from its row header.
TEST_F(ListViewTest, PlusOnlyBeforeEntriesWithAHistory) {
    OpenLogbook(kEntries);
    auto view = MakeView();
    view->show();
    CDataGrid& grid = *view->EntriesGrid();
    auto marker = [&](int row) { return grid.Model()->headerData(row, Qt::Vertical).toString(); };
    // Entry 10 has two History rows, so only row 0 is marked.
    EXPECT_EQ(marker(0), QStringLiteral("+"));
    EXPECT_EQ(marker(1), QString());
    EXPECT_EQ(marker(2), QString());

    // A click on the header of a row without history opens nothing, so ExpandedRow stays -1.
    emit grid.verticalHeader()->sectionClicked(1);
    EXPECT_EQ(grid.ExpandedRow(), -1);
    emit grid.verticalHeader()->sectionClicked(0);
    EXPECT_EQ(grid.ExpandedRow(), 0);
    EXPECT_EQ(marker(0), QStringLiteral("\u2212"));
    // A second click on the open row's header closes it again.
    emit grid.verticalHeader()->sectionClicked(0);
    EXPECT_EQ(grid.ExpandedRow(), -1);

    // Editing entry 12 gives it a history: the refreshed list marks it.
    doc->GetConnection()->Execute(
        "INSERT INTO History (Aktuell, Tag, Zeit, Eintragszeit) VALUES (12, 1, '2024-06-01 14:30:00', '2024-06-01 15:00:00')");
    // The new History row only shows after RefreshGrid, which recomputes the markers; row 1 stays
    // unmarked.
    view->RefreshGrid();
    EXPECT_EQ(marker(2), QStringLiteral("+"));
    EXPECT_EQ(marker(1), QString());
}

// Up, Down, Page Up and Page Down pressed anywhere in the view move the entry
// grid, and with it the current entry, while the grid is enabled.
TEST_F(ListViewTest, GridKeysFromAnywhereInTheViewMoveTheEntries) {
    OpenLogbook(kEntries);
    auto view = MakeView();
    view->show();
    CDataGrid& grid = *view->EntriesGrid();
    // Entry 11 is current from Settings, so the grid starts on row 1.
    ASSERT_EQ(grid.CurrentRow(), 1);
    // Expanding row 0 leaves the entry grid's current row at 1, so the Down below starts from row
    // 1.
    grid.ExpandRow(0);  // the history pane has the focus when the key comes
    // The key goes to the history pane, yet the entry grid moves from row 1 to 2 and entry 12
    // becomes current.
    QTest::keyClick(view->HistoryGrid(), Qt::Key_Down);
    EXPECT_EQ(grid.CurrentRow(), 2);
    EXPECT_EQ(doc->GetCurrentEntry(), 12);
    // From row 2, Page Up with only three rows lands on row 0 and makes entry 10 current.
    QTest::keyClick(view.get(), Qt::Key_PageUp);
    EXPECT_EQ(grid.CurrentRow(), 0);
    EXPECT_EQ(doc->GetCurrentEntry(), 10);
    // Up on row 0 does not wrap to the last row.
    QTest::keyClick(view.get(), Qt::Key_Up);  // at the top: stays, no endless round
    EXPECT_EQ(grid.CurrentRow(), 0);
    QTest::keyClick(view.get(), Qt::Key_Left);  // not one of the four
    EXPECT_EQ(grid.CurrentRow(), 0);

    // With the grid disabled, Down from anywhere in the view neither moves the grid nor changes
    // the current entry.
    view->SetGridEnabled(false);  // an entry is being edited
    QTest::keyClick(view.get(), Qt::Key_Down);
    EXPECT_EQ(grid.CurrentRow(), 0);
    EXPECT_EQ(doc->GetCurrentEntry(), 10);
}

TEST_F(ListViewTest, LayoutWithoutEngineHoursIsReplacedByTheDefault) {
    base::SetLogLevel(1);
    OpenLogbook(kEntries);
    // This layout lacks the Motorstunden column, which is enough for it to be rejected.
    WriteFile(LayoutPath("Grid_Logbook_1032"),
              R"({"layout": "Grid_Logbook_1032", "columns": [{"field": "Bemerkungen", "width": 333, "visible": true}]})");
    auto view = MakeView();
    // The rejected file is overwritten with the default layout, which does name Motorstunden.
    const std::string stored = ReadFile(LayoutPath("Grid_Logbook_1032"));
    EXPECT_NE(stored.find("Motorstunden"), std::string::npos);
    EXPECT_NE(LogText().find("Wrong grid layout, try to use default"), std::string::npos);
    CDataGrid& grid = *view->EntriesGrid();
    // The default order starts with Zeit, and the 333 width from the rejected file is not applied.
    EXPECT_EQ(grid.horizontalHeader()->logicalIndex(0), grid.Column("Zeit"));
    EXPECT_NE(grid.columnWidth(grid.Column("Bemerkungen")), 333);
}

TEST_F(ListViewTest, UsersLayoutIsKeptAndSavedOnClose) {
    OpenLogbook(kEntries);
    // This layout names Motorstunden, so it is accepted as written, including the hidden Position
    // column.
    WriteFile(LayoutPath("Grid_Logbook_1032"), R"({"layout": "Grid_Logbook_1032", "columns": [
        {"field": "Bemerkungen", "width": 333, "visible": true},
        {"field": "Motorstunden", "width": 44, "visible": true},
        {"field": "Position", "width": 90, "visible": false}]})");
    {
        auto view = MakeView();
        CDataGrid& grid = *view->EntriesGrid();
        EXPECT_EQ(grid.horizontalHeader()->logicalIndex(0), grid.Column("Bemerkungen"));
        EXPECT_EQ(grid.columnWidth(grid.Column("Bemerkungen")), 333);
        EXPECT_FALSE(grid.IsColumnVisible("Position"));
        // The user moves the time to the front and widens it.
        grid.horizontalHeader()->moveSection(grid.horizontalHeader()->visualIndex(grid.Column("Zeit")), 0);
        grid.setColumnWidth(grid.Column("Zeit"), 177);
        // The new width reaches the application's options at once, indexed by the logical column.
        EXPECT_EQ(app->Options().logbookColumnWidths[size_t(grid.Column("Zeit"))], 177);
        // Closing writes the layout file that the second view reads back.
        view->OnCloseRequest();
    }
    auto view = MakeView();
    CDataGrid& grid = *view->EntriesGrid();
    EXPECT_EQ(grid.horizontalHeader()->logicalIndex(0), grid.Column("Zeit"));
    // Moving Zeit to the front pushes Bemerkungen to the second place.
    EXPECT_EQ(grid.horizontalHeader()->logicalIndex(1), grid.Column("Bemerkungen"));
    EXPECT_EQ(grid.columnWidth(grid.Column("Zeit")), 177);
    EXPECT_FALSE(grid.IsColumnVisible("Position"));
}

TEST_F(ListViewTest, UnreadableLayoutIsReportedAndDefaultsFollow) {
    OpenLogbook(kEntries);
    // Text that is not JSON cannot be parsed as a layout at all.
    WriteFile(LayoutPath("Grid_Logbook_1032"), "not json");
    auto view = MakeView();
    // Unlike the missing-column case, this one is shown to the user as message 32784.
    EXPECT_TRUE(ui.HasMessage(32784));
    // Here too the file is rewritten with the default layout.
    EXPECT_NE(ReadFile(LayoutPath("Grid_Logbook_1032")).find("Motorstunden"), std::string::npos);
}

class GridOpsTest : public LbUiTest {};

TEST_F(GridOpsTest, TranslateColumnJoinsDisplayFieldsWithSpaces) {
    // Trip 2 has only NULL display fields, and day 3 refers to a trip 7 that does not exist.
    OpenLogbook(R"(INSERT INTO Reisen (ID, Reise, Schiffsname) VALUES (1, 'Ostsee', 'Lotte'), (2, NULL, NULL);
                   INSERT INTO Tage (ID, Reise) VALUES (1, 1), (2, 2), (3, 7);)");
    CDataGrid grid(1032);
    grid.Bind(doc->GetDays());
    const int column = grid.Column("Reise");
    // Maps each day's Reise value to the matching trip ID and shows the named fields of that trip.
    ASSERT_TRUE(uidb::TranslateColumn(grid, column, *doc->GetTrips(), "ID", {"Reise", "Schiffsname"}));
    // Each display field is followed by one space, so Ostsee and Lotte give "Ostsee Lotte" with a
    // trailing space.
    EXPECT_EQ(grid.Model()->DisplayText(0, column), QStringLiteral("Ostsee Lotte "));
    // Two NULL fields still give one space each.
    EXPECT_EQ(grid.Model()->DisplayText(1, column), QStringLiteral("  "));
    // A value with no matching trip shows the stored value instead.
    EXPECT_EQ(grid.Model()->DisplayText(2, column), QStringLiteral("7"));  // no pair: the stored value
    EXPECT_FALSE(grid.ColumnWraps(column));

    // An empty record set leaves translation on with no pairs.
    doc->GetTrips()->SetFilter(db::Filter::eq("ID", 99));
    ASSERT_TRUE(uidb::TranslateColumn(grid, column, *doc->GetTrips(), "ID", {"Reise"}));
    EXPECT_TRUE(grid.Model()->GetValueList(column).translate);
    EXPECT_TRUE(grid.Model()->GetValueList(column).pairs.empty());

    // Column 99 does not exist in the grid, so the call fails and shows message 32782.
    EXPECT_FALSE(uidb::AddColString(grid, 99, 1, QStringLiteral("x")));
    EXPECT_TRUE(ui.HasMessage(32782));
}

TEST_F(GridOpsTest, LayoutNamesAndFilesAreKeptApart) {
    OpenLogbook("");
    CDataGrid a(1155), b(1155);
    // The name joins the given name and the grid's number, with underscores between them.
    EXPECT_EQ(uidb::GridLayoutName(QStringLiteral("Equipment"), a), QStringLiteral("Grid_Equipment_1155"));
    // Two grids with the same number still get different files when their names differ.
    EXPECT_NE(uidb::GridLayoutPath(QStringLiteral("Equipment"), a), uidb::GridLayoutPath(QStringLiteral("CheckCat"), b));
    QFile::remove(uidb::GridLayoutPath(QStringLiteral("CheckCat"), a));  // the default seeded at the start
    // A missing file is not an error: false with no message shown.
    EXPECT_FALSE(uidb::LoadGridLayout(QStringLiteral("CheckCat"), a));  // no file: false, no message
    EXPECT_TRUE(ui.messages.empty());

    a.Bind(doc->GetDays());
    // A value list is switched on only so the save can be seen to clear it.
    a.Model()->GetValueList(a.Column("Diesel")).translate = true;
    ASSERT_TRUE(uidb::SaveGridLayout(QStringLiteral("CheckCat"), a));
    EXPECT_FALSE(a.Model()->GetValueList(a.Column("Diesel")).translate);  // saving drops the value lists
    // Grid b has the same number as a, so it reads the file just saved for a.
    EXPECT_TRUE(uidb::LoadGridLayout(QStringLiteral("CheckCat"), b));
}
