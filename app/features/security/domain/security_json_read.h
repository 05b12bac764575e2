#pragma once

#include "core/json/json.h"
#include "core/time/date_time.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Readers of the stored lock record where its rules differ from the general local readers
// (json_local, which serve its objects and flags): whole numbers must be JSON integers (a real or a
// text fails), texts take the text of whatever value is stored, and dates that do not parse read as
// absent.
namespace nelvo::security_json {

std::int64_t integer(const Json& object, std::string_view key, std::int64_t defaultValue);
// The text of any value; missing or null gives "".
std::string anyText(const Json& object, std::string_view key);
std::optional<DateTime> tolerantDateTime(const Json& object, std::string_view key);
Json dateTimeJson(const std::optional<DateTime>& value);

}  // namespace nelvo::security_json
