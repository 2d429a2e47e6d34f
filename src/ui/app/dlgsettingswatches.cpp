#include "dlgsettingswatches.h"

#include "app/brisvalapp.h"

#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QSpinBox>

namespace uiapp {
namespace {

QDoubleSpinBox* Real(QWidget* parent, double lo, double hi, int decimals, double step, const QString& suffix) {
    auto* box = new QDoubleSpinBox(parent);
    box->setRange(lo, hi);
    box->setDecimals(decimals);
    box->setSingleStep(step);
    box->setSuffix(suffix);
    return box;
}

QSpinBox* Whole(QWidget* parent, int lo, int hi, int step, const QString& suffix) {
    auto* box = new QSpinBox(parent);
    box->setRange(lo, hi);
    box->setSingleStep(step);
    box->setSuffix(suffix);
    return box;
}

}  // namespace

CDlgSettingsWatches::CDlgSettingsWatches(SettingsContext context, QWidget* parent)
    : CSettingsPage(parent),
      m_context(std::move(context)),
      m_cpa(Real(this, 0.01, 20.0, 2, 0.1, qtTrId("UNIT_NM"))),
      m_tcpa(Real(this, 0.5, 240.0, 1, 1.0, qtTrId("UNIT_MIN"))),
      m_shallow(Real(this, 0.0, 100.0, 1, 0.1, qtTrId("UNIT_M"))),
      m_radius(Whole(this, 5, 9260, 5, qtTrId("UNIT_M"))),
      m_fixLost(Whole(this, 10, 3600, 10, qtTrId("UNIT_S"))),
      m_aisTimeout(Whole(this, 1, 60, 1, qtTrId("UNIT_MIN"))) {
    setObjectName(QStringLiteral("SettingsWatches"));
    const base::CSettings& s = app::GetApp().Settings();
    m_cpa->setValue(s.GetCpaLimitNm());
    m_tcpa->setValue(s.GetTcpaLimitMin());
    // 0 is "no alarm", said in words.
    m_shallow->setSpecialValueText(qtTrId("SET_SHALLOW_OFF"));
    m_shallow->setValue(s.GetShallowLimitM());
    m_radius->setValue(s.GetAnchorRadiusM());
    m_fixLost->setValue(s.GetAnchorFixLostSec());
    m_aisTimeout->setValue(s.GetAisTimeoutMin());
    auto* form = new QFormLayout(this);
    form->addRow(qtTrId("SET_CPA_LIMIT"), m_cpa);
    form->addRow(qtTrId("SET_TCPA_LIMIT"), m_tcpa);
    form->addRow(qtTrId("SET_AIS_TIMEOUT"), m_aisTimeout);
    form->addRow(qtTrId("SET_SHALLOW_LIMIT"), m_shallow);
    form->addRow(qtTrId("SET_ANCHOR_RADIUS"), m_radius);
    form->addRow(qtTrId("SET_ANCHOR_FIX_LOST"), m_fixLost);
}

bool CDlgSettingsWatches::OnApply() {
    const base::CSettings& s = app::GetApp().Settings();
    const bool ok = s.SetCpaLimitNm(m_cpa->value()) && s.SetTcpaLimitMin(m_tcpa->value()) &&
                    s.SetShallowLimitM(m_shallow->value()) && s.SetAnchorRadiusM(m_radius->value()) &&
                    s.SetAnchorFixLostSec(m_fixLost->value()) && s.SetAisTimeoutMin(m_aisTimeout->value());
    if (!ok) app::Log("The limits of the watches could not be written to the settings file\n", 1);
    if (m_context.watchLimitsChanged) m_context.watchLimitsChanged();
    return true;
}

}  // namespace uiapp
