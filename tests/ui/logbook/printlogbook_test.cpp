// The print dialog over a small logbook and a small report file: the three
// ranges, the print flow with its marks and question, export names and types,
// and the busy state. The output is a recording one, so no printer is needed.
#include "lbuitestfixture.h"

#include "logbook/logbookreport.h"
#include "report/datareport.h"
#include "ui/controls/extedit.h"
#include "ui/logbook/dlgprintlogbook.h"
#include "ui/logbook/logbookframe.h"
#include "ui/logbook/logbookinputview.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QMdiArea>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>

#include <fstream>

using uilogbook::CDlgPrintLogbook;

namespace {

// Days of 31 May (printed up to its evening), 1 and 2 June, all waiting to be marked.
const char* kDays = R"(
INSERT INTO Reisen (ID, Reise) VALUES (1, 'Ostsee');
INSERT INTO Tage (ID, Reise, Datum, Printed) VALUES (1, 1, '2024-05-31 12:00:00', 1),
  (2, 1, '2024-06-01 12:00:00', 1), (3, 1, '2024-06-02 12:00:00', 1);
INSERT INTO Eintraege (ID, Tag, Zeit, Bemerkungen) VALUES (10, 1, '2024-05-31 08:00:00', 'Kiel'),
  (11, 2, '2024-06-01 09:00:00', 'Marstal'), (12, 3, '2024-06-02 10:00:00', 'Svendborg');
UPDATE Settings SET CurrentTrip = 1, CurrentEntry = 12, PrintedUntil = '2024-05-31 18:00:00';
)";

// A day report and a trip list of kind 1.
const char* kReports = R"(<?xml version="1.0" encoding="UTF-8"?>
<reports>
  <report name="Tagesseiten" kind="0">
    <source>SELECT t.ID AS TagID, t.Datum, e.Zeit, e.Bemerkungen FROM Tage t LEFT JOIN Eintraege e ON e.Tag = t.ID</source>
    <order-by>Datum, Zeit</order-by>
    <band type="group-header" column="TagID" height="8"><value column="Datum" format="date" width="40"/></band>
    <band type="detail" height="6"><value column="Bemerkungen" width="80"/></band>
  </report>
  <report name="Reisen" kind="1">
    <source>SELECT ID, Reise FROM Reisen</source>
    <band type="detail" height="6"><value column="Reise" width="80"/></band>
  </report>
</reports>
)";

// Records what the dialog asks of the print component.
class RecordingOutput : public report::ReportOutput {
public:
    // Counts previews; the print tests expect exactly one, made when the dialog opens.
    bool Preview(const report::ReportJob&, std::string&) override {
        ++previews;
        return true;
    }
    // Records whether a printer choice was asked for and how many copies; a set printerError is
    // handed back and makes the print fail.
    bool Print(const report::ReportJob&, bool choosePrinter, int copies, std::string& error) override {
        prints.push_back({choosePrinter, copies});
        if (!printerError.empty()) error = printerError;
        return printerError.empty();
    }
    // Records only PDF paths; an HTML export never reaches this output and is checked as a written
    // file instead.
    bool ExportPdf(const report::ReportJob&, const std::string& path, std::string&) override {
        pdfs.push_back(path);
        return true;
    }
    // Polled by the dialog's timer to disable its controls while output runs.
    bool IsBusy() const override { return busy; }
    // Counted so the busy test can see each cancel route abort the output.
    void Abort() override { ++aborts; }

    int previews = 0;
    std::vector<std::pair<bool, int>> prints;
    std::vector<std::string> pdfs;
    std::string printerError;
    bool busy = false;
    int aborts = 0;
};

}  // namespace

