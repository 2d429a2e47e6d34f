#include "equipmentview.h"

#include "app/brisvalapp.h"
#include "base/errors.h"
#include "base/settings.h"
#include "chooserdelegate.h"
#include "dlgconfigureequipment.h"
#include "dlgprintequipment.h"
#include "equipment/checkplan.h"
#include "equipment/columns.h"
#include "equipmentgridmodel.h"
#include "platform/clock.h"
#include "platform/ui.h"
#include "resulticons.h"
#include "ui/app/commandids.h"
#include "ui/db/datagrid.h"
#include "ui/db/gridops.h"
#include "ui/logbook/lbcommon.h"
#include "ui/platform/messages.h"

#include <QAbstractItemDelegate>
#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QTimer>
#include <QVBoxLayout>

namespace col = equipment::col;
namespace tables = equipment::tables;

namespace uiequipment {

namespace {

const QString kViewWord = QStringLiteral("Equipment");
const char* const kTables[3] = {"Charts", "Equipment", "Crew"};

platform::Ui* Ui() { return app::CBrisvalApp::Instance() ? app::GetApp().GetUi() : nullptr; }

outside::CSystemTime Now() {
    platform::Clock* clock = app::CBrisvalApp::Instance() ? app::GetApp().GetClock() : nullptr;
    return clock ? clock->Now() : outside::CSystemTime::CurrentLocal();
}

std::optional<std::int64_t> KeyOf(const QVariant& v) {
    if (!v.isValid() || v.isNull() || v.toString().isEmpty()) return std::nullopt;
    bool ok = false;
    const qlonglong key = v.toLongLong(&ok);
    if (!ok) return std::nullopt;
    return key;
}

// Reads a typed date; a text that is no date is refused with message 32785.
bool TypedDate(const QVariant& v, std::optional<outside::CSystemTime>& out) {
    const equipment::DateParse parsed = equipment::ParseDate(v.toString().toStdString());
    if (!parsed.ok) {
        if (platform::Ui* ui = Ui()) ui->ShowMessage(32785, {v.toString().toStdString()});
        return false;
    }
    out = parsed.date;
    return true;
}

}  // namespace

CEquipmentView::CEquipmentView(equipment::CEquipmentDoc& doc, QWidget* parent)
    : CDBView(doc, parent), m_doc(doc), m_new(new QPushButton(qtTrId("EQ_NEW_ROW"), this)),
      m_delete(new QPushButton(qtTrId("EQ_DELETE_ROWS"), this)),
      m_configure(new QPushButton(qtTrId("EQ_CONFIGURE"), this)), m_print(new QPushButton(qtTrId("EQ_PRINT"), this)) {
    setObjectName(QStringLiteral("EquipmentView"));
    auto* box = new QVBoxLayout(this);
    box->setContentsMargins(8, 8, 8, 8);
    auto* top = new QHBoxLayout;
    const char* radioTexts[3] = {"EQ_LIST_CHARTS", "EQ_LIST_EQUIPMENT", "EQ_LIST_CREW"};
    const int radioIds[3] = {1145, 1146, 1148};
    for (int i = 0; i < 3; ++i) {
        m_radios[size_t(i)] = new QRadioButton(qtTrId(radioTexts[i]), this);
        m_radios[size_t(i)]->setObjectName(QStringLiteral("radio%1").arg(radioIds[i]));
        top->addWidget(m_radios[size_t(i)]);
        // Clicked, not toggled: the switch may be refused and the old button checked again.
        connect(m_radios[size_t(i)], &QRadioButton::clicked, this, [this, i] { SwitchList(i); });
    }
    top->addStretch(1);
    for (QPushButton* b : {m_new, m_delete, m_configure, m_print}) top->addWidget(b);
    box->addLayout(top);
    for (int i = 0; i < 3; ++i) {
        auto* model = new CEquipmentGridModel;
        auto* grid = new uidb::CDataGrid(kGridIds[i], this, model);
        m_grids[size_t(i)] = grid;
        static const char* const kNames[] = {"GRID_CHARTS", "GRID_EQUIPMENT", "GRID_CREW"};  // as the radios
        grid->setAccessibleName(qtTrId(kNames[i]));
        grid->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                              QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked);
        grid->setSelectionMode(QAbstractItemView::ExtendedSelection);
        grid->SetSortOnHeaderClick(true);
        grid->SetMultipleLines(app::CBrisvalApp::Instance() && app::GetApp().Settings().GetAllowGridMultipleLines());
        model->SetWriter([this, i](int row, const std::string& field, const QVariant& value) {
            return WriteCell(i, row, field, value);
        });
        box->addWidget(grid, 1);
        grid->setVisible(false);
    }
    connect(m_new, &QPushButton::clicked, this, &CEquipmentView::AddRow);
    connect(m_delete, &QPushButton::clicked, this, &CEquipmentView::DeleteSelectedRows);
    connect(m_configure, &QPushButton::clicked, this, &CEquipmentView::Configure);
    connect(m_print, &QPushButton::clicked, this, &CEquipmentView::Print);
    auto shortcut = [this](const QKeySequence& key, void (CEquipmentView::*slot)()) {
        auto* s = new QShortcut(key, this);
        s->setContext(Qt::WidgetWithChildrenShortcut);
        connect(s, &QShortcut::activated, this, slot);
    };
    shortcut(QKeySequence(Qt::Key_F5), &CEquipmentView::Print);
    shortcut(QKeySequence(Qt::CTRL | Qt::Key_Insert), &CEquipmentView::AddRow);
    shortcut(QKeySequence(Qt::CTRL | Qt::Key_Delete), &CEquipmentView::DeleteSelectedRows);
    m_doc.AddListener(this);
}

