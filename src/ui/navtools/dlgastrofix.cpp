/*
 * Runs the fix window: a series of sights in a celvadra::CAstroFix is edited one line at a time,
 * computed into lines of position and a fix, and drawn on the plotting sheet. The fields mirror
 * the fix's current line: ShowLine copies the line into the fields, and ReadLine writes the fields
 * back, so every move, compute or save calls ReadLine first. UpdateSheet recomputes copies of the
 * lines against the DR field, leaving the series itself unchanged. Loads and saves go through
 * separate CAstroFix objects and ".part" files, and the time zone offset is put back after each
 * load. A series that has sights is written to the settings folder on close and read back on
 * opening.
 */
#include "dlgastrofix.h"

#include "app/astrozone.h"
#include "app/brisvalapp.h"
#include "navcommon.h"
#include "platform/clock.h"
#include "platform/ui.h"
#include "plottingsheet.h"
#include "starfinderdlg.h"
#include "ui/controls/extedit.h"
#include "ui/platform/messages.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPageSize>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QVBoxLayout>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace uinavtools {

using celvadra::CAstroLine;
using celvadra::StarType;

namespace {
// Radians to degrees (180 / pi); multiplied by 60 it turns radians into arcminutes, that is
// nautical miles for intercepts.
constexpr double kRadToDegExact = 180.0 / 3.14159265358979323846;

// Result field: read-only, and the object name is the numeric id, so Button/FieldText-style
// lookups by id find it; ClickFocus keeps it out of the tab order.
QLineEdit* LockedField(QWidget* parent, int id) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(QString::number(id));
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::ClickFocus);
    return e;
}

// The fix messages in the program's language; the library keeps German texts of its own.
QString FixMessage(celvadra::AstroErrorCode code, const std::string& libraryText) {
    // Unknown planet and unknown star share one message; codes without their own text fall back to
    // the library's text.
    switch (code) {
        case celvadra::AstroOk: return {};
        case celvadra::AstroUnsolvable: return qtTrId("NAVA_FIX_200");
        case celvadra::AstroTooFewLines: return qtTrId("NAVA_FIX_201");
        case celvadra::AstroUnknownPlanet:
        case celvadra::AstroUnknownStar: return qtTrId("NAVA_FIX_204");
        case celvadra::AstroOutOfRange: return qtTrId("CEL_OUT_OF_RANGE");
        default: return QString::fromStdString(libraryText);
    }
}

QString FixTimeText(const outside::CSystemTime& t) {
    // Gives "dd.mm.yyyy / hh:mm:ss" followed by the UT label; fractional seconds are cut, so 7.9 s
    // shows as 07.
    return QString::asprintf("%02d.%02d.%04d / %02d:%02d:%02d", t.GetDay(), t.GetMonth(), t.GetYear(), t.GetHour(),
                             t.GetMinute(), static_cast<int>(t.GetSecond())) +
           QLatin1Char(' ') + qtTrId("NAVA_UT");
}

// A fix file that loads whole has the header, the DR and five lines per record;
// anything more is a record the library stopped at.
bool LoadedWhole(const std::string& path, int lines) {
    // Counts non-blank rows only, so blank or whitespace-only lines anywhere in the file don't
    // change the count.
    std::ifstream in(path, std::ios::binary);
    int rows = 0;
    for (std::string row; std::getline(in, row);) {
        if (row.find_first_not_of(" \t\r") != std::string::npos) ++rows;
    }
    // For example, a file that loaded 3 lines must have exactly 2 + 5 × 3 = 17 non-blank rows;
    // more means records after the last one loaded, and fewer also fails.
    return rows == 2 + 5 * lines;
}
}  // namespace

