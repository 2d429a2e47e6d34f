/*
 * Builds the logbook's MDI window: a vertical splitter holding the entry list above and the input
 * view below, wired together by ConnectLogbookPanes so that each pane signals the other directly.
 * The frame follows the application's focusChanged signal to remember which pane last held the
 * focus, and ActiveView falls back to the input view. Menu commands go first to pane switching and
 * otherwise to the input view. RegisterLogbookWindow gives the app a dialog hook and lambdas that
 * create logbook windows and report whether one is editing.
 */
#include "logbookframe.h"

#include "app/brisvalapp.h"
#include "lbcommon.h"
#include "logbookcommands.h"
#include "logbook/logbookdoc.h"
#include "logbookinputview.h"
#include "logbooklistview.h"
#include "ui/app/brisvalqtapp.h"
#include "ui/app/commandids.h"
#include "ui/app/mainframe.h"
#include "ui/db/datagrid.h"
#include "ui/platform/qtsound.h"

#include <QApplication>
#include <QDialog>
#include <QMdiArea>
#include <QSplitter>
#include <QTabWidget>

namespace uilogbook {

// Initialisation follows the member order in the header, so m_splitter exists before the two views
// are created as its children.
CLogbookFrame::CLogbookFrame(logbook::CLogbookDoc& doc, platform::Sound* sound, QWidget* parent)
    : CDBFrame(doc, parent), m_doc(doc), m_splitter(new QSplitter(Qt::Vertical, this)),
      m_list(new CLogbookListView(doc, m_splitter)), m_input(new CLogbookInputView(doc, sound, m_splitter)) {
    setWidget(m_splitter);
    m_splitter->addWidget(m_list);
    m_splitter->addWidget(m_input);
    // Together with the 100-pixel minimum heights, neither pane can be dragged shut.
    m_splitter->setChildrenCollapsible(false);
    m_list->setMinimumHeight(100);
    m_input->setMinimumHeight(100);
    ConnectLogbookPanes(*m_list, *m_input);
    m_active = m_input;

    // InitialUpdate must run before MeasuredSize is read, because that is where the input view
    // computes its measured size.
    m_list->InitialUpdate();
    m_input->InitialUpdate();
    const base::CSettings& settings = app::GetApp().Settings();
    // Stored heights below the minimum are raised to it: a stored list height of 40 gives 100.
    m_splitter->setSizes({std::max(100, settings.GetIdealLbListHeight()), std::max(100, settings.GetIdealLbMaskHeight())});
    const QSize measured = m_input->MeasuredSize();
    // Example: a measured size of 600x300 gives a minimum of 635x505 (int(300*1.5) = 450, plus
    // 55).
    setMinimumSize(measured.width() + 35, int(measured.height() * 1.5) + 55);
    connect(qApp, &QApplication::focusChanged, this, &CLogbookFrame::OnFocusChanged);
    // Entries may have come meanwhile (automatic entries, another window's work).
    connect(this, &QMdiSubWindow::aboutToActivate, m_list, &CLogbookListView::RefreshGrid);
}

void ConnectLogbookPanes(CLogbookListView& list, CLogbookInputView& input) {
    QObject::connect(&list, &CLogbookListView::entryChosen, &input, &CLogbookInputView::OnEntryChosen);
    QObject::connect(&list, &CLogbookListView::editWanted, &input, &CLogbookInputView::EditFromList);
    QObject::connect(&input, &CLogbookInputView::gridRefreshWanted, &list, &CLogbookListView::RefreshGrid);
    QObject::connect(&input, &CLogbookInputView::rowChangesIgnored, &list, &CLogbookListView::SetIgnoreRowChanges);
    QObject::connect(&input, &CLogbookInputView::gridEnabledWanted, &list, &CLogbookListView::SetGridEnabled);
}

CLogbookFrame::~CLogbookFrame() {
    // Leaves the document with no title callback into a frame that is being destroyed.
    m_doc.titleChanged = nullptr;
    // The views leave the document's listeners while the document still exists.
    delete m_splitter;
}

// m_active is a QPointer, so it reads null if its pane is gone, and the input view answers
// instead.
uidb::CDBView* CLogbookFrame::ActiveView() const { return m_active ? m_active.data() : m_input; }

// If the focus moves outside both panes, or to no widget at all, m_active keeps its last pane.
void CLogbookFrame::OnFocusChanged(QWidget*, QWidget* now) {
    if (!now) return;
    if (m_list->isAncestorOf(now)) m_active = m_list;
    if (m_input->isAncestorOf(now)) m_active = m_input;
}

bool CLogbookFrame::HandleCommand(int id) {
    if (id == uiapp::ID_NEXT_PANE || id == uiapp::ID_PREV_PANE) {
        // Returns false unless this is the area's current subwindow, so the command is left for
        // another window.
        if (!mdiArea() || mdiArea()->activeSubWindow() != this) return false;
        NextPane();
        return true;
    }
    // Each other id goes to the input view, which returns false for any id it does not enable.
    return m_input->HandleCommand(id);
}

void CLogbookFrame::NextPane() {
    // Keyed on where the focus is, so a click into a pane counts as much as F6.
    QWidget* focus = QApplication::focusWidget();
    // If no widget has the focus, the pane that last had it decides.
    const bool inList = focus ? m_list->isAncestorOf(focus) || focus == m_list : m_active == m_list;
    if (inList) {
        // The page tabs: the arrow keys then turn the pages, Tab reaches the fields.
        m_input->Tabs()->setFocus(Qt::ShortcutFocusReason);
    } else {
        m_list->EntriesGrid()->setFocus(Qt::ShortcutFocusReason);
    }
}

bool CLogbookFrame::IsEditing() const { return m_input->IsEditing() || m_input->IsRecording(); }

// Only the list's height is written back; the mask height setting is left as it is.
void CLogbookFrame::Closing() { app::GetApp().Settings().SetIdealLbListHeight(m_splitter->sizes().value(0)); }

CLogbookFrame* OpenLogbookWindow(logbook::CLogbookDoc& doc, QMdiArea& area, platform::Sound* sound) {
    auto* frame = new CLogbookFrame(doc, sound);
    frame->ShowIn(area);
    return frame;
}

void RegisterLogbookWindow(uiapp::CBrisvalQtApp& app) {
    // Dialogs run through the app's execDialog when it is set, and as plain modal exec otherwise.
    SetDialogHook([&app](QDialog& d) { return app.execDialog ? app.execDialog(d) : d.exec(); });
    app.logbookWindowEditing = [](QMdiSubWindow* w) {
        auto* frame = qobject_cast<CLogbookFrame*>(w);
        // Any subwindow that is not a logbook frame counts as not editing.
        return frame && frame->IsEditing();
    };
    app.logbookWindowFactory = [](logbook::CLogbookDoc& doc, QMdiArea& area) -> QMdiSubWindow* {
        auto* sound = new uiplatform::QtSound;
        CLogbookFrame* frame = OpenLogbookWindow(doc, area, sound);
        // The sound object is parented to the frame so that it is deleted with the window.
        sound->setParent(frame);
        // If the area's window is not a CMainFrame, the window gets no command object and no
        // indicator callback.
        if (auto* main = qobject_cast<uiapp::CMainFrame*>(area.window())) {
            // The Logbook menu, its keys and buttons serve the window while it is the current one.
            auto* commands = new CLogbookCommands(*main, *frame);
            frame->InputView()->showAutoEntryMode = [main, commands](int mode, bool persistent) {
                main->SetAutoEntryIndicator(mode, persistent);
                commands->Update();
            };
            // The callback is set only after the frame's constructor has run InitialUpdate, so the
            // current mode is shown once here.
            frame->InputView()->ShowAutoEntryModeNow();
        }
        return frame;
    };
}

}  // namespace uilogbook
