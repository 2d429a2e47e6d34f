// The report file format and its reader.
//
// A report file (UTF-8 XML; DTDs and entity declarations are refused):
//
//   <reports lang="de"                         the root; reports in file order; the language of
//            date-format="%d.%m.%Y"            its texts, and how dates (%d %m %Y %y) and numbers
//            decimal-separator=",">            are written in it, whatever the computer's locale
//     <report name="Day pages"                 name (required, unique in the file)
//             kind="0"                         1: not a day-based logbook report (no range of days)
//             page="A4"                        A4 (default), A5, A3, Letter, Legal
//             orientation="portrait"           portrait (default) or landscape
//             width="210" height="297"         or a size of its own in mm (wider than high: landscape)
//             margin-left="15" margin-top="12" margin-right="12" margin-bottom="12">   mm
//       <source>SELECT ... FROM ...</source>   one SELECT (read-only; required)
//       <order-by>Datum, Zeit</order-by>       columns of the source, applied after the range of days
//       <band type="group-header"              report-header, page-header, group-header, detail,
//                                              group-footer, page-footer, report-footer
//             name="Day"                       for the program to address it
//             column="TagID"                   group bands: a new group starts when this column changes
//             height="20"                      mm; wrapped fields make it taller where needed
//             hidden="1"                       not printed
//             visible-if="Bearbeitet"          printed only for rows where the column is true
//                                              ("!Bearbeitet": where it is false or empty)
//             new-page="1"                     group header: each group after the first on a new page
//             repeat="1">                      group header: repeated on the pages its group continues on
//         <label ...>Text</label>              fixed text
//         <value column="Zeit" .../>           a column of the current row
//         <page-number/> <page-count/> <printing-date/>
//         <sum column="Etmal"/> <count/>       over the group (in report bands: over the report)
//       </band>
//     </report>
//   </reports>
//
// Attributes of every field: name, x, y, width, height (mm from the band's top
// left corner), font (family: a plain name of letters, digits, spaces, '-',
// '_', '.'), size (points), bold, italic, align (left, center,
// right), border, wrap (long text wraps and the band grows), hidden; of value
// and sum fields: format = text, date, time, datetime, number, position, yesno,
// with decimals (number) and zone-column (time, datetime: a column with the
// zone's minutes east of UTC, printed as "UTC+2").
//
// Booleans are 0/1 (also true/false, yes/no). Unknown elements and attributes
// are errors, so a misspelt attribute does not silently change nothing.
#include "report/reportdefinition.h"

#include "report/xmlreader.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>

namespace report {

Band* ReportDefinition::FindBand(const std::string& bandName) {
    for (Band& b : bands)
        if (!bandName.empty() && b.name == bandName) return &b;
    return nullptr;
}

Field* ReportDefinition::FindField(const std::string& fieldName) {
    for (Band& b : bands)
        for (Field& f : b.fields)
            if (!fieldName.empty() && f.name == fieldName) return &f;
    return nullptr;
}

namespace {

class Reader {
public:
    explicit Reader(std::string path) : m_path(std::move(path)) {}

    [[noreturn]] void Fail(const XmlElement& e, const std::string& why) const {
        throw ReportError(m_path + ", line " + std::to_string(e.line) + ", element <" + e.name + ">: " + why);
    }

    void CheckAttributes(const XmlElement& e, std::initializer_list<const char*> allowed) const {
        for (const auto& a : e.attributes) {
            bool ok = false;
            for (const char* name : allowed) ok = ok || a.first == name;
            if (!ok) Fail(e, "unknown attribute \"" + a.first + "\"");
        }
    }

    std::string Text(const XmlElement& e, const char* attr, const std::string& def = std::string()) const {
        const std::string* v = e.Attribute(attr);
        return v ? *v : def;
    }

