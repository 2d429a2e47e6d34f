#include "gpswptview.h"

#include "app/brisvalapp.h"
#include "base/paths.h"
#include "platform/ui.h"
#include "ui/controls/extedit.h"
#include "ui/db/datagrid.h"
#include "waypoints/columns.h"
#include "waypoints/gpxtransfer.h"

#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

#include <filesystem>

namespace col = waypoints::col;

namespace uiwaypoints {

namespace {

// The width the options block gives a column until the skipper sets one.
constexpr int kDefaultWidth = 80;

platform::Ui* Ui() { return app::CBrisvalApp::Instance() ? app::GetApp().GetUi() : nullptr; }

QString RefusalText(const waypoints::OpResult& r) {
    switch (r.refusal) {
        case waypoints::Refusal::TooLong:
        case waypoints::Refusal::BadText: return qtTrId("WPT_REFUSED_TEXT");
        case waypoints::Refusal::NoSuchRecord: return qtTrId("WPT_REFUSED_GONE");
        case waypoints::Refusal::NotOpen:
        case waypoints::Refusal::Database:
        case waypoints::Refusal::NoActiveTrip:
        case waypoints::Refusal::NoTime:
        case waypoints::Refusal::ReservedTime:
        case waypoints::Refusal::OutOfRange:
        case waypoints::Refusal::IdInUse:
        case waypoints::Refusal::None: break;
    }
    return QString::fromStdString(r.detail);
}

}  // namespace

CGpsWptView::CGpsWptView(waypoints::CGpsWptDoc& doc, QWidget* parent)
    : CDBView(doc, parent), m_doc(doc), m_grid(new uidb::CDataGrid(kGridId, this)),
      m_name(new uicontrols::CExtEdit(this, static_cast<int>(waypoints::kMaxNameLength))),
      m_position(new uicontrols::CPositionEdit(this)), m_new(new QPushButton(qtTrId("WPT_NEW"), this)),
      m_edit(new QPushButton(qtTrId("WPT_EDIT"), this)), m_save(new QPushButton(qtTrId("WPT_SAVE"), this)),
      m_cancel(new QPushButton(qtTrId("WPT_CANCEL"), this)), m_import(new QPushButton(qtTrId("WPT_IMPORT"), this)),
      m_export(new QPushButton(qtTrId("WPT_EXPORT"), this)) {
    setObjectName(QStringLiteral("GpsWptView"));
    m_name->setObjectName(QStringLiteral("edit1006"));
    m_position->setObjectName(QStringLiteral("edit1036"));
    m_new->setObjectName(QStringLiteral("button1030"));
    m_edit->setObjectName(QStringLiteral("button1033"));
    m_save->setObjectName(QStringLiteral("button1031"));
    m_cancel->setObjectName(QStringLiteral("button2"));
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setAccessibleName(qtTrId("GRID_WAYPOINTS"));
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);

    auto* box = new QVBoxLayout(this);
    box->setContentsMargins(8, 8, 8, 8);
    box->addWidget(m_grid, 1);
    auto* form = new QFormLayout;
    form->addRow(qtTrId("WPT_NAME_LABEL"), m_name);
    form->addRow(qtTrId("WPT_POSITION_LABEL"), m_position);
    box->addLayout(form);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {m_new, m_edit, m_save, m_cancel}) buttons->addWidget(b);
    buttons->addStretch(1);
    buttons->addWidget(m_import);
    buttons->addWidget(m_export);
    box->addLayout(buttons);
    m_position->setMinimumWidth(m_position->fontMetrics().horizontalAdvance(QStringLiteral("00°00.000'N 000°00.000'E")) + 20);

    connect(m_new, &QPushButton::clicked, this, &CGpsWptView::OnNew);
    connect(m_edit, &QPushButton::clicked, this, &CGpsWptView::OnEdit);
    connect(m_save, &QPushButton::clicked, this, [this] { OnSave(); });
    connect(m_cancel, &QPushButton::clicked, this, &CGpsWptView::OnCancel);
    connect(m_import, &QPushButton::clicked, this, &CGpsWptView::ImportGpx);
    connect(m_export, &QPushButton::clicked, this, &CGpsWptView::ExportGpx);
    // Return in an edit saves, Escape cancels.
    for (QLineEdit* e : {static_cast<QLineEdit*>(m_name), static_cast<QLineEdit*>(m_position)})
        connect(e, &QLineEdit::returnPressed, this, [this] {
            if (m_editing) OnSave();
        });
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    escape->setContext(Qt::WidgetWithChildrenShortcut);
    connect(escape, &QShortcut::activated, this, [this] {
        if (m_editing) OnCancel();
    });
    connect(m_grid, &uidb::CDataGrid::rowChanged, this, &CGpsWptView::OnRowChange);
    connect(m_grid, &uidb::CDataGrid::rowDoubleClicked, this, [this] { OnEdit(); });
    connect(m_grid, &uidb::CDataGrid::columnResized, this, [this](int column, int width) {
        if (m_applyingWidths || !app::CBrisvalApp::Instance()) return;
        auto& widths = app::GetApp().Options().waypointColumnWidths;
        if (column >= 0 && column < static_cast<int>(widths.size())) widths[size_t(column)] = width;
    });
    m_doc.AddListener(this);
}

