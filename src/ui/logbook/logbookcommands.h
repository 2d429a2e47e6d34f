// CLogbookCommands: the main window's Logbook menu and toolbar buttons for one
// logbook window. While that window is the current window of the MDI area the
// menu is shown, its commands are enabled as the input view allows and reach
// the window; the mode items are checked after the logbook's automatic-entry
// mode and the proposal item while interval entries are proposed. Otherwise,
// and once the window is gone, the menu is hidden and its commands disabled.
#pragma once

#include <QObject>
#include <QPointer>

class QMdiSubWindow;

namespace uiapp {
class CMainFrame;
}

namespace uilogbook {

class CLogbookFrame;
class CLogbookInputView;

class CLogbookCommands : public QObject {
    Q_OBJECT
public:
    // Lives as long as the frame (it becomes the frame's child).
    CLogbookCommands(uiapp::CMainFrame& main, CLogbookFrame& frame);
    ~CLogbookCommands() override;

    bool IsActive() const { return m_active; }
    // Enabled and checked states after the window's and the logbook's state.
    void Update();

private:
    void OnSubWindowActivated(QMdiSubWindow* window);
    void SetActive(bool active);

    QPointer<uiapp::CMainFrame> m_main;
    CLogbookFrame& m_frame;
    // Gone before this object while the window is destroyed.
    QPointer<CLogbookInputView> m_view;
    bool m_active = false;
};

}  // namespace uilogbook
