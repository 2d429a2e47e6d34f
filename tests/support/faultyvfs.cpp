// A file system for SQLite that forwards to the real one and fails writes on demand.
#include "faultyvfs.h"

#include <sqlite3.h>

#include <cstring>
#include <stdexcept>

namespace support {

namespace {

struct State {
    sqlite3_vfs* real = nullptr;
    bool armed = false;
    int allowed = 0;
    int writes = 0;
    int failures = 0;
    int failCode = SQLITE_IOERR_WRITE;
    bool alive = false;
};
State g;

// Counts one write; the error code when it is to fail, SQLITE_OK otherwise.
int Admit(int ioErr) {
    ++g.writes;
    if (!g.armed || g.writes <= g.allowed) return SQLITE_OK;
    ++g.failures;
    return g.failCode == SQLITE_FULL ? SQLITE_FULL : ioErr;
}

struct File {
    sqlite3_file base;
    sqlite3_file* real;  // lives right behind this struct
};

sqlite3_file* Real(sqlite3_file* f) { return reinterpret_cast<File*>(f)->real; }

int Close(sqlite3_file* f) { return Real(f)->pMethods->xClose(Real(f)); }
int Read(sqlite3_file* f, void* buf, int n, sqlite3_int64 off) { return Real(f)->pMethods->xRead(Real(f), buf, n, off); }
int Write(sqlite3_file* f, const void* buf, int n, sqlite3_int64 off) {
    if (const int rc = Admit(SQLITE_IOERR_WRITE); rc != SQLITE_OK) return rc;
    return Real(f)->pMethods->xWrite(Real(f), buf, n, off);
}
int Truncate(sqlite3_file* f, sqlite3_int64 size) {
    if (const int rc = Admit(SQLITE_IOERR_TRUNCATE); rc != SQLITE_OK) return rc;
    return Real(f)->pMethods->xTruncate(Real(f), size);
}
int Sync(sqlite3_file* f, int flags) {
    if (const int rc = Admit(SQLITE_IOERR_FSYNC); rc != SQLITE_OK) return rc;
    return Real(f)->pMethods->xSync(Real(f), flags);
}
int FileSize(sqlite3_file* f, sqlite3_int64* size) { return Real(f)->pMethods->xFileSize(Real(f), size); }
int Lock(sqlite3_file* f, int level) { return Real(f)->pMethods->xLock(Real(f), level); }
int Unlock(sqlite3_file* f, int level) { return Real(f)->pMethods->xUnlock(Real(f), level); }
int CheckReserved(sqlite3_file* f, int* out) { return Real(f)->pMethods->xCheckReservedLock(Real(f), out); }
int FileControl(sqlite3_file* f, int op, void* arg) { return Real(f)->pMethods->xFileControl(Real(f), op, arg); }
int SectorSize(sqlite3_file* f) { return Real(f)->pMethods->xSectorSize(Real(f)); }
int Device(sqlite3_file* f) { return Real(f)->pMethods->xDeviceCharacteristics(Real(f)); }
int ShmMap(sqlite3_file* f, int page, int size, int extend, void volatile** out) {
    return Real(f)->pMethods->xShmMap(Real(f), page, size, extend, out);
}
int ShmLock(sqlite3_file* f, int offset, int n, int flags) { return Real(f)->pMethods->xShmLock(Real(f), offset, n, flags); }
void ShmBarrier(sqlite3_file* f) { Real(f)->pMethods->xShmBarrier(Real(f)); }
int ShmUnmap(sqlite3_file* f, int deleteFlag) { return Real(f)->pMethods->xShmUnmap(Real(f), deleteFlag); }
int Fetch(sqlite3_file* f, sqlite3_int64 off, int amount, void** out) {
    return Real(f)->pMethods->xFetch(Real(f), off, amount, out);
}
int Unfetch(sqlite3_file* f, sqlite3_int64 off, void* p) { return Real(f)->pMethods->xUnfetch(Real(f), off, p); }

// Version 1 methods for files whose real methods are version 1 (temporary files
// may be), version 3 for the others: the shared-memory and mapping calls are only
// offered when the real file has them.
const sqlite3_io_methods kMethods1 = {1,        Close,         Read,        Write,      Truncate,   Sync,
                                      FileSize, Lock,          Unlock,      CheckReserved, FileControl, SectorSize,
                                      Device,   nullptr,       nullptr,     nullptr,    nullptr,    nullptr,
                                      nullptr};
const sqlite3_io_methods kMethods3 = {3,        Close,         Read,        Write,      Truncate,   Sync,
                                      FileSize, Lock,          Unlock,      CheckReserved, FileControl, SectorSize,
                                      Device,   ShmMap,        ShmLock,     ShmBarrier, ShmUnmap,   Fetch,
                                      Unfetch};

int Open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* f, int flags, int* outFlags) {
    auto* file = reinterpret_cast<File*>(f);
    file->real = reinterpret_cast<sqlite3_file*>(file + 1);
    std::memset(file->real, 0, static_cast<size_t>(g.real->szOsFile));
    const int rc = g.real->xOpen(g.real, name, file->real, flags, outFlags);
    if (!file->real->pMethods) {
        file->base.pMethods = nullptr;
        return rc;
    }
    file->base.pMethods = file->real->pMethods->iVersion >= 3 ? &kMethods3 : &kMethods1;
    return rc;
}

int Delete(sqlite3_vfs*, const char* name, int sync) { return g.real->xDelete(g.real, name, sync); }
int Access(sqlite3_vfs*, const char* name, int flags, int* out) { return g.real->xAccess(g.real, name, flags, out); }
int FullPath(sqlite3_vfs*, const char* name, int n, char* out) { return g.real->xFullPathname(g.real, name, n, out); }
void* DlOpen(sqlite3_vfs*, const char* name) { return g.real->xDlOpen(g.real, name); }
void DlError(sqlite3_vfs*, int n, char* msg) { g.real->xDlError(g.real, n, msg); }
void (*DlSym(sqlite3_vfs*, void* h, const char* sym))(void) { return g.real->xDlSym(g.real, h, sym); }
void DlClose(sqlite3_vfs*, void* h) { g.real->xDlClose(g.real, h); }
int Randomness(sqlite3_vfs*, int n, char* out) { return g.real->xRandomness(g.real, n, out); }
int Sleep(sqlite3_vfs*, int us) { return g.real->xSleep(g.real, us); }
int CurrentTime(sqlite3_vfs*, double* out) { return g.real->xCurrentTime(g.real, out); }
int LastError(sqlite3_vfs*, int n, char* out) { return g.real->xGetLastError(g.real, n, out); }
int CurrentTime64(sqlite3_vfs*, sqlite3_int64* out) { return g.real->xCurrentTimeInt64(g.real, out); }

sqlite3_vfs g_vfs;

}  // namespace

