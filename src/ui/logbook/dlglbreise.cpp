#include "dlglbreise.h"

#include "app/brisvalapp.h"
#include "dlgnewtrip.h"
#include "lbcommon.h"
#include "logbook/logbookdoc.h"
#include "logbook/tripexport.h"
#include "tripstatisticswindow.h"
#include "platform/ui.h"
#include "ui/db/datagrid.h"
#include "logbook/columns.h"

#include <QDialogButtonBox>
#include <QPointer>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include <cctype>

namespace col = logbook::col;
namespace tables = logbook::tables;

namespace uilogbook {

namespace {
QString OneDecimal(const db::Value& v) { return v.IsNull() ? QString() : QString::number(v.AsDouble(), 'f', 1); }
}  // namespace

CDlgLbReise::CDlgLbReise(logbook::CLogbookDoc& doc, bool noCancel, QWidget* parent)
    : QDialog(parent), m_doc(doc), m_selected(doc.GetCurrentTrip()), m_grid(new uidb::CDataGrid(1032, this)),
      m_newTrip(new QPushButton(Tr("LB_NEW_TRIP"), this)), m_editTrip(new QPushButton(Tr("LB_EDIT_TRIP"), this)),
      m_deleteTrip(new QPushButton(Tr("LB_DELETE_TRIP"), this)),
      m_export(new QPushButton(Tr("LB_EXPORT_TRACK"), this)), m_exportTrip(new QPushButton(Tr("EXP_BUTTON"), this)),
      m_statistics(new QPushButton(Tr("STAT_BUTTON"), this)) {
    setWindowTitle(Tr("LB_TRIPS_TITLE"));
    auto* side = new QVBoxLayout;
    for (QPushButton* b : {m_newTrip, m_editTrip, m_deleteTrip, m_export, m_exportTrip, m_statistics}) {
        b->setAutoDefault(false);
        side->addWidget(b);
    }
    side->addStretch(1);
    auto* top = new QHBoxLayout;
    top->addWidget(m_grid, 1);
    top->addLayout(side);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Cancel)->setEnabled(!noCancel);
    auto* box = new QVBoxLayout(this);
    box->addLayout(top, 1);
    box->addWidget(buttons);
    resize(720, 360);

    connect(buttons, &QDialogButtonBox::accepted, this, &CDlgLbReise::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CDlgLbReise::reject);
    connect(m_newTrip, &QPushButton::clicked, this, &CDlgLbReise::OnNewTrip);
    connect(m_editTrip, &QPushButton::clicked, this, &CDlgLbReise::OnEditTrip);
    connect(m_deleteTrip, &QPushButton::clicked, this, &CDlgLbReise::OnDeleteTrip);
    connect(m_export, &QPushButton::clicked, this, &CDlgLbReise::OnExportTrack);
    connect(m_exportTrip, &QPushButton::clicked, this, &CDlgLbReise::OnExportTrip);
    connect(m_statistics, &QPushButton::clicked, this, &CDlgLbReise::OnTripStatistics);
    connect(m_grid, &uidb::CDataGrid::rowChanged, this, &CDlgLbReise::OnRowChange);

    // A snapshot of the trips of its own: choosing a row moves no cursor of the document.
    m_grid->Bind(m_doc.CloneTrips());
    m_grid->setAccessibleName(qtTrId("GRID_TRIPS"));
    m_grid->SetColumnVisible(col::ID, false);
    for (const auto& [field, text] : {std::pair{col::Reise, 30824}, std::pair{col::GesamtStrecke, 30825},
                                      std::pair{col::Bemerkungen, 30826}, std::pair{col::Reisebericht, 30827},
                                      std::pair{col::Schiffsname, 30501}, std::pair{col::Durchschnitts_Etmal, 30823}}) {
        m_grid->SetCaption(field, Msg(text));
    }
    m_grid->Model()->SetFormatter(m_grid->Column(col::GesamtStrecke), OneDecimal);
    m_grid->Model()->SetFormatter(m_grid->Column(col::Durchschnitts_Etmal), OneDecimal);
    m_grid->SetMultipleLines(true);
    m_grid->HoldFields(true);
    Refresh();
}

void CDlgLbReise::Refresh() {
    m_grid->Bind(m_doc.CloneTrips());
    m_grid->SetMultipleLines(true);
    uidb::RecordsetModel* model = m_grid->Model();
    const bool any = model->rowCount() > 0;
    int row = m_selected > 0 ? model->RowOfId(m_selected) : -1;
    if (row < 0 && any) row = 0;
    m_selected = row < 0 ? 0 : static_cast<int>(model->ValueAt(row, col::ID).AsInt(0));
    m_deleteTrip->setEnabled(any);
    m_export->setEnabled(any);
    m_editTrip->setEnabled(any && m_selected > 0);
    m_grid->SelectRowQuietly(row);
}

void CDlgLbReise::OnRowChange(int row) {
    const int id = static_cast<int>(m_grid->Model()->ValueAt(row, col::ID).AsInt(0));
    if (id <= 0) return;
    m_selected = id;
    m_editTrip->setEnabled(true);
}

std::string CDlgLbReise::SelectedName() const {
    const int row = m_grid->Model()->RowOfId(m_selected);
    return row < 0 ? std::string() : m_grid->Model()->ValueAt(row, col::Reise).AsText();
}