    double Number(const XmlElement& e, const char* attr, double def, double lo, double hi) const {
        const std::string* v = e.Attribute(attr);
        if (!v) return def;
        errno = 0;
        char* end = nullptr;
        const double d = std::strtod(v->c_str(), &end);
        if (v->empty() || errno != 0 || *end != '\0' || !(d >= lo && d <= hi))
            Fail(e, "attribute \"" + std::string(attr) + "\" must be a number from " + Short(lo) + " to " + Short(hi) +
                        ", not \"" + *v + "\"");
        return d;
    }

    // A family is a plain name: letters, digits, spaces, '-', '_' and '.', as
    // font names are. Anything else could end the style it is written into.
    std::string FontFamily(const XmlElement& e) const {
        const std::string family = Text(e, "font", "Sans");
        bool plain = !family.empty() && family.size() <= 64 && family.front() != ' ' && family.back() != ' ';
        for (unsigned char c : family)
            plain = plain && (std::isalnum(c) || c == ' ' || c == '-' || c == '_' || c == '.' || c >= 0x80);
        if (!plain)
            Fail(e, "attribute \"font\" must be the plain name of a font family (letters, digits, spaces, '-', '_', "
                    "'.'), not \"" + family.substr(0, 64) + "\"");
        return family;
    }

    bool Flag(const XmlElement& e, const char* attr, bool def) const {
        const std::string* v = e.Attribute(attr);
        if (!v) return def;
        if (*v == "1" || *v == "true" || *v == "yes") return true;
        if (*v == "0" || *v == "false" || *v == "no") return false;
        Fail(e, "attribute \"" + std::string(attr) + "\" must be 0 or 1, not \"" + *v + "\"");
    }

    ReportFile File(const XmlElement& root) {
        if (root.name != "reports") Fail(root, "the root element must be <reports>");
        CheckAttributes(root, {"lang", "date-format", "decimal-separator"});
        ReportFile file;
        file.path = m_path;
        const std::string language = Text(root, "lang", "");
        for (char c : language) {
            if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-') Fail(root, "lang must be a language tag such as \"de\"");
        }
        const std::string dateFormat = Text(root, "date-format", "");
        for (size_t i = 0; i < dateFormat.size(); ++i) {
            // Only the day, month and year: the text is handed to strftime.
            if (dateFormat[i] != '%') continue;
            if (i + 1 >= dateFormat.size() || std::string("dmYy").find(dateFormat[i + 1]) == std::string::npos)
                Fail(root, "date-format knows only %d, %m, %Y and %y");
            ++i;
        }
        const std::string separator = Text(root, "decimal-separator", "");
        if (!separator.empty() && separator != "." && separator != ",") Fail(root, "decimal-separator must be . or ,");
        std::set<std::string> names;
        for (const auto& child : root.children) {
            if (child->name != "report") Fail(*child, "only <report> elements belong in <reports>");
            ReportDefinition r = Report(*child);
            r.language = language;
            r.dateFormat = dateFormat;
            r.decimalPoint = separator.empty() ? 0 : separator[0];
            if (!names.insert(r.name).second) Fail(*child, "a second report named \"" + r.name + "\"");
            file.reports.push_back(std::move(r));
        }
        return file;
    }

private:
    static std::string Short(double d) {
        std::ostringstream s;
        s << d;
        return s.str();
    }

