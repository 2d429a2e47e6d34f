// CSettings: one read and one write accessor per key of "Brisval.Ini".
//
// Every accessor goes through IniFile, which reads the file again whenever it
// changed on disk. The key lists below are the single place that names section,
// key, buffer size or format and default; the accessors are generated from them.
#pragma once

#include "outside/inifile.h"

#include <functional>
#include <set>
#include <string>

namespace base {

// X(section, key, buffer size, default)
#define BRISVAL_STRING_SETTINGS(X)                          \
    X(General, Language, 260, "")                           \
    X(General, DefaultShipsName, 260, "")                   \
    X(General, NavSoftPath, 259, "")                        \
    X(General, DefaultChartsReport, 260, "")                \
    X(General, DefaultEquipmentReport, 260, "")             \
    X(General, DefaultCrewReport, 260, "")                  \
    X(General, BackupLogbookCommand, 149, "brisval-compress") \
    X(General, RestoreLogbookCommand, 149, "brisval-expand") \
    X(Logbook, UserDataDir, 259, "")                        \
    X(Logbook, DefaultLogbookReport, 260, "")               \
    X(Logbook, CriteriaFulltext, 259, "")                   \
    X(Logbook, CriteriaSea, 259, "")                        \
    X(Logbook, CriteriaWind, 259, "")                       \
    X(NmeaData, DefaultPort, 260, "/dev/ttyUSB0")           \
    X(NmeaData, Baudrate, 19, "4800")                       \
    X(General, ShipTimeZoneMinutes, 19, "")                 \
    X(Celvadra, Engine, 19, "precise")

// X(section, key, default, lowest, highest): a value outside falls back to the default.
#define BRISVAL_INT_SETTINGS(X)                          \
    X(General, Debug, 0, 0, 3)                           \
    X(General, ColorScheme, 2, 0, 2)                     \
    X(General, CurrentTipIndex, 1, 0, 1000000)           \
    X(Logbook, AutoEintraegeIntervall, 1, 0, 4)          \
    X(Logbook, IdealLbListHeight, 150, 0, 20000)         \
    X(Logbook, IdealLbMaskHeight, 1, 0, 20000)           \
    X(Logbook, PrintRange, 2, 0, 2)                      \
    X(Logbook, DefaultEndOfDayHour, 12, 0, 23)           \
    X(Logbook, PrinterChoice, 0, 0, 1)                   \
    X(Logbook, ShowPrintPreview, 1, 0, 1)                \
    X(Logbook, PrintWithChangedProtocol, 0, 0, 1)        \
    X(Alarms, AnchorFixLostSec, 60, 10, 3600)            \
    X(Alarms, AnchorRadiusM, 40, 5, 9260)                \
    X(Alarms, AisTimeoutMin, 6, 1, 60)

// X(section, key, default)
#define BRISVAL_BOOL_SETTINGS(X)                  \
    X(General, Tracking, true)                    \
    X(General, AllowGridMultipleLines, false)     \
    X(General, TipsAtStartup, true)               \
    X(Logbook, UseDefaultDataDir, true)           \
    X(Logbook, AutoEintraegePersistent, false)    \
    X(Logbook, PrintChecks, false)                \
    X(Logbook, SearchFullText, true)              \
    X(Logbook, SearchSea, false)                  \
    X(Logbook, SearchWind, false)                 \
    X(Logbook, ClearSoundOnCompact, true)         \
    X(NmeaData, AttachToOtherProcess, false)

// X(section, key, decimals written, default text, lowest, highest): a value that is
// not finite or lies outside falls back to the default.
#define BRISVAL_REAL_SETTINGS(X)                                     \
    X(Logbook, MinSignificantSogChange, 6, "2", 0.0, 50.0)           \
    X(Logbook, MinSignificantCogChange, 1, "30", 0.0, 180.0)         \
    X(Logbook, MinMovement4AutoLogEntry, 1, "0,1", 0.0, 100.0)       \
    X(Logbook, MinMovement4Tracking, 1, "30", 0.0, 100000.0)         \
    X(Logbook, LogAveragingPeriod, 1, "120", 0.0, 86400.0)           \
    X(Celvadra, IB, 6, "0", -120.0, 120.0)                           \
    X(Alarms, CpaLimitNm, 2, "0.5", 0.01, 20.0)                      \
    X(Alarms, TcpaLimitMin, 1, "12", 0.5, 240.0)                     \
    X(Alarms, ShallowLimitM, 1, "0", 0.0, 100.0)

class CSettings {
public:
    // dataDir supplies the default of the keys whose default is the data folder.
    CSettings(std::string iniPath, std::function<std::string()> dataDir)
        : m_ini(std::move(iniPath)), m_dataDir(std::move(dataDir)) {}

