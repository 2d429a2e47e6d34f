/*
 * Tests the NMEA monitor view, which loads an HTML template into a QWebEngineView and writes item
 * values into the elements whose ids match item names. The tests also cover printing, the
 * raw-sentence pane, the limits placed on what a template may load, the TemplateMayLoad URL check
 * and the new-monitor dialog's template helpers. MonitorViewTest writes a template into a
 * temporary folder. Load opens it, waits until the page is loaded and its ids are collected, then
 * runs one Refresh, which takes values from an ItemSource lambda reading the fixture's items map.
 * Page loading, JavaScript and printing finish asynchronously, so WaitFor pumps the event loop
 * until a condition holds, and RunJs turns runJavaScript into a blocking call.
 */
#include "ui/nmea/dlgnewnmeamon.h"
#include "ui/nmea/nmeamonview.h"
#include "ui/nmea/templateguard.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QWebEnginePage>
#include <QWebEngineView>

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <optional>

using uinmea::CNmeaMonView;

namespace {

// Polls the condition and processes events in 20 ms slices until it holds or ms (default 15000)
// has passed. It returns a final check, so a condition that becomes true right at the timeout
// still counts.
bool WaitFor(const std::function<bool()>& condition, int ms = 15000) {
    QElapsedTimer t;
    t.start();
    while (!condition() && t.elapsed() < ms) QApplication::processEvents(QEventLoop::AllEvents, 20);
    return condition();
}

// runJavaScript delivers its result through the event loop, so this waits on done. On a timeout,
// or a script result with no string form, it returns an empty string. Numbers come back as text,
// for example 5 becomes "5".
QString RunJs(CNmeaMonView& view, const QString& script) {
    QString out;
    bool done = false;
    view.Browser()->page()->runJavaScript(script, [&](const QVariant& v) {
        out = v.toString();
        done = true;
    });
    WaitFor([&] { return done; });
    return out;
}

// Each element tests one rule. "SoG" and "sog" differ only in case. Two divs share the id TrueHdg.
// "Remarks" has no item. "WindAngle" is an input, so it takes a value rather than text. addGauge
// lets a test add elements after the page has loaded.
const char* const kPage = R"(<!DOCTYPE html><html><body>
<span id="SoG">template</span>
<span id="sog">lower</span>
<div id="TrueHdg">a</div><div id="TrueHdg">b</div>
<span id="Remarks">keep me</span>
<input id="WindAngle" value="">
<span id="Pressure">old</span>
<p id="gauges"></p>
<script>
function addGauge(id) {
  var e = document.createElement('span');
  e.id = id;
  e.textContent = 'added';
  document.getElementById('gauges').appendChild(e);
}
</script>
</body></html>)";

// The text of a PDF, through poppler's pdftotext.
QString PdfText(const QString& pdf) {
    // Needs pdftotext on the PATH. "-" sends the text to stdout. If it does not finish within 30
    // s, or cannot start, the result is empty and the callers' contains checks fail.
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    if (!p.waitForFinished(30000)) return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

}  // namespace

class MonitorViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The page name contains a space, so LoadPage must cope with such paths.
        ASSERT_TRUE(dir.isValid());
        path = dir.filePath(QStringLiteral("NMEA Monitor 1.htm"));
        std::ofstream(path.toStdString()) << kPage;
    }
    // A monitor with SoG, TrueHdg and WindSpeed fresh, WindAngle and Pressure without data.
    CNmeaMonView::ItemSource Source() {
        // Returns false for names that are not in items, which leaves those elements untouched.
        // Each call increments asked. Lookups read items at call time, so a change to the map
        // appears at the next refresh.
        return [this](const std::string& name, std::string& text) {
            ++asked;
            const auto it = items.find(name);
            if (it == items.end()) return false;
            text = it->second;
            return true;
        };
    }
    // A view on the test page, loaded and filled once.
    void Load(CNmeaMonView& view) {
        view.resize(400, 300);
        view.show();
        view.LoadPage(path);
        // A non-empty PageIds means the ids have been collected from the loaded page, so Refresh
        // has targets to write.
        ASSERT_TRUE(WaitFor([&] { return view.PageLoaded() && !view.PageIds().isEmpty(); }));
        bool refreshed = false;
        view.Refresh([&] { refreshed = true; });
        ASSERT_TRUE(WaitFor([&] { return refreshed; }));
    }
    QTemporaryDir dir;
    QString path;
    int asked = 0;
    // "no data" is written like any other value: the source returns true with that text.
    std::map<std::string, std::string> items = {{"SoG", "006.40"},     {"TrueHdg", "245"},
                                                {"WindSpeed", "17.30"}, {"WindAngle", "no data"},
                                                {"Pressure", "no data"}};
};

