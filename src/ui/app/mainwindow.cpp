#include "mainwindow.h"

#include "app/brisvalapp.h"

#include <QMdiArea>
#include <QStatusBar>

namespace uiapp {

CMainFrame::CMainFrame(QWidget* parent) : QMainWindow(parent), m_mdi(new QMdiArea(this)) {
    setWindowTitle(QString::fromLatin1(app::CBrisvalApp::ProductName()));
    setCentralWidget(m_mdi);
    statusBar();
}

void CMainFrame::SetStatusText(const QString& text) { statusBar()->showMessage(text); }

}  // namespace uiapp
