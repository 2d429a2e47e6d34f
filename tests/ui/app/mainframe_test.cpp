/*
 * Tests the main window on its own, without starting the whole program, against a core app object
 * whose user interface, clock and shell are recording fakes. The fixture builds that core in a
 * fresh temp folder, seeds its standard files and loads the options before any frame exists. Each
 * test then constructs a CMainFrame, which takes no arguments but reads the core's options, clock
 * and settings. Tests drive the frame through its actions, OnTimer, placement, MDI area and
 * installed translators. The results are checked on the widgets and on what the fakes recorded.
 * Commands leave the frame through its command signal, which tests connect to.
 */
#include "app/brisvalapp.h"
#include "app/options.h"
#include "platform/fakes/fakes.h"
#include "ui/app/commandids.h"
#include "ui/app/dlgprogress.h"
#include "ui/app/mainframe.h"
#include "ui/app/tipsdialog.h"
#include "ui/app/helppages.h"
#include "ui/navtools/dlggb.h"

#include <QAction>
#include <QApplication>
#include <QScreen>
#include <QCheckBox>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <QTextBrowser>
#include <QTranslator>
#include <QTest>
#include <QLibraryInfo>
#include <QLocale>

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>

namespace fs = std::filesystem;
using namespace uiapp;

// ui, clock and shell are declared before core, whose Services hold their addresses, so they are
// built before it. TearDown resets core explicitly before the folder is removed.
class MainFrameTest : public ::testing::Test {
protected:
    void SetUp() override {
        base = fs::temp_directory_path() / ("brisval_frame_" + std::to_string(::getpid()));
        fs::remove_all(base);
        // The program folder is the staged build, the home folder is a fresh subfolder of base,
        // and binaries come from the build's bin folder.
        core = std::make_unique<app::CBrisvalApp>(
            base::CPaths(BRISVAL_STAGE_DIR, (base / "home").string(), BRISVAL_BIN_DIR),
            app::Services{&ui, &clock, &shell});
        core->SeedStandardFiles();
        core->LoadOptions();
    }
    void TearDown() override {
        // The core goes first, so nothing still holds files when the folder is deleted.
        core.reset();
        fs::remove_all(base);
    }
    fs::path base;
    platform::RecordingUi ui;
    platform::FakeClock clock;
    platform::RecordingShell shell;
    std::unique_ptr<app::CBrisvalApp> core;
};

// Worked example: an offset of 120 minutes is shown as "+2". An offset of 0 still carries the
// sign, as "+0".
TEST_F(MainFrameTest, ClockPaneShowsTimeAndSignedZone) {
    CMainFrame frame;
    clock.now = outside::CSystemTime(2026, 8, 1, 14, 30, 5);
    clock.utcOffsetMinutes = 120;
    // The timer slot is called directly instead of waiting for the real timer, so the fake clock's
    // time is shown at once.
    frame.OnTimer();
    EXPECT_EQ(frame.ClockText(), QStringLiteral("14:30:05 (Zone: +2)"));
    clock.utcOffsetMinutes = 0;
    frame.OnTimer();
    EXPECT_EQ(frame.ClockText(), QStringLiteral("14:30:05 (Zone: +0)"));
}

