// The Signal K source against the real server (the npm package that build.sh
// installs), replaying a recorded log on 127.0.0.1: what the monitor reads from
// it equals what it decodes from the same log as a file, and a server that is
// stopped and started again is found again.
#include "apptestfixture.h"
#include "eventloopwait.h"
#include "nmea/nmea0183.h"
#include "nmea/nmeamondoc.h"
#include "nmea/nmeaobserver.h"
#include "nmea/recordedlog.h"
#include "platform/handfedport.h"
#include "nmea/servicediscovery.h"
#include "nmea/signalktokens.h"
#include "ui/platform/qtnmeaport.h"
#include "ui/platform/signalkdiscovery.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cmath>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QNetworkDatagram>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProcess>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QThread>
#include <QUdpSocket>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <set>

namespace {

using testloop::EnsureApp;
using testloop::WaitFor;

// Returns the server program's path: the BRISVAL_SIGNALK_SERVER environment variable wins when it
// is set and non-empty, and otherwise the path compiled into the test is used. The same path
// serves three purposes: the existence check in SetUp, the program that Start runs, and the folder
// from which NODE_PATH is derived for the bcrypt helper.
QString ServerProgram() {
    const QByteArray fromEnv = qgetenv("BRISVAL_SIGNALK_SERVER");
    return fromEnv.isEmpty() ? QStringLiteral(BRISVAL_SIGNALK_SERVER) : QString::fromLocal8Bit(fromEnv);
}

// Both the server's filestream provider (through settings.json) and DecodedFromTheFile read this
// one file, which is why their decoded items can be compared value for value.
const char* const kLog = BRISVAL_SHARED_TESTDATA_DIR "/nmea/signalk-plaka.log";

// Items compared, by the sentence that last changed the monitor. Wind is kept
// apart by reference: the server also makes true wind of VWT and MWD, which the
// sentence library does not read.
using Seen = std::map<std::string, std::set<std::string>>;

// An observer that, on each data notification, records the displayed text of a fixed list of items
// into one set per item. Because the values go into sets, only the distinct values count, not
// their order or how often they came.
struct Recorder : nmea::CNmeaObserver {
    void OnNmeaMonitorClosing(nmea::CNmeaMonDoc*) override {}
    void OnNmeaData(nmea::CNmeaMonDoc* m) override {
        std::string text;
        // The items that every source must agree on; wind is left out here and handled below.
        for (const char* item : {"OsPosition", "UTCOfFix", "SoG", "TrackDegreesTrue", "TrackDegreesMagnetic",
                                 "WaterSpeed", "TrueHdg", "SensorHdg", "MagnVar", "RateOfTurn", "Pressure"}) {
            // An item whose text cannot be read is skipped, so its key may never appear in seen;
            // the live checks index with operator[] and get an empty set, while the file checks
            // use at(), which throws.
            if (m->GetItemText(item, text)) seen[item].insert(text);
        }
        const nmea::NMEA0183& p = m->GetParser();
        // LastUpdated is compared by address, so only notifications caused by an MWV sentence with
        // relative reference count as apparent wind. Wind values that the server derives from
        // other sentences therefore never enter these two sets.
        if (p.LastUpdated() == &p.Mwv() && p.Mwv().reference == "R") {
            if (m->GetItemText("WindAngle", text)) seen["apparent WindAngle"].insert(text);
            if (m->GetItemText("WindSpeed", text)) seen["apparent WindSpeed"].insert(text);
        }
        ++count;
    }
    Seen seen;
    std::size_t count = 0;
};

// Each test gets its own temporary config folder, a free loopback port and a settings file; Start
// and Stop run the server process as often as a test needs, and TearDown always stops it.
class SignalKServer : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        EnsureApp();
        // The test is skipped rather than failed when the server package or node is missing from
        // the machine.
        if (!QFile::exists(ServerProgram()) || QStandardPaths::findExecutable(QStringLiteral("node")).isEmpty())
            GTEST_SKIP() << "the Signal K server is not installed (build.sh test installs it with npm into "
                         << ServerProgram().toStdString() << ")";
        if (!QFile::exists(QString::fromUtf8(kLog))) GTEST_SKIP() << kLog << " is missing";
        // A sample version output of "v20.11.1" gives mid(1, 3 - 1) = "20", which reads as 20 and
        // passes the check; anything below 20 skips the test.
        QProcess node;  // the pinned server needs Node.js 20 or later
        node.start(QStringLiteral("node"), {QStringLiteral("--version")});
        node.waitForFinished(10000);
        const QByteArray version = node.readAllStandardOutput().trimmed();
        if (version.mid(1, version.indexOf('.') - 1).toInt() < 20)
            GTEST_SKIP() << "the Signal K server needs Node.js 20 or later, not " << version.toStdString();
        app->SeedStandardFiles();
        // Items without data then show "-". Every assertion below treats that text as "no value
        // yet" and not as a decoded value.
        ui.texts[nmea::CNmeaMonDoc::kNoDataText] = "-";
        // Listening on port 0 lets the system pick a free port. The listener is closed again so
        // that the server can bind to that same port.
        QTcpServer probe;  // a free port for the server
        ASSERT_TRUE(probe.listen(QHostAddress::LocalHost, 0));
        port = probe.serverPort();
        probe.close();
        ASSERT_TRUE(config.isValid());
        // Writes the unsecured settings; the secured test writes them again, with security on,
        // before its first Start.
        WriteSettings();
    }
    void TearDown() override {
        Stop();
        AppTest::TearDown();
    }

    // The log replayed through the NMEA 0183 file provider; no discovery, no other
    // listeners, no look-ups on the internet.
    void WriteSettings(bool secured = false) {
        // mdns is off, so the server announces nothing; each extra interface is off; the only data
        // come from kLog, split into lines and turned from NMEA 0183 into Signal K. The security
        // block is inserted only when secured is true.
        const std::string settings = R"({
  "vessel": {"name": "Testboot", "uuid": "urn:mrn:signalk:uuid:5e0f37c1-4a3b-4a55-9d6c-2f4b4d1e9a11"},
  "mdns": false,
  "port": )" + std::to_string(port) + R"(,)" + (secured ? R"(
  "security": {"strategy": "./tokensecurity"},)" : "") + R"(
  "interfaces": {"tcp": false, "nmea-tcp": false, "appstore": false, "mfd_webapp": false, "playground": false},
  "pipedProviders": [{
    "id": "plaka", "enabled": true,
    "pipeElements": [
      {"type": "providers/filestream", "options": {"filename": ")" + std::string(kLog) + R"("}},
      {"type": "providers/throttle", "options": {"rate": 4000}},
      {"type": "providers/liner"},
      {"type": "providers/nmea0183-signalk"}
    ]
  }]
})";
        // Each call overwrites settings.json. The server reads it only when it starts, so a call
        // takes effect on the next Start.
        std::ofstream(QDir(config.path()).filePath(QStringLiteral("settings.json")).toStdString()) << settings;
    }

    // HOME points into the temporary folder, so the server keeps its own state there. Both output
    // streams are appended to server.log, so output from before a restart stays in the file for
    // ServerLog.
    bool Start() {
        server = std::make_unique<QProcess>();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("SIGNALK_DISABLE_SERVER_UPDATES"), QStringLiteral("1"));
        env.insert(QStringLiteral("HOME"), config.path());
        server->setProcessEnvironment(env);
        server->setWorkingDirectory(config.path());
        server->setStandardOutputFile(QDir(config.path()).filePath(QStringLiteral("server.log")), QIODevice::Append);
        server->setStandardErrorFile(QDir(config.path()).filePath(QStringLiteral("server.log")), QIODevice::Append);
        // A freshly made QProcess replaces any earlier one; callers call Stop first, as the
        // reconnect part of the first test does.
        server->start(ServerProgram(), {QStringLiteral("-c"), config.path()});
        if (!server->waitForStarted(5000)) return false;
        // The server counts as up once a TCP connection to its port succeeds; each attempt waits
        // up to 200 ms, and the whole start is given 60 s.
        return WaitFor(
            [&] {
                QTcpSocket s;
                s.connectToHost(QStringLiteral("127.0.0.1"), port);
                return s.waitForConnected(200);
            },
            60000);
    }
    // Stop does nothing when no server is running, so TearDown after a skip, or after a test that
    // already stopped it, is harmless. The server gets 5 s to end on terminate before it is
    // killed, and the reset lets Start create a new process.
    void Stop() {
        if (!server) return;
        server->terminate();
        if (!server->waitForFinished(5000)) server->kill();
        server->waitForFinished(2000);
        server.reset();
    }
    // Only the last 2000 bytes of the log are returned, to keep failure messages short; an empty
    // string comes back when the log cannot be opened, for example when the server never started.
    std::string ServerLog() {
        QFile f(QDir(config.path()).filePath(QStringLiteral("server.log")));
        return f.open(QIODevice::ReadOnly) ? f.readAll().right(2000).toStdString() : std::string();
    }
    // The same string serves as the monitor's port name and as the argument to the command line;
    // its host:port part is also the key under which a granted token is stored.
    std::string Source() const { return "signalk://127.0.0.1:" + std::to_string(port); }

    QTemporaryDir config;
    quint16 port = 0;
    std::unique_ptr<QProcess> server;
};

