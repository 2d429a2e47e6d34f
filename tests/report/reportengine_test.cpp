// The report engine on small definitions over a small database: the file
// reader and its errors, bands, groups, visibility, named fields, pagination,
// the read-only data source and the HTML file.
#include "report/datareport.h"
#include "report/daterange.h"
#include "report/htmlsink.h"
#include "report/markupescape.h"
#include "report/reportengine.h"

#include "db/connection.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/stat.h>

namespace fs = std::filesystem;
using namespace report;

namespace {

// Keeps every page (the tests are small) and its texts in order.
class CollectingSink : public PageSink {
public:
    // Records the page setup and the page count given before any page; returning true lets the
    // engine go on.
    bool Begin(const PageSetup& p, int count, std::string&) override {
        setup = p;
        announced = count;
        return true;
    }
    bool AddPage(const Page& page, std::string&) override {
        pages.push_back(page);
        return true;
    }
    // ended is true only when End ran with success. It stays false when a failed run never reaches
    // End or passes false.
    bool End(bool ok, std::string&) override {
        ended = ok;
        return true;
    }
    std::vector<std::string> Texts(std::size_t page) const {
        std::vector<std::string> t;
        for (const auto& it : pages.at(page).items) t.push_back(it.text);
        return t;
    }
    // Puts "|" after every text on every page, so an empty result means no items at all, and an
    // empty text shows as an extra "|".
    std::string All() const {
        std::string s;
        for (std::size_t p = 0; p < pages.size(); ++p)
            for (const auto& t : Texts(p)) s += t + "|";
        return s;
    }
    // Returns the first item whose text matches exactly, searching page by page, and writes its
    // page index when pageOut is given. It returns nullptr when nothing matches.
    const PageItem* Find(const std::string& text, std::size_t* pageOut = nullptr) const {
        for (std::size_t p = 0; p < pages.size(); ++p)
            for (const auto& it : pages[p].items)
                if (it.text == text) {
                    if (pageOut) *pageOut = p;
                    return &it;
                }
        return nullptr;
    }
    PageSetup setup;
    int announced = -1;
    bool ended = false;
    std::vector<Page> pages;
};

class ReportEngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The counter makes each test's folder new even within one process, since SetUp runs for
        // every test.
        static int n = 0;
        dir = fs::temp_directory_path() / ("brisval_report_" + std::to_string(::getpid()) + "_" + std::to_string(n++));
        fs::create_directories(dir);
        dbPath = (dir / "data.db").string();
        db::Connection c;
        c.Open(dbPath, db::Connection::Mode::Create);
        // Three days and four entries, with two entries on the first day. The ZeitOffset values
        // 120, -210 and NULL drive the time zone labels, Bearbeitet drives visibility, and entry 2
        // holds markup characters for the escaping checks.
        c.ExecuteScript(
            "CREATE TABLE Tage (ID INTEGER PRIMARY KEY, Datum DATETIME, Etmal FLOAT);"
            "CREATE TABLE Eintraege (ID INTEGER PRIMARY KEY, Tag INTEGER, Zeit DATETIME, ZeitOffset INTEGER,"
            " Position TEXT, Bemerkungen TEXT, Bearbeitet BOOLEAN);"
            "INSERT INTO Tage VALUES (1, '2026-06-01 00:00:00', 40.5), (2, '2026-06-02 00:00:00', 35.25),"
            " (3, '2026-06-03 00:00:00', 50);"
            "INSERT INTO Eintraege VALUES (1, 1, '2026-06-01 08:00:00', 120, '54 12.345 N 10 45.678 E', 'Abfahrt', 0),"
            " (2, 1, '2026-06-01 12:30:00', 120, NULL, 'Kurs <b>gehalten</b> & gut', 1),"
            " (3, 2, '2026-06-02 09:00:00', -210, NULL, 'Regen', 0),"
            " (4, 3, '2026-06-03 10:00:00', NULL, NULL, 'Hafen', 1);");
    }
    // Owner permissions are restored first so that the locked folder made by the HTML test can be
    // removed; the error_code overloads keep cleanup from throwing.
    void TearDown() override {
        std::error_code ec;
        fs::permissions(dir, fs::perms::owner_all, fs::perm_options::add, ec);
        fs::remove_all(dir, ec);
    }

    // Wraps one report body in a file whose name, "test.xml", later shows up in error messages; it
    // returns the only report.
    static ReportDefinition Parse(const std::string& reportBody, const std::string& attrs = "") {
        return ParseReportText("<reports><report name=\"R\" " + attrs + ">" + reportBody + "</report></reports>",
                               "test.xml")
            .reports.at(0);
    }
    // Renders the definition into a fresh sink with the approximate text measure; the default
    // filter selects everything.
    CollectingSink Run(const ReportDefinition& def, const db::Filter& filter = db::Filter()) {
        CollectingSink sink;
        ReportJob job(def, dbPath, filter);
        job.Run(sink, ApproxTextMeasure());
        return sink;
    }

    // One row for each entry, joined to its day and sorted by day and then by time, so a day's
    // entries are next to each other for grouping.
    static constexpr const char* kEntries =
        "<source>SELECT t.ID AS TagID, t.Datum, t.Etmal, e.ID AS EID, e.Zeit, e.ZeitOffset, e.Bemerkungen,"
        " e.Bearbeitet FROM Tage t JOIN Eintraege e ON e.Tag = t.ID</source><order-by>Datum, Zeit</order-by>";

    fs::path dir;
    std::string dbPath;
};

