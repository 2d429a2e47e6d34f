#include "report/datareport.h"

#include "base/application.h"
#include "base/errors.h"
#include "platform/ui.h"
#include "report/htmlsink.h"

namespace report {

bool ExportHtml(const ReportJob& job, const std::string& path, std::string& error) {
    HtmlFileSink sink(path, job.Definition().name, job.Definition().language);
    try {
        job.Run(sink, ApproxTextMeasure());
        return true;
    } catch (const std::exception& e) {
        error = e.what();
        return false;
    }
}

CDataReport::CDataReport(ReportOutput* output, platform::Ui* ui) : m_output(output), m_ui(ui) {}

CDataReport::~CDataReport() = default;

std::string CDataReport::GetLastError() {
    std::string e;
    e.swap(m_lastError);
    return e;
}

void CDataReport::SetOperationError(const std::string& operation, const std::string& errorText) {
    m_lastError = m_ui ? m_ui->FormatMessage(30801, {operation, errorText}) : operation + ": " + errorText;
    base::Log(m_lastError + "\n", 1);
}

namespace {
// The text of the error being handled: a report error says it all; others by the program's convention.
std::string CurrentErrorText(platform::Ui* ui) {
    try {
        throw;
    } catch (const ReportError& e) {
        return e.what();
    } catch (...) {
        return base::ClassifyException(std::current_exception(), ui).text;
    }
}
}  // namespace

int CDataReport::GetReportKind() const { return m_original ? m_original->kind : -1; }

bool CDataReport::LoadByIndex(int index, const ReportFile& file) {
    m_selectedIndex = index;
    m_selectedName = m_names[static_cast<std::size_t>(index)];
    m_original = file.reports[static_cast<std::size_t>(index)];
    m_loaded = m_original;
    m_job.reset();
    return true;
}

bool CDataReport::SetReportDefinition(const std::string& pathIn, const std::string& wantedIn) {
    // Copies: the caller may pass our own path and selected name, which are cleared below.
    const std::string path = pathIn, wantedName = wantedIn;
    m_definitionPath = path;
    m_selectedName.clear();
    m_selectedIndex = -1;
    m_names.clear();
    m_original.reset();
    m_loaded.reset();
    m_job.reset();
    try {
        const ReportFile file = ReadReportFile(path);
        for (const ReportDefinition& r : file.reports) m_names.push_back(r.name);
        if (m_names.empty()) {
            SetOperationError("SetReportDefinition", path + ": the file holds no reports");
            return false;
        }
        for (std::size_t i = 0; i < m_names.size(); ++i)
            if (!wantedName.empty() && m_names[i] == wantedName) return LoadByIndex(static_cast<int>(i), file);
        for (std::size_t i = 0; i < file.reports.size(); ++i)
            if (file.reports[i].kind != 1) return LoadByIndex(static_cast<int>(i), file);
        return LoadByIndex(0, file);
    } catch (...) {
        SetOperationError("SetReportDefinition", CurrentErrorText(m_ui));
        return false;
    }
}

bool CDataReport::Setup() { return m_loaded.has_value(); }

void CDataReport::SetDataSource(const std::string& databasePath, const db::Filter& filter,
                                const FormatContext& format) {
    m_job = std::make_unique<ReportJob>(*m_loaded, databasePath, filter, format);
}

// Each operation starts from the file's definition, lets Setup adjust it and then
// produces its output; a Setup that failed has left its error and is a failure.
template <class Produce>
bool CDataReport::RunOperation(const char* operation, Produce&& produce) {
    try {
        if (!m_loaded) throw ReportError("no report is selected");
        m_loaded = m_original;
        m_lastError.clear();
        const bool ready = Setup();
        if (!ready && !m_lastError.empty()) return false;
        if (ready) {
            if (!m_job) throw ReportError("the report has no data source");
            std::string error;
            if (!produce(error)) throw ReportError(error);
        }
        SaveSelection();
        return true;
    } catch (...) {
        SetOperationError(operation, CurrentErrorText(m_ui));
        return false;
    }
}

bool CDataReport::Refresh() {
    return RunOperation("Report Refresh", [this](std::string& error) {
        if (!m_output) throw ReportError("there is no preview here");
        return m_output->Preview(*m_job, error);
    });
}

bool CDataReport::Export(const std::string& path, ExportType type) {
    return RunOperation("Report Refresh", [&](std::string& error) {
        if (type == ExportType::Html) return ExportHtml(*m_job, path, error);
        if (m_output) return m_output->ExportPdf(*m_job, path, error);
        error = "PDF files are written by the program with its fonts; choose HTML here";
        return false;
    });
}

bool CDataReport::Print(bool choosePrinter, int copies) {
    return RunOperation("Print", [&](std::string& error) {
        if (!m_output) throw ReportError("there is no printer here");
        return m_output->Print(*m_job, choosePrinter, copies, error);
    });
}

bool CDataReport::SetBandVisible(const std::string& band, bool visible) {
    Band* b = m_loaded ? m_loaded->FindBand(band) : nullptr;
    if (!b) return false;
    b->hidden = !visible;
    return true;
}

bool CDataReport::SetBandVisibleIf(const std::string& band, const std::string& column) {
    Band* b = m_loaded ? m_loaded->FindBand(band) : nullptr;
    if (!b) return false;
    b->hidden = false;
    b->visibleIf = column;
    return true;
}

std::optional<double> CDataReport::GetBandHeight(const std::string& band) const {
    if (!m_loaded) return std::nullopt;
    for (const Band& b : m_loaded->bands)
        if (b.name == band) return b.height;
    return std::nullopt;
}

bool CDataReport::SetBandHeight(const std::string& band, double heightMm) {
    Band* b = m_loaded ? m_loaded->FindBand(band) : nullptr;
    if (!b) return false;
    b->height = std::max(0.0, heightMm);
    return true;
}

bool CDataReport::SetFieldVisible(const std::string& field, bool visible) {
    Field* f = m_loaded ? m_loaded->FindField(field) : nullptr;
    if (!f) return false;
    f->hidden = !visible;
    return true;
}

bool CDataReport::SetRecordSource(const std::string& select) {
    if (!m_loaded || select.find_first_not_of(" \t\r\n") == std::string::npos) return false;
    m_loaded->source = select;
    return true;
}

}  // namespace report