// What the monitor shows after each sentence of the log, read as a file.
Seen DecodedFromTheFile() {
    // The whole recording is read and fed line by line to a monitor with a HandFedPort, so this
    // path involves no network or timing. The sets it returns are the reference that the live
    // values must come from.
    std::ifstream in(kLog, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    nmea::CNmeaMonDoc monitor(std::make_unique<platform::HandFedPort>());
    monitor.SetPortName(std::string("file://") + kLog);
    (void)monitor.OnOpenDocument("file");
    Recorder r;
    monitor.AddObserver(&r);
    for (const std::string& line : nmea::SplitRecording(bytes)) monitor.OnNmeaSentence(line);
    // The monitor is closed while the recorder is still in scope, since it was added as an
    // observer by address.
    monitor.OnCloseDocument();
    return r.seen;
}

}  // namespace

TEST_F(SignalKServer, ItemsEqualThoseOfTheSameLogAsAFileAndAStoppedServerIsFoundAgain) {
    ASSERT_TRUE(Start()) << ServerLog();
    nmea::CNmeaMonDoc monitor(std::make_unique<uiplatform::QtNmeaPort>());
    monitor.SetPortName(Source());
    Recorder live;
    monitor.AddObserver(&live);
    (void)monitor.OnOpenDocument("NmeaMon");
    ASSERT_TRUE(monitor.IsPortOpen()) << monitor.GetPortError();
    // Some 25 rounds of the log's instruments.
    EXPECT_TRUE(WaitFor([&] { return monitor.GetFixCount() >= 25; }, 30000)) << ServerLog();

    const Seen file = DecodedFromTheFile();
    // Each live value must also appear among the values decoded from the file, so the live values
    // are a subset of the file's. Each item must also show at least two real values.
    for (const char* item : {"OsPosition", "UTCOfFix", "SoG", "TrackDegreesTrue", "TrackDegreesMagnetic", "WaterSpeed",
                             "apparent WindAngle", "apparent WindSpeed"}) {
        SCOPED_TRACE(item);
        // operator[] yields an empty set for an item that was never recorded, which the next
        // assertion reports as a failure instead of throwing.
        const std::set<std::string>& got = live.seen[item];
        ASSERT_FALSE(got.empty());
        for (const std::string& v : got) {
            if (v == "-") continue;  // before the first value came
            EXPECT_TRUE(file.at(item).count(v)) << "read from the server but never decoded from the file: " << v;
        }
        // A set holds "-" at most once: {"-", "5.2", "5.3"} gives 3 - 1 = 2 real values, which
        // passes, while a single real value fails.
        EXPECT_GT(got.size() - got.count("-"), 1u) << "the values should move with the replay";
    }
    // Instruments the log leaves empty (HDT, HDM) or does not have stay absent.
    for (const char* item : {"TrueHdg", "SensorHdg", "MagnVar", "RateOfTurn", "Pressure"}) {
        // These items were read on each notification but only ever showed the no-data text, in
        // both the live source and the file.
        EXPECT_EQ(live.seen[item], std::set<std::string>{"-"}) << item;
        EXPECT_EQ(file.at(item), std::set<std::string>{"-"}) << item;
    }

    // The command line reads the same source and prints the items at the end.
    QProcess cli;
    // The command-line tool decodes the same live source on its own and prints the items as one
    // JSON object.
    cli.start(QStringLiteral(BRISVAL_BIN_DIR "/brisval-cli"),
              {QStringLiteral("nmea"), QStringLiteral("decode"), QString::fromStdString(Source()), QStringLiteral("--for"),
               QStringLiteral("2"), QStringLiteral("--json")});
    // The test waits until the process has exited, for up to 20 s, before reading its exit code
    // and output.
    ASSERT_TRUE(WaitFor([&] { return cli.state() == QProcess::NotRunning; }, 20000));
    EXPECT_EQ(cli.exitCode(), 0) << cli.readAllStandardError().toStdString();
    // With exceptions off, bad output parses to a discarded value, which is_object rejects, so the
    // test fails instead of throwing.
    const auto printed = nlohmann::json::parse(cli.readAllStandardOutput().toStdString(), nullptr, false);
    ASSERT_TRUE(printed.is_object());
    ASSERT_TRUE(printed.at("OsPosition").is_string());
    // The printed position must be one of the texts decoded from the file.
    EXPECT_TRUE(file.at("OsPosition").count(printed.at("OsPosition").get<std::string>())) << printed.at("OsPosition");
    // Numbers are printed as numbers: one of the values the file gave, read as a number.
    for (const char* item : {"SoG", "WaterSpeed"}) {
        // Numeric items are printed as JSON numbers, and each must equal, within 1e-9, one of the
        // file's texts read with stod; the "-" entries are skipped before stod runs.
        ASSERT_TRUE(printed.at(item).is_number()) << item;
        const double value = printed.at(item).get<double>();
        bool found = false;
        for (const std::string& v : file.at(item))
            found = found || (v != "-" && std::abs(std::stod(v) - value) < 1e-9);
        EXPECT_TRUE(found) << item << " " << printed.at(item);
    }
    // An item without data is printed as JSON null, not as the "-" text.
    EXPECT_TRUE(printed.at("TrueHdg").is_null());

    // The server goes away: the status bar says so, and it is tried again until it is back.
    ui.statusTexts.clear();
    Stop();
    ASSERT_TRUE(WaitFor([&] { return !ui.statusTexts.empty(); }, 10000));
    EXPECT_NE(ui.statusTexts.front().find("NMEA_SOURCE_LOST"), std::string::npos) << ui.statusTexts.front();
    // The port stays open while the source is gone, which is what lets it reconnect without being
    // opened again.
    EXPECT_TRUE(monitor.IsPortOpen());
    // The fix count from before the stop is the baseline; three more fixes within 45 s show that
    // data flow again after the restart.
    const std::uint64_t fixesBefore = monitor.GetFixCount();
    ASSERT_TRUE(Start()) << ServerLog();
    EXPECT_TRUE(WaitFor([&] { return monitor.GetFixCount() >= fixesBefore + 3; }, 45000)) << ServerLog();
    ASSERT_FALSE(ui.statusTexts.empty());
    // The last status text must report the source as back.
    EXPECT_NE(ui.statusTexts.back().find("NMEA_SOURCE_BACK"), std::string::npos) << ui.statusTexts.back();
    monitor.OnCloseDocument();
}

