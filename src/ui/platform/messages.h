// Numbered texts of the translation files, filled printf-style.
#pragma once

#include <QString>
#include <QStringList>

namespace uiplatform {

// qtTrId of the number; "%s", "%d", "%X" and "%f" placeholders take the arguments in order.
QString Message(int id, const QStringList& args = {});
QString FillPlaceholders(const QString& text, const QStringList& args);

}  // namespace uiplatform
