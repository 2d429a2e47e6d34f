// CNmeaMonDoc: one live NMEA 0183 source. It owns the port and the sentence
// parser, turns the last sentences into named data items, tells its observers
// after every sentence and sets the computer's clock from GPS time.
//
// States: created (number 0, port closed) -> opened (number taken, port open or
// not) -> closed (number released, port closed, observers told and dropped).
// What always holds:
// - A data item is present only while its source sentence is fresh: parsed less
//   than MaxDataAge ms ago (10000 itself is stale), by the clock's monotonic time.
// - A source whose field came empty counts as absent, and the next source is tried.
// - Observers are told in list order, before the clock step and before the
//   status icon; a sentence that does not parse changes nothing.
// - Numbers are formatted under the process locale, as the readers expect.
// - Only a live source sets the clock: never a recorded log or gpsd, never
//   across a change of date, and not again within an hour after a refusal
//   (CClockStep, shared by all monitors).
#pragma once

#include "base/opresult.h"
#include "nmea/nmea0183.h"
#include "outside/position.h"
#include "outside/systemtime.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {
class NmeaPort;
}

namespace nmea {

class CNmeaObserver;

// What a monitor knows now, typed and unrounded: an empty optional is "no
// value" (absent or stale), never 0. Angles in degrees, speeds in knots.
struct NmeaSnapshot {
    std::optional<outside::CPosition> position;   // OsPosition
    std::optional<outside::CSystemTime> fixTime;  // UTC of the fix
    std::optional<double> sog;                    // SoG
    std::optional<double> cog;                    // TrackDegreesTrue
    std::optional<double> trueHeading;            // TrueHdg
    std::optional<double> sensorHeading;          // SensorHdg (compass)
    std::optional<double> deviation;              // MagnDev, east positive
    std::optional<double> variation;              // MagnVar, east positive
    std::optional<double> waterSpeed;             // WaterSpeed, knots
    std::optional<double> trueWindAngle;          // TrueWindAngle
    std::optional<double> windSpeedKnots;         // WindSpeedKnots
    std::optional<double> pressureHpa;            // Pressure in a known unit
    std::optional<double> logNm;                  // Log, the total distance through the water
    // Fills what this one lacks from another, item by item.
    void FillFrom(const NmeaSnapshot& other);
};

class CNmeaMonDoc {
public:
    static constexpr std::int64_t MaxDataAge = 10000;
    // Message numbers of the translation files.
    static constexpr int kNoDataText = 30037;
    static constexpr int kPortOpenFailed = 30774;
    static constexpr int kAttachedInfo = 32801;

    using Formatter = bool (CNmeaMonDoc::*)(std::string& text) const;
    struct Item {
        const char* name;
        Formatter format;
    };
    // The items a display template may name, in their fixed order: the 23 of old,
    // then the instruments' depth, water temperature and log.
    static const std::vector<Item>& Items();

    // The monitor takes the port; the clock comes from the application object.
    explicit CNmeaMonDoc(std::unique_ptr<platform::NmeaPort> port);
    virtual ~CNmeaMonDoc();
    CNmeaMonDoc(const CNmeaMonDoc&) = delete;
    CNmeaMonDoc& operator=(const CNmeaMonDoc&) = delete;

    // Registers the monitor (number) and opens the port unless it is open. The
    // monitor stays registered either way; what the skipper is to be told comes
    // back, not shown: a port that did not open (30774 with the port and the
    // reason), or, when it opened sharing the port with another program, 32801.
    base::OpResult OnOpenDocument(const std::string& documentName);
    // Releases the number and the port, tells the observers and drops them.
    void OnCloseDocument();
    bool IsOpenDocument() const { return m_registered; }

    // The port name without opening (a new monitor takes it before it is opened).
    void SetPortName(const std::string& portName) { m_portName = portName; }
    const std::string& GetPortName() const { return m_portName; }
    unsigned GetBaudRate() const { return m_baudRate; }
    bool IsPortOpen() const;
    std::string GetPortError() const;
    std::int16_t GetMonitorNumber() const { return m_number; }
    void SetTemplatePath(const std::string& path) { m_templatePath = path; }
    const std::string& GetTemplatePath() const { return m_templatePath; }

    // The display page. The template "<template folder><name>.htm" is copied to
    // the working page "<data folder><title>.htm" whenever the title is set, so
    // two monitors on one template get pages of their own.
    void SetTemplate(const std::string& templateName);
    // Title "<document name> <number>"; writes the working page.
    void SetTitle(const std::string& documentName);
    const std::string& GetTitle() const { return m_title; }
    const std::string& GetWorkingPagePath() const { return m_workingPage; }

    // Every sentence as it arrives, before it is parsed (the raw-sentence pane).
    std::function<void(std::string_view sentence)> sentenceTap;

    // What the port delivers.
    void OnNmeaSentence(std::string_view sentence);
    void OnNmeaChars(std::string_view bytes);
    void OnNmeaChar(char ch) { OnNmeaChars(std::string_view(&ch, 1)); }
    void OnNoSentence();
    // Sentences the port dropped because they came faster than they could be
    // used: counted, and logged at most once a minute.
    void OnNmeaDropped(std::uint64_t count);
    // A network source lost its peer (tried again in retryMs) or has it back: the status bar says so.
    void OnNmeaLink(bool connected, int retryMs);
    // The server's approval asked for, granted or refused (platform::NmeaPort::Access).
    void OnNmeaAccess(int access);
    std::uint64_t GetDroppedCount() const { return m_dropped; }
    // Position sentences (GLL, GGA, RMC) parsed so far: a new fix changes it.
    std::uint64_t GetFixCount() const { return m_fixCount; }

