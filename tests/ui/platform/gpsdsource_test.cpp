// The gpsd source: against a daemon of our own on loopback that misbehaves on
// purpose (unknown JSON, an endless line, a connection cut mid-sentence), and
// against the real daemon replaying a recorded log through gpsfake.
#include "apptestfixture.h"
#include "eventloopwait.h"
#include "nmea/clockstep.h"
#include "nmea/nmeamondoc.h"
#include "outside/position.h"
#include "ui/platform/qtnmeaport.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QProcess>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>

#include <cmath>
#include <fstream>
#include <functional>
#include <future>
#include <sstream>

namespace {

using testloop::EnsureApp;
using testloop::WaitFor;

struct Received {
    platform::NmeaPort::Sink Sink() {
        return {[this](const std::string& s) { sentences.push_back(s); },
                [this](std::string_view b) { bytes.append(b); }, [] {}, [](std::uint64_t) {}};
    }
    std::vector<std::string> sentences;
    std::string bytes;
};

// A daemon on loopback: greets like gpsd and keeps what each client asked.
struct FakeDaemon {
    FakeDaemon() {
        server.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&server, &QTcpServer::newConnection, [this] {
            while (server.hasPendingConnections()) {
                QTcpSocket* c = server.nextPendingConnection();
                asked.emplace_back();
                const std::size_t n = asked.size() - 1;
                QObject::connect(c, &QTcpSocket::readyRead, [this, c, n] { asked[n] += c->readAll().toStdString(); });
                c->write(R"({"class":"VERSION","release":"3.22","proto_major":3,"proto_minor":14})"
                         "\n");
                clients.append(c);
            }
        });
    }
    std::string Source() const { return "gpsd://127.0.0.1:" + std::to_string(server.serverPort()); }
    QTcpServer server;
    QList<QTcpSocket*> clients;
    std::vector<std::string> asked;
};

// The probe blocks; the servers here answer from this thread's event loop.
bool ProbeWhileServing(quint16 port, int timeoutMs) {
    auto answer = std::async(std::launch::async, [port, timeoutMs] {
        return uiplatform::QtNmeaPort::GpsdAnswers(QStringLiteral("127.0.0.1"), port, timeoutMs);
    });
    WaitFor([&] { return answer.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }, timeoutMs + 5000);
    return answer.get();
}

const std::string kWatch = R"(?WATCH={"enable":true,"nmea":true})"
                           "\n";

}  // namespace

TEST(GpsdSource, UnknownReportsAndAnEndlessLineAreLeftAsideAndACutConnectionIsResumed) {
    EnsureApp();
    FakeDaemon daemon;
    ASSERT_TRUE(daemon.server.isListening());
    uiplatform::QtNmeaPort port;
    Received got;
    ASSERT_TRUE(port.Open(daemon.Source(), 0, got.Sink())) << port.GetLastErrorMsg();
    ASSERT_TRUE(WaitFor([&] { return !daemon.asked.empty() && daemon.asked[0] == kWatch; }, 3000));

    QTcpSocket* first = daemon.clients[0];
    first->write(R"({"class":"DEVICES","devices":[]})"
                 "\n"
                 R"({"class":"SOMETHING_NEW","x":[1,2,{"y":"$GPHDT,9.9,T"}]})"
                 "\n$HEHDT,1.0,T\r\n");
    // One line of 1 MB without a sentence start, then one that starts like a sentence.
    first->write(QByteArray(1 << 20, 'x') + "\n");
    first->write("$GPGLL," + QByteArray(1 << 20, '9') + "\n$HEHDT,2.0,T\r\n");
    ASSERT_TRUE(WaitFor([&] { return got.sentences.size() >= 2; }, 5000));
    EXPECT_EQ(got.sentences, (std::vector<std::string>{"$HEHDT,1.0,T", "$HEHDT,2.0,T"}));
    EXPECT_EQ(got.bytes, "$HEHDT,1.0,T\r\n$HEHDT,2.0,T\r\n");

    // The daemon goes away in the middle of a sentence and comes back: the watch
    // is asked for again and the cut sentence does not join the next one.
    first->write("$HEHDT,3");
    first->flush();
    first->disconnectFromHost();
    ASSERT_TRUE(WaitFor([&] { return daemon.asked.size() == 2 && daemon.asked[1] == kWatch; },
                        3 * uiplatform::QtNmeaPort::kReconnectMs));
    daemon.clients[1]->write("4.0,T\r\n$HEHDT,5.0,T\n");
    ASSERT_TRUE(WaitFor([&] { return got.sentences.size() >= 3; }, 3000));
    EXPECT_EQ(got.sentences.back(), "$HEHDT,5.0,T");
    EXPECT_EQ(got.sentences.size(), 3u);
    EXPECT_TRUE(port.IsOpen());
}

