/*
 * Shows the watch keeper's AIS targets in a table above a line about the own ship. The constructor
 * sets up the view over its CAisTargetModel and registers a listener with the keeper that calls
 * Refresh(); the destructor removes that listener by the id it kept. Refresh() writes the own-ship
 * line and hands the keeper's rows to the model together with a predicate that asks the alarm
 * service for a collision alarm on each target.
 */
#include "aiswindow.h"

#include "aistargetmodel.h"

#include "base/alarmservice.h"
#include "nmea/watchkeeper.h"
#include "outside/position.h"

#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QTableView>
#include <QVBoxLayout>

namespace uinmea {

CAisWindow::CAisWindow(nmea::CWatchKeeper& keeper, base::CAlarmService& alarms, QWidget* parent)
    : QWidget(parent),
      m_keeper(keeper),
      m_alarms(alarms),
      m_own(new QLabel(this)),
      m_table(new QTableView(this)),
      m_model(new CAisTargetModel(this)) {
    setObjectName(QStringLiteral("AisWindow"));
    setWindowTitle(qtTrId("AIS_TITLE"));
    m_table->setModel(m_model);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->verticalHeader()->hide();
    m_table->horizontalHeader()->setSectionResizeMode(CAisTargetModel::Name, QHeaderView::Stretch);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_own);
    layout->addWidget(m_table, 1);
    // The listener id is kept so the destructor can unregister it; otherwise the keeper would
    // still call Refresh() on a deleted window.
    m_listener = m_keeper.AddListener([this] { Refresh(); });
    Refresh();
    resize(640, 320);
}

CAisWindow::~CAisWindow() { m_keeper.RemoveListener(m_listener); }

QString CAisWindow::OwnShipText() const { return m_own->text(); }

void CAisWindow::Refresh() {
    // The own motion is optional; it also goes to Rows(), which works the rows out against it.
    const auto own = m_keeper.OwnMotion();
    if (own) {
        const QLocale l;
        const QString pos = QString::fromStdString(outside::CPosition::FromDegrees(own->latDeg, own->lonDeg).GetText());
        // A missing speed or course shows "-" in the own-ship line.
        m_own->setText(qtTrId("AIS_OWN_SHIP")
                           .arg(pos, own->sogKnots ? l.toString(*own->sogKnots, 'f', 1) : QStringLiteral("-"),
                                own->cogDeg ? l.toString(*own->cogDeg, 'f', 0) : QStringLiteral("-"))
                           .arg(m_keeper.Targets().Size()));
    } else {
        m_own->setText(qtTrId("AIS_NO_OWN_FIX").arg(m_keeper.Targets().Size()));
    }
    m_model->Refresh(m_keeper.Targets().Rows(own, m_keeper.NowMs()), [this](std::uint32_t mmsi) {
        // Collision alarms are looked up by the MMSI in decimal text, so they must be raised under
        // that same key.
        return m_alarms.IsRaised(base::AlarmKind::Collision, std::to_string(mmsi));
    });
}

void CAisWindow::SetNight(bool night) { m_model->SetNight(night); }

}  // namespace uinmea
