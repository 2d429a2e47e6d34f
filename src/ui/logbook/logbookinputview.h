// CLogbookInputView: the lower pane of the logbook window and the logbook's
// controller. It shows the current entry on four pages (Nautik, Maschine,
// Wetter, Bild/Ton), starts new entries and edits, saves or cancels them,
// deletes entries, ends trips and days, records and plays voice notes, and
// carries out the logbook commands of the menus.
//
// States: Viewing (pages locked; New, Edit when there are entries, Delete,
// and End trip and Day with an active trip) and Editing (pages open; Save and
// Cancel only; the entry grid disabled). While the user edits or records, the
// document's lock flag keeps automatic entries out.
#pragma once

#include "logbook/logbookdoc.h"
#include "ui/db/dbview.h"

#include "outside/systemtime.h"

#include <array>
#include <optional>
#include <string>

class QGroupBox;
class QPushButton;
class QSlider;
class QTabWidget;
class QTimer;

namespace platform {
class Sound;
}

namespace uilogbook {

class CLBTabPage;
class CLBPageNautik;
class CLBPageMaschine;
class CLBPageWetter;
class CLBPageBild;

class CLogbookInputView : public uidb::CDBView, public logbook::ILogbookView {
    Q_OBJECT
public:
    // sound may be null (no voice notes).
    CLogbookInputView(logbook::CLogbookDoc& doc, platform::Sound* sound, QWidget* parent = nullptr);
    ~CLogbookInputView() override;

    void InitialUpdate();
    // The least size that shows the pages and buttons (known after the first update).
    QSize MeasuredSize() const { return m_measured; }

    bool HasUnsavedChanges() override;

    void OnNew();
    void OnEdit();
    bool OnSave();
    void OnCancel();
    void OnDelete();
    void OnEndTrip();
    void OnDay();
    void OnRecord();
    void OnPlay();
    // Logbook commands of the menus; false for a command this view does not carry out.
    bool HandleCommand(int id);
    bool IsCommandEnabled(int id) const;

    logbook::CLogbookDoc& Document() const { return m_doc; }
    bool IsEditing() const { return m_editing; }
    int ShownEntry() const { return m_shownEntry; }
    bool IsNewEntry() const { return m_newEntry; }
    bool IsRecording() const { return m_recording; }
    bool IsPlaying() const { return m_playing; }
    QTabWidget* Tabs() const { return m_tabs; }
    CLBPageNautik* Nautik() const { return m_nautik; }
    CLBPageMaschine* Maschine() const { return m_maschine; }
    CLBPageWetter* Wetter() const { return m_wetter; }
    CLBPageBild* Bild() const { return m_bild; }
    // Buttons by their dialog ids (1030, 1033, 1031, 2, 1049, 1064, 1090, 1135, 1136).
    QPushButton* Button(int id) const;
    QSlider* Slider() const { return m_slider; }

    // The main window's automatic-entry indicator (mode, persistent); set by the program.
    std::function<void(int, bool)> showAutoEntryMode;
    void ShowAutoEntryModeNow();

    void OnUpdate(const logbook::LogbookHint& hint) override;

    // Shows the document's current entry (not while an entry is being edited: the pages keep it).
    void LoadCurrentEntry();
    // The list's choice of an entry; during an edit the pages keep the entry being edited.
    void OnEntryChosen(int id);
    // A double click in the list: edit the shown entry, when Edit is possible now.
    void EditFromList();
    // A page changed the stored entry by itself (a picture chosen or removed): edit and save at once.
    void EditAndSave();

signals:
    // The list should read the entries again and select the current one.
    void gridRefreshWanted();
    // While true the list's row moves do not choose an entry.
    void rowChangesIgnored(bool ignored);
    // The list takes clicks only while no entry is edited and no voice note recorded.
    void gridEnabledWanted(bool enabled);

private:
    void LoadPages();
    void Reposition(logbook::LogbookChange change);
    // The latest NMEA values for a new entry, each when a monitor has it.
    struct NmeaValues {
        std::optional<outside::CSystemTime> time;  // ship's time
        bool timeOfFix = false;                    // the time came from a fix, not from the clock
        std::optional<std::string> position, sog, cog, wind;
    };
    NmeaValues TakeNmeaValues();
    void FillFromNmea();
    void SetAutoEntryModeOff();
    // Hint 101: an interval entry is due; proposed once per due minute.
    void OnEntryDue();
    void ConfirmAutoEntry();
    void SetViewingButtons();
    void SetViewingButtonsUnlessEditing();
    void SetEditingButtons();
    void LockPages(bool locked);
    void FocusFirstControl();
    void GoToTab(int tab, bool first);
    void OnRecordingFinished();
    void OnPlaybackFinished();
    void OnProgress(int percent);
    void OnNmeaPort();
    void OnTrips();
    void OnDays();
    // The day dialog as the validation's way to a date; keeps the entry being edited current.
    std::optional<outside::CSystemTime> ChooseDay();
    void OnVoiceEntry();
    // Command 32823: the find dialog; its chosen hit becomes the current entry.
    void OnFind();
    // Command 32827: the print dialog.
    void OnPrint();
    bool HasEntries() const;
    bool HasActiveTrip() const;
    bool CanRecord() const;
    bool CanPlay() const;
    std::array<CLBTabPage*, 4> Pages() const;

    logbook::CLogbookDoc& m_doc;
    platform::Sound* m_sound;
    QTabWidget* m_tabs;
    CLBPageNautik* m_nautik;
    CLBPageMaschine* m_maschine;
    CLBPageWetter* m_wetter;
    CLBPageBild* m_bild;
    QPushButton* m_new;
    QPushButton* m_edit;
    QPushButton* m_save;
    QPushButton* m_cancel;
    QPushButton* m_delete;
    QPushButton* m_endTrip;
    QPushButton* m_day;
    QPushButton* m_record;
    QPushButton* m_play;
    QSlider* m_slider;
    QGroupBox* m_voiceFrame;
    QTimer* m_blink;
    QSize m_measured;
    std::optional<NmeaValues> m_proposal;        // due, the question not yet asked
    std::optional<NmeaValues> m_proposedValues;  // for the entry the proposal opens
    std::optional<outside::CSystemTime> m_proposedSlot;  // the due minute last proposed
    // The entry the pages show, and the one Save writes when it is not a new one.
    int m_shownEntry = 0;
    bool m_editing = false;
    bool m_newEntry = true;
    bool m_recording = false;
    bool m_playing = false;
};

}  // namespace uilogbook
