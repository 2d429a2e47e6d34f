/*
 * Start-up tests of the program object over a temporary home folder: the first run seeding that
 * folder and asking for a language, the chosen language loaded and the options file kept on exit,
 * a start in a half-hour zone, the hand-over to a running instance, monitors opened from the main
 * frame, compacting the logbook and the navigation dialogs. Most tests write their own Brisval.Ini
 * through WriteSettings or start from an empty folder. Modal dialogs are replaced through
 * execDialog and boxes through the box hook.
 */
#include "astro/astroline.h"
#include "logbook/logbookdoc.h"
#include "nmea/nmeamondoc.h"
#include "nmea/recordedlog.h"
#include "platform/fakes/fakes.h"
#include "ui/app/commandids.h"
#include "ui/app/dlgcompactrepairdb.h"
#include "ui/app/brisvalqtapp.h"
#include "ui/app/languagedialog.h"
#include "ui/app/mainframe.h"
#include "ui/app/singleinstance.h"
#include "ui/navtools/dlgastrofix.h"
#include "ui/nmea/dlgnewnmeamon.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace fs = std::filesystem;
using namespace uiapp;

// Fixture giving each test a fresh home folder named after the process id, which the program reads
// through BRISVAL_HOME; the folder is removed afterwards.
class StartupTest : public ::testing::Test {
protected:
    void SetUp() override {
        home = fs::temp_directory_path() / ("brisval_start_" + std::to_string(::getpid()));
        fs::remove_all(home);
        qputenv("BRISVAL_HOME", QByteArray::fromStdString(home.string()));
        qputenv("BRISVAL_PROGRAM_DIR", BRISVAL_STAGE_DIR);
    }
    void TearDown() override { fs::remove_all(home); }

    // Answers the language dialog with the given language, or cancels it.
    static std::function<int(QDialog&)> ChooseLanguage(const QString& language, std::vector<QString>* seen) {
        // Logs the class of each dialog and answers only the language dialog; an empty language
        // means cancel, and a language not in the list gives index -1, so no entry is selected.
        // seen must outlive the returned function.
        return [language, seen](QDialog& d) {
            seen->push_back(QString::fromLatin1(d.metaObject()->className()));
            auto* lang = qobject_cast<CLanguageDialog*>(&d);
            if (!lang || language.isEmpty()) return int(QDialog::Rejected);
            lang->Combo()->setCurrentIndex(lang->Combo()->findText(language));
            lang->accept();
            return int(QDialog::Accepted);
        };
    }
    // Settings of a configured program whose default NMEA source is a recorded log.
    void WriteSettings(const std::string& general) {
        fs::create_directories(home / "Settings");
        // general must end with a newline, since TipsAtStartup follows it on the same stream.
        std::ofstream(home / "Settings" / "Brisval.Ini")
            << "[General]\n" << general << "TipsAtStartup=0\n[NmeaData]\nDefaultPort=file://" << Log() << "\n";
    }
    static std::string Log() { return std::string(BRISVAL_TEST_DATA_DIR) + "/nmea/bundg_zeus_9.log"; }
    fs::path home;
};

TEST_F(StartupTest, FirstStartSeedsThenAsksForTheLanguage) {
    std::vector<QString> seen;
    CBrisvalQtApp app;
    app.showSplash = false;
    app.execDialog = ChooseLanguage(QString(), &seen);
    EXPECT_FALSE(app.InitInstance());  // cancelled: start-up stops without a message
    // Even after the cancel, the ini, the options file and the data folder exist, so seeding comes
    // before the question.
    EXPECT_TRUE(fs::is_regular_file(home / "Settings" / "Brisval.Ini"));
    EXPECT_TRUE(fs::is_regular_file(home / "Settings" / "Brisval.opt"));
    EXPECT_TRUE(fs::is_directory(home / "Data"));
    EXPECT_EQ(seen, std::vector<QString>{QStringLiteral("uiapp::CLanguageDialog")});
    EXPECT_EQ(app.MainFrame(), nullptr);
}