// A responder on loopback answers the question as one on the boat's network would:
// PTR, SRV and the host's address; a second answer repeats the first.
TEST(SignalKDiscovery, ServersThatAnswerAreOfferedOnce) {
    // The responder is bound to a loopback port chosen by the system. Its handler keeps the last
    // question it received and answers every datagram.
    EnsureApp();
    QUdpSocket responder;
    ASSERT_TRUE(responder.bind(QHostAddress::LocalHost, 0));
    QByteArray asked;
    QObject::connect(&responder, &QUdpSocket::readyRead, [&] {
        while (responder.hasPendingDatagrams()) {
            const QNetworkDatagram q = responder.receiveDatagram();
            asked = q.data();
            // Writes a 16-bit value as two bytes, high byte first.
            const auto u16 = [](unsigned v) { return QByteArray(1, static_cast<char>(v >> 8)) + char(v & 0xFF); };
            // A name is built from its labels, each written as a length byte followed by its text,
            // and ends with a zero byte.
            const auto name = [](std::initializer_list<const char*> labels) {
                QByteArray n;
                for (const char* l : labels) n += char(std::strlen(l)) + QByteArray(l);
                return n + '\0';
            };
            // A record is made of the owner name, the type, a class of 1, a TTL of 120 written as
            // two 16-bit halves, the data length and the data.
            const auto record = [&](const QByteArray& owner, unsigned type, const QByteArray& data) {
                return owner + u16(type) + u16(1) + u16(0) + u16(120) + u16(static_cast<unsigned>(data.size())) + data;
            };
            const QByteArray instance = name({"Testboot", "_signalk-ws", "_tcp", "local"});
            // A header followed by three records, in the order named in the comment above the
            // test.
            const QByteArray answer =
                u16(0) + u16(0x8400) + u16(0) + u16(1) + u16(0) + u16(2) +
                record(name({"_signalk-ws", "_tcp", "local"}), 12, instance) +
                record(instance, 33, u16(0) + u16(0) + u16(3000) + name({"testboot", "local"})) +
                record(name({"testboot", "local"}), 1, QByteArray("\x7f\x00\x00\x01", 4));
            // The same answer is sent twice, and the test expects only one offer from the two.
            responder.writeDatagram(answer, q.senderAddress(), q.senderPort());
            responder.writeDatagram(answer, q.senderAddress(), q.senderPort());
        }
    });
    uiplatform::SignalKDiscovery discovery;
    // Discovery is pointed at the loopback responder's port.
    discovery.SetResponder(QHostAddress::LocalHost, responder.localPort());
    std::vector<std::pair<QString, QString>> found;
    bool finished = false;
    QObject::connect(&discovery, &uiplatform::SignalKDiscovery::Found,
                     [&](const QString& source, const QString& name) { found.emplace_back(source, name); });
    QObject::connect(&discovery, &uiplatform::SignalKDiscovery::Finished, [&] { finished = true; });
    // The 1500 passed to Start is within the 5 s the test waits for Finished.
    ASSERT_TRUE(discovery.Start(1500));
    ASSERT_TRUE(WaitFor([&] { return finished; }, 5000));
    // The question that was sent must be byte for byte the one MdnsQuestion builds for the Signal
    // K service.
    EXPECT_EQ(asked.toStdString(), nmea::MdnsQuestion(nmea::kSignalKService));
    ASSERT_EQ(found.size(), 1u);
    // The source combines the address record with the SRV record's port 3000; the name is the
    // first label of the instance.
    EXPECT_EQ(found[0].first, QStringLiteral("signalk://127.0.0.1:3000"));
    EXPECT_EQ(found[0].second, QStringLiteral("Testboot"));
}