CGpsWptView::~CGpsWptView() { m_doc.RemoveListener(this); }

void CGpsWptView::InitialUpdate() {
    m_name->SetLocked(true);
    m_position->SetLocked(true);
    BindGrid();
    m_save->setEnabled(false);
    m_cancel->setEnabled(false);
    LoadEdits();
}

void CGpsWptView::BindGrid() {
    m_grid->Unbind();
    m_grid->Bind(m_doc.GetWaypoints());
    m_grid->SetColumnVisible(col::ID, false);
    m_grid->SetColumnVisible(col::Symbol, false);
    // What a GPX file brought travels with the waypoint but is not edited here.
    for (const char* kept : {col::Elevation, col::Description, col::Comment}) m_grid->SetColumnVisible(kept, false);
    m_grid->SetCaption(col::Name, qtTrId("WPT_COL_NAME"));
    m_grid->SetCaption(col::Position, qtTrId("WPT_COL_POSITION"));
    ApplyColumnWidths();
    m_grid->HoldFields(true);
    m_grid->SelectRowQuietly(m_grid->Model()->CurrentSourceRow());
}

void CGpsWptView::ApplyColumnWidths() {
    if (!app::CBrisvalApp::Instance()) return;
    const auto& widths = app::GetApp().Options().waypointColumnWidths;
    m_applyingWidths = true;
    const int columns = m_grid->Model()->columnCount();
    for (int c = 0; c < columns && c < static_cast<int>(widths.size()); ++c)
        if (!m_grid->isColumnHidden(c) && widths[size_t(c)] > 0) m_grid->setColumnWidth(c, widths[size_t(c)]);
    // The block's default width cuts a position in half: a width nobody has
    // set yet fits a typical name and a whole position.
    const QFontMetrics metrics = m_grid->fontMetrics();
    const std::pair<const char*, QString> samples[] = {
        {col::Name, QStringLiteral("Kiel Leuchtturm Friedrichsort")},
        {col::Position, QStringLiteral("00°00.000'N 000°00.000'E")}};
    for (const auto& [field, sample] : samples) {
        const int c = m_grid->Column(field);
        if (c < 0 || c >= static_cast<int>(widths.size())) continue;
        if (widths[size_t(c)] == kDefaultWidth) m_grid->setColumnWidth(c, metrics.horizontalAdvance(sample) + 16);
    }
    m_applyingWidths = false;
}

void CGpsWptView::LoadEdits() {
    const int current = m_doc.GetCurrentWpt();
    m_edit->setEnabled(current >= 1 && !m_editing);
    if (current < 1) {
        m_name->SetEmpty();
        m_position->SetEmpty();
        return;
    }
    const auto row = m_doc.LoadWaypoint(current);
    m_name->SetTextValue(row && row->name ? QString::fromStdString(*row->name) : QString());
    // The stored text as it is, even one that no longer reads.
    m_position->SetTextValue(row && row->positionText ? QString::fromStdString(*row->positionText) : QString());
}

void CGpsWptView::OnRowChange(int row) {
    if (m_saving || m_doc.IsBusy() || m_editing) return;
    m_grid->Model()->MoveSourceTo(row);
    LoadEdits();
    m_name->SetLocked(true);
    m_position->SetLocked(true);
    m_newWaypoint = false;
}

void CGpsWptView::SetEditing(bool editing) {
    m_editing = editing;
    m_name->SetLocked(!editing);
    m_position->SetLocked(!editing);
    m_save->setEnabled(editing);
    m_cancel->setEnabled(editing);
    m_new->setEnabled(!editing);
    m_import->setEnabled(!editing);
    m_export->setEnabled(!editing);
    m_grid->setEnabled(!editing);
    m_edit->setEnabled(!editing && m_doc.GetCurrentWpt() >= 1);
}

