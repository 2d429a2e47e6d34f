/*
 * Computes one body's ephemeris values at a UT instant through celvadra::CEphemeriden and writes
 * that kind's month table to the data folder. CreateShared builds the shared date, time, kind
 * buttons and body list for both constructors, and the full constructor adds the result labels,
 * the table note and the buttons. OnCompute reads the instant and the chosen kind and body, sets
 * the datum, shows the formatted values, then writes the table and reports where it went. Result
 * labels carry numeric object names that ResultText finds again.
 */
#include "dlgephemeriden.h"

#include "app/astrozone.h"
#include "app/brisvalapp.h"
#include "astro/ephemeriden.h"
#include "navcommon.h"
#include "platform/clock.h"
#include "platform/ui.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace uinavtools {

using celvadra::StarType;

// Builds only the shared controls, leaving the result labels and m_tableNote null for the derived
// window.
CDlgEphemeriden::CDlgEphemeriden(QWidget* parent, SharedOnly) : QDialog(parent) { CreateShared(); }

CDlgEphemeriden::CDlgEphemeriden(QWidget* parent) : QDialog(parent) {
    setWindowTitle(qtTrId("NAVA_EPHEM_TITLE"));
    CreateShared();

    auto* results = new QGroupBox(qtTrId("NAVA_RESULTS"), this);
    auto* form = new QFormLayout(results);
    // Each result label gets its number as object name so ResultText can find it with findChild.
    const struct { QLabel** label; int id; const char* text; } rows[] = {
        {&m_decl, 1012, "NAVA_DECLINATION"}, {&m_grt, 1013, "NAVA_GHA"}, {&m_hp, 1014, "NAVA_HP"},
        {&m_grtAries, 1016, "NAVA_GHA_ARIES"}, {&m_sha, 1017, "NAVA_SHA"},
    };
    for (const auto& r : rows) {
        *r.label = new QLabel(results);
        (*r.label)->setObjectName(QString::number(r.id));
        (*r.label)->setTextInteractionFlags(Qt::TextSelectableByMouse);
        (*r.label)->setMinimumWidth(110);
        form->addRow(qtTrId(r.text), *r.label);
    }

    auto* compute = new QPushButton(qtTrId("NAVA_COMPUTE"), this);
    compute->setObjectName(QStringLiteral("1000"));
    compute->setDefault(true);
    connect(compute, &QPushButton::clicked, this, &CDlgEphemeriden::OnCompute);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    // Compute sits in the button box with the action role, so clicking it neither accepts nor
    // rejects the dialog.
    buttons->addButton(compute, QDialogButtonBox::ActionRole);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* left = new QVBoxLayout;
    left->addWidget(TimeBox());
    left->addWidget(BodyBox());
    auto* top = new QHBoxLayout;
    top->addLayout(left);
    top->addWidget(results);
    // Where the month table went: a line in the window, not a box after every computation.
    m_tableNote = new QLabel(this);
    m_tableNote->setObjectName(QStringLiteral("tableNote"));
    m_tableNote->setWordWrap(true);
    m_tableNote->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto* main = new QVBoxLayout(this);
    main->addLayout(top);
    main->addWidget(m_tableNote);
    main->addWidget(buttons);
    // Opens on the Moon; SetKind also fills the body list.
    SetKind(celvadra::Moon);
    m_time->setFocus();
}

void CDlgEphemeriden::CreateShared() {
    m_time = new uicontrols::CTimeEdit(this, uicontrols::CTimeEdit::Kind::TimeWithSeconds);
    m_time->setObjectName(QStringLiteral("1011"));
    m_date = new CDateSpinEdit(this);
    m_date->setObjectName(QStringLiteral("1001"));
    // Starts at the application clock's UTC time, so an application with a clock must exist before
    // construction.
    ShowInstant(app::GetApp().GetClock()->NowUtc());

    // Button ids 0 to 3 are cast straight to StarType, so the order of names must match those enum
    // values.
    m_kindGroup = new QButtonGroup(this);
    const char* names[] = {"NAVA_SUN", "NAVA_MOON", "NAVA_PLANET", "NAVA_STAR"};
    for (int k = 0; k < 4; ++k) {
        m_kinds[k] = new QRadioButton(qtTrId(names[k]), this);
        m_kinds[k]->setObjectName(QString::number(1002 + k));
        m_kindGroup->addButton(m_kinds[k], k);
    }
    connect(m_kindGroup, &QButtonGroup::idClicked, this, [this](int k) { OnBodyKind(static_cast<StarType>(k)); });
    m_bodies = new QComboBox(this);
    m_bodies->setObjectName(QStringLiteral("1006"));
    m_bodies->setMinimumContentsLength(14);
    m_bodies->setEnabled(false);
}

QWidget* CDlgEphemeriden::TimeBox() {
    auto* box = new QGroupBox(qtTrId("NAVA_TIME_UT"), this);
    auto* form = new QFormLayout(box);
    form->addRow(qtTrId("NAVA_DATE"), m_date);
    form->addRow(qtTrId("NAVA_TIME"), m_time);
    return box;
}

QWidget* CDlgEphemeriden::BodyBox() {
    auto* box = new QGroupBox(qtTrId("NAVA_BODY"), this);
    auto* layout = new QGridLayout(box);
    // Two rows of two buttons, with the body list across both columns below.
    for (int k = 0; k < 4; ++k) layout->addWidget(m_kinds[k], k / 2, k % 2);
    layout->addWidget(m_bodies, 2, 0, 1, 2);
    return box;
}

