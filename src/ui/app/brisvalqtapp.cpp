#include "brisvalqtapp.h"

#include "aboutdlg.h"
#include "childframe.h"
#include "colorpalette.h"
#include "settingssheet.h"
#include "dlgcompactrepairdb.h"
#include "commandids.h"
#include "dlguser.h"
#include "languagedialog.h"
#include "mainframe.h"
#include "singleinstance.h"
#include "splashwindow.h"
#include "tipsdialog.h"
#include "app/astrozone.h"
#include "app/framestate.h"
#include "astro/ephemeriden.h"
#include "base/errors.h"
#include "base/tempfiles.h"
#include "db/connection.h"
#include "logbook/compactcommand.h"
#include "logbook/logbookdoc.h"
#include "logbook/logbooknmeawatch.h"
#include "logbook/logbookhints.h"
#include "logbook/openingpulse.h"
#include "nmea/nmeamondoc.h"
#include "ui/db/dbview.h"
#include "ui/navtools/dlgcoursecomputer.h"
#include "ui/navtools/dlgriseandset.h"
#include "ui/nmea/dlgnewnmeamon.h"
#include "ui/nmea/nmeamonview.h"
#include "ui/navtools/dlgastrofix.h"
#include "ui/navtools/dlgephemeriden.h"
#include "ui/navtools/dlggb.h"
#include "ui/platform/messages.h"
#include "ui/platform/qtnmeaport.h"
#include "ui/controls/extedit.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>
#include <QStyle>

#include <algorithm>

