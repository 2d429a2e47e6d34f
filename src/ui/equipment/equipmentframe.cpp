#include "equipmentframe.h"

#include "app/brisvalapp.h"
#include "base/paths.h"
#include "base/settings.h"
#include "equipmentview.h"
#include "platform/clock.h"
#include "platform/ui.h"
#include "ui/app/brisvalqtapp.h"
#include "ui/app/mainframe.h"

#include <QMdiArea>
#include <QPointer>

namespace uiequipment {

namespace {

constexpr int kSoonDays = 30;

outside::CSystemTime Now() {
    platform::Clock* clock = app::GetApp().GetClock();
    return clock ? clock->Now() : outside::CSystemTime::CurrentLocal();
}

QPointer<CEquipmentFrame>& OpenFrame() {
    static QPointer<CEquipmentFrame> frame;
    return frame;
}

}  // namespace

void ShowDueNotice(const equipment::CEquipmentDoc::DueCount& count) {
    platform::Ui* ui = app::GetApp().GetUi();
    if (!ui) return;
    ui->SetStatusText(ui->FormatText("EQ_DUE_STATUS", {std::to_string(count.dueNow), std::to_string(count.dueSoon)}));
}

CEquipmentFrame::CEquipmentFrame(std::unique_ptr<equipment::CEquipmentDoc> doc, QWidget* parent)
    : CDBFrame(*doc, parent), m_doc(std::move(doc)), m_view(new CEquipmentView(*m_doc, this)) {
    setObjectName(QStringLiteral("EquipmentFrame"));
    setWidget(m_view);
    m_view->dueMayHaveChanged = [this] { ShowDueNotice(m_doc->CountDue(Now(), kSoonDays)); };
    m_view->InitialUpdate();
    resize(900, 500);
}

CEquipmentFrame::~CEquipmentFrame() {
    m_doc->titleChanged = nullptr;
    // The view leaves the document's listeners while the document still exists.
    delete m_view;
    m_view = nullptr;
    m_doc->OnCloseDocument();
}

uidb::CDBView* CEquipmentFrame::ActiveView() const { return m_view; }

CEquipmentFrame* OpenEquipmentWindow(QMdiArea& area) {
    if (CEquipmentFrame* open = OpenFrame()) {
        area.setActiveSubWindow(open);
        return open;
    }
    const base::CPaths& paths = app::GetApp().Paths();
    auto doc = std::make_unique<equipment::CEquipmentDoc>();
    doc->SetDocumentName(qtTrId("EQ_DOCNAME").toStdString());
    doc->SetFilterMark(qtTrId("30045").toStdString());
    if (!doc->OnOpenDocument(paths.GetEquipmentDbPath(), paths.GetStdEquipmentDbPath())) return nullptr;
    auto* frame = new CEquipmentFrame(std::move(doc));
    frame->ShowIn(area);
    OpenFrame() = frame;
    ShowDueNotice(frame->Document().CountDue(Now(), kSoonDays));
    return frame;
}

void RegisterEquipmentWindow(uiapp::CBrisvalQtApp& app) {
    app.openEquipmentWindow = [&app] {
        if (app.MainFrame()) OpenEquipmentWindow(*app.MainFrame()->MdiArea());
    };
    app.equipmentWindowActive = [&app]() -> QMdiSubWindow* {
        CEquipmentFrame* frame = OpenFrame();
        if (!frame || !app.MainFrame() || app.MainFrame()->MdiArea()->currentSubWindow() != frame) return nullptr;
        return frame;
    };
    app.equipmentCommand = [](QMdiSubWindow* window, int id) {
        auto* frame = qobject_cast<CEquipmentFrame*>(window);
        return frame && frame->View()->HandleCommand(id);
    };
    app.startupNotice = [] {
        const base::CPaths& paths = app::GetApp().Paths();
        std::string language = app::GetApp().Settings().GetLanguage();
        if (language.empty()) language = "English";
        if (const auto count = equipment::CEquipmentDoc::CountDueInFile(paths.GetEquipmentDbPath(), language, Now(), kSoonDays))
            ShowDueNotice(*count);
    };
}

}  // namespace uiequipment
