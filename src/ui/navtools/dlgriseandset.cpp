#include "dlgriseandset.h"

#include "app/astrozone.h"
#include "app/brisvalapp.h"
#include "astro/astroline.h"
#include "nmea/gpsposition.h"
#include "platform/clock.h"
#include "ui/controls/extedit.h"
#include "ui/controls/zonetext.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

namespace uinavtools {
namespace {

outside::CSystemTime Today() {
    platform::Clock* clock = app::CBrisvalApp::Instance() ? app::GetApp().GetClock() : nullptr;
    const outside::CSystemTime now = clock ? clock->Now() : outside::CSystemTime::CurrentLocal();
    return outside::CSystemTime(now.GetYear(), now.GetMonth(), now.GetDay());
}

uicontrols::CExtEdit* ResultField(QWidget* parent) {
    auto* field = new uicontrols::CExtEdit(parent);
    field->SetLocked(true);
    field->setFocusPolicy(Qt::ClickFocus);
    field->setMinimumWidth(220);
    return field;
}

// "HH:MM" to the nearest minute, as almanacs give their times.
QString ClockText(const outside::CSystemTime& t) {
    const long minutes = std::lround((t.GetHour() * 3600 + t.GetMinute() * 60 + t.GetSecond()) / 60.0);
    return QStringLiteral("%1:%2").arg(minutes / 60 % 24, 2, 10, QLatin1Char('0')).arg(minutes % 60, 2, 10, QLatin1Char('0'));
}

QString ZoneLabel() { return uicontrols::UtcOffsetText(celvadra::CAstroLine::GetTimeZoneOffset() / 60); }

QString TimeText(const std::optional<outside::CSystemTime>& t, celvadra::AllDay allDay) {
    if (t) return QStringLiteral("%1 (%2)").arg(ClockText(*t), ZoneLabel());
    switch (allDay) {
        case celvadra::AllDay::Above: return qtTrId("NAVC_ABOVE_ALL_DAY");
        case celvadra::AllDay::Below: return qtTrId("NAVC_BELOW_ALL_DAY");
        default: return qtTrId("NAVC_NONE");
    }
}

// Begin and end of a twilight; a missing end says so.
QString SpanText(const std::optional<outside::CSystemTime>& dawn, const std::optional<outside::CSystemTime>& dusk) {
    const QString none = qtTrId("NAVC_NONE");
    return QStringLiteral("%1 \u2013 %2 (%3)").arg(dawn ? ClockText(*dawn) : none, dusk ? ClockText(*dusk) : none, ZoneLabel());
}

QString DurationText(const std::optional<double>& seconds) {
    if (!seconds) return qtTrId("NAVC_NONE");
    const long minutes = std::lround(*seconds / 60.0);
    return QStringLiteral("%1:%2").arg(minutes / 60).arg(minutes % 60, 2, 10, QLatin1Char('0'));
}

}  // namespace

CDlgRiseAndSet::CDlgRiseAndSet(QWidget* parent)
    : QDialog(parent), m_position(new uicontrols::CPositionEdit(this)),
      m_day(new uicontrols::CTimeEdit(this, uicontrols::CTimeEdit::Kind::Date)), m_previous(new QToolButton(this)),
      m_next(new QToolButton(this)), m_sunrise(ResultField(this)), m_sunset(ResultField(this)),
      m_moonrise(ResultField(this)), m_moonset(ResultField(this)), m_civil(ResultField(this)),
      m_nautical(ResultField(this)), m_convention(new QComboBox(this)), m_civilLabel(new QLabel(this)),
      m_nauticalLabel(new QLabel(this)), m_note(new QLabel(this)) {
    setWindowTitle(qtTrId("NAVC_RISESET_TITLE"));
    m_previous->setArrowType(Qt::LeftArrow);
    m_previous->setToolTip(qtTrId("NAVC_PREVIOUS_DAY"));
    m_next->setArrowType(Qt::RightArrow);
    m_next->setToolTip(qtTrId("NAVC_NEXT_DAY"));
    m_day->installEventFilter(this);

    auto* dayRow = new QHBoxLayout;
    dayRow->addWidget(m_day, 1);
    dayRow->addWidget(m_previous);
    dayRow->addWidget(m_next);

    auto* form = new QFormLayout;
    form->addRow(qtTrId("NAVC_POSITION"), m_position);
    // A row holding a layout gets no buddy of its own: the label names the field for Alt+D.
    auto* dayLabel = new QLabel(qtTrId("NAVC_DAY"), this);
    dayLabel->setBuddy(m_day);
    form->addRow(dayLabel, dayRow);
    m_convention->addItem(qtTrId("NAVC_CONVENTION_ALMANAC"));
    m_convention->addItem(qtTrId("NAVC_CONVENTION_GEOMETRIC"));
    auto* conventionLabel = new QLabel(qtTrId("NAVC_CONVENTION"), this);
    conventionLabel->setBuddy(m_convention);
    form->addRow(conventionLabel, m_convention);
    form->addRow(qtTrId("NAVC_SUNRISE"), m_sunrise);
    form->addRow(qtTrId("NAVC_SUNSET"), m_sunset);
    form->addRow(m_civilLabel, m_civil);
    form->addRow(m_nauticalLabel, m_nautical);
    form->addRow(qtTrId("NAVC_MOONRISE"), m_moonrise);
    form->addRow(qtTrId("NAVC_MOONSET"), m_moonset);

    m_note->setWordWrap(true);
    ShowConvention();
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Close, this);
    auto* box = new QVBoxLayout(this);
    box->addLayout(form);
    box->addWidget(m_note);
    box->addWidget(buttons);
    QPushButton* ok = buttons->button(QDialogButtonBox::Ok);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, [this] { Compute(); });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_convention, &QComboBox::currentIndexChanged, this, [this] {
        ShowConvention();
        const auto position = m_position->GetValue();
        if (position && position->GetValid()) {
            Compute();
        } else {
            ClearResults();
        }
    });
    connect(m_previous, &QToolButton::clicked, this, [this] { StepDay(-1); });
    connect(m_next, &QToolButton::clicked, this, [this] { StepDay(1); });

    m_day->SetValue(Today());
    outside::CPosition gps;
    if (nmea::GetGpsPosition(gps) && gps.GetValid()) {
        m_position->SetValue(gps);
        Compute();
    }
}

