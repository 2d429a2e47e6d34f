#include "logbookcommands.h"

#include "logbook/logbookdoc.h"
#include "logbook/logbooknmeawatch.h"
#include "logbookframe.h"
#include "logbookinputview.h"
#include "ui/app/commandids.h"
#include "ui/app/mainframe.h"

#include <QAction>
#include <QMdiArea>
#include <QMenu>

namespace uilogbook {

CLogbookCommands::CLogbookCommands(uiapp::CMainFrame& main, CLogbookFrame& frame)
    : QObject(&frame), m_main(&main), m_frame(frame), m_view(frame.InputView()) {
    connect(main.MdiArea(), &QMdiArea::subWindowActivated, this, &CLogbookCommands::OnSubWindowActivated);
    connect(&main, &uiapp::CMainFrame::command, this, [this](int id) {
        // Commands go to the logbook window only while it is the current one.
        if (!m_active || !m_view) return;
        m_frame.HandleCommand(id);
        Update();
    });
    if (QMenu* menu = main.LogbookMenu()) connect(menu, &QMenu::aboutToShow, this, &CLogbookCommands::Update);
    SetActive(main.MdiArea()->currentSubWindow() == &m_frame);
}

CLogbookCommands::~CLogbookCommands() {
    // Another logbook window may have taken over the menu meanwhile: only an active one gives it up.
    if (m_active && m_main) {
        m_active = false;
        Update();
    }
}

void CLogbookCommands::OnSubWindowActivated(QMdiSubWindow*) {
    // While a dialog or another program has the focus no window is active, yet the
    // current window stays: the menu belongs to the current one.
    SetActive(m_main && m_main->MdiArea()->currentSubWindow() == &m_frame);
}

void CLogbookCommands::SetActive(bool active) {
    m_active = active;
    Update();
}

void CLogbookCommands::Update() {
    if (!m_main) return;
    const bool active = m_active && m_view;
    if (QMenu* menu = m_main->LogbookMenu()) menu->menuAction()->setVisible(active);
    if (QAction* button = m_main->AutoEntriesButton()) button->setEnabled(active);
    if (!active) {
        // Touches nothing of the window: this also runs while it is being destroyed.
        for (int id : uiapp::kLogbookCommands) {
            if (QAction* a = m_main->Action(id)) a->setEnabled(false);
        }
        return;
    }
    CLogbookInputView* view = m_view;
    for (int id : uiapp::kLogbookCommands) {
        if (QAction* a = m_main->Action(id)) a->setEnabled(view->IsCommandEnabled(id));
    }
    const logbook::CLogbookDoc& doc = view->Document();
    const int mode = doc.NmeaWatch().GetAutoEntryInterval();
    for (int id = uiapp::ID_AUTO_ENTRIES_OFF; id <= uiapp::ID_AUTO_ENTRIES_EVEN_HOUR; ++id) {
        if (QAction* a = m_main->Action(id)) a->setChecked(id - uiapp::ID_AUTO_ENTRIES_OFF == mode);
    }
    if (QAction* a = m_main->Action(uiapp::ID_AUTO_ENTRIES_PROPOSE)) a->setChecked(!doc.NmeaWatch().GetAutoEntryPersistent());
}

}  // namespace uilogbook
