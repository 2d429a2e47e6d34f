// The input view's construction, its states, loading of the current entry,
// the document's hints and the keys of the pages. Its commands are in
// logbookinputcmds.cpp, the NMEA parts in lbnmea.cpp.
#include "logbookinputview.h"

#include "app/brisvalapp.h"
#include "lbcommon.h"
#include "lbpagebild.h"
#include "lbpagemaschine.h"
#include "lbpagenautik.h"
#include "logbook/logbookdoc.h"
#include "platform/sound.h"
#include "platform/ui.h"
#include "logbook/columns.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QSlider>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace col = logbook::col;
namespace tables = logbook::tables;

namespace uilogbook {

// The four pages are created without a parent; addTab in InitialUpdate later places them in
// m_tabs.
CLogbookInputView::CLogbookInputView(logbook::CLogbookDoc& doc, platform::Sound* sound, QWidget* parent)
    : CDBView(doc, parent), m_doc(doc), m_sound(sound), m_tabs(new QTabWidget(this)),
      m_nautik(new CLBPageNautik(doc)), m_maschine(new CLBPageMaschine(doc)), m_wetter(new CLBPageWetter(doc)),
      m_bild(new CLBPageBild(doc)), m_blink(new QTimer(this)) {
    // Paired with RemoveListener in the destructor, so the document stops calling OnUpdate once
    // the view is gone.
    m_doc.AddListener(this);
    // Each button's object name carries its id, for example "button1031". autoDefault is off so
    // that no button turns into a default button; Enter on a page is handled through enterPressed
    // instead.
    auto button = [this](const QString& text, int id) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(QStringLiteral("button%1").arg(id));
        b->setAutoDefault(false);
        return b;
    };
    m_save = button(Tr("LB_SAVE"), 1031);
    m_cancel = button(Tr("LB_CANCEL"), 2);
    m_new = button(Tr("LB_NEW"), 1030);
    m_edit = button(Tr("LB_EDIT"), 1033);
    m_delete = button(Tr("LB_DELETE"), 1049);
    m_day = button(Tr("LB_DAY"), 1090);
    m_endTrip = button(Tr("LB_END_TRIP"), 1064);

    m_voiceFrame = new QGroupBox(Tr("LB_VOICE_NOTE"), this);
    m_record = button(Msg(30512), 1135);
    m_play = button(Msg(30510), 1136);
    // Both buttons are created by the helper with the view as parent, then moved into the voice
    // group box.
    m_record->setParent(m_voiceFrame);
    m_play->setParent(m_voiceFrame);
    m_slider = new QSlider(Qt::Horizontal, m_voiceFrame);
    m_slider->setRange(0, 100);
    auto* voice = new QVBoxLayout(m_voiceFrame);
    voice->setContentsMargins(15, 19, 15, 5);
    voice->setSpacing(5);
    voice->addWidget(m_record);
    voice->addWidget(m_play);
    voice->addWidget(m_slider);
    voice->addStretch(1);

    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(5);
    for (QPushButton* b : {m_save, m_cancel, m_new, m_edit, m_delete, m_day, m_endTrip}) buttons->addWidget(b);
    buttons->addStretch(1);
    auto* left = new QVBoxLayout;
    left->setSpacing(5);
    left->addWidget(m_tabs, 1);
    left->addLayout(buttons);
    auto* top = new QHBoxLayout(this);
    top->setContentsMargins(3, 3, 3, 3);
    top->setSpacing(5);
    top->addLayout(left, 1);
    top->addWidget(m_voiceFrame, 0, Qt::AlignTop);

    connect(m_new, &QPushButton::clicked, this, &CLogbookInputView::OnNew);
    connect(m_edit, &QPushButton::clicked, this, &CLogbookInputView::OnEdit);
    connect(m_save, &QPushButton::clicked, this, &CLogbookInputView::OnSave);
    connect(m_cancel, &QPushButton::clicked, this, &CLogbookInputView::OnCancel);
    connect(m_delete, &QPushButton::clicked, this, &CLogbookInputView::OnDelete);
    connect(m_endTrip, &QPushButton::clicked, this, &CLogbookInputView::OnEndTrip);
    connect(m_day, &QPushButton::clicked, this, &CLogbookInputView::OnDay);
    connect(m_record, &QPushButton::clicked, this, &CLogbookInputView::OnRecord);
    connect(m_play, &QPushButton::clicked, this, &CLogbookInputView::OnPlay);
    // While recording, the slider blinks.
    connect(m_blink, &QTimer::timeout, this, [this] { m_slider->setVisible(!m_slider->isVisible()); });

    // With no sound object, no listener is installed, and CanRecord and CanPlay stay false.
    if (m_sound) {
        platform::Sound::Listener listener;
        // These callbacks capture this, which is why the destructor installs an empty listener.
        listener.recordingFinished = [this] { OnRecordingFinished(); };
        listener.playbackFinished = [this] { OnPlaybackFinished(); };
        listener.progress = [this](int percent) { OnProgress(percent); };
        m_sound->SetListener(std::move(listener));
    }
}

