// CBrisvalApp: the application object of the core, reached through GetApp().
//
// It owns the paths, the settings accessors, the options block, the diagnostic
// log, the user name and the ship's time-zone offset, and holds the platform
// services the core talks to. Exactly one exists while the program (or a test)
// runs; the Qt program builds it before anything else.
#pragma once

#include "app/colorschemes.h"
#include "app/options.h"
#include "base/application.h"
#include "base/diaglog.h"
#include "base/paths.h"
#include "base/settings.h"
#include "nmea/nmeamondocmanager.h"
#include "platform/shipzoneclock.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform {
class Ui;
class Clock;
class Shell;
}  // namespace platform

namespace app {

struct Services {
    platform::Ui* ui = nullptr;
    platform::Clock* clock = nullptr;
    platform::Shell* shell = nullptr;
};

using base::CDiagLog;
using base::CPaths;
using base::CSettings;
using base::Log;
using base::WithSlash;

class CBrisvalApp : public base::IApplication {
public:
    CBrisvalApp(CPaths paths, Services services);
    ~CBrisvalApp();
    CBrisvalApp(const CBrisvalApp&) = delete;
    CBrisvalApp& operator=(const CBrisvalApp&) = delete;

    static CBrisvalApp* Instance();

    const CPaths& Paths() const override { return m_paths; }
    const CSettings& Settings() const override { return m_settings; }
    CDiagLog& DiagLog() override { return m_log; }
    COptions& Options() { return m_options; }
    CColorSchemes& ColorSchemes() { return m_colorSchemes; }
    // Makes a scheme (1 night, 2 day) the one on the screen through the
    // applier the program installs; other numbers do nothing.
    void ApplyColorScheme(int which);
    void SetColorSchemeApplier(std::function<void(int which, const ColorTable&)> applier) {
        m_schemeApplier = std::move(applier);
    }
    const Services& GetServices() const { return m_services; }
    platform::Ui* GetUi() const override { return m_services.ui; }
    platform::Clock* GetClock() const override { return m_services.clock; }
    platform::Shell* GetShell() const override { return m_services.shell; }
    // The numbers and the list of the open NMEA monitors.
    nmea::CNmeaMonDocManager& GetNmeaMonDocManager() { return m_nmeaMonitors; }

    // Seeding of the standard folders and files, first step of start-up.
    void SeedStandardFiles();
    // The grid layout folder of the current language with its default layouts
    // (existing files stay); seeding does it once a language is set.
    void SeedGridLayouts();
    // Creates the backup folder when it is the default one and missing.
    void EnsureDefaultBackupDir() override;
    // Copies the default layouts of a view word ("Logbook", "Equipment") from the
    // standard folder; existing files stay unless overwrite is set.
    void CopyDefaultLayouts(const std::string& viewWord, bool overwrite);
    // The same for every grid that keeps a layout file.
    void CopyAllDefaultLayouts(bool overwrite);
    // The view words of the grids that keep layout files, and the file names of each.
    static const std::vector<std::string>& LayoutViewWords();
    static std::vector<std::string> DefaultLayoutNames(const std::string& viewWord);
    void CopyDefaultOptions(bool overwrite);

    void LoadOptions();
    void SaveOptions();
    // True when this start found no options file of its own (a first start).
    bool OptionsFreshlySeeded() const { return m_optionsSeeded; }

    // The log-on name, taken once: at most 199 characters, "Unknown" when unknown.
    const std::string& GetUserName() override;
    // The watch leader: the name that entries written by the user carry (at most 40 characters).
    void SetUserName(const std::string& name);

    // Whole hours east of UTC of the ship's zone (0 when it cannot be read).
    int GetShipTimeZoneOffset() override;
    // The exact offset, for zones of half and quarter hours.
    int GetShipTimeZoneOffsetMinutes() override;
    // The skipper's choice of the ship's zone, a whole-hour offset. The computer's
    // zone is asked to change; when the system refuses, the program keeps the
    // zone as its own (setting General/ShipTimeZoneMinutes) for its clock, new
    // entries and every tool, also after a restart. True when the computer took it.
    // Either way the ship's zone is the chosen one afterwards.
    bool SetShipTimeZoneOffset(int hours);
    // True while the ship's zone is the program's own and not the computer's.
    bool HasOwnShipTimeZone() const { return m_shipClock.GetShipZoneMinutes().has_value(); }
    // Start-up: takes the program's own ship's zone from the settings, hands the
    // ship's offset to the offset sink, to the minute (India is 5:30), and leaves
    // the computer's zone as it is.
    void PassShipTimeZoneOffset();
    // Receives the offset in seconds whenever it is set (the astronomy library's class-wide offset).
    void SetTimeZoneOffsetSink(std::function<void(int seconds)> sink) { m_zoneSink = std::move(sink); }

    // Opening a monitor as the new-monitor command does (document, frame, port), and
    // closing one; the program installs both. Without an opener no monitor is opened.
    using NmeaMonitorHooks = nmea::CNmeaMonDocManager::MonitorHooks;
    void SetNmeaMonitorHooks(NmeaMonitorHooks hooks) { m_nmeaMonitors.SetMonitorHooks(std::move(hooks)); }
    const NmeaMonitorHooks& GetNmeaMonitorHooks() const { return m_nmeaMonitors.GetMonitorHooks(); }

    // Closes the splash window while it still exists; the program installs the closer.
    void SetSplashCloser(std::function<void()> closer) { m_splashCloser = std::move(closer); }
    void CloseSplash() override {
        if (auto c = std::move(m_splashCloser)) c();
        m_splashCloser = nullptr;
    }

    // Reads General/Debug into the log level.
    void ReadLogLevel() { m_log.SetLogLevel(m_settings.GetDebug()); }

    static const char* ProductName();
    static const char* ProductVersion();

private:
    CPaths m_paths;
    // The clock every part of the program reads: the computer's seen through the ship's zone.
    platform::ShipZoneClock m_shipClock;
    Services m_services;
    CSettings m_settings;
    CDiagLog m_log;
    COptions m_options;
    CColorSchemes m_colorSchemes;
    std::function<void(int, const ColorTable&)> m_schemeApplier;
    bool m_optionsSeeded = false;
    std::string m_userName;
    std::function<void(int)> m_zoneSink;
    nmea::CNmeaMonDocManager m_nmeaMonitors;
    std::function<void()> m_splashCloser;
};

CBrisvalApp& GetApp();

// Reads the log-on name of this process (used once by the application object).
std::string ReadLogonName();

}  // namespace app