CEquipmentView::~CEquipmentView() { m_doc.RemoveListener(this); }

CEquipmentGridModel* CEquipmentView::Model(int list) const {
    return static_cast<CEquipmentGridModel*>(Grid(list)->Model());
}

void CEquipmentView::InitialUpdate() {
    try {
        m_list = m_doc.GetMainType();
        SetupGrid(kCrew);
        SetupGrid(kCharts);
        SetupEquipmentGrid();
        ShowList(m_list);
        m_doc.SetupCategoryFilter();
    } catch (...) {
        base::Log(uiplatform::Message(30798, {QStringLiteral("OnInitialUpdate"),
                                              QString::fromStdString(uilogbook::CurrentErrorText())})
                      .toStdString(),
                  1);
    }
}

void CEquipmentView::SetupGrid(int list) {
    uidb::CDataGrid& grid = *Grid(list);
    CEquipmentGridModel& model = *Model(list);
    uidb::LoadGridLayout(kViewWord, grid);
    grid.Unbind();
    const std::shared_ptr<db::Recordset> rs =
        list == kCharts ? m_doc.GetCharts() : list == kCrew ? m_doc.GetCrew() : m_doc.GetEquipment();
    grid.Bind(rs);
    grid.SetColumnVisible(col::ID, false);
    model.SetReadOnlyField(col::ID);
    for (const std::string& field : model.Fields()) {
        const int c = grid.Column(field);
        model.SetCaption(c, QString::fromStdString(m_doc.GetColHeading(kTables[list], field, m_doc.GetLanguage())));
    }
    if (list == kCrew) model.SetCheckBoxField(col::Print);
    if (list == kCharts) model.SetDateField(col::CorrectionDate);
    grid.HoldFields(true);
}

