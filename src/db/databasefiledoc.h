// CDatabaseFileDoc: a database document kept in one file of its own
// (equipment register, waypoint list). Opening copies the standard database
// when the file is missing, checks the file read-only before anything is
// written (a damaged or foreign file stays exactly as it was), and brings an
// older version up to date: compacted, backed up as ".sik", stamped.
// The subclasses say which tables they need, how the version is read and
// stamped, and which record sets they keep.
#pragma once

#include "db/connection.h"
#include "db/databasedoc.h"

#include <functional>
#include <string>

namespace db {

// The skipper's text naming the triggers and views of c's file that the
// program did not make (Connection::ForeignSchema); empty when there are none.
std::string ForeignSchemaProblem(const Connection& c);

class CDatabaseFileDoc : public CDatabaseDoc {
public:
    // The texts that name the kind of file.
    struct Kind {
        const char* stdCopyFailedId;  // text ids shown to the skipper
        const char* openFailedId;
        const char* upgradeNoticeId;
        const char* upgradingId;
        const char* notOurs;    // log: "Not a waypoint database"
        const char* name;       // "waypoint database", when another program holds it
        const char* openedLog;  // log line once the record sets are open
    };
    // The Settings values read while the file is checked.
    struct StoredVersion {
        std::string version;
        std::string dbVersion;
    };

    // Opens path, copying stdPath to it first when it does not exist. False,
    // after telling the skipper why, when the document cannot be used.
    bool OnOpenDocument(const std::string& path, const std::string& stdPath);
    void OnCloseDocument() override;
    bool OpenDBConnection(bool connectOnly);
    // Compacts the file (the connection is closed meanwhile and reopened when it was open).
    bool CompactDatabase();

    bool IsOpen() const { return m_isOpen; }
    const std::string& GetPath() const { return m_path; }
    const std::string& GetLastError() const { return m_lastError; }
    int GetLastErrorCode() const { return m_lastErrorCode; }

protected:
    explicit CDatabaseFileDoc(const Kind& kind);
    ~CDatabaseFileDoc() override;

    // What the file lacks to be one of ours ("no table X"); empty when nothing.
    virtual std::string MissingSchema(Connection& c) = 0;
    virtual void ReadVersion(Connection& c, StoredVersion& stored) = 0;
    virtual bool Outdated(const StoredVersion& stored) = 0;
    // Runs on the connection opened for it; 0 when the file is up to date.
    virtual int Upgrade(const StoredVersion& stored) = 0;
    virtual void KeptAsItIs(const StoredVersion&) {}
    virtual void OpenRecordsets() = 0;
    // Also leaves the document not open.
    virtual void CloseRecordsets() = 0;
    virtual void Reloaded() = 0;

    // The first value of sql; "0.9" (logged) when it cannot be read.
    static std::string QueryVersion(Connection& c, const char* sql);
    // Backs the file up as ".sik", then stamps; 0, 2 (backup failed) or 8 (stamp failed).
    int BackUpAndStamp(const std::string& logLine, const std::function<void()>& stamp);

    std::string m_path;
    bool m_isOpen = false;
    int m_lastErrorCode = 0;
    std::string m_lastError;

private:
    enum class FileState { Ok, NotDatabase, Foreign, Damaged };
    FileState CheckFile(StoredVersion& stored, std::string& problem);
    void ShowOpenFailed(const std::string& why);

    Kind m_kind;
};

}  // namespace db