class PrintLogbookTest : public LbUiTest {
protected:
    void SetUp() override {
        LbUiTest::SetUp();
        // The clock stands at noon on 10 June, after all days of kDays and before the 11 June day
        // that one test adds.
        clock.now = outside::CSystemTime(2024, 6, 10, 12, 0, 0);
        // The dialog reads its reports from this language folder under the program directory; one
        // test removes the file again.
        const std::string dir = app->Paths().GetProgramDir() + "reports/English/";
        std::filesystem::create_directories(dir);
        std::ofstream(dir + "logbuch_reports.xml") << kReports;
    }
    // Joins the Printed marks of days 1 to 3, with "-" for NULL: "121" means days 1 and 3 hold 1
    // and day 2 holds 2.
    std::string Marks() {
        std::string out;
        for (int id = 1; id <= 3; ++id) {
            const db::Value v = Query("SELECT Printed FROM Tage WHERE ID = " + std::to_string(id));
            out += v.IsNull() ? "-" : std::to_string(v.AsInt());
        }
        return out;
    }
    std::string PrintedUntil() { return Query("SELECT PrintedUntil FROM Settings").AsText(); }
    bool Shown(int id) { return ui.HasMessage(id); }

    RecordingOutput output;
};

TEST_F(PrintLogbookTest, SinceTheLastPrintoutStartsTheDayAfterAndYesMarksTheDays) {
    OpenLogbook(kDays);
    CDlgPrintLogbook d(*doc, nullptr, &output);
    // The default range is the one since the last printout.
    EXPECT_EQ(d.RangeCombo()->currentIndex(), CDlgPrintLogbook::RangeSinceLastPrintout);
    // Both reports of the file are offered, and the day report comes first.
    EXPECT_EQ(d.FormatCombo()->count(), 2);
    EXPECT_EQ(d.FormatCombo()->currentText(), QStringLiteral("Tagesseiten"));
    // PrintedUntil on the last day of May: the range opens on 1 June.
    EXPECT_EQ(d.FromEdit()->text(), QStringLiteral("01.06.2024"));
    // The range has a start and, as the next line shows, no end.
    ASSERT_TRUE(d.SelectedRange().from);
    EXPECT_EQ(d.SelectedRange().from->ToIsoText().substr(0, 10), "2024-06-01");
    EXPECT_FALSE(d.SelectedRange().to);
    EXPECT_FALSE(d.FromEdit()->isEnabled());
    // Day 1, dated before PrintedUntil, is left out; days 2 and 3 remain.
    EXPECT_EQ(doc->CountDays(d.Report()->GetDayFilter()), 2);
    EXPECT_EQ(output.previews, 1);

    d.Copies()->setValue(3);
    d.PrinterChoice()->setChecked(true);
    // Answers yes to the question asked after printing.
    ui.answers.push_back(true);
    d.OnPrint();
    ASSERT_EQ(output.prints.size(), 1u);
    // The copies and printer choice set above reach the output unchanged.
    EXPECT_EQ(output.prints[0], std::make_pair(true, 3));
    ASSERT_EQ(ui.questions.size(), 1u);
    EXPECT_EQ(ui.questions[0].id, 30863);
    EXPECT_EQ(d.result(), QDialog::Accepted);
    // Yes raises days 2 and 3 from 1 to 2; day 1, outside the range, keeps its 1.
    EXPECT_EQ(Marks(), "122");
    // PrintedUntil becomes the document's creation time.
    EXPECT_EQ(PrintedUntil(), doc->GetCreationTime().ToIsoText());
    // The chosen report is the default of the next opening.
    EXPECT_EQ(app->Settings().GetDefaultLogbookReport(), "Tagesseiten");
}

TEST_F(PrintLogbookTest, NoAfterPrintingLeavesTheRangePrintableAgain) {
    OpenLogbook(kDays);
    CDlgPrintLogbook d(*doc, nullptr, &output);
    // Answers no to the question after printing.
    ui.answers.push_back(false);
    d.OnPrint();
    EXPECT_EQ(output.prints.size(), 1u);
    EXPECT_EQ(ui.questions.size(), 1u);
    EXPECT_NE(d.result(), QDialog::Accepted);
    // A No leaves PrintedUntil where it was.
    EXPECT_EQ(PrintedUntil(), "2024-05-31 18:00:00");
    // Days 2 and 3 drop from 1 to 0 rather than staying at 1.
    EXPECT_EQ(Marks(), "100");
    // The same days are still there to print.
    CDlgPrintLogbook again(*doc, nullptr, &output);
    // A new dialog opens on the same 1 June start, so the same days can be printed again.
    EXPECT_EQ(again.FromEdit()->text(), QStringLiteral("01.06.2024"));
    ui.answers.push_back(true);
    again.OnPrint();
    // These days are found again, so the no-days message 30035 of a later test is not shown.
    EXPECT_FALSE(Shown(30035));
    EXPECT_EQ(output.prints.size(), 2u);
    EXPECT_EQ(again.result(), QDialog::Accepted);
}