void CEquipmentView::SetupEquipmentGrid() {
    SetupGrid(kEquipment);
    uidb::CDataGrid& grid = *Grid(kEquipment);
    CEquipmentGridModel& model = *Model(kEquipment);
    model.SetDateField(col::PreviousCheck);
    model.SetDateField(col::NextCheck);
    FillChoiceLists();
    for (int i = 0; i <= 4; ++i)
        model.SetStylePicture(QStringLiteral("result%1").arg(i), CheckResultIcon(i).pixmap(16, 16));
    const int resultColumn = grid.Column(col::CheckResult);
    model.SetCellStyle([&model, resultColumn](int row, int column) {
        if (column != resultColumn) return QString();
        const db::Value v = model.ValueAt(row, col::CheckResult);
        return v.IsNull() ? QString() : QStringLiteral("result%1").arg(v.AsInt());
    });
    model.SetRowBackground([this](int row) { return RowBackground(row); });
    auto choices = [this](const std::shared_ptr<db::Recordset>& source, const char* key, bool owner, bool icons) {
        return [this, source, key, owner, icons] {
            std::vector<Choice> out;
            if (!source) return out;
            auto rows = source->Clone(true);
            for (rows->MoveFirst(); !rows->IsEOF(); rows->MoveNext()) {
                const qlonglong k = rows->GetField(key).AsInt();
                QString text;
                if (owner) {
                    text = QString::fromStdString(rows->GetField(col::LastName).AsText()) + QStringLiteral(", ") +
                           QString::fromStdString(rows->GetField(col::FirstName).AsText());
                } else {
                    text = QString::fromStdString(rows->GetField(icons ? col::Result : col::Name).AsText());
                }
                out.push_back({k, text, icons ? CheckResultIcon(k) : QIcon()});
            }
            return out;
        };
    };
    grid.setItemDelegateForColumn(grid.Column(col::CheckCategory),
                                  new CChooserDelegate(choices(m_doc.GetCheckCategories(), col::ID, false, false), &grid));
    grid.setItemDelegateForColumn(grid.Column(col::Owner),
                                  new CChooserDelegate(choices(m_doc.GetCrew(), col::ID, true, false), &grid));
    grid.setItemDelegateForColumn(grid.Column(col::CheckResult),
                                  new CChooserDelegate(choices(m_doc.GetCheckResults(), col::Value, false, true), &grid));
}

void CEquipmentView::FillChoiceLists() {
    uidb::CDataGrid& grid = *Grid(kEquipment);
    CEquipmentGridModel& model = *Model(kEquipment);
    auto fill = [&](const char* field, const std::shared_ptr<db::Recordset>& source, const char* key,
                    const std::function<QString(db::Recordset&)>& text) {
        const int c = grid.Column(field);
        if (c < 0 || !source) return;
        model.ClearValueList(c);
        auto& list = model.GetValueList(c);
        list.translate = true;
        auto rows = source->Clone(true);
        for (rows->MoveFirst(); !rows->IsEOF(); rows->MoveNext()) list.pairs.emplace_back(rows->GetField(key), text(*rows));
    };
    auto field = [](const char* name) {
        return [name](db::Recordset& rs) { return QString::fromStdString(rs.GetField(name).AsText()); };
    };
    fill(col::CheckCategory, m_doc.GetCheckCategories(), col::ID, field(col::Name));
    fill(col::Owner, m_doc.GetCrew(), col::ID, [](db::Recordset& rs) {
        return QString::fromStdString(rs.GetField(col::LastName).AsText()) + QStringLiteral(", ") +
               QString::fromStdString(rs.GetField(col::FirstName).AsText());
    });
    fill(col::CheckResult, m_doc.GetCheckResults(), col::Value, field(col::Result));
}

void CEquipmentView::ShowList(int list) {
    if (list < 0 || list > 2) list = kEquipment;
    if (list == kEquipment && Grid(kEquipment)->Model()->columnCount() > 0) {
        FillChoiceLists();
        Grid(kEquipment)->Rebind();
    }
    for (int i = 0; i < 3; ++i) Grid(i)->setVisible(i == list);
    m_radios[size_t(list)]->setChecked(true);
    m_list = list;
    m_doc.SetMainType(list);
}

