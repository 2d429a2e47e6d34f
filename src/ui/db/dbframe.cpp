#include "dbframe.h"

#include "app/brisvalapp.h"
#include "dbview.h"

#include <QCloseEvent>
#include <QMdiArea>

namespace uidb {

CDBFrame::CDBFrame(db::CDatabaseDoc& doc, QWidget* parent) : QMdiSubWindow(parent), m_dbDoc(doc) {
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QString::fromStdString(doc.GetTitle()));
    doc.titleChanged = [this] { setWindowTitle(QString::fromStdString(m_dbDoc.GetTitle())); };
}

void CDBFrame::ShowIn(QMdiArea& area) {
    area.addSubWindow(this);
    if (app::GetApp().Options().documentsMaximized) {
        showMaximized();
    } else {
        show();
    }
}

void CDBFrame::closeEvent(QCloseEvent* e) {
    if (m_closed) {
        e->accept();
        return;
    }
    if (!m_dbDoc.CanCloseFrame(ActiveView())) {
        e->ignore();
        return;
    }
    m_closed = true;
    Closing();
    ActiveView()->OnCloseRequest();
    QMdiSubWindow::closeEvent(e);
}

}  // namespace uidb
