// CWatchStation: the watches of the running program: the alarm service with its
// strip and sound, the watch keeper fed by every open monitor, the AIS, anchor
// and barograph windows, and the anchor's distance in the status bar. It lives
// as long as the main window, so the watches and their alarms go on whatever
// window is open or closed.
#pragma once

#include <QObject>
#include <QPointer>

#include <memory>

class QDockWidget;
class QLabel;
class QMdiSubWindow;
class QTimer;
class QWidget;

namespace app {
class CBrisvalApp;
}
namespace base {
class CAlarmService;
}
namespace nmea {
class CWatchKeeper;
}
namespace uicontrols {
class CAlarmBar;
}
namespace uiplatform {
class QtSound;
}

namespace uiapp {

class CMainFrame;

class CWatchStation : public QObject {
    Q_OBJECT
public:
    CWatchStation(CMainFrame& frame, app::CBrisvalApp& core, QObject* parent = nullptr);
    ~CWatchStation() override;

    // Opens the window, or brings it to the front when it is open.
    QWidget* ShowAisWindow();
    QWidget* ShowAnchorWindow();
    QWidget* ShowBarographWindow();
    void SetNight(bool night);
    // Takes the limits from the settings (after the options were applied).
    void ReadLimits();
    // One beat: monitors attached, the watches decided, the windows and the status bar told.
    void Beat();

    base::CAlarmService& Alarms() { return *m_alarms; }
    nmea::CWatchKeeper& Keeper() { return *m_keeper; }
    uicontrols::CAlarmBar* Bar() const { return m_bar; }
    QString AnchorPaneText() const;

private:
    QWidget* Show(QPointer<QMdiSubWindow>& slot, QWidget* content, QSize size);
    QWidget* Existing(QPointer<QMdiSubWindow>& slot);

    CMainFrame& m_frame;
    app::CBrisvalApp& m_core;
    std::unique_ptr<base::CAlarmService> m_alarms;
    std::unique_ptr<nmea::CWatchKeeper> m_keeper;
    std::unique_ptr<uiplatform::QtSound> m_sound;
    QTimer* m_timer;
    // Children of the main window, which may be gone first when the program ends.
    QPointer<QDockWidget> m_dock;
    uicontrols::CAlarmBar* m_bar;
    QPointer<QLabel> m_anchorPane;
    QPointer<QMdiSubWindow> m_ais, m_anchor, m_baro;
    bool m_night = false;
};

}  // namespace uiapp
