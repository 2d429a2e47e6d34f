// The Qt outputs of the report engine: the PDF file read back with pdftotext,
// the preview, and printing on a computer without a printer.
#include "ui/report/qtreportoutput.h"
#include "ui/report/reportpainter.h"

#include "db/connection.h"

#include <QCoreApplication>
#include <QImage>
#include <QPalette>
#include <QPrintPreviewWidget>
#include <QPrinterInfo>
#include <QProcess>
#include <QWidget>

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

// Each test gets its own folder holding a database with 60 rows, plus helpers for a three-band
// report job and for reading text back from a PDF.
class ReportOutputTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id plus a counter shared by all tests in the process keeps each test's
        // folder distinct, even across processes that run at the same time.
        static int n = 0;
        dir = fs::temp_directory_path() / ("brisval_uireport_" + std::to_string(::getpid()) + "_" + std::to_string(n++));
        fs::create_directories(dir);
        dbPath = (dir / "data.db").string();
        db::Connection c;
        c.Open(dbPath, db::Connection::Mode::Create);
        c.ExecuteScript("CREATE TABLE Tage (ID INTEGER PRIMARY KEY, Datum DATETIME, Text TEXT);");
        // Rows are one day apart: row 60 falls 59 days after row 1, which gives the date the PDF
        // test looks for. Row 7 is a 900-character text that ends in " Ende", so it has to wrap.
        // The other rows carry markup, an ampersand and umlauts, which must be printed as literal
        // text.
        for (int i = 1; i <= 60; ++i)
            c.Execute("INSERT INTO Tage VALUES (?, ?, ?)",
                      {i, outside::CSystemTime(2026, 6, 1) + (i - 1) * 86400.0,
                       i == 7 ? std::string(900, 'x') + " Ende" : "Zeile " + std::to_string(i) + " <b>fett</b> & ÄÖÜ"});
    }
    void TearDown() override {
        std::error_code ec;
        // Write permission is given back first, because the read-only test folder would otherwise
        // block remove_all; errors are collected in ec and not thrown.
        fs::permissions(dir, fs::perms::owner_all, fs::perm_options::add, ec);
        fs::remove_all(dir, ec);
    }
    // The report has a page header, a detail band with a date and a wrapping text column, and a
    // footer with "Seite", the page number and the page count, all ordered by ID.
    report::ReportJob Job() const {
        return report::ReportJob(report::ParseReportText(
                                     "<reports><report name=\"Liste\"><source>SELECT * FROM Tage</source>"
                                     "<order-by>ID</order-by>"
                                     "<band type=\"page-header\" height=\"8\"><label>Kopfzeile</label></band>"
                                     "<band height=\"6\"><value column=\"Datum\" format=\"date\"/>"
                                     "<value column=\"Text\" x=\"30\" width=\"120\" wrap=\"1\"/></band>"
                                     "<band type=\"page-footer\" height=\"6\"><label x=\"100\" width=\"15\">Seite</label>"
                                     "<page-number x=\"115\" width=\"8\"/><page-count x=\"125\" width=\"8\"/></band>"
                                     "</report></reports>",
                                     "liste.xml")
                                     .reports.at(0),
                                 dbPath);
    }
    // A page above 0 limits the output to that one page through -f and -l, and "-" sends the text
    // to standard output. On a timeout the literal text "pdftotext failed" is returned, which
    // contains none of the texts the tests search for.
    static std::string PdfText(const std::string& path, int page = 0) {
        QProcess p;
        QStringList args;
        if (page > 0) args << QStringLiteral("-f") << QString::number(page) << QStringLiteral("-l") << QString::number(page);
        args << QString::fromStdString(path) << QStringLiteral("-");
        p.start(QStringLiteral("pdftotext"), args);
        if (!p.waitForFinished(30000)) return "pdftotext failed";
        return p.readAllStandardOutput().toStdString();
    }
    fs::path dir;
    std::string dbPath;
};

TEST_F(ReportOutputTest, PdfHoldsTheTextsOnNumberedPages) {
    const std::string path = (dir / "liste.pdf").string();
    std::string error;
    ASSERT_TRUE(uireport::WritePdf(Job(), path, error)) << error;
    const std::string all = PdfText(path);
    // Markup and entities from the data appear as literal text in the PDF.
    EXPECT_NE(all.find("Zeile 1 <b>fett</b> & ÄÖÜ"), std::string::npos) << all.substr(0, 400);
    EXPECT_NE(all.find("30.07.2026"), std::string::npos);
    EXPECT_NE(all.find(" Ende"), std::string::npos) << "the long text wraps to its end";
    // 60 rows of 6 mm (one of several lines) on A4: more than one page, each with its header and "Seite n m".
    const std::string last = PdfText(path, 2);
    EXPECT_NE(last.find("Kopfzeile"), std::string::npos);
    EXPECT_NE(all.find("Seite"), std::string::npos);
    QProcess info;
    info.start(QStringLiteral("pdffonts"), {QString::fromStdString(path)});
    ASSERT_TRUE(info.waitForFinished(30000));
    const std::string fonts = info.readAllStandardOutput().toStdString();
    // pdffonts marks embedded fonts with "yes" in its table.
    EXPECT_NE(fonts.find(" yes "), std::string::npos) << "fonts embedded: " << fonts;
    // No file with a .part extension is left in the folder after the write.
    for (const auto& e : fs::directory_iterator(dir)) EXPECT_NE(e.path().extension(), ".part");
}

