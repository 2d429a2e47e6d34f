/*
 * Runs a passage computation between two positions and shows its results in locked fields. The
 * constructor builds the inputs, the result grid and the buttons, fills the origin from a valid
 * GPS fix, and wires OK to Compute and leaving either position field to ShowVariation. Compute
 * validates the inputs and converts knots and degrees into metres per second and radians. It hands
 * them, with the current time and the geomagnetic model path, to outside::CCourseComputer, then
 * formats each result back into degrees, nautical miles, knots and a zoned arrival time. The
 * namespace helpers fetch app services and fall back to system time when no application instance
 * exists, while the reason label collects why results are missing.
 */
#include "dlgcoursecomputer.h"

#include "app/brisvalapp.h"
#include "nmea/gpsposition.h"
#include "outside/coursecomputer.h"
#include "platform/clock.h"
#include "platform/ui.h"
#include "ui/controls/extedit.h"
#include "ui/controls/zonetext.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

namespace uinavtools {
namespace {

// Conversion factors between degrees and radians, knots and metres per second, and metres and
// nautical miles: the fields work in degrees, knots and nautical miles, and Compute converts into
// the other units before calling the computer.
constexpr double kDegToRad = 0.017453292522222223;
constexpr double kRadToDeg = 57.29577950560105;
constexpr double kKnotsToMs = 0.5144444424438271;
constexpr double kMsToKnots = 1.9438445;
// Worked example: 18520 m times this factor shows as 10.00 nm in the distance field.
constexpr double kMetresToNm = 0.0005399568034557236;

// Result fields are locked, right-aligned and take focus only by click, so Tab skips them.
uicontrols::CExtEdit* ResultField(QWidget* parent) {
    auto* field = new uicontrols::CExtEdit(parent);
    field->SetLocked(true);
    field->setFocusPolicy(Qt::ClickFocus);
    field->setAlignment(Qt::AlignRight);
    return field;
}

// Formats degrees with one decimal and a degree sign. Signed values go through std::remainder,
// which folds them into [-180, 180], so 190° shows as -170.0°. Unsigned values fold into [0, 360),
// so -10° shows as 350.0°.
QString Degrees(double radians, bool signedValue) {
    double deg = radians * kRadToDeg;
    if (signedValue) {
        deg = std::remainder(deg, 360.0);
    } else {
        deg = std::fmod(deg, 360.0);
        if (deg < 0) deg += 360.0;
        if (deg >= 359.95) deg = 0.0;  // shown to 0.1°: 359.96 reads 000.0
    }
    return QString::number(deg, 'f', 1) + QChar(0x00B0);
}

// Empty, or the value in degrees, for the result fields.
// A variation as charts give it: "22.9° W", "3.1° E".
QString VariationText(double radians) {
    // std::remainder folds the value into [-180, 180]; its sign chooses west (negative) or east,
    // and only the magnitude is printed. A value that rounds to 0.0, such as -0.04°, gets no side
    // at all.
    const double deg = std::remainder(radians * kRadToDeg, 360.0);
    const QString value = QString::number(std::fabs(deg), 'f', 1) + QChar(0x00B0);
    if (value == QStringLiteral("0.0\u00B0")) return value;
    return value + QLatin1Char(' ') + qtTrId(deg < 0.0 ? "NAVC_WEST" : "NAVC_EAST");
}

// An absent result leaves the field with empty text instead of a number.
void SetAngle(uicontrols::CExtEdit* field, const std::optional<double>& radians, bool signedValue) {
    field->SetTextValue(radians ? Degrees(*radians, signedValue) : QString());
}

// Null when no application instance exists; Compute then skips its message.
platform::Ui* GetUi() { return app::CBrisvalApp::Instance() ? app::GetApp().GetUi() : nullptr; }

outside::CSystemTime Now() {
    // The application clock is used when there is one; otherwise the system's local time.
    platform::Clock* clock = app::CBrisvalApp::Instance() ? app::GetApp().GetClock() : nullptr;
    return clock ? clock->Now() : outside::CSystemTime::CurrentLocal();
}

// Prefers the clock's UTC offset in minutes, turned into seconds (120 gives 7200). Otherwise it
// rounds the difference between the current local and UTC system times.
int UtcOffsetSeconds() {
    platform::Clock* clock = app::CBrisvalApp::Instance() ? app::GetApp().GetClock() : nullptr;
    if (const auto minutes = clock ? clock->GetUtcOffsetMinutes() : std::nullopt) return *minutes * 60;
    return static_cast<int>(std::lround(outside::CSystemTime::CurrentLocal() - outside::CSystemTime::CurrentUtc()));
}

// Empty when no application exists; CCourseComputer receives the path either way.
std::string ModelFile() {
    return app::CBrisvalApp::Instance() ? app::GetApp().Paths().GetGeoMagModelPath() : std::string();
}

}  // namespace

// Every widget is created with the dialog as parent, so Qt's object tree owns them and deletes
// them with the dialog.
CDlgCourseComputer::CDlgCourseComputer(QWidget* parent)
    : QDialog(parent), m_origin(new uicontrols::CPositionEdit(this)), m_dest(new uicontrols::CPositionEdit(this)),
      m_set(new uicontrols::CAngleEdit(this, 0, 0.0, 360.0)), m_drift(new uicontrols::CNumEdit(this, 1, 0.0, 30.0)),
      m_speed(new uicontrols::CNumEdit(this, 1, 0.0, 9999.0)),
      m_deviation(new uicontrols::CAngleEdit(this, 1, -180.0, 180.0)),
      m_leeway(new uicontrols::CAngleEdit(this, 1, -90.0, 90.0)), m_greatCircle(new QCheckBox(this)),
      m_varOrigin(ResultField(this)), m_varDest(ResultField(this)), m_courseOrigin(ResultField(this)),
      m_courseDest(ResultField(this)), m_courseChange(ResultField(this)), m_magnetic(ResultField(this)),
      m_toSteer(ResultField(this)), m_compass(ResultField(this)), m_distance(ResultField(this)),
      m_sog(ResultField(this)), m_eta(ResultField(this)), m_reason(new QLabel(this)) {
    setWindowTitle(qtTrId("NAVC_COURSE_TITLE"));
    m_greatCircle->setText(qtTrId("NAVC_GREAT_CIRCLE"));
    m_greatCircle->setChecked(true);
    // All five inputs start at 0, which matches the value_or(0.0) that Compute uses for empty
    // fields. The casts put the angle edits into one list of CNumEdit pointers.
    for (uicontrols::CNumEdit* f : {static_cast<uicontrols::CNumEdit*>(m_set), m_drift, m_speed,
                                    static_cast<uicontrols::CNumEdit*>(m_deviation),
                                    static_cast<uicontrols::CNumEdit*>(m_leeway)}) {
        f->SetValue(0.0);
    }
    m_origin->setMinimumWidth(240);

    auto* route = new QGroupBox(qtTrId("NAVC_ROUTE"), this);
    auto* routeForm = new QFormLayout(route);
    routeForm->addRow(qtTrId("NAVC_ORIGIN"), m_origin);
    routeForm->addRow(qtTrId("NAVC_DESTINATION"), m_dest);
    routeForm->addRow(QString(), m_greatCircle);

    auto* boat = new QGroupBox(qtTrId("NAVC_BOAT_AND_CURRENT"), this);
    auto* boatForm = new QFormLayout(boat);
    boatForm->addRow(qtTrId("NAVC_SPEED_THROUGH_WATER"), m_speed);
    boatForm->addRow(qtTrId("NAVC_CURRENT_SET"), m_set);
    boatForm->addRow(qtTrId("NAVC_CURRENT_DRIFT"), m_drift);
    boatForm->addRow(qtTrId("NAVC_LEEWAY"), m_leeway);
    boatForm->addRow(qtTrId("NAVC_DEVIATION"), m_deviation);

    auto* results = new QGroupBox(qtTrId("NAVC_RESULTS"), this);
    auto* grid = new QGridLayout(results);
    // Route results on the left, magnetism and the passage on the right.
    const struct { const char* label; uicontrols::CExtEdit* field; int column, row; } rows[] = {
        {"NAVC_DISTANCE", m_distance, 0, 0},        {"NAVC_COURSE_ORIGIN", m_courseOrigin, 0, 1},
        {"NAVC_COURSE_DEST", m_courseDest, 0, 2},   {"NAVC_COURSE_CHANGE", m_courseChange, 0, 3},
        {"NAVC_COURSE_TO_STEER", m_toSteer, 0, 4},  {"NAVC_VAR_ORIGIN", m_varOrigin, 1, 0},
        {"NAVC_VAR_DEST", m_varDest, 1, 1},         {"NAVC_MAGNETIC_COURSE", m_magnetic, 1, 2},
        {"NAVC_COMPASS_COURSE", m_compass, 1, 3},   {"NAVC_SOG", m_sog, 1, 4},
    };
    // Each entry takes two grid columns, label then field, so logical column 1 lands in grid
    // columns 2 and 3.
    for (const auto& r : rows) {
        grid->addWidget(new QLabel(qtTrId(r.label), results), r.row, r.column * 2);
        grid->addWidget(r.field, r.row, r.column * 2 + 1);
    }
    grid->addWidget(new QLabel(qtTrId("NAVC_ARRIVAL"), results), 5, 0);
    // The arrival text spans grid columns 1 to 3 so the date, time and zone fit.
    grid->addWidget(m_eta, 5, 1, 1, 3);

    auto* top = new QHBoxLayout;
    top->addWidget(route, 3);
    top->addWidget(boat, 2);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Close, this);
    auto* box = new QVBoxLayout(this);
    box->addLayout(top);
    box->addWidget(results);
    m_reason->setWordWrap(true);
    box->addWidget(m_reason);
    box->addWidget(buttons);
    QPushButton* ok = buttons->button(QDialogButtonBox::Ok);
    ok->setDefault(true);
    // OK runs Compute without closing the dialog; only Close (rejected) ends it.
    connect(ok, &QPushButton::clicked, this, [this] { Compute(); });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // The keyboard follows the form: route, then boat and current, then OK.
    QWidget* order[] = {m_origin, m_dest, m_greatCircle, m_speed, m_set, m_drift, m_leeway, m_deviation, ok};
    // Chains each neighbouring pair, so Tab moves from each widget to the next one in the array.
    for (std::size_t i = 1; i < std::size(order); ++i) setTabOrder(order[i - 1], order[i]);
    // Leaving a position field looks up the variation there at once, before OK is pressed.
    connect(m_origin, &QLineEdit::editingFinished, this, [this] { ShowVariation(m_origin, m_varOrigin); });
    connect(m_dest, &QLineEdit::editingFinished, this, [this] { ShowVariation(m_dest, m_varDest); });

