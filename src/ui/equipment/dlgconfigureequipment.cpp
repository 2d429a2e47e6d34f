#include "dlgconfigureequipment.h"

#include "app/brisvalapp.h"
#include "base/paths.h"
#include "equipment/columns.h"
#include "equipment/equipmentdoc.h"
#include "equipmentgridmodel.h"
#include "platform/shell.h"
#include "platform/ui.h"
#include "ui/db/datagrid.h"
#include "ui/db/gridops.h"
#include "ui/logbook/lbcommon.h"

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace col = equipment::col;

namespace uiequipment {

namespace {

const QString kViewWord = QStringLiteral("CheckCat");

platform::Ui* Ui() { return app::GetApp().GetUi(); }

}  // namespace

CDlgConfigureEquipment::CDlgConfigureEquipment(equipment::CEquipmentDoc& doc, QWidget* parent)
    : QDialog(parent), m_doc(doc), m_categories(new uidb::CDataGrid(1155, this, new CEquipmentGridModel)),
      m_results(new uidb::CDataGrid(1156, this, new CEquipmentGridModel)),
      m_new(new QPushButton(qtTrId("EQ_NEW_CATEGORY"), this)),
      m_delete(new QPushButton(qtTrId("EQ_DELETE_CATEGORIES"), this)),
      m_testPlan(new QPushButton(qtTrId("EQ_TEST_PLAN"), this)) {
    setObjectName(QStringLiteral("DlgConfigureEquipment"));
    setWindowTitle(qtTrId("EQ_CONFIG_TITLE"));
    auto* box = new QVBoxLayout(this);
    auto* label = new QLabel(qtTrId("EQ_CATEGORIES_LABEL"), this);
    label->setBuddy(m_categories);
    box->addWidget(label);
    box->addWidget(m_categories, 3);
    auto* row = new QHBoxLayout;
    for (QPushButton* b : {m_new, m_delete, m_testPlan}) {
        b->setAutoDefault(false);
        row->addWidget(b);
    }
    row->addStretch(1);
    box->addLayout(row);
    auto* resultsLabel = new QLabel(qtTrId("EQ_RESULTS_LABEL"), this);
    resultsLabel->setBuddy(m_results);
    box->addWidget(resultsLabel);
    box->addWidget(m_results, 2);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    for (QAbstractButton* b : buttons->buttons()) {
        if (auto* p = qobject_cast<QPushButton*>(b)) p->setAutoDefault(false);
    }
    box->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &CDlgConfigureEquipment::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_new, &QPushButton::clicked, this, &CDlgConfigureEquipment::AddCategory);
    connect(m_delete, &QPushButton::clicked, this, &CDlgConfigureEquipment::DeleteSelectedCategories);
    connect(m_testPlan, &QPushButton::clicked, this, &CDlgConfigureEquipment::OpenTestPlan);

    const auto setup = [this](uidb::CDataGrid& grid, const std::shared_ptr<db::Recordset>& rs, const char* table) {
        uidb::LoadGridLayout(kViewWord, grid);
        grid.Bind(rs);
        grid.setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                             QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked);
        grid.setSelectionMode(QAbstractItemView::ExtendedSelection);
        grid.SetSortOnHeaderClick(true);
        grid.SetColumnVisible(col::Lg, false);
        auto* model = static_cast<CEquipmentGridModel*>(grid.Model());
        for (const std::string& field : model->Fields())
            model->SetCaption(grid.Column(field), QString::fromStdString(m_doc.GetColHeading(table, field, m_doc.GetLanguage())));
        grid.HoldFields(true);
        grid.installEventFilter(this);
        return model;
    };
    CEquipmentGridModel* categories = setup(*m_categories, m_doc.GetCheckCategories(), "CheckCategories");
    m_categories->SetColumnVisible(col::Category, false);
    categories->SetCheckBoxField(col::Displayed);
    categories->SetWriter([this](int row, const std::string& field, const QVariant& value) {
        return WriteCategory(row, field, value);
    });
    CEquipmentGridModel* results = setup(*m_results, m_doc.GetCheckResults(), "CheckResults");
    results->SetReadOnlyField(col::Value);
    results->SetWriter([this, results](int row, const std::string& field, const QVariant& value) {
        if (field != col::Result) return false;
        const equipment::OpResult r =
            m_doc.SaveCheckResultName(results->ValueAt(row, col::Value).AsInt(), value.toString().toStdString());
        if (!r && Ui()) Ui()->ShowMessage(30784, {r.detail});
        m_results->Rebind();
        return r.Ok();
    });
    resize(760, 520);
}