TEST_F(ReportEngineTest, ReadsAReportFileInFileOrder) {
    const ReportFile f = ParseReportText(
        "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<!-- two -->\n<reports>"
        "<report name=\"Zwei\" kind=\"1\" page=\"A5\" orientation=\"landscape\" margin-left=\"20\">"
        "<source><![CDATA[SELECT 1 AS a WHERE 1 < 2]]></source>"
        "<band type=\"detail\" name=\"D\" height=\"7.5\" visible-if=\"!a\">"
        "<label name=\"L\" x=\"1\" y=\"2\" width=\"30\" height=\"4\" bold=\"1\" align=\"right\" border=\"1\">"
        "Fock &amp; Gro&#223;</label></band></report>"
        "<report name=\"Eins\"><source>SELECT 2</source></report></reports>",
        "x.xml");
    // Reports keep the order in which they appear in the file, not their names' order.
    ASSERT_EQ(f.reports.size(), 2u);
    EXPECT_EQ(f.reports[0].name, "Zwei");
    EXPECT_EQ(f.reports[1].name, "Eins");
    const ReportDefinition& r = f.reports[0];
    EXPECT_EQ(r.kind, 1);
    // CDATA keeps the "<" in the query as it is.
    EXPECT_EQ(r.source, "SELECT 1 AS a WHERE 1 < 2");
    EXPECT_TRUE(r.page.landscape);
    // Landscape swaps the A5 sides, giving 210 wide and 148 high.
    EXPECT_DOUBLE_EQ(r.page.width, 210);
    EXPECT_DOUBLE_EQ(r.page.height, 148);
    EXPECT_DOUBLE_EQ(r.page.marginLeft, 20);
    ASSERT_EQ(r.bands.size(), 1u);
    EXPECT_EQ(r.bands[0].visibleIf, "!a");
    EXPECT_DOUBLE_EQ(r.bands[0].height, 7.5);
    const Field& l = r.bands[0].fields.at(0);
    // Character references are decoded, and &#223; becomes its UTF-8 bytes.
    EXPECT_EQ(l.text, "Fock & Gro\xC3\x9F");
    EXPECT_TRUE(l.font.bold);
    EXPECT_TRUE(l.border);
    EXPECT_EQ(l.align, Align::Right);
}

TEST_F(ReportEngineTest, BadFilesNameFileAndElement) {
    struct Case {
        const char* xml;
        const char* expected;  // part of the error text
    };
    // Each error must name the file and carry a fragment of the problem. A misspelled attribute
    // such as "heigth", a bad page size and an unknown format are all reported by their own text.
    const Case cases[] = {
        {"", "no root element"},
        {"<reports><report name=\"a\"><source>SELECT 1</source></report>", "unterminated"},
        {"<lists/>", "<lists>"},
        {"<reports><report><source>SELECT 1</source></report></reports>", "needs a name"},
        {"<reports><report name=\"a\"/></reports>", "has no <source>"},
        {"<reports><report name=\"a\"><source>S</source></report><report name=\"a\"><source>S</source></report></reports>",
         "a second report named"},
        {"<reports><report name=\"a\"><source>S</source><band type=\"middle\"/></report></reports>", "middle"},
        {"<reports><report name=\"a\"><source>S</source><band type=\"detail\" heigth=\"5\"/></report></reports>",
         "heigth"},
        {"<reports><report name=\"a\"><source>S</source><band type=\"detail\" height=\"-1\"/></report></reports>",
         "height"},
        {"<reports><report name=\"a\"><source>S</source><band type=\"group-header\"/></report></reports>",
         "needs the column"},
        {"<reports><report name=\"a\"><source>S</source><band type=\"detail\"><value/></band></report></reports>",
         "<value>"},
        {"<reports><report name=\"a\"><source>S</source><band><picture/></band></report></reports>", "<picture>"},
        {"<reports><report name=\"a\" page=\"B9\"><source>S</source></report></reports>", "B9"},
        {"<reports><report name=\"a\"><source>S</source><band><label format=\"roman\"/></band></report></reports>",
         "roman"},
        {"<reports a=\"1\" a=\"2\"/>", "twice"},
    };
    for (const Case& c : cases) {
        // Any input that parses without an exception counts as a test failure.
        try {
            ParseReportText(c.xml, "/x/bad.xml");
            ADD_FAILURE() << "accepted: " << c.xml;
        } catch (const ReportError& e) {
            const std::string what = e.what();
            EXPECT_NE(what.find("/x/bad.xml"), std::string::npos) << what;
            EXPECT_NE(what.find(c.expected), std::string::npos) << c.xml << " -> " << what;
        }
    }
}