// New days carry no mark at all: a confirmed printout must still mark them, and
// the next "since the last printout" must start after them, also after a day that
// began after the logbook was opened; a printout said No to leaves them unmarked.
TEST_F(PrintLogbookTest, AConfirmedPrintoutMarksNewDaysAndTheNextRangeStartsAfterThem) {
    // Clears every Printed mark and adds day 4 on 11 June, after the clock's 10 June.
    OpenLogbook(std::string(kDays) +
                "UPDATE Tage SET Printed = NULL;"
                "INSERT INTO Tage (ID, Reise, Datum) VALUES (4, 1, '2024-06-11 12:00:00');"
                "INSERT INTO Eintraege (ID, Tag, Zeit, Bemerkungen) VALUES (13, 4, '2024-06-11 01:00:00', 'Nachtfahrt');");
    {
        CDlgPrintLogbook d(*doc, nullptr, &output);
        ui.answers.push_back(false);
        // No sets days 2 and 3 to 0; day 1 lies before PrintedUntil and keeps its NULL.
        d.OnPrint();
        EXPECT_EQ(Marks(), "-00");
        ui.answers.push_back(true);
        // The same dialog prints again, and this time the answer is yes.
        d.OnPrint();
        EXPECT_EQ(d.result(), QDialog::Accepted);
    }
    EXPECT_EQ(Marks(), "-22");
    // AsInt(-1) would give -1 for NULL, so this shows day 4 got 2 as well.
    EXPECT_EQ(Query("SELECT Printed FROM Tage WHERE ID = 4").AsInt(-1), 2);
    // The end is day 4's date, the day that began after the logbook was opened.
    EXPECT_EQ(PrintedUntil(), "2024-06-11 12:00:00");
    CDlgPrintLogbook again(*doc, nullptr, &output);
    // The next range starts on the day after 11 June and finds no day.
    EXPECT_EQ(again.FromEdit()->text(), QStringLiteral("12.06.2024"));
    EXPECT_EQ(doc->CountDays(again.Report()->GetDayFilter()), 0);
}

TEST_F(PrintLogbookTest, ADayReportWithoutDaysPrintsAndExportsNothing) {
    OpenLogbook(kDays);
    CDlgPrintLogbook d(*doc, nullptr, &output);
    // A range by date enables the date fields and the refresh button.
    d.RangeCombo()->setCurrentIndex(CDlgPrintLogbook::RangeByDate);
    EXPECT_TRUE(d.FromEdit()->isEnabled());
    EXPECT_TRUE(d.RefreshButton()->isEnabled());
    // No day of kDays falls between 3 and 9 June.
    d.FromEdit()->setText(QStringLiteral("03.06.2024"));
    d.ToEdit()->setText(QStringLiteral("09.06.2024"));
    d.OnPrint();
    // Message 30035 is shown and nothing goes to the printer.
    EXPECT_TRUE(Shown(30035));
    EXPECT_TRUE(output.prints.empty());
    ui.messages.clear();
    // Export makes the same check first, before any file dialog is opened.
    d.OnExport();
    EXPECT_TRUE(Shown(30035));
    EXPECT_TRUE(dialogs.empty());  // no file was asked for
    EXPECT_TRUE(output.pdfs.empty());
    EXPECT_TRUE(ui.questions.empty());
    // A refused range marks nothing, and no question was asked.
    EXPECT_EQ(Marks(), "111");

    // Both dates are whole days: 1 June alone holds one day.
    d.FromEdit()->setText(QStringLiteral("01.06.2024"));
    d.ToEdit()->setText(QStringLiteral("01.06.2024"));
    ui.answers.push_back(true);
    d.OnPrint();
    EXPECT_EQ(output.prints.size(), 1u);
    // Only day 2 goes from 1 to 2.
    EXPECT_EQ(Marks(), "121");
}