// A new window starts with one empty line as current, so ShowLine always has a line unless the
// series is later emptied.
CDlgAstroFix::CDlgAstroFix(QWidget* parent) : CDlgEphemeriden(parent, SharedOnly{}) {
    setWindowTitle(qtTrId("NAVA_FIX_TITLE"));
    setModal(false);
    m_fix.SetEngine(app::ChosenEphemerisEngine(app::GetApp()));
    m_fix.AddAstroLine(new CAstroLine());

    m_limb = new QComboBox(this);
    m_limb->setObjectName(QStringLiteral("1057"));
    // The item index is used as the LimbType value (ShowLine, ReadLine, OnBodyKind), so this order
    // must match that enum.
    for (const char* id : {"NAVA_LIMB_LOWER", "NAVA_LIMB_UPPER", "NAVA_LIMB_CENTRE"}) m_limb->addItem(qtTrId(id));
    m_altitude = new uicontrols::CAngleEdit(this, 4, 0.0, 90.0);
    m_altitude->setObjectName(QStringLiteral("1015"));
    m_eye = new uicontrols::CNumEdit(this, 1, 0.0, 1000.0);
    m_eye->setObjectName(QStringLiteral("1014"));
    m_index = new uicontrols::CNumEdit(this, 1, -60.0, 60.0);
    m_index->setObjectName(QStringLiteral("1018"));
    m_distance = new uicontrols::CNumEdit(this, 1, 0.0, 200.0);
    m_distance->setObjectName(QStringLiteral("1045"));
    m_course = new uicontrols::CNumEdit(this, 0, 0.0, 360.0);
    m_course->setObjectName(QStringLiteral("1046"));
    m_dr = new uicontrols::CPositionEdit(this);
    m_dr->setObjectName(QStringLiteral("1052"));
    // The sheet is drawn around the DR: it follows the DR as soon as it is typed.
    connect(m_dr, &QLineEdit::editingFinished, this, [this] { UpdateSheet(); });
    // Computed results of the current line; they are filled only by ShowLine and cleared on any
    // edit of the line.
    m_hc = LockedField(this, 1058);
    m_deltaH = LockedField(this, 1054);
    m_azimuth = LockedField(this, 1055);
    m_poleLatitude = LockedField(this, 1059);
    m_fixPosition = new uicontrols::CPositionEdit(this);
    m_fixPosition->setObjectName(QStringLiteral("1036"));
    // Locked and excluded from the edit hook below, so only ShowFixResults and ClearFixResults set
    // it.
    m_fixPosition->SetLocked(true);
    m_fixPosition->setPlaceholderText(QString());
    m_fixPosition->setFocusPolicy(Qt::ClickFocus);
    m_fixTime = LockedField(this, 1012);
    m_messages = LockedField(this, 1056);
    m_count = LockedField(this, 1051);
    m_lineLabel = new QLabel(this);
    m_lineLabel->setObjectName(QStringLiteral("1050"));
    QFont bold = m_lineLabel->font();
    bold.setBold(true);
    m_lineLabel->setFont(bold);

    // No button is auto-default, so Enter goes only to the default Compute button rather than to
    // whichever button has focus.
    const auto button = [this](int id, const QString& text, void (CDlgAstroFix::*slot)()) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(QString::number(id));
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, slot);
        return b;
    };
    m_next = button(1047, qtTrId("30859"), &CDlgAstroFix::OnNext);
    m_previous = button(1048, qtTrId("NAVA_PREVIOUS"), &CDlgAstroFix::OnPrevious);
    m_remove = button(1049, qtTrId("NAVA_REMOVE"), &CDlgAstroFix::OnRemove);
    m_newSeries = button(3, qtTrId("NAVA_NEW_SERIES"), &CDlgAstroFix::OnNewSeries);
    m_starFinder = button(1088, qtTrId("NAVA_STARFINDER"), &CDlgAstroFix::OnStarFinder);
    QPushButton* compute = button(1000, qtTrId("NAVA_COMPUTE"), &CDlgAstroFix::OnCompute);
    compute->setDefault(true);
    QPushButton* load = button(1108, qtTrId("NAVA_LOAD"), &CDlgAstroFix::OnLoad);
    QPushButton* save = button(1109, qtTrId("NAVA_SAVE"), &CDlgAstroFix::OnSave);
    QPushButton* savePng = button(1110, qtTrId("NAVA_SAVE_SHEET"), &CDlgAstroFix::OnSaveSheet);
    QPushButton* print = button(1111, qtTrId("NAVA_PRINT_SHEET"), &CDlgAstroFix::OnPrintSheet);
    // F5 prints, as in the other windows of the program.
    auto* printKey = new QShortcut(QKeySequence(Qt::Key_F5), this);
    connect(printKey, &QShortcut::activated, this, &CDlgAstroFix::OnPrintSheet);
    auto* close = new QPushButton(qtTrId("NAVA_CLOSE"), this);
    close->setObjectName(QStringLiteral("2"));
    close->setAutoDefault(false);
    // QDialog::close runs reject and so done, where the series is kept.
    connect(close, &QPushButton::clicked, this, &QDialog::close);

    // The fix window: DR first (it is the same for every line), then the line, then the results.
    auto* drBox = new QGroupBox(qtTrId("NAVA_DR_POSITION"), this);
    auto* drLayout = new QHBoxLayout(drBox);
    drLayout->addWidget(m_dr);

    auto* lineBox = new QGroupBox(this);
    auto* lineLayout = new QVBoxLayout(lineBox);
    auto* lineHead = new QHBoxLayout;
    lineHead->addWidget(m_lineLabel);
    lineHead->addStretch();
    lineHead->addWidget(new QLabel(qtTrId("NAVA_LINE_COUNT"), this));
    m_count->setMaximumWidth(50);
    lineHead->addWidget(m_count);
    lineLayout->addLayout(lineHead);
    auto* sightRow = new QHBoxLayout;
    sightRow->addWidget(TimeBox());
    auto* body = qobject_cast<QGroupBox*>(BodyBox());
    // Relies on BodyBox's layout being a QGridLayout: the star finder button goes in row 3 across
    // both columns, and the cast does not check the type.
    static_cast<QGridLayout*>(body->layout())->addWidget(m_starFinder, 3, 0, 1, 2);
    sightRow->addWidget(body);
    lineLayout->addLayout(sightRow);
    auto* sightForm = new QGridLayout;
    // Two label/field pairs per row: pair c puts its label in column 2c and its field in 2c + 1,
    // so row(2, 1, ...) fills columns 2 and 3.
    const auto row = [&](int r, int c, const char* label, QWidget* field) {
        sightForm->addWidget(new QLabel(qtTrId(label), this), r, c * 2);
        sightForm->addWidget(field, r, c * 2 + 1);
    };
    row(0, 0, "NAVA_SEXTANT_ALTITUDE", m_altitude);
    row(0, 1, "NAVA_LIMB", m_limb);
    row(1, 0, "NAVA_EYE_HEIGHT", m_eye);
    row(1, 1, "NAVA_INDEX_ERROR", m_index);
    row(2, 0, "NAVA_RUN_DISTANCE", m_distance);
    row(2, 1, "NAVA_RUN_COURSE", m_course);
    row(3, 0, "NAVA_HC", m_hc);
    row(3, 1, "NAVA_INTERCEPT", m_deltaH);
    row(4, 0, "NAVA_AZIMUTH", m_azimuth);
    row(4, 1, "NAVA_POLARIS_LATITUDE", m_poleLatitude);
    lineLayout->addLayout(sightForm);
    auto* lineButtons = new QHBoxLayout;
    for (QPushButton* b : {m_previous, m_next, m_remove, m_newSeries}) lineButtons->addWidget(b);
    lineLayout->addLayout(lineButtons);

    auto* fixBox = new QGroupBox(qtTrId("NAVA_FIX"), this);
    auto* fixForm = new QFormLayout(fixBox);
    fixForm->addRow(qtTrId("NAVA_FIX_POSITION"), m_fixPosition);
    fixForm->addRow(qtTrId("NAVA_FIX_TIME"), m_fixTime);
    fixForm->addRow(qtTrId("NAVA_MESSAGES"), m_messages);

    auto* actions = new QHBoxLayout;
    for (QPushButton* b : {compute, load, save, savePng, print}) actions->addWidget(b);
    actions->addStretch();
    actions->addWidget(close);

    auto* left = new QVBoxLayout;
    left->addWidget(drBox);
    left->addWidget(lineBox);
    left->addWidget(fixBox);
    left->addStretch();
    m_sheet = new CPlottingSheet(this);
    auto* top = new QHBoxLayout;
    top->addLayout(left, 0);
    // Stretch 1 against 0 gives any extra width to the sheet, not to the fields.
    top->addWidget(m_sheet, 1);
    auto* main = new QVBoxLayout(this);
    main->addLayout(top, 1);
    main->addLayout(actions);

    // Opening: the line shown, results locked, the remembered index error, or the
    // series the window held when it was closed.
    m_fix.GetCurrentAstroLine()->SetIndexError(app::GetApp().Settings().GetIB());
    RestoreKeptSeries();
    // Only the skipper's own edits: showing a line sets the same fields.
    for (QLineEdit* e : findChildren<QLineEdit*>()) {
        if (!e->isReadOnly() && e != m_fixPosition) connect(e, &QLineEdit::textEdited, this, [this] { OnLineEdited(); });
    }
    for (QComboBox* c : findChildren<QComboBox*>()) connect(c, &QComboBox::activated, this, [this] { OnLineEdited(); });
    for (QRadioButton* r : findChildren<QRadioButton*>()) connect(r, &QRadioButton::clicked, this, [this] { OnLineEdited(); });
    // Shows the restored or empty line and clears the fix fields before the window first appears.
    ShowLine();
    ClearFixResults();
    m_dr->setFocus();
    resize(1180, 700);
}

