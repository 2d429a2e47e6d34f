// The trip export's CSV cells: what a spreadsheet would run as a formula is written as text.
#include "logbook/tripexport.h"

#include "logbooktestfixture.h"

#include <gtest/gtest.h>

namespace {

TEST(CsvField, FormulaStartsBecomeTextAndNumbersStayNumbers) {
    const struct {
        const char* text;
        const char* field;
    } rows[] = {
        {"=HYPERLINK(\"http://x\",\"y\")", "\"'=HYPERLINK(\"\"http://x\"\",\"\"y\"\")\""},
        {"+cmd|' /C calc'!A0", "'+cmd|' /C calc'!A0"},
        {"-2+3", "'-2+3"},
        {"@SUM(A1)", "'@SUM(A1)"},
        {"\t=1+1", "'\t=1+1"},
        {"\r=1+1", "\"'\r=1+1\""},
        {"-", "'-"},
        {"-3.5", "-3.5"},
        {"+12", "+12"},
        {"-1e-3", "-1e-3"},
        {"-.5", "-.5"},
        {"-1e", "'-1e"},
        {"- 3", "'- 3"},
        {"SW 4 = gusty", "SW 4 = gusty"},
        {"", ""},
        {"a,b", "\"a,b\""},
    };
    for (const auto& r : rows) EXPECT_EQ(logbook::CsvField(r.text), r.field) << r.text;
}

class TripExportTest : public LogbookTest {};

TEST_F(TripExportTest, CsvWritesFormulasAsTextAndGpxAsItWas) {
    MakeLogbookFromTemplate(
        "INSERT INTO Reisen (ID, Reise) VALUES (1, '=1+1');"
        "INSERT INTO Tage (ID, Reise, Datum) VALUES (1, 1, '2024-06-01 00:00:00');"
        "INSERT INTO Eintraege (Tag, Zeit, Position, Logge, Wind, Bemerkungen) VALUES"
        " (1, '2024-06-01 08:00:00', '54°00.000''N 010°00.000''E', -3.5, '+cmd|'' /C calc''!A0', '=HYPERLINK(\"http://x\")');");
    const std::string csv = dataDir + "trip.csv";
    ASSERT_TRUE(logbook::ExportTrip(logbookPath, 1, logbook::TripExportFormat::Csv, csv, 120).ok);
    const std::string text = ReadFile(csv);
    EXPECT_NE(text.find(",'+cmd|' /C calc'!A0,"), std::string::npos) << text;
    EXPECT_NE(text.find(",\"'=HYPERLINK(\"\"http://x\"\")\","), std::string::npos) << text;
    EXPECT_NE(text.find(",-3.5,"), std::string::npos) << text;

    const std::string gpx = dataDir + "trip.gpx";
    ASSERT_TRUE(logbook::ExportTrip(logbookPath, 1, logbook::TripExportFormat::Gpx, gpx, 120).ok);
    const std::string xml = ReadFile(gpx);
    EXPECT_NE(xml.find("=HYPERLINK(&quot;http://x&quot;)"), std::string::npos) << xml;
    EXPECT_EQ(xml.find("'=HYPERLINK"), std::string::npos) << xml;
}

}  // namespace
