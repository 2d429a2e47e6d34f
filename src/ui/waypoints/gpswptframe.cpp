#include "gpswptframe.h"

#include "app/brisvalapp.h"
#include "base/paths.h"
#include "gpswptview.h"
#include "ui/app/brisvalqtapp.h"
#include "ui/app/mainframe.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMdiArea>

namespace uiwaypoints {

CGpsWptFrame::CGpsWptFrame(std::unique_ptr<waypoints::CGpsWptDoc> doc, QWidget* parent)
    : CDBFrame(*doc, parent), m_doc(std::move(doc)), m_view(new CGpsWptView(*m_doc, this)) {
    setObjectName(QStringLiteral("GpsWptFrame"));
    setWidget(m_view);
    m_view->InitialUpdate();
    resize(620, 460);
}

CGpsWptFrame::~CGpsWptFrame() {
    m_doc->titleChanged = nullptr;
    // The view leaves the document's listeners while the document still exists.
    delete m_view;
    m_view = nullptr;
    m_doc->OnCloseDocument();
}

uidb::CDBView* CGpsWptFrame::ActiveView() const { return m_view; }

CGpsWptFrame* OpenWaypointWindow(QMdiArea& area, const QString& path) {
    const QString wanted = QFileInfo(path).absoluteFilePath();
    for (QMdiSubWindow* w : area.subWindowList()) {
        auto* frame = qobject_cast<CGpsWptFrame*>(w);
        if (frame && QFileInfo(QString::fromStdString(frame->Document().GetPath())).absoluteFilePath() == wanted) {
            area.setActiveSubWindow(frame);
            return frame;
        }
    }
    auto doc = std::make_unique<waypoints::CGpsWptDoc>();
    if (!doc->OnOpenDocument(wanted.toStdString(), app::GetApp().Paths().GetStdWaypointDbPath())) return nullptr;
    auto* frame = new CGpsWptFrame(std::move(doc));
    frame->ShowIn(area);
    return frame;
}

void RegisterWaypointWindow(uiapp::CBrisvalQtApp& app) {
    app.openWaypoints = [&app] {
        if (!app.MainFrame()) return;
        const QString folder = QString::fromStdString(app.Core().Paths().GetWaypointDir());
        // The folder of the lists may not exist yet on a first start.
        QDir().mkpath(folder);
        const QString title = qtTrId("30041");
        QString path;
        if (app.chooseWaypointFile) {
            path = app.chooseWaypointFile(title, folder);
        } else {
            // A name that does not exist yet makes a new list, so the dialog takes any name.
            QFileDialog dialog(app.MainFrame(), title, folder, qtTrId("WPT_FILTER_MDB"));
            dialog.setFileMode(QFileDialog::AnyFile);
            dialog.setAcceptMode(QFileDialog::AcceptOpen);
            dialog.setDefaultSuffix(QStringLiteral("mdb"));
            if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
                path = dialog.selectedFiles().first();
        }
        if (path.isEmpty()) return;
        OpenWaypointWindow(*app.MainFrame()->MdiArea(), path);
    };
}

}  // namespace uiwaypoints
