// The Qt port over real transports: a socat pseudo-terminal pair at 4800 baud,
// loopback TCP (with a dropped connection), UDP and the replay of a log file.
#include "apptestfixture.h"
#include "eventloopwait.h"
#include "nmea/nmeamondoc.h"
#include "nmea/nmeaobserver.h"
#include "nmea/recordedlog.h"
#include "ui/platform/qtnmeaport.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QThread>
#include <QUdpSocket>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <functional>
#include <sstream>
#include <thread>

namespace {

QCoreApplication* EnsureApp() {
    static int argc = 1;
    static char name[] = "qtnmeaport_test";
    static char* argv[] = {name, nullptr};
    static QCoreApplication* app = QCoreApplication::instance() ? QCoreApplication::instance()
                                                                 : new QCoreApplication(argc, argv);
    return app;
}

using testloop::WaitFor;

std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// What a port delivered.
struct Received {
    platform::NmeaPort::Sink Sink() {
        return {[this](const std::string& s) { sentences.push_back(s); },
                [this](std::string_view b) { bytes.append(b); }, [this] { ++silences; },
                [this](std::uint64_t n) { dropped += n; }};
    }
    std::vector<std::string> sentences;
    std::string bytes;
    int silences = 0;
    std::uint64_t dropped = 0;
};

// Resident memory of this process in bytes.
long ResidentBytes() {
    long pages = 0, resident = 0;
    if (std::FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(f);
    }
    return resident * ::sysconf(_SC_PAGESIZE);
}

// A TCP server on loopback that sends whole copies of a block to the first
// client, blocking, as fast as the client's socket takes them, until stopped.
class FloodServer {
public:
    explicit FloodServer(std::string block) : m_block(std::move(block)) {
        m_listen = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in at{};
        at.sin_family = AF_INET;
        at.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t len = sizeof at;
        if (::bind(m_listen, reinterpret_cast<sockaddr*>(&at), sizeof at) == 0 && ::listen(m_listen, 1) == 0 &&
            ::getsockname(m_listen, reinterpret_cast<sockaddr*>(&at), &len) == 0) {
            m_port = ntohs(at.sin_port);
        }
        m_thread = std::thread([this] {
            const int fd = ::accept(m_listen, nullptr, nullptr);
            if (fd < 0) return;
            while (!m_stop.load()) {
                std::size_t sent = 0;
                while (sent < m_block.size()) {
                    const ssize_t n = ::send(fd, m_block.data() + sent, m_block.size() - sent, MSG_NOSIGNAL);
                    if (n <= 0) {
                        ::close(fd);
                        return;
                    }
                    sent += static_cast<std::size_t>(n);
                }
                ++m_blocks;
            }
            m_client = fd;  // kept open: the receiver reads what is still on its way
            m_finished = true;
        });
    }
    ~FloodServer() {
        m_stop = true;
        ::shutdown(m_listen, SHUT_RDWR);
        if (m_thread.joinable()) m_thread.join();
        if (m_client >= 0) ::close(m_client);
        ::close(m_listen);
    }
    int Port() const { return m_port; }
    // Stops after the block under way, which the receiver must take meanwhile.
    void RequestStop() { m_stop = true; }
    bool Finished() const { return m_finished.load(); }
    // Whole blocks that went out.
    std::uint64_t Blocks() const { return m_blocks.load(); }

private:
    std::string m_block;
    int m_listen = -1;
    int m_client = -1;
    int m_port = 0;
    std::atomic<bool> m_stop{false};
    std::atomic<bool> m_finished{false};
    std::atomic<std::uint64_t> m_blocks{0};
    std::thread m_thread;
};

const std::string kLog = std::string(BRISVAL_TEST_DATA_DIR) + "/nmea/bundg_zeus_9.log";

}  // namespace

