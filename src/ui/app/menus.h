// The menu bar of the main frame, built from one table. Menu texts are
// translation ids "M<command id>"; the text after a tab shows the key.
#pragma once

#include <QHash>

class QAction;
class QMainWindow;
class QMenuBar;
class QObject;

namespace uiapp {

// Creates the menus on the window's menu bar and returns every command's action by id.
// Each menu's object name is the translation id of its title ("LBM_MENU" for the Logbook menu).
QHash<int, QAction*> BuildMenus(QMainWindow* window);

}  // namespace uiapp
