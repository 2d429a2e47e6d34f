// Which manual page belongs to which window (see helppages.h).
#include "ui/app/helppages.h"

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QMainWindow>
#include <QWidget>

#include <cstring>

namespace uiapp {
namespace {

// Classes with a page other than their folder's, then the folders (namespaces) of the windows.
struct Page {
    const char* prefix;  // of the class name
    const char* page;
};
constexpr Page kPages[] = {
    {"uilogbook::CDlgLbNmeaPort", "nmea.html"},
    {"uiapp::CSettingsSheet", "options.html"},
    {"uiapp::CDlgSettings", "options.html"},
    {"uiapp::CDlgExternalNavSoftware", "options.html"},
    {"uiapp::CLanguageDialog", "options.html"},
    {"uiapp::CDlgUser", "logbook.html"},
    {"uiapp::CDlgCompactRepairDb", "backups.html"},
    {"uilogbook::", "logbook.html"},
    {"uinmea::", "nmea.html"},
    {"uinavtools::", "navigation.html"},
    {"uiequipment::", "equipment.html"},
    {"uiwaypoints::", "waypoints.html"},
};

const char* PageOfClass(const char* className) {
    for (const Page& p : kPages) {
        if (std::strncmp(className, p.prefix, std::strlen(p.prefix)) == 0) return p.page;
    }
    return nullptr;
}

class HelpKeyFilter : public QObject {
public:
    HelpKeyFilter(QObject* owner, std::function<void(const QString&)> open) : QObject(owner), m_open(std::move(open)) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress || static_cast<QKeyEvent*>(event)->key() != Qt::Key_F1 ||
            static_cast<QKeyEvent*>(event)->modifiers() != Qt::NoModifier)
            return false;
        auto* w = qobject_cast<QWidget*>(watched);
        // The main frame has its Contents command on F1.
        if (!w || qobject_cast<QMainWindow*>(w->window())) return false;
        m_open(HelpPageFor(w));
        return true;
    }

private:
    std::function<void(const QString&)> m_open;
};

}  // namespace

QString HelpPageFor(const QWidget* widget) {
    for (const QObject* o = widget; o; o = o->parent()) {
        for (const QMetaObject* m = o->metaObject(); m; m = m->superClass()) {
            if (const char* page = PageOfClass(m->className())) return QString::fromLatin1(page);
        }
    }
    return QStringLiteral("brisval.html");
}

void InstallHelpKey(QObject* owner, std::function<void(const QString& page)> open) {
    if (auto* app = QCoreApplication::instance()) app->installEventFilter(new HelpKeyFilter(owner, std::move(open)));
}

}  // namespace uiapp
