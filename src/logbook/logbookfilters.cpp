// CLogbookDoc: the entry filter of the search and the bookkeeping of printouts.
//
// The user's search texts become LIKE patterns passed as values, never parts of
// a statement: '*' and '%' stand for any text, '?' and '_' for one character,
// everything else (quotes and backslashes included) stands for itself.
// Times compare as times.
#include "logbookdoc.h"

#include "base/errors.h"
#include "logbookinternal.h"
#include "logbooktextindex.h"
#include "logbook/columns.h"

namespace logbook {
using db::Filter;
using db::Value;
using outside::CSystemTime;

namespace {

std::string ToLikePattern(const std::string& text) {
    std::string out;
    out.reserve(text.size() + 8);
    for (char c : text) {
        switch (c) {
        case '*': out.push_back('%'); break;
        case '?': out.push_back('_'); break;
        case '\\': out += "\\\\"; break;
        default: out.push_back(c); break;
        }
    }
    return out;
}

std::vector<std::string> SplitAlternatives(const std::string& text) {
    std::vector<std::string> parts;
    std::string::size_type start = 0;
    while (true) {
        const auto bar = text.find('|', start);
        parts.push_back(text.substr(start, bar == std::string::npos ? std::string::npos : bar - start));
        if (bar == std::string::npos) break;
        start = bar + 1;
    }
    return parts;
}

}  // namespace

void CLogbookDoc::ContextError(const std::string& context) {
    const base::ErrorInfo info = base::ClassifyException(std::current_exception(), detail::GetUi());
    m_lastErrorCode = info.code;
    m_lastError = info.text;
    base::LogContextError(context, info);
}

Filter CLogbookDoc::BuildEntryFilter(const EntryCriteria& criteria) {
    std::vector<Filter> parts;
    if (!criteria.fullText.empty()) {
        std::vector<std::string> alternatives;
        for (const std::string& a : SplitAlternatives(criteria.fullText)) alternatives.push_back(ToLikePattern(a));
        parts.push_back(Filter::likeAny(col::Bemerkungen, alternatives, m_hasTextIndex ? detail::kEntryTextIndex : ""));
    }
    if (!criteria.sea.empty()) parts.push_back(Filter::like(col::See, ToLikePattern(criteria.sea)));
    if (!criteria.wind.empty()) parts.push_back(Filter::like(col::Wind, ToLikePattern(criteria.wind)));
    // The texts first: they rule out most rows, and the time is then not looked at.
    // A time left open bounds nothing on its side.
    if (!criteria.from.IsNoTime()) parts.push_back(Filter::ge(col::Zeit, Value(criteria.from)));
    if (!criteria.to.IsNoTime()) {
        if (criteria.toWholeDay)
            parts.push_back(Filter::lt(col::Zeit, Value(detail::DateOf(criteria.to) + detail::kSecondsPerDay)));
        else
            parts.push_back(Filter::le(col::Zeit, Value(criteria.to)));
    }
    return Filter::allOf(std::move(parts));
}

bool CLogbookDoc::ApplyEntryFilter(db::Recordset& entries, const EntryCriteria& criteria) {
    try {
        entries.SetFilter(BuildEntryFilter(criteria));
        return true;
    } catch (...) {
        ContextError("Exception while filtering entries");
        return false;
    }
}

void CLogbookDoc::SavePrintedUntil() {
    try {
        CSystemTime until = m_creationTime;
        const Value lastPrinted = m_connection->QueryValue("SELECT max(Datum) FROM Tage WHERE Printed = 2");
        // A day after the opening (a night passage) that was printed is not printed again.
        if (!lastPrinted.IsNull() && lastPrinted.AsTime() > until) until = lastPrinted.AsTime();
        m_settings->SetField(col::PrintedUntil, Value(until));
        m_settings->Update();
    } catch (...) {
        if (m_settings) m_settings->CancelUpdate();
        OperationError("Saving last printdate in settings");
    }
}

CSystemTime CLogbookDoc::GetPrintedUntil() {
    try {
        return m_settings->GetField(col::PrintedUntil).AsTime();
    } catch (...) {
        OperationError("Getting last printdate from settings");
        return CSystemTime::NoTime();
    }
}

CSystemTime CLogbookDoc::GetNextPrintDate() {
    try {
        const CSystemTime until = m_settings->GetField(col::PrintedUntil).AsTime();
        // Nothing printed yet: there is no day after it.
        if (until.IsNoTime()) return CSystemTime::NoTime();
        return detail::DateOf(until) + detail::kSecondsPerDay;
    } catch (...) {
        OperationError("Getting last next printdate from settings");
        return CSystemTime::NoTime();
    }
}

CSystemTime CLogbookDoc::GetFirstEntryDate() {
    try {
        m_entriesRO->MoveFirst();
        return m_entriesRO->HasCurrent() ? m_entriesRO->GetField(col::Zeit).AsTime() : CSystemTime::NoTime();
    } catch (...) {
        OperationError("Getting last printdate from settings");
        return CSystemTime::NoTime();
    }
}

namespace {
// The days a print range selects, in date order.
void OpenDaysByDate(db::Recordset& days, const std::shared_ptr<db::Connection>& connection, const Filter& filter) {
    db::Recordset::Options o;
    o.sort = col::Datum;
    o.where = filter;
    days.Open(connection, tables::Tage, o);
}
}  // namespace

int CLogbookDoc::CountDays(const Filter& filter) {
    try {
        db::Recordset days;
        OpenDaysByDate(days, m_connection, filter);
        return static_cast<int>(days.RecordCount());
    } catch (...) {
        OperationError("Marking days as printed out");
        return -1;
    }
}

bool CLogbookDoc::MarkDaysBeingPrinted(const Filter& filter) {
    try {
        db::Recordset days;
        OpenDaysByDate(days, m_connection, filter);
        for (days.MoveFirst(); !days.IsEOF(); days.MoveNext()) {
            // A day printed before stays printed whatever becomes of this printout.
            if (days.GetField(col::Printed).AsInt(0) == 2) continue;
            days.SetField(col::Printed, 1);
            days.Update();
        }
        days.Close();
        return true;
    } catch (...) {
        OperationError("Marking days as printed out");
        return false;
    }
}

bool CLogbookDoc::MarkDays(const Filter& filter, int printed) {
    try {
        db::Recordset days;
        OpenDaysByDate(days, m_connection, filter);
        for (days.MoveFirst(); !days.IsEOF(); days.MoveNext()) {
            if (days.GetField(col::Printed).AsInt(-1) != 1) continue;
            days.SetField(col::Printed, printed);
            days.Update();
        }
        days.Close();
        return true;
    } catch (...) {
        OperationError("Marking days as printed out");
        return false;
    }
}

}  // namespace logbook