TEST_F(ReportEngineTest, RefusesEntityTricks) {
    // A DOCTYPE with entity declarations, an undeclared named entity and a processing instruction
    // are all refused with ReportError.
    const char* attacks[] = {
        // external entity
        "<?xml version=\"1.0\"?><!DOCTYPE r [<!ENTITY x SYSTEM \"file:///etc/passwd\">]><reports>&x;</reports>",
        // expansion bomb
        "<!DOCTYPE r [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\">]><reports>&b;</reports>",
        // undeclared entity
        "<reports><report name=\"&nbsp;\"><source>S</source></report></reports>",
        // a processing instruction
        "<reports><?php echo 1; ?></reports>",
    };
    for (const char* xml : attacks) EXPECT_THROW(ParseReportText(xml, "evil.xml"), ReportError) << xml;
    std::string deep;
    // 100 nested elements that are never closed must also be refused with ReportError rather than
    // accepted.
    for (int i = 0; i < 100; ++i) deep += "<a>";
    EXPECT_THROW(ParseReportText(deep, "deep.xml"), ReportError);
}

TEST_F(ReportEngineTest, GroupsHeadersFootersAndSums) {
    const ReportDefinition def = Parse(
        std::string(kEntries) +
        "<band type=\"report-header\" height=\"10\"><label>Kopf</label></band>"
        "<band type=\"group-header\" column=\"TagID\" height=\"6\">"
        "<value column=\"Datum\" format=\"date\"/><count name=\"n\" x=\"50\"/></band>"
        "<band type=\"detail\" height=\"5\"><value column=\"Bemerkungen\"/>"
        "<value column=\"Zeit\" format=\"time\" zone-column=\"ZeitOffset\" x=\"50\"/></band>"
        "<band type=\"group-footer\" column=\"TagID\" height=\"5\"><label>Ende</label></band>"
        "<band type=\"report-footer\" height=\"5\"><sum column=\"Etmal\" decimals=\"2\"/><count x=\"50\"/></band>");
    const CollectingSink s = Run(def);
    ASSERT_EQ(s.pages.size(), 1u);
    EXPECT_EQ(s.announced, 1);
    EXPECT_TRUE(s.ended);
    // The group header counts the rows of its day (2, 1, 1). ZeitOffset is in minutes: 120 gives
    // "UTC+2", -210 gives minus 3:30, and NULL gives no zone. The footer sums Etmal over the
    // detail rows, so the first day counts twice: 40.5 × 2 + 35.25 + 50 = 166.25. The markup is
    // passed on to the sink unchanged.
    EXPECT_EQ(s.All(),
              "Kopf|01.06.2026|2|Abfahrt|08:00 UTC+2|Kurs <b>gehalten</b> & gut|12:30 UTC+2|Ende|"
              "02.06.2026|1|Regen|09:00 UTC\xE2\x88\x92" "3:30|Ende|03.06.2026|1|Hafen|10:00|Ende|"
              "166.25|4|");
}

TEST_F(ReportEngineTest, VisibilityAndHiddenFields) {
    ReportDefinition def = Parse(std::string(kEntries) +
                                 "<band type=\"detail\" name=\"Alle\" height=\"5\"><value column=\"Bemerkungen\"/>"
                                 "<label name=\"geheim\" hidden=\"1\" x=\"60\">verborgen</label></band>"
                                 "<band type=\"detail\" name=\"Detail\" height=\"5\" visible-if=\"Bearbeitet\">"
                                 "<label>bearbeitet</label></band>"
                                 "<band type=\"detail\" height=\"5\" visible-if=\"!Bearbeitet\"><label>neu</label></band>"
                                 "<band type=\"detail\" height=\"5\" hidden=\"1\"><label>nie</label></band>");
    // visible-if tests a column's truth and "!" negates it. The hidden field and the hidden band
    // produce nothing.
    EXPECT_EQ(Run(def).All(), "Abfahrt|neu|Kurs <b>gehalten</b> & gut|bearbeitet|Regen|neu|Hafen|bearbeitet|");
    // The parsed definition can be changed before another run: the field appears, and the band
    // named "Detail" goes away.
    def.FindField("geheim")->hidden = false;
    def.FindBand("Detail")->hidden = true;
    EXPECT_EQ(Run(def).All(), "Abfahrt|verborgen|neu|Kurs <b>gehalten</b> & gut|verborgen|Regen|verborgen|neu|Hafen|"
                              "verborgen|");
}