CDlgAstroFix::~CDlgAstroFix() {
    // The program may end with the window open.
    if (app::CBrisvalApp::Instance()) KeepSeries();
}

std::string CDlgAstroFix::KeptSeriesPath() {
    return (std::filesystem::path(app::GetApp().Paths().GetSettingsDir()) / "AstroFixSeries.fix").string();
}

int CDlgAstroFix::SightCount() const {
    // Walks a copy so that the real series keeps its current line.
    celvadra::CAstroFix walk(m_fix);
    int sights = 0;
    // The loop starts at the first line and advances with GetNextAstroLine; a null return ends it
    // after the last line. Lines with altitudes 0.5, 0 and 0.3 rad count as 2 sights.
    for (CAstroLine* l = walk.GetFirstAstroLine(); l; l = walk.GetCurrentAstroLine()) {
        if (l->GetSextantAltitude() > 0.0) ++sights;
        if (!walk.GetNextAstroLine()) break;
    }
    return sights;
}

void CDlgAstroFix::KeepSeries() {
    // Takes in edits still sitting in the fields, which would otherwise be lost on close.
    ReadLine();
    std::error_code ec;
    const std::string path = KeptSeriesPath();
    // A series without sights leaves no kept file, so the next opening starts with a fresh empty
    // line.
    if (SightCount() == 0) {
        std::filesystem::remove(path, ec);
        return;
    }
    const std::string temp = path + ".part";
    // Save reports success as 1; the target is replaced only by a complete temporary file.
    if (m_fix.Save(temp.c_str(), 1) == 1) {
        std::filesystem::rename(temp, path, ec);
    } else {
        std::filesystem::remove(temp, ec);
    }
    if (ec || !std::filesystem::exists(path)) app::Log("The open series of sights could not be kept in " + path + "\n", 1);
}

