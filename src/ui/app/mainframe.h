// CMainFrame: the MDI main window with its menus, toolbar, status bar (message,
// automatic-entry indicator, icon pane, clock), busy window, remembered
// placement, and the backup and restore of the logbook.
//
// Commands that belong to the application (documents, about box, watch leader,
// layouts) leave the frame through the command() signal.
#pragma once

#include "app/backuprestore.h"

#include <QHash>
#include <QIcon>
#include <QMainWindow>

#include <functional>
#include <memory>

class QLabel;
class QMenu;
class QMdiArea;
class QToolButton;
class QTimer;
class QToolBar;

namespace uiapp {

class CDlgProgress;

class CMainFrame : public QMainWindow {
    Q_OBJECT
public:
    explicit CMainFrame(QWidget* parent = nullptr);
    ~CMainFrame() override;

    QMdiArea* MdiArea() const { return m_mdi; }
    QAction* Action(int id) const { return m_actions.value(id); }
    // The Logbook menu (hidden while no logbook window is active) and the toolbar
    // button that drops down its automatic-entry modes.
    QMenu* LogbookMenu() const { return m_logbookMenu; }
    QAction* AutoEntriesButton() const { return m_autoEntries; }

    // Size and place the window from the options block, then track changes.
    void ApplyPlacement();

    void SetStatusText(const QString& text);
    QString StatusText() const;
    // A notice in the status bar that blocks nothing; a click runs onClick and clears it.
    void ShowNotice(const QString& text, std::function<void()> onClick);
    void HideNotice();
    QString NoticeText() const;
    void ClickNotice();
    // Dims what the palette does not reach (icons) while the night scheme is on.
    void SetNightLook(bool night);
    void SetAutoEntryIndicator(int mode, bool persistent);
    void SetNmeaIcon(bool on);
    QString ClockText() const;
    QString AutoEntryText() const;
    bool NmeaIconShown() const { return m_nmeaIconOn; }

    // While busy every command is off (menus, toolbars, keys) and the window stays open.
    void ShowBusy(const QString& text);
    void HideBusy();
    bool IsBusy() const { return m_busyOn; }
    CDlgProgress* BusyWindow() const { return m_busy; }

    // Window menu: the arrangements and the list of open windows.
    void TileHorizontally();
    void TileVertically();
    void ArrangeIcons();
    QMenu* WindowMenu() const { return m_windowMenu; }
    void UpdateWindowList();

    // Asked before a restore: true when the logbook refuses it (an entry is being edited).
    std::function<bool()> refuseLogbookChange;
    // Asked before a restore: closes the logbook, false when it refuses.
    std::function<bool()> closeLogbookForRestore;
    // Called before a backup: a consistent copy of the open logbook to compress
    // instead of its live file (empty: the file itself, no logbook is open).
    std::function<std::string()> snapshotLogbook;
    // Every beat of the timer, for the documents' own watches.
    std::function<void()> tick;

    void Backup();
    void Restore();
    // One beat of the 500 ms timer: the clock pane and the backup/restore watch.
    void OnTimer();
    app::CLogbookBackupRestore& BackupRestore() { return *m_backupRestore; }

signals:
    void command(int id);

protected:
    void resizeEvent(QResizeEvent* e) override;
    void moveEvent(QMoveEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:

    void OnAction(QAction* action);
    void OpenDocFile(const QString& fileName, int failureMessage);
    // Where the skipper is, for the manual's page of it.
    QWidget* HelpContext() const;
    void CreateToolBar();
    void AddLogbookButtons(QToolBar* bar);
    void CreateStatusBar();
    void FitNotice();

    QMdiArea* m_mdi;
    QHash<int, QAction*> m_actions;
    QMenu* m_logbookMenu = nullptr;
    QAction* m_autoEntries = nullptr;
    QLabel* m_autoPane = nullptr;
    QLabel* m_message = nullptr;
    QToolButton* m_notice = nullptr;
    std::function<void()> m_noticeClick;
    QString m_noticeText;
    QLabel* m_iconPane = nullptr;
    QLabel* m_clockPane = nullptr;
    QTimer* m_timer;
    CDlgProgress* m_busy = nullptr;
    std::unique_ptr<app::CLogbookBackupRestore> m_backupRestore;
    QMenu* m_windowMenu = nullptr;
    QList<QAction*> m_windowListActions;
    bool m_busyOn = false;
    bool m_trackPlacement = false;
    bool m_nmeaIconOn = false;
    bool m_night = false;
    // The toolbar icons of the day, while the night ones are shown.
    QHash<QAction*, QIcon> m_dayIcons;
};

}  // namespace uiapp