TEST_F(StartupTest, ChosenLanguageIsLoadedAndKept) {
    std::vector<QString> seen;
    const QByteArray oldTz = qgetenv("TZ");
    // Etc/GMT-3 is three hours east of UTC in POSIX sign order, and tzset makes the C library read
    // the new value.
    qputenv("TZ", "Etc/GMT-3");
    ::tzset();
    {
        CBrisvalQtApp app;
        app.showSplash = false;
        app.Ui().boxHook = [](const QString&, bool) { return false; };  // no GPS on the default port here
        app.execDialog = ChooseLanguage(QStringLiteral("German"), &seen);
        ASSERT_TRUE(app.InitInstance());
        ASSERT_NE(app.MainFrame(), nullptr);
        EXPECT_EQ(app.Core().Settings().GetLanguage(), "German");
        EXPECT_EQ(app.MainFrame()->menuBar()->actions().first()->text(), QStringLiteral("&Datei"));
        // The astronomy library received the ship's offset (the test runs three hours east of UTC).
        EXPECT_EQ(celvadra::CAstroLine::GetTimeZoneOffset(), 3 * 3600);
        // A mark in the options, to be found in the binary file after exit.
        app.Core().Options().mainWidth = 777;
        app.ExitInstance();
    }
    // Puts TZ back as it was, or removes it if it was unset before.
    oldTz.isNull() ? qunsetenv("TZ") : qputenv("TZ", oldTz);
    ::tzset();
    celvadra::CAstroLine::SetTimeZoneOffset(0);
    std::ifstream opt(home / "Settings" / "Brisval.opt", std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(opt)), {});
    // The options file is 172 bytes, with the width in bytes 168 and 169, low byte first: 777 is
    // 0x09 low and 0x03 high.
    ASSERT_EQ(bytes.size(), 172u);
    EXPECT_EQ((static_cast<unsigned char>(bytes[168]) | static_cast<unsigned char>(bytes[169]) << 8), 777);
}

// Started in a half-hour zone with a recorded log on the default source: the
// zone stays as it is, the astronomy library gets 5:30, and the replay, whose
// time is a minute behind the computer's, never moves the clock.
TEST_F(StartupTest, StartInAHalfHourZoneChangesNeitherZoneNorClock) {
    WriteSettings("Language=English\n");
    std::ifstream in(Log(), std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), {});
    // The first dated instant in the recording, in UTC.
    const auto first = nmea::FirstDatedInstant(nmea::SplitRecording(bytes));
    ASSERT_TRUE(first);
    platform::FakeClock clock;
    // 330 minutes is 5:30; the clock is set to the first recorded instant as local time plus 60
    // seconds, so the replay runs one minute behind the computer.
    clock.utcOffsetMinutes = 330;
    clock.now = *first + 330 * 60.0 + 60.0;
    {
        CBrisvalQtApp app(&clock);
        app.showSplash = false;
        // Any box at all fails the test.
        app.Ui().boxHook = [](const QString& text, bool) {
            ADD_FAILURE() << text.toStdString();
            return false;
        };
        ASSERT_TRUE(app.InitInstance());
        EXPECT_EQ(celvadra::CAstroLine::GetTimeZoneOffset(), 5 * 3600 + 30 * 60);
        ASSERT_EQ(app.Monitors().size(), 1u);
        nmea::CNmeaMonDoc* replay = app.Monitors()[0];
        outside::CSystemTime fix(0.0);
        QElapsedTimer t;
        // Polls for up to 15 seconds, in 20 ms slices, until the replay has delivered a fix time.
        t.start();
        while (!replay->GetFixTime(fix) && t.elapsed() < 15000) QApplication::processEvents(QEventLoop::AllEvents, 20);
        ASSERT_TRUE(replay->GetFixTime(fix));  // the replay has delivered times to step by
        app.ExitInstance();
    }
    celvadra::CAstroLine::SetTimeZoneOffset(0);
    // No zone request, no clock setting, and the offset is still 330.
    EXPECT_TRUE(clock.zoneRequests.empty());
    EXPECT_TRUE(clock.clockSets.empty());
    EXPECT_EQ(clock.utcOffsetMinutes, 330);
}

TEST_F(StartupTest, UnknownLanguageGivesTheFatalMessageAndOneMoreChance) {
    WriteSettings("Language=Klingon\n");
    std::vector<QString> seen, boxes;
    CBrisvalQtApp app;
    app.showSplash = false;
    app.Ui().boxHook = [&](const QString& text, bool) {
        boxes.push_back(text);
        return false;
    };
    app.execDialog = ChooseLanguage(QStringLiteral("English"), &seen);
    ASSERT_TRUE(app.InitInstance());
    ASSERT_EQ(boxes.size(), 1u);
    // One box with exactly this text, then the language dialog picked English, so the menu reads
    // &File.
    EXPECT_EQ(boxes[0], QStringLiteral("Fatal Error\nCould not load language specific resources for this program"));
    EXPECT_EQ(app.MainFrame()->menuBar()->actions().first()->text(), QStringLiteral("&File"));
}

