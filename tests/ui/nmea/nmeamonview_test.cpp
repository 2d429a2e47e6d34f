#include "ui/nmea/dlgnewnmeamon.h"
#include "ui/nmea/nmeamonview.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QWebEnginePage>
#include <QWebEngineView>

#include <gtest/gtest.h>

#include <fstream>
#include <map>

using uinmea::CNmeaMonView;

namespace {

bool WaitFor(const std::function<bool()>& condition, int ms = 15000) {
    QElapsedTimer t;
    t.start();
    while (!condition() && t.elapsed() < ms) QApplication::processEvents(QEventLoop::AllEvents, 20);
    return condition();
}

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

const char* const kPage = R"(<!DOCTYPE html><html><body>
<span id="SoG">template</span>
<span id="sog">lower</span>
<div id="TrueHdg">a</div><div id="TrueHdg">b</div>
<span id="Remarks">keep me</span>
<input id="WindAngle" value="">
<span id="Pressure">old</span>
</body></html>)";

}  // namespace

class MonitorViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        path = dir.filePath(QStringLiteral("NMEA Monitor 1.htm"));
        std::ofstream(path.toStdString()) << kPage;
    }
    // A monitor with SoG and TrueHdg fresh, WindAngle and Pressure without data.
    CNmeaMonView::ItemSource Source() {
        return [this](const std::string& name, std::string& text) {
            static const std::map<std::string, std::string> items = {
                {"SoG", "006.40"}, {"TrueHdg", "245"}, {"WindAngle", "no data"}, {"Pressure", "no data"}};
            ++asked;
            const auto it = items.find(name);
            if (it == items.end()) return false;
            text = it->second;
            return true;
        };
    }
    QTemporaryDir dir;
    QString path;
    int asked = 0;
};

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

TEST_F(MonitorViewTest, OnlyTheActiveViewRefreshesOnItsTimer) {
    CNmeaMonView view(Source());
    view.LoadPage(path);
    ASSERT_TRUE(WaitFor([&] { return view.PageLoaded() && !view.PageIds().isEmpty(); }));
    asked = 0;
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < 1300) QApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_EQ(asked, 0);  // inactive: frozen
    view.SetActive(true);  // activation refreshes at once
    EXPECT_GT(asked, 0);
}

TEST_F(MonitorViewTest, SentencePaneKeepsTheLastLinesAndPauses) {
    CNmeaMonView view(Source());
    view.show();
    view.SetSentencePaneVisible(true);
    for (int i = 0; i < CNmeaMonView::kSentenceLines + 50; ++i) view.AddSentence(QStringLiteral("$GPRMC,%1").arg(i));
    EXPECT_EQ(view.SentencePane()->blockCount(), CNmeaMonView::kSentenceLines);
    EXPECT_TRUE(view.SentencePane()->toPlainText().endsWith(QStringLiteral("$GPRMC,249")));
}

TEST(NewMonitorDialog, PreselectsTheDefaultTemplate) {
    using uinmea::CDlgNewNmeaMon;
    const QStringList names = {QStringLiteral("gps_receiver_data"), QStringLiteral("gps_receiver_data_big"),
                               QStringLiteral("instruments")};
    EXPECT_EQ(CDlgNewNmeaMon::PreselectTemplate(names, QStringLiteral("gps_receiver_data")), 0);  // exact match wins
    EXPECT_EQ(CDlgNewNmeaMon::PreselectTemplate(names, QStringLiteral("GPS_RECEIVER")), 1);       // prefix, from the second
    EXPECT_EQ(CDlgNewNmeaMon::PreselectTemplate(names, QStringLiteral("instr")), 2);
    EXPECT_EQ(CDlgNewNmeaMon::PreselectTemplate({QStringLiteral("radar_a"), QStringLiteral("wind")},
                                                QStringLiteral("radar")), 0);  // the first entry is checked last
    EXPECT_EQ(CDlgNewNmeaMon::PreselectTemplate(names, QStringLiteral("radar")), -1);
    EXPECT_EQ(CDlgNewNmeaMon::ListTemplates(QStringLiteral(BRISVAL_STAGE_DIR "/Nmea Templates/English")), names);
}
