/*
 * Builds the logbook's list pane from two data grids. The entry grid is bound to the document's
 * entries, and a history grid opens below a row as its child, bound to a cloned history cursor
 * filtered to that row's ID. InitialUpdate must run after construction: it loads or replaces the
 * saved layout, binds both grids and reads which IDs have history rows. Only then does it set
 * captions, wrapping and formatters, because these look columns up by field name in the bound
 * grids. A row change makes the document select the entry and emits entryChosen, and closing saves
 * both layouts under the same view word.
 */
#include "logbooklistview.h"

#include "app/brisvalapp.h"
#include "lbcommon.h"
#include "logbook/logbookdoc.h"
#include "ui/db/datagrid.h"
#include "ui/db/gridops.h"
#include "ui/db/recordsetmodel.h"

#include "db/connection.h"
#include "logbook/columns.h"

#include <QApplication>
#include <QKeyEvent>
#include <QVBoxLayout>

namespace col = logbook::col;
namespace tables = logbook::tables;

namespace uilogbook {

namespace {

// One column's heading: the field it belongs to, the Msg text id of its caption, and whether the
// column's cells wrap.
struct Heading {
    const char* field;
    int text;
    bool wraps;
};
// The headings of both grids.
constexpr Heading kHeadings[] = {
    {col::Zeit, 30803, true},          {col::Eintragszeit, 30881, true}, {col::Position, 30804, true},
    {col::Logge, 30805, false},        {col::KueG, 30806, false},        {col::Strom, 30808, false},
    {col::Abtrift, 30809, false},      {col::RwK, 30810, false},         {col::Mw, 30811, false},
    {col::Dev, 30813, false},          {col::MgK, 30814, false},         {col::FdW, 30815, false},
    {col::FueG, 30816, false},         {col::Bewoelkung, 30817, false},  {col::Segel, 30883, false},
    {col::Maschine, 30884, false},     {col::Motorstunden, 30892, false}, {col::Wetterbericht, 30891, false},
    {col::Diesel, 30890, false},       {col::Bild, 30889, false},        {col::Wind, 30818, true},
    {col::Wetter, 30819, true},        {col::See, 30829, true},          {col::Luftdruck, 30828, false},
    {col::Bemerkungen, 30830, true},   {col::MotorBemerkungen, 30893, true}, {col::Benutzer, 30870, true},
};

// Passed with each grid to the layout load, save and naming calls, so both grids' layouts are
// stored under this word.
const QString kViewWord = QStringLiteral("Logbook");

}  // namespace

// Only the entry grid goes into the view's layout; the history grid reaches the screen as the
// entry grid's child, set in InitialUpdate.
CLogbookListView::CLogbookListView(logbook::CLogbookDoc& doc, QWidget* parent)
    : CDBView(doc, parent), m_doc(doc), m_entries(new uidb::CDataGrid(kEntriesGrid, this)),
      m_history(new uidb::CDataGrid(kHistoryGrid, this)) {
    // Registers for document hints (OnUpdate). The destructor removes the registration, and m_doc
    // is a reference, so the document must outlive this view.
    m_doc.AddListener(this);
    auto* box = new QVBoxLayout(this);
    box->setContentsMargins(5, 5, 5, 5);
    box->addWidget(m_entries);
    connect(m_entries, &uidb::CDataGrid::rowChanged, this, &CLogbookListView::OnRowChange);
    connect(m_entries, &uidb::CDataGrid::rowDoubleClicked, this, &CLogbookListView::editWanted);
    connect(m_entries, &uidb::CDataGrid::beforeOpenChild, this, &CLogbookListView::OnOpenHistory);
    connect(m_entries, &uidb::CDataGrid::columnResized, this, [](int column, int width) {
        // The options block holds the widths of the first 30 columns only.
        if (column >= 0 && column < 30) app::GetApp().Options().logbookColumnWidths[size_t(column)] = width;
    });
    // Each height change overwrites the single stored row height in the options.
    connect(m_entries, &uidb::CDataGrid::rowHeightChanged, this,
            [](int height) { app::GetApp().Options().logbookRowHeight = height; });
    // Key events on the history grid pass through eventFilter, so keys pressed there are offered
    // to the entry grid first.
    m_history->installEventFilter(this);
}

CLogbookListView::~CLogbookListView() { m_doc.RemoveListener(this); }

void CLogbookListView::InitialUpdate() {
    // A layout of an older version lacks the engine hours: the defaults replace it.
    const bool loaded = uidb::LoadGridLayout(kViewWord, *m_entries);
    // Any of three failures replaces the stored layout with the default: the load failed, no
    // layout was loaded, or the loaded one lacks Motorstunden. The load inside the try then reads
    // the copied default.
    if (!loaded || !m_entries->LoadedLayout() || !m_entries->LoadedLayout()->HasField(col::Motorstunden)) {
        base::Log("Wrong grid layout, try to use default\n", 1);
        app::GetApp().CopyDefaultLayouts("Logbook", true);
    }
    try {
        uidb::LoadGridLayout(kViewWord, *m_entries);
        // Drops any earlier binding before taking the document's entries, so a repeated call does
        // not leave the grid tied to an old record set.
        m_entries->Unbind();
        m_entries->Bind(m_doc.GetEntries());
        m_entries->SetChildGrid(m_history);
        // The marks are read before the predicate that consults them is installed.
        LoadHistoryMarks();
        // A row carries a child exactly when its ID, read with -1 as the fallback, is one of the
        // IDs found in History.Aktuell.
        m_entries->SetRowHasChild([this](int row) {
            return m_entriesWithHistory.count(m_entries->Model()->ValueAt(row, col::ID).AsInt(-1)) > 0;
        });
        uidb::LoadGridLayout(kViewWord, *m_history);
        m_history->Unbind();
        if (auto history = m_doc.GetHistory()) {
            // A cursor of its own: the filter of one entry must not narrow the document's history.
            m_historyRows = history->Clone(true);
            // OnOpenHistory replaces this filter each time a row is opened.
            m_historyRows->SetFilter(db::Filter::eq(col::Aktuell, -1));
        }
        m_history->Bind(m_historyRows);
    } catch (...) {
        base::Log(Msg(30798, {QStringLiteral("Putting recordset to grid"), QString::fromStdString(CurrentErrorText())})
                     .toStdString(),
                 1);
    }
    base::Log("Set Columns invisible\n", 1);
    SetupColumns(*m_entries);
    SetupColumns(*m_history);
    // Aktuell holds the parent entry's ID, and the filter makes it the same on every row of an
    // opened child grid.
    m_history->SetColumnVisible(col::Aktuell, false);
    m_entries->SetCaption(col::Bearbeitet, Msg(30029));
    m_entries->SetColumnVisible(col::Bearbeitet, false);
    base::Log("Keep Column layout fixed (HoldFields)\n", 1);
    m_entries->HoldFields(true);
    m_history->HoldFields(true);
    m_entries->WidenToHeadings();
    m_history->WidenToHeadings();
    // Puts the selection on the row the entries cursor already stands on, so the grid and the
    // document start on the same entry.
    m_entries->SelectRowQuietly(m_entries->Model()->CurrentSourceRow());
}

// Used for both grids. Heading fields that a grid lacks are skipped, so one table serves both.
void CLogbookListView::SetupColumns(uidb::CDataGrid& grid) {
    grid.SetColumnVisible(col::ID, false);
    grid.SetColumnVisible(col::Tag, false);
    // A voice note is heard on the input view; its bytes show nothing here.
    grid.SetColumnVisible(col::Sound, false);
    base::Log("Setting up grid's columns\n", 1);
    for (const Heading& h : kHeadings) {
        const int column = grid.Column(h.field);
        if (column < 0) continue;
        grid.Model()->SetCaption(column, Msg(h.text));
        grid.SetColumnWrap(column, h.wraps);
    }
    // Each entry's time keeps the zone it was written in; an entry from before
    // entries kept their zone shows none rather than today's.
    grid.SetColumnVisible(col::ZeitOffset, false);
    uidb::RecordsetModel* model = grid.Model();
    // A row formatter, because the time needs the ZeitOffset cell of the same row to pick its
    // zone. A null time shows as blank.
    model->SetRowFormatter(grid.Column(col::Zeit), [model](int row, const db::Value& v) {
        return v.IsNull() ? QString() : EntryDateTimeText(v.AsTime(), EntryZone(model->ValueAt(row, col::ZeitOffset)));
    });
    // When a row was stored, on the computer's clock of that moment; its zone is not kept.
    model->SetFormatter(grid.Column(col::Eintragszeit),
                        [](const db::Value& v) { return v.IsNull() ? QString() : PlainDateTimeText(v.AsTime()); });
}

// Cleared first, so no row is marked when the connection is missing or closed. A query that fails
// partway keeps the IDs read before the failure.
void CLogbookListView::LoadHistoryMarks() {
    m_entriesWithHistory.clear();
    auto connection = m_doc.GetConnection();
    if (!connection || !connection->IsOpen()) return;
    try {
        // DISTINCT and the NOT NULL test give one mark for each entry that some history row points
        // to.
        db::Statement st(*connection, "SELECT DISTINCT Aktuell FROM History WHERE Aktuell IS NOT NULL");
        while (st.Step()) m_entriesWithHistory.insert(st.Column(0).AsInt(-1));
    } catch (...) {
        base::Log(Msg(30785, {QStringLiteral("LoadHistoryMarks"), QString::fromStdString(CurrentErrorText())})
                     .toStdString(),
                 1);
    }
}

bool CLogbookListView::ForwardToGrid(QKeyEvent* event) { return uidb::ForwardKeyToGrid(m_entries, event, m_forwarding); }

bool CLogbookListView::eventFilter(QObject* watched, QEvent* event) {
    // Keys on the entry grid itself are left to it. Key presses and releases on other watched
    // objects are offered to it first and swallowed when forwarded.
    if (watched != m_entries && (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease)) {
        if (ForwardToGrid(static_cast<QKeyEvent*>(event))) return true;
    }
    return CDBView::eventFilter(watched, event);
}

void CLogbookListView::keyPressEvent(QKeyEvent* event) {
    // Keys that are not forwarded fall through to the base view's handling.
    if (!ForwardToGrid(event)) CDBView::keyPressEvent(event);
}

void CLogbookListView::keyReleaseEvent(QKeyEvent* event) {
    if (!ForwardToGrid(event)) CDBView::keyReleaseEvent(event);
}

void CLogbookListView::RefreshGrid() {
    // Marks are reread before Rebind, so a version stored just now shows its "+" with the new
    // snapshot.
    LoadHistoryMarks();
    m_entries->Rebind();
    m_entries->SelectRowQuietly(m_entries->Model()->CurrentSourceRow());
}

void CLogbookListView::SetGridEnabled(bool enabled) { m_entries->setEnabled(enabled); }

void CLogbookListView::OnRowChange(int row) {
    base::Log("Enter OnRowColChange eventhandler\n", 2);
    // A grid switched off (an edit or a recording in hand) chooses nothing, whatever moved its row.
    if (m_ignoreRowChange || m_doc.IsBusy() || !m_entries->isEnabled()) return;
    try {
        // The document moves its own cursor to the entry of the row.
        const int id = static_cast<int>(m_entries->Model()->ValueAt(row, col::ID).AsInt(0));
        // A row whose ID is missing or not positive (read as 0 by the fallback) chooses nothing.
        if (id <= 0) return;
        m_doc.SelectEntry(id);
        emit entryChosen(id);
    } catch (...) {
        base::Log(Msg(30798, {QStringLiteral("DeleteCurrentEntry"), QString::fromStdString(CurrentErrorText())})
                     .toStdString(),
                 1);
    }
}

// Requery runs before the filter is set, so the child grid lists versions stored since the last
// opening. A row without an ID filters on -1.
void CLogbookListView::OnOpenHistory(int row) {
    if (!m_historyRows) return;
    try {
        const std::int64_t id = m_entries->Model()->ValueAt(row, col::ID).AsInt(-1);
        m_historyRows->Requery();
        m_historyRows->SetFilter(db::Filter::eq(col::Aktuell, id));
        m_history->Rebind();
    } catch (...) {
        base::Log(Msg(30785, {QStringLiteral("BeforeOpenDataGrid1"), QString::fromStdString(CurrentErrorText())})
                     .toStdString(),
                 1);
    }
}

void CLogbookListView::OnUpdate(const logbook::LogbookHint& hint) {
    using logbook::LogbookChange;
    // Only EntryStored refreshes this view; every other listed change leaves the grid as it is.
    switch (hint.change) {
        case LogbookChange::EntryStored: RefreshGrid(); break;
        // The input view moves the current entry after a deletion and asks for a refresh.
        case LogbookChange::EntryDeleted:
        case LogbookChange::DayDeleted:
        case LogbookChange::TripDeleted:
        case LogbookChange::TripSaved:
        case LogbookChange::DaySaved:
        case LogbookChange::FillFromNmea:
        case LogbookChange::ConfirmAutoEntry:
        case LogbookChange::ColoursChanged: break;
    }
}

// Reloads both layouts and reapplies captions, hides the same two columns as InitialUpdate, widens
// the columns, then records each grid's layout name as stored.
void CLogbookListView::ReloadGridLayouts() {
    for (uidb::CDataGrid* grid : {m_entries, m_history}) {
        uidb::LoadGridLayout(kViewWord, *grid);
        SetupColumns(*grid);
    }
    m_history->SetColumnVisible(col::Aktuell, false);
    m_entries->SetColumnVisible(col::Bearbeitet, false);
    for (uidb::CDataGrid* grid : {m_entries, m_history}) {
        grid->WidenToHeadings();
        grid->MarkLayoutStored(uidb::GridLayoutName(kViewWord, *grid));
    }
}

// Saves both layouts under the view word, where the next InitialUpdate or ReloadGridLayouts looks
// for them.
void CLogbookListView::OnCloseRequest() {
    uidb::SaveGridLayout(kViewWord, *m_entries);
    uidb::SaveGridLayout(kViewWord, *m_history);
}

}  // namespace uilogbook