    outside::CPosition gps;
    // Only a valid GPS fix fills the origin; otherwise it stays empty for the user.
    if (nmea::GetGpsPosition(gps) && gps.GetValid()) {
        m_origin->SetValue(gps);
        ShowVariation(m_origin, m_varOrigin);
    }
}

// Does nothing when the field holds no position. On any result other than Ok, the result field
// keeps what it showed before.
void CDlgCourseComputer::ShowVariation(uicontrols::CPositionEdit* field, uicontrols::CExtEdit* result) {
    const auto position = field->GetValue();
    if (!position) return;
    // This constructor takes only the time and the model file, which is all GetVariation is given
    // here.
    outside::CCourseComputer computer(Now(), ModelFile());
    double variation = 0.0;
    if (computer.GetVariation(*position, variation) == outside::CCourseComputer::Ok) {
        result->SetTextValue(VariationText(variation));
    }
}

QString CDlgCourseComputer::Reason() const { return m_reason->text(); }

// Runs before each computation, so results of an earlier OK never stay beside new ones. This
// includes variations shown on leaving a field.
void CDlgCourseComputer::ClearResults() {
    m_reason->clear();
    for (uicontrols::CExtEdit* f : {m_varOrigin, m_varDest, m_courseOrigin, m_courseDest, m_courseChange, m_magnetic,
                                    m_toSteer, m_compass, m_distance, m_sog, m_eta}) {
        f->SetEmpty();
    }
}