    ReportDefinition Report(const XmlElement& e) {
        CheckAttributes(e, {"name", "kind", "page", "orientation", "width", "height", "margin-left", "margin-top",
                            "margin-right", "margin-bottom"});
        ReportDefinition r;
        r.file = m_path;
        r.name = Text(e, "name");
        if (r.name.empty()) Fail(e, "a report needs a name");
        r.kind = static_cast<int>(Number(e, "kind", 0, -1000, 1000));
        const std::string page = Text(e, "page", "A4");
        double w = 210, h = 297;
        if (page == "A4") { w = 210; h = 297; }
        else if (page == "A5") { w = 148; h = 210; }
        else if (page == "A3") { w = 297; h = 420; }
        else if (page == "Letter") { w = 215.9; h = 279.4; }
        else if (page == "Legal") { w = 215.9; h = 355.6; }
        else Fail(e, "unknown page size \"" + page + "\" (A4, A5, A3, Letter, Legal)");
        w = Number(e, "width", w, 50, 2000);
        h = Number(e, "height", h, 50, 2000);
        const std::string orientation = Text(e, "orientation", "portrait");
        if (orientation == "landscape") r.page.landscape = true;
        else if (orientation != "portrait") Fail(e, "orientation must be portrait or landscape");
        if (e.Attribute("width") || e.Attribute("height")) {
            // A size of its own is taken as written: wider than high is landscape.
            r.page.width = w;
            r.page.height = h;
            r.page.landscape = w > h;
        } else {
            r.page.width = r.page.landscape ? std::max(w, h) : std::min(w, h);
            r.page.height = r.page.landscape ? std::min(w, h) : std::max(w, h);
        }
        r.page.marginLeft = Number(e, "margin-left", 15, 0, 200);
        r.page.marginTop = Number(e, "margin-top", 12, 0, 200);
        r.page.marginRight = Number(e, "margin-right", 12, 0, 200);
        r.page.marginBottom = Number(e, "margin-bottom", 12, 0, 200);
        if (r.page.ContentWidth() < 20 || r.page.ContentHeight() < 20) Fail(e, "the margins leave no room on the page");

        for (const auto& c : e.children) {
            if (c->name == "source") {
                CheckAttributes(*c, {});
                if (!r.source.empty()) Fail(*c, "a report has one <source>");
                r.source = c->text;
                const auto first = r.source.find_first_not_of(" \t\r\n");
                if (first == std::string::npos) Fail(*c, "the source is empty");
            } else if (c->name == "order-by") {
                CheckAttributes(*c, {});
                std::stringstream list(c->text);
                std::string col;
                while (std::getline(list, col, ',')) {
                    const auto a = col.find_first_not_of(" \t\r\n");
                    const auto b = col.find_last_not_of(" \t\r\n");
                    if (a == std::string::npos) Fail(*c, "an empty column name");
                    r.orderBy.push_back(col.substr(a, b - a + 1));
                }
            } else if (c->name == "band") {
                r.bands.push_back(BandOf(*c));
            } else {
                Fail(*c, "unknown element (source, order-by or band expected)");
            }
        }
        if (r.source.empty()) Fail(e, "the report \"" + r.name + "\" has no <source>");
        return r;
    }

    Band BandOf(const XmlElement& e) {
        CheckAttributes(e, {"type", "name", "column", "height", "hidden", "visible-if", "new-page", "repeat"});
        Band b;
        const std::string type = Text(e, "type", "detail");
        if (type == "report-header") b.kind = BandKind::ReportHeader;
        else if (type == "page-header") b.kind = BandKind::PageHeader;
        else if (type == "group-header") b.kind = BandKind::GroupHeader;
        else if (type == "detail") b.kind = BandKind::Detail;
        else if (type == "group-footer") b.kind = BandKind::GroupFooter;
        else if (type == "page-footer") b.kind = BandKind::PageFooter;
        else if (type == "report-footer") b.kind = BandKind::ReportFooter;
        else Fail(e, "unknown band type \"" + type + "\"");
        b.name = Text(e, "name");
        b.groupColumn = Text(e, "column");
        const bool group = b.kind == BandKind::GroupHeader || b.kind == BandKind::GroupFooter;
        if (group && b.groupColumn.empty()) Fail(e, "a group band needs the column it groups on");
        if (!group && !b.groupColumn.empty()) Fail(e, "only group bands take a column");
        b.height = Number(e, "height", 5, 0, 2000);
        b.hidden = Flag(e, "hidden", false);
        b.visibleIf = Text(e, "visible-if");
        if (b.visibleIf == "!") Fail(e, "visible-if names no column");
        b.newPage = Flag(e, "new-page", false);
        b.repeat = Flag(e, "repeat", false);
        for (const auto& c : e.children) b.fields.push_back(FieldOf(*c));
        return b;
    }

