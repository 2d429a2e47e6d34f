// The input view's NMEA side: a new entry filled from the latest NMEA values,
// the proposal of a due interval entry, the automatic-entry mode and the
// NMEA source dialog.
#include "logbookinputview.h"

#include "dlglbnmeaport.h"
#include "lbcommon.h"
#include "logbook/logbookdoc.h"
#include "lbpagenautik.h"
#include "nmea/nmeamondoc.h"
#include "platform/ui.h"
#include "ui/controls/extedit.h"

#include <QDialog>
#include <QTabWidget>

#include <functional>

namespace uilogbook {

namespace {

// The first attached monitor that has the value.
bool FirstValue(logbook::CLogbookDoc& doc, bool (nmea::CNmeaMonDoc::*get)(std::string&) const, std::string& text) {
    for (nmea::CNmeaMonDoc* monitor : doc.GetMonitors()) {
        if (monitor && (monitor->*get)(text)) return true;
    }
    return false;
}

}  // namespace

void CLogbookInputView::FillFromNmea() {
    for (CLBTabPage* page : Pages()) page->Clear();
    outside::CSystemTime now;
    bool haveTime = false;
    for (nmea::CNmeaMonDoc* monitor : m_doc.GetMonitors()) {
        outside::CSystemTime utc;
        if (monitor && monitor->GetFixTime(utc)) {
            haveTime = m_doc.GetTimeForNewEntry(now);
            break;
        }
    }
    // Without a fix the entry starts at the computer's clock, ship's time: an
    // entry is never begun without a time.
    if (!haveTime) m_doc.GetTimeForNewEntry(now);
    m_nautik->TimeEdit()->SetValue(now);
    m_nautik->DateEdit()->SetValue(now);
    std::string text;
    if (FirstValue(m_doc, &nmea::CNmeaMonDoc::GetOsPosition, text)) {
        m_nautik->PositionEdit()->SetTextValue(QString::fromStdString(text));
    } else if (haveTime) {
        outside::CPosition reckoned;
        if (m_doc.DeadReckon(now, reckoned, true)) m_nautik->PositionEdit()->SetValue(reckoned);
    }
    if (FirstValue(m_doc, &nmea::CNmeaMonDoc::GetSoG, text)) m_nautik->Edit(1038)->SetTextValue(QString::fromStdString(text));
    if (FirstValue(m_doc, &nmea::CNmeaMonDoc::GetTrackDegreesTrue, text)) {
        m_nautik->Edit(1020)->SetTextValue(QString::fromStdString(text));
    }
    if (FirstValue(m_doc, &nmea::CNmeaMonDoc::GetTrueWindAngle, text)) {
        std::string speed;
        if (FirstValue(m_doc, &nmea::CNmeaMonDoc::GetWindSpeedKnots, speed)) text += "/" + speed + "kn";
        m_nautik->Edit(1025)->SetTextValue(QString::fromStdString(text));
    }
}

void CLogbookInputView::ConfirmAutoEntry() {
    m_tabs->setCurrentIndex(0);
    if (QWidget* main = window()) {
        main->raise();
        main->activateWindow();
    }
    // The message names the time of the entry that is due.
    outside::CSystemTime due;
    m_doc.GetTimeForNewEntry(due);
    if (platform::Ui* ui = GetUi()) ui->ShowMessage(30864, {ShipTimeText(due).toStdString()});
    OnNew();
}

void CLogbookInputView::ShowAutoEntryModeNow() {
    if (showAutoEntryMode) showAutoEntryMode(m_doc.GetAutoEntryInterval(), m_doc.GetAutoEntryPersistent());
}

void CLogbookInputView::SetAutoEntryModeOff() {
    m_doc.SetAutoEntryInterval(0);
    ShowAutoEntryModeNow();
}

void CLogbookInputView::OnNmeaPort() {
    CDlgLbNmeaPort dialog(m_doc, this);
    if (ExecDialog(dialog) != QDialog::Accepted) return;
    ShowAutoEntryModeNow();
    m_doc.UpdateAllViews(this, 201);
}

}  // namespace uilogbook