    const outside::IniFile& File() const { return m_ini; }

#define BRISVAL_DECLARE_STRING(section, key, size, def) \
    std::string Get##key() const { return m_ini.ReadString(#section, #key, def, size); } \
    bool Set##key(const std::string& v) const { return m_ini.WriteString(#section, #key, v); }
#define BRISVAL_DECLARE_INT(section, key, def, lo, hi) \
    int Get##key() const { return CheckedInt(#section, #key, def, lo, hi); } \
    bool Set##key(int v) const { return m_ini.WriteInt(#section, #key, v); }
#define BRISVAL_DECLARE_BOOL(section, key, def) \
    bool Get##key() const { return m_ini.ReadBool(#section, #key, def); } \
    bool Set##key(bool v) const { return m_ini.WriteBool(#section, #key, v); }
#define BRISVAL_DECLARE_REAL(section, key, decimals, def, lo, hi) \
    double Get##key() const { return CheckedReal(#section, #key, def, lo, hi); } \
    bool Set##key(double v) const { return m_ini.WriteReal(#section, #key, v, decimals); }

    BRISVAL_STRING_SETTINGS(BRISVAL_DECLARE_STRING)
    BRISVAL_INT_SETTINGS(BRISVAL_DECLARE_INT)
    BRISVAL_BOOL_SETTINGS(BRISVAL_DECLARE_BOOL)
    BRISVAL_REAL_SETTINGS(BRISVAL_DECLARE_REAL)

#undef BRISVAL_DECLARE_STRING
#undef BRISVAL_DECLARE_INT
#undef BRISVAL_DECLARE_BOOL
#undef BRISVAL_DECLARE_REAL

    // Keys whose default is the data folder, or a folder inside it.
    std::string GetDefaultExportDir() const;
    bool SetDefaultExportDir(const std::string& v) const;
    std::string GetDbPath() const;  // GpsWaypoints/DbPath
    bool SetDbPath(const std::string& v) const;
    // General/BackupLogbookDir: "Backup/" in the data folder by default, the
    // user's own place rather than a mount point every user of the machine shares.
    std::string GetBackupLogbookDir() const;
    bool SetBackupLogbookDir(const std::string& v) const;
    std::string GetDefaultBackupLogbookDir() const;

    // NmeaData/NmeaTemplateN; N is taken as a 16-bit number.
    std::string GetNmeaTemplate(int monitor) const;
    bool SetNmeaTemplate(int monitor, const std::string& v) const;

    int GetBaudrateValue() const { return outside::IniFile::ParseLeadingInt(GetBaudrate()); }

private:
    // The stored value, or the default when it is out of range (logged once per key).
    int CheckedInt(const char* section, const char* key, int def, int lo, int hi) const;
    double CheckedReal(const char* section, const char* key, const char* def, double lo, double hi) const;
    void LogFallback(const std::string& section, const std::string& key, const std::string& value) const;

    outside::IniFile m_ini;
    mutable std::set<std::string> m_loggedFallbacks;
    std::function<std::string()> m_dataDir;
};

}  // namespace base
