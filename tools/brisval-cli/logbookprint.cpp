// brisval-cli logbook print: a logbook report into a PDF or HTML file, as the
// print dialog exports it, for scripts. It never marks days as printed and
// never stores the chosen report as the default.
#include "commands.h"
#include "consoleservices.h"

#include "app/brisvalapp.h"
#include "logbook/logbookdoc.h"
#include "logbook/logbookreport.h"

#ifdef BRISVAL_CLI_PDF
#include "ui/report/reportpainter.h"

#include <QGuiApplication>
#endif

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <iostream>

namespace cli {

namespace {

// Exit status 2 is the one main's usage text gives for unreadable arguments, so scripts can tell a
// bad call from a failed print.
int PrintUsage() {
    std::cerr << Text("CLI_USAGE_PRINT");
    return 2;
}

// Only ten-character text reaches the parser, and the midnight suffix lets a bare YYYY-MM-DD go
// through the date-and-time parser; an empty --from or --to gives nullopt here.
std::optional<outside::CSystemTime> IsoDate(const std::string& s) {
    if (s.size() != 10) return std::nullopt;
    return outside::CSystemTime::FromIsoText(s + " 00:00:00");
}

// The extension is compared in lower case, so "Report.PDF" and "report.Html" are accepted; the
// unsigned char cast keeps std::tolower defined for bytes above 127.
std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

#ifdef BRISVAL_CLI_PDF
// Draws PDF pages with Qt's fonts; a command needs no display for that.
class PdfOutput : public report::ReportOutput {
public:
    // Only ExportPdf produces anything; preview and printing report an error text and return
    // false, so a command never opens a window or a printer.
    bool Preview(const report::ReportJob&, std::string& error) override {
        error = Text("CLI_NO_PREVIEW");
        return false;
    }
    bool Print(const report::ReportJob&, bool, int, std::string& error) override {
        error = Text("CLI_NO_PRINTING");
        return false;
    }
    // The application object is created only when none exists yet; an offscreen platform is chosen
    // unless the caller already set QT_QPA_PLATFORM. argc and argv are static because Qt requires
    // them to stay valid as long as the application object lives.
    bool ExportPdf(const report::ReportJob& job, const std::string& path, std::string& error) override {
        if (!QGuiApplication::instance()) {
            if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
            static int argc = 1;
            static char name[] = "brisval-cli";
            static char* argv[] = {name, nullptr};
            m_app = std::make_unique<QGuiApplication>(argc, argv);
        }
        return uireport::WritePdf(job, path, error);
    }

private:
    // Holds the application created in ExportPdf and destroys it with this object; it stays null
    // when an application already existed.
    std::unique_ptr<QGuiApplication> m_app;
};
#endif

}  // namespace

// The loop starts at index 1, so the first argument is never read as an option.
int LogbookPrint(const Args& args) {
    std::string dataDir, reportName, out, fromText, toText;
    // Counts the range choices given; a repeated --all counts twice, so "--all --all" also ends in
    // the usage text.
    int ranges = 0;
    bool sinceLast = false;
    for (size_t i = 1; i < args.size(); ++i) {
        const std::string& a = args[i];
        // An option given as the last argument has no value and falls through to the usage text.
        const bool hasValue = i + 1 < args.size();
        if (a == "--data" && hasValue) dataDir = args[++i];
        else if (a == "--report" && hasValue) reportName = args[++i];
        else if (a == "--out" && hasValue) out = args[++i];
        else if (a == "--from" && hasValue) fromText = args[++i];
        else if (a == "--to" && hasValue) toText = args[++i];
        else if (a == "--all") ++ranges;
        else if (a == "--since-last") sinceLast = true, ++ranges;
        else return PrintUsage();
    }
    // --from and --to together count as one range choice, and both must be given.
    const bool between = !fromText.empty() || !toText.empty();
    if (between) ++ranges;
    if (out.empty() || ranges > 1 || (between && (fromText.empty() || toText.empty()))) return PrintUsage();
    if (ranges == 0) sinceLast = true;  // as the print dialog starts
    const auto from = IsoDate(fromText), to = IsoDate(toText);
    if (between && (!from || !to)) {
        Error("CLI_DATE_FORMAT");
        return 2;
    }
    // A --to equal to --from is accepted and gives a one-day range.
    if (between && *to < *from) {
        Error("CLI_TO_BEFORE_FROM");
        return 2;
    }
    // The extension alone picks the format: "log.pdf" gives PDF, "log.htm" or "log.html" gives
    // HTML, and anything else fails with status 2 before the logbook is opened.
    const std::string ext = Lower(std::filesystem::path(out).extension().string());
    report::ExportType type;
    if (ext == ".pdf") type = report::ExportType::Pdf;
    else if (ext == ".htm" || ext == ".html") type = report::ExportType::Html;
    else {
        Error("CLI_PRINT_EXTENSION");
        return 2;
    }

    ConsoleSession session(dataDir);

    logbook::CLogbookDoc doc;
    // The output path is checked only after the logbook opens; either failure ends with status 1.
    if (!session.OpenLogbook(doc) || !OutputWritable(out)) return 1;
    std::string language = session.application.Settings().GetLanguage();
    // The report file follows the language in the settings; an empty language, or a missing file
    // for it, falls back to the English file.
    std::string file = logbook::LogbookReportFile(session.application.Paths().GetProgramDir(), language);
    if (language.empty() || !std::filesystem::exists(file))
        file = logbook::LogbookReportFile(session.application.Paths().GetProgramDir(), "English");

#ifdef BRISVAL_CLI_PDF
    PdfOutput pdf;
    report::ReportOutput* output = &pdf;
#else
    report::ReportOutput* output = nullptr;
#endif
    logbook::CLogbookReport report(doc, output, &session.ui, file, reportName);
    const auto& names = report.GetReportNames();
    if (names.empty()) {
        session.ui.ShowMessage(30050, {report.GetLastError()});
        return 1;
    }
    // An unknown --report lists every available name on standard error; with no --report, the
    // report's own selection is used.
    if (!reportName.empty() && std::find(names.begin(), names.end(), reportName) == names.end()) {
        Error("CLI_NO_REPORT", {reportName, file});
        for (const auto& n : names) std::cerr << "  " << n << "\n";
        return 1;
    }
    report::DateRange range;
    if (between) range = report::DateRange::Between(*from, *to);
    else if (sinceLast) {
        // Without a next print date the range keeps its default value.
        const outside::CSystemTime next = doc.GetNextPrintDate();
        if (!next.IsNoTime()) range = report::DateRange::Since(next);
    }
    if (!report.Prepare(report.GetSelectedName(), range)) {
        session.ui.ShowMessage(30050, {report.GetLastError()});
        return 1;
    }
    logbook::LogbookReportOptions options;
    options.printChecks = session.application.Settings().GetPrintChecks();
    options.printWithChangedProtocol = session.application.Settings().GetPrintWithChangedProtocol() != 0;
    report.SetOptions(options);
    // Report kind 1 skips this check; every other kind fails with message 30035 when its day
    // filter matches no day.
    if (report.GetReportKind() != 1 && doc.CountDays(report.GetDayFilter()) == 0) {
        session.ui.ShowMessage(30035);
        return 1;
    }
    if (!report.Export(out, type)) {
        session.ui.ShowMessage(30050, {report.GetLastError()});
        return 1;
    }
    Say("CLI_PRINT_WRITTEN", {out, report.GetSelectedName()});
    return 0;
}

}  // namespace cli