bool CEquipmentView::SwitchList(int list) {
    if (list == m_list) return true;
    const bool refused = m_refusedEdit;
    if (refused || (HasUnsavedChanges() && !SaveChanges()) || HasUnsavedChanges()) {
        m_refusedEdit = false;
        m_radios[size_t(m_list)]->setChecked(true);
        CurrentGrid()->setFocus();
        return false;
    }
    ShowList(list);
    return true;
}

std::optional<QColor> CEquipmentView::RowBackground(int row) const {
    try {
        return DueRowColour(*Model(kEquipment), row, m_doc.Periods(), Now());
    } catch (...) {
        base::Log(uiplatform::Message(30798, {QStringLiteral("RowLoadEquipment"),
                                              QString::fromStdString(uilogbook::CurrentErrorText())})
                      .toStdString(),
                  1);
        return std::nullopt;
    }
}

bool CEquipmentView::WriteCell(int list, int row, const std::string& field, const QVariant& value) {
    const std::int64_t id = Model(list)->ValueAt(row, col::ID).AsInt(0);
    if (id == 0) return false;
    bool ok = false;
    switch (list) {
        case kCharts: ok = WriteChart(id, field, value); break;
        case kCrew: ok = WriteCrew(id, field, value); break;
        default: ok = WriteEquipment(id, field, value); break;
    }
    m_refusedEdit = !ok;
    if (ok && Grid(list)->Model()->RowOfId(id) != row) {
        // The written row has moved in the sort order. Once the grid has finished
        // with the edit (and perhaps opened the next cell on the old place), the
        // cursor and an open editor follow the record, so the next cell typed
        // into belongs to the same one.
        QTimer::singleShot(0, this, [this, list, id] { FollowRecord(list, id); });
    }
    return ok;
}

void CEquipmentView::FollowRecord(int list, std::int64_t id) { FollowRecordInGrid(*Grid(list), id); }

void CEquipmentView::Refused(const equipment::OpResult& result) {
    platform::Ui* ui = Ui();
    if (!ui) return;
    switch (result.refusal) {
        case equipment::Refusal::None: return;
        case equipment::Refusal::IdInUse: ui->ShowMessage(30046, {result.detail}); return;
        case equipment::Refusal::NotOpen:
        case equipment::Refusal::NoSuchRecord:
        case equipment::Refusal::OutOfRange:
        case equipment::Refusal::Database:
        case equipment::Refusal::NoActiveTrip:
        case equipment::Refusal::NoTime:
        case equipment::Refusal::ReservedTime:
        case equipment::Refusal::TooLong:
        case equipment::Refusal::BadText:
            ui->ShowMessage(30784, {result.detail.empty() ? m_doc.GetLastError() : result.detail});
            return;
    }
}

bool CEquipmentView::WriteEquipment(std::int64_t id, const std::string& field, const QVariant& value) {
    std::optional<equipment::EquipmentFields> f = m_doc.LoadEquipment(id);
    if (!f) return false;
    using F = equipment::EquipmentField;
    F changed;
    const std::string text = value.toString().toStdString();
    if (field == col::Name) f->name = text, changed = F::Name;
    else if (field == col::Name2) f->name2 = text, changed = F::Name2;
    else if (field == col::Certificate) f->certificate = text, changed = F::Certificate;
    else if (field == col::Remarks) f->remarks = text, changed = F::Remarks;
    else if (field == col::CheckCategory) f->checkCategory = KeyOf(value), changed = F::CheckCategory;
    else if (field == col::Owner) f->owner = KeyOf(value), changed = F::Owner;
    else if (field == col::CheckResult) f->checkResult = KeyOf(value), changed = F::CheckResult;
    else if (field == col::PreviousCheck) {
        if (!TypedDate(value, f->previousCheck)) return false;
        changed = F::PreviousCheck;
    } else if (field == col::NextCheck) {
        if (!TypedDate(value, f->nextCheck)) return false;
        changed = F::NextCheck;
    } else {
        return false;
    }
    const equipment::OpResult r = m_doc.EditEquipment(id, changed, *f);
    Refused(r);
    return r.Ok();
}

