#include "brisvalqtapp.h"

#include "aboutdlg.h"
#include "commandids.h"
#include "dlguser.h"
#include "languagedialog.h"
#include "mainframe.h"
#include "singleinstance.h"
#include "splashwindow.h"
#include "tipsdialog.h"
#include "app/astrozone.h"
#include "astro/ephemeriden.h"
#include "ui/platform/messages.h"

#include <QApplication>

namespace uiapp {

CBrisvalQtApp::CBrisvalQtApp()
    : m_core(std::make_unique<app::CBrisvalApp>(app::CPaths::FromEnvironment(),
                                                app::Services{&m_ui, &m_clock, &m_shell})) {
    app::ConnectAstroTimeZone(*m_core);
    celvadra::CEphemeriden::SetMessageHook([this](const std::string& text) { m_ui.ShowText(text); });
}

CBrisvalQtApp::~CBrisvalQtApp() {
    celvadra::CEphemeriden::SetMessageHook({});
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
    if (m_instance->OtherInstanceRunning()) {
        m_ui.ShowText("Only one instance of this program allowed");
        return false;
    }
    if (!m_instance->Listen()) return false;

    core.LoadOptions();
    core.ReadLogLevel();
    if (core.DiagLog().GetLogLevel() > 0) {
        core.DiagLog().WriteStartBanner(app::CBrisvalApp::ProductName(), app::CBrisvalApp::ProductVersion());
    }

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
    (void)chosenNow;  // the options sheet that follows a first choice comes with the settings dialogs

    m_frame = std::make_unique<CMainFrame>();
    m_ui.SetParentWindow(m_frame.get());
    m_ui.statusHook = [this](const QString& t) { m_frame->SetStatusText(t); };
    m_ui.busyHook = [this](bool on, const QString& text) { on ? m_frame->ShowBusy(text) : m_frame->HideBusy(); };
    connect(m_frame.get(), &CMainFrame::command, this, &CBrisvalQtApp::OnCommand);
    connect(m_instance.get(), &CSingleInstance::activationRequested, this, [this] {
        m_frame->showNormal();
        m_frame->raise();
        m_frame->activateWindow();
        m_ui.ShowText("Only one instance of this program allowed");
    });
    m_frame->ApplyPlacement();

    if (showSplash) {
        m_splash = new CSplashWindow(m_frame.get());
        m_splash->ShowCentred();
    }

    OpenLogbook();

    if (core.Settings().GetAttachToOtherProcess() && !core.Settings().GetNavSoftPath().empty()) {
        m_shell.Open(core.Settings().GetNavSoftPath());
    }
    core.SetShipTimeZoneOffset(core.GetShipTimeZoneOffset());

    if (showSplash && core.Settings().GetTipsAtStartup()) {
        CDlgTipsAndTricks tips(m_frame.get());
        Exec(tips);
    }
    return true;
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
    // The logbook document arrives with the logbook store; until then nothing opens.
}

void CBrisvalQtApp::OnCommand(int id) {
    switch (id) {
        case ID_OPEN_LOGBOOK: OpenLogbook(); break;
        case ID_RESET_LAYOUTS:
            m_core->CopyDefaultLayouts("Logbook", true);
            m_core->CopyDefaultLayouts("Equipment", true);
            m_core->CopyDefaultOptions(true);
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
        default: break;
    }
}

}  // namespace uiapp