namespace {

// One request to the server, waited for; the answer's JSON.
QJsonDocument Ask(QNetworkAccessManager& http, const QString& verb, const QString& url, const QByteArray& token = {},
                  const QByteArray& body = {}) {
    // Every request declares a JSON body; the Authorization header is added only when a token is
    // given.
    QNetworkRequest request{QUrl(url)};
    request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
    if (!token.isEmpty()) request.setRawHeader("Authorization", "Bearer " + token);
    // sendCustomRequest takes the verb as text, so one helper serves GET, POST and PUT.
    QNetworkReply* reply = http.sendCustomRequest(request, verb.toLatin1(), body);
    // The result of WaitFor is not checked; a reply that is not JSON gives a null document, and
    // then object() and array() are empty for the callers' assertions.
    WaitFor([&] { return reply->isFinished(); }, 10000);
    const QJsonDocument doc = QJsonDocument::fromJson(reply->readAll());
    // deleteLater frees the reply once the event loop runs again, after the body has been read.
    reply->deleteLater();
    return doc;
}

}  // namespace

// A server that shows nothing to the unknown: the monitor asks for access, the
// skipper approves it on the server, the data come, and the token is kept for
// the next start in a file only the user can read and in no log.
TEST_F(SignalKServer, AServerThatLetsNoOneInUnknownGrantsATokenThatIsKept) {
    // The settings are rewritten with token security before the first Start, so the server reads
    // them when it starts.
    WriteSettings(true);
    QProcess hash;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // NODE_PATH is set to the parent of the server program's folder, so that require('bcryptjs')
    // resolves from the server's installed packages.
    env.insert(QStringLiteral("NODE_PATH"), QFileInfo(ServerProgram()).dir().absoluteFilePath(QStringLiteral("..")));
    hash.setProcessEnvironment(env);
    hash.start(QStringLiteral("node"), {QStringLiteral("-e"), QStringLiteral("console.log(require('bcryptjs').hashSync('kapitaen', 4))")});
    ASSERT_TRUE(hash.waitForFinished(20000));
    const std::string bcrypt = hash.readAllStandardOutput().trimmed().toStdString();
    ASSERT_FALSE(bcrypt.empty()) << hash.readAllStandardError().toStdString();
    // The security file turns read-only access off for unknown clients and allows device access
    // requests; its one admin user carries the hash made above.
    std::ofstream(QDir(config.path()).filePath(QStringLiteral("security.json")).toStdString())
        << R"({"allow_readonly": false, "expiration": "1d", "secretKey": "a2b7f1e0c9d84e3fa5b6c7d8e9f00112233445566778899aabbccddeeff0011",
  "users": [{"username": "admin", "type": "admin", "password": ")" << bcrypt << R"("}],
  "devices": [], "immutableConfig": false, "acls": [], "allowDeviceAccessRequests": true, "allowNewUserRegistration": false})";
    ASSERT_TRUE(Start()) << ServerLog();

    // The token store's default path must exist as a name before the monitor runs, because the
    // test later reads it and checks its permissions.
    const std::string tokens = nmea::CSignalKTokens::DefaultPath();
    ASSERT_FALSE(tokens.empty());
    nmea::CNmeaMonDoc monitor(std::make_unique<uiplatform::QtNmeaPort>());
    monitor.SetPortName(Source());
    (void)monitor.OnOpenDocument("NmeaMon");
    ASSERT_TRUE(monitor.IsPortOpen()) << monitor.GetPortError();
    const auto said = [&](const char* id) {
        return std::any_of(ui.statusTexts.begin(), ui.statusTexts.end(),
                           [&](const std::string& t) { return t.find(id) != std::string::npos; });
    };
    ASSERT_TRUE(WaitFor([&] { return said("NMEA_SOURCE_ACCESS_ASKED"); }, 15000)) << ServerLog();
    // No fix may arrive while the request is still waiting for approval.
    EXPECT_EQ(monitor.GetFixCount(), 0u);  // nothing before the approval

    // The skipper approves the request on the server.
    QNetworkAccessManager http;
    const QString server = QStringLiteral("http://127.0.0.1:%1").arg(port);
    // Logging in as the admin yields the token used to list and approve requests.
    const QByteArray admin = Ask(http, QStringLiteral("POST"), server + QStringLiteral("/signalk/v1/auth/login"), {},
                                 R"({"username":"admin","password":"kapitaen"})")
                                 .object().value(QStringLiteral("token")).toString().toLatin1();
    ASSERT_FALSE(admin.isEmpty());
    // Exactly one request is expected to be waiting: the monitor's own.
    const QJsonArray pending = Ask(http, QStringLiteral("GET"), server + QStringLiteral("/skServer/security/access/requests"), admin).array();
    ASSERT_EQ(pending.size(), 1);
    const QString id = pending[0].toObject().value(QStringLiteral("accessIdentifier")).toString();
    // The request is approved with read-only permissions.
    Ask(http, QStringLiteral("PUT"), server + QStringLiteral("/skServer/security/access/requests/") + id + QStringLiteral("/approved"),
        admin, R"({"expiration":"1y","permissions":"readonly"})");

    EXPECT_TRUE(WaitFor([&] { return said("NMEA_SOURCE_ACCESS_GRANTED"); }, 15000));
    EXPECT_TRUE(WaitFor([&] { return monitor.GetFixCount() >= 3; }, 20000)) << ServerLog();
    monitor.OnCloseDocument();

    const auto token = nmea::CSignalKTokens(tokens).Get("127.0.0.1:" + std::to_string(port));
    ASSERT_TRUE(token.has_value());
    // Masking with perms::all keeps only the permission bits, which must be exactly owner read and
    // write.
    EXPECT_EQ(std::filesystem::status(tokens).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    // In no log and no status text.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(base)) {
        // Every regular file under base apart from the token store is searched for the token text.
        if (entry.is_regular_file() && entry.path() != tokens)
            EXPECT_EQ(ReadFile(entry.path().string()).find(*token), std::string::npos) << entry.path();
    }
    for (const std::string& t : ui.statusTexts) EXPECT_EQ(t.find(*token), std::string::npos);

    // The next start uses the token and asks nothing.
    ui.statusTexts.clear();
    // A second monitor on the same source must find the stored token and get data without asking
    // again.
    nmea::CNmeaMonDoc again(std::make_unique<uiplatform::QtNmeaPort>());
    again.SetPortName(Source());
    (void)again.OnOpenDocument("NmeaMon");
    EXPECT_TRUE(WaitFor([&] { return again.GetFixCount() >= 3; }, 20000)) << ServerLog();
    // Nothing reports a request this time, since the texts were cleared before the second open.
    EXPECT_FALSE(said("NMEA_SOURCE_ACCESS_ASKED"));
    again.OnCloseDocument();
}