TEST_F(StartupTest, SecondInstanceFindsTheFirstAndHandsItItsMonitors) {
    const QString root = QString::fromStdString(home.string());
    CSingleInstance first(root);
    // No other instance yet, so this one starts listening.
    ASSERT_FALSE(first.OtherInstanceRunning());
    ASSERT_TRUE(first.Listen());
    std::vector<QStringList> activations;
    QObject::connect(&first, &CSingleInstance::activationRequested,
                     [&](const QStringList& monitors) { activations.push_back(monitors); });

    CSingleInstance second(root);
    // The second entry holds a space, commas and a newline, all of which must arrive in the list
    // unchanged.
    const QStringList monitors = {QStringLiteral("/dev/ttyUSB0"), QStringLiteral("file:///tmp/a log,with comma\nline,instruments")};
    EXPECT_TRUE(second.OtherInstanceRunning(monitors));
    QElapsedTimer t;
    // Waits up to two seconds for the hand-over to arrive.
    t.start();
    while (activations.empty() && t.elapsed() < 2000) QApplication::processEvents();
    ASSERT_EQ(activations.size(), 1u);
    EXPECT_EQ(activations[0], monitors);

    CSingleInstance elsewhere(root + QStringLiteral("/other"));
    // A different root does not see the instance listening under the first one.
    EXPECT_FALSE(elsewhere.OtherInstanceRunning());
}

TEST_F(StartupTest, LogbookAndMonitorsOpenFromTheMainFrame) {
    WriteSettings("Language=English\n");
    CBrisvalQtApp app;
    app.showSplash = false;
    std::vector<QString> boxes;
    app.Ui().boxHook = [&](const QString& text, bool) {
        boxes.push_back(text);
        return false;
    };
    ASSERT_TRUE(app.InitInstance());
    // The logbook opens and attaches itself to a monitor on the default source.
    ASSERT_NE(app.Logbook(), nullptr);
    EXPECT_TRUE(fs::is_regular_file(home / "Data" / "Logbuch.mdb"));
    ASSERT_EQ(app.Monitors().size(), 1u);
    EXPECT_EQ(app.Monitors()[0]->GetPortName(), "file://" + Log());
    // The default-source monitor has one observer, the logbook attached at start.
    EXPECT_EQ(app.Monitors()[0]->GetObservers().size(), 1u);
    EXPECT_TRUE(boxes.empty());

    // Two monitors on one template get pages of their own.
    nmea::CNmeaMonDoc* first = app.OpenMonitor("file://" + Log(), "instruments");
    nmea::CNmeaMonDoc* second = app.OpenMonitor("/dev/ttyNOSUCHPORT", "instruments");
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    // The default monitor holds number 1, so the two new ones are numbered 2 and 3.
    EXPECT_EQ(first->GetTitle(), "NMEA Monitor 2");
    EXPECT_EQ(second->GetTitle(), "NMEA Monitor 3");
    EXPECT_NE(first->GetWorkingPagePath(), second->GetWorkingPagePath());
    EXPECT_TRUE(fs::is_regular_file(first->GetWorkingPagePath()));
    EXPECT_TRUE(fs::is_regular_file(second->GetWorkingPagePath()));
    EXPECT_TRUE(first->IsPortOpen());
    // The missing port raises one box naming it, yet the monitor still counts as open.
    EXPECT_FALSE(second->IsPortOpen());  // stays open without data, after saying why
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_TRUE(boxes[0].contains(QStringLiteral("/dev/ttyNOSUCHPORT"))) << boxes[0].toStdString();
    EXPECT_EQ(app.Monitors().size(), 3u);

    // Closing a monitor window releases its number for the next monitor.
    app.MainFrame()->MdiArea()->subWindowList().at(1)->close();
    QApplication::processEvents();
    EXPECT_EQ(app.Monitors().size(), 2u);
    EXPECT_EQ(app.OpenMonitor("/dev/ttyNOSUCHPORT", "gps_receiver_data")->GetTitle(), "NMEA Monitor 2");
    app.ExitInstance();
}

