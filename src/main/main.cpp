// brisval: the desktop program.
#include "app/astrozone.h"
#include "app/brisvalapp.h"
#include "ui/app/mainwindow.h"
#include "ui/platform/qtclock.h"
#include "ui/platform/qtshell.h"
#include "ui/platform/qtui.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QTimer>
#include <QTranslator>

int main(int argc, char** argv) {
    QApplication qapp(argc, argv);
    QApplication::setApplicationName(QString::fromLatin1(app::CBrisvalApp::ProductName()));
    QApplication::setApplicationVersion(QString::fromLatin1(app::CBrisvalApp::ProductVersion()));

    QCommandLineParser parser;
    parser.addHelpOption();
    parser.addVersionOption();
    const QCommandLineOption quitAfter(QStringLiteral("quit-after"),
                                       QStringLiteral("Quit after the given number of milliseconds."),
                                       QStringLiteral("ms"));
    parser.addOption(quitAfter);
    parser.process(qapp);

    uiplatform::QtUi ui;
    uiplatform::QtClock clock;
    uiplatform::QtShell shell;
    app::CBrisvalApp theApp(app::CPaths::FromEnvironment(), app::Services{&ui, &clock, &shell});

    theApp.SeedStandardFiles();
    app::ConnectAstroTimeZone(theApp);
    theApp.GetUserName();
    theApp.LoadOptions();
    theApp.ReadLogLevel();
    if (theApp.DiagLog().GetLogLevel() > 0) {
        theApp.DiagLog().WriteStartBanner(app::CBrisvalApp::ProductName(), app::CBrisvalApp::ProductVersion());
    }

    QTranslator translator;
    const std::string qm = theApp.Paths().GetLanguageLibraryName();
    if (!qm.empty() &&
        translator.load(QString::fromStdString(qm), QString::fromStdString(theApp.Paths().GetProgramDir()))) {
        QApplication::installTranslator(&translator);
    }

    uiapp::CMainFrame frame;
    ui.SetParentWindow(&frame);
    ui.statusHook = [&frame](const QString& t) { frame.SetStatusText(t); };
    frame.show();

    if (parser.isSet(quitAfter)) {
        QTimer::singleShot(parser.value(quitAfter).toInt(), &qapp, &QApplication::quit);
    }
    const int rc = QApplication::exec();
    theApp.SaveOptions();
    return rc;
}