TEST_F(ReportEngineTest, BandsThatDoNotFitMoveToTheNextPage) {
    // Content height 100 - 10 - 10 = 80 mm; page header 10, page footer 10: 60 mm of body.
    const std::string page = "height=\"100\" width=\"150\" margin-top=\"10\" margin-bottom=\"10\"";
    const ReportDefinition def =
        Parse(std::string(kEntries) +
                  "<band type=\"page-header\" height=\"10\"><label>oben</label></band>"
                  "<band type=\"detail\" height=\"25\"><value column=\"Bemerkungen\"/></band>"
                  "<band type=\"page-footer\" height=\"10\"><page-number/><page-count x=\"30\"/></band>",
              page);
    const CollectingSink s = Run(def);
    // Two 25 mm bands fit in 60 mm, the third does not: 2 + 2 rows.
    ASSERT_EQ(s.pages.size(), 2u);
    EXPECT_EQ(s.announced, 2);
    // Begin is already told the total of 2, so page-count prints 2 on both pages.
    EXPECT_EQ(s.All(), "oben|Abfahrt|Kurs <b>gehalten</b> & gut|1|2|oben|Regen|Hafen|2|2|");
    std::size_t p = 9;
    const PageItem* regen = s.Find("Regen", &p);
    ASSERT_TRUE(regen);
    EXPECT_EQ(p, 1u);
    EXPECT_DOUBLE_EQ(regen->y, 10 + 10);  // margin + page header
    const PageItem* footer = s.Find("1");
    ASSERT_TRUE(footer);
    EXPECT_DOUBLE_EQ(footer->y, 10 + 80 - 10);  // bottom of the content less the footer
}

TEST_F(ReportEngineTest, ABandTallerThanAPageIsCutAcrossPages) {
    const ReportDefinition def = Parse(
        "<source>SELECT 'x' AS a</source>"
        "<band type=\"detail\" height=\"5\"><label>vorher</label></band>"
        "<band type=\"detail\" height=\"150\"><label y=\"0\" height=\"150\" border=\"1\">lang</label></band>",
        "height=\"100\" width=\"150\" margin-top=\"10\" margin-bottom=\"10\"");
    const CollectingSink s = Run(def);
    // 80 mm a page: 5 + 75 on page 1, 75 more on page 2.
    ASSERT_EQ(s.pages.size(), 2u);
    // The first page holds the 5 mm band and the first 75 mm slice of the tall label.
    ASSERT_EQ(s.pages[0].items.size(), 2u);
    EXPECT_DOUBLE_EQ(s.pages[0].items[1].height, 75);
    ASSERT_EQ(s.pages[1].items.size(), 1u);
    // The same label goes on with clipTop 75 as its offset into the item, and its remaining 75 mm
    // fit in the page's 80.
    EXPECT_DOUBLE_EQ(s.pages[1].items[0].clipTop, 75);
    EXPECT_DOUBLE_EQ(s.pages[1].items[0].height, 75);
}

TEST_F(ReportEngineTest, LongTextWrapsGrowsItsBandAndPushesFieldsBelow) {
    const std::string longText(600, 'w');
    const ReportDefinition def =
        Parse("<source>SELECT '" + longText +
              "' AS t</source><band type=\"detail\" height=\"10\"><value column=\"t\" width=\"50\" height=\"5\" wrap=\"1\"/>"
              "<label x=\"60\" width=\"20\" height=\"5\" border=\"1\" y=\"5\">Zelle</label>"
              "<label y=\"5\" x=\"0\">darunter</label></band>"
              "<band type=\"detail\" height=\"5\"><label>folgt</label></band>");
    const CollectingSink s = Run(def);
    const PageItem* text = s.Find(longText);
    const PageItem* below = s.Find("darunter");
    const PageItem* cell = s.Find("Zelle");
    const PageItem* next = s.Find("folgt");
    ASSERT_TRUE(text && below && cell && next);
    // 600 characters in 50 mm wrap onto many lines, far beyond the declared 5 mm.
    EXPECT_GT(text->height, 20);
    EXPECT_NEAR(below->y, text->y + text->height, 1e-6);
    // The band grows by the text's growth (height - 5), so the next band starts that much below
    // the band's declared 10 mm.
    EXPECT_NEAR(next->y, text->y + 10 + text->height - 5, 1e-6);
    EXPECT_NEAR(cell->y + cell->height, next->y, 1e-6) << "a bordered cell at the band's bottom stretches with it";
}

TEST_F(ReportEngineTest, GroupHeadersCanStartPagesAndRepeat) {
    const ReportDefinition def = Parse(std::string(kEntries) +
                                       "<band type=\"group-header\" column=\"TagID\" height=\"5\" new-page=\"1\">"
                                       "<value column=\"Datum\" format=\"date\"/></band>"
                                       "<band type=\"detail\" height=\"5\"><value column=\"Bemerkungen\"/></band>");
    const CollectingSink s = Run(def);
    // new-page starts each of the three days on its own page, and the second page begins with the
    // second day.
    ASSERT_EQ(s.pages.size(), 3u);
    EXPECT_EQ(s.Texts(1), (std::vector<std::string>{"02.06.2026", "Regen"}));

    const ReportDefinition rep = Parse(std::string(kEntries) +
                                           "<band type=\"group-header\" column=\"TagID\" height=\"5\" repeat=\"1\">"
                                           "<value column=\"Datum\" format=\"date\"/></band>"
                                           "<band type=\"detail\" height=\"30\"><value column=\"Bemerkungen\"/></band>",
                                       "height=\"60\" width=\"150\" margin-top=\"10\" margin-bottom=\"10\"");
    const CollectingSink r = Run(rep);
    // 40 mm a page: the first day's second entry goes over and its day is repeated above it.
    ASSERT_GE(r.pages.size(), 2u);
    // 60 - 20 leaves 40 mm: the header (5) and the first entry (30) fit, the second entry does
    // not, so page 2 repeats the day header above it.
    EXPECT_EQ(r.Texts(1), (std::vector<std::string>{"01.06.2026", "Kurs <b>gehalten</b> & gut"}));
}