void CDlgAstroFix::RestoreKeptSeries() {
    const std::string path = KeptSeriesPath();
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) return;
    // Load can change the line's shared time zone offset, so it is noted here and set back after.
    const int zone = CAstroLine::GetTimeZoneOffset();
    celvadra::CAstroFix kept;
    kept.SetEngine(m_fix.GetEngine());
    // The kept series replaces the current one only if it loaded whole; otherwise the
    // constructor's single empty line stays.
    if (kept.Load(path.c_str()) == 1 && LoadedWhole(path, kept.GetLineCount())) {
        m_fix = kept;
        // Makes the first line current, so the window opens on line one.
        m_fix.GetFirstAstroLine();
    }
    CAstroLine::SetTimeZoneOffset(zone);
}

void CDlgAstroFix::done(int result) {
    // Kept before the base class finishes closing, whatever the result code.
    KeepSeries();
    CDlgEphemeriden::done(result);
}

void CDlgAstroFix::OnLineEdited() {
    // These results came from the line as it was; the pole star latitude and the fix are handled
    // apart.
    for (QLineEdit* f : {m_hc, m_deltaH, m_azimuth}) f->clear();
    // Only clears when a fix is on show, which spares a sheet redraw on each keystroke otherwise.
    if (m_fixShown) ClearFixResults();
}

QPushButton* CDlgAstroFix::Button(int id) const { return findChild<QPushButton*>(QString::number(id)); }
QString CDlgAstroFix::MessagesText() const { return m_messages->text(); }
// Looks up the QLineEdit whose object name is the id; an id with no such field gives an empty
// string.
QString CDlgAstroFix::FieldText(int id) const {
    const auto* e = findChild<QLineEdit*>(QString::number(id));
    return e ? e->text() : QString();
}

QString CDlgAstroFix::DefaultFileName(const outside::CSystemTime& today) {
    // Day 5 and month 3 give "05_03_" followed by the four-digit year and ".fix".
    return QString::asprintf("%02d_%02d_%04d.fix", today.GetDay(), today.GetMonth(), today.GetYear());
}

void CDlgAstroFix::OnBodyKind(StarType kind) {
    CDlgEphemeriden::OnBodyKind(kind);
    // Only the Sun and the Moon have a disc whose limb matters; other bodies are fixed to the
    // centre and the choice is disabled.
    const bool disc = kind == celvadra::Sun || kind == celvadra::Moon;
    m_limb->setCurrentIndex(disc ? celvadra::LowerLimb : celvadra::Centre);
    m_limb->setEnabled(disc);
    m_starFinder->setEnabled(kind == celvadra::Star);
}

bool CDlgAstroFix::Validate() {
    // The DR is checked first because every line is reduced from it; message 30857 is shown and
    // focus goes to the DR.
    if (m_dr->IsEmpty()) {
        app::GetApp().GetUi()->ShowMessage(30857);
        m_dr->setFocus();
        return false;
    }
    if (!m_dr->Validate()) return false;
    // A sextant altitude is required; an empty field fails as well as an invalid one.
    if (m_altitude->IsEmpty() || !m_altitude->Validate()) {
        m_altitude->setFocus();
        return false;
    }
    // The date and time come from the base class fields, which ReadInstant checks.
    if (!ReadInstant()) return false;
    // Run, eye height and index error may be empty (0) but not out of range.
    for (uicontrols::CExtEdit* f : std::initializer_list<uicontrols::CExtEdit*>{m_course, m_distance, m_eye, m_index}) {
        if (!f->Validate()) return false;
    }
    return true;
}

