/*
 * Thin POSIX wrappers: one tells whether a file cannot be written, and the other two open a file
 * or folder read-only just to fsync it, reporting any failure as false.
 */
#include "fileutil.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace outside {

bool IsReadOnlyFile(const std::string& path) {
    struct stat st{};
    if (::stat(path.c_str(), &st) != 0) return false;
    return (st.st_mode & 0222) == 0 || ::access(path.c_str(), W_OK) != 0;
}

bool SyncFile(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool ok = ::fsync(fd) == 0;
    // The descriptor is closed even when fsync failed; either failure gives false.
    return ::close(fd) == 0 && ok;
}

bool SyncFolder(const std::string& path) {
    const int fd = ::open(path.empty() ? "." : path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool ok = ::fsync(fd) == 0;
    return ::close(fd) == 0 && ok;
}

}  // namespace outside
