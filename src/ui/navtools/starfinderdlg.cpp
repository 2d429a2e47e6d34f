/*
 * Fills its fields from the given astro line when built, and on Find writes every field back into
 * that same line before asking the line to search its catalogue. Read() does all of the writing
 * and OnFind() decides the outcome: a search result of 1 ends the dialog with accept(), any other
 * result leaves it open with a message. Because the entries are written before the search, a
 * failed search still leaves them in the line. Show() and Read() use the same conversions in
 * opposite directions, so a field and its line value stay matched.
 */
#include "starfinderdlg.h"

#include "app/brisvalapp.h"
#include "astro/astroline.h"
#include "navcommon.h"
#include "platform/ui.h"
#include "ui/controls/extedit.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace uinavtools {

namespace {
// The bearing crosses in degrees; the line keeps radians.
constexpr double kDegPerRad = 57.29577950560105;
constexpr double kRadPerDeg = 0.017453292522222223;
}  // namespace

// The line is kept as given and dereferenced by Show() during construction and by every later
// method, so it must be non-null and outlive the dialog.
CStarFinderDlg::CStarFinderDlg(celvadra::CAstroLine* line, QWidget* parent) : QDialog(parent), m_line(line) {
    setWindowTitle(qtTrId("NAVA_STARFINDER_TITLE"));
    m_time = new uicontrols::CTimeEdit(this, uicontrols::CTimeEdit::Kind::TimeWithSeconds);
    m_time->setObjectName(QStringLiteral("1011"));
    m_date = new CDateSpinEdit(this);
    m_date->setObjectName(QStringLiteral("1001"));
    m_altitude = new uicontrols::CAngleEdit(this, 4, 0.0, 90.0);
    m_altitude->setObjectName(QStringLiteral("1015"));
    m_bearing = new uicontrols::CNumEdit(this, 1, 0.0, 360.0);
    m_bearing->setObjectName(QStringLiteral("1055"));
    m_eye = new uicontrols::CNumEdit(this, 1, 0.0, 1000.0);
    m_eye->setObjectName(QStringLiteral("1014"));
    m_index = new uicontrols::CNumEdit(this, 1, -60.0, 60.0);
    m_index->setObjectName(QStringLiteral("1018"));
    m_position = new uicontrols::CPositionEdit(this);
    m_position->setObjectName(QStringLiteral("1052"));

    auto* form = new QFormLayout;
    form->addRow(qtTrId("NAVA_DATE_UT"), m_date);
    form->addRow(qtTrId("NAVA_TIME_OF_SIGHT"), m_time);
    form->addRow(qtTrId("NAVA_SEXTANT_ALTITUDE"), m_altitude);
    form->addRow(qtTrId("NAVA_BEARING"), m_bearing);
    form->addRow(qtTrId("NAVA_EYE_HEIGHT"), m_eye);
    form->addRow(qtTrId("NAVA_INDEX_ERROR"), m_index);
    form->addRow(qtTrId("NAVA_DR_POSITION"), m_position);

    auto* find = new QPushButton(qtTrId("NAVA_FIND"), this);
    find->setObjectName(QStringLiteral("1089"));
    find->setDefault(true);
    connect(find, &QPushButton::clicked, this, &CStarFinderDlg::OnFind);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Cancel, this);
    buttons->addButton(find, QDialogButtonBox::ActionRole);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* main = new QVBoxLayout(this);
    main->addLayout(form);
    main->addWidget(buttons);
    // Show() runs only after every edit exists, since it writes into each of them.
    Show();
    m_altitude->setFocus();
}

void CStarFinderDlg::Show() {
    const outside::CSystemTime& t = m_line->GetTime();
    m_date->SetValue(t);
    // The time shows hours, minutes and seconds, the same kind the edit was created with.
    m_time->SetTextValue(uicontrols::CTimeEdit::Format(t, uicontrols::CTimeEdit::Kind::TimeWithSeconds));
    m_altitude->SetValueRadians(m_line->GetSextantAltitude());
    m_eye->SetValue(m_line->GetEyeHeight());
    // The index field shows IndexErrorFromCorrection of the stored value, and Read() passes the
    // typed value through the same function on the way back.
    m_index->SetValue(IndexErrorFromCorrection(m_line->GetIndexError()));
    // The line keeps its azimuth in radians and the field shows degrees: an azimuth of pi/2
    // appears as 90.
    m_bearing->SetValue(m_line->GetAzimuth() * kDegPerRad);
    m_position->SetValue(m_line->GetDeadReckoning());
}

bool CStarFinderDlg::Read() {
    // Every field is needed to try the catalogue; the first one missing takes the focus.
    const std::initializer_list<uicontrols::CExtEdit*> fields = {m_date, m_time, m_altitude, m_bearing, m_eye,
                                                                 m_index, m_position};
    // The fields are checked in the order of the list, so with both the date and the position
    // empty the date takes the focus; nothing is written into the line until all of them pass.
    for (uicontrols::CExtEdit* f : fields) {
        if (f->IsEmpty() || !f->Validate()) {
            f->setFocus();
            return false;
        }
    }
    // The optional values are dereferenced without checks, relying on the loop above having
    // rejected empty and invalid fields.
    const auto d = m_date->GetValue();
    const auto t = m_time->GetValue();
    m_line->SetTime(outside::CSystemTime(d->GetYear(), d->GetMonth(), d->GetDay(), t->GetHour(), t->GetMinute(),
                                         t->GetSecond()));
    m_line->SetSextantAltitude(*m_altitude->GetValueRadians());
    m_line->SetEyeHeight(*m_eye->GetValue());
    m_line->SetIndexError(IndexErrorFromCorrection(*m_index->GetValue()));
    // Back from degrees to radians, the inverse of Show(): 90 typed becomes about pi/2.
    m_line->SetAzimuth(*m_bearing->GetValue() * kRadPerDeg);
    m_line->SetDeadReckoning(*m_position->GetValue());
    return true;
}

void CStarFinderDlg::OnFind() {
    if (!Read()) return;
    // Only a result of exactly 1 counts as found; otherwise the user sees a message and can
    // correct the entries and try again.
    if (m_line->FindStar() == 1) {
        accept();
        return;
    }
    app::GetApp().GetUi()->ShowText(qtTrId("NAVA_STAR_NOT_FOUND").toStdString());
}

}  // namespace uinavtools