void CDlgAstroFix::ShowLine() {
    CAstroLine* line = m_fix.GetCurrentAstroLine();
    // The DR is shown even when there is no current line, since it belongs to the series, not to a
    // line.
    m_dr->SetValue(m_fix.m_DeadReckoning);
    const int count = m_fix.GetLineCount();
    m_count->setText(QString::number(count));
    if (!line) {
        for (uicontrols::CExtEdit* f :
             std::initializer_list<uicontrols::CExtEdit*>{m_altitude, m_eye, m_index, m_distance, m_course, m_time, m_date}) {
            f->SetEmpty();
        }
        for (QLineEdit* f : {m_hc, m_deltaH, m_azimuth, m_poleLatitude}) f->clear();
        m_lineLabel->clear();
        m_previous->setEnabled(false);
        m_remove->setEnabled(false);
        // A series that still has lines can be cleared; with none, New Series is disabled too.
        m_newSeries->setEnabled(count >= 1);
        UpdateSheet();
        return;
    }
    SetKind(line->GetStarType());
    SelectBody(line->GetStarName());
    m_limb->setCurrentIndex(static_cast<int>(line->GetLimb()));
    ShowInstant(line->GetTime());
    m_altitude->SetValueRadians(line->GetSextantAltitude());
    m_eye->SetValue(line->GetEyeHeight());
    m_index->SetValue(IndexErrorFromCorrection(line->GetIndexError()));
    m_distance->SetValue(line->GetDistance());
    m_course->SetValue(line->GetCourse());
    // Results are shown only for a line whose last computation succeeded; a failed or never
    // computed line shows empty results.
    if (line->GetLastError() == celvadra::AstroOk) {
        // The intercept is in radians: 0.001 rad × 57.2958 × 60 ≈ +3.4', shown with its sign as
        // toward or away.
        m_deltaH->setText(QString::asprintf("%+.1f'", line->GetDeltaH() * kRadToDegExact * 60.0));
        m_hc->setText(DegMinText(line->GetHC(), "%02.0f"));
        m_azimuth->setText(QString::asprintf("%.1f\u00B0", line->GetAzimuth() * kRadToDegExact));
        const auto lat = line->GetPoleStarLatitude();
        // Only lines that have a pole star latitude fill this field; otherwise it stays empty.
        m_poleLatitude->setText(lat ? DeclinationText(*lat) : QString());
    } else {
        for (QLineEdit* f : {m_hc, m_deltaH, m_azimuth, m_poleLatitude}) f->clear();
    }
    // Where the current line stands, walked on a copy so the series keeps its current line.
    celvadra::CAstroFix probe(m_fix);
    int index = 0;
    while (probe.GetPreviousAstroLine()) ++index;
    celvadra::CAstroFix ahead(m_fix);
    const bool last = ahead.GetNextAstroLine() == nullptr;
    // The Next button's text tells whether pressing it adds a new line or moves to the following
    // one.
    m_next->setText(qtTrId(last ? "30859" : "30860"));
    m_lineLabel->setText(uiplatform::Message(30856, {QString::number(line->GetLineNumber())}));
    m_newSeries->setEnabled(count >= 1);
    // Remove needs at least two lines, so removing can never empty the series.
    m_remove->setEnabled(count >= 2);
    m_previous->setEnabled(index > 0);
    UpdateSheet();
}

void CDlgAstroFix::ReadLine() {
    CAstroLine* line = m_fix.GetCurrentAstroLine();
    // The DR is taken only when the field parses; an empty or bad entry keeps the series' previous
    // DR.
    if (const auto dr = m_dr->GetValue()) m_fix.m_DeadReckoning = *dr;
    if (!line) return;
    line->SetStarType(Kind());
    line->SetStarName(BodyName());
    // currentIndex is -1 when nothing is selected; max maps that to index 0.
    line->SetLimb(static_cast<celvadra::LimbType>(std::max(0, m_limb->currentIndex())));
    const auto d = m_date->GetValue();
    const auto t = m_time->GetValue();
    // The time changes only when both date and time parse; otherwise the line keeps its earlier
    // time.
    if (d && t) {
        line->SetTime(outside::CSystemTime(d->GetYear(), d->GetMonth(), d->GetDay(), t->GetHour(), t->GetMinute(),
                                           t->GetSecond()));
    }
    // Empty numeric fields are stored as 0, and a 0 altitude marks the line as not yet a sight
    // (SightCount, UpdateSheet).
    line->SetSextantAltitude(m_altitude->GetValueRadians().value_or(0.0));
    line->SetEyeHeight(m_eye->GetValue().value_or(0.0));
    line->SetIndexError(IndexErrorFromCorrection(m_index->GetValue().value_or(0.0)));
    line->SetDistance(m_distance->GetValue().value_or(0.0));
    line->SetCourse(m_course->GetValue().value_or(0.0));
}

