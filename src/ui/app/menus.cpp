#include "menus.h"

#include "commandids.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

namespace uiapp {
namespace {

struct Item {
    int id;                       // 0 = separator
    const char* key;              // accelerator, or nullptr
    const char* textId = nullptr; // translation id of the text when it is not "M<id>"
};

struct Menu {
    const char* titleId;
    std::initializer_list<Item> items;
};

// The keys of the commands. The menus show them as Qt writes them in the
// program's language ("Strg+P"); the menu texts themselves carry no key.
// Ctrl+A, Ctrl+C and Ctrl+U stay with the editing fields (select all, copy,
// delete the line), so equipment, course computer and rise and set have none.
// Ctrl+P prints what the active window prints: the logbook or the equipment
// (Print) or a monitor page (Print Page...); only one of the two is enabled at a time.
const Menu kMenus[] = {
    {"MENU_FILE",
     {{ID_NEW_NMEA_MONITOR, "Ctrl+N"}, {ID_OPEN_LOGBOOK, "Ctrl+L"}, {ID_EQUIPMENT, nullptr}, {ID_WAYPOINTS, nullptr},
      {0, nullptr}, {ID_STOWAGE_PLAN, nullptr}, {ID_PRINT_PREVIEW, nullptr}, {ID_PRINT, "Ctrl+P"}, {0, nullptr},
      {ID_FILE_PRINT, "Ctrl+P"}, {ID_FILE_PRINT_DIRECT, nullptr}, {ID_FILE_PRINT_PREVIEW, nullptr}, {0, nullptr},
      {ID_BACKUP_LOGBOOK, nullptr}, {ID_RESTORE_LOGBOOK, nullptr}, {ID_COMPACT_LOGBOOK, nullptr}, {0, nullptr},
      {ID_EQUIPMENT_BACKUP, nullptr}, {ID_EQUIPMENT_RESTORE, nullptr}, {ID_EQUIPMENT_COMPACT, nullptr}, {0, nullptr},
      {ID_APP_EXIT, "Ctrl+Q"}}},
    // Shown only while the logbook window is active.
    {"LBM_MENU",
     {{ID_LOGBOOK_NMEA_SOURCE, nullptr, "LBM_40006"}, {0, nullptr}, {ID_AUTO_ENTRIES_OFF, nullptr, "LBM_40017"},
      {ID_AUTO_ENTRIES_QUARTER, nullptr, "LBM_40018"}, {ID_AUTO_ENTRIES_HALF, nullptr, "LBM_40019"},
      {ID_AUTO_ENTRIES_HOUR, nullptr, "LBM_40020"}, {ID_AUTO_ENTRIES_EVEN_HOUR, nullptr, "LBM_40021"},
      {ID_AUTO_ENTRIES_PROPOSE, nullptr, "LBM_40022"}, {0, nullptr}, {ID_LOGBOOK_VOICE_ENTRY, nullptr, "LBM_32824"},
      {0, nullptr}, {ID_LOGBOOK_TRIPS, "F10", "LBM_40007"}, {ID_LOGBOOK_DAYS, "F11", "LBM_40008"},
      {0, nullptr}, {ID_LOGBOOK_FIND, "Ctrl+Shift+F", "LBM_32823"}}},
    {"MENU_NAVIGATION",
     {{ID_EPHEMERIDES, nullptr}, {ID_TOTAL_CORRECTION, nullptr}, {ID_ASTRO_FIX, "Ctrl+F"},
      {ID_COURSE_COMPUTER, nullptr}, {ID_RISE_AND_SET, nullptr}}},
    {"MENU_WATCHES",
     {{ID_AIS_TARGETS, nullptr}, {ID_ANCHOR_WATCH, nullptr}, {ID_BAROGRAPH, nullptr}, {0, nullptr},
      {ID_ALARMS_ACKNOWLEDGE, "Ctrl+Shift+Q"}, {ID_ALARMS_SILENCE, nullptr}}},
    {"MENU_EXTRAS",
     {{ID_OPTIONS, nullptr}, {ID_LANGUAGE, nullptr}, {ID_RESET_LAYOUTS, nullptr}, {ID_WATCH_LEADER, nullptr}}},
    {"MENU_VIEW",
     {{ID_VIEW_TOOLBAR, nullptr}, {ID_VIEW_STATUS_BAR, nullptr}, {0, nullptr}, {ID_DAY_COLORS, "Ctrl+Shift+T"},
      {ID_NIGHT_COLORS, "Ctrl+Shift+N"}}},
    {"MENU_WINDOW",
     {{ID_WINDOW_CASCADE, nullptr}, {ID_WINDOW_TILE_HORZ, nullptr}, {ID_WINDOW_TILE_VERT, nullptr},
      {ID_WINDOW_ARRANGE, nullptr}}},
    // The manual is the program's own, offline: no item leads to a web page.
    {"MENU_HELP",
     {{ID_HELP_CONTENTS, "F1"}, {ID_README, nullptr}, {ID_TIPS, nullptr}, {0, nullptr}, {ID_APP_ABOUT, nullptr}}},
};

// A menu text without the key a translation may still name after a tab.
QString WithoutKey(QString text) {
    const qsizetype tab = text.indexOf(QLatin1Char('\t'));
    if (tab >= 0) text.truncate(tab);
    return text.trimmed();
}

}  // namespace

QHash<int, QAction*> BuildMenus(QMainWindow* window) {
    QHash<int, QAction*> actions;
    for (const Menu& m : kMenus) {
        QMenu* menu = window->menuBar()->addMenu(qtTrId(m.titleId));
        menu->setObjectName(QString::fromLatin1(m.titleId));
        for (const Item& item : m.items) {
            if (item.id == 0) {
                menu->addSeparator();
                continue;
            }
            const QByteArray textId = item.textId ? QByteArray(item.textId) : "M" + QByteArray::number(item.id);
            QAction* action = menu->addAction(WithoutKey(qtTrId(textId.constData())));
            action->setData(item.id);
            if (item.key) {
                action->setShortcut(QKeySequence(QString::fromLatin1(item.key), QKeySequence::PortableText));
                // The key also works while its menu is hidden (the Logbook menu beside other windows).
                window->addAction(action);
            }
            actions.insert(item.id, action);
        }
    }
    // Next and previous pane go to the window that has panes; always on.
    for (const auto& [id, key] : {std::pair{ID_NEXT_PANE, "F6"}, std::pair{ID_PREV_PANE, "Shift+F6"}}) {
        auto* action = new QAction(window);
        action->setData(id);
        action->setShortcut(QKeySequence(QString::fromLatin1(key)));
        window->addAction(action);
        actions.insert(id, action);
    }
    return actions;
}

}  // namespace uiapp