    // False for an unknown name (text untouched); a known item without data
    // gives the no-data text. Used by the display.
    bool GetItemText(const std::string& name, std::string& text) const;
    // The formatter of an item by name, nullptr for an unknown one.
    static Formatter FindFormatter(std::string_view name);

    // Item formatters: true with the text filled, false when the data are absent.
    bool GetOsPosition(std::string& text) const;
    bool GetUTCOfFix(std::string& text) const;
    bool GetSensorHdg(std::string& text) const;
    bool GetMagnDev(std::string& text) const;
    bool GetMagnVar(std::string& text) const;
    bool GetTrueHdg(std::string& text) const;
    bool GetSoG(std::string& text) const;
    bool GetTrackMadeGood(std::string& text) const;
    bool GetRateOfTurn(std::string& text) const;
    bool GetTrackDegreesMagnetic(std::string& text) const;
    bool GetTrackDegreesTrue(std::string& text) const;
    bool GetLocalHourDeviation(std::string& text) const;
    bool GetLocalMinutesDeviation(std::string& text) const;
    bool GetUTCTime(std::string& text) const;
    bool GetDate(std::string& text) const;
    bool GetWaterSpeed(std::string& text) const;
    bool GetWindSpeed(std::string& text) const;
    bool GetWindAngle(std::string& text) const;
    bool GetCrosstrackError(std::string& text) const;
    bool GetDistanceToDestination(std::string& text) const;
    bool GetBearingToDestinationTrue(std::string& text) const;
    bool GetDestinationClosingVelocityKnots(std::string& text) const;
    bool GetPressure(std::string& text) const;
    bool GetDepthBelowTransducer(std::string& text) const;
    bool GetDepthBelowSurface(std::string& text) const;
    bool GetDepthBelowKeel(std::string& text) const;
    bool GetWaterTemperature(std::string& text) const;
    bool GetLog(std::string& text) const;
    bool GetTripLog(std::string& text) const;

    // The instruments' values as numbers, empty when no fresh source has them.
    // Depth below the transducer: DPT, else DBT.
    std::optional<double> GetDepthBelowTransducerMetres() const;
    // Below the surface: DBS, else DPT with an offset to the waterline (positive).
    std::optional<double> GetDepthBelowSurfaceMetres() const;
    // Below the keel: DPT with an offset to the keel (negative).
    std::optional<double> GetDepthBelowKeelMetres() const;
    std::optional<double> GetWaterTemperatureCelsius() const;
    std::optional<double> GetWaterSpeedKnots() const;
    std::optional<double> GetLogTotalNm() const;
    std::optional<double> GetLogTripNm() const;
    // The fix in signed degrees (latitude, longitude), as OsPosition takes it.
    std::optional<std::pair<double, double>> GetFixDegrees() const;
    // Speed and course over ground, as SoG and TrackDegreesTrue take them.
    std::optional<double> GetSpeedOverGroundKnots() const;
    std::optional<double> GetCourseOverGroundDegrees() const;
    // Barometric pressure in hPa: XDR 'P' (units B bar, P pascal, or hPa), else MDA, else MMB.
    std::optional<double> GetPressureHectopascals() const;

    // Accessors of the logbook that no template can name.
    bool GetTrueWindAngle(std::string& text) const;
    bool GetWindSpeedKnots(std::string& text) const;
    bool GetFixTime(outside::CSystemTime& utc) const;
    // Every item the logbook takes, read in one call.
    NmeaSnapshot GetSnapshot() const;

    void AddObserver(CNmeaObserver* observer);
    // Removes every entry equal to the observer.
    void RemoveObserver(CNmeaObserver* observer);
    const std::vector<CNmeaObserver*>& GetObservers() const { return m_observers; }

    const NMEA0183& GetParser() const { return m_parser; }

private:
    bool OpenPort(const std::string& portName, unsigned baudRate);
    void NotifyObservers();
    void SyncClockToGps();
    bool Fresh(const RESPONSE& r) const { return r.GetParseTimeAge() < MaxDataAge; }
    bool FixPosition(double& latDeg, double& lonDeg) const;
    // The typed items behind the formatters and the snapshot.
    std::optional<outside::CPosition> Position() const;
    std::optional<outside::CSystemTime> FixTime() const;
    std::optional<double> Sog() const;
    std::optional<double> TrackTrue() const;
    std::optional<double> TrueHeading() const;
    std::optional<double> SensorHeading() const;
    std::optional<double> Deviation() const;
    std::optional<double> Variation() const;
    std::optional<double> WaterSpeed() const;
    std::optional<double> TrueWindAngle() const;
    std::optional<double> WindSpeedKnots() const;
    std::optional<double> PressureHpa() const;

    std::unique_ptr<platform::NmeaPort> m_port;
    std::int16_t m_number = 0;
    std::string m_templatePath;
    NMEA0183 m_parser;
    std::string m_portName;
    unsigned m_baudRate = 0;
    bool m_portOpen = false;
    bool m_registered = false;
    std::vector<CNmeaObserver*> m_observers;
    std::string m_documentName;
    std::string m_title;
    std::string m_workingPage;
    std::uint64_t m_fixCount = 0;
    std::uint64_t m_dropped = 0;
    std::uint64_t m_droppedUnlogged = 0;
    std::optional<std::int64_t> m_droppedLoggedAtMs;
};

}  // namespace nmea