void CDlgAstroFix::ClearFixResults() {
    m_fixPosition->SetEmpty();
    m_fixTime->clear();
    m_messages->clear();
    // With this flag false, UpdateSheet leaves the fix off the sheet and OnLineEdited skips
    // clearing.
    m_fixShown = false;
    UpdateSheet();
}

void CDlgAstroFix::ShowFixResults() {
    m_fixPosition->SetValue(m_fix.GetPosition());
    // The fix holds for the time of the latest sight, to which the earlier ones were run.
    outside::CSystemTime latest(0.0);
    // Finds the latest sight time on a copy, leaving the current line where it is; the search
    // starts from CSystemTime(0.0).
    celvadra::CAstroFix walk(m_fix);
    for (CAstroLine* l = walk.GetFirstAstroLine(); l; l = walk.GetCurrentAstroLine()) {
        if (l->GetTime() > latest) latest = l->GetTime();
        if (!walk.GetNextAstroLine()) break;
    }
    m_fixTime->setText(FixTimeText(latest));
    m_messages->setText(FixMessage(celvadra::AstroOk, m_fix.GetWarnings()));
    m_fixShown = true;
    UpdateSheet();
}

void CDlgAstroFix::UpdateSheet() {
    PlotData data;
    // Without a parsed DR nothing is plotted: the sheet gets empty data, lines and fix included.
    const auto dr = m_dr->GetValue();
    if (dr) {
        data.hasDr = true;
        data.drLatRad = dr->GetLatitude();
        data.drLonRad = dr->GetLongitude();
        // Lines are computed on a copy: the series itself changes only through its buttons.
        celvadra::CAstroFix walk(m_fix);
        // -1 marks no line as current when the series has no current line.
        const int currentNumber = m_fix.GetCurrentAstroLine() ? m_fix.GetCurrentAstroLine()->GetLineNumber() : -1;
        if (walk.GetLineCount() > 0) {
            for (CAstroLine* l = walk.GetFirstAstroLine(); l; l = walk.GetCurrentAstroLine()) {
                CAstroLine copy(*l);
                // Each copy is reduced from the DR now in the field, so the sheet follows the DR
                // before any Compute.
                copy.SetDeadReckoning(*dr);
                // A line without a sextant reading is not a sight yet.
                if (l->GetSextantAltitude() > 0.0 && copy.Compute() == celvadra::AstroOk) {
                    PlotLine p;
                    p.number = l->GetLineNumber();
                    p.body = BodyLabel(l->GetStarType(), l->GetStarName());
                    p.azimuthRad = copy.GetAzimuth();
                    p.interceptNm = copy.GetDeltaH() * kRadToDegExact * 60.0;
                    // A line with a run distance is drawn as transferred, that is run forward to
                    // the latest sight.
                    p.transferred = l->GetDistance() > 0.0;
                    p.current = l->GetLineNumber() == currentNumber;
                    const outside::CSystemTime& t = l->GetTime();
                    p.time = QString::asprintf("%02d.%02d. %02d:%02d:%02d", t.GetDay(), t.GetMonth(), t.GetHour(),
                                               t.GetMinute(), static_cast<int>(t.GetSecond()));
                    p.altitude = DegMinText(l->GetSextantAltitude(), "%02.0f");
                    data.lines.push_back(p);
                }
                if (!walk.GetNextAstroLine()) break;
            }
        }
        // The fix is drawn only while shown and valid, so clearing it also removes it from the
        // sheet.
        if (m_fixShown && m_fix.GetPosition().GetValid()) {
            data.fix = PlotFix{m_fix.GetPosition().GetLatitude(), m_fix.GetPosition().GetLongitude(), m_fixTime->text()};
        }
    }
    m_sheet->SetData(std::move(data));
}

void CDlgAstroFix::OnCompute() {
    if (!Validate()) return;
    // The index error entered is remembered as the default for the next window.
    app::GetApp().Settings().SetIB(IndexErrorFromCorrection(m_index->GetValue().value_or(0.0)));
    ReadLine();
    // Old results go first, so a failed computation leaves no stale fix on screen.
    ClearFixResults();
    const auto code = m_fix.Compute();
    if (code != celvadra::AstroOk) {
        // ShowLine runs even on failure so each line shows or clears its own results; the error
        // message is set after, since ShowLine does not touch it.
        ShowLine();
        m_messages->setText(FixMessage(code, m_fix.GetWarnings()));
        return;
    }
    ShowLine();
    ShowFixResults();
}