TEST_F(MainFrameTest, MenusCarryTheCommandsAndKeys) {
    CMainFrame frame;
    for (int id : {ID_NEW_NMEA_MONITOR, ID_OPEN_LOGBOOK, ID_BACKUP_LOGBOOK, ID_RESTORE_LOGBOOK, ID_APP_EXIT, ID_LANGUAGE,
                   ID_RESET_LAYOUTS, ID_WATCH_LEADER, ID_WINDOW_CASCADE, ID_APP_ABOUT, ID_TIPS, ID_HELP_CONTENTS}) {
        ASSERT_NE(frame.Action(id), nullptr) << id;
    }
    EXPECT_EQ(frame.Action(ID_OPEN_LOGBOOK)->shortcut(), QKeySequence(QStringLiteral("Ctrl+L")));
    EXPECT_EQ(frame.Action(ID_NEW_NMEA_MONITOR)->shortcut(), QKeySequence(QStringLiteral("Ctrl+N")));
    EXPECT_EQ(frame.Action(ID_ASTRO_FIX)->shortcut(), QKeySequence(QStringLiteral("Ctrl+F")));
    // Stowage plan starts disabled, while backup and watch leader start enabled.
    EXPECT_FALSE(frame.Action(ID_STOWAGE_PLAN)->isEnabled());
    EXPECT_TRUE(frame.Action(ID_BACKUP_LOGBOOK)->isEnabled());
    EXPECT_TRUE(frame.Action(ID_WATCH_LEADER)->isEnabled());

    std::vector<int> commands;
    // Actions do not run their commands in the frame. They emit command(id), and the test collects
    // what would reach the app.
    QObject::connect(&frame, &CMainFrame::command, [&](int id) { commands.push_back(id); });
    frame.Action(ID_WATCH_LEADER)->trigger();
    frame.Action(ID_APP_ABOUT)->trigger();
    EXPECT_EQ(commands, (std::vector<int>{ID_WATCH_LEADER, ID_APP_ABOUT}));  // each exactly once
}

TEST_F(MainFrameTest, PlacementIsAppliedAndTracked) {
    app::COptions& o = core->Options();
    o.mainMaximized = 0;
    o.mainLeft = 40;
    o.mainTop = 30;
    // Within the offscreen platform's screen of 800 x 600.
    o.mainWidth = 700;
    o.mainHeight = 500;
    CMainFrame frame;
    // The frame reads the placement from the core's options, here the fields set just above.
    frame.ApplyPlacement();
    QApplication::processEvents();
    EXPECT_EQ(frame.width(), 700);
    EXPECT_EQ(frame.height(), 500);
    // Resizing the window writes the new size back into the options.
    frame.resize(1000, 700);
    QApplication::processEvents();
    EXPECT_EQ(o.mainWidth, 1000);
    EXPECT_EQ(o.mainHeight, 700);
    frame.showMaximized();
    QApplication::processEvents();
    EXPECT_EQ(o.mainMaximized, 1);
    EXPECT_EQ(o.mainWidth, 1000);  // a maximised window stores only the flag
}

TEST_F(MainFrameTest, PlacementFromADamagedOptionsFileFitsTheScreen) {
    app::COptions& o = core->Options();
    o.mainMaximized = 0;
    // The extreme values stand for a damaged file. ApplyPlacement must rewrite them in the options
    // to a rectangle within the screen's available area.
    o.mainLeft = -32768;
    o.mainTop = -32768;
    o.mainWidth = 32767;
    o.mainHeight = 32767;
    CMainFrame frame;
    frame.ApplyPlacement();
    QApplication::processEvents();
    // The stored placement is fitted; the window itself may not shrink below its own minimum.
    const QRect screen = frame.screen()->availableGeometry();
    EXPECT_TRUE(screen.contains(QRect(o.mainLeft, o.mainTop, o.mainWidth, o.mainHeight)))
        << o.mainLeft << "," << o.mainTop << " " << o.mainWidth << "x" << o.mainHeight;
    EXPECT_TRUE(screen.contains(frame.geometry().topLeft()));
    // The window keeps its own minimum of 400 x 300 even though the screen-fitted options may be
    // smaller.
    EXPECT_GE(frame.width(), 400);
    EXPECT_GE(frame.height(), 300);
}