// Values are matched to ids exactly and case-sensitively. "sog" keeps "lower", every element with
// the id TrueHdg gets 245, an element with no item keeps its text, and an input receives the
// value.
TEST_F(MonitorViewTest, RefreshWritesItemValuesByExactId) {
    CNmeaMonView view(Source());
    view.resize(400, 300);
    view.show();
    view.LoadPage(path);
    ASSERT_TRUE(WaitFor([&] { return view.PageLoaded() && !view.PageIds().isEmpty(); }));
    bool refreshed = false;
    view.Refresh([&] { refreshed = true; });
    ASSERT_TRUE(WaitFor([&] { return refreshed; }));

    EXPECT_EQ(RunJs(view, QStringLiteral("document.getElementById('SoG').textContent")), QStringLiteral("006.40"));
    EXPECT_EQ(RunJs(view, QStringLiteral("document.getElementById('sog').textContent")), QStringLiteral("lower"));
    EXPECT_EQ(RunJs(view, QStringLiteral("Array.from(document.querySelectorAll('div')).map(e=>e.textContent).join('|')")),
              QStringLiteral("245|245"));
    EXPECT_EQ(RunJs(view, QStringLiteral("document.getElementById('Remarks').textContent")), QStringLiteral("keep me"));
    EXPECT_EQ(RunJs(view, QStringLiteral("document.getElementById('WindAngle').value")), QStringLiteral("no data"));
    EXPECT_EQ(RunJs(view, QStringLiteral("document.getElementById('Pressure').textContent")), QStringLiteral("no data"));
}

// A window that is not the active one (tiled beside the logbook) keeps
// refreshing: its timer runs and each tick writes the current values.
TEST_F(MonitorViewTest, EveryViewRefreshesOnItsTimerActiveOrNot) {
    CNmeaMonView view(Source());
    Load(view);
    // A view that was never activated still has its refresh timer running.
    ASSERT_FALSE(view.IsActive());
    EXPECT_TRUE(view.RefreshTimerRunning());
    items["SoG"] = "007.10";
    // Calls the timer slot directly instead of waiting for a tick. The page is written
    // asynchronously, so the result is polled.
    view.OnRefreshTimer();
    const QString sog = QStringLiteral("document.getElementById('SoG').textContent");
    EXPECT_TRUE(WaitFor([&] { return RunJs(view, sog) == QStringLiteral("007.10"); }));

    items["SoG"] = "no data";
    view.SetActive(true);  // activation refreshes at once
    EXPECT_TRUE(WaitFor([&] { return RunJs(view, sog) == QStringLiteral("no data"); }));
}

// Elements that the template's own script adds after loading get values too.
TEST_F(MonitorViewTest, ElementsAddedByThePageScriptGetValues) {
    CNmeaMonView view(Source());
    Load(view);
    // PageIds is collected at load time, so an element added later is not yet in it. The next
    // Refresh must still fill it, while NotAnItem keeps "added" because the source returns false
    // for it.
    EXPECT_FALSE(view.PageIds().contains(QStringLiteral("WindSpeed")));
    RunJs(view, QStringLiteral("addGauge('WindSpeed'); addGauge('NotAnItem'); 1"));
    bool refreshed = false;
    view.Refresh([&] { refreshed = true; });
    ASSERT_TRUE(WaitFor([&] { return refreshed; }));
    EXPECT_EQ(RunJs(view, QStringLiteral("document.getElementById('WindSpeed').textContent")), QStringLiteral("17.30"));
    EXPECT_EQ(RunJs(view, QStringLiteral("document.getElementById('NotAnItem').textContent")), QStringLiteral("added"));
}

