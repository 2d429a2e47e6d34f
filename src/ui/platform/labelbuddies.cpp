// Label buddies for every window (see labelbuddies.h).
#include "ui/platform/labelbuddies.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QBoxLayout>
#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextEdit>

namespace uiplatform {
namespace {

bool IsField(const QWidget* w) {
    // The input widgets a label may name; FieldIn keeps buttons and labels out before this is
    // asked.
    return qobject_cast<const QLineEdit*>(w) || qobject_cast<const QAbstractSpinBox*>(w) ||
           qobject_cast<const QComboBox*>(w) || qobject_cast<const QTextEdit*>(w) ||
           qobject_cast<const QPlainTextEdit*>(w) || qobject_cast<const QAbstractItemView*>(w);
}

// The field itself, or the first field inside a box of a field and its unit.
QWidget* FieldIn(QWidget* w) {
    // Buttons and labels are never paired, even when they contain a field.
    if (!w || qobject_cast<QAbstractButton*>(w) || qobject_cast<QLabel*>(w)) return nullptr;
    if (IsField(w)) return w;
    // findChildren searches all descendants, so a field nested in a composite widget is found; the
    // first one in child order wins.
    for (QWidget* child : w->findChildren<QWidget*>()) {
        if (IsField(child)) return child;
    }
    return nullptr;
}

QWidget* WidgetOf(QLayoutItem* item) {
    if (!item) return nullptr;
    if (QWidget* w = item->widget()) return w;
    // A nested layout: its first widget.
    if (QLayout* l = item->layout()) {
        for (int i = 0; i < l->count(); ++i) {
            if (QWidget* w = WidgetOf(l->itemAt(i))) return w;
        }
    }
    return nullptr;
}

void Pair(QLabel* label, QWidget* next) {
    // A label that already has a buddy, or has no text, is left as it is, so repeated passes
    // change nothing.
    if (!label || label->buddy() || label->text().isEmpty()) return;
    if (QWidget* field = FieldIn(next)) label->setBuddy(field);
}

void ApplyToLayout(QLayout* layout) {
    if (!layout || qobject_cast<QFormLayout*>(layout)) return;  // a form pairs its rows itself
    if (auto* grid = qobject_cast<QGridLayout*>(layout)) {
        for (int i = 0; i < grid->count(); ++i) {
            auto* label = qobject_cast<QLabel*>(grid->itemAt(i)->widget());
            if (!label) continue;
            int row = 0, column = 0, rows = 0, columns = 0;
            grid->getItemPosition(i, &row, &column, &rows, &columns);
            // The field to its right, else the one below it.
            QWidget* right = WidgetOf(grid->itemAtPosition(row, column + columns));
            // A label at row 2, column 0 spanning one column tries cell (2,1), else (3,0);
            // itemAtPosition gives null off the grid, which pairs nothing.
            Pair(label, right ? right : WidgetOf(grid->itemAtPosition(row + rows, column)));
        }
        return;
    }
    // Box layouts: each label is paired only with the item directly after it, so a label in the
    // last place gets no buddy.
    for (int i = 0; i + 1 < layout->count(); ++i) {
        if (auto* label = qobject_cast<QLabel*>(layout->itemAt(i)->widget())) Pair(label, WidgetOf(layout->itemAt(i + 1)));
    }
}

class BuddyFilter : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show) {
            auto* w = qobject_cast<QWidget*>(watched);
            // Runs on every Show of a top-level window or MDI subwindow, not just the first;
            // returning false lets the event go on.
            if (w && (w->isWindow() || w->inherits("QMdiSubWindow"))) ApplyLabelBuddies(w);
        }
        return false;
    }
};

}  // namespace

void ApplyLabelBuddies(QWidget* root) {
    if (!root) return;
    ApplyToLayout(root->layout());
    // findChildren also returns root's own layout; labels the first call paired are skipped by
    // Pair.
    for (QLayout* l : root->findChildren<QLayout*>()) ApplyToLayout(l);
}

void InstallLabelBuddies(QObject* owner) {
    // The filter sees events of every object in the application; without an application nothing is
    // installed.
    if (auto* app = QCoreApplication::instance()) app->installEventFilter(new BuddyFilter(owner));
}

}  // namespace uiplatform