void CDlgEphemeriden::OnBodyKind(StarType kind) { FillBodyList(*m_bodies, kind); }

StarType CDlgEphemeriden::Kind() const {
    // checkedId is -1 when no button is checked; that falls back to kind 0.
    const int id = m_kindGroup->checkedId();
    return static_cast<StarType>(id < 0 ? 0 : id);
}

void CDlgEphemeriden::SetKind(StarType kind) {
    // setChecked emits no idClicked, so the list is filled here explicitly.
    m_kinds[static_cast<int>(kind)]->setChecked(true);
    OnBodyKind(kind);
}

std::string CDlgEphemeriden::BodyName() const {
    // No selection gives an empty name. The item data is used as the key; an item without data
    // falls back to its visible text.
    if (m_bodies->currentIndex() < 0) return std::string();
    const QVariant key = m_bodies->currentData();
    return (key.isValid() ? key.toString() : m_bodies->currentText()).toStdString();
}

void CDlgEphemeriden::SelectBody(const std::string& name) {
    // A name missing from the item data makes findData return -1, which clears the selection.
    m_bodies->setCurrentIndex(m_bodies->findData(QString::fromStdString(name)));
}

std::optional<outside::CSystemTime> CDlgEphemeriden::ReadInstant() {
    // The date is checked before the time; the cast lets both go through one CTimeEdit list.
    for (uicontrols::CTimeEdit* field : {static_cast<uicontrols::CTimeEdit*>(m_date), m_time}) {
        if (field->IsEmpty() || !field->Validate()) {
            field->setFocus();
            return std::nullopt;
        }
    }
    // Both values are dereferenced because the loop above refused empty or invalid fields.
    const auto d = m_date->GetValue();
    const auto t = m_time->GetValue();
    return outside::CSystemTime(d->GetYear(), d->GetMonth(), d->GetDay(), t->GetHour(), t->GetMinute(),
                                t->GetSecond());
}

void CDlgEphemeriden::ShowInstant(const outside::CSystemTime& t) {
    m_date->SetValue(t);
    // Midnight is a valid time of day, not an empty field.
    m_time->SetTextValue(uicontrols::CTimeEdit::Format(t, uicontrols::CTimeEdit::Kind::TimeWithSeconds));
}

// Empty after the shared-only construction, where no note exists.
QString CDlgEphemeriden::TableNote() const { return m_tableNote ? m_tableNote->text() : QString(); }

QString CDlgEphemeriden::ResultText(int id) const {
    // Only QLabel children match, so the numbered buttons and edits are never returned; an unknown
    // id gives empty text.
    const auto* label = findChild<QLabel*>(QString::number(id));
    return label ? label->text() : QString();
}

void CDlgEphemeriden::OnCompute() {
    const auto instant = ReadInstant();
    if (!instant) return;
    const StarType kind = Kind();
    const std::string name = BodyName();
    // For example, kind 1 in month 3 gives Ephemeris_Type-1_Month-3.txt inside the data folder.
    const QString path = QDir(QString::fromStdString(app::GetApp().Paths().GetDataDir()))
                             .filePath(QStringLiteral("Ephemeris_Type-%1_Month-%2.txt").arg(int(kind)).arg(instant->GetMonth()));

    celvadra::CEphemeriden ephemeris;
    ephemeris.SetEngine(app::ChosenEphemerisEngine(app::GetApp()));
    // An out-of-range instant shows a message and returns before m_lastTable changes.
    if (ephemeris.SetDatum(*instant, kind, name.c_str()) == celvadra::AstroOutOfRange) {
        // No values of another instant may stay beside the new one.
        for (QLabel* result : {m_decl, m_grt, m_grtAries, m_sha, m_hp, m_tableNote}) result->clear();
        app::GetApp().GetUi()->ShowText(qtTrId("CEL_OUT_OF_RANGE").toStdString());
        return;
    }
    const double decl = ephemeris.GetDecl(), grt = ephemeris.GetGrt(), aries = ephemeris.GetGrtWidder();
    const double sha = ephemeris.GetBeta(), hp = ephemeris.GetHPInMinutes();
    // The month table is written after the instant's values are read, for the same kind and body.
    const auto written = ephemeris.SaveMonthEphemerides(*instant, kind, name.c_str(), QDir::toNativeSeparators(path).toStdString());

    m_decl->setText(DeclinationText(decl));
    m_grt->setText(DegMinText(grt, "%03.0f"));
    m_grtAries->setText(DegMinText(aries, "%03.0f"));
    m_sha->setText(DegMinText(sha, "%03.0f"));
    m_hp->setText(QString::asprintf("%02.1f'", hp));
    // Set whether or not the file gets written.
    m_lastTable = path;

    // Cleared first so an earlier path never describes this run. A write failure shows message
    // 30025 with the path instead, and any other non-Ok result leaves the note empty.
    if (m_tableNote) m_tableNote->clear();
    if (written == celvadra::AstroFileNotWritten) {
        app::GetApp().GetUi()->ShowMessage(30025, {QDir::toNativeSeparators(path).toStdString()});
        return;
    }
    if (written == celvadra::AstroOk && m_tableNote) {
        m_tableNote->setText(qtTrId("NAVA_EPHEM_WRITTEN").arg(QDir::toNativeSeparators(path)));
    }
}

}  // namespace uinavtools