TEST_F(ReportEngineTest, TheRangeOfDaysIsTypedAndIncludesBothDays) {
    const ReportDefinition def =
        Parse("<source>SELECT ID, Datum FROM Tage</source><order-by>Datum</order-by>"
              "<band type=\"detail\" height=\"5\"><value column=\"ID\"/></band>");
    // d1 and d2 have times of day while Datum is midnight. Between(d1, d2) still includes day 1,
    // so the range compares whole days.
    const outside::CSystemTime d1(2026, 6, 1, 15, 0, 0), d2(2026, 6, 2, 1, 0, 0), d3(2026, 6, 3);
    struct Case {
        DateRange range;
        const char* ids;
    };
    const Case cases[] = {
        {DateRange::All(), "1|2|3|"},
        {DateRange::Between(d1, d2), "1|2|"},
        {DateRange::Between(d2, d2), "2|"},
        {DateRange::Since(d2), "2|3|"},
        {DateRange{std::nullopt, d1}, "1|"},
        {DateRange::Between(d3, d1), ""},
    };
    for (const Case& c : cases) EXPECT_EQ(Run(def, c.range.ToFilter()).All(), c.ids);
}

TEST_F(ReportEngineTest, DataErrorsNameTheColumnAndNothingIsWritten) {
    struct Case {
        const char* body;
        const char* expected;
    };
    const Case cases[] = {
        {"<source>SELECT ID FROM Tage</source><band><value column=\"Zeitt\"/></band>", "\"Zeitt\""},
        {"<source>SELECT ID FROM Tage</source><order-by>Datum</order-by>", "<order-by>"},
        {"<source>SELECT ID FROM Tage</source><band visible-if=\"Bearbeitet\"/>", "\"Bearbeitet\""},
        {"<source>SELECT ID FROM Tage</source><band type=\"group-footer\" column=\"Tag\"/>", "\"Tag\""},
        {"<source>SELECT * FROM Nirgends</source>", "<source>"},
        {"<source>DELETE FROM Tage</source>", "<source>"},
        {"<source>SELECT 1; DELETE FROM Tage</source>", "<source>"},
    };
    for (const Case& c : cases) {
        CollectingSink sink;
        try {
            ReportJob(Parse(c.body), dbPath).Run(sink, ApproxTextMeasure());
            ADD_FAILURE() << "ran: " << c.body;
        } catch (const std::exception& e) {
            EXPECT_NE(std::string(e.what()).find(c.expected), std::string::npos) << c.body << " -> " << e.what();
            EXPECT_NE(std::string(e.what()).find("test.xml"), std::string::npos) << e.what();
        }
        EXPECT_FALSE(sink.ended);
    }
    // The table still has its three rows, so none of the refused statements ran.
    db::Connection c;
    c.Open(dbPath, db::Connection::Mode::ReadOnly);
    EXPECT_EQ(c.QueryValue("SELECT count(*) FROM Tage").AsInt(), 3);
}

TEST_F(ReportEngineTest, HtmlFileIsEscapedCompleteAndNeverHalfWritten) {
    const ReportDefinition def = Parse(std::string(kEntries) +
                                       "<band type=\"detail\" height=\"5\"><value column=\"Bemerkungen\" wrap=\"1\"/></band>");
    ReportJob job(def, dbPath);
    const std::string path = (dir / "out.html").string();
    std::string error;
    ASSERT_TRUE(ExportHtml(job, path, error)) << error;
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    const std::string html = text.str();
    // The file must start with the doctype, declare UTF-8, carry a print style and end with the
    // closing tag. No file with the .part extension may be left in the folder.
    EXPECT_EQ(html.rfind("<!DOCTYPE html>", 0), 0u);
    EXPECT_NE(html.find("<meta charset=\"utf-8\">"), std::string::npos);
    EXPECT_NE(html.find("@media print"), std::string::npos);
    EXPECT_NE(html.find("Kurs &lt;b&gt;gehalten&lt;/b&gt; &amp; gut"), std::string::npos);
    EXPECT_EQ(html.find("<b>gehalten"), std::string::npos);
    EXPECT_NE(html.find("</html>"), std::string::npos);
    for (const auto& e : fs::directory_iterator(dir)) EXPECT_NE(e.path().extension(), ".part") << e.path();

    // An unwritable folder: an error, and no file under the name.
    if (::geteuid() != 0) {
        const fs::path locked = dir / "locked";
        fs::create_directories(locked);
        // Read and execute without write: the folder can be listed but nothing can be made in it.
        fs::permissions(locked, fs::perms::owner_read | fs::perms::owner_exec);
        EXPECT_FALSE(ExportHtml(job, (locked / "x.html").string(), error));
        EXPECT_NE(error.find("x.html"), std::string::npos);
        EXPECT_TRUE(fs::is_empty(locked));
    }
    const std::string missing = (dir / "no" / "such" / "x.html").string();
    EXPECT_FALSE(ExportHtml(job, missing, error));
    EXPECT_NE(error.find("x.html"), std::string::npos);
    EXPECT_FALSE(fs::exists(missing));
    // A failing report leaves an existing file as it was.
    std::ofstream(path) << "old";
    // The query fails on a missing table, so the export fails, and the file written just before
    // keeps "old".
    EXPECT_FALSE(ExportHtml(ReportJob(Parse("<source>SELECT * FROM Nirgends</source>"), dbPath), path, error));
    std::ifstream again(path);
    std::string old;
    again >> old;
    EXPECT_EQ(old, "old");
    for (const auto& e : fs::directory_iterator(dir)) EXPECT_NE(e.path().extension(), ".part") << e.path();
}