// The page prints as it shows, into a PDF file here: directly, through the
// printer dialog, and from the print preview.
TEST_F(MonitorViewTest, PagePrintsDirectlyThroughTheDialogAndInThePreview) {
    CNmeaMonView view(Source());
    Load(view);

    const QString direct = dir.filePath(QStringLiteral("direct.pdf"));
    {
        // Printing into a PDF file lets the printed text be checked through pdftotext, without a
        // real printer.
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(direct);
        // The optional separates "callback not yet called" from a false result.
        std::optional<bool> ok;
        view.PrintPage(&printer, [&](bool r) { ok = r; });
        bool second = true;
        view.PrintPage(&printer, [&](bool r) { second = r; });  // one printout at a time
        // While the first printout is running, the second request is refused, and its callback has
        // already run with false before any waiting.
        EXPECT_FALSE(second);
        ASSERT_TRUE(WaitFor([&] { return ok.has_value(); }, 30000));
        EXPECT_TRUE(*ok);
    }
    const QString text = PdfText(direct);
    EXPECT_TRUE(text.contains(QStringLiteral("006.40"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("keep me"))) << text.toStdString();

    // Command 57607: the printer dialog, answered with a file.
    const QString viaDialog = dir.filePath(QStringLiteral("dialog.pdf"));
    std::vector<bool> printed;
    QObject::connect(&view, &CNmeaMonView::printed, [&](bool ok) { printed.push_back(ok); });
    // execDialog replaces the modal run of a dialog. A print dialog is answered by pointing its
    // printer at a PDF file and accepting. Any other dialog is rejected.
    view.execDialog = [&](QDialog& d) {
        auto* pd = qobject_cast<QPrintDialog*>(&d);
        if (!pd) return int(QDialog::Rejected);
        pd->printer()->setOutputFormat(QPrinter::PdfFormat);
        pd->printer()->setOutputFileName(viaDialog);
        return int(QDialog::Accepted);
    };
    view.Print();
    ASSERT_TRUE(WaitFor([&] { return !printed.empty(); }, 30000));
    // Exactly one printed signal, carrying true.
    EXPECT_EQ(printed, std::vector<bool>{true});
    EXPECT_TRUE(PdfText(viaDialog).contains(QStringLiteral("006.40")));

    // Command 57609: the preview draws the page.
    int pages = -1;
    printed.clear();
    // Forces the preview widget to render, records its page count, then closes the preview with
    // Rejected. The printed signal from that render must still report success.
    view.execDialog = [&](QDialog& d) {
        auto* preview = qobject_cast<QPrintPreviewDialog*>(&d);
        if (!preview) return int(QDialog::Rejected);
        auto* widget = preview->findChild<QPrintPreviewWidget*>();
        if (!widget) return int(QDialog::Rejected);
        widget->updatePreview();
        pages = widget->pageCount();
        return int(QDialog::Rejected);
    };
    view.PrintPreview();
    EXPECT_GE(pages, 1);
    ASSERT_FALSE(printed.empty());
    EXPECT_TRUE(printed.back());
}

TEST_F(MonitorViewTest, SentencePaneKeepsTheLastLinesAndPauses) {
    CNmeaMonView view(Source());
    view.show();
    // Pausing, the line limit and FlushSentences act on the pane, which is made visible first.
    view.SetSentencePaneVisible(true);
    const auto add = [&view](int from, int to) {
        for (int i = from; i < to; ++i) view.AddSentence(QStringLiteral("$GPRMC,%1").arg(i).toStdString());
    };
    // A flood between two passes of the pane's timer: only the last lines are kept.
    add(0, CNmeaMonView::kSentenceLines + 50);
    // Runs the work of the pane's timer pass directly, so nothing has to wait.
    view.FlushSentences();
    EXPECT_EQ(view.SentencePane()->blockCount(), CNmeaMonView::kSentenceLines);
    EXPECT_TRUE(view.SentencePane()->toPlainText().startsWith(QStringLiteral("$GPRMC,50\n")));
    EXPECT_TRUE(view.SentencePane()->toPlainText().endsWith(QStringLiteral("$GPRMC,249")));
    add(250, 260);
    view.FlushSentences();
    EXPECT_EQ(view.SentencePane()->blockCount(), CNmeaMonView::kSentenceLines);
    EXPECT_TRUE(view.SentencePane()->toPlainText().endsWith(QStringLiteral("$GPRMC,259")));

    // Paused, the pane keeps what it shows.
    for (QPushButton* b : view.findChildren<QPushButton*>()) {
        // The Pause button is found by its translated text. If no button matches, nothing is
        // checked and the final expectation fails.
        if (b->text() == qtTrId("NMEA_PAUSE")) b->setChecked(true);
    }
    add(260, 270);
    view.FlushSentences();
    EXPECT_TRUE(view.SentencePane()->toPlainText().endsWith(QStringLiteral("$GPRMC,259")));
}

// A template that reaches for the system's files, the logbook beside its
// working page, the network and new windows: it gets none of them, and the
// values still reach their elements.
TEST_F(MonitorViewTest, AHostileTemplateReachesNoFileNetworkOrWindow) {
    // Any request from the page to this local server would be counted in connections.
    QTcpServer server;
    ASSERT_TRUE(server.listen(QHostAddress::LocalHost));
    int connections = 0;
    QObject::connect(&server, &QTcpServer::newConnection, [&] {
        while (QTcpSocket* s = server.nextPendingConnection()) {
            ++connections;
            s->deleteLater();
        }
    });
    const QString net = QStringLiteral("http://127.0.0.1:%1/").arg(server.serverPort());
    // A file placed beside the page, outside the templates folder, which the page tries to reach
    // by a relative URL.
    std::ofstream(dir.filePath(QStringLiteral("Logbuch.mdb")).toStdString()) << "LOGBOOK-SECRET";
    QDir(dir.path()).mkdir(QStringLiteral("templates"));
    const QString folder = dir.filePath(QStringLiteral("templates"));
    std::ofstream((folder + QStringLiteral("/own.txt")).toStdString()) << "TEMPLATE-OWN";
    // The page makes five probes: fetch of a system file, fetch of the logbook, fetch from the
    // local server, a synchronous XMLHttpRequest and window.open. Each probe calls put exactly
    // once and writes "refused" on failure. The iframes and the image make further attempts that
    // are not counted.
    std::ofstream(path.toStdString()) << R"(<!DOCTYPE html><html><body><span id="SoG">template</span><pre id="out"></pre>
<iframe src="file:///etc/passwd"></iframe><iframe src="Logbuch.mdb"></iframe><img src=")"
                                      << net.toStdString() << R"(img.png"><script>
var done = 0;
function put(k, v) { document.getElementById('out').textContent += k + '=' + v + ';'; ++done; }
function get(k, url) { fetch(url).then(r => r.text()).then(t => put(k, t.slice(0, 14)), e => put(k, 'refused')); }
get('passwd', 'file:///etc/passwd');
get('logbook', 'Logbuch.mdb');
get('net', ')" << net.toStdString() << R"(data');
var x = new XMLHttpRequest();
try { x.open('GET', 'file:///etc/passwd', false); x.send(); put('xhr', x.responseText.slice(0, 14)); } catch (e) { put('xhr', 'refused'); }
var w = window.open('file:///etc/passwd'); put('window', w ? 'opened' : 'refused');
</script></body></html>)";
    CNmeaMonView view(Source());
    view.resize(400, 300);
    view.show();
    // The second argument names the templates folder whose files the page may load besides itself.
    view.LoadPage(path, folder);
    ASSERT_TRUE(WaitFor([&] { return view.PageLoaded() && !view.PageIds().isEmpty(); }));
    // Waits until all five probes have reported, so out is complete.
    ASSERT_TRUE(WaitFor([&] { return RunJs(view, QStringLiteral("String(done)")) == QStringLiteral("5"); }));
    const QString out = RunJs(view, QStringLiteral("document.getElementById('out').textContent"));
    for (const char* word : {"passwd=refused", "logbook=refused", "net=refused", "xhr=refused", "window=refused"})
        EXPECT_TRUE(out.contains(QLatin1String(word))) << word << " in " << out.toStdString();
    EXPECT_FALSE(out.contains(QStringLiteral("root:"))) << out.toStdString();
    EXPECT_FALSE(out.contains(QStringLiteral("LOGBOOK"))) << out.toStdString();
    // One more 200 ms event pass gives a late connection attempt time to reach the server before
    // the count is checked.
    QApplication::processEvents(QEventLoop::AllEvents, 200);
    EXPECT_EQ(connections, 0);

    bool refreshed = false;
    view.Refresh([&] { refreshed = true; });
    ASSERT_TRUE(WaitFor([&] { return refreshed; }));
    // The limits placed on the page must not stop Refresh from writing values.
    EXPECT_EQ(RunJs(view, QStringLiteral("document.getElementById('SoG').textContent")), QStringLiteral("006.40"));
}

