#include "autobackup.h"

#include "base/application.h"
#include "logbook/archiveprogram.h"
#include "base/errors.h"
#include "base/tempfiles.h"
#include "db/connection.h"
#include "platform/shell.h"

#include <unistd.h>

#include <filesystem>

namespace logbook {
namespace fs = std::filesystem;

namespace {

// Beside the logbook in a folder only the user can read; a copy left by a killed run goes at the next start.
std::string NewSnapshotPath(const std::string& database) {
    return base::NewTempPath(fs::path(database).parent_path().string(), "autobackup", ".mdb");
}

}  // namespace

CAutoBackup::CAutoBackup() = default;

CAutoBackup::~CAutoBackup() {
    if (m_worker.joinable()) m_worker.join();
    if (m_state == State::Copying) RemoveSnapshot();
    if (m_process && m_process->IsRunning()) {
        // The program still reads the copy; give it a moment, and leave the copy to it otherwise.
        if (!m_process->WaitForFinished(10000)) {
            base::Log("Automatic backup still running at exit; its copy " + m_snapshot + " stays\n", 1);
            m_process.reset();
            return;
        }
    }
    if (m_state == State::Compressing) RemoveSnapshot();
}

void CAutoBackup::Request(const Job& job) {
    Poll();
    if (m_state != State::Idle) {
        m_pending = job;
        return;
    }
    Launch(job);
}

void CAutoBackup::Launch(Job job) {
    m_job = std::move(job);
    m_pending.reset();
    m_copyError.clear();
    try {
        m_snapshot = NewSnapshotPath(m_job.database);
    } catch (const std::exception& e) {
        m_snapshot.clear();
        m_copyError = e.what();
    }
    m_copyDone = false;
    m_state = State::Copying;
    const std::string database = m_job.database;
    const std::string snapshot = m_snapshot;
    m_worker = std::thread([this, database, snapshot] {
        if (snapshot.empty()) {
            m_copyDone.store(true, std::memory_order_release);
            return;
        }
        try {
            db::Connection source;
            source.Open(database, db::Connection::Mode::ReadOnly);
            source.BackupTo(snapshot);
            source.Close();
        } catch (const std::exception& e) {
            m_copyError = e.what();
            if (m_copyError.empty()) m_copyError = "copy failed";
        } catch (...) {
            m_copyError = "Unknown Exception";
        }
        m_copyDone.store(true, std::memory_order_release);
    });
}

void CAutoBackup::Poll() {
    if (m_state == State::Copying && m_copyDone.load(std::memory_order_acquire)) {
        m_worker.join();
        StartProgram();
    }
    if (m_state == State::Compressing && m_process && !m_process->IsRunning()) {
        const auto code = m_process->ExitCode();
        if (!code || *code != 0) {
            ++m_failed;
            base::Log("Automatic backup to " + m_job.target + " failed, exit status " +
                         (code ? std::to_string(*code) : std::string("none")) + "\n",
                     1);
        }
        m_process.reset();
        RemoveSnapshot();
        m_state = State::Idle;
    }
    if (m_state == State::Idle && m_pending) Launch(*m_pending);
}

void CAutoBackup::Finish() {
    if (m_state == State::Copying) {
        m_worker.join();
        StartProgram();
    }
}

void CAutoBackup::StartProgram() {
    if (!m_copyError.empty()) {
        ++m_failed;
        base::Log("Automatic backup: the copy of " + m_job.database + " failed\n\tErrordesc.: " + m_copyError + "\n", 1);
        RemoveSnapshot();
        m_state = State::Idle;
        return;
    }
    const std::vector<std::string> args = {"-z", m_snapshot, m_job.target};
    m_process = StartArchiveProgram("backup", m_job.program, args, m_job.folder);
    if (!m_process) {
        ++m_failed;
        base::Log("Automatic backup: the program " + m_job.program + " could not be started\n", 1);
        RemoveSnapshot();
        m_state = State::Idle;
        return;
    }
    ++m_started;
    m_state = State::Compressing;
}

void CAutoBackup::RemoveSnapshot() {
    if (m_snapshot.empty()) return;
    std::error_code ec;
    fs::remove(m_snapshot, ec);
    m_snapshot.clear();
}

}  // namespace logbook
