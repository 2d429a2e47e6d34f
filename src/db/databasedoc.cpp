/*
 * Implements the shared database document: the connection exists from construction, statement
 * failures of any exception type become a returned result instead of a thrown one, and the frame
 * close check settles a grid view's pending edits first.
 */
#include "databasedoc.h"

#include "base/application.h"
#include "base/errors.h"
#include "platform/ui.h"

namespace db {

CDatabaseDoc::CDatabaseDoc() : m_connection(std::make_shared<Connection>()) {}

CDatabaseDoc::~CDatabaseDoc() = default;

base::OpResult CDatabaseDoc::ExecuteStatement(const std::string& sql, const std::vector<Value>& params,
                                              Recordset* requery) {
    try {
        m_connection->Execute(sql, params);
        if (requery) requery->Requery();
        return {};
    } catch (...) {
        // Reached both when the statement throws, so the requery is skipped, and when the requery
        // itself throws after the statement took effect.
        const base::ErrorInfo info = base::ClassifyException(std::current_exception(), base::GetUi());
        base::Log("Statement failed: " + sql + "\n\tErrordesc.: " + info.text + "\n", 1);
        return base::OpResult::Failed(info.text, 30798, {sql, info.text});
    }
}

bool CDatabaseDoc::CanCloseFrame(IGridEditor* activeView) {
    if (activeView && activeView->HasUnsavedChanges()) {
        platform::Ui* ui = base::GetUi();
        // Without a UI the answer counts as no, so the edits are discarded.
        if (ui && ui->AskYesNo(30885)) {
            if (!activeView->SaveChanges()) return false;
        } else {
            activeView->DiscardChanges();
        }
    }
    return true;
}

}  // namespace db
