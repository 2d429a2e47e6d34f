// The input view's commands: new entry, edit, save, cancel, delete, end of
// trip and day, voice notes, and the logbook commands of the menus.
#include "logbookinputview.h"

#include "app/brisvalapp.h"
#include "dlglbfindentries.h"
#include "dlglbreise.h"
#include "dlgprintlogbook.h"
#include "dlglbtage.h"
#include "dlgnewtrip.h"
#include "lbcommon.h"
#include "lbpagebild.h"
#include "lbpagemaschine.h"
#include "lbpagenautik.h"
#include "logbook/logbookdoc.h"
<<<<<<< HEAD
=======
#include "logbook/logbooknmeawatch.h"
#include "logbooklistview.h"
>>>>>>> i28a
#include "platform/sound.h"
#include "platform/ui.h"
#include "ui/controls/extedit.h"
#include "logbook/columns.h"

#include <QDialog>
#include <QPushButton>
#include <QSlider>
#include <QTabWidget>
#include <QTimer>

namespace col = logbook::col;
namespace tables = logbook::tables;

namespace uilogbook {

void CLogbookInputView::OnNew() {
    m_record->setEnabled(false);
    m_doc.SetLockFlag(true);
    if (!HasActiveTrip()) {
        CDlgNewTrip dialog(m_doc, CDlgNewTrip::Mode::Start, this);
        if (ExecDialog(dialog) != QDialog::Accepted) {
            OnCancel();
            return;
        }
        // A new trip starts with automatic entries off.
        SetAutoEntryModeOff();
    }
    if (!HasActiveTrip()) {
        OnCancel();
        return;
    }
    m_tabs->setCurrentIndex(0);
    m_newEntry = true;
    for (CLBTabPage* page : {static_cast<CLBTabPage*>(m_nautik), static_cast<CLBTabPage*>(m_maschine),
                             static_cast<CLBTabPage*>(m_wetter), static_cast<CLBTabPage*>(m_bild)}) {
        page->Clear();
    }
    LockPages(false);
    FillFromNmea();
    SetEditingButtons();
    m_nautik->PrepareNewEntry();
    m_bild->Clear();
    FocusFirstControl();
    m_editing = true;
}

void CLogbookInputView::OnEdit() {
    m_endTrip->setEnabled(false);
    m_day->setEnabled(false);
    if (!HasEntries()) return;
    m_doc.SetLockFlag(true);
    // The entry's day stays in its own trip: the days cursor may stand on any day
    // (after a save, the one before), and an edit of an old trip's entry changes
    // neither that trip nor which trip is active.
    m_nautik->PrepareEdit();
    m_newEntry = false;
    LockPages(false);
    SetEditingButtons();
    m_editing = true;
    FocusFirstControl();
}

bool CLogbookInputView::OnSave() {
    if (!m_nautik->Validate()) {
        m_tabs->setCurrentIndex(0);
        return false;
    }
    if (!m_maschine->Validate()) {
        m_tabs->setCurrentIndex(1);
        return false;
    }
    logbook::EntryFields fields;
    for (CLBTabPage* page : Pages()) page->Collect(fields);
    emit rowChangesIgnored(true);
    // The entry the pages show, whatever the dialogs and lists have made current meanwhile.
    const logbook::OpResult saved = m_doc.SaveEntry(m_newEntry ? 0 : m_shownEntry, fields);
    if (!saved) {
        ShowRefusal(saved);
        emit rowChangesIgnored(false);
        return false;
    }
    m_editing = false;
    CLBTabPage::ClearProblem();
    LoadCurrentEntry();
    SetViewingButtons();
    LockPages(true);
    emit rowChangesIgnored(false);
    m_doc.SetLockFlag(m_recording);
    m_record->setEnabled(CanRecord() && !m_playing);
    return true;
}

void CLogbookInputView::OnCancel() {
    // Nothing to drop in the logbook: a refused save leaves no pending row. Back to the trip and day of the stored entry that is shown again.
    m_doc.SyncDayAndTrip();
    LoadPages();
    emit rowChangesIgnored(false);
    m_record->setEnabled(CanRecord() && !m_playing);
    m_editing = false;
    CLBTabPage::ClearProblem();
    SetViewingButtons();
    for (CLBTabPage* page : Pages()) page->DropPending();
    LockPages(true);
    m_doc.SetLockFlag(m_recording);
}

void CLogbookInputView::OnDelete() {
    platform::Ui* ui = GetUi();
    if (!ui || !ui->AskYesNo(30877)) return;
    if (!m_doc.DeleteEntry(m_shownEntry)) {
        ui->ShowMessage(30878);
        return;
    }
    auto entries = m_doc.GetEntries();
    if (!entries || entries->RecordCount() == 0) {
        for (CLBTabPage* page : Pages()) page->Clear();
    }
    m_edit->setEnabled(HasEntries());
}

void CLogbookInputView::OnEndTrip() {
    // The dialog shows the totals from the days; what the skipper confirms there is kept.
    m_doc.RecalcActiveTripTotals();
    CDlgNewTrip dialog(m_doc, CDlgNewTrip::Mode::Edit, this, m_doc.GetActiveTrip());
    if (ExecDialog(dialog) == QDialog::Accepted) {
        const logbook::OpResult ended = m_doc.EndTrip(logbook::TripTotals::AsStored);
        ShowRefusal(ended);
        m_endTrip->setEnabled(!ended);
        m_day->setEnabled(!ended);
        LoadPages();
    }
    m_doc.SyncDayAndTrip();
    m_doc.RunAutomaticBackup();
}

void CLogbookInputView::OnDay() {
    CDlgLbTage dialog(m_doc, CDlgLbTage::Mode::DayEnd, m_doc.DayOfEntry(m_shownEntry), this);
    if (ExecDialog(dialog) == QDialog::Accepted) m_doc.RecalcActiveTripTotals();
    m_nautik->ShowTripAndDay();
    m_doc.RunAutomaticBackup();
}

void CLogbookInputView::OnRecord() {
    if (!m_sound) return;
    if (!m_recording) {
        m_doc.SetLockFlag(true);
        m_play->setEnabled(false);
        m_delete->setEnabled(false);
        m_new->setEnabled(false);
        emit gridEnabledWanted(false);
        m_slider->setValue(0);
        m_record->setText(Msg(30511));
        m_recording = m_sound->StartRecording(150);
        if (!m_recording) {
            // The device refused: back to where we were.
            OnRecordingFinished();
            return;
        }
        m_blink->start(500);
    } else {
        m_record->setEnabled(false);
        m_blink->stop();
        m_slider->show();
        m_sound->StopRecording();
    }
}

void CLogbookInputView::OnRecordingFinished() {
    const bool recorded = m_recording;
    m_recording = false;
    m_blink->stop();
    m_slider->show();
    if (recorded && m_sound) {
        const std::vector<std::uint8_t> wav = m_sound->GetRecording();
        if (!wav.empty()) {
            const logbook::OpResult stored = m_doc.StoreSound(m_shownEntry, wav);
            if (!stored) ShowRefusal(stored);
        }
        m_sound->PlayWavFile(app::GetApp().Paths().GetProgramDir() + "beep.wav");
    }
    m_play->setEnabled(CanPlay());
    m_record->setEnabled(CanRecord());
    if (!m_save->isEnabled()) {
        m_delete->setEnabled(true);
        m_new->setEnabled(true);
        emit gridEnabledWanted(true);
    }
    m_record->setText(Msg(30512));
    // While an entry is edited the lock stays: automatic entries must still wait.
    m_doc.SetLockFlag(m_editing);
}

void CLogbookInputView::OnPlay() {
    if (!m_sound) return;
    if (m_playing) {
        m_sound->Stop();
        return;
    }
    m_play->setText(Msg(30511));
    m_record->setEnabled(false);
    m_playing = m_doc.PlaySound(m_shownEntry, *m_sound);
    if (!m_playing) OnPlaybackFinished();
}

void CLogbookInputView::OnPlaybackFinished() {
    m_playing = false;
    m_play->setText(Msg(30510));
    m_record->setEnabled(CanRecord() && !(m_editing && m_newEntry));
}

void CLogbookInputView::OnProgress(int percent) {
    if (percent == 0) m_slider->setMaximum(100);
    m_slider->setValue(percent);
}

void CLogbookInputView::OnTrips() {
    CDlgLbReise dialog(m_doc, false, this);
    // While editing, the pages keep the entry being edited and what was typed.
    if (ExecDialog(dialog) == QDialog::Accepted && !m_editing && dialog.SelectedTrip() > 0) {
        m_doc.SetCurrentTrip(dialog.SelectedTrip());
        emit gridRefreshWanted();
    }
    if (!m_editing) LoadCurrentEntry();
    m_nautik->ShowTripAndDay();
    SetViewingButtonsUnlessEditing();
}

void CLogbookInputView::OnDays() {
    CDlgLbTage dialog(m_doc, CDlgLbTage::Mode::Browse, m_doc.DayOfEntry(m_shownEntry), this);
    if (ExecDialog(dialog) == QDialog::Accepted && !m_editing && dialog.SelectedDay() > 0) {
        m_doc.SelectDayAndEntry(dialog.SelectedDay());
        emit gridRefreshWanted();
    }
    // While editing, the pages keep what the user typed.
    if (!m_editing) LoadCurrentEntry();
    m_nautik->ShowTripAndDay();
    SetViewingButtonsUnlessEditing();
}

void CLogbookInputView::SetViewingButtonsUnlessEditing() {
    // A trip deleted or a day removed in the dialogs changes what may follow.
    if (!m_editing && !m_recording) SetViewingButtons();
}

std::optional<outside::CSystemTime> CLogbookInputView::ChooseDay() {
    // The dialog only names a day: the entry being edited stays the one that is saved.
    CDlgLbTage dialog(m_doc, CDlgLbTage::Mode::Browse, m_doc.DayOfEntry(m_shownEntry), this);
    if (ExecDialog(dialog) != QDialog::Accepted || dialog.SelectedDay() <= 0) return std::nullopt;
    try {
        const db::Value datum = m_doc.ReadDay(dialog.SelectedDay())->GetField(col::Datum);
        if (!datum.IsNull()) return datum.AsTime();
    } catch (...) {
        base::Log(Msg(30786, {QString::fromStdString(CurrentErrorText())}).toStdString() + "\n", 1);
    }
    return std::nullopt;
}

void CLogbookInputView::OnVoiceEntry() {
    if (!m_recording) {
        OnNew();
        if (!m_editing || !OnSave()) return;
    }
    m_record->setFocus();
    OnRecord();
}

void CLogbookInputView::OnFind() {
    CDlgLbFindEntries dialog(m_doc, this);
    if (ExecDialog(dialog) != QDialog::Accepted) return;
    const int id = dialog.SelectedEntryId();
    if (id == 0) return;
    m_doc.SelectEntry(id);
    emit gridRefreshWanted();
    LoadCurrentEntry();
}

void CLogbookInputView::OnPrint() {
    CDlgPrintLogbook dialog(m_doc, this);
    if (!dialog.ClosedAtOpening()) ExecDialog(dialog);
    // While editing, the pages keep what the user typed.
    if (!m_editing) LoadCurrentEntry();
}

bool CLogbookInputView::IsCommandEnabled(int id) const {
    switch (id) {
        // Another entry must not become current under one being edited.
        case 32823: return !m_editing;
        case 32827: return true;
        case 32824: return !m_editing && !m_playing && CanRecord();
        case 40006:
        case 40007:
        case 40008: return true;
        default: return id >= 40017 && id <= 40022;  // the automatic-entry modes and the proposal toggle
    }
}

bool CLogbookInputView::HandleCommand(int id) {
    if (!IsCommandEnabled(id)) return false;
    switch (id) {
        case 40006: OnNmeaPort(); return true;
        case 40007: OnTrips(); return true;
        case 40008: OnDays(); return true;
        case 32824: OnVoiceEntry(); return true;
        case 32823: OnFind(); return true;
        case 32827: OnPrint(); return true;
        case 40022:
            // Kept for this session only; the settings pages keep the default.
            m_doc.NmeaWatch().SetAutoEntryPersistent(!m_doc.NmeaWatch().GetAutoEntryPersistent());
            ShowAutoEntryModeNow();
            return true;
        default:
            m_doc.NmeaWatch().SetAutoEntryInterval(id - 40017);
            ShowAutoEntryModeNow();
            return true;
    }
}

}  // namespace uilogbook