// Three ways to fail: a missing folder, a folder that cannot be written and a report that breaks
// during output. None of them may leave a new file or a .part file behind.
TEST_F(ReportOutputTest, PdfIntoAnUnwritableFolderLeavesNothing) {
    std::string error;
    const std::string missing = (dir / "none" / "x.pdf").string();
    EXPECT_FALSE(uireport::WritePdf(Job(), missing, error));
    EXPECT_NE(error.find("x.pdf"), std::string::npos) << error;
    EXPECT_FALSE(fs::exists(missing));
    // Root ignores the permission bits, so the read-only case is checked only for other users.
    if (::geteuid() != 0) {
        fs::create_directories(dir / "ro");
        // The folder can be read and entered but not written.
        fs::permissions(dir / "ro", fs::perms::owner_read | fs::perms::owner_exec);
        EXPECT_FALSE(uireport::WritePdf(Job(), (dir / "ro" / "x.pdf").string(), error));
        EXPECT_TRUE(fs::is_empty(dir / "ro"));
    }
    // A report that fails half-way keeps the old file.
    const std::string path = (dir / "alt.pdf").string();
    // "alt" is 3 bytes; the file size checked further down proves that the failed write left this
    // file untouched.
    std::ofstream(path) << "alt";
    // The column Nix does not exist in Tage, so the report fails while it runs, and the error
    // names that column.
    const report::ReportJob broken(report::ParseReportText("<reports><report name=\"b\"><source>SELECT * FROM Tage"
                                                           "</source><band><value column=\"Nix\"/></band></report></reports>",
                                                           "b.xml")
                                       .reports.at(0),
                                   dbPath);
    EXPECT_FALSE(uireport::WritePdf(broken, path, error));
    EXPECT_NE(error.find("Nix"), std::string::npos);
    EXPECT_EQ(fs::file_size(path), 3u);
    for (const auto& e : fs::directory_iterator(dir)) EXPECT_NE(e.path().extension(), ".part");
}

TEST_F(ReportOutputTest, PreviewShowsThePagesAndPrintingWithoutPrinterSaysWhy) {
    QWidget parent;
    uireport::QtReportOutput output(&parent);
    QPrintPreviewWidget* preview = output.MakePreviewWidget(&parent);
    ASSERT_TRUE(preview);
    std::string error;
    ASSERT_TRUE(output.Preview(Job(), error)) << error;
    // 60 rows do not fit on one page, so the preview must show at least two pages.
    EXPECT_GE(preview->pageCount(), 2);
    EXPECT_FALSE(output.IsBusy());
    // Printing is checked only where no printer is installed; there it must fail with the
    // translated no-printer text.
    if (QPrinterInfo::availablePrinters().isEmpty()) {
        EXPECT_FALSE(output.Print(Job(), false, 1, error));
        EXPECT_EQ(error, qtTrId("RPT_NO_PRINTER").toStdString());
    }
    // A failing report leaves an error, not a stale preview.
    const report::ReportJob broken(report::ParseReportText("<reports><report name=\"b\"><source>SELECT 1</source>"
                                                           "<band><value column=\"Nix\"/></band></report></reports>",
                                                           "b.xml")
                                       .reports.at(0),
                                   dbPath);
    // The broken report must fail with an error that names the column.
    EXPECT_FALSE(output.Preview(broken, error));
    EXPECT_NE(error.find("Nix"), std::string::npos) << error;
}

// At night the previewed page is dark: paper takes the palette's background, ink its text colour.
TEST_F(ReportOutputTest, ThePreviewFollowsTheColourScheme) {
    QWidget parent;
    // The sizes and fitInView let the centre pixel of the grab fall on the page and not on the
    // margin around it.
    parent.resize(700, 900);
    uireport::QtReportOutput output(&parent);
    QPrintPreviewWidget* preview = output.MakePreviewWidget(&parent);
    preview->resize(700, 900);
    std::string error;
    ASSERT_TRUE(output.Preview(Job(), error)) << error;
    preview->fitInView();
    // The window is shown and events are processed so that the page has been painted before the
    // grab.
    parent.show();
    QCoreApplication::processEvents();
    // Takes the grey value of the centre pixel of a fresh grab, so the second call sees the new
    // palette.
    const auto centre = [&] {
        const QImage shot = parent.grab().toImage();
        return qGray(shot.pixel(shot.width() / 2, shot.height() / 2));
    };
    EXPECT_GT(centre(), 200) << "by day the page is white";
    QPalette night = parent.palette();
    // The night palette has a dark background and dark red text.
    night.setColor(QPalette::Base, QColor(20, 0, 0));
    night.setColor(QPalette::Text, QColor(170, 30, 30));
    parent.setPalette(night);
    QCoreApplication::processEvents();
    // The new palette alone darkens the page, with no new Preview call.
    EXPECT_LT(centre(), 60) << "at night the page is dark";
}

}  // namespace
