#include "compactcommand.h"

#include "logbookdoc.h"
#include "logbookinternal.h"

#include "db/connection.h"

#include <sqlite3.h>

#include <filesystem>
#include <memory>

namespace logbook {
namespace {
void ShowCompactFailure(platform::Ui& ui, const CLogbookDoc& doc) {
    if (doc.WasRefusedInUse()) {
        ui.ShowText(ui.FormatText("SAFE_IN_USE", {CLogbookDoc::GetLogbookPath()}));
    } else if (doc.GetLastErrorCode() == SQLITE_FULL) {
        // The compacted copy found no room: said in words of its own.
        ui.ShowText(ui.FormatText("COMPACT_NO_ROOM"));
    } else {
        ui.ShowMessage(30030);
    }
}
}  // namespace

bool RunCompactCommand(CLogbookDoc* openDocument, bool clearSounds, const std::function<void()>& openLogbook) {
    platform::Ui* ui = detail::GetUi();
    if (ui) ui->SetStatusText(ui->FormatMessage(30032));
    bool ok = false;
    if (openDocument) {
        ok = openDocument->CompactDatabase(clearSounds);
        if (!ok && ui) ShowCompactFailure(*ui, *openDocument);
        if (ui) ui->ClearStatusText();
        return ok;
    }
    {
        auto temporary = std::make_unique<CLogbookDoc>();
        ok = temporary->CompactDatabase(clearSounds);
        if (ui) ui->ClearStatusText();
        if (!ok && ui) ShowCompactFailure(*ui, *temporary);
    }
    if (openLogbook) openLogbook();
    return ok;
}

int CountVoiceNotes(CLogbookDoc* openDocument) {
    static const char* kCount = "SELECT COUNT(*) FROM Eintraege WHERE Sound IS NOT NULL AND length(Sound) > 0";
    try {
        if (openDocument && openDocument->IsOpen() && openDocument->GetConnection()) {
            return static_cast<int>(openDocument->GetConnection()->QueryValue(kCount).AsInt());
        }
        const std::string path = CLogbookDoc::GetLogbookPath();
        std::error_code ec;
        if (!std::filesystem::exists(path, ec)) return 0;  // compaction starts from the empty template
        db::Connection connection;
        connection.Open(path, db::Connection::Mode::ReadOnly);
        return static_cast<int>(connection.QueryValue(kCount).AsInt());
    } catch (...) {
        return -1;
    }
}

}  // namespace logbook
