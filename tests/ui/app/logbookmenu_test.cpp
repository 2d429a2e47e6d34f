// The Logbook menu of the running program: shown and enabled while the logbook
// window is the current window, its modes checked after the logbook; the NMEA
// source dialog attaching a replayed log, kept over a restart; a new monitor
// offered to a logbook that takes no NMEA data.
#include "logbook/logbookdoc.h"
#include "logbook/logbooknmeawatch.h"
#include "nmea/nmeamondoc.h"
#include "ui/app/brisvalqtapp.h"
#include "ui/app/commandids.h"
#include "ui/app/mainframe.h"
#include "ui/controls/extedit.h"
#include "ui/logbook/dlglbnmeaport.h"
#include "ui/logbook/dlgnewtrip.h"
#include "ui/logbook/lbcommon.h"
#include "ui/logbook/lbpagenautik.h"
#include "ui/logbook/logbookframe.h"
#include "ui/logbook/logbookinputview.h"
#include "ui/nmea/dlgnewnmeamon.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QTest>

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;
using namespace uiapp;

// Each test gets a fresh home folder and settings that name the bundled recording as the default
// NMEA source. Start builds the Qt app with hooks that record message boxes and dialogs instead of
// showing them. Stop and Start may run again within one test to model a restart, so Stop must
// tolerate running twice (TearDown calls it too).
class LogbookMenuTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps concurrent test processes apart, and remove_all clears whatever an
        // earlier run with the same id left behind.
        home = fs::temp_directory_path() / ("brisval_lbmenu_" + std::to_string(::getpid()));
        fs::remove_all(home);
        fs::create_directories(home);
        // Both variables are set before Start creates the app, so every app instance in the test,
        // a restarted one included, uses this home.
        qputenv("BRISVAL_HOME", QByteArray::fromStdString(home.string()));
        qputenv("BRISVAL_PROGRAM_DIR", BRISVAL_STAGE_DIR);
        // A second source: one fix with its wind and heading from the same recording,
        // all of one second, so the replay hands them over at once.
        replay = "file://" + (home / "replay.log").string();
        std::ofstream(home / "replay.log") << "$WIMWV,96.6,T,11.2,N,A*2E\r\n$SDHDG,231.5,,,1.3,E*32\r\n"
                                              "$GPRMC,094737,A,5251.0093,N,00518.8170,E,5.6,230.5,200818,1.4,E,A*1F\r\n"
                                              "$GPVTG,230.5,T,229.1,M,5.6,N,10.4,K,A*19\r\n";
        // Until a test changes it, the logbook's source is the bundled recording, and startup
        // opens a monitor for it.
        WriteSettings("file://" + Log());
    }
    void TearDown() override {
        Stop();
        fs::remove_all(home);
    }
    static std::string Log() { return std::string(BRISVAL_TEST_DATA_DIR) + "/nmea/bundg_zeus_9.log"; }
    // Rewrites the whole ini file, so anything the previous app instance stored in it is replaced,
    // not merged.
    void WriteSettings(const std::string& defaultSource) {
        fs::create_directories(home / "Settings");
        std::ofstream(home / "Settings" / "Brisval.Ini")
            << "[General]\nLanguage=English\nTipsAtStartup=0\n[NmeaData]\nDefaultPort=" << defaultSource << "\n";
    }
    // The order matters: the hooks are installed and the logbook window is registered before
    // InitInstance, so dialogs and boxes raised during startup are caught. The logbook window is
    // then made active, because the Logbook menu only follows the active subwindow.
    void Start() {
        app = std::make_unique<CBrisvalQtApp>();
        app->showSplash = false;
        // Plain notices always get false. A question gets true only once a test sets answerYes.
        app->Ui().boxHook = [this](const QString& text, bool question) {
            boxes.push_back(text);
            return question && answerYes;
        };
        // Every dialog is recorded by class name. It is rejected unless the current answer
        // callback handles it.
        app->execDialog = [this](QDialog& d) {
            dialogs.push_back(QString::fromLatin1(d.metaObject()->className()));
            return answer ? answer(d) : int(QDialog::Rejected);
        };
        uilogbook::RegisterLogbookWindow(*app);
        ASSERT_TRUE(app->InitInstance());
        ASSERT_NE(Logbook(), nullptr);
        ASSERT_NE(Window(), nullptr);
        Area()->setActiveSubWindow(Window());
    }
    // The early return makes a second call after a restart or in TearDown harmless. The dialog
    // hook is cleared only after the app is destroyed.
    void Stop() {
        if (!app) return;
        app->ExitInstance();
        app.reset();
        uilogbook::SetDialogHook({});
    }
    CMainFrame* Main() { return app->MainFrame(); }
    QMdiArea* Area() { return Main()->MdiArea(); }
    logbook::CLogbookDoc* Logbook() { return app->Logbook(); }
    uilogbook::CLogbookFrame* Window() {
        for (QMdiSubWindow* w : Area()->subWindowList()) {
            if (auto* f = qobject_cast<uilogbook::CLogbookFrame*>(w)) return f;
        }
        return nullptr;
    }
    // Returns the first subwindow that is not the logbook frame. In these tests that is the
    // monitor opened for the default source.
    QMdiSubWindow* MonitorWindow() {
        for (QMdiSubWindow* w : Area()->subWindowList()) {
            if (!qobject_cast<uilogbook::CLogbookFrame*>(w)) return w;
        }
        return nullptr;
    }
    // Reads the visibility of the menu's action in the menu bar, which hides the menu without
    // removing it.
    bool MenuShown() { return Main()->LogbookMenu()->menuAction()->isVisible(); }
    QAction* Action(int id) { return Main()->Action(id); }
    // Lets a replay deliver until the monitor has its fix (a recording's first second comes at once).
    static void ReplayUntilFix(nmea::CNmeaMonDoc* monitor) {
        std::string text;
        for (int i = 0; i < 200 && !monitor->GetSoG(text); ++i) QApplication::processEvents();
        ASSERT_TRUE(monitor->GetSoG(text));
    }
    // A linear search by port name. It returns null when no monitor has that exact string.
    nmea::CNmeaMonDoc* MonitorOn(const std::string& source) {
        for (nmea::CNmeaMonDoc* m : app->Monitors()) {
            if (m->GetPortName() == source) return m;
        }
        return nullptr;
    }

    fs::path home;
    std::string replay;
    std::unique_ptr<CBrisvalQtApp> app;
    std::vector<QString> boxes;
    std::vector<QString> dialogs;
    bool answerYes = false;
    // When empty, execDialog rejects every dialog.
    std::function<int(QDialog&)> answer;
};

