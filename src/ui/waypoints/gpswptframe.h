// CGpsWptFrame: the window of one waypoint list, an MDI child that owns its
// document and shows CGpsWptView. Before it closes the view is asked about a
// waypoint being edited; then the document is closed. A list that is open
// already is brought to the top instead of being opened twice.
#pragma once

#include "ui/db/dbframe.h"
#include "waypoints/gpswptdoc.h"

#include <memory>

class QMdiArea;

namespace uiapp {
class CBrisvalQtApp;
}

namespace uiwaypoints {

class CGpsWptView;

class CGpsWptFrame : public uidb::CDBFrame {
    Q_OBJECT
public:
    explicit CGpsWptFrame(std::unique_ptr<waypoints::CGpsWptDoc> doc, QWidget* parent = nullptr);
    ~CGpsWptFrame() override;

    waypoints::CGpsWptDoc& Document() const { return *m_doc; }
    CGpsWptView* View() const { return m_view; }

protected:
    uidb::CDBView* ActiveView() const override;

private:
    std::unique_ptr<waypoints::CGpsWptDoc> m_doc;
    CGpsWptView* m_view;
};

// Opens the waypoint list at path (created from the standard one when it does
// not exist) or brings its window to the top; null when it could not be opened.
CGpsWptFrame* OpenWaypointWindow(QMdiArea& area, const QString& path);
// Makes the waypoint command open a file chooser in the waypoint folder
// (any name: a new one makes a new list), then the list in a window.
void RegisterWaypointWindow(uiapp::CBrisvalQtApp& app);

}  // namespace uiwaypoints
