// CLogbookFrame: the logbook window, an MDI child split in two: the entry
// list above, the input view below. The splitter heights come from the
// settings and the list's height goes back to them when the window closes.
// Before it closes, the active view is asked about unsaved changes; then it
// receives the close request. Its title follows the document's (the active
// trip); F6 and Shift+F6 move the focus between the panes; the list is
// refreshed whenever the window becomes active.
#pragma once

#include "ui/db/dbframe.h"

#include <QPointer>

class QMdiArea;
class QSplitter;

namespace logbook {
class CLogbookDoc;
}
namespace platform {
class Sound;
}
namespace uidb {
class CDBView;
}
namespace uiapp {
class CBrisvalQtApp;
}

namespace uilogbook {

class CLogbookListView;
class CLogbookInputView;

class CLogbookFrame : public uidb::CDBFrame {
    Q_OBJECT
public:
    CLogbookFrame(logbook::CLogbookDoc& doc, platform::Sound* sound, QWidget* parent = nullptr);
    ~CLogbookFrame() override;

    CLogbookListView* ListView() const { return m_list; }
    CLogbookInputView* InputView() const { return m_input; }
    QSplitter* Splitter() const { return m_splitter; }
    // The view that has (or last had) the focus; the input view at first.
    uidb::CDBView* ActiveView() const override;

    // Logbook commands from the menus; false when the window does not carry it out.
    bool HandleCommand(int id);
    // Focus to the other pane (there are two, so next and previous meet).
    void NextPane();
    // An entry or a voice note is in hand: the logbook file must stay as it is.
    bool IsEditing() const;

protected:
    void Closing() override;

private:
    void OnFocusChanged(QWidget* old, QWidget* now);

    logbook::CLogbookDoc& m_doc;
    QSplitter* m_splitter;
    CLogbookListView* m_list;
    CLogbookInputView* m_input;
    QPointer<uidb::CDBView> m_active;
};

// The panes talk to each other directly: the list's choice and double click reach the input
// view, and the input view's wishes for the list (refresh, ignore row moves, enable) reach the list.
void ConnectLogbookPanes(CLogbookListView& list, CLogbookInputView& input);
// Creates the logbook window in an MDI area and shows it.
CLogbookFrame* OpenLogbookWindow(logbook::CLogbookDoc& doc, QMdiArea& area, platform::Sound* sound);
// Makes the program open its logbook in this window and run the logbook's dialogs through its hook.
void RegisterLogbookWindow(uiapp::CBrisvalQtApp& app);

}  // namespace uilogbook
