// The shipped logbook reports over a real logbook: the typed range, the daily
// checks only with PrintChecks, the history only of edited entries, the trip
// summary of kind 1, and the stored choice of report. Output is read back from
// the HTML file, parsed into its texts.
#include "logbooktestfixture.h"

#include "logbook/logbookreport.h"
#include "logbook/tripdata.h"

#include "runprogram.h"

#include <cstdlib>
#include <optional>
#include <regex>

namespace {

// The texts of an HTML report file, entities decoded, in file order.
std::vector<std::string> HtmlTexts(const std::string& html) {
    std::vector<std::string> texts;
    // The capture takes the text right after an opening div whose class starts with "f" and which
    // has a style attribute, skipping at most one inner opening div. It stops at the next "<", so
    // a field's text is whole only while the report writes any "<" in it as an entity.
    const std::regex field("<div class=\"f[^\"]*\" style=\"[^\"]*\">(?:<div[^>]*>)?([^<]*)");
    for (auto it = std::sregex_iterator(html.begin(), html.end(), field); it != std::sregex_iterator(); ++it) {
        std::string t = (*it)[1];
        for (const auto& [from, to] : std::vector<std::pair<std::string, std::string>>{
                 {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&#39;", "'"}, {"&amp;", "&"}}) {
            // The search starts again from the beginning after each replacement. "&amp;" comes
            // last in the list, so an encoded "&amp;lt;" ends as the text "&lt;" and is not turned
            // into "<".
            for (std::size_t p; (p = t.find(from)) != std::string::npos;) t.replace(p, from.size(), to);
        }
        texts.push_back(t);
    }
    return texts;
}

// The match is on the whole text of one field, not on a substring. "Bilge" counts only when some
// field holds exactly that.
bool Has(const std::vector<std::string>& texts, const std::string& t) {
    return std::find(texts.begin(), texts.end(), t) != texts.end();
}

// The fixture logbook has one trip with three days and three entries. Entry 2 is marked edited
// (Bearbeitet 1) and is the only one with a History row. Entry 3 has no ZeitOffset. The remarks of
// entries 1 and 2 hold markup and quotes, and the engine hours run 10, 12.5 and 13.
class LogbookReportTest : public LogbookTest {
protected:
    void SetUp() override {
        LogbookTest::SetUp();
        MakeLogbookFromTemplate(
            "INSERT INTO Reisen (ID, Reise, Schiffsname, GesamtStrecke) VALUES (1, 'Ostsee', 'Brisa', 95.5);"
            "INSERT INTO Tage (ID, Reise, Datum, Etmal, Printed, Diesel, BilgeCheck, Remark) VALUES"
            " (1, 1, '2026-05-31 00:00:00', 48, 1, '80 l', 'trocken', 'Tagesnotiz'),"
            " (2, 1, '2026-06-01 00:00:00', 47.5, 1, '70 l', 'nass', NULL),"
            " (3, 1, '2026-06-02 00:00:00', 0, 1, NULL, NULL, NULL);"
            "INSERT INTO Eintraege (ID, Tag, Zeit, ZeitOffset, Position, Logge, KueG, FdW, Wind, See, Luftdruck,"
            " Bemerkungen, Bearbeitet, Motorstunden) VALUES"
            " (1, 1, '2026-05-31 08:00:00', 120, '54 30 N 10 10 E', 100, 45, 5.5, 'SW 4', '2', 1012,"
            "  'Ablegen <script>alert(1)</script>', 0, 10),"
            " (2, 1, '2026-05-31 20:00:00', 120, NULL, 148, 90, 6, 'W 5', '3', 1008, 'Anker \"fest\"', 1, 12.5),"
            " (3, 2, '2026-06-01 09:30:00', NULL, NULL, 150, 0, 0, NULL, NULL, NULL, 'ohne Zone', 0, 13);"
            "INSERT INTO History (Aktuell, Tag, Zeit, Bemerkungen, Eintragszeit, Benutzer) VALUES"
            " (2, 1, '2026-05-31 20:00:00', 'Erste Fassung', '2026-05-31 20:05:00', 'Maat');");
        // Every test hands doc to a CLogbookReport, so the document must be open before any report
        // is built.
        ASSERT_TRUE(doc.OnNewDocument());
        out = docRoot + "out.html";
    }

    std::string File(const std::string& language = "German") const {
        return logbook::LogbookReportFile(programDir, language);
    }
    // The export is expected to succeed, with GetLastError added to the failure message; the HTML
    // then read from out is turned into its field texts.
    std::vector<std::string> Export(logbook::CLogbookReport& r) {
        EXPECT_TRUE(r.Export(out, report::ExportType::Html)) << r.GetLastError();
        return HtmlTexts(ReadFile(out));
    }

    logbook::CLogbookDoc doc;
    std::string out;
};

TEST_F(LogbookReportTest, ShippedFilesLoadInBothLanguagesWithTheDayPagesFirst) {
    for (const char* language : {"German", "English"}) {
        logbook::CLogbookReport r(doc, nullptr, &ui, File(language), "");
        // Each shipped file must hold exactly two reports. With an empty stored name the first one
        // is selected, and the second is the kind-1 trip summary.
        ASSERT_EQ(r.GetReportNames().size(), 2u) << language << r.GetLastError();
        EXPECT_EQ(r.GetSelectedIndex(), 0);
        EXPECT_NE(r.GetReportKind(), 1);
        ASSERT_TRUE(r.Prepare(r.GetReportNames()[1], report::DateRange::All()));
        EXPECT_EQ(r.GetReportKind(), 1);
        // Every named band and field the program adjusts is in the day-page report.
        ASSERT_TRUE(r.Prepare(r.GetReportNames()[0], report::DateRange::All()));
        // GetBandHeight gives a value that tests true only when the band is found. Its value is
        // read with "*" further down.
        EXPECT_TRUE(r.GetBandHeight("Gruppenfuß3")) << language;
        EXPECT_TRUE(r.GetBandHeight("Detail")) << language;
        for (const char* f : {"Bezeichnungsfeld77", "Bezeichnungsfeld91", "Text76", "Text90"})
            EXPECT_TRUE(r.SetFieldVisible(f, true)) << language << " " << f;
        EXPECT_FALSE(Export(r).empty());
    }
}

TEST_F(LogbookReportTest, DayPagesShowTheRangeTheZonesAndRemarksAsText) {
    logbook::CLogbookReport r(doc, nullptr, &ui, File(), "Tagesseiten");
    const outside::CSystemTime may31(2026, 5, 31), june1(2026, 6, 1);
    // A range from 31 May to 31 May covers that whole day, so only day 1 passes the day filter.
    ASSERT_TRUE(r.Prepare("Tagesseiten", report::DateRange::Between(may31, may31)));
    EXPECT_EQ(doc.CountDays(r.GetDayFilter()), 1);
    std::vector<std::string> t = Export(r);
    EXPECT_TRUE(Has(t, "Ostsee"));
    // Entry 1 stores ZeitOffset 120 minutes, which is shown as the label "UTC+2".
    EXPECT_TRUE(Has(t, "08:00 UTC+2"));
    EXPECT_TRUE(Has(t, "20:00 UTC+2"));
    // The decoded field text equals the stored remark, while the raw file must hold no literal
    // "<script>" (checked below). The markup is therefore written as entities, not as tags.
    EXPECT_TRUE(Has(t, "Ablegen <script>alert(1)</script>"));
    EXPECT_TRUE(Has(t, "Anker \"fest\""));
    // The stored position "54 30 N 10 10 E" is shown with minutes to three decimals and a decimal
    // comma, and the longitude's degrees are padded to three digits.
    EXPECT_TRUE(Has(t, "54\xC2\xB0" "30,000'N 010\xC2\xB0" "10,000'E"));  // a German page
    EXPECT_TRUE(Has(t, "Tagesnotiz"));
    // Entry 3 belongs to day 2, which lies outside the range.
    EXPECT_FALSE(Has(t, "ohne Zone"));
    EXPECT_EQ(ReadFile(out).find("<script>"), std::string::npos);

    ASSERT_TRUE(r.Prepare("Tagesseiten", report::DateRange::Since(june1)));
    // Since 1 June covers days 2 and 3. Day 3 has no entries but is still counted.
    EXPECT_EQ(doc.CountDays(r.GetDayFilter()), 2);
    t = Export(r);
    // Only the pair is ruled out: the trip name together with entry 1's time would mean day 1 was
    // printed.
    EXPECT_FALSE(Has(t, "Ostsee") && Has(t, "08:00 UTC+2"));
    EXPECT_TRUE(Has(t, "09:30")) << "an entry without a stored zone shows no zone label";
    EXPECT_TRUE(Has(t, "ohne Zone"));
}

TEST_F(LogbookReportTest, ChecksOnlyWithPrintChecksAndHistoryOnlyOfEditedEntries) {
    logbook::CLogbookReport r(doc, nullptr, &ui, File("English"), "");
    // The selected name is that of the first report, the day pages, because the stored name is
    // empty.
    ASSERT_TRUE(r.Prepare(r.GetSelectedName(), report::DateRange::All()));
    struct Case {
        bool checks, history;
    };
    // The four cases cover every pairing of the checks flag and the history flag. Each export
    // overwrites out.
    for (const Case c : {Case{false, false}, Case{true, false}, Case{false, true}, Case{true, true}}) {
        // The braces give PrintChecks first and history second, the same order as the Case fields.
        r.SetOptions({c.checks, c.history});
        const std::vector<std::string> t = Export(r);
        // "Bilge" is a printed label, "nass" is day 2's BilgeCheck and "80 l" is day 1's Diesel.
        // All three must come and go together with the checks option.
        EXPECT_EQ(Has(t, "Bilge"), c.checks);
        EXPECT_EQ(Has(t, "nass"), c.checks);
        EXPECT_EQ(Has(t, "80 l"), c.checks);
        EXPECT_EQ(Has(t, "Earlier versions:"), c.history);
        const std::string html = ReadFile(out);
        // The old remark is looked for in the raw HTML as a substring, since it may stand inside a
        // longer field text.
        EXPECT_EQ(html.find("Erste Fassung") != std::string::npos, c.history);
        // Only the edited entry (2) carries a history line.
        std::size_t lines = 0;
        // Each match moves p one character on, so every occurrence is counted once.
        for (std::size_t p = 0; (p = html.find("Earlier versions:", p)) != std::string::npos; ++p) ++lines;
        EXPECT_EQ(lines, c.history ? 1u : 0u);
    }
    // Without the checks the day's footer is shorter; Setup starts from the file each time.
    r.SetOptions({false, false});
    ASSERT_TRUE(r.Setup());
    // The first test already showed that this band exists.
    const double without = *r.GetBandHeight("Gruppenfuß3");
    ASSERT_TRUE(r.Setup());
    // Had the second Setup worked on the band already shortened, the height would have dropped
    // again.
    EXPECT_DOUBLE_EQ(*r.GetBandHeight("Gruppenfuß3"), without);
}

TEST_F(LogbookReportTest, TripSummaryTakesNoRange) {
    logbook::CLogbookReport r(doc, nullptr, &ui, File(), "");
    const outside::CSystemTime june2(2026, 6, 2);
    // The date range passed in is dropped for a kind-1 report. The day filter stays empty and the
    // range is reset to All.
    ASSERT_TRUE(r.Prepare("Reiseübersicht", report::DateRange::Between(june2, june2)));
    EXPECT_EQ(r.GetReportKind(), 1);
    EXPECT_TRUE(r.GetDayFilter().IsEmpty());
    EXPECT_TRUE(r.GetDateRange().IsAll());
    const std::vector<std::string> t = Export(r);
    EXPECT_TRUE(Has(t, "Ostsee"));
    // GesamtStrecke 95.5 is written with a decimal comma because the report file is German.
    EXPECT_TRUE(Has(t, "95,5"));
    // The entries' engine hours are 10, 12.5 and 13, and 13 − 10 gives 3.
    EXPECT_TRUE(Has(t, "3,0")) << "engine hours 10 to 13, written the German way";
}

TEST_F(LogbookReportTest, TheChoiceIsStoredAfterSuccessOnly) {
    std::vector<std::string> saved;
    // The callback receives a report name each time output succeeds. The stored name given to the
    // constructor selects that report without a Prepare.
    logbook::CLogbookReport r(doc, nullptr, &ui, File(), "Reiseübersicht",
                              [&](const std::string& name) { saved.push_back(name); });
    EXPECT_EQ(r.GetSelectedName(), "Reiseübersicht");
    ASSERT_TRUE(r.Export(out, report::ExportType::Html));
    EXPECT_EQ(saved, std::vector<std::string>{"Reiseübersicht"});
    // No preview and no printer here: an error, nothing stored.
    EXPECT_FALSE(r.Refresh());
    EXPECT_FALSE(r.Print(false, 1));
    EXPECT_FALSE(r.Export(out + ".pdf", report::ExportType::Pdf));
    EXPECT_EQ(saved.size(), 1u);
    const std::string error = r.GetLastError();
    EXPECT_NE(error.find("Report Refresh"), std::string::npos) << error;
    EXPECT_FALSE(std::filesystem::exists(out + ".pdf"));
}

TEST_F(LogbookReportTest, ABrokenDefinitionIsAnErrorNamingTheColumn) {
    const std::string path = docRoot + "broken.xml";
    // The source query returns only ID and Datum, but the band asks for the column Wetterlage.
    WriteFile(path, "<reports><report name=\"X\"><source>SELECT ID, Datum FROM Tage</source>"
                    "<band><value column=\"Wetterlage\"/></band></report></reports>");
    // The log level is set before the report is built, so that LogText can be searched for the
    // error afterwards.
    base::SetLogLevel(1);
    logbook::CLogbookReport r(doc, nullptr, &ui, path, "");
    // Loading the definition succeeds. The missing column only shows when the report is run.
    ASSERT_TRUE(r.Prepare("X", report::DateRange::All()));
    EXPECT_FALSE(r.Export(out, report::ExportType::Html));
    const std::string error = r.GetLastError();
    EXPECT_NE(error.find("Wetterlage"), std::string::npos) << error;
    EXPECT_NE(error.find("broken.xml"), std::string::npos) << error;
    // A failed export must leave no output file behind.
    EXPECT_FALSE(std::filesystem::exists(out));
    EXPECT_NE(LogText().find("Wetterlage"), std::string::npos) << "the error is logged";
}

}  // namespace

namespace {
// The environment's locale for the time of a test.
class LocaleScope {
public:
    explicit LocaleScope(const std::string& value) {
        // m_old stays empty when LC_ALL was unset. The destructor then removes the variable
        // instead of setting it, so later tests see the environment as it was.
        if (const char* v = std::getenv("LC_ALL")) m_old = v;
        ::setenv("LC_ALL", value.c_str(), 1);
    }
    ~LocaleScope() {
        if (m_old) ::setenv("LC_ALL", m_old->c_str(), 1);
        else ::unsetenv("LC_ALL");
    }

private:
    std::optional<std::string> m_old;
};
}  // namespace

// The report file's language decides how dates and numbers are written, not
// the computer's locale: a German page says 31.05.2026 and 47,5 under "C" as
// under de_DE, an English one 31/05/2026 and 47.5; the HTML names its
// language, and every field of an entry that has a value is on the day page.
TEST_F(LogbookReportTest, DatesAndNumbersFollowTheReportsLanguageWhateverTheLocale) {
    // A German locale of our own, so the test needs none installed on the machine.
    const std::string locales = docRoot + "locales";
    std::filesystem::create_directories(locales);
    // localedef compiles a de_DE UTF-8 locale into the test folder. LOCPATH then points the C
    // library at it, and it is unset again at the end.
    const auto made = support::RunProgram("localedef", {"-i", "de_DE", "-f", "UTF-8", locales + "/de_DE.UTF-8"});
    ASSERT_EQ(made.status, 0) << made.err;
    ::setenv("LOCPATH", locales.c_str(), 1);
    // These columns are not set by the fixture. Filling them on entry 1 lets the test see each one
    // printed, and Mw 3.5 is the number whose decimal sign must follow the report's language.
    RunSql("UPDATE Eintraege SET Strom = '1,5 kn 090', Abtrift = 4, Mw = 3.5, Dev = -2, Bewoelkung = '6/8',"
           " Segel = 'Groß, Genua', Maschine = 1800, Benutzer = 'Anna' WHERE ID = 1;", false);
    for (const char* locale : {"C", "de_DE.UTF-8"}) {
        SCOPED_TRACE(locale);
        LocaleScope scope(locale);
        logbook::CLogbookDoc fresh;  // reads the environment's formats when it opens
        ASSERT_TRUE(fresh.OnNewDocument());
        struct Row {
            const char* language;
            const char* date;
            const char* etmal;
            const char* lang;
        };
        // With both locales and both languages there are four exports. Each must follow the row's
        // language whatever the locale.
        for (const Row& row : {Row{"German", "31.05.2026", "47,5", "lang=\"de\""},
                               Row{"English", "31/05/2026", "47.5", "lang=\"en\""}}) {
            SCOPED_TRACE(row.language);
            logbook::CLogbookReport r(fresh, nullptr, &ui, File(row.language), "");
            ASSERT_TRUE(r.Prepare(r.GetReportNames()[0], report::DateRange::All()));
            const std::vector<std::string> t = Export(r);
            EXPECT_TRUE(Has(t, row.date));
            EXPECT_TRUE(Has(t, row.etmal));
            EXPECT_NE(ReadFile(out).find(row.lang), std::string::npos);
            // Stored texts are printed as they are. "1,5 kn 090" keeps its comma on the English
            // page as well.
            for (const char* value : {"1,5 kn 090", "6/8", "Groß, Genua", "1800", "Anna"}) EXPECT_TRUE(Has(t, value)) << value;
            // The row whose Etmal uses a comma is the German one, so Mw must be printed as "3,5"
            // there.
            EXPECT_TRUE(Has(t, std::string(row.etmal).find(',') != std::string::npos ? "3,5" : "3.5"));
        }
    }
    ::unsetenv("LOCPATH");
}

// Entries written in different zones: 16:29 at UTC-3:30 is 19:59 UTC and comes after
// 18:30 at UTC. The document's entries, the trip's data (exports, statistics) and the
// day pages stand in that order, each time with its own zone; the history line prints
// numbers as the page does, not the single-precision value stored.
TEST_F(LogbookReportTest, EntriesStandInTheOrderOfTheirInstants) {
    // Entry 10 at 16:29 with offset −210 minutes is 19:59 UTC. Entry 11 at 18:30 with offset 0 is
    // 18:30 UTC. So 11 comes before 10, although 10's clock time is earlier.
    doc.GetConnection()->Execute(
        "INSERT INTO Eintraege (ID, Tag, Zeit, ZeitOffset, Bemerkungen, Bearbeitet) VALUES"
        " (10, 3, '2026-06-02 16:29:00', -210, 'Neufundland', 1), (11, 3, '2026-06-02 18:30:00', 0, 'Greenwich', 0)");
    // The history row keeps FdW as the double that a single-precision 5.8 widens to. The page must
    // print it as the current value is printed.
    doc.GetConnection()->Execute(
        "INSERT INTO History (Aktuell, Tag, Zeit, FdW, Eintragszeit, Benutzer) VALUES"
        " (10, 3, '2026-06-02 16:29:00', 5.80000019073486, '2026-06-02 20:00:00', 'Maat');");
    // The inserts went straight through the connection, so the entries are queried again to see
    // them.
    doc.GetEntries()->Requery();
    std::vector<int> order;
    auto entries = doc.GetEntries();
    for (entries->MoveFirst(); !entries->IsEOF(); entries->MoveNext()) order.push_back(static_cast<int>(entries->GetField("ID").AsInt()));
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3, 11, 10}));
    order.clear();
    auto clone = doc.CloneEntries();
    for (clone->MoveFirst(); !clone->IsEOF(); clone->MoveNext()) order.push_back(static_cast<int>(clone->GetField("ID").AsInt()));
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3, 11, 10}));

    // CTripData opens the logbook file by its path, apart from doc. It must still give trip 1's
    // entries in the same order.
    logbook::CTripData data(logbook::CLogbookDoc::GetLogbookPath());
    order.clear();
    for (const logbook::TripEntry& e : data.Entries(1)) order.push_back(e.id);
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3, 11, 10}));

    logbook::CLogbookReport r(doc, nullptr, &ui, File("English"), "");
    const outside::CSystemTime june2(2026, 6, 2);
    ASSERT_TRUE(r.Prepare("Day pages", report::DateRange::Between(june2, june2)));
    // History is switched on so that entry 10, marked edited, prints its history line with the FdW
    // value.
    r.SetOptions({false, true});
    const std::vector<std::string> t = Export(r);
    // For a missing text "at" returns t.size(). The ASSERTs that follow make sure both texts exist
    // before their positions are compared.
    const auto at = [&](const std::string& text) { return std::find(t.begin(), t.end(), text) - t.begin(); };
    ASSERT_TRUE(Has(t, "18:30 UTC")) << ReadFile(out);
    ASSERT_TRUE(Has(t, "16:29 UTC\xE2\x88\x92" "3:30")) << ReadFile(out);
    EXPECT_LT(at("18:30 UTC"), at("16:29 UTC\xE2\x88\x92" "3:30"));
    EXPECT_LT(at("Greenwich"), at("Neufundland"));
    const std::string html = ReadFile(out);
    EXPECT_EQ(html.find("5.80000019073486"), std::string::npos);
    EXPECT_NE(html.find("5.8 kn"), std::string::npos);
}