void CDlgAstroFix::OnNext() {
    if (!Validate()) return;
    ReadLine();
    // Kept as the template for a new line if the current one is the last.
    CAstroLine* before = m_fix.GetCurrentAstroLine();
    // When a following line exists, the move is all that happens and a fix on show stays.
    if (!m_fix.GetNextAstroLine()) {
        // At the last line: a new line that keeps the body, the date and time, the
        // eye height and the index error; the altitude is the next sight's.
        auto* line = new CAstroLine();
        line->SetStarType(before->GetStarType());
        line->SetStarName(before->GetStarName());
        line->SetLimb(before->GetLimb());
        line->SetTime(before->GetTime());
        line->SetEyeHeight(before->GetEyeHeight());
        line->SetIndexError(before->GetIndexError());
        // Distance and course are not copied, so the new line starts with no run.
        line->SetDeadReckoning(m_fix.m_DeadReckoning);
        m_fix.AddAstroLine(line);
        // A new line changes the series, so the fix shown no longer holds.
        ClearFixResults();
    }
    ShowLine();
}

void CDlgAstroFix::OnPrevious() {
    // With no current line there are no fields to check or read, so moving back skips validation.
    if (m_fix.GetCurrentAstroLine()) {
        if (!Validate()) return;
        ReadLine();
    }
    // When there is no line before, the first line is made current instead.
    if (!m_fix.GetPreviousAstroLine()) m_fix.GetFirstAstroLine();
    ShowLine();
}

void CDlgAstroFix::OnRemove() {
    // Reached only while Remove is enabled, that is with two or more lines.
    m_fix.RemoveAstroLine(nullptr);
    ShowLine();
    ClearFixResults();
}

void CDlgAstroFix::OnNewSeries() {
    // Takes in the fields first so the sight count in the question includes an unsaved current
    // sight.
    ReadLine();
    const int sights = SightCount();
    // The skipper is asked only when sights would be lost; a series without sights is cleared at
    // once.
    if (sights > 0 &&
        !app::GetApp().GetUi()->AskYesNoText(
            qtTrId("NAVA_NEW_SERIES_ASK").arg(sights).toStdString())) {
        return;
    }
    m_fix.RemoveAllAstroLines();
    auto* line = new CAstroLine();
    // The new line keeps the index error and eye height from the fields, as these rarely change
    // between series.
    line->SetIndexError(IndexErrorFromCorrection(m_index->GetValue().value_or(0.0)));
    line->SetEyeHeight(m_eye->GetValue().value_or(0.0));
    m_fix.AddAstroLine(line);
    ShowLine();
    ClearFixResults();
}

void CDlgAstroFix::OnStarFinder() {
    ReadLine();
    CAstroLine* line = m_fix.GetCurrentAstroLine();
    if (!line) return;
    // The finder's copy then starts from the series' DR; the DR it returns is taken back on
    // accept.
    line->SetDeadReckoning(m_fix.m_DeadReckoning);
    // The finder works on a copy: what it finds goes into the series only as decided below.
    CAstroLine found(*line);
    CStarFinderDlg dialog(&found, this);
    if (ExecDialog(dialog) != QDialog::Accepted) return;
    m_fix.m_DeadReckoning = found.GetDeadReckoning();
    // A line without an altitude is simply filled with what the finder found.
    const bool empty = line->GetSextantAltitude() <= 0.0;
    // Equal time and altitude mean the finder named the sight already on this line.
    const bool sameSight = line->GetTime() == found.GetTime() && line->GetSextantAltitude() == found.GetSextantAltitude();
    bool replace = empty;
    if (!empty && sameSight) {
        // Naming this very sight; a sight already reduced as another star is replaced only when the skipper says so.
        replace = line->GetLastError() != celvadra::AstroOk || line->GetStarType() != celvadra::Star ||
                  line->GetStarName() == found.GetStarName() ||
                  app::GetApp().GetUi()->AskYesNoText(
                      qtTrId("NAVA_STARFINDER_REPLACE")
                          .arg(QString::number(line->GetLineNumber()), BodyLabel(line->GetStarType(), line->GetStarName()),
                               BodyLabel(celvadra::Star, found.GetStarName()))
                          .toStdString());
    }
    if (replace) {
        // The line keeps its own number whatever number the finder's copy carries.
        const int number = line->GetLineNumber();
        *line = found;
        line->SetLineNumber(number);
    } else {
        // Another sight: it becomes a line of its own at the end of the series.
        m_fix.AddAstroLine(new CAstroLine(found));
    }
    ShowLine();
    ClearFixResults();
}