TEST(MarkupEscape, HtmlAndXmlDifferOnlyInApostropheAndControlCharacters) {
    struct Case {
        std::string text;
        Markup markup;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {"a<b>&\"c\"", Markup::Html, "a&lt;b&gt;&amp;&quot;c&quot;"},
        {"a<b>&\"c\"", Markup::Xml, "a&lt;b&gt;&amp;&quot;c&quot;"},
        {"Skipper's", Markup::Html, "Skipper&#39;s"},
        {"Skipper's", Markup::Xml, "Skipper&apos;s"},
        {"K\x01iel\x1f", Markup::Xml, "K iel "},
        {"K\x01iel", Markup::Html, "K\x01iel"},
        {"tab\tline\nreturn\r", Markup::Xml, "tab\tline\nreturn\r"},
        {"Kr\xc3\xb6us", Markup::Xml, "Kr\xc3\xb6us"},
        {"&amp;", Markup::Xml, "&amp;amp;"},
    };
    // The output starts with "kept:", which shows that AppendEscaped appends rather than replaces.
    // HTML uses &#39; and XML &apos;. XML turns control characters other than tab, newline and
    // return into spaces while HTML keeps them. UTF-8 bytes pass unchanged, and "&amp;" is escaped
    // again.
    for (const Case& c : cases) {
        std::string out = "kept:";
        AppendEscaped(out, c.text, c.markup);
        EXPECT_EQ(out, "kept:" + c.expected) << c.text;
    }
    EXPECT_EQ(HtmlEscape("O'Neil <&>"), "O&#39;Neil &lt;&amp;&gt;");
}

TEST_F(ReportEngineTest, FormatsTable) {
    const ReportDefinition def = Parse(
        "<source>SELECT 3.14159 AS n, '2026-01-05 07:04:00' AS t, 0 AS z, 345 AS z2, 1 AS b, 0 AS f, NULL AS nul,"
        " '54°12.3456''N 010°45.6789''E' AS p, 'Quatsch' AS q</source>"
        "<band type=\"detail\"><value column=\"n\" format=\"number\" decimals=\"2\"/>"
        "<value column=\"n\"/>"
        "<value column=\"t\" format=\"date\"/>"
        "<value column=\"t\" format=\"time\" zone-column=\"z\"/>"
        "<value column=\"t\" format=\"datetime\" zone-column=\"z2\"/>"
        "<value column=\"b\" format=\"yesno\"/><value column=\"f\" format=\"yesno\"/>"
        "<value column=\"nul\" format=\"number\"/>"
        "<value column=\"p\" format=\"position\"/><value column=\"q\" format=\"position\"/></band>");
    // decimals 2 gives 3.14, while a plain real shows 3.142. A zone of 0 prints "UTC" and 345
    // minutes prints "+5:45". The yes/no format marks 1 and leaves 0 empty, and NULL gives an
    // empty text. A position is reformatted to three decimals of minutes (12.3456 gives 12.346),
    // while text that is not a position passes through unchanged.
    EXPECT_EQ(Run(def).All(), "3.14|3.142|05.01.2026|07:04 UTC|05.01.2026 07:04 UTC+5:45|\xE2\x9C\x93|||"
                              "54\xC2\xB0" "12.346'N 010\xC2\xB0" "45.679'E|Quatsch|");
}

