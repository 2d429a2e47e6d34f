// The shipped equipment, chart and crew reports over a real database, read
// back from their HTML export: every piece of equipment is listed once with
// the names of its language, only crew marked for printing, and the choice of
// report is kept per list.
#include "equipmenttestfixture.h"

#include "equipment/equipmentreport.h"

#include <regex>

namespace {

std::vector<std::string> HtmlTexts(const std::string& html) {
    std::vector<std::string> texts;
    const std::regex field("<div class=\"f[^\"]*\" style=\"[^\"]*\">(?:<div[^>]*>)?([^<]*)");
    for (auto it = std::sregex_iterator(html.begin(), html.end(), field); it != std::sregex_iterator(); ++it)
        texts.push_back((*it)[1]);
    return texts;
}

int Count(const std::vector<std::string>& texts, const std::string& t) {
    return static_cast<int>(std::count(texts.begin(), texts.end(), t));
}

class EquipmentReportTest : public EquipmentTest {
protected:
    void SetUp() override {
        EquipmentTest::SetUp();
        path = PathFor("Brisa");
        MakeDatabase(path,
                     "INSERT INTO Crew (ID, FirstName, LastName, Print) VALUES (1, 'Anna', 'Berg', 1), (2, 'Ole', 'Hansen', 0);"
                     "INSERT INTO Equipment (Name, CheckCategory, Owner, PreviousCheck, CheckResult) VALUES"
                     " ('Life raft', 2, 1, '2026-03-01 00:00:00', 1),"
                     " ('Binoculars', NULL, NULL, NULL, NULL),"
                     " ('Extinguisher', 3, 2, '2026-01-15 00:00:00', 3);"
                     "INSERT INTO Charts (Number, Title) VALUES ('D 12', 'Kieler Bucht');");
        out = docRoot + "out.html";
    }
    std::vector<std::string> Export(equipment::CEquipmentReport& r) {
        EXPECT_TRUE(r.Export(out, report::ExportType::Html)) << r.GetLastError();
        return HtmlTexts(ReadFile(out));
    }
    std::string path, out;
};

}  // namespace

TEST_F(EquipmentReportTest, TheEquipmentListHasEveryPieceOnceInTheSkippersLanguage) {
    for (const char* language : {"English", "German"}) {
        ASSERT_TRUE(app->Settings().SetLanguage(language));
        equipment::CEquipmentDoc doc;
        ASSERT_TRUE(doc.OnOpenDocument(path, stdPath));
        doc.SetMainType(1);
        equipment::CEquipmentReport r(doc, nullptr, &ui, programDir);
        EXPECT_EQ(r.GetDefinitionPath(), programDir + "reports/" + language + "/equipment_reports.xml");
        ASSERT_EQ(r.GetReportNames().size(), 2u);
        const auto texts = Export(r);
        for (const char* name : {"Life raft", "Binoculars", "Extinguisher"}) EXPECT_EQ(Count(texts, name), 1) << name;
        const bool english = std::string(language) == "English";
        EXPECT_EQ(Count(texts, english ? "Life raft service" : "Rettungsinsel-Wartung"), 1);
        EXPECT_EQ(Count(texts, english ? "Failed, replace" : "Nicht bestanden, ersetzen"), 1);
        EXPECT_EQ(Count(texts, english ? "In Ordnung" : "In order"), 0);
        EXPECT_EQ(Count(texts, "Berg"), 1);
        // Dates as the report's language writes them, not as the computer's locale does.
        EXPECT_EQ(Count(texts, english ? "01/03/2026" : "01.03.2026"), 1);
    }
}

TEST_F(EquipmentReportTest, CrewAndChartListsAndTheKeptChoice) {
    equipment::CEquipmentDoc doc;
    ASSERT_TRUE(doc.OnOpenDocument(path, stdPath));
    doc.SetMainType(2);
    {
        equipment::CEquipmentReport r(doc, nullptr, &ui, programDir);
        const auto texts = Export(r);
        EXPECT_EQ(Count(texts, "Berg"), 1);
        EXPECT_EQ(Count(texts, "Hansen"), 0);
        EXPECT_EQ(app->Settings().GetDefaultCrewReport(), "Crew list");
    }
    doc.SetMainType(0);
    {
        equipment::CEquipmentReport r(doc, nullptr, &ui, programDir);
        const auto texts = Export(r);
        EXPECT_EQ(Count(texts, "Kieler Bucht"), 1);
        EXPECT_EQ(app->Settings().GetDefaultChartsReport(), "Chart list");
    }
    doc.SetMainType(1);
    ASSERT_TRUE(app->Settings().SetDefaultEquipmentReport("Check plan"));
    equipment::CEquipmentReport r(doc, nullptr, &ui, programDir);
    EXPECT_EQ(r.GetSelectedName(), "Check plan");
    EXPECT_EQ(app->Settings().GetDefaultEquipmentReport(), "Check plan");
}
