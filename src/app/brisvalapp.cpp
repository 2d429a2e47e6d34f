#include "brisvalapp.h"

#include "platform/clock.h"

#include <pwd.h>
#include <unistd.h>

#include <cassert>
#include <cstdlib>
#include <filesystem>

#ifndef BRISVAL_VERSION
#define BRISVAL_VERSION "0.0.0"
#endif

namespace app {
namespace fs = std::filesystem;

namespace {

bool CopyFile(const std::string& from, const std::string& to, bool overwrite) {
    std::error_code ec;
    if (!fs::exists(from, ec)) return false;
    fs::copy_file(from, to, overwrite ? fs::copy_options::overwrite_existing : fs::copy_options::skip_existing, ec);
    return !ec;
}
}  // namespace

CBrisvalApp::CBrisvalApp(CPaths paths, Services services)
    : m_paths(std::move(paths)),
      m_services(services),
      m_settings(m_paths.GetIniPath(), [this] { return m_paths.GetDataDir(); }),
      m_log(CDiagLog::Context{[this] { return m_paths.GetLogPath(); }, [this] { return m_paths.GetNmeaLogPath(); },
                              [this] { return m_paths.GetIniPath(); }, services.ui, services.clock}),
      m_colorSchemes([this] { return m_paths.GetSettingsDir(); }, [this] { return m_paths.GetStdDir(); }) {
    m_paths.SetSettings(&m_settings);
    m_shipClock.SetInner(services.clock);
    if (services.clock) m_services.clock = &m_shipClock;
    Register();
    nmea::CNmeaMonDocManager::SetCurrent(&m_nmeaMonitors);
}

CBrisvalApp::~CBrisvalApp() {
    if (nmea::CNmeaMonDocManager::Current() == &m_nmeaMonitors) nmea::CNmeaMonDocManager::SetCurrent(nullptr);
    Unregister();
}

CBrisvalApp* CBrisvalApp::Instance() { return dynamic_cast<CBrisvalApp*>(base::Application()); }

CBrisvalApp& GetApp() {
    CBrisvalApp* app = CBrisvalApp::Instance();
    assert(app);
    return *app;
}

const char* CBrisvalApp::ProductName() { return "Brisval"; }
const char* CBrisvalApp::ProductVersion() { return BRISVAL_VERSION; }

void CBrisvalApp::SeedStandardFiles() {
    std::error_code ec;
    const std::string settingsDir = m_paths.GetSettingsDir();
    if (!fs::is_directory(settingsDir, ec)) {
        fs::create_directories(settingsDir, ec);
        if (!fs::is_directory(settingsDir)) {
            Log("settings could not be created", 1);
            return;
        }
    }
    CopyFile(m_paths.GetStdIniPath(), m_paths.GetIniPath(), false);
    // On a first start the language is not chosen yet; its layouts follow the choice.
    if (!m_settings.GetLanguage().empty()) SeedGridLayouts();
    m_optionsSeeded = !fs::exists(m_paths.GetOptionsPath(), ec);
    CopyDefaultOptions(false);
    const std::string dataDir = m_paths.GetDefaultDataDir();
    fs::create_directories(dataDir, ec);
    if (!fs::is_directory(dataDir)) Log("data directory could not be created", 1);
    // With XDG folders the logs live apart from the settings and the data.
    fs::create_directories(m_paths.GetDocumentRoot(), ec);
    EnsureDefaultBackupDir();
}

void CBrisvalApp::SeedGridLayouts() {
    std::error_code ec;
    const std::string layoutDir = m_paths.GetGridLayoutDir();
    fs::create_directories(layoutDir, ec);
    if (!fs::is_directory(layoutDir, ec)) Log("grid layouts dir for logbook could not be created", 1);
    CopyAllDefaultLayouts(false);
}

void CBrisvalApp::EnsureDefaultBackupDir() {
    const std::string dir = m_settings.GetBackupLogbookDir();
    if (dir != m_settings.GetDefaultBackupLogbookDir()) return;  // the user's own folder is the user's business
    std::error_code ec;
    if (fs::is_directory(dir, ec)) return;
    fs::create_directories(dir, ec);
    if (ec) Log("backup directory could not be created: " + dir + "\n", 1);
}

const std::vector<std::string>& CBrisvalApp::LayoutViewWords() {
    // The logbook list and its days dialog, the register's charts, equipment and crew, the check plan.
    static const std::vector<std::string> words = {"Logbook", "LbTage", "Equipment", "CheckCat"};
    return words;
}

std::vector<std::string> CBrisvalApp::DefaultLayoutNames(const std::string& viewWord) {
    std::vector<int> ids;
    if (viewWord == "Logbook") ids = {1032, 1039};
    if (viewWord == "LbTage") ids = {1032};
    if (viewWord == "Equipment") ids = {1155, 1156, 1157};
    if (viewWord == "CheckCat") ids = {1155, 1156};
    std::vector<std::string> names;
    for (int id : ids) names.push_back("Grid_" + viewWord + "_" + std::to_string(id) + ".lyt");
    return names;
}

void CBrisvalApp::CopyAllDefaultLayouts(bool overwrite) {
    for (const std::string& word : LayoutViewWords()) CopyDefaultLayouts(word, overwrite);
}

void CBrisvalApp::CopyDefaultLayouts(const std::string& viewWord, bool overwrite) {
    const std::string language = m_settings.GetLanguage();
    std::error_code ec;
    fs::create_directories(m_paths.GetGridLayoutDir(), ec);
    for (const std::string& name : DefaultLayoutNames(viewWord)) {
        // Per-language defaults first, then language-neutral ones.
        const std::string target = m_paths.GetGridLayoutDir() + name;
        if (!CopyFile(m_paths.GetStdDir() + language + "/" + name, target, overwrite)) {
            CopyFile(m_paths.GetStdDir() + name, target, overwrite);
        }
    }
}

void CBrisvalApp::CopyDefaultOptions(bool overwrite) {
    CopyFile(m_paths.GetStdDir() + "Brisval.opt", m_paths.GetOptionsPath(), overwrite);
}

void CBrisvalApp::LoadOptions() { m_options.Load(m_paths.GetOptionsPath(), m_paths.GetStdDir() + "Brisval.opt"); }

void CBrisvalApp::SaveOptions() { m_options.Save(m_paths.GetOptionsPath()); }

void CBrisvalApp::ApplyColorScheme(int which) {
    const ColorTable* table = m_colorSchemes.Table(which);
    if (!table) return;
    if (m_schemeApplier) m_schemeApplier(which, *table);
}

std::string ReadLogonName() {
    std::string name;
    if (const passwd* pw = ::getpwuid(::geteuid()); pw && pw->pw_name) name = pw->pw_name;
    if (name.empty()) {
        if (const char* u = std::getenv("USER")) name = u;
    }
    return name;
}

const std::string& CBrisvalApp::GetUserName() {
    if (m_userName.empty()) {
        m_userName = ReadLogonName();
        if (m_userName.size() > 199) m_userName.resize(199);
        if (m_userName.empty()) m_userName = "Unknown";
    }
    return m_userName;
}

void CBrisvalApp::SetUserName(const std::string& name) {
    m_userName = name.substr(0, 40);
    if (m_userName.empty()) m_userName = "Unknown";
}

int CBrisvalApp::GetShipTimeZoneOffset() {
    // bias = -minutes; -bias / 60 with integer division
    return GetShipTimeZoneOffsetMinutes() / 60;
}

int CBrisvalApp::GetShipTimeZoneOffsetMinutes() {
    const auto minutes = m_services.clock ? m_services.clock->GetUtcOffsetMinutes() : std::nullopt;
    if (!minutes) {
        Log("GetTimeZoneInformation failed\n", 1);
        return 0;
    }
    return *minutes;
}

void CBrisvalApp::PassShipTimeZoneOffset() {
    // A zone the program kept for itself: whole minutes within the zones the world has.
    const std::string own = m_settings.GetShipTimeZoneMinutes();
    if (!own.empty()) {
        char* end = nullptr;
        const long minutes = std::strtol(own.c_str(), &end, 10);
        if (end && *end == '\0' && minutes >= -12 * 60 && minutes <= 14 * 60) {
            m_shipClock.SetShipZoneMinutes(static_cast<int>(minutes));
        } else {
            Log("Ignoring ShipTimeZoneMinutes=" + own + "\n", 1);
        }
    }
    const auto minutes = m_services.clock ? m_services.clock->GetUtcOffsetMinutes() : std::nullopt;
    if (!minutes) Log("GetTimeZoneInformation failed\n", 1);
    if (m_zoneSink) m_zoneSink(minutes.value_or(0) * 60);
}

bool CBrisvalApp::SetShipTimeZoneOffset(int hours) {
    platform::Clock* computer = m_shipClock.Inner();
    bool accepted = false;
    if (!computer || !computer->GetUtcOffsetMinutes()) {
        Log("GetTimeZoneInformation in SetTimeZoneOffset failed\n", 1);
    } else if (!computer->SetUtcOffsetHours(hours)) {
        Log("SetTimeZoneInformation to " + std::to_string(-60 * hours) + " failed\n", 1);
    } else {
        accepted = true;
    }
    // Kept for this run either way: the computer's new zone may reach this process
    // only later. It is stored only when the computer refused it.
    if (computer) m_shipClock.SetShipZoneMinutes(hours * 60);
    m_settings.SetShipTimeZoneMinutes(accepted ? std::string() : std::to_string(hours * 60));
    if (m_zoneSink) m_zoneSink(hours * 3600);
    return accepted;
}

}  // namespace app