namespace uiapp {

// An open NMEA monitor with its window.
struct CBrisvalQtApp::Monitor {
    std::unique_ptr<nmea::CNmeaMonDoc> doc;
    QPointer<CChildFrame> frame;
    uinmea::CNmeaMonView* view = nullptr;
};

CBrisvalQtApp::CBrisvalQtApp(platform::Clock* clock)
    : m_core(std::make_unique<app::CBrisvalApp>(base::CPaths::FromEnvironment(),
                                                app::Services{&m_ui, clock ? clock : &m_clock, &m_shell})) {
    app::ConnectAstroTimeZone(*m_core);
    // The colours of the desktop before any scheme: the day scheme of a first
    // start, and what "take the current system colours" takes.
    m_systemPalette = QApplication::palette();
    m_systemWorkspace = m_systemPalette.color(QPalette::Dark);
    m_systemErrorBackground = uicontrols::CExtEdit::ErrorBackground();
    m_core->ColorSchemes().SetCurrentColorsSource([this] { return SystemColors(); });
    m_core->SetColorSchemeApplier([this](int which, const app::ColorTable& table) { PaintScheme(which, table); });
    celvadra::CEphemeriden::SetMessageHook([this](const std::string& text) { m_ui.ShowText(text); });
}

CBrisvalQtApp::~CBrisvalQtApp() {
    celvadra::CEphemeriden::SetMessageHook({});
    // The logbook window leaves its document while the document still exists.
    delete m_logbookWindow.data();
    // Documents go before the windows and the application object they report to.
    if (m_logbook) m_logbook->OnCloseDocument();
    m_logbook.reset();
    for (auto& m : m_monitors) {
        if (m->frame) m->frame->closed = nullptr;
        m->view->Detach();
        m->doc->sentenceTap = nullptr;
        m->doc->OnCloseDocument();
    }
    m_monitors.clear();
    if (m_translatorInstalled) QApplication::removeTranslator(&m_translator);
    m_frame.reset();
}

int CBrisvalQtApp::Exec(QDialog& dialog) { return execDialog ? execDialog(dialog) : dialog.exec(); }

bool CBrisvalQtApp::LoadTranslation() {
    const std::string name = m_core->Paths().GetLanguageLibraryName();
    if (m_translatorInstalled) {
        QApplication::removeTranslator(&m_translator);
        m_translatorInstalled = false;
    }
    if (name.empty() ||
        !m_translator.load(QString::fromStdString(name), QString::fromStdString(m_core->Paths().GetProgramDir()))) {
        return false;
    }
    m_translatorInstalled = QApplication::installTranslator(&m_translator);
    return m_translatorInstalled;
}

bool CBrisvalQtApp::ChooseLanguage() {
    CLanguageDialog dialog;
    return Exec(dialog) == QDialog::Accepted;
}

bool CBrisvalQtApp::InitInstance() {
    app::CBrisvalApp& core = *m_core;
    core.SeedStandardFiles();
    core.GetUserName();

    m_instance = std::make_unique<CSingleInstance>(QString::fromStdString(core.Paths().GetDocumentRoot()));
    // The running program takes over this start's monitors and comes to the front; no box for anyone.
    if (m_instance->OtherInstanceRunning(startMonitors)) {
        m_handedOver = true;
        return false;
    }
    if (!m_instance->Listen()) return false;
    // Copies left by a run that was killed (a backup, a compaction) are of no use to anyone.
    if (const int stale = base::RemoveStaleTemporaries(core.Paths().GetDataDir()); stale > 0)
        base::Log("Removed " + std::to_string(stale) + " temporary copies left by an earlier run\n", 1);

    core.LoadOptions();
    // A first start opens on most of the screen rather than on the shipped small window.
    if (core.OptionsFreshlySeeded()) {
        if (const QScreen* screen = QGuiApplication::primaryScreen()) {
            const QRect r = screen->availableGeometry();
            app::FirstStartPlacement(core.Options(), {r.left(), r.top(), r.width(), r.height()});
        }
    }
    core.ReadLogLevel();
    if (core.DiagLog().GetLogLevel() > 0) {
        core.DiagLog().WriteStartBanner(app::CBrisvalApp::ProductName(), app::CBrisvalApp::ProductVersion());
    }

    // No scheme is on the screen until the windows exist.
    core.ColorSchemes().SetActive(0);
    core.ColorSchemes().LoadColorSchemes(false, app::SchemeBoth);

    bool chosenNow = false;
    if (core.Settings().GetLanguage().empty()) {
        if (!ChooseLanguage()) return false;
        chosenNow = true;
    }
    if (!LoadTranslation()) {
        const std::string fatal = "Fatal Error\nCould not load language specific resources for this program";
        m_ui.ShowText(fatal);
        ChooseLanguage();
        if (!LoadTranslation()) {
            m_ui.ShowText(fatal);
            return false;
        }
    }
    // The layouts live per language: only now is it known which ones to seed.
    core.SeedGridLayouts();
    // A first start goes through the options before the logbook is made.
    if (chosenNow) ShowOptions();

    m_frame = std::make_unique<CMainFrame>();
    m_ui.SetParentWindow(m_frame.get());
    m_ui.statusHook = [this](const QString& t) { m_frame->SetStatusText(t); };
    m_ui.busyHook = [this](bool on, const QString& text) { on ? m_frame->ShowBusy(text) : m_frame->HideBusy(); };
    m_ui.nmeaIconHook = [this](bool on) { m_frame->SetNmeaIcon(on); };
    m_core->SetSplashCloser([this] { CloseSplash(); });
    m_frame->refuseLogbookChange = [this] { return RefuseWhileEditing(); };
    m_frame->closeLogbookForRestore = [this] { return CloseLogbook(); };
    // Entries may be written while the backup runs: it compresses a consistent copy.
    m_frame->snapshotLogbook = [this]() -> std::string {
        if (!m_logbook || !m_logbook->GetConnection()) return {};
        try {
            // Only the user can read the copy; one left by a killed run goes at the next start.
            const std::string copy = base::NewTempPath(m_core->Paths().GetDataDir(), "backup", ".mdb");
            m_logbook->GetConnection()->BackupTo(copy);
            return copy;
        } catch (...) {
            base::LogTraceError("Backup", base::ClassifyException(std::current_exception(), &m_ui));
            return {};
        }
    };
    m_frame->tick = [this] {
        if (!m_logbook) return;
        m_logbook->PollAutomaticBackup();
        m_logbook->FlushCurrentEntry();
    };
    m_core->SetNmeaMonitorHooks({[this](const std::string& templateName, const std::string& port) {
                                     // The logbook's own monitor: a source that does not open
                                     // is a notice in the status bar, not a box that holds the
                                     // start, and no window without data stays behind.
                                     std::string why;
                                     bool failed = false;
                                     m_ui.messageRedirect = [&](int id, const std::vector<std::string>& args) {
                                         if (id != nmea::CNmeaMonDoc::kPortOpenFailed) return false;
                                         failed = true;
                                         why = args.size() > 1 ? args[1] : std::string();
                                         return true;
                                     };
                                     nmea::CNmeaMonDoc* doc = OpenMonitor(port, templateName, true);
                                     m_ui.messageRedirect = nullptr;
                                     if (failed) NoticeSourceFailed(port, why);
                                     return doc;
                                 },
                                 [this](nmea::CNmeaMonDoc* doc) {
                                     // Closing the window removes the monitor from the list.
                                     QPointer<CChildFrame> frame;
                                     for (auto& m : m_monitors)
                                         if (m->doc.get() == doc) frame = m->frame;
                                     if (frame) frame->close();
                                 }});
    // Every monitor page refreshes on its own timer; activation refreshes at
    // once, and the page print commands follow the active window.
    connect(m_frame->MdiArea(), &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow* w) {
        for (auto& m : m_monitors) m->view->SetActive(m->frame && m->frame == w);
        m_activeWindow = w;
        if (w) TintTitleIcon(w);
        UpdateMonitorCommands();
    });
    UpdateMonitorCommands();
    connect(m_frame.get(), &CMainFrame::command, this, &CBrisvalQtApp::OnCommand);
    connect(m_instance.get(), &CSingleInstance::activationRequested, this, [this](const QStringList& monitors) {
        // The window keeps its state (a maximised one stays so); only a minimised one comes back.
        if (m_frame->isMinimized()) m_frame->setWindowState(m_frame->windowState() & ~Qt::WindowMinimized);
        m_frame->raise();
        m_frame->activateWindow();
        for (const QString& m : monitors) OpenMonitorArgument(m);
    });
    m_frame->ApplyPlacement();
    // The scheme chosen last time is back on the screen.
    if (const int remembered = core.Settings().GetColorScheme(); remembered == app::SchemeNight || remembered == app::SchemeDay) {
        core.ColorSchemes().SetActive(remembered);
        core.ApplyColorScheme(remembered);
    }
    CheckSchemeInMenu();