TEST_F(LogbookMenuTest, MenuFollowsTheLogbookWindowAndItsModes) {
    Start();
    ASSERT_TRUE(MenuShown());
    // Voice entry is left out of this loop because it is disabled in this environment and is
    // checked on its own below.
    for (int id : kLogbookCommands) {
        if (id != ID_LOGBOOK_VOICE_ENTRY) {
            EXPECT_TRUE(Action(id)->isEnabled()) << id;
        }
    }
    EXPECT_FALSE(Action(ID_LOGBOOK_VOICE_ENTRY)->isEnabled());  // no sound device here
    EXPECT_TRUE(Main()->AutoEntriesButton()->isEnabled());
    EXPECT_EQ(Action(ID_LOGBOOK_TRIPS)->shortcut(), QKeySequence(Qt::Key_F10));
    EXPECT_EQ(Action(ID_LOGBOOK_DAYS)->shortcut(), QKeySequence(Qt::Key_F11));
    // The settings' defaults: every quarter hour, proposed.
    EXPECT_TRUE(Action(ID_AUTO_ENTRIES_QUARTER)->isChecked());
    EXPECT_TRUE(Action(ID_AUTO_ENTRIES_PROPOSE)->isChecked());
    EXPECT_EQ(Main()->AutoEntryText(), QStringLiteral("Auto:1/4 | S"));

    // mode is the auto-entry interval and also the offset of its radio action from
    // ID_AUTO_ENTRIES_OFF. persistent is the inverse of the Propose check, and indicator is the
    // expected status text.
    struct Row {
        int command;
        int mode;
        bool persistent;
        const char* indicator;
    };
    // The rows run in order, and each starts from the state the previous one left. For example,
    // HOUR gives mode 3, not persistent, and "Auto:1 | S". Propose then toggles only persistence,
    // so the suffix disappears and "Auto:1" remains.
    for (const Row& r : {Row{ID_AUTO_ENTRIES_HOUR, 3, false, "Auto:1 | S"}, Row{ID_AUTO_ENTRIES_PROPOSE, 3, true, "Auto:1"},
                         Row{ID_AUTO_ENTRIES_EVEN_HOUR, 4, true, "Auto:2"}, Row{ID_AUTO_ENTRIES_OFF, 0, true, ""},
                         Row{ID_AUTO_ENTRIES_PROPOSE, 0, false, ""}, Row{ID_AUTO_ENTRIES_HALF, 2, false, "Auto:1/2 | S"}}) {
        SCOPED_TRACE(r.command);
        Action(r.command)->trigger();
        EXPECT_EQ(Logbook()->NmeaWatch().GetAutoEntryInterval(), r.mode);
        EXPECT_EQ(Logbook()->NmeaWatch().GetAutoEntryPersistent(), r.persistent);
        EXPECT_EQ(Main()->AutoEntryText(), QString::fromLatin1(r.indicator));
        // Assumes the interval command ids are contiguous. For mode 4, OFF+4 is EVEN_HOUR and must
        // be the only checked action.
        for (int id = ID_AUTO_ENTRIES_OFF; id <= ID_AUTO_ENTRIES_EVEN_HOUR; ++id) {
            EXPECT_EQ(Action(id)->isChecked(), id - ID_AUTO_ENTRIES_OFF == r.mode) << id;
        }
        EXPECT_EQ(Action(ID_AUTO_ENTRIES_PROPOSE)->isChecked(), !r.persistent);
    }

    // The keys open the trips and the days.
    QApplication::setActiveWindow(Main());
    // The main window must be the active window, or the key clicks never reach its shortcuts.
    QTest::keyClick(Main(), Qt::Key_F10);
    QTest::keyClick(Main(), Qt::Key_F11);
    EXPECT_EQ(dialogs, (std::vector<QString>{QStringLiteral("uilogbook::CDlgLbReise"),
                                             QStringLiteral("uilogbook::CDlgLbTage")}));

    // Beside the monitor window the menu goes, and the keys do nothing.
    ASSERT_NE(MonitorWindow(), nullptr);
    // With a non-logbook subwindow active, the logbook actions are disabled, so F10 below adds no
    // dialog and the count stays at two.
    Area()->setActiveSubWindow(MonitorWindow());
    EXPECT_FALSE(MenuShown());
    EXPECT_FALSE(Action(ID_LOGBOOK_NMEA_SOURCE)->isEnabled());
    EXPECT_FALSE(Action(ID_LOGBOOK_TRIPS)->isEnabled());
    EXPECT_FALSE(Main()->AutoEntriesButton()->isEnabled());
    QTest::keyClick(Main(), Qt::Key_F10);
    EXPECT_EQ(dialogs.size(), 2u);
    Area()->setActiveSubWindow(Window());
    EXPECT_TRUE(MenuShown());
    // Switching away and back keeps the HALF mode set by the last table row.
    EXPECT_TRUE(Action(ID_AUTO_ENTRIES_HALF)->isChecked());

    // A new trip switches automatic entries off; menu and indicator follow.
    answer = [](QDialog& d) {
        auto* trip = qobject_cast<uilogbook::CDlgNewTrip*>(&d);
        if (!trip) return int(QDialog::Rejected);
        trip->TripName()->setText(QStringLiteral("Ijsselmeer"));
        trip->accept();
        return trip->result();
    };
    Window()->InputView()->OnNew();
    EXPECT_EQ(Logbook()->NmeaWatch().GetAutoEntryInterval(), 0);
    EXPECT_TRUE(Action(ID_AUTO_ENTRIES_OFF)->isChecked());
    EXPECT_EQ(Main()->AutoEntryText(), QString());
    // Discards the entry opened for the new trip, so nothing is kept in the logbook.
    Window()->InputView()->OnCancel();

    ASSERT_TRUE(app->CloseLogbook());
    EXPECT_FALSE(MenuShown());
    // Once the logbook is closed, every logbook command goes off, voice entry included.
    for (int id : kLogbookCommands) EXPECT_FALSE(Action(id)->isEnabled()) << id;
}

