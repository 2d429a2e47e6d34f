// CPaths: where every file of the program lives.
//
// All folder paths end with "/" and are joined by plain concatenation.
// The writable folders, first match wins:
//                         settings              logs (document root)   default data folder
//   $BRISVAL_HOME         $BRISVAL_HOME/Settings/  $BRISVAL_HOME/        $BRISVAL_HOME/Data/
//   ~/Documents/Brisval/  .../Settings/         .../                   .../Data/
//     (a folder of earlier versions, known by its Settings/ while XDG has no
//     brisval/ settings folder; used where it is and never moved)
//   otherwise (XDG)       $XDG_CONFIG_HOME/brisval/  $XDG_STATE_HOME/brisval/  <documents>/Brisval/
// where <documents> is $XDG_DOCUMENTS_DIR, else the one named in
// $XDG_CONFIG_HOME/user-dirs.dirs, else ~/Documents; $XDG_CONFIG_HOME defaults
// to ~/.config, $XDG_STATE_HOME to ~/.local/state.
//   program folder    $BRISVAL_PROGRAM_DIR, else share/brisval/ beside the
//                     executable's folder (installed tree and build tree alike)
#pragma once

#include <functional>
#include <string>

namespace base {

class CSettings;

class CPaths {
public:
    // The roots come from the environment and the executable's location.
    static CPaths FromEnvironment();
    // Everything writable under one document root (Settings/, Data/, the logs).
    CPaths(std::string programDir, std::string documentRoot, std::string executableDir);
    // Settings, logs and the default data folder each in a folder of its own.
    struct Folders {
        std::string settings, logs, data;
    };
    CPaths(std::string programDir, const Folders& folders, std::string executableDir);
    // The writable folders for this environment (see the table above); home is $HOME.
    static Folders UserFolders(const std::string& home);

    // The settings are asked for the keys that move folders (data folder, language).
    void SetSettings(const CSettings* settings) { m_settings = settings; }

    std::string GetProgramDir() const { return m_programDir; }
    std::string GetExecutableDir() const { return m_exeDir; }
    std::string GetDocumentRoot() const { return m_documentRoot; }
    std::string GetSettingsDir() const { return m_settingsDir; }
    std::string GetIniPath() const { return GetSettingsDir() + "Brisval.Ini"; }
    std::string GetStdIniPath() const { return m_programDir + "Brisval.Ini"; }
    std::string GetOptionsPath() const { return GetSettingsDir() + "Brisval.opt"; }
    std::string GetDefaultDataDir() const { return m_defaultDataDir; }
    std::string GetDataDir() const;
    // A data folder for this run only, before the settings (command-line programs); empty: none.
    void OverrideDataDir(const std::string& dir) { m_dataDirOverride = WithSlashCopy(dir); }
    std::string GetStdDataDir() const { return m_programDir + "Data/Std/"; }
    std::string GetStdDir() const { return m_programDir + "std/"; }
    std::string GetLogPath() const { return m_documentRoot + "log.dat"; }
    std::string GetNmeaLogPath() const { return m_documentRoot + "nmea_log.dat"; }
    std::string GetTemplateDir() const { return m_programDir + "Nmea Templates/" + Language() + "/"; }
    std::string GetDocDir() const { return m_programDir + "doc/" + Language() + "/"; }
    std::string GetGridLayoutDir() const { return GetSettingsDir() + "gridlayouts/" + Language() + "/"; }
    // "brisval_<Language>.qm"; empty when no language is set.
    std::string GetLanguageLibraryName() const;
    // The data folder and EquipmentFileName of General/DefaultShipsName.
    std::string GetEquipmentDbPath() const;
    std::string GetStdEquipmentDbPath() const { return GetStdDataDir() + "equipment.mdb"; }
    std::string GetWaypointDir() const;
    std::string GetStdWaypointDbPath() const { return GetStdDataDir() + "Waypoints.mdb"; }
    std::string GetGeoMagModelPath() const { return GetStdDataDir() + "wmm.cof"; }
    std::string GetBackupCommand() const;
    std::string GetRestoreCommand() const;

    // A configured program: used as given when it names an existing file, else
    // taken from the program folder, else from the executable's folder.
    std::string ResolveProgram(const std::string& configured) const;

private:
    std::string Language() const;
    static std::string WithSlashCopy(std::string dir) {
        if (!dir.empty() && dir.back() != '/') dir.push_back('/');
        return dir;
    }

    std::string m_programDir;
    std::string m_documentRoot;
    std::string m_settingsDir;
    std::string m_defaultDataDir;
    std::string m_exeDir;
    const CSettings* m_settings = nullptr;
    std::string m_dataDirOverride;
};

// "dir" with a trailing "/" unless empty.
std::string WithSlash(std::string dir);

// The file name of a ship's equipment database: "<ship>_equipment.mdb", or
// "equipment.mdb" without a name. The name comes from a text field, so a
// character that could lead out of the data folder or hide the file (a slash
// or backslash, a control character, ':', a leading dot) becomes '_'.
std::string EquipmentFileName(const std::string& shipsName);

}  // namespace base