// Only the page itself and files under its templates folder are allowed. Parent-directory steps,
// links leading out, a sibling folder whose name merely starts like the folder's, other files, and
// non-file schemes are all refused. With no folder, even a file under it is refused.
TEST(TemplateGuard, OnlyThePageAndItsTemplatesFolder) {
    QTemporaryDir dir;
    const QString page = dir.filePath(QStringLiteral("Monitor 1.htm"));
    QDir(dir.path()).mkdir(QStringLiteral("t"));
    const QString folder = dir.filePath(QStringLiteral("t"));
    // t/out is a symbolic link to /etc. Paths through it lie outside the folder once the link is
    // followed, even when the target does not exist, as with out/none/x.
    QFile::link(QStringLiteral("/etc"), folder + QStringLiteral("/out"));
    const struct {
        QString url;
        bool allowed;
    } rows[] = {
        {QUrl::fromLocalFile(page).toString(), true},
        {QUrl::fromLocalFile(folder + QStringLiteral("/gauge.png")).toString(), true},
        {QUrl::fromLocalFile(folder + QStringLiteral("/sub/gauge.css")).toString(), true},
        {QUrl::fromLocalFile(folder + QStringLiteral("/../Logbuch.mdb")).toString(), false},
        {QUrl::fromLocalFile(folder + QStringLiteral("/out/passwd")).toString(), false},  // a link that leads out
        {QUrl::fromLocalFile(folder + QStringLiteral("/out/none/x")).toString(), false},
        {QUrl::fromLocalFile(folder + QStringLiteral("2/x.png")).toString(), false},
        {QUrl::fromLocalFile(dir.filePath(QStringLiteral("Logbuch.mdb"))).toString(), false},
        {QStringLiteral("file:///etc/passwd"), false},
        {QStringLiteral("http://example.invalid/"), false},
        {QStringLiteral("https://127.0.0.1/"), false},
        {QStringLiteral("ws://127.0.0.1/"), false},
    };
    for (const auto& r : rows)
        EXPECT_EQ(uinmea::TemplateMayLoad(QUrl(r.url), page, folder), r.allowed) << r.url.toStdString();
    EXPECT_FALSE(uinmea::TemplateMayLoad(QUrl::fromLocalFile(folder + QStringLiteral("/x.png")), page, QString()));
}