TEST_F(PrintLogbookTest, AKindOneReportPrintsWithoutTheDayCheckAndWithoutTheQuestion) {
    OpenLogbook(kDays);
    CDlgPrintLogbook d(*doc, nullptr, &output);
    d.RangeCombo()->setCurrentIndex(CDlgPrintLogbook::RangeByDate);
    d.FromEdit()->setText(QStringLiteral("01.01.2020"));
    d.ToEdit()->setText(QStringLiteral("02.01.2020"));
    // The second report of the file is the trip list of kind 1.
    d.FormatCombo()->setCurrentIndex(1);
    EXPECT_EQ(d.Report()->GetReportKind(), 1);
    // The dates mean nothing to it.
    EXPECT_FALSE(d.FromEdit()->isEnabled());
    EXPECT_FALSE(d.RefreshButton()->isEnabled());
    // The 2020 dates hold no day, yet the kind 1 report prints without the 30035 check.
    d.OnPrint();
    EXPECT_FALSE(Shown(30035));
    EXPECT_EQ(output.prints.size(), 1u);
    EXPECT_TRUE(ui.questions.empty());
    EXPECT_EQ(d.result(), QDialog::Accepted);
    // Without the question nothing is marked and PrintedUntil stays.
    EXPECT_EQ(Marks(), "111");
    EXPECT_EQ(PrintedUntil(), "2024-05-31 18:00:00");
}

TEST_F(PrintLogbookTest, APrinterErrorIsShownAndTheDaysStayUnmarked) {
    OpenLogbook(kDays);
    CDlgPrintLogbook d(*doc, nullptr, &output);
    // From now on the recording output fails every print with this text.
    output.printerError = "paper jam";
    d.OnPrint();
    ASSERT_TRUE(Shown(30053));
    bool named = false;
    for (const auto& m : ui.messages)
        if (m.id == 30053 && !m.args.empty()) named = m.args[0].find("paper jam") != std::string::npos;
    EXPECT_TRUE(named);
    EXPECT_TRUE(ui.questions.empty());
    EXPECT_NE(d.result(), QDialog::Accepted);
    // As after a No, days 2 and 3 drop to 0 and PrintedUntil stays.
    EXPECT_EQ(Marks(), "100");
    EXPECT_EQ(PrintedUntil(), "2024-05-31 18:00:00");
}