TEST_F(MainFrameTest, BusyWindowTurnsEveryCommandOffUntilHidden) {
    CMainFrame frame;
    frame.show();
    std::vector<int> commands;
    QObject::connect(&frame, &CMainFrame::command, [&](int id) { commands.push_back(id); });
    // Showing the busy window disables the menu bar and every toolbar until HideBusy.
    frame.ShowBusy(QStringLiteral("Backing up"));
    ASSERT_NE(frame.BusyWindow(), nullptr);
    EXPECT_TRUE(frame.BusyWindow()->isVisible());
    EXPECT_EQ(frame.BusyWindow()->Text(), QStringLiteral("Backing up"));
    EXPECT_EQ(frame.BusyWindow()->windowTitle(), qtTrId("BUSY_TITLE"));
    EXPECT_FALSE(frame.menuBar()->isEnabled());
    for (QToolBar* bar : frame.findChildren<QToolBar*>()) EXPECT_FALSE(bar->isEnabled());
    // Keys reach the actions directly: they must do nothing either.
    frame.Action(ID_OPEN_LOGBOOK)->trigger();
    frame.Action(ID_COMPACT_LOGBOOK)->trigger();
    EXPECT_TRUE(commands.empty());
    // Nor may the window go while the program works on the logbook.
    EXPECT_FALSE(frame.close());
    EXPECT_TRUE(frame.isVisible());

    frame.HideBusy();
    EXPECT_FALSE(frame.BusyWindow()->isVisible());
    EXPECT_TRUE(frame.menuBar()->isEnabled());
    for (QToolBar* bar : frame.findChildren<QToolBar*>()) EXPECT_TRUE(bar->isEnabled());
    frame.Action(ID_OPEN_LOGBOOK)->trigger();
    // Once hidden, the same action emits its command again, exactly once.
    EXPECT_EQ(commands, std::vector<int>{ID_OPEN_LOGBOOK});
}

TEST_F(MainFrameTest, ManualBackupSaysWhenItIsDone) {
    QTranslator english;
    // The finished notice is compared in English, so the English catalogue is installed before the
    // frame is built.
    ASSERT_TRUE(english.load(QStringLiteral("brisval_English"), QStringLiteral(BRISVAL_STAGE_DIR)));
    QApplication::installTranslator(&english);
    CMainFrame frame;
    const std::string target = (base / "logbook.cab").string();
    // Starting a backup reports success at once but shows no notice yet.
    ASSERT_TRUE(frame.BackupRestore().StartBackup(target));
    EXPECT_TRUE(ui.infoTexts.empty());
    // The target file now exists, and the next timer tick makes the frame announce the finished
    // backup once.
    std::ofstream(target) << "archive";
    frame.OnTimer();
    ASSERT_EQ(ui.infoTexts.size(), 1u);
    EXPECT_EQ(ui.infoTexts[0], "The logbook has been backed up to " + target + ".");
    // Removed so later tests see the default texts again.
    QApplication::removeTranslator(&english);
}

TEST_F(MainFrameTest, TilingAndArrangingPlaceTheWindowsAsNamed) {
    CMainFrame frame;
    frame.resize(1000, 700);
    frame.show();
    QMdiArea* mdi = frame.MdiArea();
    // The MDI area takes ownership of each new widget through its subwindow.
    QMdiSubWindow* a = mdi->addSubWindow(new QWidget);
    QMdiSubWindow* b = mdi->addSubWindow(new QWidget);
    a->setWindowTitle(QStringLiteral("Logbook"));
    b->setWindowTitle(QStringLiteral("NMEA Monitor 1"));
    a->show();
    // b is maximised first, to show that tiling restores it before placing both windows.
    b->showMaximized();
    QApplication::processEvents();
    const QRect area = mdi->viewport()->rect();

    frame.Action(ID_WINDOW_TILE_VERT)->trigger();  // side by side, full height
    EXPECT_FALSE(b->isMaximized());
    EXPECT_EQ(a->height(), area.height());
    EXPECT_EQ(b->height(), area.height());
    // The two widths fill the viewport exactly, without gaps or overlap.
    EXPECT_EQ(a->width() + b->width(), area.width());
    EXPECT_NE(a->x(), b->x());
    EXPECT_EQ(a->y(), b->y());

    frame.Action(ID_WINDOW_TILE_HORZ)->trigger();  // one above the other, full width
    EXPECT_EQ(a->width(), area.width());
    EXPECT_EQ(b->width(), area.width());
    EXPECT_EQ(a->height() + b->height(), area.height());
    EXPECT_EQ(a->x(), b->x());
    EXPECT_NE(a->y(), b->y());

    // Arrange icons: minimised windows in a row along the bottom; the others stay.
    b->showMinimized();
    QApplication::processEvents();
    // The minimised window is moved away, so arranging must bring it back to the bottom-left row.
    b->move(300, 40);
    const QRect before = a->geometry();
    frame.Action(ID_WINDOW_ARRANGE)->trigger();
    EXPECT_EQ(b->x(), 0);
    EXPECT_EQ(b->geometry().bottom(), area.bottom());
    EXPECT_EQ(a->geometry(), before);
}

