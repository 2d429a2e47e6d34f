// Report definitions: what a report file holds once read, and its reader.
//
// A report file is XML; its format is laid out at the top of reportdefinition.cpp
// and, for skippers, in docs/reports.md. A file holds named reports in file
// order. Lengths are millimetres on the page; the origin of a field is the top
// left corner of its band.
//
// The reader refuses DTDs and entity declarations (no external entities, no
// expansion), and every error names the file and the element or attribute.
#pragma once

#include <stdexcept>
#include <string>
#include <vector>

namespace report {

// A failure of a report file, its data or its output; the text is for the skipper.
class ReportError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

enum class Align { Left, Center, Right };

struct FontStyle {
    std::string family = "Sans";
    double size = 9.0;  // points
    bool bold = false;
    bool italic = false;
};

enum class FieldKind {
    Label,        // fixed text
    Value,        // a column of the current row
    PageNumber,
    PageCount,
    PrintingDate,
    Sum,          // sum of a column over the group (or report, in report bands)
    Count,        // rows of the group (or report)
};

enum class FormatKind {
    Text,
    Date,      // the skipper's short date
    Time,      // "14:30 UTC+2", the zone from zone-column when given
    DateTime,  // date and time with zone
    Number,    // decimals places
    Position,  // "54°12.345'N 010°45.678'E" from the stored position text
    YesNo,
};

struct Field {
    FieldKind kind = FieldKind::Label;
    std::string name;        // for Setup to address it; may be empty
    std::string text;        // Label: the text
    std::string column;      // Value, Sum: the column
    FormatKind format = FormatKind::Text;
    int decimals = 1;        // Number
    std::string zoneColumn;  // Time, DateTime: minutes east of UTC; empty: no zone label
    double x = 0, y = 0, width = 10, height = 5;  // mm within the band
    FontStyle font;
    Align align = Align::Left;
    bool border = false;
    bool wrap = false;  // wrapped fields grow downwards and their band with them
    bool hidden = false;
};

enum class BandKind { ReportHeader, PageHeader, GroupHeader, Detail, GroupFooter, PageFooter, ReportFooter };

struct Band {
    BandKind kind = BandKind::Detail;
    std::string name;
    std::string groupColumn;  // GroupHeader, GroupFooter: a new group starts when it changes
    double height = 5;        // mm
    bool hidden = false;
    std::string visibleIf;    // a column; shown only where its value is true ("!" before it: where false)
    bool newPage = false;     // GroupHeader: every group but the first starts on a new page
    bool repeat = false;      // GroupHeader: repeated at the top of a page the group continues on
    std::vector<Field> fields;
};

struct PageSetup {
    double width = 210, height = 297;  // mm, as oriented
    bool landscape = false;
    double marginLeft = 15, marginTop = 12, marginRight = 12, marginBottom = 12;
    double ContentWidth() const { return width - marginLeft - marginRight; }
    double ContentHeight() const { return height - marginTop - marginBottom; }
};

struct ReportDefinition {
    std::string file;  // the file it came from, for error texts
    std::string name;
    // The language the file's texts are in, and how its dates and numbers are
    // written in it (from <reports>; empty or 0: not said).
    std::string language;     // BCP 47 tag, "de"
    std::string dateFormat;   // %d, %m, %Y, %y and separators
    char decimalPoint = 0;    // '.' or ','
    int kind = 0;             // 1: not a day-based logbook report
    std::string source;       // one SELECT
    std::vector<std::string> orderBy;  // columns of the source, applied after the range filter
    PageSetup page;
    std::vector<Band> bands;  // in file order; several detail bands print in this order for each row

    Band* FindBand(const std::string& bandName);
    Field* FindField(const std::string& fieldName);
};

struct ReportFile {
    std::string path;
    std::vector<ReportDefinition> reports;  // file order
};

// Reads and checks a whole file; throws ReportError naming file and element.
ReportFile ReadReportFile(const std::string& path);
// The same from text (path only names it in errors).
ReportFile ParseReportText(const std::string& xml, const std::string& path);

}  // namespace report