TEST_F(ReportEngineTest, RoughMeasureWrapsByWords) {
    FontStyle font;
    font.size = 10;
    // A line is the font size in points converted to mm (25.4/72) times 1.25; a character is 0.6
    // of the size.
    const double line = 10 * 25.4 / 72 * 1.25;
    const double width = 10 * 25.4 / 72 * 0.6 * 10.5;  // room for ten characters
    struct Case {
        std::string text;
        int lines;
    };
    // Ten characters fit and twelve do not. Words move to a new line whole, and each newline
    // starts a line, including the empty one. A 25-character word is cut into lines of ten, so it
    // takes 3 lines, and 4 with "ab" before it. The twenty-byte string still fits one line, so
    // width is counted per character, not per byte. Empty text takes one line.
    const Case cases[] = {
        {"", 1},
        {"kurz", 1},
        {"zehn zeich", 1},
        {"zehn zeichen", 2},
        {"eins zwei drei vier", 2},
        {"a\nb\n\nc", 4},
        {std::string(25, 'x'), 3},
        {"ab " + std::string(25, 'x'), 4},
        {"\xC3\x84\xC3\x96\xC3\x9C\xC3\x84\xC3\x96\xC3\x9C\xC3\x84\xC3\x96\xC3\x9C\xC3\x84", 1},
    };
    const ApproxTextMeasure measure;
    for (const Case& c : cases) EXPECT_NEAR(measure.WrappedHeight(c.text, font, width), c.lines * line, 1e-9) << c.text;
}

// CDataReport's choice of report and its error text.
class TestReport : public CDataReport {
public:
    TestReport(std::string db = std::string(), std::string source = std::string())
        : CDataReport(nullptr, nullptr), m_db(std::move(db)), m_source(std::move(source)) {}
    // Fails unless a definition is loaded. It puts in its own query when one was given, then binds
    // the database with an empty filter.
    bool Setup() override {
        if (!Loaded()) return false;
        if (!m_source.empty() && !SetRecordSource(m_source)) return false;
        SetDataSource(m_db, db::Filter(), FormatContext());
        return true;
    }

private:
    std::string m_db, m_source;
};

TEST_F(ReportEngineTest, SetReportDefinitionPicksTheWantedOrTheFirstDayReport) {
    const std::string path = (dir / "r.xml").string();
    std::ofstream(path) << "<reports><report name=\"Summe\" kind=\"1\"><source>S</source></report>"
                           "<report name=\"Tage\"><source>S</source></report>"
                           "<report name=\"tage2\"><source>S</source></report></reports>";
    struct Case {
        const char* wanted;
        const char* selected;
        int index;
    };
    // A name is matched exactly, so "TAGE2" does not find "tage2". Without a match the first
    // report of kind 0 is chosen, skipping "Summe" of kind 1.
    const Case cases[] = {{"tage2", "tage2", 2}, {"Summe", "Summe", 0}, {"", "Tage", 1}, {"TAGE2", "Tage", 1},
                          {"fehlt", "Tage", 1}};
    TestReport r(dbPath);
    for (const Case& c : cases) {
        ASSERT_TRUE(r.SetReportDefinition(path, c.wanted));
        EXPECT_EQ(r.GetSelectedName(), c.selected) << c.wanted;
        EXPECT_EQ(r.GetSelectedIndex(), c.index);
        EXPECT_EQ(r.GetReportNames().size(), 3u);
    }
    // Reloading with the report's own path and name keeps the choice.
    ASSERT_TRUE(r.SetReportDefinition(path, "Summe"));
    ASSERT_TRUE(r.SetReportDefinition(r.GetDefinitionPath(), r.GetSelectedName()));
    EXPECT_EQ(r.GetSelectedName(), "Summe");

    std::ofstream(path) << "<reports><report name=\"A\" kind=\"1\"><source>S</source></report>"
                           "<report name=\"B\" kind=\"1\"><source>S</source></report></reports>";
    // When every report has kind 1, the first one in the file is chosen.
    ASSERT_TRUE(r.SetReportDefinition(path, ""));
    EXPECT_EQ(r.GetSelectedName(), "A");
    EXPECT_EQ(r.GetReportKind(), 1);

    std::ofstream(path) << "<reports/>";
    // A file with no reports fails and clears the selection. The error names the method and the
    // path, and reading the error clears it.
    EXPECT_FALSE(r.SetReportDefinition(path, "A"));
    EXPECT_EQ(r.GetSelectedIndex(), -1);
    EXPECT_TRUE(r.GetSelectedName().empty());
    const std::string error = r.GetLastError();
    EXPECT_NE(error.find("SetReportDefinition"), std::string::npos);
    EXPECT_NE(error.find(path), std::string::npos);
    EXPECT_TRUE(r.GetLastError().empty()) << "fetching empties the error";

    // A subclass's Setup may give the report a query of its own.
    {
        // The band's column ID exists only in the subclass's query, so the export works only if
        // Setup replaced the file's source.
        std::ofstream(path) << "<reports><report name=\"L\"><source>SELECT 1 AS a</source>"
                               "<band><value column=\"ID\"/></band></report></reports>";
        TestReport own(dbPath, "SELECT ID FROM Tage WHERE ID = 2");
        ASSERT_TRUE(own.SetReportDefinition(path, ""));
        const std::string html = (dir / "own.html").string();
        ASSERT_TRUE(own.Export(html, ExportType::Html)) << own.GetLastError();
        std::ifstream in(html);
        std::stringstream text;
        text << in.rdbuf();
        EXPECT_NE(text.str().find(">2</div>"), std::string::npos);
        EXPECT_EQ(text.str().find(">1</div>"), std::string::npos);
    }
    EXPECT_FALSE(r.SetReportDefinition((dir / "missing.xml").string(), ""));
    EXPECT_NE(r.GetLastError().find("missing.xml"), std::string::npos);
    // After a failed load, Refresh fails too and says so in its error.
    EXPECT_FALSE(r.Refresh());
    EXPECT_NE(r.GetLastError().find("Report Refresh"), std::string::npos);
}

}  // namespace

