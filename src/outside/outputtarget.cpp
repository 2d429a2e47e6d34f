// Writing a file under the name a user gave: replaced whole, or written through a link or device.
#include "outputtarget.h"

#include "fileutil.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>

namespace outside {
namespace fs = std::filesystem;

namespace {

// Process-wide sequence that, together with the process id, gives each work file name its own
// suffix.
std::atomic<unsigned> g_counter{0};

// A new, empty file named after base in folder; "" when none can be made.
std::string MakeWorkFile(const fs::path& folder, const std::string& base, std::string& error) {
    // O_EXCL makes creation fail when the name exists, so a leftover or concurrent file is never
    // reused; up to 100 names are tried.
    for (int attempt = 0; attempt < 100; ++attempt) {
        // For base report.csv in folder out this is out/.report.csv.<pid>.<n>.part, a hidden name
        // beside the target.
        const fs::path p = folder / ("." + base + "." + std::to_string(::getpid()) + "." +
                                     std::to_string(g_counter.fetch_add(1)) + ".part");
        const int fd = ::open(p.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) {
            ::close(fd);
            return p.string();
        }
        // Any failure other than an existing name, such as missing permission, ends the search at
        // once.
        if (errno != EEXIST) {
            error = "cannot write in the folder " + folder.string() + ": " + std::strerror(errno);
            return {};
        }
    }
    error = "cannot write in the folder " + folder.string();
    return {};
}

fs::path TemporaryFolder() {
    const char* t = std::getenv("TMPDIR");
    std::error_code ec;
    // TMPDIR is used only when it is set, non-empty and a folder; otherwise /tmp.
    if (t && *t && fs::is_directory(t, ec)) return t;
    return "/tmp";
}

// write may take fewer bytes than asked or be interrupted, so the loop resumes with the rest until
// all are written.
bool WriteAll(int fd, const char* data, std::size_t size) {
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

bool CopyInto(const std::string& from, int fd) {
    const int in = ::open(from.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0) return false;
    char buf[1 << 16];
    bool ok = true;
    for (;;) {
        const ssize_t n = ::read(in, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            ok = n == 0;
            break;
        }
        if (!WriteAll(fd, buf, static_cast<std::size_t>(n))) {
            ok = false;
            break;
        }
    }
    // close may change errno, so the read or write error is kept for the caller's strerror.
    const int saved = errno;
    ::close(in);
    errno = saved;
    return ok;
}


}  // namespace

// An output that was never committed has its work file removed.
OutputTarget::~OutputTarget() { Discard(); }

bool OutputTarget::Open(const std::string& name, std::string& error) {
    // Reopening drops any earlier work file and starts with no target.
    Discard();
    m_kind = Kind::None;
    m_name = name;
    if (name.empty()) {
        error = "no output file was named";
        return false;
    }
    if (name == "-") {
        // The whole content for standard output is gathered in a work file in the temporary folder
        // and copied out at Commit.
        m_work = MakeWorkFile(TemporaryFolder(), "brisval-stdout", error);
        if (m_work.empty()) return false;
        m_kind = Kind::StandardOutput;
        return true;
    }
    std::error_code ec;
    fs::path target = name;
    // symlink_status looks at the link itself; weakly_canonical resolves it so that the later
    // rename replaces the file it points to, not the link.
    if (fs::is_symlink(fs::symlink_status(target, ec))) {
        // Written through: the link is the user's, only what it points to changes.
        target = fs::weakly_canonical(target, ec);
        if (ec) {
            error = name + ": " + ec.message();
            return false;
        }
    }
    const fs::file_status st = fs::status(target, ec);
    if (fs::is_directory(st)) {
        error = name + " is a folder, not a file";
        return false;
    }
    // Anything that exists but is neither a folder nor a regular file is written in place by
    // Commit.
    if (fs::exists(st) && !fs::is_regular_file(st)) {
        // A device or FIFO: opened once the content is complete, never renamed over.
        m_work = MakeWorkFile(TemporaryFolder(), "brisval-device", error);
        if (m_work.empty()) return false;
        m_target = target.string();
        m_kind = Kind::Through;
        return true;
    }
    fs::path folder = target.parent_path();
    // A bare name like out.txt has no parent, so its folder is the current one.
    if (folder.empty()) folder = ".";
    if (!fs::is_directory(folder, ec)) {
        error = "the folder " + folder.string() + " does not exist, so " + name + " cannot be written";
        return false;
    }
    // The work file sits in the target's folder so that the rename at Commit stays within one file
    // system.
    m_work = MakeWorkFile(folder, target.filename().string(), error);
    if (m_work.empty()) return false;
    m_target = target.string();
    m_kind = Kind::Replace;
    return true;
}

bool OutputTarget::Commit(std::string& error) {
    bool ok = false;
    switch (m_kind) {
    case Kind::None:
        error = "nothing was prepared to write";
        return false;
    case Kind::Replace: {
        // The data reaches the disk before the name points at it, so a crash leaves either the old
        // file or the complete new one.
        if (!SyncFile(m_work)) {
            error = m_name + ": " + std::strerror(errno);
            break;
        }
        // A replaced file keeps the permissions it had.
        struct stat old {};
        // The work file takes the permission bits of the file it replaces; a new target keeps the
        // mode the work file was created with.
        if (::stat(m_target.c_str(), &old) == 0) ::chmod(m_work.c_str(), old.st_mode & 07777);
        if (::rename(m_work.c_str(), m_target.c_str()) != 0) {
            error = m_name + ": " + std::strerror(errno);
            break;
        }
        // After the rename the work name no longer exists; clearing it leaves Discard nothing to
        // unlink.
        m_work.clear();
        ok = true;
        break;
    }
    case Kind::Through: {
        // The existing target is opened for writing with neither truncation nor creation.
        const int fd = ::open(m_target.c_str(), O_WRONLY | O_CLOEXEC);
        if (fd < 0) {
            error = m_name + ": " + std::strerror(errno);
            break;
        }
        ok = CopyInto(m_work, fd);
        if (!ok) error = m_name + ": " + std::strerror(errno);
        // A close failure counts only when the copy had succeeded, so the first error is the one
        // reported.
        if (::close(fd) != 0 && ok) {
            error = m_name + ": " + std::strerror(errno);
            ok = false;
        }
        break;
    }
    case Kind::StandardOutput:
        // What the program printed before comes first.
        std::cout.flush();
        std::fflush(stdout);
        ok = CopyInto(m_work, STDOUT_FILENO);
        if (!ok) error = "standard output: " + std::string(std::strerror(errno));
        break;
    }
    // Every branch that breaks ends here, and the work file is removed whether the commit
    // succeeded or not.
    Discard();
    return ok;
}

void OutputTarget::Discard() {
    if (!m_work.empty()) ::unlink(m_work.c_str());
    m_work.clear();
}

bool WriteWholeFile(const std::string& name, const std::string& bytes, std::string& error) {
    OutputTarget target;
    // On any early return, target's destructor removes the work file.
    if (!target.Open(name, error)) return false;
    {
        // Writes go to the work file; only Commit touches the named target.
        std::ofstream out(target.WorkPath(), std::ios::binary | std::ios::trunc);
        if (out) out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (out) out.flush();
        if (!out) {
            error = std::strerror(errno);
            return false;
        }
    }
    return target.Commit(error);
}

}  // namespace outside
