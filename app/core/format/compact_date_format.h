#pragma once

#include "core/format/format_context.h"
#include "core/time/date_time.h"

#include <QString>

namespace nelvo {

// The date alone in the formatting locale's compact numeric form ("yMd": "3/1/2025" in English),
// as the value reads (local or UTC).
QString formatCompactDate(const FormatContext& context, const DateTime& value);

// The hour and minute in the locale's own time-of-day form ("jm": "9:30 AM" in English).
QString formatTimeOfDay(const FormatContext& context, const DateTime& value);

}  // namespace nelvo