CLogbookInputView::~CLogbookInputView() {
    m_doc.RemoveListener(this);
    if (m_sound) m_sound->SetListener({});
}

// The order matches the tab order: OnSave's switch to tab 0 or tab 1 after a failed validation
// relies on Nautik being index 0 and Maschine index 1.
std::array<CLBTabPage*, 4> CLogbookInputView::Pages() const { return {m_nautik, m_maschine, m_wetter, m_bild}; }

// Unknown ids give nullptr.
QPushButton* CLogbookInputView::Button(int id) const {
    switch (id) {
        case 1030: return m_new;
        case 1033: return m_edit;
        case 1031: return m_save;
        case 2: return m_cancel;
        case 1049: return m_delete;
        case 1064: return m_endTrip;
        case 1090: return m_day;
        case 1135: return m_record;
        case 1136: return m_play;
        default: return nullptr;
    }
}

bool CLogbookInputView::CanRecord() const { return m_sound && m_sound->CanRecord(); }
bool CLogbookInputView::CanPlay() const { return m_sound && m_sound->CanPlay(); }

// An exception while reading the entries counts as having no entries, so Edit is disabled rather
// than the error being passed on.
bool CLogbookInputView::HasEntries() const {
    try {
        auto entries = m_doc.GetEntries();
        return entries && entries->RecordCount() > 0;
    } catch (...) {
        return false;
    }
}

// A trip id of 0 or below means there is no active trip.
bool CLogbookInputView::HasActiveTrip() const { return m_doc.GetActiveTrip() > 0; }

// Must run once after construction, before the view is used, because this is where the tabs are
// added and the page signals connected.
void CLogbookInputView::InitialUpdate() {
    m_record->setEnabled(CanRecord());
    m_play->setEnabled(false);
    m_slider->setEnabled(false);
    m_save->setEnabled(false);
    m_cancel->setEnabled(false);

    m_tabs->addTab(m_nautik, Msg(30513));
    m_tabs->addTab(m_maschine, Msg(30514));
    m_tabs->addTab(m_wetter, Msg(30516));
    m_tabs->addTab(m_bild, Msg(30515));
    for (CLBTabPage* page : Pages()) {
        connect(page, &CLBTabPage::enterPressed, this, [this] {
            // Enter saves only in the Editing state, the only state in which Save is enabled.
            if (m_save->isEnabled()) OnSave();
        });
        connect(page, &CLBTabPage::escapePressed, this, [this] {
            if (m_cancel->isEnabled()) OnCancel();
        });
        connect(page, &CLBTabPage::tabOut, this, [this](bool forward) {
            const int n = m_tabs->count();
            // Adding n-1 instead of subtracting 1 keeps the index from going negative. With 4
            // tabs, forward from 3 gives (3+1)%4 = 0 and focuses the first control; backward from
            // 0 gives (0+3)%4 = 3 and focuses the last control.
            GoToTab((m_tabs->currentIndex() + (forward ? 1 : n - 1)) % n, forward);
        });
    }
    connect(m_bild, &CLBPageBild::pictureChanged, this, &CLogbookInputView::EditAndSave);
    // True only while a new entry is being edited, not while an existing entry is being viewed or
    // edited.
    m_nautik->isNewEntry = [this] { return m_newEntry && m_editing; };
    m_nautik->chooseDay = [this] { return ChooseDay(); };

    const QSize tabs = m_tabs->minimumSizeHint();
    // The 2*3 matches the outer layout's 3-pixel side margins, and the 5 matches its spacing.
    // Example: tabs of 500x250, a voice frame 120 wide and a Save button 30 high give 631x290.
    m_measured = QSize(tabs.width() + 2 * 3 + m_voiceFrame->sizeHint().width() + 5,
                       tabs.height() + m_save->sizeHint().height() + 10);
    setMinimumSize(m_measured);

    // When the frame's constructor calls this, the program has not yet set showAutoEntryMode, so
    // the check skips the call.
    if (showAutoEntryMode) ShowAutoEntryModeNow();
    m_tabs->setCurrentIndex(0);
    LoadCurrentEntry();
    SetViewingButtons();
    LockPages(true);
}

void CLogbookInputView::SetViewingButtons() {
    m_save->setEnabled(false);
    m_cancel->setEnabled(false);
    // While a voice note is recording, New and Delete stay disabled and the grid stays disabled.
    m_new->setEnabled(!m_recording);
    m_edit->setEnabled(HasEntries());
    m_delete->setEnabled(!m_recording);
    const bool trip = HasActiveTrip();
    m_endTrip->setEnabled(trip);
    m_day->setEnabled(trip);
    emit gridEnabledWanted(!m_recording);
}

void CLogbookInputView::SetEditingButtons() {
    m_save->setEnabled(true);
    m_cancel->setEnabled(true);
    for (QPushButton* b : {m_new, m_edit, m_delete, m_endTrip, m_day}) b->setEnabled(false);
    emit gridEnabledWanted(false);
}

void CLogbookInputView::LockPages(bool locked) {
    for (CLBTabPage* page : Pages()) page->Lock(locked);
}

