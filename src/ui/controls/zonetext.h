// The label of a zone by its offset from UTC, as every shown time carries it:
// "UTC", "UTC+2", "UTC−3:30" (a true minus sign).
#pragma once

#include <QString>

namespace uicontrols {

QString UtcOffsetText(int offsetMinutes);

}  // namespace uicontrols