TEST(GpsdSource, AddressesAndTheDaemonsGreeting) {
    EnsureApp();
    uiplatform::QtNmeaPort port;
    Received got;
    for (const char* bad : {"gpsd://host:port", "gpsd://host:0", "gpsd://host:", "gpsd://[::1", "gpsd://[::1]x"}) {
        EXPECT_FALSE(port.Open(bad, 0, got.Sink())) << bad;
        EXPECT_NE(port.GetLastErrorMsg().find("gpsd://HOST:PORT"), std::string::npos) << bad;
    }

    FakeDaemon daemon;
    EXPECT_TRUE(ProbeWhileServing(daemon.server.serverPort(), 2000));
    // The daemon listens on IPv4 only: the bracketed address is read, then refused.
    EXPECT_FALSE(port.Open("gpsd://[::1]:" + std::to_string(daemon.server.serverPort()), 0, got.Sink()));
    EXPECT_EQ(port.GetLastErrorMsg().find("expected"), std::string::npos) << port.GetLastErrorMsg();
    EXPECT_TRUE(port.Open(daemon.Source(), 0, got.Sink())) << port.GetLastErrorMsg();
    port.Close();

    // A server that is no daemon, and a port where nobody listens.
    QTcpServer other;
    ASSERT_TRUE(other.listen(QHostAddress::LocalHost, 0));
    QObject::connect(&other, &QTcpServer::newConnection, [&] { other.nextPendingConnection()->write("220 mail\r\n"); });
    EXPECT_FALSE(ProbeWhileServing(other.serverPort(), 500));
    const quint16 closed = other.serverPort();
    other.close();
    EXPECT_FALSE(ProbeWhileServing(closed, 500));

    // The daemon may already discipline the computer's clock.
    EXPECT_FALSE(nmea::CClockStep::SourceMaySetClock("gpsd://"));
    EXPECT_FALSE(nmea::CClockStep::SourceMaySetClock("GPSD://boat.local:2947"));
}

class GpsdDaemon : public AppTest {};

// The real daemon replays a recorded log; the monitor ends at the log's last fix.
TEST_F(GpsdDaemon, AMonitorOnGpsfakeShowsTheLogsLastPosition) {
    EnsureApp();
    const QString gpsfake = QStandardPaths::findExecutable(QStringLiteral("gpsfake"));
    if (gpsfake.isEmpty() || QStandardPaths::findExecutable(QStringLiteral("gpsd"), {QStringLiteral("/usr/sbin"), QStringLiteral("/usr/bin")}).isEmpty())
        GTEST_SKIP() << "gpsd and gpsfake are not installed";
    app->SeedStandardFiles();

    QTcpServer probe;  // a free port for the daemon
    ASSERT_TRUE(probe.listen(QHostAddress::LocalHost, 0));
    const quint16 daemonPort = probe.serverPort();
    probe.close();

    const QString log = QStringLiteral(BRISVAL_TEST_DATA_DIR "/nmea/ac12.log");
    QProcess fake;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("PATH"), env.value(QStringLiteral("PATH")) + QStringLiteral(":/usr/sbin"));
    fake.setProcessEnvironment(env);
    fake.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    fake.start(gpsfake, {QStringLiteral("-1"), QStringLiteral("-q"), QStringLiteral("-c"), QStringLiteral("0.02"),
                         QStringLiteral("-P"), QString::number(daemonPort), log});
    ASSERT_TRUE(fake.waitForStarted(5000));
    ASSERT_TRUE(WaitFor([&] { return uiplatform::QtNmeaPort::GpsdAnswers(QStringLiteral("127.0.0.1"), daemonPort, 300); },
                        20000));

    nmea::CNmeaMonDoc monitor(std::make_unique<uiplatform::QtNmeaPort>());
    monitor.SetPortName("gpsd://127.0.0.1:" + std::to_string(daemonPort));
    (void)monitor.OnOpenDocument("NmeaMon");
    ASSERT_TRUE(monitor.IsPortOpen()) << monitor.GetPortError();

    // ac12.log ends at 20.628838333 N, 87.068070000 W (expected-last-fix.tsv).
    std::string text;
    const auto atLastFix = [&] {
        outside::CPosition p;
        return monitor.GetOsPosition(text) && p.SetByText(text) && std::fabs(p.GetLatitudeDeg() - 20.628838333) < 2e-4 &&
               std::fabs(p.GetLongitudeDeg() + 87.068070000) < 2e-4;
    };
    EXPECT_TRUE(WaitFor(atLastFix, 30000)) << text;
    monitor.OnCloseDocument();
    fake.terminate();
    if (!fake.waitForFinished(5000)) fake.kill();
    fake.waitForFinished(2000);
}