    if (showSplash) {
        m_splash = new CSplashWindow(m_frame.get());
        m_splash->ShowCentred();
    }

    OpenLogbook();

    if (core.Settings().GetAttachToOtherProcess() && !core.Settings().GetNavSoftPath().empty()) {
        m_shell.Open(core.Settings().GetNavSoftPath());
    }
    // Read, never set: a start must not move a half-hour zone to a whole hour.
    core.PassShipTimeZoneOffset();
    if (startupNotice) startupNotice();

    if (showSplash && core.Settings().GetTipsAtStartup()) {
        CDlgTipsAndTricks tips(m_frame.get());
        Exec(tips);
    }
    return true;
}

void CBrisvalQtApp::OpenMonitorArgument(const QString& m) {
    const qsizetype comma = m.lastIndexOf(QLatin1Char(','));
    const bool withTemplate = comma > 0 && !m.mid(comma + 1).contains(QLatin1Char('/'));
    const QString source = withTemplate ? m.left(comma) : m;
    const std::string templateName = withTemplate ? m.mid(comma + 1).toStdString() : Core().Settings().GetNmeaTemplate(0);
    OpenMonitor(source.toStdString(), templateName);
}

void CBrisvalQtApp::ExitInstance() {
    m_core->SaveOptions();
    if (m_translatorInstalled) {
        QApplication::removeTranslator(&m_translator);
        m_translatorInstalled = false;
    }
}

void CBrisvalQtApp::CloseSplash() {
    if (m_splash) m_splash->close();
}

