/*
 * Runs one NMEA monitor. It owns a port and a parser, opens the port with callbacks bound to this
 * object, and turns each arriving sentence into parsed data, observer notices, the NMEA icon and,
 * when allowed, a request to step the system clock. OnOpenDocument registers the monitor with the
 * current CNmeaMonDocManager before opening the port. OnCloseDocument undoes both and tells
 * observers the monitor is closing. Because the callbacks capture this, the destructor closes the
 * document and drops the port before any other member goes. Observers are raw pointers walked by
 * copy, so they may detach while being told.
 */
#include "nmeamondoc.h"

#include "base/application.h"
#include "base/settings.h"
#include "nmea/nmeamondocmanager.h"
#include "nmea/nmeamondocmanager.h"
#include "nmea/nmeaobserver.h"
#include "platform/clock.h"
#include "platform/nmeaport.h"
#include "platform/ui.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstdio>
#include <utility>

namespace nmea {
namespace {

// Text up to 255 characters goes through the stack buffer; longer text is formatted again into a
// string of n + 1 and cut to n. An encoding error gives an empty string.
std::string Printf(const char* format, auto... args) {
    char buf[256];
    const int n = std::snprintf(buf, sizeof buf, format, args...);
    if (n < 0) return {};
    if (static_cast<std::size_t>(n) < sizeof buf) return std::string(buf, static_cast<std::size_t>(n));
    std::string big(static_cast<std::size_t>(n) + 1, '\0');
    std::snprintf(big.data(), big.size(), format, args...);
    big.resize(static_cast<std::size_t>(n));
    return big;
}

// Fields are not zero-padded, and the second is printed with %f, fraction included.
std::string TimeLine(const char* label, const outside::CSystemTime& t) {
    return Printf("%s time: %d.%d.%d - %d:%d:%f\n", label, t.GetDay(), t.GetMonth(), t.GetYear(), t.GetHour(),
                  t.GetMinute(), t.GetSecond());
}

}  // namespace

// The parser is bound to the application's clock. The assert catches a null port only in builds
// where assert is active.
CNmeaMonDoc::CNmeaMonDoc(std::unique_ptr<platform::NmeaPort> port)
    : m_port(std::move(port)), m_parser(*base::GetApplication().GetClock()) {
    assert(m_port && "a monitor needs a port");
}

// OnCloseDocument returns at once when the document is not registered, so one already closed is
// not unregistered again.
CNmeaMonDoc::~CNmeaMonDoc() {
    OnCloseDocument();
    // The port's sink points here: it goes first.
    m_port.reset();
}

bool CNmeaMonDoc::IsPortOpen() const { return m_port->IsOpen(); }

std::string CNmeaMonDoc::GetPortError() const { return m_port->GetLastErrorMsg(); }

// Registers with the manager only once, keeping the number it hands out for Unregister. A port
// already open gives the default result. A baud of 0 or less from the settings is passed as 0.
base::OpResult CNmeaMonDoc::OnOpenDocument(const std::string& /*documentName*/) {
    base::IApplication& theApp = base::GetApplication();
    if (!m_registered) {
        m_number = CNmeaMonDocManager::Current()->Register(this);
        m_registered = true;
    }
    base::OpResult result;
    if (!m_port->IsOpen()) {
        const int baud = theApp.Settings().GetBaudrateValue();
        if (!OpenPort(m_portName, baud > 0 ? static_cast<unsigned>(baud) : 0u)) {
            const std::string why = m_port->GetLastErrorMsg();
            // The failure carries the port name and the port's message as arguments for
            // kPortOpenFailed.
            return base::OpResult::Failed(why, kPortOpenFailed, {m_portName, why});
        }
        // With attach-to-other-process set, a successful open also reports kAttachedInfo.
        if (theApp.Settings().GetAttachToOtherProcess()) result.messageId = kAttachedInfo;
    }
    return result;
}

// Closes a port it opened before, so a second call reopens rather than opening twice. Every sink
// callback captures this, so the port must not outlive the document. Name and baud are recorded
// only when Open succeeds.
bool CNmeaMonDoc::OpenPort(const std::string& portName, unsigned baudRate) {
    if (m_portOpen) {
        m_port->Close();
        m_portOpen = false;
    }
    base::Log(Printf("Call PortOpen for Port: %s\n", portName.c_str()), 1);
    platform::NmeaPort::Sink sink;
    sink.sentence = [this](const std::string& s) { OnNmeaSentence(s); };
    sink.characters = [this](std::string_view bytes) { OnNmeaChars(bytes); };
    sink.noSentence = [this] { OnNoSentence(); };
    sink.dropped = [this](std::uint64_t count) { OnNmeaDropped(count); };
    sink.link = [this](bool connected, int retryMs) { OnNmeaLink(connected, retryMs); };
    sink.access = [this](int access) { OnNmeaAccess(access); };
    m_portOpen = m_port->Open(portName, static_cast<int>(baudRate), std::move(sink));
    if (m_portOpen) {
        m_portName = portName;
        m_baudRate = baudRate;
    } else {
        base::Log(Printf("Open port %s failed!\n    Error Info: %s\n    GetLastError: %d\n", m_portName.c_str(),
                        m_port->GetLastErrorMsg().c_str(), m_port->GetLastErrorCode()),
                 1);
    }
    return m_portOpen;
}

// A second call does nothing, since m_registered is cleared first. Order: unregister, close the
// port, tell each observer still attached, then clear the list, so observers must attach again
// after a reopen.
void CNmeaMonDoc::OnCloseDocument() {
    if (!m_registered) return;
    m_registered = false;
    if (CNmeaMonDocManager* monitors = CNmeaMonDocManager::Current()) monitors->Unregister(this, m_number);
    m_port->Close();
    m_portOpen = false;
    // As when data come: walk a copy, skip whoever detached meanwhile.
    const std::vector<CNmeaObserver*> observers = m_observers;
    for (CNmeaObserver* o : observers) {
        if (o && std::find(m_observers.begin(), m_observers.end(), o) != m_observers.end()) {
            o->OnNmeaMonitorClosing(this);
        }
    }
    m_observers.clear();
}

// The tap sees every raw sentence, before parsing and whether or not it parses. A sentence that
// fails to parse tells no one. m_fixCount counts GLL, GGA and RMC updates whatever their status.
// Observers are told before the clock is checked.
void CNmeaMonDoc::OnNmeaSentence(std::string_view sentence) {
    if (sentenceTap) sentenceTap(sentence);
    m_parser << sentence;
    if (!m_parser.Parse()) return;
    const RESPONSE* updated = m_parser.LastUpdated();
    if (updated == &m_parser.Gll() || updated == &m_parser.Gga() || updated == &m_parser.Rmc()) ++m_fixCount;
    NotifyObservers();
    SyncClockToGps();
    if (platform::Ui* ui = base::GetApplication().GetUi()) ui->ShowNmeaIcon(true);
}

void CNmeaMonDoc::OnNmeaChars(std::string_view bytes) { base::LogNmeaChars(bytes, 2); }

// The first report is logged at once, since no time is stored yet. For example: 30 dropped at 0 s
// is logged; 20 at 10 s and 5 at 40 s are held; 7 more at 61 s logs "32 dropped (62 in all)", and
// std::exchange zeroes the held count.
void CNmeaMonDoc::OnNmeaDropped(std::uint64_t count) {
    if (count == 0) return;
    m_dropped += count;
    m_droppedUnlogged += count;
    // Once a minute is enough to tell that the source is too fast; a line per
    // report would grow the log as fast as the flood.
    constexpr std::int64_t kLogEveryMs = 60000;
    const std::int64_t nowMs = base::GetClock()->MonotonicMs();
    if (m_droppedLoggedAtMs && nowMs - *m_droppedLoggedAtMs < kLogEveryMs) return;
    m_droppedLoggedAtMs = nowMs;
    base::Log(Printf("NMEA source %s sends faster than its sentences can be used: %llu dropped (%llu in all)\n",
                    m_portName.c_str(), static_cast<unsigned long long>(std::exchange(m_droppedUnlogged, 0)),
                    static_cast<unsigned long long>(m_dropped)),
             1);
}

void CNmeaMonDoc::OnNmeaLink(bool connected, int retryMs) {
    platform::Ui* ui = base::GetApplication().GetUi();
    if (connected) {
        base::Log(Printf("NMEA source %s is back\n", m_portName.c_str()), 1);
        if (ui) ui->SetStatusText(ui->FormatText("NMEA_SOURCE_BACK", {m_portName}));
        return;
    }
    // Rounds the retry delay up to whole seconds: 1500 ms gives "2", 1000 gives "1" and 0 gives
    // "0".
    const std::string seconds = std::to_string((retryMs + 999) / 1000);
    base::Log(Printf("NMEA source %s lost: %s; tried again in %s s\n", m_portName.c_str(),
                    m_port->GetLastErrorMsg().c_str(), seconds.c_str()),
             1);
    if (ui) ui->SetStatusText(ui->FormatText("NMEA_SOURCE_LOST", {m_portName, seconds}));
}

// Index 0, 1 or 2 picks the key for asked, granted or denied. The key is logged and also used as
// the UI text. Other values are ignored.
void CNmeaMonDoc::OnNmeaAccess(int access) {
    static const char* const texts[] = {"NMEA_SOURCE_ACCESS_ASKED", "NMEA_SOURCE_ACCESS_GRANTED",
                                        "NMEA_SOURCE_ACCESS_DENIED"};
    if (access < 0 || access > 2) return;
    base::Log(Printf("NMEA source %s: %s\n", m_portName.c_str(), texts[access]), 1);
    if (platform::Ui* ui = base::GetApplication().GetUi()) ui->SetStatusText(ui->FormatText(texts[access], {m_portName}));
}

// Observers are told here too, though nothing new was parsed, and the NMEA icon is switched off.
void CNmeaMonDoc::OnNoSentence() {
    NotifyObservers();
    if (platform::Ui* ui = base::GetApplication().GetUi()) ui->ShowNmeaIcon(false);
}

void CNmeaMonDoc::NotifyObservers() {
    // An observer may detach itself or others while it is told: walk a copy, and
    // skip whoever is no longer attached (it may be gone altogether).
    const std::vector<CNmeaObserver*> observers = m_observers;
    for (CNmeaObserver* o : observers) {
        if (o && std::find(m_observers.begin(), m_observers.end(), o) != m_observers.end()) o->OnNmeaData(this);
    }
}

// There is no duplicate check: an observer added twice is told twice, and RemoveObserver removes
// every copy.
void CNmeaMonDoc::AddObserver(CNmeaObserver* observer) {
    if (observer) m_observers.push_back(observer);
}

void CNmeaMonDoc::RemoveObserver(CNmeaObserver* observer) {
    m_observers.erase(std::remove(m_observers.begin(), m_observers.end(), observer), m_observers.end());
}

// Sources are tried as ZDA, GLL, GGA, RMC. The status of GLL and RMC is not tested here.
void CNmeaMonDoc::SyncClockToGps() {
    if (!CClockStep::SourceMaySetClock(m_portName)) return;
    // The first fresh source that has a time.
    const RESPONSE* source = nullptr;
    std::optional<outside::CSystemTime> gps;
    const auto take = [&](const RESPONSE& r, const std::optional<outside::CSystemTime>& t) {
        if (!source && t && Fresh(r)) {
            source = &r;
            gps = t;
        }
    };
    take(m_parser.Zda(), m_parser.Zda().GetTime());
    take(m_parser.Gll(), m_parser.Gll().utcTime);
    take(m_parser.Gga(), m_parser.Gga().utcTime);
    take(m_parser.Rmc(), m_parser.Rmc().utcTime);
    if (!source) return;

    // The cheap tests first; the outcome is the same in any order.
    const std::int64_t age = source->GetParseTimeAge();
    // Skipped when the time is 500 ms old or more, or its year is before 2004. Since age is then
    // under 500, age / 1000 below is always 0.
    if (age >= 500 || gps->GetYear() < 2004) return;

    base::IApplication& theApp = base::GetApplication();
    platform::Clock* clock = theApp.GetClock();
    CClockStep& step = CNmeaMonDocManager::Current()->GetClockStep();
    // Ends here when CClockStep does not allow asking now.
    if (!step.MayAsk(*clock)) return;
    // The zone's own offset, so that zones of half and quarter hours are not
    // moved by their fraction; for whole-hour zones this is the ship's offset.
    const auto minutes = clock->GetUtcOffsetMinutes();
    // The offset is in seconds: a clock offset of 330 minutes gives 19800. Without one, the ship's
    // zone hours are multiplied by 3600.
    const double offset = minutes ? *minutes * 60.0 : theApp.GetShipTimeZoneOffset() * 3600.0;
    const outside::CSystemTime gpsLocal = *gps + static_cast<double>(age / 1000) + offset;
    const outside::CSystemTime pcLocal = clock->Now();
    const double difference = gpsLocal - pcLocal;
    // The whole date: a time from another month or year is not this clock's.
    const bool sameDate = gpsLocal.GetDay() == pcLocal.GetDay() && gpsLocal.GetMonth() == pcLocal.GetMonth() &&
                          gpsLocal.GetYear() == pcLocal.GetYear();
    // A difference of 5 seconds or less, or a different local date, leaves the clock alone.
    // 12:00:10 against 12:00:03 gives 7 and goes on to ask.
    if (std::fabs(difference) <= 5.0 || !sameDate) return;

    base::Log(TimeLine("GPS", gpsLocal), 3);
    base::Log(TimeLine("PC", pcLocal), 3);
    base::Log(Printf("Timesync: Change system time by %f\n", difference), 1);
    // The callback only logs; whether it runs is up to CClockStep::Ask.
    step.Ask(*clock, difference, [] {
        base::Log("Timesync: the system refused to set the clock; not asked again for an hour\n", 1);
    });
}

}  // namespace nmea