TEST_F(ReportEngineTest, AFontFamilyIsAPlainName) {
    const auto withFont = [](const std::string& family) {
        return "<reports><report name=\"a\"><source>S</source><band><label font=\"" + family +
               "\">x</label></band></report></reports>";
    };
    // Quotes, semicolons, braces, slashes, colons, an empty name and a leading space are all
    // refused with the attribute named, and so are 65 characters. Letters, digits, spaces,
    // underscores, hyphens, dots and non-ASCII letters are accepted.
    for (const char* bad : {"Sans&apos;),url(http://example.invalid/x)", "a;b", "a{color:red}", "&quot;x&quot;", "",
                            " Sans", "a/b", "a:b"}) {
        try {
            ParseReportText(withFont(bad), "font.xml");
            ADD_FAILURE() << "accepted: " << bad;
        } catch (const ReportError& e) {
            EXPECT_NE(std::string(e.what()).find("attribute \"font\""), std::string::npos) << e.what();
        }
    }
    EXPECT_THROW(ParseReportText(withFont(std::string(65, 'a')), "font.xml"), ReportError);
    for (const char* good : {"DejaVu Sans Mono", "Noto_Sans-3.0", "Liberation Serif", "Gr\xC3\xBC" "n"})
        EXPECT_EQ(ParseReportText(withFont(good), "font.xml").reports.at(0).bands.at(0).fields.at(0).font.family, good);
}

TEST_F(ReportEngineTest, AQueryWithoutEndIsStoppedWithAMessage) {
    // The recursive query counts toward 1e15 and does not finish within the time limit.
    const ReportDefinition def =
        Parse("<source>WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c WHERE x &lt; 1e15)"
              " SELECT count(*) AS n FROM c</source><band type=\"detail\"><value column=\"n\"/></band>");
    ReportJob job(def, dbPath);
    job.SetQueryTimeLimit(std::chrono::milliseconds(500));
    CollectingSink sink;
    try {
        job.Run(sink, ApproxTextMeasure());
        ADD_FAILURE() << "the query came to an end";
    } catch (const ReportError& e) {
        // With a 500 ms limit the message still reads "1 s".
        EXPECT_NE(std::string(e.what()).find("stopped after 1 s"), std::string::npos) << e.what();
    }
    EXPECT_FALSE(sink.ended);
}

TEST_F(ReportEngineTest, ALongRemarkContinuesOnTheNextPagesInsteadOfRepeating) {
    std::string remark;
    // Builds "wort0 wort1 ..." until it reaches 100,000 characters, so the only break points are
    // single spaces.
    for (int i = 0; remark.size() < 100'000; ++i) remark += (remark.empty() ? "" : " ") + std::string("wort") + std::to_string(i);
    {
        db::Connection c;
        c.Open(dbPath);
        // Bound as a parameter, so the long text goes in as it is.
        c.Execute("UPDATE Eintraege SET Bemerkungen = ? WHERE ID = 3", {remark});
    }
    const ReportDefinition def = Parse(
        "<source>SELECT Bemerkungen FROM Eintraege WHERE ID = 3</source>"
        "<band type=\"page-footer\" height=\"5\"><page-number/></band>"
        "<band type=\"detail\" height=\"5\"><value column=\"Bemerkungen\" width=\"150\" wrap=\"1\" border=\"1\"/>"
        "<label y=\"5\">danach</label></band>");
    const CollectingSink s = Run(def);
    ASSERT_GT(s.pages.size(), 10u);
    std::size_t written = 0;
    std::string joined, previous;
    for (const Page& page : s.pages)
        for (const PageItem& it : page.items) {
            if (!it.wrap || it.text.empty()) continue;
            written += it.text.size();
            // A piece that crosses a page's end is on both pages.
            if (it.text != previous) joined += (joined.empty() ? "" : " ") + it.text;
            previous = it.text;
        }
    EXPECT_EQ(joined, remark);
    // The bound allows 5000 repeated characters per page; beyond that, text would be printed again
    // rather than continued.
    EXPECT_LT(written, remark.size() + s.pages.size() * 5000) << "the text is repeated on the pages";
    std::size_t afterPage = 0;
    ASSERT_TRUE(s.Find("danach", &afterPage));
    // The label below the remark comes only after it, on the last page.
    EXPECT_EQ(afterPage + 1, s.pages.size());
}
