#include "gridops.h"

#include <QApplication>

#include "app/brisvalapp.h"
#include "base/errors.h"
#include "platform/ui.h"

#include <QFileInfo>
#include <QPixmap>

#include <stdexcept>

namespace uidb {

namespace {

platform::Ui* GetUi() { return app::CBrisvalApp::Instance() ? app::GetApp().GetUi() : nullptr; }

std::string ErrorText() { return base::ClassifyException(std::current_exception(), GetUi()).text; }

void CheckColumn(const CDataGrid& grid, int column) {
    if (column < 0 || column >= grid.Model()->columnCount()) {
        throw std::out_of_range("no column " + std::to_string(column));
    }
}

}  // namespace

bool AddColString(CDataGrid& grid, int column, const db::Value& value, const QVariant& display) {
    try {
        CheckColumn(grid, column);
        grid.SetColumnWrap(column, false);
        RecordsetModel::ValueList& list = grid.Model()->GetValueList(column);
        list.translate = true;
        list.pairs.emplace_back(value, display);
        return true;
    } catch (...) {
        if (platform::Ui* ui = GetUi()) ui->ShowMessage(32782, {"Exception in AddColString", ErrorText()});
        return false;
    }
}

bool TranslateColumn(CDataGrid& grid, int column, db::Recordset& recordset, const std::string& keyField,
                     const std::vector<std::string>& displayFields) {
    try {
        CheckColumn(grid, column);
        grid.Model()->ClearValueList(column);
        grid.Model()->GetValueList(column).translate = true;
        recordset.MoveFirst();
        while (!recordset.IsEOF()) {
            const db::Value key = recordset.GetField(keyField);
            std::string display;
            try {
                for (const std::string& field : displayFields) {
                    const db::Value v = recordset.GetField(field);
                    if (!v.IsNull()) display += DefaultText(v).toStdString();
                    display += " ";
                }
            } catch (...) {
                // An unreadable field ends this record's text only.
                base::Log("Exception in TranslateColumn, field text cut short: " + ErrorText() + "\n", 1);
            }
            if (!AddColString(grid, column, key, QString::fromStdString(display))) return false;
            recordset.MoveNext();
        }
        return true;
    } catch (...) {
        platform::Ui* ui = GetUi();
        const std::string text = ErrorText();
        base::Log(ui ? ui->FormatMessage(32782, {"Exception in TranslateColumn", text}) : text, 1);
        return false;
    }
}

QString GridLayoutName(const QString& viewWord, int controlId) {
    return QStringLiteral("Grid_%1_%2").arg(viewWord).arg(controlId);
}

QString GridLayoutPath(const QString& viewWord, const CDataGrid& grid) {
    return QString::fromStdString(app::GetApp().Paths().GetGridLayoutDir()) + GridLayoutName(viewWord, grid) +
           QStringLiteral(".lyt");
}

bool LoadGridLayout(const QString& viewWord, CDataGrid& grid) {
    const QString name = GridLayoutName(viewWord, grid);
    try {
        const QString path = GridLayoutPath(viewWord, grid);
        if (!QFileInfo::exists(path)) return false;
        grid.SetLayout(ReadGridLayoutFile(path, name));
        return true;
    } catch (...) {
        base::Log("Loading grid layout failed: " + ErrorText() + "\n", 1);
        if (platform::Ui* ui = GetUi()) ui->ShowMessage(32784, {name.toStdString()});
        return false;
    }
}

bool SaveGridLayout(const QString& viewWord, CDataGrid& grid) {
    const QString name = GridLayoutName(viewWord, grid);
    try {
        for (int c = 0; c < grid.Model()->columnCount(); ++c) grid.Model()->ClearValueList(c);
        // Freshly reset defaults stay as they are in the file.
        if (grid.LayoutIsStored(name)) return true;
        WriteGridLayoutFile(GridLayoutPath(viewWord, grid), grid.CurrentLayout(name));
        return true;
    } catch (...) {
        base::Log("Saving grid layout failed: " + ErrorText() + "\n", 1);
        if (platform::Ui* ui = GetUi()) ui->ShowMessage(32783, {name.toStdString()});
        return false;
    }
}

void SetStylePicture(CDataGrid& grid, const QString& style, const QString& imagePath) {
    const QPixmap picture(imagePath);
    if (picture.isNull()) {
        platform::Ui* ui = GetUi();
        const std::string text = "cannot load the picture " + imagePath.toStdString();
        base::Log(ui ? ui->FormatMessage(30798, {"Setting picture to grid styleset", text}) : text, 1);
        return;
    }
    grid.Model()->SetStylePicture(style, picture);
    grid.viewport()->update();
}

bool ForwardKeyToGrid(QWidget* grid, QKeyEvent* event, bool& forwarding) {
    switch (event->key()) {
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown: break;
        default: return false;
    }
    // A key the grid left over comes back up through the view once and ends there.
    if (!grid->isEnabled() || forwarding) return false;
    forwarding = true;
    grid->setFocus(Qt::OtherFocusReason);
    QKeyEvent copy(event->type(), event->key(), event->modifiers(), event->text(), event->isAutoRepeat(),
                   ushort(event->count()));
    QApplication::sendEvent(grid, &copy);
    forwarding = false;
    return true;
}

}  // namespace uidb
