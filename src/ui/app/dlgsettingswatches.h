// CDlgSettingsWatches: the Watches page of the options: the limits of the
// collision, shallow-water and anchor alarms, and how long an AIS target that
// fell silent stays in the list.
#pragma once

#include "settingssheet.h"

class QDoubleSpinBox;
class QSpinBox;

namespace uiapp {

class CDlgSettingsWatches : public CSettingsPage {
    Q_OBJECT
public:
    explicit CDlgSettingsWatches(SettingsContext context, QWidget* parent = nullptr);
    bool OnApply() override;

    QDoubleSpinBox* CpaLimit() const { return m_cpa; }
    QDoubleSpinBox* TcpaLimit() const { return m_tcpa; }
    QDoubleSpinBox* ShallowLimit() const { return m_shallow; }
    QSpinBox* AnchorRadius() const { return m_radius; }
    QSpinBox* FixLost() const { return m_fixLost; }
    QSpinBox* AisTimeout() const { return m_aisTimeout; }

private:
    SettingsContext m_context;
    QDoubleSpinBox* m_cpa;
    QDoubleSpinBox* m_tcpa;
    QDoubleSpinBox* m_shallow;
    QSpinBox* m_radius;
    QSpinBox* m_fixLost;
    QSpinBox* m_aisTimeout;
};

}  // namespace uiapp
