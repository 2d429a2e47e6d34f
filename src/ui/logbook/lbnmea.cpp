// The input view's NMEA side: a new entry filled from the latest NMEA values,
// the proposal of a due interval entry, the automatic-entry mode and the
// NMEA source dialog.
#include "logbookinputview.h"

#include "dlglbnmeaport.h"
#include "lbcommon.h"
#include "logbook/logbookdoc.h"
#include "logbook/logbooknmeawatch.h"
#include "lbpagenautik.h"
#include "nmea/nmeamondoc.h"
#include "platform/ui.h"
#include "ui/controls/extedit.h"

#include <QDialog>
#include <QMetaObject>
#include <QTabWidget>

#include <functional>

namespace uilogbook {

namespace {

// The first attached monitor that has the value.
bool FirstValue(logbook::CLogbookDoc& doc, bool (nmea::CNmeaMonDoc::*get)(std::string&) const, std::string& text) {
    for (nmea::CNmeaMonDoc* monitor : doc.NmeaWatch().GetMonitors()) {
        if (monitor && (monitor->*get)(text)) return true;
    }
    return false;
}

}  // namespace

CLogbookInputView::NmeaValues CLogbookInputView::TakeNmeaValues() {
    NmeaValues values;
    // Without a fix the entry starts at the computer's clock, ship's time: an
    // entry is never begun without a time.
    outside::CSystemTime now;
    m_doc.NmeaWatch().GetTimeForNewEntry(now);
    values.time = now;
    for (nmea::CNmeaMonDoc* monitor : m_doc.NmeaWatch().GetMonitors()) {
        outside::CSystemTime utc;
        if (monitor && monitor->GetFixTime(utc)) {
            values.timeOfFix = true;
            break;
        }
    }
    std::string text;
    if (FirstValue(m_doc, &nmea::CNmeaMonDoc::GetOsPosition, text)) values.position = text;
    if (FirstValue(m_doc, &nmea::CNmeaMonDoc::GetSoG, text)) values.sog = text;
    if (FirstValue(m_doc, &nmea::CNmeaMonDoc::GetTrackDegreesTrue, text)) values.cog = text;
    if (FirstValue(m_doc, &nmea::CNmeaMonDoc::GetTrueWindAngle, text)) {
        std::string speed;
        if (FirstValue(m_doc, &nmea::CNmeaMonDoc::GetWindSpeedKnots, speed)) text += "/" + speed + "kn";
        values.wind = text;
    }
    return values;
}

void CLogbookInputView::FillFromNmea() {
    for (CLBTabPage* page : Pages()) page->Clear();
    // A proposed entry shows the values of its due time, not those of the moment it is opened.
    const NmeaValues values = m_proposedValues ? *m_proposedValues : TakeNmeaValues();
    m_proposedValues.reset();
    if (values.time) {
        m_nautik->TimeEdit()->SetValue(*values.time);
        m_nautik->DateEdit()->SetValue(*values.time);
    }
    if (values.position) {
        m_nautik->PositionEdit()->SetTextValue(QString::fromStdString(*values.position));
    } else if (values.timeOfFix) {
        outside::CPosition reckoned;
        if (m_doc.DeadReckon(*values.time, reckoned, true)) m_nautik->PositionEdit()->SetValue(reckoned);
    }
    if (values.sog) m_nautik->Edit(1038)->SetTextValue(QString::fromStdString(*values.sog));
    if (values.cog) m_nautik->Edit(1020)->SetTextValue(QString::fromStdString(*values.cog));
    if (values.wind) m_nautik->Edit(1025)->SetTextValue(QString::fromStdString(*values.wind));
}

void CLogbookInputView::OnEntryDue() {
    if (m_editing || m_proposal) return;
    // The due time is that of the fix that made the entry due.
    outside::CSystemTime due;
    m_doc.NmeaWatch().GetTimeForNewEntry(due);
    const outside::CSystemTime slot(due.GetYear(), due.GetMonth(), due.GetDay(), due.GetHour(), due.GetMinute());
    // Every fix within the due minute asks again; the skipper is asked once.
    if (m_proposedSlot && *m_proposedSlot == slot) return;
    m_proposedSlot = slot;
    NmeaValues values = TakeNmeaValues();
    values.time = due;
    m_proposal = values;
    // Not inside the monitor's notification: while the question is open, the
    // monitors and a replay go on.
    QMetaObject::invokeMethod(this, &CLogbookInputView::ConfirmAutoEntry, Qt::QueuedConnection);
}

void CLogbookInputView::ConfirmAutoEntry() {
    if (!m_proposal) return;
    NmeaValues values = *m_proposal;
    m_proposal.reset();
    // The skipper began an entry of his own meanwhile.
    if (m_editing) return;
    m_tabs->setCurrentIndex(0);
    if (QWidget* main = window()) {
        main->raise();
        main->activateWindow();
    }
    if (platform::Ui* ui = GetUi()) ui->ShowMessage(30864, {ShipTimeText(*values.time).toStdString()});
    if (m_editing) return;
    m_proposedValues = values;
    OnNew();
    m_proposedValues.reset();
}

void CLogbookInputView::ShowAutoEntryModeNow() {
    if (showAutoEntryMode) showAutoEntryMode(m_doc.NmeaWatch().GetAutoEntryInterval(), m_doc.NmeaWatch().GetAutoEntryPersistent());
}

void CLogbookInputView::SetAutoEntryModeOff() {
    m_doc.NmeaWatch().SetAutoEntryInterval(0);
    ShowAutoEntryModeNow();
}

void CLogbookInputView::OnNmeaPort() {
    CDlgLbNmeaPort dialog(m_doc, this);
    if (ExecDialog(dialog) != QDialog::Accepted) return;
    ShowAutoEntryModeNow();
    emit gridRefreshWanted();
}

}  // namespace uilogbook
