// The private folder for temporary copies, and syncing files before they replace others.
#include "tempfiles.h"

#include "errors.h"
#include "paths.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <filesystem>

namespace base {
namespace fs = std::filesystem;

namespace {
constexpr const char* kFolder = ".brisval-tmp";

std::string FolderOf(const std::string& dataDir) { return WithSlash(dataDir) + kFolder + "/"; }

// The process id in "<stem>-<pid>-<n>...", 0 when the name is not one of ours.
pid_t OwnerOf(const std::string& name) {
    // The stem may hold dashes itself: the last two numbers are pid and counter.
    std::string s = name;
    const auto dot = s.find('.');
    if (dot != std::string::npos) s.resize(dot);
    const auto lastDash = s.rfind('-');
    if (lastDash == std::string::npos || lastDash == 0) return 0;
    const auto pidDash = s.rfind('-', lastDash - 1);
    if (pidDash == std::string::npos) return 0;
    const std::string pid = s.substr(pidDash + 1, lastDash - pidDash - 1);
    if (pid.empty() || pid.size() > 9 || pid.find_first_not_of("0123456789") != std::string::npos) return 0;
    return static_cast<pid_t>(std::stol(pid));
}

bool Alive(pid_t pid) { return pid > 0 && (::kill(pid, 0) == 0 || errno == EPERM); }
}  // namespace

std::string PrivateTempFolder(const std::string& dataDir) {
    const std::string folder = FolderOf(dataDir);
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST)
        throw FrameworkError("The folder for temporary copies cannot be made: " + folder, 5);
    struct stat st {};
    if (::lstat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::geteuid())
        throw FrameworkError("The folder for temporary copies is not the user's own: " + folder, 5);
    if ((st.st_mode & 0077) != 0 && ::chmod(folder.c_str(), 0700) != 0)
        throw FrameworkError("The folder for temporary copies cannot be made private: " + folder, 5);
    return folder;
}

std::string NewTempPath(const std::string& dataDir, const std::string& stem, const std::string& extension) {
    static std::atomic<int> counter{0};
    return PrivateTempFolder(dataDir) + stem + "-" + std::to_string(::getpid()) + "-" + std::to_string(++counter) +
           extension;
}

int RemoveStaleTemporaries(const std::string& dataDir) {
    int removed = 0;
    std::error_code ec;
    const std::string folder = FolderOf(dataDir);
    if (!fs::is_directory(folder, ec)) return 0;
    for (const auto& e : fs::directory_iterator(folder, ec)) {
        const pid_t owner = OwnerOf(e.path().filename().string());
        // A name that is not ours is left alone; one whose process lives is in use.
        if (owner == 0 || Alive(owner)) continue;
        std::error_code rm;
        if (fs::remove(e.path(), rm)) ++removed;
    }
    return removed;
}

}  // namespace base