QString CDlgAstroFix::FileFolder() const { return QString::fromStdString(app::GetApp().Paths().GetDataDir()); }

void CDlgAstroFix::OnLoad() {
    // The dialog opens in the data folder with today's default file name.
    const QString preset = QDir(FileFolder()).filePath(DefaultFileName(app::GetApp().GetClock()->Now()));
    const auto path = app::GetApp().GetUi()->GetOpenFileName(qtTrId("NAVA_LOAD_TITLE").toStdString(),
                                                             preset.toStdString(), qtTrId("NAVA_FIX_FILTER").toStdString());
    if (path) LoadFile(*path);
}

bool CDlgAstroFix::LoadFile(const std::string& path) {
    celvadra::CAstroFix loaded;
    loaded.SetEngine(m_fix.GetEngine());
    // The zone noted in a fix file is where it was saved; the ship's zone stays the skipper's choice.
    const int zone = CAstroLine::GetTimeZoneOffset();
    // The zone is set back right after Load, before any check, so a refused file leaves it
    // unchanged too.
    const int read = loaded.Load(path.c_str());
    CAstroLine::SetTimeZoneOffset(zone);
    // A file cut short loads its first records only: refuse it whole rather than a part of it.
    if (read != 1 || !LoadedWhole(path, loaded.GetLineCount())) {
        app::GetApp().GetUi()->ShowMessage(30026, {path});
        return false;
    }
    // Only a whole load replaces the series; the first line is then made current.
    m_fix = loaded;
    m_fix.GetFirstAstroLine();
    ShowLine();
    ClearFixResults();
    return true;
}

void CDlgAstroFix::OnSave() {
    const QString preset = QDir(FileFolder()).filePath(DefaultFileName(app::GetApp().GetClock()->Now()));
    const auto path = app::GetApp().GetUi()->GetSaveFileName(qtTrId("NAVA_SAVE_TITLE").toStdString(),
                                                             preset.toStdString(), qtTrId("NAVA_FIX_FILTER").toStdString());
    if (!path) return;
    // The series is computed first; a failed check or computation does not stop the saving.
    OnCompute();
    // OnCompute returns before reading the fields when validation fails, so they are read here so
    // the file holds what is on screen.
    ReadLine();
    SaveFile(*path);
}

bool CDlgAstroFix::SaveFile(const std::string& path) {
    namespace fs = std::filesystem;
    // Written beside the target and renamed over it: a failure leaves no half-written file.
    const std::string temp = path + ".part";
    std::error_code ec;
    bool ok = m_fix.Save(temp.c_str(), 1) == 1;
    if (ok) {
        fs::rename(temp, path, ec);
        // A failed rename counts as a failed save; the temporary file is then removed and message
        // 30025 shown.
        ok = !ec;
    }
    if (!ok) {
        fs::remove(temp, ec);
        app::GetApp().GetUi()->ShowMessage(30025, {path});
    }
    return ok;
}

void CDlgAstroFix::OnSaveSheet() {
    const QString preset = QDir(FileFolder()).filePath(DefaultFileName(app::GetApp().GetClock()->Now()).replace(
        QStringLiteral(".fix"), QStringLiteral(".pdf")));
    const auto path = app::GetApp().GetUi()->GetSaveFileName(qtTrId("NAVA_SAVE_SHEET_TITLE").toStdString(),
                                                             preset.toStdString(), qtTrId("NAVA_PNG_FILTER").toStdString());
    if (!path) return;
    const QString file = QString::fromStdString(*path);
    // The ending decides the format, case-insensitively: "sheet.PDF" gives a PDF, and any other
    // name a PNG.
    const bool pdf = file.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive);
    if (!(pdf ? m_sheet->SavePdf(file) : m_sheet->SavePng(file))) app::GetApp().GetUi()->ShowMessage(30025, {*path});
}

void CDlgAstroFix::OnPrintSheet() {
    QPrinter printer(QPrinter::HighResolution);
    // The page is set to A4 before the dialog, so the user can still change it there.
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setDocName(qtTrId("NAVA_FIX_TITLE"));
    QPrintDialog dialog(&printer, this);
    if (ExecDialog(dialog) != QDialog::Accepted) return;
    QPainter p;
    if (!p.begin(&printer)) {
        app::GetApp().GetUi()->ShowMessage(30025, {printer.outputFileName().toStdString()});
        return;
    }
    // A painter on a printer starts at the top left of the printable area, so the paint rectangle
    // is moved to the origin and keeps only its size.
    m_sheet->RenderPage(p, printer.pageLayout().paintRectPixels(printer.resolution()).translated(
                               -printer.pageLayout().paintRectPixels(printer.resolution()).topLeft()));
    p.end();
}

}  // namespace uinavtools
