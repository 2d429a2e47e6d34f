/*
 * Shows a print dialog for the logbook with a report format, a range of days (all, by dates, or
 * since the last printout), printer choice, copies and an optional preview. Each change of format,
 * range or preview calls PrepareAndRender, which prepares the CLogbookReport on the selected range
 * and refreshes the preview. Print and Export prepare again through ReadyToOutput. Printing a day
 * report marks its days 1 first, then sets them to 2 and saves the printed-until point when the
 * skipper confirms, or sets them back to 0 otherwise. m_inAction keeps these actions from nesting,
 * and a 200 ms timer enables the controls by whether the output is busy.
 */
#include "dlgprintlogbook.h"

#include "ui/report/exportchoice.h"

#include "app/brisvalapp.h"
#include "lbcommon.h"
#include "logbook/logbookdoc.h"
#include "logbook/logbookreport.h"
#include "platform/clock.h"
#include "platform/ui.h"
#include "ui/controls/extedit.h"
#include "ui/report/qtreportoutput.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPrintPreviewWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>
#include <QVBoxLayout>

namespace uilogbook {

namespace {

// Keeps the wait cursor up for the length of a scope.
struct WaitCursor {
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
};

// Clears a flag whatever way a scope ends.
struct FlagScope {
    explicit FlagScope(bool& flag) : m_flag(flag) { m_flag = true; }
    ~FlagScope() { m_flag = false; }
    bool& m_flag;
};

// Uses the app's clock when there is one, otherwise the local system time.
outside::CSystemTime Today() {
    platform::Clock* clock = app::GetApp().GetClock();
    return clock ? clock->Now() : outside::CSystemTime::CurrentLocal();
}

}  // namespace

CDlgPrintLogbook::CDlgPrintLogbook(logbook::CLogbookDoc& doc, QWidget* parent, report::ReportOutput* output)
    : QDialog(parent), m_doc(doc), m_output(output), m_format(new QComboBox(this)), m_range(new QComboBox(this)),
      m_from(new uicontrols::CTimeEdit(this, uicontrols::CTimeEdit::Kind::Date)),
      m_to(new uicontrols::CTimeEdit(this, uicontrols::CTimeEdit::Kind::Date)),
      m_printerChoice(new QCheckBox(Tr("PRN_PRINTER_CHOICE"), this)), m_copies(new QSpinBox(this)),
      m_showPreview(new QCheckBox(Tr("PRN_SHOW_PREVIEW"), this)), m_print(new QPushButton(Tr("PRN_PRINT"), this)),
      m_export(new QPushButton(Tr("PRN_EXPORT"), this)), m_refresh(new QPushButton(Tr("PRN_REFRESH"), this)),
      m_cancel(new QPushButton(Tr("PRN_CANCEL"), this)), m_busy(new QProgressBar(this)), m_timer(new QTimer(this)) {
    setObjectName(QStringLiteral("CDlgPrintLogbook"));
    setWindowTitle(Tr("PRN_PRINT_TITLE"));
    setSizeGripEnabled(true);
    // Without a given output, the dialog makes its own Qt output, owned by m_ownOutput, together
    // with the preview widget that shows it.
    if (!m_output) {
        m_ownOutput = std::make_unique<uireport::QtReportOutput>(this);
        m_output = m_ownOutput.get();
        m_preview = m_ownOutput->MakePreviewWidget(this);
    } else {
        // Another output draws no preview here: the place stays empty.
        m_preview = new QWidget(this);
    }
    m_preview->setObjectName(QStringLiteral("preview1166"));
    m_preview->setMinimumSize(360, 300);

    m_range->addItems({Tr("PRN_RANGE_ALL"), Tr("PRN_RANGE_DATES"), Tr("PRN_RANGE_SINCE")});
    m_copies->setRange(1, 200);
    m_copies->setValue(1);
    // An indeterminate bar while a report is prepared or written.
    m_busy->setRange(0, 0);
    m_busy->setTextVisible(false);
    m_busy->setMaximumWidth(160);
    m_busy->setFormat(Tr("PRN_WORKING"));
    m_busy->setToolTip(Tr("PRN_WORKING"));
    m_busy->hide();

    auto* controls = new QGridLayout;
    auto label = [this](const char* id, QWidget* buddy) {
        auto* l = new QLabel(Tr(id), this);
        l->setBuddy(buddy);
        return l;
    };
    controls->addWidget(label("PRN_FORMAT", m_format), 0, 0);
    controls->addWidget(m_format, 0, 1);
    controls->addWidget(label("PRN_RANGE", m_range), 0, 2);
    controls->addWidget(m_range, 0, 3);
    controls->addWidget(label("PRN_FROM_DATE", m_from), 1, 0);
    controls->addWidget(m_from, 1, 1);
    controls->addWidget(label("PRN_TO_DATE", m_to), 1, 2);
    controls->addWidget(m_to, 1, 3);
    controls->addWidget(m_printerChoice, 2, 0, 1, 2);
    controls->addWidget(label("PRN_COPIES", m_copies), 2, 2);
    controls->addWidget(m_copies, 2, 3);
    controls->addWidget(m_showPreview, 3, 0, 1, 2);
    controls->setColumnStretch(1, 1);
    controls->setColumnStretch(3, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_print);
    buttons->addWidget(m_export);
    buttons->addWidget(m_refresh);
    buttons->addWidget(m_busy);
    buttons->addStretch(1);
    buttons->addWidget(m_cancel);

    auto* box = new QVBoxLayout(this);
    box->addLayout(controls);
    box->addLayout(buttons);
    box->addWidget(m_preview, 1);
    resize(900, 760);

    const base::CSettings& settings = app::GetApp().Settings();
    const int range = settings.GetPrintRange();
    // A stored range outside 0..2 falls back to since-last-printout.
    m_range->setCurrentIndex(range >= 0 && range <= 2 ? range : RangeSinceLastPrintout);
    m_printerChoice->setChecked(settings.GetPrinterChoice() != 0);
    m_showPreview->setChecked(settings.GetShowPrintPreview() != 0);
    // The start date is the document's next print date when one exists.
    const outside::CSystemTime next = m_doc.GetNextPrintDate();
    if (!next.IsNoTime()) {
        m_from->SetValue(next);
    } else {
        // Nothing printed yet: the logbook's first day.
        const outside::CSystemTime first = m_doc.GetFirstEntryDate();
        m_from->SetValue(first.IsNoTime() ? Today() : first);
    }
    m_to->SetValue(Today());
    m_preview->setVisible(m_showPreview->isChecked());

    // When the report calls the lambda, it stores the given report name as the default in the
    // settings.
    m_report = std::make_unique<logbook::CLogbookReport>(
        m_doc, m_output, GetUi(),
        logbook::LogbookReportFile(app::GetApp().Paths().GetProgramDir(), settings.GetLanguage()),
        settings.GetDefaultLogbookReport(),
        [](const std::string& name) { app::GetApp().Settings().SetDefaultLogbookReport(name); });
    {
        // While the combo is filled, m_filling keeps the currentIndexChanged handler from
        // preparing the report for each added item and for the selection of the stored one.
        FlagScope filling(m_filling);
        for (const std::string& name : m_report->GetReportNames()) m_format->addItem(QString::fromStdString(name));
        m_format->setCurrentIndex(m_report->GetSelectedIndex());
    }
    if (m_format->count() == 0) {
        // A missing or damaged report file: say why, and offer nothing that cannot work.
        ShowReportError();
        for (QWidget* w : {static_cast<QWidget*>(m_print), static_cast<QWidget*>(m_export),
                           static_cast<QWidget*>(m_refresh)})
            w->setEnabled(false);
    }

    connect(m_format, &QComboBox::currentIndexChanged, this, [this] {
        if (!m_filling) PrepareAndRender();
    });
    connect(m_range, &QComboBox::currentIndexChanged, this, [this] { PrepareAndRender(); });
    connect(m_showPreview, &QCheckBox::toggled, this, [this](bool on) {
        m_preview->setVisible(on);
        PrepareAndRender();
    });
    connect(m_refresh, &QPushButton::clicked, this, [this] { PrepareAndRender(); });
    connect(m_print, &QPushButton::clicked, this, &CDlgPrintLogbook::OnPrint);
    connect(m_export, &QPushButton::clicked, this, &CDlgPrintLogbook::OnExport);
    connect(m_cancel, &QPushButton::clicked, this, &CDlgPrintLogbook::OnCancel);
    connect(m_timer, &QTimer::timeout, this, &CDlgPrintLogbook::OnTimer);
    // The filter makes Refresh the default button while a date edit has focus and the preview is
    // shown; leaving the edit makes Print the default again.
    m_from->installEventFilter(this);
    m_to->installEventFilter(this);
    m_print->setDefault(true);

    // m_opening marks the first render, so a preview that fails during construction is recorded in
    // m_closedAtOpening.
    m_timer->start(200);
    m_opening = true;
    if (m_format->count() > 0) PrepareAndRender();
    m_opening = false;
    UpdateDateControls();
}

CDlgPrintLogbook::~CDlgPrintLogbook() {
    m_timer->stop();
    // The report renders into the output: it goes first.
    m_report.reset();
}

// Any report kind other than 1 counts as a day report, which has days to date and mark; no report
// counts as none.
bool CDlgPrintLogbook::IsDayReport() const { return m_report && m_report->GetReportKind() != 1; }

bool CDlgPrintLogbook::IsOutputBusy() const { return m_output && m_output->IsBusy(); }

// The date edits and Refresh are enabled only for the by-date range of a day report; Refresh also
// needs at least one format.
void CDlgPrintLogbook::UpdateDateControls() {
    const bool dates = m_range->currentIndex() == RangeByDate && IsDayReport();
    m_from->setEnabled(dates);
    m_to->setEnabled(dates);
    m_refresh->setEnabled(dates && m_format->count() > 0);
}

// Index 0, and any index not handled below, gives all days.
report::DateRange CDlgPrintLogbook::SelectedRange() const {
    switch (m_range->currentIndex()) {
        case RangeByDate: {
            // An unreadable date leaves its side open.
            report::DateRange r;
            r.from = m_from->GetValue();
            r.to = m_to->GetValue();
            return r;
        }
        case RangeSinceLastPrintout: {
            const outside::CSystemTime next = m_doc.GetNextPrintDate();
            // Nothing printed yet: every day is still to be printed.
            return next.IsNoTime() ? report::DateRange::All() : report::DateRange::Since(next);
        }
        default: return report::DateRange::All();
    }
}

// Fails without a report or with no format selected. The options are read from the settings on
// each call.
bool CDlgPrintLogbook::Prepare() {
    if (!m_report || m_format->currentIndex() < 0) return false;
    logbook::LogbookReportOptions options;
    const base::CSettings& settings = app::GetApp().Settings();
    options.printChecks = settings.GetPrintChecks();
    options.printWithChangedProtocol = settings.GetPrintWithChangedProtocol() != 0;
    m_report->SetOptions(options);
    return m_report->Prepare(m_format->currentText().toStdString(), SelectedRange());
}

// Processing events without user input lets the bar paint before the long work, while no click can
// start a second action.
void CDlgPrintLogbook::ShowWorking(bool on) {
    m_busy->setVisible(on);
    if (on) QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

// Prefers the report's last error. With none, the no-reports text names the expected report file
// for the program folder and language.
void CDlgPrintLogbook::ShowReportError() {
    std::string error = m_report ? m_report->GetLastError() : std::string();
    if (error.empty())
        error = Tr("PRN_NO_REPORTS").arg(QString::fromStdString(logbook::LogbookReportFile(
                        app::GetApp().Paths().GetProgramDir(), app::GetApp().Settings().GetLanguage())))
                    .toStdString();
    if (platform::Ui* ui = GetUi()) ui->ShowMessage(30050, {error});
}

// Re-entry during an action returns false at once. A failing preview refresh closes the dialog as
// rejected.
bool CDlgPrintLogbook::PrepareAndRender() {
    if (m_inAction) return false;
    FlagScope action(m_inAction);
    UpdateDateControls();
    WaitCursor wait;
    ShowWorking(true);
    const bool prepared = Prepare();
    bool ok = prepared;
    if (prepared && m_showPreview->isChecked()) {
        if (!m_report->Refresh()) {
            ShowWorking(false);
            ShowReportError();
            m_closedAtOpening = m_opening;
            done(QDialog::Rejected);
            return false;
        }
    }
    ShowWorking(false);
    // A failed prepare is reported here only when formats exist, because an empty list was already
    // reported in the constructor.
    if (!prepared && m_format->count() > 0) ShowReportError();
    UpdateDateControls();
    return ok;
}

// For a day report it also counts the filtered days. Zero days shows message 30035 and stops the
// output, as a negative count does.
bool CDlgPrintLogbook::ReadyToOutput() {
    if (!Prepare()) {
        ShowReportError();
        return false;
    }
    if (!IsDayReport()) return true;
    const int days = m_doc.CountDays(m_report->GetDayFilter());
    if (days < 0) return false;  // the document has reported it
    if (days == 0) {
        if (platform::Ui* ui = GetUi()) ui->ShowMessage(30035);
        return false;
    }
    return true;
}

void CDlgPrintLogbook::OnPrint() {
    if (m_inAction || IsOutputBusy()) return;
    FlagScope action(m_inAction);
    if (!ReadyToOutput()) return;
    // The kind and filter are read after ReadyToOutput, which has just prepared the report for the
    // current choices.
    const bool dayReport = IsDayReport();
    const db::Filter days = m_report->GetDayFilter();
    // The days go to the printer marked 1; the answer below settles them.
    if (dayReport && !m_doc.MarkDaysBeingPrinted(days)) return;
    // The OnTimer call right after Print re-enables both buttons if the output is already idle;
    // otherwise a later tick does.
    m_print->setEnabled(false);
    m_export->setEnabled(false);
    const bool printed = m_report->Print(m_printerChoice->isChecked(), m_copies->value());
    OnTimer();
    platform::Ui* ui = GetUi();
    if (!printed) {
        if (ui) ui->ShowMessage(30053, {m_report->GetLastError()});
        // Only a day report covers days; a summary must not touch the marks of all of them.
        // A failed marking has been shown by the document; the days keep their marks.
        if (dayReport && !m_doc.MarkDays(days, 0)) return;
        return;
    }
    // A summary that printed closes the dialog without a question and without marks.
    if (!dayReport) {
        done(QDialog::Accepted);
        return;
    }
    // Confirming the printout sets the days to 2 and stores the printed-until point before
    // closing. Declining sets them back to 0 and keeps the dialog open.
    if (ui && ui->AskYesNo(30863)) {
        // The document has shown why the marks could not be set; the dialog stays for another try.
        if (!m_doc.MarkDays(days, 2)) return;
        m_doc.SavePrintedUntil();
        done(QDialog::Accepted);
        return;
    }
    if (!m_doc.MarkDays(days, 0)) return;
}

void CDlgPrintLogbook::OnExport() {
    if (m_inAction || IsOutputBusy()) return;
    FlagScope action(m_inAction);
    if (!ReadyToOutput()) return;
    const base::CSettings& settings = app::GetApp().Settings();
    const QString html = Tr("PRN_FILTER_HTML");
    const QString pdf = Tr("PRN_FILTER_PDF");
    // The chooser starts in the stored export folder.
    QFileDialog chooser(this, Tr("PRN_EXPORT_TITLE"), QString::fromStdString(settings.GetDefaultExportDir()));
    chooser.setObjectName(QStringLiteral("ExportFileDialog"));
    chooser.setAcceptMode(QFileDialog::AcceptSave);
    chooser.setFileMode(QFileDialog::AnyFile);
    chooser.setNameFilters({html, pdf});
    chooser.setOption(QFileDialog::DontUseNativeDialog, true);
    // A cancel, or no chosen file, returns without touching the settings.
    if (ExecDialog(chooser) != QDialog::Accepted || chooser.selectedFiles().isEmpty()) return;
    QString path = chooser.selectedFiles().constFirst();
    const bool pdfFilter = chooser.selectedNameFilter() == pdf;
    // The folder of the chosen path, with a trailing slash, becomes the next default.
    settings.SetDefaultExportDir(QFileInfo(path).absolutePath().toStdString() + "/");
    // The export type comes from the path together with whether the PDF filter was chosen.
    const report::ExportType type = uireport::ChooseExportType(path, pdfFilter);
    WaitCursor wait;
    ShowWorking(true);
    const bool ok = m_report->Export(path.toStdString(), type);
    ShowWorking(false);
    if (!ok) ShowReportError();
}

// Runs every 200 ms and after each print. While the output is busy, the choosing controls are
// disabled and the bar is shown. The bar is hidden only when no action runs, because an action
// hides it itself.
void CDlgPrintLogbook::OnTimer() {
    const bool busy = IsOutputBusy();
    const bool haveReports = m_format->count() > 0;
    m_print->setEnabled(!busy && haveReports);
    m_export->setEnabled(!busy && haveReports);
    m_showPreview->setEnabled(!busy);
    m_format->setEnabled(!busy);
    m_range->setEnabled(!busy);
    if (busy) {
        m_busy->show();
    } else if (!m_inAction) {
        m_busy->hide();
    }
}

// A running job is aborted and the dialog stays open; otherwise Cancel goes through reject.
void CDlgPrintLogbook::OnCancel() {
    if (IsOutputBusy()) {
        m_output->Abort();
        return;
    }
    reject();
}

void CDlgPrintLogbook::reject() {
    // Esc and the close box while a job runs abort the job; the dialog stays.
    if (IsOutputBusy()) {
        m_output->Abort();
        return;
    }
    QDialog::reject();
}

void CDlgPrintLogbook::closeEvent(QCloseEvent* event) {
    // A close request while the output is busy is ignored, so the window stays open.
    if (IsOutputBusy()) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

// Every event is passed on; the filter only moves the default button.
bool CDlgPrintLogbook::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_from || watched == m_to) {
        if (event->type() == QEvent::FocusOut) {
            m_print->setDefault(true);
        } else if (event->type() == QEvent::FocusIn && m_showPreview->isChecked()) {
            m_refresh->setDefault(true);
        }
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace uilogbook