TEST_F(MainFrameTest, WindowMenuListsTheOpenWindows) {
    CMainFrame frame;
    frame.show();
    QMdiArea* mdi = frame.MdiArea();
    QMdiSubWindow* a = mdi->addSubWindow(new QWidget);
    QMdiSubWindow* b = mdi->addSubWindow(new QWidget);
    // The title's '&' must come out doubled in the menu, so it is shown literally and not taken as
    // a mnemonic.
    a->setWindowTitle(QStringLiteral("Logbook - Trip: \"R&R\""));
    b->setWindowTitle(QStringLiteral("NMEA Monitor 1"));
    a->show();
    b->show();
    mdi->setActiveSubWindow(b);
    // Rebuilds the list and keeps only the checkable actions, which are the window entries. The
    // four commands and the separator are not checkable.
    auto listed = [&] {
        frame.UpdateWindowList();
        QList<QAction*> out;
        for (QAction* act : frame.WindowMenu()->actions())
            if (act->isCheckable()) out.append(act);
        return out;
    };
    QList<QAction*> items = listed();
    ASSERT_EQ(items.size(), 2);
    EXPECT_EQ(items[0]->text(), QStringLiteral("&1 Logbook - Trip: \"R&&R\""));
    EXPECT_EQ(items[1]->text(), QStringLiteral("&2 NMEA Monitor 1"));
    EXPECT_FALSE(items[0]->isChecked());
    EXPECT_TRUE(items[1]->isChecked());
    items[0]->trigger();
    // Triggering an entry makes its window the active subwindow.
    EXPECT_EQ(mdi->activeSubWindow(), a);

    b->close();
    QApplication::processEvents();
    items = listed();  // shown again: the list is rebuilt, not appended
    ASSERT_EQ(items.size(), 1);
    EXPECT_TRUE(items[0]->isChecked());
    EXPECT_EQ(frame.WindowMenu()->actions().count(), 4 + 2);  // the four commands, a separator, one window
}

TEST_F(MainFrameTest, PaneKeysAreCommands) {
    CMainFrame frame;
    ASSERT_NE(frame.Action(ID_NEXT_PANE), nullptr);
    EXPECT_EQ(frame.Action(ID_NEXT_PANE)->shortcut(), QKeySequence(Qt::Key_F6));
    EXPECT_EQ(frame.Action(ID_PREV_PANE)->shortcut(), QKeySequence(Qt::SHIFT | Qt::Key_F6));
    std::vector<int> commands;
    QObject::connect(&frame, &CMainFrame::command, [&](int id) { commands.push_back(id); });
    frame.Action(ID_NEXT_PANE)->trigger();
    frame.Action(ID_PREV_PANE)->trigger();
    EXPECT_EQ(commands, (std::vector<int>{ID_NEXT_PANE, ID_PREV_PANE}));
}

TEST_F(MainFrameTest, AutoEntryIndicator) {
    CMainFrame frame;
    // Mode 2, not persistent, gives "Auto:1/2 | S". Mode 0 gives empty text whatever the
    // persistence flag.
    frame.SetAutoEntryIndicator(2, false);
    EXPECT_EQ(frame.AutoEntryText(), QStringLiteral("Auto:1/2 | S"));
    frame.SetAutoEntryIndicator(0, true);
    EXPECT_EQ(frame.AutoEntryText(), QString());
}

