/*
 * Turns a numbered message into text: the id's decimal digits are the translation key, and
 * printf-style placeholders in the translation take the arguments in order.
 */
#include "messages.h"

#include <QRegularExpression>

namespace uiplatform {

QString FillPlaceholders(const QString& text, const QStringList& args) {
    static const QRegularExpression placeholder(QStringLiteral("%[-+ 0#]*[0-9]*(?:\\.[0-9]+)?l?[sdiuxXf]"));
    QString result;
    qsizetype last = 0;
    qsizetype next = 0;
    auto it = placeholder.globalMatch(text);
    while (it.hasNext()) {
        const auto m = it.next();
        result += text.mid(last, m.capturedStart() - last);
        // Placeholders beyond the arguments stay as written: "%d of %s" with {"3"} gives "3 of
        // %s"; extra arguments are ignored.
        result += next < args.size() ? args[next++] : m.captured();
        last = m.capturedEnd();
    }
    result += text.mid(last);
    return result;
}

QString Message(int id, const QStringList& args) {
    const QByteArray key = QByteArray::number(id);
    return FillPlaceholders(qtTrId(key.constData()), args);
}

}  // namespace uiplatform