TEST(NewMonitorDialog, PreselectsTheDefaultTemplate) {
    using uinmea::CDlgNewNmeaMon;
    const QStringList names = {QStringLiteral("gps_receiver_data"), QStringLiteral("gps_receiver_data_big"),
                               QStringLiteral("instruments")};
    // An exact name match comes first. Otherwise the first case-insensitive prefix match is taken,
    // searching from the second entry and checking the first entry last. "GPS_RECEIVER" matches
    // entries 0 and 1 but gives 1, while "radar" gives 0 only because no other entry matches.
    EXPECT_EQ(CDlgNewNmeaMon::PreselectTemplate(names, QStringLiteral("gps_receiver_data")), 0);  // exact match wins
    EXPECT_EQ(CDlgNewNmeaMon::PreselectTemplate(names, QStringLiteral("GPS_RECEIVER")), 1);       // prefix, from the second
    EXPECT_EQ(CDlgNewNmeaMon::PreselectTemplate(names, QStringLiteral("instr")), 2);
    EXPECT_EQ(CDlgNewNmeaMon::PreselectTemplate({QStringLiteral("radar_a"), QStringLiteral("wind")},
                                                QStringLiteral("radar")), 0);  // the first entry is checked last
    // No match at all gives -1.
    EXPECT_EQ(CDlgNewNmeaMon::PreselectTemplate(names, QStringLiteral("radar")), -1);
    // The staged English template folder must list exactly these three names, in this order.
    EXPECT_EQ(CDlgNewNmeaMon::ListTemplates(QStringLiteral(BRISVAL_STAGE_DIR "/Nmea Templates/English")), names);
}