void CBrisvalQtApp::OpenLogbook() {
    if (m_logbook) {
        if (m_logbookWindow) m_frame->MdiArea()->setActiveSubWindow(m_logbookWindow);
        return;
    }
    auto doc = std::make_unique<logbook::CLogbookDoc>();
    doc->SetDocumentName(qtTrId("SHL_LOGBOOK_DOCNAME").toStdString());
    // A large logbook takes a while: the window keeps painting, and after a
    // moment says what it waits for. Input waits until the logbook is open.
    QElapsedTimer opening;
    opening.start();
    bool busyShown = false;
    logbook::SetOpeningPulse([&] {
        if (!busyShown && m_frame && !m_frame->IsBusy() && opening.elapsed() >= 300) {
            m_frame->ShowBusy(qtTrId("PERF_OPENING_LOGBOOK"));
            busyShown = true;
        }
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    });
    const bool opened = doc->OnNewDocument();
    logbook::SetOpeningPulse({});
    if (busyShown && m_frame) m_frame->HideBusy();
    if (!opened) {  // the document has said why
        doc->OnCloseDocument();
        return;
    }
    // Once open, the logbook finds the monitors on the sources its settings row
    // keeps (the default source when none was chosen) and opens those missing.
    doc->NmeaWatch().AttachToNmeaMonitor();
    m_logbook = std::move(doc);
    if (logbookWindowFactory && m_frame) {
        m_logbookWindow = logbookWindowFactory(*m_logbook, *m_frame->MdiArea());
        if (m_logbookWindow) {
            connect(m_logbookWindow, &QObject::destroyed, this, [this] {
                if (m_logbook) m_logbook->OnCloseDocument();
                m_logbook.reset();
            });
            m_logbookWindow->show();
            return;
        }
    }
    m_ui.SetStatusText(m_logbook->GetTitle());
}

bool CBrisvalQtApp::RefuseWhileEditing() {
    if (!m_logbookWindow || !logbookWindowEditing || !logbookWindowEditing(m_logbookWindow)) return false;
    m_frame->MdiArea()->setActiveSubWindow(m_logbookWindow);
    m_ui.ShowMessage(32798);
    return true;
}

bool CBrisvalQtApp::CloseLogbook() {
    if (m_logbookWindow) {
        if (!m_logbookWindow->close()) return false;
        // Now, not later: its views leave the document before the document goes.
        delete m_logbookWindow.data();
    }
    if (m_logbook) m_logbook->OnCloseDocument();
    m_logbook.reset();
    return true;
}

std::vector<nmea::CNmeaMonDoc*> CBrisvalQtApp::Monitors() const {
    std::vector<nmea::CNmeaMonDoc*> out;
    for (const auto& m : m_monitors) out.push_back(m->doc.get());
    return out;
}

uinmea::CNmeaMonView* CBrisvalQtApp::ActiveMonitorView() const {
    if (!m_frame) return nullptr;
    QMdiSubWindow* active = m_frame->MdiArea()->activeSubWindow();
    for (const auto& m : m_monitors)
        if (active && m->frame == active) return m->view;
    return nullptr;
}

void CBrisvalQtApp::UpdateMonitorCommands() {
    if (!m_frame) return;  // the frame is going: its windows say goodbye
    const bool monitor = ActiveMonitorView() != nullptr;
    for (int id : {ID_FILE_PRINT, ID_FILE_PRINT_DIRECT, ID_FILE_PRINT_PREVIEW}) {
        if (QAction* a = m_frame->Action(id)) a->setEnabled(monitor);
    }
}