void CGpsWptView::OnNew() {
    if (m_editing) return;
    m_newWaypoint = true;
    m_name->SetEmpty();
    m_position->SetEmpty();
    m_grid->clearSelection();
    SetEditing(true);
    m_name->setFocus();
}

void CGpsWptView::OnEdit() {
    if (m_editing || m_doc.GetCurrentWpt() < 1) return;
    m_newWaypoint = false;
    SetEditing(true);
    m_name->setFocus();
    m_name->selectAll();
}

bool CGpsWptView::OnSave() {
    if (!m_editing) return true;
    // The first edit that does not read takes the focus; nothing is stored.
    if (!m_name->Validate() || !m_position->Validate()) return false;
    const std::int64_t id = m_newWaypoint ? 0 : m_doc.GetCurrentWpt();
    if (!m_newWaypoint && id < 1) return false;
    waypoints::WaypointFields fields;
    // The symbol is not shown here; an edited waypoint keeps its own.
    if (!m_newWaypoint) {
        if (const auto stored = m_doc.LoadWaypoint(id)) fields.symbol = stored->symbol;
    }
    if (!m_name->IsEmpty()) fields.name = m_name->text().trimmed().toStdString();
    if (!m_position->IsEmpty()) fields.position = m_position->GetValue();
    m_saving = true;
    const waypoints::OpResult result = m_doc.SaveWaypoint(id, fields);
    m_saving = false;
    if (!result) {
        if (platform::Ui* ui = Ui())
            ui->ShowText(ui->FormatText("WPT_REFUSED", {RefusalText(result).toStdString()}));
        m_name->setFocus();
        return false;
    }
    m_newWaypoint = false;
    SetEditing(false);
    SelectRecord(result.id);
    LoadEdits();
    m_grid->setFocus();
    return true;
}

void CGpsWptView::OnCancel() {
    if (!m_editing) return;
    m_newWaypoint = false;
    SetEditing(false);
    LoadEdits();
    m_grid->setFocus();
}

void CGpsWptView::SelectRecord(std::int64_t id) {
    const int row = m_grid->Model()->RowOfId(id);
    if (row < 0) return;
    m_grid->Model()->MoveSourceTo(row);
    m_grid->SelectRowQuietly(row);
}

QString CGpsWptView::DefaultFolder() const {
    return QString::fromStdString(std::filesystem::path(m_doc.GetPath()).parent_path().string());
}

void CGpsWptView::ImportGpx() {
    if (m_editing) return;
    const QString title = qtTrId("WPT_IMPORT_TITLE");
    const QString file = chooseImportFile
                             ? chooseImportFile(title, DefaultFolder())
                             : QFileDialog::getOpenFileName(this, title, DefaultFolder(), qtTrId("WPT_FILTER_GPX"));
    if (file.isEmpty()) return;
    platform::Ui* ui = Ui();
    if (!ui) return;
    waypoints::ImportGpxFile(m_doc, file.toStdString(), *ui);
}

void CGpsWptView::ExportGpx() {
    if (m_editing) return;
    const QString title = qtTrId("WPT_EXPORT_TITLE");
    QString file;
    if (chooseExportFile) {
        file = chooseExportFile(title, DefaultFolder());
    } else {
        QFileDialog dialog(this, title, DefaultFolder(), qtTrId("WPT_FILTER_GPX"));
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setDefaultSuffix(QStringLiteral("gpx"));
        if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty()) file = dialog.selectedFiles().first();
    }
    if (file.isEmpty()) return;
    platform::Ui* ui = Ui();
    if (!ui) return;
    waypoints::ExportGpxFile(m_doc, file.toStdString(), *ui);
}

bool CGpsWptView::HasUnsavedChanges() {
    return m_editing && (m_newWaypoint || m_name->IsModified() || m_position->IsModified());
}

bool CGpsWptView::SaveChanges() { return OnSave() && !m_editing; }

void CGpsWptView::DiscardChanges() { OnCancel(); }

void CGpsWptView::OnUpdate(const waypoints::WaypointHint& hint) {
    using C = waypoints::WaypointChange;
    switch (hint.change) {
        case C::Reloaded: BindGrid(); break;
        case C::WaypointSaved:
        case C::Imported: {
            // The rows are read anew; the cursor stays with its record.
            const int current = m_doc.GetCurrentWpt();
            m_grid->Rebind();
            ApplyColumnWidths();
            SelectRecord(hint.change == C::Imported ? hint.record : current);
            break;
        }
    }
    if (!m_editing && !m_saving) LoadEdits();
}

}  // namespace uiwaypoints
