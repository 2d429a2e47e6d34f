// What brisval-compress and brisval-expand share: their output files, their sizing and the standard options.
#include "archiveformat.h"

#include "app/messagecatalogue.h"

#include <fcntl.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <limits>

namespace archive {

namespace {
// The folder for statvfs: "a/b" gives "a", "/x" gives "/", and "x" gives ".".
std::string FolderOf(const std::string& path) {
    const auto slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}
}  // namespace

std::FILE* OpenTarget(outside::OutputTarget& output, const std::string& target, std::string& error) {
    if (!output.Open(target, error)) return nullptr;
    // Never through a link that took the work file's place since it was made.
    const int fd = ::open(output.WorkPath().c_str(), O_WRONLY | O_TRUNC | O_NOFOLLOW | O_CLOEXEC);
    std::FILE* f = fd < 0 ? nullptr : ::fdopen(fd, "wb");
    // On failure the descriptor is closed and the work file discarded, so the caller gets either a
    // stream or nullptr with error set.
    if (!f) {
        error = output.WorkPath() + ": " + WriteFailure(errno);
        if (fd >= 0) ::close(fd);
        output.Discard();
    }
    return f;
}

// f is closed even when fflush failed; on any failure the work file is discarded, and only a clean
// close lets Commit run.
bool CommitFile(std::FILE* f, outside::OutputTarget& target, std::string& error) {
    bool ok = std::fflush(f) == 0;
    if (std::fclose(f) != 0) ok = false;
    if (!ok) {
        error = target.Name() + ": " + WriteFailure(errno);
        target.Discard();
        return false;
    }
    return target.Commit(error);
}

std::string Text(const std::string& id, const std::vector<std::string>& args) { return app::ProgramText(id, args); }

// Scans every argument, so --help after other arguments still counts; the first of --help, -h or
// --version found decides.
int StandardOption(int argc, char** argv, const char* program, const char* usageId) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            std::printf("%s", Text(usageId).c_str());
            return 0;
        }
        if (std::strcmp(argv[i], "--version") == 0) {
            std::printf("%s (Brisval) %s\n", program, BRISVAL_VERSION);
            return 0;
        }
    }
    return -1;
}

std::uint64_t FreeBytesFor(const std::string& path) {
    struct statvfs vfs {};
    // When statvfs fails, the maximum means no limit is known, so no caller refuses for lack of
    // room.
    if (::statvfs(FolderOf(path).c_str(), &vfs) != 0) return std::numeric_limits<std::uint64_t>::max();
    // f_bavail counts blocks free for unprivileged users, in units of f_frsize; for example, 1000
    // blocks of 4096 bytes give 4096000.
    return static_cast<std::uint64_t>(vfs.f_bavail) * vfs.f_frsize;
}

std::string WriteFailure(int err) {
    // All three errors mean no more may be written, so they share one message.
    if (err == ENOSPC || err == EDQUOT || err == EFBIG) return Text("ARC_DISK_FULL");
    return std::strerror(err);
}

}  // namespace archive