nmea::CNmeaMonDoc* CBrisvalQtApp::OpenMonitor(const std::string& source, const std::string& templateName,
                                               bool closeWithoutPort) {
    auto monitor = std::make_unique<Monitor>();
    monitor->doc = std::make_unique<nmea::CNmeaMonDoc>(std::make_unique<uiplatform::QtNmeaPort>());
    nmea::CNmeaMonDoc* doc = monitor->doc.get();
    doc->SetPortName(source);
    doc->SetTemplate(templateName);

    auto* frame = new CChildFrame;
    auto* view = new uinmea::CNmeaMonView(
        [doc](const std::string& name, std::string& text) { return doc->GetItemText(name, text); }, frame);
    frame->setWidget(view);
    monitor->frame = frame;
    monitor->view = view;
    doc->sentenceTap = [view](std::string_view s) { view->AddSentence(s); };
    if (m_core->ColorSchemes().GetActive() == app::SchemeNight) {
        const app::ColorTable& night = m_core->ColorSchemes().Night();
        view->SetPageStyle(NightPageStyle(night), ToQColor(night[4]));
    }

    view->execDialog = [this](QDialog& d) { return Exec(d); };

    QApplication::setOverrideCursor(Qt::WaitCursor);
    const std::string documentName = qtTrId("NMEAMON_DOCNAME").toStdString();
    const base::OpResult opened = doc->OnOpenDocument(documentName);
    QApplication::restoreOverrideCursor();
    // Why the port did not open, or that it is shared with another program.
    if (opened.messageId) m_ui.ShowMessage(opened.messageId, opened.messageArgs);
    if (closeWithoutPort && !doc->IsPortOpen()) {
        // The monitor has said why (30774); a window without data would only
        // look like a monitor.
        doc->sentenceTap = nullptr;
        doc->OnCloseDocument();
        delete frame;
        return nullptr;
    }
    doc->SetTitle(documentName);

    frame->setWindowTitle(QString::fromStdString(doc->GetTitle()));
    frame->closed = [this, doc, view] {
        view->Detach();
        const auto it = std::find_if(m_monitors.begin(), m_monitors.end(),
                                     [doc](const auto& m) { return m->doc.get() == doc; });
        if (it == m_monitors.end()) return;
        doc->sentenceTap = nullptr;
        doc->OnCloseDocument();
        m_monitors.erase(it);
    };
    m_frame->MdiArea()->addSubWindow(frame);
    frame->resize(520, 560);
    view->LoadPage(QString::fromStdString(doc->GetWorkingPagePath()),
                   QFileInfo(QString::fromStdString(doc->GetTemplatePath())).absolutePath());
    m_monitors.push_back(std::move(monitor));
    frame->show();
    m_frame->MdiArea()->setActiveSubWindow(frame);
    view->SetActive(true);
    return doc;
}

void CBrisvalQtApp::NewNmeaMonitor() {
    uinmea::CDlgNewNmeaMon dialog(m_frame.get());
    if (Exec(dialog) != QDialog::Accepted) return;
    nmea::CNmeaMonDoc* monitor =
        OpenMonitor(dialog.PortName().toStdString(), dialog.TemplateName().toStdString(), true);
    // A logbook that takes no NMEA data yet is offered the new monitor.
    if (!monitor || !m_logbook || !m_logbook->IsOpen() || !m_logbook->NmeaWatch().GetMonitors().empty()) return;
    const QString question = qtTrId("LBM_ATTACH_NEW_MONITOR").arg(QString::fromStdString(monitor->GetPortName()));
    if (!m_ui.AskYesNoText(question.toStdString())) return;
    // The window may have gone while the question was open.
    const std::vector<nmea::CNmeaMonDoc*> open = Monitors();
    if (std::find(open.begin(), open.end(), monitor) == open.end() || !m_logbook) return;
<<<<<<< HEAD
    m_logbook->ChooseNmeaMonitors({monitor});
=======
    m_logbook->NmeaWatch().ChooseNmeaMonitors({monitor});
    m_logbook->UpdateAllViews(nullptr, {logbook::LogbookChange::RefreshGrid});
>>>>>>> i28a
    if (m_frame) m_frame->HideNotice();  // the logbook has its source now
}

uinavtools::CDlgAstroFix* CBrisvalQtApp::AstroFixWindow() const { return m_astroFix.data(); }

void CBrisvalQtApp::ShowAstroFix() {
    if (!m_astroFix) {
        m_astroFix = new uinavtools::CDlgAstroFix(m_frame.get());
        m_astroFix->setAttribute(Qt::WA_DeleteOnClose);
    }
    m_astroFix->show();
    m_astroFix->raise();
    m_astroFix->activateWindow();
}

void CBrisvalQtApp::OpenEquipment() {
    // The register is kept per ship: its file is named after the ship.
    if (m_core->Settings().GetDefaultShipsName().empty()) {
        m_ui.ShowMessage(30054);
        OnCommand(ID_OPTIONS);
    }
    if (openEquipmentWindow) openEquipmentWindow();
}