// Returns false only when an input fails or the speed is missing. A failed computation still
// returns true, with the reason shown.
bool CDlgCourseComputer::Compute() {
    // A position field must hold a position; the numbers may be left empty (0).
    auto positionOk = [](uicontrols::CPositionEdit* f) {
        // Validate alone passes an empty field, so GetValue must also yield a position; Compute
        // dereferences both positions later.
        if (f->Validate() && f->GetValue()) return true;
        f->setFocus();
        return false;
    };
    // The || chain stops at the first failing field, so only that one takes the focus.
    if (!positionOk(m_origin) || !m_deviation->Validate() || !m_leeway->Validate() || !positionOk(m_dest) ||
        !m_drift->Validate() || !m_set->Validate() || !m_speed->Validate()) {
        return false;
    }
    // Empty fields count as 0; for example, 6 kn becomes about 3.087 m/s.
    const double drift = m_drift->GetValue().value_or(0.0) * kKnotsToMs;
    const double speed = m_speed->GetValue().value_or(0.0) * kKnotsToMs;
    // Drift with zero speed is refused before computing: message 30040 is shown when a UI exists,
    // and the speed field takes the focus in any case.
    if (drift > 0.0 && speed == 0.0) {
        if (platform::Ui* ui = GetUi()) ui->ShowMessage(30040);
        m_speed->setFocus();
        return false;
    }
    const double set = m_set->GetValue().value_or(0.0) * kDegToRad;
    const double deviation = m_deviation->GetValue().value_or(0.0) * kDegToRad;
    const double leeway = m_leeway->GetValue().value_or(0.0) * kDegToRad;

    const outside::CSystemTime now = Now();
    // Both positions are dereferenced without a check because positionOk required them.
    outside::CCourseComputer computer(now, *m_origin->GetValue(), *m_dest->GetValue(), set, drift, speed, deviation,
                                      leeway, ModelFile(), m_greatCircle->isChecked());
    // Cleared only after validation passed, so a refused input leaves the previous results on
    // screen.
    ClearResults();
    const auto result = computer.Compute();
    if (result != outside::CCourseComputer::Ok) {
        // An invalid position empties the destination field. Every failure shows the same
        // no-position reason and no results.
        if (result == outside::CCourseComputer::InvalidPosition) m_dest->SetEmpty();
        m_reason->setText(qtTrId("NAVC_NO_POSITION"));
        return true;
    }
    // Variations appear only when the computer returns them; otherwise the fields stay empty from
    // ClearResults.
    if (computer.GetVarOrigin()) m_varOrigin->SetTextValue(VariationText(*computer.GetVarOrigin()));
    if (computer.GetVarDest()) m_varDest->SetTextValue(VariationText(*computer.GetVarDest()));
    SetAngle(m_courseOrigin, computer.GetCourseTrueOrigin(), false);
    SetAngle(m_courseDest, computer.GetCourseTrueDest(), false);
    // Course change is signed, so 190° shows as -170.0°.
    SetAngle(m_courseChange, computer.GetDeltaCourse(), true);
    SetAngle(m_magnetic, computer.GetCrsMagOrigin(), false);
    SetAngle(m_toSteer, computer.GetCourseToSteer(), false);
    SetAngle(m_compass, computer.GetCompassCourse(), false);
    m_distance->SetTextValue(QString::number(computer.GetDistance() * kMetresToNm, 'f', 2) + QLatin1Char(' ') + qtTrId("NAVC_UNIT_NM"));
    // Speed over ground is converted back to knots: 3.087 m/s shows as 6.0 kn.
    if (const auto sog = computer.GetSoG()) {
        m_sog->SetTextValue(QString::number(*sog * kMsToKnots, 'f', 1) + QLatin1Char(' ') + qtTrId("NAVC_UNIT_KN"));
    } else if (computer.GetCourseTrueOrigin()) {
        // The current across the track is stronger than the boat, or sets her back faster than she sails.
        m_reason->setText(qtTrId(speed > 0.0 ? "NAVC_NO_WAY" : "NAVC_NO_SPEED"));
    }
    // A missing origin variation appends the no-model reason; trimmed drops the leading space when
    // no other reason was set.
    if (!computer.GetVarOrigin()) {
        m_reason->setText((m_reason->text() + QLatin1Char(' ') + qtTrId("NAVC_NO_MODEL")).trimmed());
    }
    if (const auto eta = computer.GetETA()) {
        // Shown as dd.mm.yyyy - hh:mm with zero padding. The zone text comes from the current UTC
        // offset in minutes (seconds divided by 60), not from an offset at arrival.
        m_eta->SetTextValue(QStringLiteral("%1.%2.%3 - %4:%5 (%6)")
                                .arg(eta->GetDay(), 2, 10, QLatin1Char('0'))
                                .arg(eta->GetMonth(), 2, 10, QLatin1Char('0'))
                                .arg(eta->GetYear(), 4, 10, QLatin1Char('0'))
                                .arg(eta->GetHour(), 2, 10, QLatin1Char('0'))
                                .arg(eta->GetMinute(), 2, 10, QLatin1Char('0'))
                                .arg(uicontrols::UtcOffsetText(UtcOffsetSeconds() / 60)));
    }
    return true;
}

}  // namespace uinavtools
