// CEquipmentFrame: the equipment window, an MDI child that owns its document
// (one equipment register at a time) and shows CEquipmentView. Before it
// closes the view is asked about an unsaved cell edit; then the layouts are
// stored and the document closed. The window's title follows the document's.
//
// The status bar notice of due checks ("n due now, m within 30 days") is
// given when the program starts (from the file, read-only, when it exists)
// and whenever the window opens or its equipment changes.
#pragma once

#include "equipment/equipmentdoc.h"
#include "ui/db/dbframe.h"

#include <memory>

class QMdiArea;

namespace uiapp {
class CBrisvalQtApp;
}

namespace uiequipment {

class CEquipmentView;

class CEquipmentFrame : public uidb::CDBFrame {
    Q_OBJECT
public:
    explicit CEquipmentFrame(std::unique_ptr<equipment::CEquipmentDoc> doc, QWidget* parent = nullptr);
    ~CEquipmentFrame() override;

    equipment::CEquipmentDoc& Document() const { return *m_doc; }
    CEquipmentView* View() const { return m_view; }

protected:
    uidb::CDBView* ActiveView() const override;

private:
    std::unique_ptr<equipment::CEquipmentDoc> m_doc;
    CEquipmentView* m_view;
};

// Opens the equipment register of the current ship (or brings its window to
// the top); null when the document could not be opened (it has said why).
CEquipmentFrame* OpenEquipmentWindow(QMdiArea& area);
// The status bar notice of the checks due now and within 30 days.
void ShowDueNotice(const equipment::CEquipmentDoc::DueCount& count);
// Makes the program open its equipment register in this window.
void RegisterEquipmentWindow(uiapp::CBrisvalQtApp& app);

}  // namespace uiequipment