    Field FieldOf(const XmlElement& e) {
        Field f;
        const std::string& k = e.name;
        if (k == "label") f.kind = FieldKind::Label;
        else if (k == "value") f.kind = FieldKind::Value;
        else if (k == "page-number") f.kind = FieldKind::PageNumber;
        else if (k == "page-count") f.kind = FieldKind::PageCount;
        else if (k == "printing-date") f.kind = FieldKind::PrintingDate;
        else if (k == "sum") f.kind = FieldKind::Sum;
        else if (k == "count") f.kind = FieldKind::Count;
        else Fail(e, "unknown field (label, value, page-number, page-count, printing-date, sum or count expected)");
        CheckAttributes(e, {"name", "x", "y", "width", "height", "font", "size", "bold", "italic", "align", "border",
                            "wrap", "hidden", "column", "format", "decimals", "zone-column"});
        if (!e.children.empty()) Fail(e, "a field holds no elements");
        f.name = Text(e, "name");
        f.x = Number(e, "x", 0, 0, 2000);
        f.y = Number(e, "y", 0, 0, 2000);
        f.width = Number(e, "width", 20, 0.1, 2000);
        f.height = Number(e, "height", 5, 0.1, 2000);
        f.font.family = FontFamily(e);
        f.font.size = Number(e, "size", 9, 3, 144);
        f.font.bold = Flag(e, "bold", false);
        f.font.italic = Flag(e, "italic", false);
        const std::string align = Text(e, "align", "left");
        if (align == "left") f.align = Align::Left;
        else if (align == "center") f.align = Align::Center;
        else if (align == "right") f.align = Align::Right;
        else Fail(e, "align must be left, center or right");
        f.border = Flag(e, "border", false);
        f.wrap = Flag(e, "wrap", false);
        f.hidden = Flag(e, "hidden", false);
        f.column = Text(e, "column");
        const bool needsColumn = f.kind == FieldKind::Value || f.kind == FieldKind::Sum;
        if (needsColumn && f.column.empty()) Fail(e, "this field needs a column");
        if (!needsColumn && !f.column.empty()) Fail(e, "this field takes no column");
        const std::string format = Text(e, "format", f.kind == FieldKind::Sum ? "number" : "text");
        if (format == "text") f.format = FormatKind::Text;
        else if (format == "date") f.format = FormatKind::Date;
        else if (format == "time") f.format = FormatKind::Time;
        else if (format == "datetime") f.format = FormatKind::DateTime;
        else if (format == "number") f.format = FormatKind::Number;
        else if (format == "position") f.format = FormatKind::Position;
        else if (format == "yesno") f.format = FormatKind::YesNo;
        else Fail(e, "unknown format \"" + format + "\"");
        f.decimals = static_cast<int>(Number(e, "decimals", f.kind == FieldKind::Sum ? 1 : 1, 0, 9));
        f.zoneColumn = Text(e, "zone-column");
        if (f.kind == FieldKind::Label) f.text = e.text;
        else if (e.text.find_first_not_of(" \t\r\n") != std::string::npos) Fail(e, "only a label holds text");
        return f;
    }

    std::string m_path;
};

}  // namespace

ReportFile ParseReportText(const std::string& xml, const std::string& path) {
    std::unique_ptr<XmlElement> root;
    try {
        root = ParseXml(xml);
    } catch (const XmlError& e) {
        throw ReportError(path + ", line " + std::to_string(e.Line()) + ": " + e.what());
    }
    return Reader(path).File(*root);
}

ReportFile ReadReportFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw ReportError(path + ": the report file cannot be read");
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) throw ReportError(path + ": the report file cannot be read");
    const std::string xml = text.str();
    if (xml.size() > 16 * 1024 * 1024) throw ReportError(path + ": the report file is too large");
    return ParseReportText(xml, path);
}

}  // namespace report
