// What brisval-compress and brisval-expand share: making, finishing and sizing their output files.
#include "archiveformat.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <limits>

namespace archive {

namespace {
std::string FolderOf(const std::string& path) {
    const auto slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}
}  // namespace

std::FILE* CreatePart(const std::string& part) {
    struct stat st {};
    if (::lstat(part.c_str(), &st) == 0 && !S_ISDIR(st.st_mode)) ::unlink(part.c_str());
    const int fd = ::open(part.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) return nullptr;
    std::FILE* f = ::fdopen(fd, "wb");
    if (!f) {
        const int err = errno;
        ::close(fd);
        ::unlink(part.c_str());
        errno = err;
    }
    return f;
}

bool CommitFile(std::FILE* f, const std::string& part, const std::string& target) {
    bool ok = std::fflush(f) == 0 && ::fsync(::fileno(f)) == 0;
    int err = ok ? 0 : errno;
    if (std::fclose(f) != 0 && ok) {
        ok = false;
        err = errno;
    }
    if (ok && std::rename(part.c_str(), target.c_str()) != 0) {
        ok = false;
        err = errno;
    }
    if (!ok) {
        std::remove(part.c_str());
        errno = err;
        return false;
    }
    const int dir = ::open(FolderOf(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

std::uint64_t FreeBytesFor(const std::string& path) {
    struct statvfs vfs {};
    if (::statvfs(FolderOf(path).c_str(), &vfs) != 0) return std::numeric_limits<std::uint64_t>::max();
    return static_cast<std::uint64_t>(vfs.f_bavail) * vfs.f_frsize;
}

std::string WriteFailure(int err) {
    if (err == ENOSPC || err == EDQUOT || err == EFBIG) return "the disk is full";
    return std::strerror(err);
}

}  // namespace archive