bool CDlgRiseAndSet::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_day && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Up || key == Qt::Key_Down) {
            StepDay(key == Qt::Key_Up ? 1 : -1);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void CDlgRiseAndSet::ClearResults() {
    for (uicontrols::CExtEdit* f : {m_sunrise, m_sunset, m_moonrise, m_moonset, m_civil, m_nautical}) f->SetEmpty();
}

bool CDlgRiseAndSet::Compute() {
    if (m_position->IsEmpty()) {
        m_position->setFocus();
        return false;
    }
    if (!m_position->Validate() || !m_day->Validate()) return false;
    const auto position = m_position->GetValue();
    const auto day = m_day->GetValue();
    if (!day) {
        m_day->setFocus();
        return false;
    }
    ClearResults();
    Show(celvadra::ComputeRiseAndSet(*position, day->GetYear(), day->GetMonth(), day->GetDay(),
                                     app::ChosenEphemerisEngine(app::GetApp()),
                                     Almanac() ? celvadra::RiseSetConvention::Almanac
                                               : celvadra::RiseSetConvention::Geometric));
    return true;
}

void CDlgRiseAndSet::StepDay(int days) {
    if (!m_day->Validate()) return;
    const auto day = m_day->GetValue();
    if (!day) return;
    const outside::CSystemTime stepped = *day + 86400.0 * days;
    m_day->SetValue(outside::CSystemTime(stepped.GetYear(), stepped.GetMonth(), stepped.GetDay()));
    const auto position = m_position->GetValue();
    if (position && position->GetValid()) {
        Compute();
    } else {
        ClearResults();
    }
}

void CDlgRiseAndSet::Show(const celvadra::RiseAndSetDay& r) {
    m_sunrise->SetTextValue(TimeText(r.sunrise, r.sun));
    m_sunset->SetTextValue(TimeText(r.sunset, r.sun));
    m_moonrise->SetTextValue(TimeText(r.moonrise, r.moon));
    m_moonset->SetTextValue(TimeText(r.moonset, r.moon));
    if (Almanac()) {
        m_civil->SetTextValue(SpanText(r.civilDawn, r.civilDusk));
        m_nautical->SetTextValue(SpanText(r.nauticalDawn, r.nauticalDusk));
    } else {
        m_civil->SetTextValue(DurationText(r.civilTwilight));
        m_nautical->SetTextValue(DurationText(r.nauticalTwilight));
    }
}

bool CDlgRiseAndSet::Almanac() const { return m_convention->currentIndex() != 1; }

void CDlgRiseAndSet::ShowConvention() {
    const bool almanac = Almanac();
    m_civilLabel->setText(qtTrId(almanac ? "NAVC_CIVIL_TWILIGHT_SPAN" : "NAVC_CIVIL_TWILIGHT"));
    m_nauticalLabel->setText(qtTrId(almanac ? "NAVC_NAUTICAL_TWILIGHT_SPAN" : "NAVC_NAUTICAL_TWILIGHT"));
    m_note->setText(qtTrId(almanac ? "NAVC_RISESET_NOTE_ALMANAC" : "NAVC_RISESET_NOTE"));
}

}  // namespace uinavtools
