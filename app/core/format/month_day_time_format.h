#pragma once

#include "core/format/format_context.h"
#include "core/time/date_time.h"

#include <QString>

namespace nelvo {

// The month and day ("MMMd") and the 24-hour time ("Hm") in the formatting locale, shown as
// `formatDateTime` shows a value: "Mar 5 14:03" in English.
QString formatMonthDayTime(const FormatContext& context, const DateTime& value);

}  // namespace nelvo