TEST_F(LogbookMenuTest, SourceDialogAttachesAReplayAndTheChoiceSurvivesARestart) {
    Start();
    nmea::CNmeaMonDoc* first = MonitorOn("file://" + Log());
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(Logbook()->NmeaWatch().GetMonitors(), std::vector<nmea::CNmeaMonDoc*>{first});  // the default source
    // A second monitor on the replay; the logbook is not attached to it yet.
    nmea::CNmeaMonDoc* chosen = app->OpenMonitor(replay, "instruments");
    ASSERT_NE(chosen, nullptr);
    // OpenMonitor may have changed the active subwindow. The source command is enabled only while
    // the logbook window is active.
    Area()->setActiveSubWindow(Window());

    answer = [this](QDialog& d) {
        auto* source = qobject_cast<uilogbook::CDlgLbNmeaPort*>(&d);
        if (!source) return int(QDialog::Rejected);
        // Offered by source, the logbook's own selected.
        EXPECT_EQ(source->Monitors()->count(), 2);
        for (int i = 0; i < source->Monitors()->count(); ++i) {
            QListWidgetItem* item = source->Monitors()->item(i);
            EXPECT_EQ(item->isSelected(), item->text() == QString::fromStdString("file://" + Log()));
            item->setSelected(item->text() == QString::fromStdString(replay));
        }
        source->AutoEntries()->setChecked(true);
        // Index 3 becomes interval 3, checked below as the HOUR action and "Auto:1". Unchecking
        // Ask makes the entries persistent, which drops the " | S" suffix.
        source->Mode()->setCurrentIndex(3);
        source->Ask()->setChecked(false);
        source->accept();
        return source->result();
    };
    Action(ID_LOGBOOK_NMEA_SOURCE)->trigger();
    ASSERT_EQ(dialogs, std::vector<QString>{QStringLiteral("uilogbook::CDlgLbNmeaPort")});
    EXPECT_EQ(Logbook()->NmeaWatch().GetMonitors(), std::vector<nmea::CNmeaMonDoc*>{chosen});
    // Moving the logbook to the chosen monitor detaches it from the old one, which keeps no
    // observers.
    EXPECT_TRUE(first->GetObservers().empty());
    EXPECT_EQ(Logbook()->NmeaWatch().GetAutoEntryInterval(), 3);
    EXPECT_TRUE(Logbook()->NmeaWatch().GetAutoEntryPersistent());
    EXPECT_EQ(Main()->AutoEntryText(), QStringLiteral("Auto:1"));
    EXPECT_TRUE(Action(ID_AUTO_ENTRIES_HOUR)->isChecked());

    // New fills the entry from the chosen monitor (a new trip first).
    ReplayUntilFix(chosen);
    answer = [](QDialog& d) {
        auto* trip = qobject_cast<uilogbook::CDlgNewTrip*>(&d);
        if (!trip) return int(QDialog::Rejected);
        trip->TripName()->setText(QStringLiteral("Ijsselmeer"));
        trip->accept();
        return trip->result();
    };
    uilogbook::CLogbookInputView* view = Window()->InputView();
    view->OnNew();
    ASSERT_TRUE(view->IsEditing());
    // Reads an edit of the nautical page by its control id.
    auto text = [view](int id) { return view->Nautik()->Edit(id)->text(); };
    EXPECT_EQ(view->Nautik()->DateEdit()->text(), QStringLiteral("20.08.2018"));
    // The recording's time field reads 09:47. The three prefixes accept the local zone shifting it
    // by zero, one or two hours.
    EXPECT_TRUE(text(1000).startsWith(QStringLiteral("09:4")) || text(1000).startsWith(QStringLiteral("10:4")) ||
                text(1000).startsWith(QStringLiteral("11:4")))
        << text(1000).toStdString();
    EXPECT_TRUE(view->Nautik()->PositionEdit()->GetValue().has_value());
    EXPECT_TRUE(text(1036).startsWith(QStringLiteral("52"))) << text(1036).toStdString();
    EXPECT_FALSE(text(1038).isEmpty());
    EXPECT_FALSE(text(1020).isEmpty());
    EXPECT_TRUE(text(1025).endsWith(QStringLiteral("kn"))) << text(1025).toStdString();
    view->OnCancel();

    // Kept in the logbook, not only as the default source: the next start takes it.
    Stop();
    // The settings are restored to the bundled log as default, so only what the logbook itself
    // stored can make the replay reappear.
    WriteSettings("file://" + Log());
    boxes.clear();
    Start();
    // Only the logbook's stored source is opened at start; the default source gets no monitor of
    // its own.
    ASSERT_EQ(app->Monitors().size(), 1u);
    EXPECT_EQ(app->Monitors()[0]->GetPortName(), replay);
    EXPECT_EQ(Logbook()->NmeaWatch().GetMonitors(), app->Monitors());
    // A startup that finds its source raises no message box.
    EXPECT_TRUE(boxes.empty());
}

