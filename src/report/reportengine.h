// ReportJob: one report definition bound to its data, ready to run into any
// page sink (preview, printer, PDF, HTML) as often as asked.
//
// The data come from a read-only connection of their own, so a definition can
// never change data; the source must be a single SELECT. A range filter and
// the order are applied around the source with bound values:
//   SELECT * FROM (<source>) WHERE <filter> ORDER BY <order-by>
// Every column a band or field names is checked against the source's columns
// before the first page; an unknown one is a ReportError naming it.
#pragma once

#include "db/filter.h"
#include "outside/systemtime.h"
#include "report/reportdefinition.h"
#include "report/reportlayout.h"

#include <chrono>
#include <string>

namespace report {

// Formatting choices of a run.
struct FormatContext {
    std::string shortDateFormat = "%d.%m.%Y";  // strftime form
    char decimalPoint = '.';
    outside::CSystemTime printingTime;           // for printing-date fields
    // What the definition says of its language overrides the two above.
    void TakeLanguageOf(const ReportDefinition& definition);
};

class ReportJob {
public:
    ReportJob(ReportDefinition definition, std::string databasePath, db::Filter filter = db::Filter(),
              FormatContext format = FormatContext());

    const ReportDefinition& Definition() const { return m_definition; }

    // Lays the report out into sink; returns the number of pages, throws ReportError
    // (or the database's error) on failure. The sink's End is called in every case.
    int Run(PageSink& sink, const TextMeasure& measure) const;
    // Only counts the pages.
    int CountPages(const TextMeasure& measure) const;
    // How long the query of one pass may work in all before it is stopped with a ReportError.
    void SetQueryTimeLimit(std::chrono::milliseconds limit) { m_queryLimit = limit; }

private:
    ReportDefinition m_definition;
    std::string m_databasePath;
    db::Filter m_filter;
    FormatContext m_format;
    std::chrono::milliseconds m_queryLimit{std::chrono::seconds(30)};
};

}  // namespace report