bool CEquipmentView::WriteCrew(std::int64_t id, const std::string& field, const QVariant& value) {
    std::optional<equipment::CrewFields> f = m_doc.LoadCrew(id);
    if (!f) return false;
    if (field == col::FirstName) f->firstName = value.toString().toStdString();
    else if (field == col::LastName) f->lastName = value.toString().toStdString();
    else if (field == col::Print) f->print = value.toBool();
    else return false;
    const equipment::OpResult r = m_doc.SaveCrew(id, *f);
    Refused(r);
    return r.Ok();
}

bool CEquipmentView::WriteChart(std::int64_t id, const std::string& field, const QVariant& value) {
    std::optional<equipment::ChartFields> f = m_doc.LoadChart(id);
    if (!f) return false;
    const std::string text = value.toString().toStdString();
    if (field == col::Number) f->number = text;
    else if (field == col::Title) f->title = text;
    else if (field == col::Comment) f->comment = text;
    else if (field == col::CorrectedUntil) f->correctedUntil = text;
    else if (field == col::MeanLatitude) f->meanLatitude = text;
    else if (field == col::MeanLongitude) f->meanLongitude = text;
    else if (field == col::Scale) f->scale = text;
    else if (field == col::CorrectionDate) {
        if (!TypedDate(value, f->correctionDate)) return false;
    } else {
        return false;
    }
    const equipment::OpResult r = m_doc.SaveChart(id, *f);
    Refused(r);
    return r.Ok();
}

void CEquipmentView::AddRow() {
    equipment::OpResult r;
    const char* firstField = col::Name;
    switch (m_list) {
        case kCharts: r = m_doc.SaveChart(0, {}); firstField = col::Number; break;
        case kCrew: r = m_doc.SaveCrew(0, {}); firstField = col::FirstName; break;
        default: r = m_doc.SaveEquipment(0, {}); break;
    }
    if (!r) {
        Refused(r);
        return;
    }
    uidb::CDataGrid* grid = CurrentGrid();
    const int row = grid->Model()->RowOfId(r.id);
    if (row < 0) return;  // hidden by the category filter
    const QModelIndex index = grid->Model()->index(row, grid->Column(firstField));
    grid->setFocus();
    grid->setCurrentIndex(index);
    grid->scrollTo(index);
    grid->edit(index);
}

void CEquipmentView::DeleteSelectedRows() {
    uidb::CDataGrid* grid = CurrentGrid();
    std::vector<std::int64_t> ids;
    for (const QModelIndex& index : grid->selectionModel()->selectedRows())
        ids.push_back(grid->Model()->ValueAt(index.row(), col::ID).AsInt());
    if (ids.empty()) {
        const int row = grid->CurrentRow();
        if (row >= 0) ids.push_back(grid->Model()->ValueAt(row, col::ID).AsInt());
    }
    if (ids.empty()) return;
    platform::Ui* ui = Ui();
    if (!ui || !ui->AskYesNoText(qtTrId("EQ_DELETE_ROWS_QUESTION").arg(ids.size()).toStdString())) return;
    for (std::int64_t id : ids) {
        const equipment::OpResult r = m_list == kCharts ? m_doc.DeleteChart(id)
                                      : m_list == kCrew ? m_doc.DeleteCrew(id)
                                                        : m_doc.DeleteEquipment(id);
        if (!r) {
            Refused(r);
            break;
        }
    }
}

void CEquipmentView::Print() {
    if (HasUnsavedChanges() && !SaveChanges()) return;
    CDlgPrintEquipment dialog(m_doc, this);
    uilogbook::ExecDialog(dialog);
    // The dialog may have chosen another list.
    ShowList(m_doc.GetMainType());
}

