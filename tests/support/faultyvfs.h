// FaultyVfs: SQLite's own file system with writes that fail on demand.
//
// A thin layer over the real default file system of SQLite, registered as the
// default while the object lives: every database opened meanwhile reads and
// writes its real files through it. Once armed, it lets a given number of
// writes (xWrite, xTruncate, xSync, on any file: database, journal, log) pass
// and fails all later ones, with an I/O error or as a full disk, until healed.
// That is how a test makes a save fail part-way through, which the real disk
// cannot be made to do on demand.
//
// Only one may live at a time; open the connections under test after making
// it (files opened before use the file system they were opened with).
#pragma once

namespace support {

class FaultyVfs {
public:
    enum class Failure { IoError, DiskFull };

    FaultyVfs();
    ~FaultyVfs();
    FaultyVfs(const FaultyVfs&) = delete;
    FaultyVfs& operator=(const FaultyVfs&) = delete;

    // The next `writes` writes succeed, every later one fails.
    void FailAfter(int writes, Failure how = Failure::IoError);
    // Writes succeed again.
    void Heal();
    // Writes seen since the last FailAfter or Heal, and how many of them failed.
    int Writes() const;
    int Failures() const;
};

}  // namespace support