void CBrisvalQtApp::OnCommand(int id) {
    // Print and the configuration of check categories belong to the equipment window while it is current.
    if ((id == ID_PRINT || id == 32830) && equipmentWindowActive && equipmentCommand) {
        if (QMdiSubWindow* w = equipmentWindowActive(); w && equipmentCommand(w, id)) return;
    }
    switch (id) {
        case ID_EPHEMERIDES: {
            uinavtools::CDlgEphemeriden dialog(m_frame.get());
            Exec(dialog);
            break;
        }
        case ID_TOTAL_CORRECTION: {
            uinavtools::CDlgGb dialog(m_frame.get());
            Exec(dialog);
            break;
        }
        case ID_ASTRO_FIX: ShowAstroFix(); break;
        case ID_OPEN_LOGBOOK: OpenLogbook(); break;
        case ID_EQUIPMENT: OpenEquipment(); break;
        case ID_WAYPOINTS:
            if (openWaypoints) openWaypoints();
            break;
        case ID_NEW_NMEA_MONITOR: NewNmeaMonitor(); break;
        case ID_FILE_PRINT:
        case ID_FILE_PRINT_DIRECT:
        case ID_FILE_PRINT_PREVIEW:
            if (uinmea::CNmeaMonView* view = ActiveMonitorView()) {
                if (id == ID_FILE_PRINT) view->Print();
                if (id == ID_FILE_PRINT_DIRECT) view->PrintDirect();
                if (id == ID_FILE_PRINT_PREVIEW) view->PrintPreview();
            }
            break;
        case ID_COMPACT_LOGBOOK: {
            if (RefuseWhileEditing()) break;
            CDlgCompactRepairDb dialog(logbook::CountVoiceNotes(m_logbook.get()), m_frame.get());
            if (Exec(dialog) != QDialog::Accepted) break;
            // Compaction replaces the file: the logbook is closed first and reopened after.
            if (!CloseLogbook()) break;
            logbook::RunCompactCommand(nullptr, dialog.ClearSounds()->isChecked(), [this] { OpenLogbook(); });
            break;
        }
        case ID_RESET_LAYOUTS:
            m_core->CopyAllDefaultLayouts(true);
            m_core->CopyDefaultOptions(true);
            // The open windows show the defaults at once and keep them at close.
            for (uidb::CDBView* view : m_frame->findChildren<uidb::CDBView*>()) view->ReloadGridLayouts();
            m_ui.ShowMessage(30042);
            break;
        case ID_WATCH_LEADER: {
            CDlgUser dialog(m_frame.get());
            Exec(dialog);
            break;
        }
        case ID_APP_ABOUT: {
            CAboutDlg dialog(m_frame.get());
            Exec(dialog);
            break;
        }
        case ID_OPTIONS: ShowOptions(); break;
        case ID_DAY_COLORS: ChooseColorScheme(app::SchemeDay); break;
        case ID_NIGHT_COLORS: ChooseColorScheme(app::SchemeNight); break;
        case ID_LANGUAGE: {
            CLanguageDialog dialog(m_frame.get());
            if (Exec(dialog) == QDialog::Accepted) m_ui.ShowMessage(30868);
            break;
        }
        case ID_TIPS: {
            CDlgTipsAndTricks dialog(m_frame.get());
            Exec(dialog);
            break;
        }
        case ID_COURSE_COMPUTER: {
            uinavtools::CDlgCourseComputer dialog(m_frame.get());
            Exec(dialog);
            break;
        }
        case ID_RISE_AND_SET: {
            uinavtools::CDlgRiseAndSet dialog(m_frame.get());
            Exec(dialog);
            break;
        }
        default: break;
    }
}

app::ColorTable CBrisvalQtApp::SystemColors() const {
    return SchemeFromPalette(m_systemPalette, m_systemWorkspace, m_systemErrorBackground);
}

void CBrisvalQtApp::PaintScheme(int which, const app::ColorTable& table) {
    QApplication::setPalette(PaletteFromScheme(table));
    const QPalette menus = MenuPaletteFromScheme(table);
    QApplication::setPalette(menus, "QMenu");
    QApplication::setPalette(menus, "QMenuBar");
    // Windows that exist already are told at once, not only those made from now on.
    for (QWidget* w : QApplication::topLevelWidgets()) {
        QEvent changed(QEvent::ApplicationPaletteChange);
        QCoreApplication::sendEvent(w, &changed);
    }
    uicontrols::CExtEdit::SetErrorBackground(ToQColor(table[app::CColorSchemes::kErrorBackground]));
    if (m_frame) {
        m_frame->MdiArea()->setBackground(ToQColor(table[11]));
        m_frame->SetNightLook(which == app::SchemeNight);
    }
    if (m_frame) {
        for (QMdiSubWindow* w : m_frame->MdiArea()->subWindowList()) TintTitleIcon(w);
    }
    const QString page = which == app::SchemeNight ? NightPageStyle(table) : QString();
    for (auto& m : m_monitors) m->view->SetPageStyle(page, ToQColor(table[4]));
}