void CEquipmentView::Configure() {
    if (HasUnsavedChanges() && !SaveChanges()) return;
    CDlgConfigureEquipment dialog(m_doc, this);
    if (uilogbook::ExecDialog(dialog) == QDialog::Accepted) {
        m_doc.SetupCategoryFilter();
        SetupEquipmentGrid();
    }
    Grid(kEquipment)->Rebind();
    if (dueMayHaveChanged) dueMayHaveChanged();
}

bool CEquipmentView::HandleCommand(int id) {
    switch (id) {
        case uiapp::ID_PRINT: Print(); return true;
        case kConfigureCommand: Configure(); return true;
        default: return false;
    }
}

bool CEquipmentView::HasUnsavedChanges() {
    uidb::CDataGrid* grid = CurrentGrid();
    return grid && grid->IsEditing();
}

bool CEquipmentView::SaveChanges() {
    uidb::CDataGrid* grid = CurrentGrid();
    if (!grid || !grid->IsEditing()) return true;
    // The open editor is the grid's widget with the focus.
    QWidget* editor = QApplication::focusWidget();
    if (editor && !grid->isAncestorOf(editor)) editor = nullptr;
    QAbstractItemDelegate* delegate = grid->itemDelegateForIndex(grid->currentIndex());
    if (!editor || !delegate) return false;
    m_refusedEdit = false;
    delegate->setModelData(editor, grid->model(), grid->currentIndex());
    if (m_refusedEdit) return false;
    emit delegate->closeEditor(editor, QAbstractItemDelegate::NoHint);
    return !grid->IsEditing();
}

void CEquipmentView::DiscardChanges() {
    uidb::CDataGrid* grid = CurrentGrid();
    if (!grid || !grid->IsEditing()) return;
    QWidget* editor = QApplication::focusWidget();
    if (editor && !grid->isAncestorOf(editor)) editor = nullptr;
    QAbstractItemDelegate* delegate = grid->itemDelegateForIndex(grid->currentIndex());
    if (editor && delegate) emit delegate->closeEditor(editor, QAbstractItemDelegate::RevertModelCache);
}

void CEquipmentView::ReloadGridLayouts() {
    for (int list : {kEquipment, kCrew, kCharts}) {
        uidb::CDataGrid& grid = *Grid(list);
        uidb::LoadGridLayout(kViewWord, grid);
        // The layout's empty captions leave the register's own headings.
        grid.SetColumnVisible(col::ID, false);
        grid.MarkLayoutStored(uidb::GridLayoutName(kViewWord, grid));
    }
}

void CEquipmentView::OnCloseRequest() {
    if (m_layoutsSaved) return;
    m_layoutsSaved = true;
    for (int list : {kEquipment, kCrew, kCharts}) uidb::SaveGridLayout(kViewWord, *Grid(list));
}

void CEquipmentView::OnUpdate(const equipment::EquipmentHint& hint) {
    using C = equipment::EquipmentChange;
    switch (hint.change) {
        case C::Reloaded:
            SetupGrid(kCrew);
            SetupGrid(kCharts);
            SetupEquipmentGrid();
            break;
        case C::EquipmentSaved:
        case C::EquipmentDeleted:
        case C::FilterChanged: Grid(kEquipment)->Rebind(); break;
        case C::CrewSaved:
        case C::CrewDeleted:
            Grid(kCrew)->Rebind();
            FillChoiceLists();
            Grid(kEquipment)->Rebind();
            break;
        case C::ChartSaved:
        case C::ChartDeleted: Grid(kCharts)->Rebind(); break;
        case C::CategoriesChanged:
        case C::ResultsChanged:
            FillChoiceLists();
            Grid(kEquipment)->Rebind();
            break;
    }
    if (dueMayHaveChanged) dueMayHaveChanged();
}

}  // namespace uiequipment
