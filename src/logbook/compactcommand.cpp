#include "compactcommand.h"

#include "logbookdoc.h"
#include "logbookinternal.h"

#include <memory>

namespace logbook {

bool RunCompactCommand(CLogbookDoc* openDocument, bool clearSounds, const std::function<void()>& openLogbook) {
    platform::Ui* ui = detail::GetUi();
    if (ui) ui->SetStatusText(ui->FormatMessage(30032));
    bool ok = false;
    if (openDocument) {
        ok = openDocument->CompactDatabase(clearSounds);
        if (!ok && ui) ui->ShowMessage(30030);
        if (ui) ui->ClearStatusText();
        return ok;
    }
    {
        auto temporary = std::make_unique<CLogbookDoc>();
        ok = temporary->CompactDatabase(clearSounds);
        if (ui) ui->ClearStatusText();
        if (!ok && ui) ui->ShowMessage(30030);
    }
    if (openLogbook) openLogbook();
    return ok;
}

}  // namespace logbook