TEST_F(MainFrameTest, TipsDialogCancelStoresWhatOkStores) {
    ASSERT_TRUE(core->Settings().SetLanguage("English"));
    // Both closings must store the same result. Starting at index 3, the shown tip is the third
    // one, and afterwards the index is 4 and tips at startup are off.
    for (bool ok : {true, false}) {
        ASSERT_TRUE(core->Settings().SetCurrentTipIndex(3));
        CDlgTipsAndTricks dialog;
        EXPECT_TRUE(dialog.TipView()->toPlainText().contains(QStringLiteral("Back up the logbook"))) << ok;  // the third tip
        dialog.ShowAtStart()->setChecked(false);
        ok ? dialog.accept() : dialog.reject();
        EXPECT_EQ(core->Settings().GetCurrentTipIndex(), 4) << ok;
        EXPECT_FALSE(core->Settings().GetTipsAtStartup());
    }
    ASSERT_TRUE(core->Settings().SetLanguage("Klingon"));  // no documentation folder
    // For a language without documentation, the dialog shows a fixed notice instead of a tip.
    CDlgTipsAndTricks none;
    EXPECT_EQ(none.TipView()->toPlainText(), QStringLiteral("Tips and tricks file not available"));
}

namespace {
// The mnemonic letter of a menu text ("E&xit" -> 'x'), 0 when it has none.
QChar Mnemonic(const QString& text) {
    // The loop stops one short of the end, because a trailing '&' has no letter. A doubled "&&" is
    // a literal ampersand and is skipped. "Save &As" gives 'a', while "R&&R" gives none.
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != QLatin1Char('&')) continue;
        if (text[i + 1] == QLatin1Char('&')) {
            ++i;
            continue;
        }
        return text[i + 1].toLower();
    }
    return QChar();
}
}  // namespace