FaultyVfs::FaultyVfs() {
    if (g.alive) throw std::logic_error("only one FaultyVfs at a time");
    g = State();
    g.real = sqlite3_vfs_find(nullptr);
    if (!g.real) throw std::runtime_error("SQLite has no default file system");
    std::memset(&g_vfs, 0, sizeof g_vfs);
    g_vfs.iVersion = 2;
    g_vfs.szOsFile = static_cast<int>(sizeof(File)) + g.real->szOsFile;
    g_vfs.mxPathname = g.real->mxPathname;
    g_vfs.zName = "brisval-faulty";
    g_vfs.xOpen = Open;
    g_vfs.xDelete = Delete;
    g_vfs.xAccess = Access;
    g_vfs.xFullPathname = FullPath;
    g_vfs.xDlOpen = DlOpen;
    g_vfs.xDlError = DlError;
    g_vfs.xDlSym = DlSym;
    g_vfs.xDlClose = DlClose;
    g_vfs.xRandomness = Randomness;
    g_vfs.xSleep = Sleep;
    g_vfs.xCurrentTime = CurrentTime;
    g_vfs.xGetLastError = LastError;
    g_vfs.xCurrentTimeInt64 = CurrentTime64;
    sqlite3_vfs_register(&g_vfs, 1);
    g.alive = true;
}

FaultyVfs::~FaultyVfs() {
    sqlite3_vfs_unregister(&g_vfs);
    sqlite3_vfs_register(g.real, 1);
    g.alive = false;
}

void FaultyVfs::FailAfter(int writes, Failure how) {
    g.armed = true;
    g.allowed = writes;
    g.writes = 0;
    g.failures = 0;
    g.failCode = how == Failure::DiskFull ? SQLITE_FULL : SQLITE_IOERR_WRITE;
}

void FaultyVfs::Heal() {
    g.armed = false;
    g.writes = 0;
    g.failures = 0;
}

int FaultyVfs::Writes() const { return g.writes; }
int FaultyVfs::Failures() const { return g.failures; }

}  // namespace support
