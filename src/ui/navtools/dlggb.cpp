/*
 * Reduces a sextant altitude of a chosen body to an observed altitude and a total correction. The
 * constructor builds the kind buttons, the date, altitude, limb, eye height, index and parallax
 * inputs and the result labels, then starts on the Sun. OnBodyKind sets the parallax field and the
 * default limb for the kind. OnCompute validates every input and feeds it to
 * celvadra::CSextantMeasurement, adding a semi-diameter when the precise ephemeris engine is
 * chosen, then shows the two results.
 */
#include "dlggb.h"

#include "app/astrozone.h"
#include "app/brisvalapp.h"
#include "astro/ephemeriden.h"
#include "astro/sextantmeasurement.h"
#include "navcommon.h"
#include "platform/clock.h"
#include "ui/controls/extedit.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <cmath>

namespace uinavtools {

using celvadra::StarType;

namespace {
// Degrees to radians; OnCompute uses it to turn arc minutes into radians and back.
constexpr double kRadPerDegree = 3.14159265358979323846 / 180.0;
}  // namespace

CDlgGb::CDlgGb(QWidget* parent) : QDialog(parent) {
    setWindowTitle(qtTrId("NAVA_GB_TITLE"));
    m_kindGroup = new QButtonGroup(this);
    auto* kindBox = new QGroupBox(qtTrId("NAVA_BODY"), this);
    auto* kindLayout = new QGridLayout(kindBox);
    const char* names[] = {"NAVA_SUN", "NAVA_MOON", "NAVA_PLANET", "NAVA_STAR"};
    for (int k = 0; k < 4; ++k) {
        m_kinds[k] = new QRadioButton(qtTrId(names[k]), kindBox);
        m_kinds[k]->setObjectName(QString::number(1002 + k));
        m_kindGroup->addButton(m_kinds[k], k);
        kindLayout->addWidget(m_kinds[k], k / 2, k % 2);
    }
    connect(m_kindGroup, &QButtonGroup::idClicked, this, [this](int k) { OnBodyKind(static_cast<StarType>(k)); });

    m_date = new CDayMonthEdit(this);
    m_date->setObjectName(QStringLiteral("1016"));
    // Defaults to the current UTC date from the application clock.
    m_date->SetValue(app::GetApp().GetClock()->NowUtc());
    m_altitude = new uicontrols::CAngleEdit(this, 4, 0.0, 90.0);
    m_altitude->setObjectName(QStringLiteral("1015"));
    m_altitude->SetValue(0.0);
    m_eye = new uicontrols::CNumEdit(this, 1, 0.0, 1000.0);
    m_eye->setObjectName(QStringLiteral("1014"));
    m_eye->SetValue(3.0);
    m_index = new uicontrols::CNumEdit(this, 1, -60.0, 60.0);
    m_index->setObjectName(QStringLiteral("1018"));
    m_index->SetValue(0.0);
    m_parallax = new uicontrols::CNumEdit(this, 1, 0.0, 70.0);
    m_parallax->setObjectName(QStringLiteral("1017"));
    m_parallax->SetValue(0.0);
    m_limb = new QComboBox(this);
    m_limb->setObjectName(QStringLiteral("1057"));
    // Item order must match celvadra::LimbType, because OnBodyKind and OnCompute convert directly
    // between the index and that enum.
    for (const char* id : {"NAVA_LIMB_LOWER", "NAVA_LIMB_UPPER", "NAVA_LIMB_CENTRE"}) m_limb->addItem(qtTrId(id));
    m_limb->setCurrentIndex(0);
    m_observed = new QLabel(this);
    m_observed->setObjectName(QStringLiteral("1021"));
    m_correction = new QLabel(this);
    m_correction->setObjectName(QStringLiteral("1013"));

    auto* form = new QFormLayout;
    form->addRow(qtTrId("NAVA_DATE_DAY_MONTH"), m_date);
    form->addRow(qtTrId("NAVA_SEXTANT_ALTITUDE"), m_altitude);
    form->addRow(qtTrId("NAVA_LIMB"), m_limb);
    form->addRow(qtTrId("NAVA_EYE_HEIGHT"), m_eye);
    form->addRow(qtTrId("NAVA_INDEX_ERROR"), m_index);
    form->addRow(qtTrId("NAVA_HP_ARCMIN"), m_parallax);
    auto* results = new QGroupBox(qtTrId("NAVA_RESULTS"), this);
    auto* resultForm = new QFormLayout(results);
    resultForm->addRow(qtTrId("NAVA_OBSERVED_ALTITUDE"), m_observed);
    resultForm->addRow(qtTrId("NAVA_TOTAL_CORRECTION"), m_correction);

    auto* compute = new QPushButton(qtTrId("NAVA_COMPUTE"), this);
    compute->setObjectName(QStringLiteral("1000"));
    compute->setDefault(true);
    connect(compute, &QPushButton::clicked, this, &CDlgGb::OnCompute);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    buttons->addButton(compute, QDialogButtonBox::ActionRole);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* main = new QVBoxLayout(this);
    main->addWidget(kindBox);
    main->addLayout(form);
    main->addWidget(results);
    main->addWidget(buttons);
    // setChecked fires no idClicked, so the Sun's settings are applied by calling OnBodyKind
    // directly.
    m_kinds[0]->setChecked(true);
    OnBodyKind(celvadra::Sun);
    m_altitude->setFocus();
}

void CDlgGb::OnBodyKind(StarType kind) {
    // The Moon's parallax is large and changes; a planet's is entered from the almanac.
    const bool parallax = kind == celvadra::Moon || kind == celvadra::Planet;
    // The Moon starts at 55'. The Sun and stars get 0 in a locked, disabled field, so their
    // parallax is 0 at compute time.
    m_parallax->SetValue(kind == celvadra::Moon ? 55.0 : 0.0);
    m_parallax->SetLocked(!parallax);
    m_parallax->setEnabled(parallax);
    // The Sun and Moon default to the lower limb, planets and stars to the centre.
    m_limb->setCurrentIndex(kind == celvadra::Sun || kind == celvadra::Moon ? celvadra::LowerLimb : celvadra::Centre);
}

QString CDlgGb::ObservedAltitudeText() const { return m_observed->text(); }
QString CDlgGb::TotalCorrectionText() const { return m_correction->text(); }

void CDlgGb::OnCompute() {
    // Every field is needed; the first empty or out-of-range one takes the focus.
    if (m_date->IsEmpty() || !m_date->Validate()) return m_date->setFocus();
    for (uicontrols::CNumEdit* field : {static_cast<uicontrols::CNumEdit*>(m_altitude), m_eye, m_index, m_parallax}) {
        if (field->IsEmpty() || !field->Validate()) return field->setFocus();
    }
    // No checked button (-1) falls back to kind 0.
    const auto kind = static_cast<StarType>(std::max(0, m_kindGroup->checkedId()));
    celvadra::CSextantMeasurement m;
    const outside::CSystemTime date = *m_date->GetValue();
    // Each GetValue below is dereferenced, which the checks above allow.
    const double index = IndexErrorFromCorrection(*m_index->GetValue());
    const auto limb = static_cast<celvadra::LimbType>(m_limb->currentIndex());
    if (app::ChosenEphemerisEngine(app::GetApp()) == celvadra::PreciseEngine) {
        // The semi-diameter a sight of the fix window would get: the Sun's from the
        // precise ephemeris at noon UT of the day, the Moon's from the parallax entered.
        double sd = 0.0;
        // For the Sun, this is the semi-diameter at noon UT of the entered day, or 0 if SetDatum
        // fails; planets and stars keep 0.
        if (kind == celvadra::Sun) {
            celvadra::CEphemeriden eph;
            eph.SetEngine(celvadra::PreciseEngine);
            const outside::CSystemTime noon(date.GetYear(), date.GetMonth(), date.GetDay(), 12, 0, 0);
            if (eph.SetDatum(noon, celvadra::Sun, "") == celvadra::AstroOk) sd = eph.GetSDInMinutes();
        } else if (kind == celvadra::Moon) {
            // Semi-diameter in arc minutes from the parallax entered: 55' gives asin(0.2725076 ×
            // sin 0.9167°) ≈ 0.2498°, about 15.0'.
            sd = std::asin(0.2725076 * std::sin(*m_parallax->GetValue() / 60.0 * kRadPerDegree)) / kRadPerDegree * 60.0;
        }
        m.SetMeasurement(kind, *m_altitude->GetValueRadians(), *m_eye->GetValue(), index, date, *m_parallax->GetValue(),
                         limb, sd);
    } else {
        // Other engines get no semi-diameter argument.
        m.SetMeasurement(kind, *m_altitude->GetValueRadians(), *m_eye->GetValue(), index, date, *m_parallax->GetValue(),
                         limb);
    }
    m_lastGb = m.GetGb();
    m_observed->setText(DegMinText(m.GetHB(), "%02.0f"));
    // Two decimals with a minute sign: 11.5 shows as 11.50'.
    m_correction->setText(QString::asprintf("%02.2f'", m.GetGb()));
}

}  // namespace uinavtools
