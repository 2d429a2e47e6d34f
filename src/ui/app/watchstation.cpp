#include "watchstation.h"

#include "mainframe.h"

#include "app/brisvalapp.h"
#include "base/alarmservice.h"
#include "nmea/watchkeeper.h"
#include "ui/controls/alarmbar.h"
#include "ui/nmea/aiswindow.h"
#include "ui/nmea/anchorwindow.h"
#include "ui/nmea/barographwindow.h"
#include "ui/platform/qtsound.h"

#include <QDockWidget>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QStatusBar>
#include <QTimer>

namespace uiapp {

CWatchStation::CWatchStation(CMainFrame& frame, app::CBrisvalApp& core, QObject* parent)
    : QObject(parent),
      m_frame(frame),
      m_core(core),
      m_alarms(std::make_unique<base::CAlarmService>(*core.GetClock())),
      m_keeper(std::make_unique<nmea::CWatchKeeper>(*m_alarms, *core.GetClock(), core.Paths().GetDataDir())),
      m_sound(std::make_unique<uiplatform::QtSound>()),
      m_timer(new QTimer(this)),
      m_dock(new QDockWidget(&frame)),
      m_bar(new uicontrols::CAlarmBar(*m_alarms, m_dock)),
      m_anchorPane(new QLabel(&frame)) {
    const std::string sound = core.Paths().GetProgramDir() + "alarm.wav";
    m_alarms->SetSoundPlayer([this, sound] {
        // Without a sound card the strip alone must do; that is said once in the log.
        if (!m_sound->CanPlay() || !m_sound->PlayWavFile(sound)) {
            static bool told = false;
            if (!told) app::Log("The alarm sound cannot be played: " + sound + "\n", 1);
            told = true;
        }
    });
    // The strip sits above every window and cannot be closed, moved or floated away.
    m_dock->setObjectName(QStringLiteral("AlarmDock"));
    m_dock->setFeatures(QDockWidget::NoDockWidgetFeatures);
    m_dock->setTitleBarWidget(new QWidget(m_dock));
    m_dock->setWidget(m_bar);
    frame.addDockWidget(Qt::TopDockWidgetArea, m_dock);
    m_dock->setVisible(!m_alarms->Alarms().empty());
    m_alarms->AddListener([this] {
        if (m_dock) m_dock->setVisible(!m_alarms->Alarms().empty());
    });
    m_anchorPane->setObjectName(QStringLiteral("AnchorPane"));
    frame.statusBar()->addPermanentWidget(m_anchorPane);
    ReadLimits();
    connect(m_timer, &QTimer::timeout, this, &CWatchStation::Beat);
    m_timer->start(1000);
    Beat();
}

CWatchStation::~CWatchStation() {
    // The windows and the strip listen to the keeper and the service: they go first.
    for (auto* slot : {&m_ais, &m_anchor, &m_baro}) delete slot->data();
    delete m_dock.data();
    delete m_anchorPane.data();
}

void CWatchStation::ReadLimits() {
    const base::CSettings& s = m_core.Settings();
    nmea::WatchLimits limits;
    limits.cpaNm = s.GetCpaLimitNm();
    limits.tcpaMin = s.GetTcpaLimitMin();
    if (const double shallow = s.GetShallowLimitM(); shallow > 0.0) limits.shallowM = shallow;
    limits.fixLostS = s.GetAnchorFixLostSec();
    limits.aisTimeoutMin = s.GetAisTimeoutMin();
    m_keeper->SetLimits(limits);
}

void CWatchStation::Beat() {
    m_keeper->AttachAll(m_core.GetNmeaMonDocManager().GetMonitors());
    m_keeper->Tick();
    if (!m_anchorPane) return;
    const QString pane = uinmea::AnchorStatusText(*m_keeper);
    m_anchorPane->setText(pane);
    m_anchorPane->setVisible(!pane.isEmpty());
}

QString CWatchStation::AnchorPaneText() const {
    return m_anchorPane && !m_anchorPane->isHidden() ? m_anchorPane->text() : QString();
}

QWidget* CWatchStation::Existing(QPointer<QMdiSubWindow>& slot) {
    if (!slot) return nullptr;
    slot->showNormal();
    m_frame.MdiArea()->setActiveSubWindow(slot);
    return slot->widget();
}

QWidget* CWatchStation::Show(QPointer<QMdiSubWindow>& slot, QWidget* content, QSize size) {
    content->setAttribute(Qt::WA_DeleteOnClose);
    slot = m_frame.MdiArea()->addSubWindow(content);
    slot->setAttribute(Qt::WA_DeleteOnClose);
    slot->resize(size);
    slot->show();
    m_frame.MdiArea()->setActiveSubWindow(slot);
    return content;
}

QWidget* CWatchStation::ShowAisWindow() {
    if (QWidget* w = Existing(m_ais)) return w;
    auto* w = new uinmea::CAisWindow(*m_keeper, *m_alarms);
    w->SetNight(m_night);
    return Show(m_ais, w, {660, 360});
}

QWidget* CWatchStation::ShowAnchorWindow() {
    if (QWidget* w = Existing(m_anchor)) return w;
    auto* w = new uinmea::CAnchorWindow(*m_keeper, m_core.Settings().GetAnchorRadiusM());
    w->SetNight(m_night);
    return Show(m_anchor, w, {380, 500});
}

QWidget* CWatchStation::ShowBarographWindow() {
    if (QWidget* w = Existing(m_baro)) return w;
    auto* w = new uinmea::CBarographWindow(*m_keeper);
    w->SetNight(m_night);
    return Show(m_baro, w, {660, 400});
}

void CWatchStation::SetNight(bool night) {
    m_night = night;
    m_bar->SetNight(night);
    if (m_ais) static_cast<uinmea::CAisWindow*>(m_ais->widget())->SetNight(night);
    if (m_anchor) static_cast<uinmea::CAnchorWindow*>(m_anchor->widget())->SetNight(night);
    if (m_baro) static_cast<uinmea::CBarographWindow*>(m_baro->widget())->SetNight(night);
}

}  // namespace uiapp
