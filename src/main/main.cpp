// brisval: the desktop program.
#include "app/brisvalapp.h"
#include "base/paths.h"
#include "ui/app/brisvalqtapp.h"
#include "ui/platform/labelbuddies.h"
#include "ui/equipment/equipmentframe.h"
#include "ui/logbook/logbookframe.h"
#include "ui/waypoints/gpswptframe.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QIcon>
#include <QTimer>

#include <unistd.h>

#include <clocale>

namespace {

// The monitors' pages are small and change a few times a second: drawn in
// software they need no graphics driver, whose code (the software one under a
// plain X server: over 60 MB) would otherwise be loaded into the program.
// What the user set in the environment stands.
void DrawPagesInSoftware() {
    if (!qEnvironmentVariableIsSet("QT_QUICK_BACKEND")) qputenv("QT_QUICK_BACKEND", "software");
    if (!qEnvironmentVariableIsSet("QT_XCB_GL_INTEGRATION")) qputenv("QT_XCB_GL_INTEGRATION", "none");
    const QByteArray flags = qgetenv("QTWEBENGINE_CHROMIUM_FLAGS");
    if (!flags.contains("-gpu")) qputenv("QTWEBENGINE_CHROMIUM_FLAGS", (flags + " --disable-gpu").trimmed());
}

}  // namespace

int main(int argc, char** argv) {
    // The web view refuses to run as root with its sandbox on.
    if (::geteuid() == 0) qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    DrawPagesInSoftware();
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication qapp(argc, argv);
    // Qt takes the user's locale for the C library too; numbers written by the
    // core (files, logs, monitor items) keep a decimal point whatever the locale.
    std::setlocale(LC_NUMERIC, "C");
    // Every field gets the name of its label, for screen readers and mnemonics.
    uiplatform::InstallLabelBuddies(&qapp);
    QApplication::setApplicationName(QString::fromLatin1(app::CBrisvalApp::ProductName()));
    QApplication::setApplicationVersion(QString::fromLatin1(app::CBrisvalApp::ProductVersion()));
    // Lets the desktop match the windows to the installed menu entry and its icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("brisval"));
    // The ship's icon on every window: the installed theme's, else the one in the program folder.
    QApplication::setWindowIcon(QIcon::fromTheme(
        QStringLiteral("brisval"),
        QIcon(QString::fromStdString(base::CPaths::FromEnvironment().GetProgramDir() + "brisval.svg"))));

    QCommandLineParser parser;
    parser.addHelpOption();
    parser.addVersionOption();
    const QCommandLineOption quitAfter(QStringLiteral("quit-after"),
                                       QStringLiteral("Quit after the given number of milliseconds."),
                                       QStringLiteral("ms"));
    parser.addOption(quitAfter);
    const QCommandLineOption monitor(QStringList{QStringLiteral("m"), QStringLiteral("monitor")},
                                     QStringLiteral("Open an NMEA monitor on a source (/dev/ttyUSB0, tcp://host:port, "
                                                    "udp://:port, file:///path, gpsd://[host[:port]], signalk://host:port), optionally with a display template "
                                                    "after a comma."),
                                     QStringLiteral("source[,template]"));
    parser.addOption(monitor);
    parser.process(qapp);

    uiapp::CBrisvalQtApp brisval;
    uilogbook::RegisterLogbookWindow(brisval);
    uiequipment::RegisterEquipmentWindow(brisval);
    uiwaypoints::RegisterWaypointWindow(brisval);
    brisval.startMonitors = parser.values(monitor);
    // A second start hands its monitors to the running program and ends without a word.
    if (!brisval.InitInstance()) return brisval.HandedOver() ? 0 : 1;
    for (const QString& m : brisval.startMonitors) brisval.OpenMonitorArgument(m);
    if (parser.isSet(quitAfter)) {
        QTimer::singleShot(parser.value(quitAfter).toInt(), &qapp, &QApplication::closeAllWindows);
    }
    const int rc = QApplication::exec();
    brisval.ExitInstance();
    return rc;
}