TEST_F(LogbookMenuTest, NewMonitorIsOfferedToALogbookWithoutSource) {
    Start();
    // The skipper takes the logbook off every monitor.
    answer = [](QDialog& d) {
        auto* source = qobject_cast<uilogbook::CDlgLbNmeaPort*>(&d);
        if (!source) return int(QDialog::Rejected);
        // With nothing selected, accepting the dialog leaves the logbook without any monitor.
        source->Monitors()->clearSelection();
        source->accept();
        return source->result();
    };
    Action(ID_LOGBOOK_NMEA_SOURCE)->trigger();
    ASSERT_TRUE(Logbook()->NmeaWatch().GetMonitors().empty());

    answer = [this](QDialog& d) {
        auto* monitor = qobject_cast<uinmea::CDlgNewNmeaMon*>(&d);
        if (!monitor) return int(QDialog::Rejected);
        // The port is typed as edit text rather than picked from the combo's list.
        monitor->PortCombo()->setEditText(QString::fromStdString(replay));
        monitor->accept();
        return monitor->result();
    };
    // No: the monitor opens, the logbook stays without source.
    app->OnCommand(ID_NEW_NMEA_MONITOR);
    ASSERT_EQ(boxes.size(), 1u);
    // The question names the new source, so the skipper can tell which monitor is offered.
    EXPECT_TRUE(boxes[0].contains(QString::fromStdString(replay))) << boxes[0].toStdString();
    EXPECT_EQ(app->Monitors().size(), 2u);
    EXPECT_TRUE(Logbook()->NmeaWatch().GetMonitors().empty());
    // Yes: attached and kept.
    answerYes = true;
    app->OnCommand(ID_NEW_NMEA_MONITOR);
    ASSERT_EQ(boxes.size(), 2u);
    ASSERT_EQ(app->Monitors().size(), 3u);
    EXPECT_EQ(Logbook()->NmeaWatch().GetMonitors(), std::vector<nmea::CNmeaMonDoc*>{app->Monitors().back()});
    // The replay is stored as the logbook's source string as well, which is what a restart reads.
    EXPECT_EQ(Logbook()->NmeaWatch().GetNmeaSources(), std::vector<std::string>{replay});
    // With a source the logbook is not asked again.
    app->OnCommand(ID_NEW_NMEA_MONITOR);
    // The box count is unchanged, so no question was asked for the third monitor.
    EXPECT_EQ(boxes.size(), 2u);
    EXPECT_EQ(Logbook()->NmeaWatch().GetMonitors().size(), 1u);
}