void CBrisvalQtApp::TintTitleIcon(QMdiSubWindow* window) {
    // The program's icon, not the toolkit's logo; at night it is drawn in dim red.
    const bool night = m_core->ColorSchemes().GetActive() == app::SchemeNight;
    const QIcon icon = QApplication::windowIcon();
    window->setWindowIcon(night ? NightIcon(icon) : icon);
}

void CBrisvalQtApp::NotifyColorChange(logbook::LogbookChange hint) {
    if (m_logbook) m_logbook->UpdateAllViews(nullptr, {hint});
}

void CBrisvalQtApp::CheckSchemeInMenu() {
    if (!m_frame) return;
    const int active = m_core->ColorSchemes().GetActive();
    m_frame->Action(ID_DAY_COLORS)->setChecked(active == app::SchemeDay);
    m_frame->Action(ID_NIGHT_COLORS)->setChecked(active == app::SchemeNight);
}

void CBrisvalQtApp::ChooseColorScheme(int which) {
    if (!m_core->Settings().SetColorScheme(which)) {
        app::Log("The colour scheme could not be remembered in the settings file\n", 1);
    }
    m_core->ColorSchemes().SetActive(which);
    m_core->ApplyColorScheme(which);
    NotifyColorChange(logbook::LogbookChange::ColoursChanged);
    CheckSchemeInMenu();
}

void CBrisvalQtApp::ShowOptions() {
    SettingsContext context;
    context.logbook = [this] { return m_logbook.get(); };
    // A logbook without a source tries the new one as well: it has nothing to lose.
    context.logbookReceives = [this] { return m_logbook != nullptr; };
    context.reopenLogbook = [this] { return ReopenLogbook(); };
    context.applyActiveScheme = [this] {
        const int active = m_core->ColorSchemes().GetActive();
        if (active != app::SchemeNight && active != app::SchemeDay) return;
        m_core->ApplyColorScheme(active);
        NotifyColorChange(logbook::LogbookChange::ColoursChanged);
    };
    context.systemColors = [this] { return SystemColors(); };
    context.execDialog = [this](QDialog& d) { return Exec(d); };
    context.chooseFolder = chooseFolder;
    context.chooseProgram = chooseProgram;
    CSettingsSheet sheet(std::move(context), m_frame.get());
    Exec(sheet);
}

bool CBrisvalQtApp::ReopenLogbook() {
    if (!CloseLogbook()) return false;
    if (m_frame) m_frame->HideNotice();
    OpenLogbook();
    return m_logbook != nullptr;
}

void CBrisvalQtApp::NoticeSourceFailed(const std::string& source, const std::string& why) {
    if (!m_frame) return;
    QString text = uiplatform::Message(nmea::CNmeaMonDoc::kPortOpenFailed,
                                       {QString::fromStdString(source), QString::fromStdString(why)});
    text = text.simplified() + QLatin1Char(' ') + qtTrId("SET_NOTICE_CHOOSE");
    app::Log(text.toStdString() + "\n", 1);
    m_frame->ShowNotice(text, [this] { ChooseLogbookSource(); });
}

void CBrisvalQtApp::ChooseLogbookSource() {
    if (!m_logbook) OpenLogbook();
    if (!m_logbook) return;
    // With no monitor open there is nothing to choose from yet: a new one first,
    // which the logbook is then offered.
    if (m_monitors.empty() || !m_logbookWindow) {
        NewNmeaMonitor();
        return;
    }
    m_frame->MdiArea()->setActiveSubWindow(m_logbookWindow);
    if (QAction* source = m_frame->Action(ID_LOGBOOK_NMEA_SOURCE); source && source->isEnabled()) source->trigger();
}

}  // namespace uiapp
