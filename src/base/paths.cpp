#include "paths.h"

#include "settings.h"

#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace base {
namespace fs = std::filesystem;

std::string WithSlash(std::string dir) {
    if (!dir.empty() && dir.back() != '/') dir.push_back('/');
    return dir;
}

namespace {
std::string ExecutableDir() {
    char buf[PATH_MAX];
    const ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n <= 0) return "./";
    buf[n] = '\0';
    return WithSlash(fs::path(buf).parent_path().string());
}
}  // namespace

CPaths::CPaths(std::string programDir, std::string documentRoot, std::string executableDir)
    : m_programDir(WithSlash(std::move(programDir))),
      m_documentRoot(WithSlash(std::move(documentRoot))),
      m_settingsDir(m_documentRoot + "Settings/"),
      m_defaultDataDir(m_documentRoot + "Data/"),
      m_exeDir(WithSlash(std::move(executableDir))) {}

CPaths::CPaths(std::string programDir, const Folders& folders, std::string executableDir)
    : m_programDir(WithSlash(std::move(programDir))),
      m_documentRoot(WithSlash(folders.logs)),
      m_settingsDir(WithSlash(folders.settings)),
      m_defaultDataDir(WithSlash(folders.data)),
      m_exeDir(WithSlash(std::move(executableDir))) {}

namespace {
std::string Env(const char* name) {
    const char* v = std::getenv(name);
    return v && *v ? v : "";
}

// XDG_DOCUMENTS_DIR="$HOME/Dokumente" in the user-dirs file; "" when it names none.
std::string DocumentsFromUserDirs(const std::string& file, const std::string& home) {
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line)) {
        const std::string key = "XDG_DOCUMENTS_DIR=\"";
        if (line.rfind(key, 0) != 0) continue;
        const std::size_t end = line.find('"', key.size());
        if (end == std::string::npos) return {};
        std::string value = line.substr(key.size(), end - key.size());
        if (value.rfind("$HOME", 0) == 0) value = home + value.substr(5);
        // The file names the home folder itself when there is no documents folder.
        if (value.empty() || value[0] != '/' || fs::path(value) == fs::path(home)) return {};
        return value;
    }
    return {};
}
}  // namespace

CPaths::Folders CPaths::UserFolders(const std::string& home) {
    if (const std::string own = Env("BRISVAL_HOME"); !own.empty()) {
        const std::string root = WithSlash(own);
        return {root + "Settings/", root, root + "Data/"};
    }
    std::string config = Env("XDG_CONFIG_HOME");
    if (config.empty() || config[0] != '/') config = home + "/.config";
    // ~/Documents/Brisval/ is also the XDG data folder, so only its Settings/
    // marks it as an earlier version's root, and only while XDG holds no settings.
    std::error_code ec;
    if (const std::string legacy = home + "/Documents/Brisval/";
        fs::is_directory(legacy + "Settings", ec) && !fs::is_directory(config + "/brisval", ec))
        return {legacy + "Settings/", legacy, legacy + "Data/"};
    std::string state = Env("XDG_STATE_HOME");
    if (state.empty() || state[0] != '/') state = home + "/.local/state";
    std::string documents = Env("XDG_DOCUMENTS_DIR");
    if (documents.empty() || documents[0] != '/') documents = DocumentsFromUserDirs(config + "/user-dirs.dirs", home);
    if (documents.empty()) documents = home + "/Documents";
    return {config + "/brisval/", state + "/brisval/", WithSlash(documents) + "Brisval/"};
}

CPaths CPaths::FromEnvironment() {
    const std::string exeDir = ExecutableDir();
    std::string programDir;
    if (const char* p = std::getenv("BRISVAL_PROGRAM_DIR"); p && *p) {
        programDir = p;
    } else {
        std::error_code ec;
        const fs::path share = fs::weakly_canonical(fs::path(exeDir) / ".." / "share" / "brisval", ec);
        programDir = ec ? exeDir : share.string();
    }
    const char* home = std::getenv("HOME");
    return CPaths(programDir, UserFolders(home && *home ? home : "."), exeDir);
}

std::string CPaths::Language() const { return m_settings ? m_settings->GetLanguage() : std::string(); }

std::string CPaths::GetDataDir() const {
    if (!m_dataDirOverride.empty()) return m_dataDirOverride;
    if (!m_settings || m_settings->GetUseDefaultDataDir()) return GetDefaultDataDir();
    return m_settings->GetUserDataDir();
}

std::string CPaths::GetLanguageLibraryName() const {
    const std::string lang = Language();
    return lang.empty() ? std::string() : "brisval_" + lang + ".qm";
}

std::string EquipmentFileName(const std::string& shipsName) {
    if (shipsName.empty()) return "equipment.mdb";
    std::string name = shipsName;
    for (char& c : name) {
        const auto u = static_cast<unsigned char>(c);
        if (c == '/' || c == '\\' || c == ':' || u < 0x20 || u == 0x7f) c = '_';
    }
    if (name[0] == '.') name[0] = '_';
    return name + "_equipment.mdb";
}

std::string CPaths::GetEquipmentDbPath() const {
    const std::string ship = m_settings ? m_settings->GetDefaultShipsName() : std::string();
    return GetDataDir() + "/" + EquipmentFileName(ship);
}

std::string CPaths::GetWaypointDir() const {
    const std::string base = m_settings ? m_settings->GetDbPath() : GetDataDir();
    return base + "/wpts/";
}

std::string CPaths::ResolveProgram(const std::string& configured) const {
    std::error_code ec;
    if (!configured.empty() && fs::is_regular_file(configured, ec)) return configured;
    const std::string inProgramDir = m_programDir + configured;
    if (fs::is_regular_file(inProgramDir, ec)) return inProgramDir;
    const std::string beside = m_exeDir + configured;
    if (fs::is_regular_file(beside, ec)) return beside;
    return inProgramDir;
}

std::string CPaths::GetBackupCommand() const {
    return ResolveProgram(m_settings ? m_settings->GetBackupLogbookCommand() : "brisval-compress");
}

std::string CPaths::GetRestoreCommand() const {
    return ResolveProgram(m_settings ? m_settings->GetRestoreLogbookCommand() : "brisval-expand");
}

}  // namespace base
