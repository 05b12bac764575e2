#pragma once

// Strict readers of the fiscal answers: a missing member or null gives the default, a value of
// another kind throws JsonDecodeError naming the member.

#include "core/json/json.h"
#include "core/time/date_time.h"

#include <optional>
#include <string_view>

namespace nelvo::fiscal_json {

bool flag(const Json& object, std::string_view key, bool defaultValue);
// A number of either kind, as a real.
std::optional<double> number(const Json& object, std::string_view key);
// A text parsed as an ISO-8601 date-time; a text that does not parse gives nothing.
std::optional<DateTime> time(const Json& object, std::string_view key);
// Throws unless the member is none or a text.
void requireTextOrNone(const Json& object, std::string_view key);

}  // namespace nelvo::fiscal_json
