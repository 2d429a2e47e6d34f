// CAutoBackup: the automatic backup of the open logbook after a stored entry.
//
// The external program must never read a database that is being written, so
// a consistent copy is taken first with SQLite's backup API, on a connection of
// its own in a worker thread (the entry that asked for the backup is not held
// up by copying a large file); the configured program then compresses that
// copy, started with an argument list, and the copy is removed once the program
// has finished.
//
// States: idle -> copying (worker thread) -> compressing (program running) -> idle.
// One backup at a time: a request while one runs is kept (the last one wins)
// and served when the running one ends, so the newest state is backed up.
// Everything except the copy itself runs on the user-interface thread, in
// Request, Poll and Finish; the worker touches nothing but its own connection
// and the result fields it hands back through m_copyDone.
#pragma once

#include <atomic>
#include <memory>
#include <optional>
#include <string>
#include <thread>

namespace platform {
class Process;
}

namespace logbook {

class CAutoBackup {
public:
    struct Job {
        std::string database;  // the live logbook file
        std::string program;   // the backup program, resolved
        std::string target;    // the archive to write
        std::string folder;    // the backup folder (the program's working folder in the design)
    };

    CAutoBackup();
    ~CAutoBackup();
    CAutoBackup(const CAutoBackup&) = delete;
    CAutoBackup& operator=(const CAutoBackup&) = delete;

    // Starts a backup, or keeps it for later while one runs.
    void Request(const Job& job);
    // Moves the running backup on: starts the program once the copy is ready,
    // removes the copy when the program has finished, serves a kept request.
    void Poll();
    // Waits for a copy in progress and starts its program, so that the database
    // file may be closed or replaced afterwards.
    void Finish();

    bool IsIdle() const { return m_state == State::Idle && !m_pending; }
    bool IsCopying() const { return m_state == State::Copying; }
    // The copy the running program reads; empty when none.
    const std::string& GetSnapshotPath() const { return m_snapshot; }
    // How many programs were started, how many copies failed (for tests and the log).
    int GetStartedCount() const { return m_started; }
    int GetFailedCount() const { return m_failed; }

private:
    enum class State { Idle, Copying, Compressing };
    void Launch(Job job);
    void StartProgram();
    void RemoveSnapshot();

    State m_state = State::Idle;
    Job m_job;
    std::optional<Job> m_pending;
    std::string m_snapshot;
    std::thread m_worker;
    std::atomic<bool> m_copyDone{false};
    std::string m_copyError;  // written by the worker before m_copyDone
    std::unique_ptr<platform::Process> m_process;
    int m_started = 0;
    int m_failed = 0;
};

}  // namespace logbook
