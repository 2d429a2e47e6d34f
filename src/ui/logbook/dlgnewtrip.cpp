/*
 * Builds a form for one trip's name, remarks, report file, ship's name, total distance and average
 * day's run, and hands the entries to the document. In start mode the fields start empty except
 * the ship's name, proposed from the settings, and OK calls StartTrip. In edit mode the
 * constructor reads trip m_tripId from the document, and OK calls SaveTrip on that id. A refusal
 * from the document is shown and keeps the dialog open.
 */
#include "dlgnewtrip.h"

#include "app/brisvalapp.h"
#include "lbcommon.h"
#include "logbook/logbookdoc.h"
#include "platform/shell.h"
#include "platform/ui.h"
#include "ui/controls/extedit.h"
#include "logbook/columns.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QPushButton>

namespace col = logbook::col;
namespace tables = logbook::tables;

namespace uilogbook {

CDlgNewTrip::CDlgNewTrip(logbook::CLogbookDoc& doc, Mode mode, QWidget* parent, int tripId)
    : QDialog(parent), m_doc(doc), m_mode(mode), m_tripId(tripId > 0 ? tripId : doc.GetCurrentTrip()), m_trip(new uicontrols::CExtEdit(this, 255)),
      m_remarks(new uicontrols::CExtEdit(this, 255)), m_report(new uicontrols::CExtEdit(this, 255)),
      m_ship(new uicontrols::CExtEdit(this, 50)), m_total(new uicontrols::CNumEdit(this, 2, 0.0, 99999.0)),
      m_average(new uicontrols::CNumEdit(this, 2, 0.0, 99999.0)) {
    setWindowTitle(mode == Mode::Edit ? Msg(30876) : Tr("LB_NEW_TRIP_TITLE"));
    auto* form = new QFormLayout;
    form->addRow(Msg(30824), m_trip);
    form->addRow(Msg(30826), m_remarks);
    auto* report = new QHBoxLayout;
    auto* choose = new QPushButton(QStringLiteral("..."), this);
    // Without auto-default, focus on the chooser button does not make it the default button, so
    // Enter is not taken over by it.
    choose->setAutoDefault(false);
    report->addWidget(m_report, 1);
    report->addWidget(choose);
    form->addRow(Msg(30827), report);
    form->addRow(Msg(30501), m_ship);
    form->addRow(Msg(30825), m_total);
    form->addRow(Msg(30823), m_average);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    auto* box = new QVBoxLayout(this);
    box->addLayout(form);
    box->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &CDlgNewTrip::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CDlgNewTrip::reject);
    connect(choose, &QPushButton::clicked, this, &CDlgNewTrip::ChooseReport);

    // Start mode returns here: nothing is read from the document.
    if (mode == Mode::Start) {
        m_ship->SetTextValue(QString::fromStdString(app::GetApp().Settings().GetDefaultShipsName()));
        return;
    }
    // An exception while reading is shown as message 30785, and fields not yet loaded stay empty;
    // the dialog still opens.
    try {
        auto trips = m_doc.ReadTrip(m_tripId);
        // An empty result, or one without a current record, loads nothing.
        if (trips && trips->HasCurrent()) {
            LoadText(*m_trip, trips->GetField(col::Reise));
            LoadText(*m_remarks, trips->GetField(col::Bemerkungen));
            LoadText(*m_report, trips->GetField(col::Reisebericht));
            LoadText(*m_ship, trips->GetField(col::Schiffsname));
            LoadNumber(*m_total, trips->GetField(col::GesamtStrecke));
            LoadNumber(*m_average, trips->GetField(col::Durchschnitts_Etmal));
        }
    } catch (...) {
        if (platform::Ui* ui = GetUi()) ui->ShowMessage(30785, {CurrentErrorText()});
    }
}

void CDlgNewTrip::accept() {
    // Both numbers must pass validation first; otherwise the dialog stays open and nothing is
    // saved.
    if (!m_average->Validate() || !m_total->Validate()) return;
    logbook::TripFields fields;
    fields.name = m_trip->text().toStdString();
    fields.remarks = m_remarks->text().toStdString();
    fields.report = m_report->text().toStdString();
    fields.shipsName = m_ship->text().toStdString();
    fields.totalNm = m_total->GetValue();
    fields.averageRunNm = m_average->GetValue();
    const logbook::OpResult result = m_mode == Mode::Start ? m_doc.StartTrip(fields) : m_doc.SaveTrip(m_tripId, fields);
    // A refused result is shown, and the dialog stays open so the entries can be corrected.
    if (!result) {
        ShowRefusal(result);
        return;
    }
    QDialog::accept();
}

void CDlgNewTrip::ChooseReport() {
    platform::Ui* ui = GetUi();
    if (!ui) return;
    const QFileInfo current(m_report->text());
    // The chooser starts in the folder of the current report path when that folder exists,
    // otherwise in the user data folder. For example, an empty field and trip name Baltic propose
    // Baltic.doc in the user data folder.
    QString folder = !m_report->text().isEmpty() && current.dir().exists() ? current.absolutePath()
                                                                           : QString::fromStdString(app::GetApp().Settings().GetUserDataDir());
    const QString name = !m_report->text().isEmpty() ? current.fileName() : m_trip->text() + QStringLiteral(".doc");
    // An empty folder leaves just the file name as the start.
    const QString start = folder.isEmpty() ? name : folder + QLatin1Char('/') + name;
    const auto chosen = ui->GetOpenFileName(Tr("LB_TRIP_REPORT").toStdString(), start.toStdString(),
                                            qtTrId("TRIP_REPORT_FILTER").toStdString());
    if (!chosen) return;
    m_report->SetTextValue(QString::fromStdString(*chosen));
    // A chosen file that exists is opened at once with the platform shell; a new name is only
    // stored in the field.
    if (QFileInfo::exists(QString::fromStdString(*chosen))) {
        if (platform::Shell* shell = app::GetApp().GetShell()) shell->Open(*chosen);
    }
}

}  // namespace uilogbook
