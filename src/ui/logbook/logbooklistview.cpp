#include "logbooklistview.h"

#include "app/brisvalapp.h"
#include "lbcommon.h"
#include "logbook/logbookdoc.h"
#include "ui/db/datagrid.h"
#include "ui/db/gridops.h"
#include "ui/db/recordsetmodel.h"

#include "db/connection.h"

#include <QApplication>
#include <QKeyEvent>
#include <QVBoxLayout>

namespace uilogbook {

namespace {

struct Heading {
    const char* field;
    int text;
    bool wraps;
};
// The headings of both grids.
constexpr Heading kHeadings[] = {
    {"Zeit", 30803, true},          {"Eintragszeit", 30881, true}, {"Position", 30804, true},
    {"Logge", 30805, false},        {"KueG", 30806, false},        {"Strom", 30808, false},
    {"Abtrift", 30809, false},      {"RwK", 30810, false},         {"Mw", 30811, false},
    {"Dev", 30813, false},          {"MgK", 30814, false},         {"FdW", 30815, false},
    {"FueG", 30816, false},         {"Bewoelkung", 30817, false},  {"Segel", 30883, false},
    {"Maschine", 30884, false},     {"Motorstunden", 30892, false}, {"Wetterbericht", 30891, false},
    {"Diesel", 30890, false},       {"Bild", 30889, false},        {"Wind", 30818, true},
    {"Wetter", 30819, true},        {"See", 30829, true},          {"Luftdruck", 30828, false},
    {"Bemerkungen", 30830, true},   {"MotorBemerkungen", 30893, true}, {"Benutzer", 30870, true},
};

const QString kViewWord = QStringLiteral("Logbook");

}  // namespace

CLogbookListView::CLogbookListView(logbook::CLogbookDoc& doc, QWidget* parent)
    : CDBView(doc, parent), m_doc(doc), m_entries(new uidb::CDataGrid(kEntriesGrid, this)),
      m_history(new uidb::CDataGrid(kHistoryGrid, this)) {
    auto* box = new QVBoxLayout(this);
    box->setContentsMargins(5, 5, 5, 5);
    box->addWidget(m_entries);
    connect(m_entries, &uidb::CDataGrid::rowChanged, this, &CLogbookListView::OnRowChange);
    connect(m_entries, &uidb::CDataGrid::rowDoubleClicked, this, [this] { m_doc.UpdateAllViews(this, 203); });
    connect(m_entries, &uidb::CDataGrid::beforeOpenChild, this, &CLogbookListView::OnOpenHistory);
    connect(m_entries, &uidb::CDataGrid::columnResized, this, [](int column, int width) {
        // The options block holds the widths of the first 30 columns only.
        if (column >= 0 && column < 30) app::GetApp().Options().logbookColumnWidths[size_t(column)] = width;
    });
    connect(m_entries, &uidb::CDataGrid::rowHeightChanged, this,
            [](int height) { app::GetApp().Options().logbookRowHeight = height; });
    m_history->installEventFilter(this);
}

CLogbookListView::~CLogbookListView() = default;

void CLogbookListView::InitialUpdate() {
    // A layout of an older version lacks the engine hours: the defaults replace it.
    const bool loaded = uidb::LoadGridLayout(kViewWord, *m_entries);
    if (!loaded || !m_entries->LoadedLayout() || !m_entries->LoadedLayout()->HasField("Motorstunden")) {
        app::Log("Wrong grid layout, try to use default\n", 1);
        app::GetApp().CopyDefaultLayouts("Logbook", true);
    }
    try {
        uidb::LoadGridLayout(kViewWord, *m_entries);
        m_entries->Unbind();
        m_entries->Bind(m_doc.GetEntries());
        m_entries->SetChildGrid(m_history);
        LoadHistoryMarks();
        m_entries->SetRowHasChild([this](int row) {
            return m_entriesWithHistory.count(m_entries->Model()->ValueAt(row, "ID").AsInt(-1)) > 0;
        });
        uidb::LoadGridLayout(kViewWord, *m_history);
        m_history->Unbind();
        if (auto history = m_doc.GetHistory()) {
            // A cursor of its own: the filter of one entry must not narrow the document's history.
            m_historyRows = history->Clone(true);
            m_historyRows->SetFilter(db::Filter::eq("Aktuell", -1));
        }
        m_history->Bind(m_historyRows);
    } catch (...) {
        app::Log(Msg(30798, {QStringLiteral("Putting recordset to grid"), QString::fromStdString(CurrentErrorText())})
                     .toStdString(),
                 1);
    }
    app::Log("Set Columns invisible\n", 1);
    SetupColumns(*m_entries);
    SetupColumns(*m_history);
    m_history->SetColumnVisible("Aktuell", false);
    m_entries->SetCaption("Bearbeitet", Msg(30029));
    m_entries->SetColumnVisible("Bearbeitet", false);
    app::Log("Keep Column layout fixed (HoldFields)\n", 1);
    m_entries->HoldFields(true);
    m_history->HoldFields(true);
    m_entries->SelectRowQuietly(m_entries->Model()->CurrentSourceRow());
}

void CLogbookListView::SetupColumns(uidb::CDataGrid& grid) {
    grid.SetColumnVisible("ID", false);
    grid.SetColumnVisible("Tag", false);
    // A voice note is heard on the input view; its bytes show nothing here.
    grid.SetColumnVisible("Sound", false);
    app::Log("Setting up grid's columns\n", 1);
    for (const Heading& h : kHeadings) {
        const int column = grid.Column(h.field);
        if (column < 0) continue;
        grid.Model()->SetCaption(column, Msg(h.text));
        grid.SetColumnWrap(column, h.wraps);
    }
    // Each entry's time keeps the zone it was written in; an entry from before
    // entries kept their zone shows none rather than today's.
    grid.SetColumnVisible("ZeitOffset", false);
    uidb::RecordsetModel* model = grid.Model();
    model->SetRowFormatter(grid.Column("Zeit"), [model](int row, const db::Value& v) {
        return v.IsNull() ? QString() : EntryDateTimeText(v.AsTime(), EntryZone(model->ValueAt(row, "ZeitOffset")));
    });
    // When a row was stored, on the computer's clock of that moment; its zone is not kept.
    model->SetFormatter(grid.Column("Eintragszeit"),
                        [](const db::Value& v) { return v.IsNull() ? QString() : PlainDateTimeText(v.AsTime()); });
}

void CLogbookListView::LoadHistoryMarks() {
    m_entriesWithHistory.clear();
    auto connection = m_doc.GetConnection();
    if (!connection || !connection->IsOpen()) return;
    try {
        db::Statement st(*connection, "SELECT DISTINCT Aktuell FROM History WHERE Aktuell IS NOT NULL");
        while (st.Step()) m_entriesWithHistory.insert(st.Column(0).AsInt(-1));
    } catch (...) {
        app::Log(Msg(30785, {QStringLiteral("LoadHistoryMarks"), QString::fromStdString(CurrentErrorText())})
                     .toStdString(),
                 1);
    }
}

bool CLogbookListView::ForwardToGrid(QKeyEvent* event) { return uidb::ForwardKeyToGrid(m_entries, event, m_forwarding); }

bool CLogbookListView::eventFilter(QObject* watched, QEvent* event) {
    if (watched != m_entries && (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease)) {
        if (ForwardToGrid(static_cast<QKeyEvent*>(event))) return true;
    }
    return CDBView::eventFilter(watched, event);
}

void CLogbookListView::keyPressEvent(QKeyEvent* event) {
    if (!ForwardToGrid(event)) CDBView::keyPressEvent(event);
}

void CLogbookListView::keyReleaseEvent(QKeyEvent* event) {
    if (!ForwardToGrid(event)) CDBView::keyReleaseEvent(event);
}

void CLogbookListView::RefreshGrid() {
    LoadHistoryMarks();
    m_entries->Rebind();
    m_entries->SelectRowQuietly(m_entries->Model()->CurrentSourceRow());
}

void CLogbookListView::SetGridEnabled(bool enabled) { m_entries->setEnabled(enabled); }

void CLogbookListView::OnRowChange(int row) {
    app::Log("Enter OnRowColChange eventhandler\n", 2);
    if (m_ignoreRowChange || m_doc.IsBusy()) return;
    auto entries = m_doc.GetEntries();
    try {
        if (!entries || entries->RecordCount() == 0) return;
        if (!m_entries->Model()->MoveSourceTo(row)) return;
        const int id = static_cast<int>(entries->GetField("ID").AsInt());
        m_doc.SetCurrentEntry(id);
        m_doc.UpdateAllViews(this, 202, id);
    } catch (...) {
        app::Log(Msg(30798, {QStringLiteral("DeleteCurrentEntry"), QString::fromStdString(CurrentErrorText())})
                     .toStdString(),
                 1);
    }
}

void CLogbookListView::OnOpenHistory(int row) {
    if (!m_historyRows) return;
    try {
        const std::int64_t id = m_entries->Model()->ValueAt(row, "ID").AsInt(-1);
        m_historyRows->Requery();
        m_historyRows->SetFilter(db::Filter::eq("Aktuell", id));
        m_history->Rebind();
    } catch (...) {
        app::Log(Msg(30785, {QStringLiteral("BeforeOpenDataGrid1"), QString::fromStdString(CurrentErrorText())})
                     .toStdString(),
                 1);
    }
}

void CLogbookListView::OnDocumentUpdate(int hint, std::int64_t) {
    switch (hint) {
        case 0:
        case 201: RefreshGrid(); break;
        case 204: m_ignoreRowChange = true; break;
        case 205: m_ignoreRowChange = false; break;
        default: break;
    }
}

void CLogbookListView::OnCloseRequest() {
    uidb::SaveGridLayout(kViewWord, *m_entries);
    uidb::SaveGridLayout(kViewWord, *m_history);
}

}  // namespace uilogbook