// A monitor opened from the menu whose port cannot be opened says why (30774)
// and is closed; the page print commands are there while a monitor is active.
TEST_F(StartupTest, NewMonitorCommandClosesAMonitorWithoutPort) {
    WriteSettings("Language=English\n");
    CBrisvalQtApp app;
    app.showSplash = false;
    std::vector<QString> boxes;
    app.Ui().boxHook = [&](const QString& text, bool) {
        boxes.push_back(text);
        return false;
    };
    ASSERT_TRUE(app.InitInstance());
    QMdiArea* mdi = app.MainFrame()->MdiArea();
    const std::size_t monitors = app.Monitors().size();
    const int windows = mdi->subWindowList().size();

    QString port;
    app.execDialog = [&](QDialog& d) {
        auto* dialog = qobject_cast<uinmea::CDlgNewNmeaMon*>(&d);
        if (!dialog) return int(QDialog::Rejected);
        // Fills the new-monitor dialog with the current port and the instruments template.
        dialog->PortCombo()->setEditText(port);
        dialog->TemplateCombo()->setCurrentIndex(dialog->TemplateCombo()->findText(QStringLiteral("instruments")));
        dialog->accept();
        return int(QDialog::Accepted);
    };
    port = QStringLiteral("/dev/ttyNOSUCHPORT");
    // The missing port gives one box naming it, and neither the monitors nor the windows grow.
    app.OnCommand(ID_NEW_NMEA_MONITOR);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_TRUE(boxes[0].contains(port)) << boxes[0].toStdString();
    EXPECT_EQ(app.Monitors().size(), monitors);
    EXPECT_EQ(mdi->subWindowList().size(), windows);

    port = QString::fromStdString("file://" + Log());
    // The log opens with no further box; the print commands are enabled while a monitor window is
    // active and disabled once all are closed.
    app.OnCommand(ID_NEW_NMEA_MONITOR);
    EXPECT_EQ(boxes.size(), 1u);
    EXPECT_EQ(app.Monitors().size(), monitors + 1);
    EXPECT_TRUE(app.MainFrame()->Action(ID_FILE_PRINT)->isEnabled());
    EXPECT_TRUE(app.MainFrame()->Action(ID_FILE_PRINT_PREVIEW)->isEnabled());
    mdi->closeAllSubWindows();
    QApplication::processEvents();
    EXPECT_FALSE(app.MainFrame()->Action(ID_FILE_PRINT)->isEnabled());
    EXPECT_FALSE(app.MainFrame()->Action(ID_FILE_PRINT_DIRECT)->isEnabled());
    app.ExitInstance();
}

TEST_F(StartupTest, CompactCommandClosesCompactsAndReopensTheLogbook) {
    WriteSettings("Language=English\n");
    CBrisvalQtApp app;
    app.showSplash = false;
    ASSERT_TRUE(app.InitInstance());
    ASSERT_NE(app.Logbook(), nullptr);
    struct stat before {};
    // The inode of the logbook file before compacting.
    ASSERT_EQ(::stat((home / "Data" / "Logbuch.mdb").c_str(), &before), 0);

    int asked = 0;
    app.execDialog = [&](QDialog& d) {
        ++asked;
        auto* compact = qobject_cast<CDlgCompactRepairDb*>(&d);
        if (!compact) return int(QDialog::Rejected);
        // The clear-sounds box is unchecked, and this choice is stored in the settings.
        compact->ClearSounds()->setChecked(false);
        compact->accept();
        return int(QDialog::Accepted);
    };
    app.OnCommand(ID_COMPACT_LOGBOOK);
    EXPECT_EQ(asked, 1);
    ASSERT_NE(app.Logbook(), nullptr);
    struct stat after {};
    ASSERT_EQ(::stat((home / "Data" / "Logbuch.mdb").c_str(), &after), 0);
    // A new inode shows the file was replaced rather than rewritten in place.
    EXPECT_NE(after.st_ino, before.st_ino);  // the compacted copy replaced the file
    EXPECT_TRUE(app.Logbook()->IsOpen());
    EXPECT_FALSE(app.Core().Settings().GetClearSoundOnCompact());  // the box is kept
    app.ExitInstance();
}

TEST_F(StartupTest, NavigationCommandsOpenTheAstroDialogsAndTheFixWindowOnce) {
    WriteSettings("Language=English\n");
    CBrisvalQtApp app;
    app.showSplash = false;
    ASSERT_TRUE(app.InitInstance());
    for (int id : {ID_EPHEMERIDES, ID_TOTAL_CORRECTION, ID_ASTRO_FIX}) {
        EXPECT_TRUE(app.MainFrame()->Action(id)->isEnabled()) << id;
    }
    std::vector<QString> seen;
    // Records the class of every dialog and rejects it.
    app.execDialog = [&](QDialog& d) {
        seen.push_back(QString::fromLatin1(d.metaObject()->className()));
        return int(QDialog::Rejected);
    };
    app.OnCommand(ID_EPHEMERIDES);
    app.OnCommand(ID_TOTAL_CORRECTION);
    EXPECT_EQ(seen, (std::vector<QString>{QStringLiteral("uinavtools::CDlgEphemeriden"),
                                          QStringLiteral("uinavtools::CDlgGb")}));

    // The fix window is modeless and made once; the command then only shows it again.
    app.MainFrame()->Action(ID_ASTRO_FIX)->trigger();
    uinavtools::CDlgAstroFix* fix = app.AstroFixWindow();
    ASSERT_NE(fix, nullptr);
    EXPECT_TRUE(fix->isVisible());
    fix->hide();
    app.OnCommand(ID_ASTRO_FIX);
    EXPECT_EQ(app.AstroFixWindow(), fix);
    EXPECT_TRUE(fix->isVisible());
    fix->close();
    // Flushing deferred deletes after close leaves no window, so the next command has to create a
    // new one.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(app.AstroFixWindow(), nullptr);
    app.OnCommand(ID_ASTRO_FIX);
    EXPECT_NE(app.AstroFixWindow(), nullptr);
    app.ExitInstance();
}