bool CDlgConfigureEquipment::WriteCategory(int row, const std::string& field, const QVariant& value) {
    auto* model = m_categories->Model();
    const std::int64_t id = model->ValueAt(row, col::ID).AsInt();
    std::optional<equipment::CheckCategoryFields> f = m_doc.LoadCheckCategory(id);
    if (!f) return false;
    if (field == col::ID) {
        bool ok = false;
        const qlonglong newId = value.toLongLong(&ok);
        if (!ok || newId <= 0) return false;
        if (newId == id) return true;
        if (!ChangeCategoryId(id, newId)) return false;
        f->id = newId;
    } else if (field == col::Name) {
        f->name = value.toString().toStdString();
    } else if (field == col::Length) {
        bool ok = false;
        const qlonglong days = value.toLongLong(&ok);
        if (!ok || days < 0) return false;
        f->length = days;
    } else if (field == col::Displayed) {
        f->displayed = value.toBool();
    } else if (field == col::TestPlan) {
        f->testPlan = value.toString().toStdString();
    } else {
        return false;
    }
    const equipment::OpResult r = m_doc.SaveCheckCategory(id, *f);
    if (!r && Ui()) {
        if (r.refusal == equipment::Refusal::IdInUse) Ui()->ShowMessage(30046, {r.detail});
        else Ui()->ShowMessage(30784, {r.detail.empty() ? m_doc.GetLastError() : r.detail});
    }
    m_categories->Rebind();
    // The cursor follows the record through a new sort place or a new number.
    if (r && m_categories->Model()->RowOfId(r.id) != row) {
        const std::int64_t written = r.id;
        QTimer::singleShot(0, this, [this, written] { FollowRecordInGrid(*m_categories, written); });
    }
    return r.Ok();
}

bool CDlgConfigureEquipment::ChangeCategoryId(std::int64_t oldId, std::int64_t newId) {
    platform::Ui* ui = Ui();
    if (!m_doc.IsCheckCategoryIdFree(newId)) {
        if (ui) ui->ShowMessage(30046, {std::to_string(newId)});
        return false;
    }
    for (std::int64_t id : {newId, oldId}) {
        if (!m_doc.HasEquipmentInCheckCategory(id)) continue;
        if (!ui || !ui->AskYesNo(30051, {std::to_string(id)})) return false;
        if (const equipment::OpResult r = m_doc.DeleteEquipmentOfCheckCategory(id); !r) {
            // One box: what stays as it was, and why.
            std::string text = ui->FormatMessage(30052, {std::to_string(id)});
            if (r.messageId) text += "\n\n" + ui->FormatMessage(r.messageId, r.messageArgs);
            ui->ShowText(text);
            return false;
        }
    }
    return true;
}

void CDlgConfigureEquipment::AddCategory() {
    equipment::CheckCategoryFields fresh;  // 730 days, listed
    fresh.id = m_doc.NextCheckCategoryId();
    const equipment::OpResult r = m_doc.SaveCheckCategory(0, fresh);
    if (!r) {
        if (Ui()) Ui()->ShowMessage(30784, {r.detail});
        return;
    }
    m_categories->Rebind();
    const int row = m_categories->Model()->RowOfId(r.id);
    if (row < 0) return;
    const QModelIndex index = m_categories->Model()->index(row, m_categories->Column(col::Name));
    m_categories->setFocus();
    m_categories->setCurrentIndex(index);
    m_categories->edit(index);
}

