// The manual's page for a window: F1 opens the page of the window the skipper
// is in (the logbook, a monitor, a dialog of the navigation tools ...), read
// from the manual in the program folder, offline.
#pragma once

#include <QString>

#include <functional>

class QObject;
class QWidget;

namespace uiapp {

// The page (a file name in the documentation folder) for the window that holds
// widget: the innermost window or dialog that has a page of its own, else the
// contents page "brisval.html".
QString HelpPageFor(const QWidget* widget);

// F1 in a window other than the main frame (a dialog, the fix window) opens its
// page through open; the main frame's Contents command does so for its own windows.
void InstallHelpKey(QObject* owner, std::function<void(const QString& page)> open);

}  // namespace uiapp
