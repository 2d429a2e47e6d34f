// CBrisvalQtApp: the program's start sequence, its application-level commands
// and its orderly exit, around the core application object.
//
// Start (InitInstance), in order: seeding, user name, single instance, options,
// log level and banner, language choice on first start, translation, main
// frame, splash window, logbook, the navigation program to attach, the ship's
// time-zone offset, tips. Any stop ends start-up with nothing left open.
#pragma once

#include "app/brisvalapp.h"
#include "ui/platform/qtclock.h"
#include "ui/platform/qtshell.h"
#include "ui/platform/qtui.h"
#include "ui/app/splashwindow.h"

#include <QStringList>
#include <QColor>
#include <QIcon>
#include <QObject>
#include <QPalette>
#include <QPointer>
#include <QTranslator>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class QDialog;
class QMdiArea;
class QMdiSubWindow;

namespace logbook {
class CLogbookDoc;
enum class LogbookChange : int;
}  // namespace logbook
namespace nmea { class CNmeaMonDoc; }
namespace uinmea { class CNmeaMonView; }
namespace uinavtools { class CDlgAstroFix; }

namespace uiapp {

class CMainFrame;
class CSingleInstance;
class CWatchStation;
class CSplashWindow;

class CBrisvalQtApp : public QObject {
    Q_OBJECT
public:
    // A clock of the caller's (tests) in place of the computer's.
    explicit CBrisvalQtApp(platform::Clock* clock = nullptr);
    ~CBrisvalQtApp() override;

    bool InitInstance();
    void ExitInstance();
    // The -m arguments of the command line: handed to a running instance, if there is one.
    QStringList startMonitors;
    // InitInstance found the program running and handed it the start's work.
    bool HandedOver() const { return m_handedOver; }
    // Opens a monitor from a -m argument: "source[,template]".
    void OpenMonitorArgument(const QString& argument);

    app::CBrisvalApp& Core() { return *m_core; }
    uiplatform::QtUi& Ui() { return m_ui; }
    CMainFrame* MainFrame() const { return m_frame.get(); }
    // The watches and their alarms, while the main window exists.
    CWatchStation* Watches() const { return m_watches.get(); }
    CSplashWindow* Splash() const { return m_splash; }
    void CloseSplash();

    void OnCommand(int id);
    // The options sheet (command 40000, and after the first choice of language).
    void ShowOptions();
    // Commands 40024 (2, day) and 40025 (1, night): remembered, applied, checked in the menu.
    void ChooseColorScheme(int which);
    // Sends an update hint to every document; views redraw their colours on 200.
    void NotifyColorChange(logbook::LogbookChange hint);
    // The display colours before any scheme: what "take the current system colours" takes.
    app::ColorTable SystemColors() const;
    void OpenLogbook();
    logbook::CLogbookDoc* Logbook() const { return m_logbook.get(); }
    // Closes the logbook and its window; false when the window keeps itself open.
    bool CloseLogbook();

    // Opens a monitor on a source with a display template and shows its window.
    // When the source cannot be opened the monitor says so (30774) and either
    // stays open without data, or, with closeWithoutPort (opened by hand), is
    // closed again and nullptr returned.
    nmea::CNmeaMonDoc* OpenMonitor(const std::string& source, const std::string& templateName,
                                   bool closeWithoutPort = false);
    void NewNmeaMonitor();
    std::vector<nmea::CNmeaMonDoc*> Monitors() const;
    // The fix window: created once, then only brought to the top; null once closed.
    uinavtools::CDlgAstroFix* AstroFixWindow() const;
    void ShowAstroFix();

    // The logbook window, registered by the logbook views; without one the
    // logbook opens without a window and shows its title in the status bar.
    std::function<QMdiSubWindow*(logbook::CLogbookDoc&, QMdiArea&)> logbookWindowFactory;

    // Whether the logbook window has an entry (or a voice note) in hand; set with the window factory.
    std::function<bool(QMdiSubWindow*)> logbookWindowEditing;
    // Restore and compaction replace the logbook file: refused with message 32798
    // while an entry is being edited. True when refused.
    bool RefuseWhileEditing();

    // The equipment window, registered by the equipment views: opens the current
    // ship's register or brings its window to the top.
    std::function<void()> openEquipmentWindow;
    // The equipment window when it is the current one, else null.
    std::function<QMdiSubWindow*()> equipmentWindowActive;
    // A menu command for the equipment window; true when it took it.
    std::function<bool(QMdiSubWindow*, int)> equipmentCommand;
    // The waypoint command, registered by the waypoint views.
    std::function<void()> openWaypoints;
    // The waypoint command's file chooser (tests answer it); empty cancels.
    std::function<QString(const QString& title, const QString& folder)> chooseWaypointFile;
    // Said in the status bar once start-up is done.
    std::function<void()> startupNotice;
    // The Equipment command: without a ship's name message 30054 and the options first.
    void OpenEquipment();

    // Modal dialogs run through here, so tests can answer them.
    std::function<int(QDialog&)> execDialog;
    // Whether start-up shows the splash window and the tips (tests switch them off).
    bool showSplash = true;
    // The folder and program choosers of the options (tests answer them).
    std::function<QString(const QString& title, const QString& start)> chooseFolder;
    std::function<QString(const QString& title, const QString& start)> chooseProgram;

private:
    int Exec(QDialog& dialog);
    bool LoadTranslation();
    bool ChooseLanguage();
    void LoadQtTranslation(const std::string& language);
    // The view of the active window when that is a monitor, else nullptr.
    uinmea::CNmeaMonView* ActiveMonitorView() const;
    // The page print commands are there while a monitor window is active.
    void UpdateMonitorCommands();
    // Puts a scheme on the program's windows: palette, menus, window area,
    // error background of the edits, and the night style of the monitor pages.
    void PaintScheme(int which, const app::ColorTable& table);
    void CheckSchemeInMenu();
    void TintTitleIcon(QMdiSubWindow* window);
    // The logbook's own monitor did not open at start or on reopening: a
    // notice in the status bar instead of a box.
    void NoticeSourceFailed(const std::string& source, const std::string& why);
    void ChooseLogbookSource();
    bool ReopenLogbook();

    uiplatform::QtUi m_ui;
    uiplatform::QtClock m_clock;
    uiplatform::QtShell m_shell;
    std::unique_ptr<app::CBrisvalApp> m_core;
    std::unique_ptr<CSingleInstance> m_instance;
    bool m_handedOver = false;
    std::unique_ptr<CMainFrame> m_frame;
    std::unique_ptr<CWatchStation> m_watches;
    QPointer<CSplashWindow> m_splash;
    QTranslator m_translator;
    QTranslator m_qtTranslator;  // Qt's own texts (dialog buttons, key names) from the system
    bool m_qtTranslatorInstalled = false;
    bool m_translatorInstalled = false;

    struct Monitor;
    std::vector<std::unique_ptr<Monitor>> m_monitors;
    std::unique_ptr<logbook::CLogbookDoc> m_logbook;
    QPointer<QMdiSubWindow> m_logbookWindow;
    QPointer<QMdiSubWindow> m_activeWindow;
    QPointer<uinavtools::CDlgAstroFix> m_astroFix;
    QPalette m_systemPalette;
    QColor m_systemWorkspace;
    QColor m_systemErrorBackground;
};

}  // namespace uiapp