void CDlgLbReise::OnNewTrip() {
    CDlgNewTrip dialog(m_doc, CDlgNewTrip::Mode::Start, this);
    if (ExecDialog(dialog) != QDialog::Accepted) return;
    m_selected = m_doc.GetActiveTrip();
    Refresh();
}

void CDlgLbReise::OnEditTrip() {
    if (m_selected <= 0) return;
    CDlgNewTrip dialog(m_doc, CDlgNewTrip::Mode::Edit, this, m_selected);
    if (ExecDialog(dialog) == QDialog::Accepted) Refresh();
}

void CDlgLbReise::OnDeleteTrip() {
    platform::Ui* ui = GetUi();
    if (!ui || !ui->AskYesNo(30879)) return;
    if (m_selected <= 0) return;
    if (!m_doc.DeleteTrip(m_selected)) ui->ShowMessage(30878);
    m_selected = 0;
    Refresh();
}

void CDlgLbReise::OnExportTrack() {
    platform::Ui* ui = GetUi();
    if (!ui || m_selected <= 0) return;
    const std::string name = SelectedName();
    // The export writes the document's current trip: the one chosen here.
    m_doc.SelectTrip(m_selected);
    std::string folder = app::GetApp().Settings().GetBackupLogbookDir();
    if (!folder.empty() && folder.back() != '/') folder += '/';
    // No track points while the user chooses the file.
    m_doc.SetTrackingFlag(false);
    const auto path = ui->GetSaveFileName("Export Track", folder + name + ".dat", "Data Files (*.dat)");
    if (path) {
        std::string file = *path;
        if (file.find('.', file.find_last_of('/') + 1) == std::string::npos) file += ".dat";
        if (m_doc.ExportTrack(file)) {
            ui->SetStatusText(ui->FormatText("DOC_TRACK_WRITTEN", {std::to_string(m_doc.GetExportedPointCount()), file}));
        } else if (m_doc.GetLastError().empty()) {
            ui->ShowText(ui->FormatText("DOC_TRACK_EMPTY", {name}));
        } else {
            ui->ShowText(ui->FormatText("DOC_TRACK_FAILED", {file, m_doc.GetLastError()}));
        }
    }
    // Tracking goes on as the settings say, whether the export ran or not.
    m_doc.SetTrackingFlag(app::GetApp().Settings().GetTracking());
}

void CDlgLbReise::OnExportTrip() {
    platform::Ui* ui = GetUi();
    if (!ui || m_selected <= 0) return;
    const int trip = m_selected;
    std::string name = SelectedName();
    for (char& c : name)
        if (c == '/' || c == '\\') c = '-';  // a trip's name is no folder
    std::string folder = app::GetApp().Settings().GetBackupLogbookDir();
    if (!folder.empty() && folder.back() != '/') folder += '/';
    const auto path = ui->GetSaveFileName(Tr("EXP_TITLE").toStdString(), folder + name + ".gpx", Tr("EXP_FILTER").toStdString());
    if (!path) return;
    std::string file = *path;
    const auto dot = file.find_last_of('.');
    const bool slashAfterDot = dot != std::string::npos && file.find('/', dot) != std::string::npos;
    std::string ext = dot == std::string::npos || slashAfterDot ? std::string() : file.substr(dot + 1);
    for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (ext != "gpx" && ext != "csv") {
        file += ".gpx";
        ext = "gpx";
    }
    const auto r = logbook::ExportTrip(logbook::CLogbookDoc::GetLogbookPath(), trip,
                                       ext == "csv" ? logbook::TripExportFormat::Csv : logbook::TripExportFormat::Gpx,
                                       file, ShipZoneOffset().value_or(0));
    if (!r.ok) {
        ui->ShowText(Tr("EXP_FAILED").arg(QString::fromStdString(file), QString::fromStdString(r.error)).toStdString());
        return;
    }
    QStringList lines{Tr("EXP_DONE").arg(r.entries).arg(r.trackPoints).arg(QString::fromStdString(file))};
    if (ext == "gpx" && r.entriesWithoutPosition > 0) lines << Tr("EXP_LEFT_OUT").arg(r.entriesWithoutPosition);
    if (r.entries == 0 && r.entriesWithoutPosition == 0) lines << Tr("EXP_NO_ENTRIES");
    if (r.trackPoints == 0) lines << Tr("EXP_NO_TRACK");
    ui->ShowInfoText(lines.join(QLatin1Char('\n')).toStdString());
}

void CDlgLbReise::OnTripStatistics() {
    if (m_selected <= 0) return;
    const int trip = m_selected;
    // Modeless beside the trips (the skipper may compare several); a child of
    // this dialog, so the dialog's modality does not lock it out.
    auto* window = new CTripStatisticsWindow(logbook::CLogbookDoc::GetLogbookPath(), trip,
                                             QString::fromStdString(SelectedName()), this);
    window->setModal(false);
    window->show();
    m_lastStatistics = window;
}

void CDlgLbReise::accept() {
    // The trips are written by the trip data dialog; the caller reads the choice from SelectedTrip().
    QDialog::accept();
}

}  // namespace uilogbook