bool CLogbookInputView::HasUnsavedChanges() {
    for (CLBTabPage* page : Pages()) {
        if (page->IsModified()) return true;
    }
    return false;
}

// An m_shownEntry of 0 means no stored entry, so the pages stay empty.
void CLogbookInputView::LoadPages() {
    // Cleared first: with no stored entry to show, the pages must not keep what was typed.
    for (CLBTabPage* page : Pages()) page->Clear();
    if (m_shownEntry == 0) return;
    auto entry = m_doc.ReadEntry(m_shownEntry);
    // An entry that cannot be read leaves the pages cleared.
    if (!entry || !entry->HasCurrent()) return;
    for (CLBTabPage* page : Pages()) page->Load(*entry);
}

void CLogbookInputView::LoadCurrentEntry() {
    bool current = false;
    try {
        int id = m_doc.GetCurrentEntry();
        auto entry = m_doc.ReadEntry(id);
        // If the document's current entry can no longer be read, the entries cursor decides which
        // entry to show; with no row under the cursor, the id becomes 0.
        if (!entry->HasCurrent()) {
            // A current entry that is gone: the entry the document stands on.
            auto entries = m_doc.GetEntries();
            id = entries && entries->HasCurrent() ? static_cast<int>(entries->GetField(col::ID).AsInt(0)) : 0;
            entry = m_doc.ReadEntry(id);
        }
        current = entry->HasCurrent();
        if (current) {
            m_shownEntry = id;
            // Play is enabled only for an entry that has a stored sound, and only while nothing is
            // recording.
            m_play->setEnabled(CanPlay() && !m_recording && !entry->GetField(col::Sound).IsNull());
        }
    } catch (...) {
        // On any exception the pages and m_shownEntry keep their old contents.
        current = false;
    }
    if (current) {
        LoadPages();
        m_newEntry = false;
    }
    // Sent even when nothing could be loaded, so the list still reads the entries again.
    emit gridRefreshWanted();
}

// The id is ignored; the document's current entry is what gets shown.
void CLogbookInputView::OnEntryChosen(int) {
    if (!m_editing) LoadCurrentEntry();
}

void CLogbookInputView::EditFromList() {
    if (m_edit->isEnabled()) OnEdit();
}

void CLogbookInputView::EditAndSave() {
    // Edit is enabled only in the Viewing state with entries. If OnSave then fails validation, the
    // view stays in the Editing state.
    if (!m_edit->isEnabled()) return;
    OnEdit();
    OnSave();
}

void CLogbookInputView::Reposition(logbook::LogbookChange) {
    using logbook::LogbookChange;
    try {
        // The document has made the entry written, or the one after the deleted rows, current.
        emit rowChangesIgnored(true);
        m_doc.SelectEntry(m_doc.GetCurrentEntry());
        if (!m_editing) LoadCurrentEntry();
        emit rowChangesIgnored(false);
    } catch (...) {
        base::Log(Msg(30786, {QString::fromStdString(CurrentErrorText())}).toStdString() + "\n", 1);
        emit rowChangesIgnored(false);
    }
    // These buttons are updated whether or not the reload succeeded. During an edit they stay
    // disabled, as SetEditingButtons left them.
    const bool trip = HasActiveTrip();
    m_endTrip->setEnabled(trip && !m_editing);
    m_day->setEnabled(trip && !m_editing);
    if (!m_editing) m_edit->setEnabled(HasEntries());
}

void CLogbookInputView::OnUpdate(const logbook::LogbookHint& hint) {
    using logbook::LogbookChange;
    switch (hint.change) {
        case LogbookChange::FillFromNmea:
            // NMEA values fill the pages only when no page has been modified, so typed values are
            // not overwritten.
            if (!HasUnsavedChanges()) FillFromNmea();
            break;
        case LogbookChange::ConfirmAutoEntry: OnEntryDue(); break;
        case LogbookChange::ColoursChanged:
            for (CLBTabPage* page : Pages()) page->RefreshColours();
            break;
        case LogbookChange::TripSaved:
        case LogbookChange::DaySaved:
            // The page shows the trip's and the day's figures beside the entry.
            m_nautik->ShowTripAndDay();
            break;
        case LogbookChange::EntryStored:
        case LogbookChange::EntryDeleted:
        case LogbookChange::DayDeleted:
        case LogbookChange::TripDeleted: Reposition(hint.change); break;
    }
}

void CLogbookInputView::FocusFirstControl() {
    auto* page = static_cast<CLBTabPage*>(m_tabs->currentWidget());
    // A disabled control, as on locked pages, does not receive the focus.
    if (page && page->FirstControl() && page->FirstControl()->isEnabled()) page->FirstControl()->setFocus();
}

void CLogbookInputView::GoToTab(int tab, bool first) {
    m_tabs->setCurrentIndex(tab);
    // The cast relies on every tab being a CLBTabPage, which holds because InitialUpdate adds only
    // the four pages.
    auto* page = static_cast<CLBTabPage*>(m_tabs->currentWidget());
    QWidget* target = first ? page->FirstControl() : page->LastControl();
    if (target && target->isEnabled()) target->setFocus();
}

}  // namespace uilogbook
