#include "zonetext.h"

#include <cstdlib>

namespace uicontrols {

QString UtcOffsetText(int minutes) {
    if (minutes == 0) return QStringLiteral("UTC");
    const int m = std::abs(minutes);
    QString text = QStringLiteral("UTC%1%2").arg(minutes < 0 ? QChar(0x2212) : QLatin1Char('+')).arg(m / 60);
    if (m % 60 != 0) text += QStringLiteral(":%1").arg(m % 60, 2, 10, QLatin1Char('0'));
    return text;
}

}  // namespace uicontrols