TEST_F(PrintLogbookTest, ExportTakesTheTypeFromTheNameOrElseFromTheFilter) {
    OpenLogbook(kDays);
    CDlgPrintLogbook d(*doc, nullptr, &output);
    // All days, so the exported HTML must hold the last entry, Svendborg.
    d.RangeCombo()->setCurrentIndex(CDlgPrintLogbook::RangeAll);
    const std::string folder = app->Paths().GetDocumentRoot() + "export/";
    std::filesystem::create_directories(folder);
    struct Row {
        std::string typed;
        int filter;  // 0 HTML, 1 PDF
        std::string written;
        bool pdf;
    };
    // A name without an extension takes the chosen filter's, htm for HTML and pdf for PDF; an
    // extension typed with the name wins over the filter.
    const Row rows[] = {
        {"logbuch", 0, "logbuch.htm", false},   {"logbuch", 1, "logbuch.pdf", true},
        {"seiten.pdf", 0, "seiten.pdf", true},  {"seiten.html", 1, "seiten.html", false},
    };
    for (const Row& r : rows) {
        // Chooses the row's filter and file in the file dialog; any other dialog is rejected.
        answerDialog = [&](QDialog& dialog) {
            auto* chooser = qobject_cast<QFileDialog*>(&dialog);
            if (!chooser) return int(QDialog::Rejected);
            chooser->selectNameFilter(chooser->nameFilters().at(r.filter));
            chooser->selectFile(QString::fromStdString(folder + r.typed));
            return int(QDialog::Accepted);
        };
        output.pdfs.clear();
        d.OnExport();
        const std::string path = folder + r.written;
        // A PDF is written by the output at exactly this path.
        if (r.pdf) {
            ASSERT_EQ(output.pdfs.size(), 1u) << r.typed;
            EXPECT_EQ(output.pdfs[0], path);
        } else {
            EXPECT_TRUE(output.pdfs.empty()) << r.typed;
            std::ifstream in(path);
            const std::string html((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            EXPECT_NE(html.find("Svendborg"), std::string::npos) << r.typed;
        }
        EXPECT_FALSE(Shown(30050)) << r.typed;
    }
    // The folder used is remembered as the next default.
    EXPECT_EQ(app->Settings().GetDefaultExportDir(), folder);
    // Exporting marks nothing and asks nothing.
    EXPECT_TRUE(ui.questions.empty());
    EXPECT_EQ(Marks(), "111");
}

TEST_F(PrintLogbookTest, WhileTheOutputIsBusyCancelAbortsAndTheControlsWait) {
    OpenLogbook(kDays);
    CDlgPrintLogbook d(*doc, nullptr, &output);
    // Shown so that the busy indicator's and dialog's visibility can be checked.
    d.show();
    output.busy = true;
    // The timer asks the output whether it is busy and disables the controls while it is.
    d.OnTimer();
    for (QWidget* w : {static_cast<QWidget*>(d.PrintButton()), static_cast<QWidget*>(d.ExportButton()),
                       static_cast<QWidget*>(d.ShowPreview()), static_cast<QWidget*>(d.FormatCombo()),
                       static_cast<QWidget*>(d.RangeCombo())})
        EXPECT_FALSE(w->isEnabled()) << w->metaObject()->className();
    EXPECT_TRUE(d.BusyIndicator()->isVisible());
    d.OnCancel();
    d.reject();
    // Cancel and reject each abort the output once, and neither closes the dialog while it is
    // busy.
    EXPECT_EQ(output.aborts, 2);
    EXPECT_TRUE(d.isVisible());
    output.busy = false;
    // The next tick sees the output idle and enables the controls again.
    d.OnTimer();
    EXPECT_TRUE(d.PrintButton()->isEnabled());
    EXPECT_TRUE(d.RangeCombo()->isEnabled());
    EXPECT_FALSE(d.BusyIndicator()->isVisible());
    // Once idle, Cancel closes the dialog as rejected.
    d.OnCancel();
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(d.result(), QDialog::Rejected);
}

TEST_F(PrintLogbookTest, AMissingReportFileIsExplainedAndNothingCanBePrinted) {
    // Removed before the dialog is built, so the file is missing when it opens.
    std::filesystem::remove(app->Paths().GetProgramDir() + "reports/English/logbuch_reports.xml");
    OpenLogbook(kDays);
    CDlgPrintLogbook d(*doc, nullptr, &output);
    // Message 30050 explains the missing file, and printing and export are disabled.
    EXPECT_TRUE(Shown(30050));
    EXPECT_FALSE(d.PrintButton()->isEnabled());
    EXPECT_FALSE(d.ExportButton()->isEnabled());
    // Calling OnPrint directly still prints nothing.
    d.OnPrint();
    EXPECT_TRUE(output.prints.empty());
}

TEST_F(PrintLogbookTest, CommandOfTheLogbookWindowOpensTheDialogWithItsPreview) {
    OpenLogbook(kDays);
    QMdiArea area;
    area.resize(1000, 800);
    // No sound object is given to this window.
    QPointer<uilogbook::CLogbookFrame> frame = uilogbook::OpenLogbookWindow(*doc, area, nullptr);
    uilogbook::CLogbookInputView* view = frame->InputView();
    // The input view offers command 32827 while the logbook is open.
    ASSERT_TRUE(view->IsCommandEnabled(32827));
    bool previewShown = false;
    answerDialog = [&](QDialog& dialog) {
        auto* d = qobject_cast<CDlgPrintLogbook*>(&dialog);
        // Looks at the dialog while it is being run: its preview must exist, be shown and not have
        // been closed at opening.
        if (d) previewShown = d->Preview() && !d->Preview()->isHidden() && !d->ClosedAtOpening();
        return int(QDialog::Rejected);
    };
    EXPECT_TRUE(view->HandleCommand(32827));
    // The hook recorded the dialog's class name, so the last dialog run was the print dialog.
    EXPECT_EQ(dialogs.back(), QStringLiteral("uilogbook::CDlgPrintLogbook"));
    EXPECT_TRUE(previewShown);
    EXPECT_FALSE(Shown(30050));
    // The frame is deleted while the area still exists.
    delete frame.data();
}