void CDlgConfigureEquipment::DeleteSelectedCategories() {
    std::vector<std::int64_t> ids;
    for (const QModelIndex& index : m_categories->selectionModel()->selectedRows())
        ids.push_back(m_categories->Model()->ValueAt(index.row(), col::ID).AsInt());
    if (ids.empty()) {
        // A current cell counts as its row selected.
        const int row = m_categories->CurrentRow();
        if (row >= 0) ids.push_back(m_categories->Model()->ValueAt(row, col::ID).AsInt());
    }
    if (ids.empty()) return;
    platform::Ui* ui = Ui();
    if (!ui || !ui->AskYesNo(30882, {std::to_string(ids.size())})) return;
    for (std::int64_t id : ids) {
        const equipment::OpResult r = m_doc.DeleteCheckCategory(id);
        if (!r) {
            ui->ShowMessage(30784, {r.detail});
            break;
        }
    }
    m_categories->Rebind();
}

void CDlgConfigureEquipment::OpenTestPlan() {
    const int row = m_categories->CurrentRow();
    if (row < 0) return;
    const std::int64_t id = m_categories->Model()->ValueAt(row, col::ID).AsInt();
    const std::string path = m_categories->Model()->ValueAt(row, col::TestPlan).AsText();
    platform::Ui* ui = Ui();
    if (path.empty()) {
        QFileDialog chooser(this, qtTrId("EQ_TEST_PLAN_TITLE"), QString::fromStdString(app::GetApp().Paths().GetDataDir()));
        chooser.setObjectName(QStringLiteral("TestPlanFileDialog"));
        chooser.setFileMode(QFileDialog::ExistingFile);
        chooser.setNameFilters({qtTrId("EQ_FILTER_WORD"), qtTrId("EQ_FILTER_ALL")});
        chooser.setDefaultSuffix(QStringLiteral("doc"));
        chooser.setOption(QFileDialog::DontUseNativeDialog, true);
        if (uilogbook::ExecDialog(chooser) != QDialog::Accepted || chooser.selectedFiles().isEmpty()) return;
        std::optional<equipment::CheckCategoryFields> f = m_doc.LoadCheckCategory(id);
        if (!f) return;
        f->testPlan = chooser.selectedFiles().constFirst().toStdString();
        const equipment::OpResult r = m_doc.SaveCheckCategory(id, *f);
        if (!r && ui) ui->ShowMessage(30784, {r.detail});
        m_categories->Rebind();
        return;
    }
    if (!QFileInfo(QString::fromStdString(path)).isFile()) {
        if (ui) ui->ShowMessage(30775, {path});
        return;
    }
    // The file itself, handed to the desktop as one path: never through a shell.
    if (platform::Shell* shell = app::GetApp().GetShell()) shell->Open(path);
}

bool CDlgConfigureEquipment::eventFilter(QObject* watched, QEvent* event) {
    auto* grid = qobject_cast<uidb::CDataGrid*>(watched);
    if (!grid || event->type() != QEvent::KeyPress) return QDialog::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    if (grid->IsEditing()) return false;
    switch (key->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            // Enter edits the cell instead of closing the dialog.
            if (grid->currentIndex().isValid()) grid->edit(grid->currentIndex());
            return true;
        case Qt::Key_Escape: return true;
        case Qt::Key_Delete:
            if (grid == m_categories) DeleteSelectedCategories();
            return true;
        case Qt::Key_Space: {
            const QModelIndex index = grid->currentIndex();
            if (!index.isValid()) return true;
            auto* model = static_cast<CEquipmentGridModel*>(grid->Model());
            if (model->IsCheckBoxField(model->FieldOf(index.column()))) {
                const bool on = index.data(Qt::CheckStateRole).toInt() == Qt::Checked;
                model->setData(index, on ? Qt::Unchecked : Qt::Checked, Qt::CheckStateRole);
            } else {
                grid->edit(index);
            }
            return true;
        }
        default: return false;
    }
}

void CDlgConfigureEquipment::accept() {
    uidb::SaveGridLayout(kViewWord, *m_categories);
    uidb::SaveGridLayout(kViewWord, *m_results);
    QDialog::accept();
}

}  // namespace uiequipment
