#include "mainframe.h"

#include "app/brisvalapp.h"
#include "app/framestate.h"
#include "colorpalette.h"
#include "commandids.h"
#include "helppages.h"
#include "db/filesafety.h"
#include "logbook/logbooksalvage.h"
#include "dlgprogress.h"
#include "menus.h"
#include "platform/clock.h"
#include "platform/shell.h"
#include "platform/ui.h"
#include "ui/platform/messages.h"

#include <QActionGroup>
#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPointer>
#include <QImage>
#include <QMenuBar>
#include <QMessageBox>
#include <QStatusBar>
#include <QStyle>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QUrl>

#include <algorithm>

namespace uiapp {
namespace {
// Commands without a handler at all, shown disabled.
constexpr int kNoHandler[] = {ID_STOWAGE_PLAN, ID_PRINT_PREVIEW, ID_EQUIPMENT_BACKUP, ID_EQUIPMENT_RESTORE,
                              ID_EQUIPMENT_COMPACT};
}  // namespace

CMainFrame::CMainFrame(QWidget* parent)
    : QMainWindow(parent), m_mdi(new QMdiArea(this)), m_timer(new QTimer(this)) {
    setObjectName(QStringLiteral("BrisvalClass"));
    setWindowTitle(QString::fromLatin1(app::CBrisvalApp::ProductName()));
    m_mdi->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_mdi->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setCentralWidget(m_mdi);

    m_actions = BuildMenus(this);
    m_windowMenu = qobject_cast<QMenu*>(m_actions.value(ID_WINDOW_CASCADE)->parent());
    if (m_windowMenu) connect(m_windowMenu, &QMenu::aboutToShow, this, &CMainFrame::UpdateWindowList);
    for (int id : kNoHandler) m_actions.value(id)->setEnabled(false);
    // The logbook window enables its commands and shows its menu while it is active.
    for (int id : kLogbookCommands) m_actions.value(id)->setEnabled(false);
    m_logbookMenu = menuBar()->findChild<QMenu*>(QStringLiteral("LBM_MENU"));
    m_logbookMenu->menuAction()->setVisible(false);
    auto* modes = new QActionGroup(this);
    for (int id = ID_AUTO_ENTRIES_OFF; id <= ID_AUTO_ENTRIES_EVEN_HOUR; ++id) {
        m_actions.value(id)->setCheckable(true);
        modes->addAction(m_actions.value(id));
    }
    m_actions.value(ID_AUTO_ENTRIES_PROPOSE)->setCheckable(true);
    auto* schemes = new QActionGroup(this);
    for (int id : {ID_DAY_COLORS, ID_NIGHT_COLORS}) {
        m_actions.value(id)->setCheckable(true);
        schemes->addAction(m_actions.value(id));
    }
    // One connection per action: menus, toolbar and keys all trigger the same action.
    for (QAction* a : std::as_const(m_actions)) connect(a, &QAction::triggered, this, [this, a] { OnAction(a); });
    CreateToolBar();
    CreateStatusBar();
    // F1 in the dialogs and the fix window opens their page as the Contents command does here.
    InstallHelpKey(this, [this](const QString& page) { OpenDocFile(page, 30027); });

    m_backupRestore = std::make_unique<app::CLogbookBackupRestore>([this] { emit command(ID_OPEN_LOGBOOK); });
    m_backupRestore->SetFileGuard({logbook::MakeSafetyCopy, db::IsOpenElsewhere});
    m_backupRestore->backupDone = [](const std::string& target) {
        app::GetApp().GetUi()->ShowInfoText(
            uiplatform::FillPlaceholders(qtTrId("SHL_BACKUP_DONE"), {QString::fromStdString(target)}).toStdString());
    };
    connect(m_timer, &QTimer::timeout, this, &CMainFrame::OnTimer);
    m_timer->start(500);
    OnTimer();
}

CMainFrame::~CMainFrame() = default;

void CMainFrame::CreateToolBar() {
    QToolBar* bar = addToolBar(qtTrId("MENU_TOOLBAR"));
    bar->setObjectName(QStringLiteral("MainToolBar"));
    const struct { int id; QStyle::StandardPixmap icon; } buttons[] = {
        {ID_NEW_NMEA_MONITOR, QStyle::SP_ComputerIcon}, {ID_OPEN_LOGBOOK, QStyle::SP_FileDialogDetailedView},
        {ID_WAYPOINTS, QStyle::SP_DirOpenIcon},         {ID_EQUIPMENT, QStyle::SP_DriveHDIcon},
        {ID_ASTRO_FIX, QStyle::SP_DialogApplyButton},   {ID_PRINT, QStyle::SP_DialogSaveButton},
        {ID_APP_ABOUT, QStyle::SP_MessageBoxInformation},
    };
    for (const auto& b : buttons) {
        QAction* a = m_actions.value(b.id);
        a->setIcon(style()->standardIcon(b.icon));
        bar->addAction(a);
        if (b.id == ID_OPEN_LOGBOOK) AddLogbookButtons(bar);
    }
    QAction* toggle = m_actions.value(ID_VIEW_TOOLBAR);
    toggle->setCheckable(true);
    toggle->setChecked(true);
    connect(toggle, &QAction::toggled, bar, &QToolBar::setVisible);
}

void CMainFrame::AddLogbookButtons(QToolBar* bar) {
    QAction* source = m_actions.value(ID_LOGBOOK_NMEA_SOURCE);
    source->setIcon(style()->standardIcon(QStyle::SP_DriveNetIcon));
    bar->addAction(source);
    // One button for the automatic entries: it drops down the modes and the proposal toggle.
    auto* menu = new QMenu(this);
    for (int id = ID_AUTO_ENTRIES_OFF; id <= ID_AUTO_ENTRIES_PROPOSE; ++id) {
        if (id == ID_AUTO_ENTRIES_PROPOSE) menu->addSeparator();
        menu->addAction(m_actions.value(id));
    }
    m_autoEntries = new QAction(style()->standardIcon(QStyle::SP_BrowserReload), qtTrId("LBM_AUTO_ENTRIES"), this);
    m_autoEntries->setObjectName(QStringLiteral("AutoEntriesButton"));
    m_autoEntries->setMenu(menu);
    m_autoEntries->setEnabled(false);
    bar->addAction(m_autoEntries);
    if (auto* button = qobject_cast<QToolButton*>(bar->widgetForAction(m_autoEntries)))
        button->setPopupMode(QToolButton::InstantPopup);
}

void CMainFrame::CreateStatusBar() {
    QStatusBar* bar = statusBar();
    m_autoPane = new QLabel(bar);
    m_autoPane->setMinimumWidth(60);
    m_iconPane = new QLabel(bar);
    m_iconPane->setFixedWidth(30);
    m_clockPane = new QLabel(bar);
    m_clockPane->setMinimumWidth(110);
    // A notice that needs no answer (a source that did not open); it stays
    // until followed, and a message in the bar does not hide it.
    m_notice = new QToolButton(bar);
    m_notice->setObjectName(QStringLiteral("StatusNotice"));
    m_notice->setAutoRaise(true);
    m_notice->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    m_notice->setIcon(style()->standardIcon(QStyle::SP_MessageBoxWarning));
    m_notice->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    m_notice->hide();
    connect(m_notice, &QToolButton::clicked, this, &CMainFrame::ClickNotice);
    // Messages get a pane of their own beside the notice: the bar's own message
    // area lies left of every permanent pane and would be hidden by the notice.
    m_message = new QLabel(bar);
    m_message->setObjectName(QStringLiteral("StatusMessage"));
    m_message->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    m_message->hide();
    bar->addPermanentWidget(m_message, 1);
    bar->addPermanentWidget(m_notice, 1);
    bar->addPermanentWidget(m_autoPane);
    bar->addPermanentWidget(m_iconPane);
    bar->addPermanentWidget(m_clockPane);
    QAction* toggle = m_actions.value(ID_VIEW_STATUS_BAR);
    toggle->setCheckable(true);
    toggle->setChecked(true);
    connect(toggle, &QAction::toggled, bar, &QStatusBar::setVisible);
}

void CMainFrame::ApplyPlacement() {
    app::COptions& o = app::GetApp().Options();
    std::vector<app::ScreenArea> screens;
    for (const QScreen* screen : QGuiApplication::screens()) {
        const QRect r = screen->availableGeometry();
        screens.push_back({r.left(), r.top(), r.width(), r.height()});
    }
    // A placement from another set of screens, or a damaged options file, never makes
    // a window too small to use or far off screen.
    if (app::ClampPlacement(o, screens)) app::Log("Main window placement fitted to the screens\n", 1);
    setGeometry(o.mainLeft, o.mainTop, o.mainWidth, o.mainHeight);
    if (o.mainMaximized) {
        showMaximized();
    } else {
        show();
    }
    m_trackPlacement = true;
}

void CMainFrame::resizeEvent(QResizeEvent* e) {
    QMainWindow::resizeEvent(e);
    FitNotice();
    if (!m_trackPlacement) return;
    const QSize s = isMaximized() || isMinimized() ? size() : geometry().size();
    app::TrackResize(app::GetApp().Options(), isMaximized(), isMinimized(), s.width(), s.height());
}

void CMainFrame::moveEvent(QMoveEvent* e) {
    QMainWindow::moveEvent(e);
    if (!m_trackPlacement || isMaximized() || isMinimized()) return;
    app::TrackMove(app::GetApp().Options(), geometry().left(), geometry().top());
}

void CMainFrame::closeEvent(QCloseEvent* e) {
    if (m_busyOn) {
        e->ignore();  // a backup or restore program is still at work on the logbook
        return;
    }
    m_timer->stop();
    m_mdi->closeAllSubWindows();
    if (!m_mdi->subWindowList().isEmpty()) {
        e->ignore();  // a window kept itself open (unsaved entry)
        m_timer->start(500);
        return;
    }
    QMainWindow::closeEvent(e);
}

void CMainFrame::SetStatusText(const QString& text) {
    m_message->setText(text);
    m_message->setToolTip(text);
    m_message->setVisible(!text.isEmpty());
    FitNotice();
}

QString CMainFrame::StatusText() const { return m_message->text(); }

void CMainFrame::ShowNotice(const QString& text, std::function<void()> onClick) {
    m_noticeClick = std::move(onClick);
    m_noticeText = text;
    m_notice->setToolTip(text);
    m_notice->show();
    FitNotice();
}

// Beside a message the notice has half the bar and shortens its text in the
// middle, so its start and what to click stay readable (whole in the tip).
void CMainFrame::FitNotice() {
    if (!m_notice || m_notice->isHidden()) return;
    if (m_message->isHidden()) {
        m_notice->setText(m_noticeText);
        return;
    }
    const int room = statusBar()->width() / 2 - m_notice->iconSize().width() -
                     4 * m_notice->fontMetrics().averageCharWidth();
    m_notice->setText(m_notice->fontMetrics().elidedText(m_noticeText, Qt::ElideMiddle, std::max(room, 0)));
}

void CMainFrame::SetNightLook(bool night) {
    if (night == m_night) return;
    m_night = night;
    // Icons keep their own colours whatever the palette.
    QList<QAction*> actions;
    for (QToolBar* bar : findChildren<QToolBar*>()) actions += bar->actions();
    for (QAction* a : std::as_const(actions)) {
        if (a->icon().isNull()) continue;
        if (night) {
            m_dayIcons.insert(a, a->icon());
            a->setIcon(NightIcon(a->icon()));
        } else if (m_dayIcons.contains(a)) {
            a->setIcon(m_dayIcons.take(a));
        }
    }
    const QIcon warning = style()->standardIcon(QStyle::SP_MessageBoxWarning);
    m_notice->setIcon(night ? NightIcon(warning) : warning);
    const bool iconOn = m_nmeaIconOn;
    m_nmeaIconOn = !iconOn;
    SetNmeaIcon(iconOn);
}

void CMainFrame::HideNotice() {
    m_notice->hide();
    m_noticeClick = nullptr;
    m_noticeText.clear();
}

QString CMainFrame::NoticeText() const { return m_notice->isHidden() ? QString() : m_noticeText; }

void CMainFrame::ClickNotice() {
    // The notice has done its work once the skipper follows it.
    auto click = std::move(m_noticeClick);
    HideNotice();
    if (click) click();
}

void CMainFrame::SetAutoEntryIndicator(int mode, bool persistent) {
    m_autoPane->setText(QString::fromStdString(app::AutoEntryIndicatorText(mode, persistent)));
}

QString CMainFrame::AutoEntryText() const { return m_autoPane->text(); }
QString CMainFrame::ClockText() const { return m_clockPane->text(); }

void CMainFrame::SetNmeaIcon(bool on) {
    // Told after every sentence: only a change of state touches the pane, since
    // loading the icon each time held the window under a fast source.
    if (on == m_nmeaIconOn) return;
    m_nmeaIconOn = on;
    const QIcon play = style()->standardIcon(QStyle::SP_MediaPlay);
    m_iconPane->setPixmap(on ? (m_night ? NightIcon(play) : play).pixmap(16, 16) : QPixmap());
}

void CMainFrame::ShowBusy(const QString& text) {
    if (!m_busy) m_busy = new CDlgProgress(this);
    m_busyOn = true;
    menuBar()->setEnabled(false);
    centralWidget()->setEnabled(false);
    for (QToolBar* bar : findChildren<QToolBar*>()) bar->setEnabled(false);
    m_busy->SetText(text);
    m_busy->adjustSize();
    m_busy->move(geometry().center() - m_busy->rect().center());
    m_busy->show();
    m_busy->raise();
    m_busy->repaint();
}

void CMainFrame::HideBusy() {
    m_busyOn = false;
    menuBar()->setEnabled(true);
    centralWidget()->setEnabled(true);
    for (QToolBar* bar : findChildren<QToolBar*>()) bar->setEnabled(true);
    if (m_busy) m_busy->hide();
}

void CMainFrame::OnTimer() {
    app::CBrisvalApp& a = app::GetApp();
    m_clockPane->setText(
        QString::fromStdString(app::ClockPaneText(a.GetClock()->Now(), a.GetShipTimeZoneOffsetMinutes())));
    m_backupRestore->Poll();
    if (tick) tick();
}

QWidget* CMainFrame::HelpContext() const {
    // The field in use, else the active window's contents.
    QWidget* focus = QApplication::focusWidget();
    if (focus && focus->window() == this) return focus;
    QMdiSubWindow* active = m_mdi->activeSubWindow();
    return active ? active->widget() : nullptr;
}

void CMainFrame::OpenDocFile(const QString& fileName, int failureMessage) {
    const QString path = QString::fromStdString(app::GetApp().Paths().GetDocDir()) + fileName;
    platform::Shell* shell = app::GetApp().GetShell();
    const bool opened = QFileInfo::exists(path) && (shell ? shell->Open(path.toStdString())
                                                          : QDesktopServices::openUrl(QUrl::fromLocalFile(path)));
    if (!opened) {
        if (failureMessage) QMessageBox::information(this, windowTitle(), uiplatform::Message(failureMessage));
    }
}

namespace {
// Backups are gzip files; archives of earlier versions (.cab) are still offered for a restore.
QString ArchiveFilter() {
    return qtTrId("BACKUP_FILTER");
}
}  // namespace

void CMainFrame::Backup() {
    app::CBrisvalApp& a = app::GetApp();
    a.EnsureDefaultBackupDir();
    const QString start = QString::fromStdString(a.Settings().GetBackupLogbookDir()) + QStringLiteral("logbook.gz");
    QFileDialog dialog(this, qtTrId("BACKUP_TITLE"), start, ArchiveFilter());
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(QStringLiteral("gz"));
    dialog.selectFile(start);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
    const std::string target = dialog.selectedFiles().first().toStdString();
    // The logbook's own files are refused before a copy of it is made.
    if (m_backupRestore->IsLogbookFile(target)) {
        (void)m_backupRestore->StartBackup(target);
        return;
    }
    const std::string snapshot = snapshotLogbook ? snapshotLogbook() : std::string();
    // A refusal has been shown by the backup itself; one still running is left to finish.
    if (!m_backupRestore->StartBackup(target, snapshot)) return;
}

void CMainFrame::Restore() {
    if (refuseLogbookChange && refuseLogbookChange()) return;
    app::CBrisvalApp& a = app::GetApp();
    QFileDialog dialog(this, qtTrId("RESTORE_TITLE"),
                       QString::fromStdString(a.Settings().GetBackupLogbookDir()), ArchiveFilter());
    dialog.setFileMode(QFileDialog::ExistingFile);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
    if (closeLogbookForRestore && !closeLogbookForRestore()) return;
    // Not started (the user said no, or the program is missing): the logbook opens again instead of staying closed.
    if (!m_backupRestore->StartRestore(dialog.selectedFiles().first().toStdString())) emit command(ID_OPEN_LOGBOOK);
}

void CMainFrame::OnAction(QAction* action) {
    // Keys reach actions even while the busy window is up.
    if (!action || !action->data().isValid() || m_busyOn) return;
    switch (action->data().toInt()) {
        case ID_BACKUP_LOGBOOK: Backup(); break;
        case ID_RESTORE_LOGBOOK: Restore(); break;
        case ID_APP_EXIT: close(); break;
        case ID_WINDOW_CASCADE: m_mdi->cascadeSubWindows(); break;
        case ID_WINDOW_TILE_HORZ: TileHorizontally(); break;
        case ID_WINDOW_TILE_VERT: TileVertically(); break;
        case ID_WINDOW_ARRANGE: ArrangeIcons(); break;
        case ID_HELP_CONTENTS: OpenDocFile(HelpPageFor(HelpContext()), 30027); break;
        case ID_README: OpenDocFile(QStringLiteral("ReadMe.html"), 0); break;
        case ID_VIEW_TOOLBAR:
        case ID_VIEW_STATUS_BAR: break;  // checkable: toggled() does the work
        default: emit command(action->data().toInt()); break;
    }
}

namespace {
// The windows that tiling shares the area among: shown and not minimised.
QList<QMdiSubWindow*> TiledWindows(QMdiArea* mdi) {
    QList<QMdiSubWindow*> out;
    for (QMdiSubWindow* w : mdi->subWindowList(QMdiArea::StackingOrder)) {
        if (!w->isHidden() && !w->isMinimized()) out.append(w);
    }
    return out;
}
// Tiling places windows side by side (columns) or one above another (rows).
void Tile(QMdiArea* mdi, bool sideBySide) {
    const QList<QMdiSubWindow*> windows = TiledWindows(mdi);
    if (windows.isEmpty()) return;
    const QRect area = mdi->viewport()->rect();
    const int n = int(windows.size());
    for (int i = 0; i < n; ++i) {
        QMdiSubWindow* w = windows[i];
        if (w->isMaximized()) w->showNormal();
        if (sideBySide) {
            const int left = area.width() * i / n;
            w->setGeometry(left, 0, area.width() * (i + 1) / n - left, area.height());
        } else {
            const int top = area.height() * i / n;
            w->setGeometry(0, top, area.width(), area.height() * (i + 1) / n - top);
        }
    }
}
}  // namespace

void CMainFrame::TileHorizontally() { Tile(m_mdi, false); }
void CMainFrame::TileVertically() { Tile(m_mdi, true); }

void CMainFrame::ArrangeIcons() {
    // Minimised windows line up along the bottom edge from the left, row above row.
    const QRect area = m_mdi->viewport()->rect();
    int x = 0;
    int row = 0;
    for (QMdiSubWindow* w : m_mdi->subWindowList(QMdiArea::CreationOrder)) {
        if (w->isHidden() || !w->isMinimized()) continue;
        const QSize size = w->size();
        if (x > 0 && x + size.width() > area.width()) {
            x = 0;
            ++row;
        }
        w->move(x, area.height() - (row + 1) * size.height());
        x += size.width();
    }
}

void CMainFrame::UpdateWindowList() {
    if (!m_windowMenu) return;
    for (QAction* a : std::as_const(m_windowListActions)) {
        m_windowMenu->removeAction(a);
        a->deleteLater();
    }
    m_windowListActions.clear();
    const QList<QMdiSubWindow*> windows = m_mdi->subWindowList(QMdiArea::CreationOrder);
    if (windows.isEmpty()) return;
    m_windowListActions.append(m_windowMenu->addSeparator());
    int number = 0;
    for (QMdiSubWindow* w : windows) {
        ++number;
        // Numbers 1 to 9 get a mnemonic, as in every multi-window program.
        const QString prefix = number <= 9 ? QStringLiteral("&%1 ").arg(number) : QStringLiteral("%1 ").arg(number);
        QString title = w->windowTitle();
        title.replace(QLatin1Char('&'), QStringLiteral("&&"));
        QAction* a = m_windowMenu->addAction(prefix + title);
        a->setCheckable(true);
        a->setChecked(w == m_mdi->activeSubWindow());
        QPointer<QMdiSubWindow> target = w;
        connect(a, &QAction::triggered, this, [this, target] {
            if (!target) return;
            if (target->isMinimized()) target->showNormal();
            m_mdi->setActiveSubWindow(target);
        });
        m_windowListActions.append(a);
    }
}

}  // namespace uiapp