// In both languages: a menu text names no key of its own (Qt shows the real
// one, in the program's language), every item of a menu has its own mnemonic,
// and the keys the menus show are those the commands answer to.
TEST_F(MainFrameTest, EveryMenuItemHasItsOwnMnemonicAndOnlyWorkingKeys) {
    for (const char* language : {"English", "German"}) {
        SCOPED_TRACE(language);
        QTranslator translator;
        ASSERT_TRUE(translator.load(QStringLiteral("brisval_%1.qm").arg(QLatin1String(language)),
                                    QStringLiteral(BRISVAL_STAGE_DIR)));
        QApplication::installTranslator(&translator);
        QTranslator qt;
        // Only German needs Qt's own catalogue, so that key names such as Strg appear in the
        // program's language.
        if (std::string(language) == "German") {
            ASSERT_TRUE(qt.load(QLocale(QStringLiteral("de")), QStringLiteral("qt"), QStringLiteral("_"),
                                QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
                << "Qt's own German texts (qt6-translations-l10n) are missing";
            QApplication::installTranslator(&qt);
        }
        {
            CMainFrame frame;
            // findChildren also returns nested submenus, so each submenu is checked as a menu of
            // its own.
            for (QMenu* menu : frame.menuBar()->findChildren<QMenu*>()) {
                std::map<QChar, QString> taken;
                for (QAction* a : menu->actions()) {
                    // Separators and submenu entries have no command of their own and are skipped.
                    if (a->isSeparator() || a->menu()) continue;
                    // A tab in the text would add a key hint of its own next to the one Qt shows.
                    EXPECT_FALSE(a->text().contains(QLatin1Char('\t'))) << a->text().toStdString();
                    const QChar m = Mnemonic(a->text());
                    EXPECT_FALSE(m.isNull()) << "no mnemonic: " << a->text().toStdString();
                    if (m.isNull()) continue;
                    // emplace leaves the first owner in place when a letter is already taken, so
                    // the message can name both items.
                    const auto [at, fresh] = taken.emplace(m, a->text());
                    EXPECT_TRUE(fresh) << menu->objectName().toStdString() << ": " << a->text().toStdString()
                                       << " and " << at->second.toStdString();
                }
            }
            EXPECT_EQ(frame.Action(ID_APP_EXIT)->shortcut(), QKeySequence(QStringLiteral("Ctrl+Q")));
            EXPECT_EQ(frame.Action(ID_PRINT)->shortcut(), QKeySequence(QStringLiteral("Ctrl+P")));
            // Ctrl+A, Ctrl+C and Ctrl+U belong to the text fields; F3 to F5 to nothing.
            for (int id : {ID_EQUIPMENT, ID_COURSE_COMPUTER, ID_RISE_AND_SET, ID_STOWAGE_PLAN, ID_PRINT_PREVIEW})
                EXPECT_TRUE(frame.Action(id)->shortcut().isEmpty()) << id;
            // No homepage command exists in the menus.
            EXPECT_EQ(frame.Action(ID_HOMEPAGE), nullptr);
            if (std::string(language) == "German")
                EXPECT_EQ(frame.Action(ID_PRINT)->shortcut().toString(QKeySequence::NativeText), QStringLiteral("Strg+P"));

            // Ctrl+Q closes the main window.
            frame.show();
            QApplication::setActiveWindow(&frame);
            // The key is sent to the frame after it is made the active window, so the shortcut is
            // matched.
            QTest::keyClick(&frame, Qt::Key_Q, Qt::ControlModifier);
            EXPECT_FALSE(frame.isVisible());
        }
        // Both translators are removed before the next language; removing the Qt one is harmless
        // for English, where it was never installed.
        QApplication::removeTranslator(&qt);
        QApplication::removeTranslator(&translator);
    }
}

// F1 opens the manual's page of the window the skipper is in, from the program folder.
TEST_F(MainFrameTest, F1OpensThePageOfTheActiveWindow) {
    // The manual's pages are looked up in the English doc folder of the program.
    ASSERT_TRUE(core->Settings().SetLanguage("English"));
    CMainFrame frame;
    frame.show();
    QApplication::setActiveWindow(&frame);
    const std::string doc = std::string(BRISVAL_STAGE_DIR) + "/doc/English/";
    frame.Action(ID_HELP_CONTENTS)->trigger();
    ASSERT_FALSE(shell.opened.empty());
    // With no subwindow active, F1 opens the manual's start page.
    EXPECT_EQ(fs::path(shell.opened.back()), fs::path(doc + "brisval.html"));

    // The dialog is created on the heap because the MDI subwindow takes ownership of it.
    auto* gb = new uinavtools::CDlgGb;
    frame.MdiArea()->addSubWindow(gb)->show();
    // The new subwindow is made active so help follows it and not the frame.
    frame.MdiArea()->setActiveSubWindow(frame.MdiArea()->subWindowList().back());
    frame.Action(ID_HELP_CONTENTS)->trigger();
    EXPECT_EQ(fs::path(shell.opened.back()), fs::path(doc + "navigation.html"));

    // F1 in a dialog of its own.
    uinavtools::CDlgGb dialog;
    dialog.show();
    // A stand-alone dialog answers F1 itself, without the frame's action.
    QTest::keyClick(&dialog, Qt::Key_F1);
    EXPECT_EQ(fs::path(shell.opened.back()), fs::path(doc + "navigation.html"));
    // Three opens in total: one for each F1 above.
    EXPECT_EQ(shell.opened.size(), 3u);
    // Every page the program names is in the manual, in both languages.
    for (const char* page : {"brisval.html", "logbook.html", "nmea.html", "navigation.html", "equipment.html",
                             "waypoints.html", "options.html", "backups.html", "cli.html"}) {
        for (const char* language : {"English", "German"})
            EXPECT_TRUE(fs::exists(std::string(BRISVAL_STAGE_DIR) + "/doc/" + language + "/" + page)) << language << page;
    }
    // No message was shown, so every lookup found its page.
    EXPECT_TRUE(ui.messages.empty());
}