TEST(QtNmeaPort, SerialThroughAPseudoTerminalPairAt4800Baud) {
    EnsureApp();
    const QString socat = QStandardPaths::findExecutable(QStringLiteral("socat"));
    if (socat.isEmpty()) GTEST_SKIP() << "socat is not installed";
    QTemporaryDir dir;
    const QString a = dir.filePath(QStringLiteral("a")), b = dir.filePath(QStringLiteral("b"));
    QProcess relay;
    relay.start(socat, {QStringLiteral("pty,raw,echo=0,b4800,link=") + a, QStringLiteral("pty,raw,echo=0,b4800,link=") + b});
    ASSERT_TRUE(relay.waitForStarted(3000));
    ASSERT_TRUE(WaitFor([&] { return QFile::exists(a) && QFile::exists(b); }, 5000));

    uiplatform::QtNmeaPort port;
    Received got;
    ASSERT_TRUE(port.Open(a.toStdString(), 4800, got.Sink())) << port.GetLastErrorMsg();

    // The first 2000 bytes of a real log, noise and all, written into the other end.
    const std::string data = ReadBytes(kLog).substr(0, 2000);
    QFile writer(b);
    ASSERT_TRUE(writer.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
    ASSERT_EQ(writer.write(data.data(), static_cast<qint64>(data.size())), static_cast<qint64>(data.size()));
    writer.flush();

    ASSERT_TRUE(WaitFor([&] { return got.bytes.size() >= data.size(); }, 10000)) << got.bytes.size();
    EXPECT_EQ(got.bytes, data);
    auto expected = nmea::SplitRecording(data);
    expected.pop_back();  // cut off mid-sentence: not complete yet
    EXPECT_EQ(got.sentences, expected);

    port.Close();
    relay.terminate();
    relay.waitForFinished(3000);
}

TEST(QtNmeaPort, NamesFromOtherSystemsAreTriedAndExplained) {
    EnsureApp();
    uiplatform::QtNmeaPort port;
    Received got;
    EXPECT_FALSE(port.Open("COM1", 4800, got.Sink()));
    EXPECT_FALSE(port.IsOpen());
    EXPECT_NE(port.GetLastErrorMsg().find("COM1"), std::string::npos);
    EXPECT_NE(port.GetLastErrorMsg().find("/dev/ttyUSB0"), std::string::npos);
    EXPECT_FALSE(port.Open("tcp://nowhere", 0, got.Sink()));
    EXPECT_NE(port.GetLastErrorMsg().find("tcp://HOST:PORT"), std::string::npos);
    EXPECT_FALSE(port.Open("file:///no/such/log", 0, got.Sink()));
}

TEST(QtNmeaPort, UdpDatagramsEndTheirLastSentence) {
    EnsureApp();
    QUdpSocket probe;
    ASSERT_TRUE(probe.bind(QHostAddress::LocalHost, 0));
    const quint16 udpPort = probe.localPort();
    probe.close();
    uiplatform::QtNmeaPort port;
    Received got;
    ASSERT_TRUE(port.Open("udp://:" + std::to_string(udpPort), 0, got.Sink())) << port.GetLastErrorMsg();
    QUdpSocket sender;
    sender.writeDatagram(QByteArray("$GPHDT,1.0,T\r\n$GPHDT,2.0,T"), QHostAddress::LocalHost, udpPort);
    ASSERT_TRUE(WaitFor([&] { return got.sentences.size() == 2; }, 3000));
    EXPECT_EQ(got.sentences[1], "$GPHDT,2.0,T");
}

TEST(QtNmeaPort, FileReplayKeepsThePaceOfTheRecording) {
    EnsureApp();
    QTemporaryDir dir;
    const std::string path = dir.filePath(QStringLiteral("three.log")).toStdString();
    std::ofstream(path) << "$GPGLL,5250.8729,N,00518.5074,E,095000,A,A\r\n$HEHDT,1.0,T\r\n"
                           "$GPGLL,5250.8729,N,00518.5074,E,095002,A,A\r\n"
                           "$GPGLL,5250.8729,N,00518.5074,E,095004,A,A\r\n";
    uiplatform::QtNmeaPort port;
    port.SetReplaySpeed(10.0);  // 4 s of recording in 0.4 s
    Received got;
    QElapsedTimer t;
    t.start();
    ASSERT_TRUE(port.Open("file://" + path, 0, got.Sink()));
    ASSERT_TRUE(WaitFor([&] { return got.sentences.size() == 4; }, 5000));
    EXPECT_GE(t.elapsed(), 350);
    EXPECT_EQ(got.sentences[1], "$HEHDT,1.0,T");
}

class QtNmeaPortMonitor : public AppTest {};

TEST_F(QtNmeaPortMonitor, TcpSourceFeedsAMonitorAndComesBackAfterADrop) {
    EnsureApp();
    app->SeedStandardFiles();
    QTcpServer server;
    ASSERT_TRUE(server.listen(QHostAddress::LocalHost, 0));
    QList<QTcpSocket*> clients;
    QObject::connect(&server, &QTcpServer::newConnection, [&] {
        while (server.hasPendingConnections()) clients.append(server.nextPendingConnection());
    });

    auto owned = std::make_unique<uiplatform::QtNmeaPort>();
    nmea::CNmeaMonDoc monitor(std::move(owned));
    monitor.SetPortName("tcp://127.0.0.1:" + std::to_string(server.serverPort()));
    (void)monitor.OnOpenDocument("NmeaMon");
    ASSERT_TRUE(monitor.IsPortOpen()) << monitor.GetPortError();
    ASSERT_TRUE(WaitFor([&] { return clients.size() == 1; }, 3000));

    std::string text;
    clients[0]->write("$WIMWV,99.6,T,10.4,N,A*26\r\n$SDHDG,233.4,,,1.3,E*31\r\n");
    ASSERT_TRUE(WaitFor([&] { return monitor.GetSensorHdg(text); }, 3000));
    EXPECT_EQ(text, "233");
    ASSERT_TRUE(monitor.GetTrueWindAngle(text));
    EXPECT_EQ(text, "100");
    EXPECT_EQ(ui.nmeaIcon.back(), true);

    // The server drops the connection in the middle of a sentence, then takes the reconnection.
    clients[0]->write("$HEHDT,24");
    clients[0]->flush();
    clients[0]->disconnectFromHost();
    ASSERT_TRUE(WaitFor([&] { return clients.size() == 2; }, 3 * uiplatform::QtNmeaPort::kReconnectMs));
    clients[1]->write("4.67,T\r\n$HEHDT,120.0,T\r\n");
    ASSERT_TRUE(WaitFor([&] { return monitor.GetTrueHdg(text); }, 3000));
    EXPECT_EQ(text, "120");  // the cut sentence did not join the first of the new connection

    // Silence: the monitor hears that no sentence came and the icon goes out.
    ASSERT_TRUE(WaitFor([&] { return !ui.nmeaIcon.back(); }, 2 * uiplatform::QtNmeaPort::kSilenceMs));
    monitor.OnCloseDocument();
}

// A source that sends far faster than the monitor and its observers can take:
// the window's thread keeps turning, memory stays flat, and every sentence sent
// is either delivered or counted as dropped (and the drop is logged).
TEST_F(QtNmeaPortMonitor, ATcpFloodIsDroppedAndCountedWithinBoundedMemory) {
    EnsureApp();
    app->SeedStandardFiles();
    base::SetLogLevel(1);

    // Whole sentences of a real log, repeated: every one of them parses.
    std::string block;
    std::uint64_t perBlock = 0;
    for (const std::string& s : nmea::SplitRecording(ReadBytes(kLog))) {
        if (s.size() > 100 || s.find_first_of("$!", 1) != std::string::npos) continue;
        block += s + "\r\n";
        ++perBlock;
    }
    ASSERT_GT(perBlock, 100u);

    nmea::CNmeaMonDoc monitor(std::make_unique<uiplatform::QtNmeaPort>());
    std::uint64_t delivered = 0;
    monitor.sentenceTap = [&](std::string_view) { ++delivered; };
    // A slow observer: it reads every item fifty times over and then waits a
    // little, so the sentences come faster than they can be used however idle
    // the machine is.
    struct Reader : nmea::CNmeaObserver {
        void OnNmeaMonitorClosing(nmea::CNmeaMonDoc*) override {}
        void OnNmeaData(nmea::CNmeaMonDoc* m) override {
            std::string t;
            for (int i = 0; i < 50; ++i) {
                for (const auto& item : nmea::CNmeaMonDoc::Items()) (m->*item.format)(t);
            }
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
    } reader;
    monitor.AddObserver(&reader);

    FloodServer server(block);
    ASSERT_GT(server.Port(), 0);
    monitor.SetPortName("tcp://127.0.0.1:" + std::to_string(server.Port()));
    (void)monitor.OnOpenDocument("NmeaMon");
    ASSERT_TRUE(monitor.IsPortOpen()) << monitor.GetPortError();

    // A few seconds of flood; the event loop runs as the program's would.
    long rssAfterWarmUp = 0;
    QElapsedTimer flood;
    flood.start();
    while (flood.elapsed() < 3000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        if (!rssAfterWarmUp && flood.elapsed() >= 1000) rssAfterWarmUp = ResidentBytes();
    }
    const long rssAtEnd = ResidentBytes();
    server.RequestStop();
    ASSERT_TRUE(WaitFor([&] { return server.Finished(); }, 10000));
    const std::uint64_t sent = server.Blocks() * perBlock;
    ASSERT_TRUE(WaitFor([&] { return delivered + monitor.GetDroppedCount() >= sent; }, 20000))
        << delivered << " delivered, " << monitor.GetDroppedCount() << " dropped of " << sent;

    EXPECT_EQ(delivered + monitor.GetDroppedCount(), sent);
    EXPECT_GT(monitor.GetDroppedCount(), 0u);
    EXPECT_GT(delivered, 0u);
    std::string text;
    EXPECT_TRUE(monitor.GetOsPosition(text));
    EXPECT_LT(rssAtEnd - rssAfterWarmUp, 16L * 1024 * 1024) << (rssAtEnd - rssAfterWarmUp) / 1024 << " KiB grown";
    EXPECT_NE(ReadFile(app->Paths().GetLogPath()).find("sends faster than its sentences can be used"), std::string::npos);
    monitor.OnCloseDocument();
}
