#pragma once

#include "core/format/format_context.h"
#include "core/time/date_time.h"

#include <QString>

#include <optional>

namespace nelvo {

// A date in the formatting locale's "yMMMd" pattern, followed, when `includeTime`, by a blank and
// the 24-hour time of the "Hm" pattern: "Mar 1, 2025 09:30" in English. None gives "-". A UTC value
// is shown on the clock of the context's store zone when it has one the zone data knows; any other
// value as it reads. The formatters below show a value the same way.
QString formatDateTime(const FormatContext& context, const std::optional<DateTime>& value,
                       bool includeTime = true);

// The same date followed by the 24-hour time with seconds ("Hms"): "Mar 1, 2025 09:30:05".
QString formatDateTimeWithSeconds(const FormatContext& context, const std::optional<DateTime>& value);

// The date alone in the formatting locale's compact numeric form ("yMd": "3/1/2025" in English).
QString formatCompactDate(const FormatContext& context, const DateTime& value);

// The hour and minute in the locale's own time-of-day form ("jm": "9:30 AM" in English).
QString formatTimeOfDay(const FormatContext& context, const DateTime& value);

// The hour and minute in 24-hour form ("Hm": "09:30" in English).
QString formatHourMinute(const FormatContext& context, const DateTime& value);

}  // namespace nelvo
