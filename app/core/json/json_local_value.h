#pragma once

// The stored records' rules (json_local_read.h) for one value that the caller found itself, as a
// reader that walks a record's members once does; `path` names the value in the error.

#include "core/json/json.h"
#include "core/time/date_time.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace nelvo::json_local::value {

const std::string& text(const Json& value, std::string_view path);
bool flag(const Json& value, std::string_view path);
std::int64_t wholeNumber(const Json& value, std::string_view path);
double real(const Json& value, std::string_view path);
DateTime dateTime(const Json& value, std::string_view path);
const Json& object(const Json& value, std::string_view path);
const Json& array(const Json& value, std::string_view path);
std::vector<std::string> textList(const Json& value, std::string_view path);
// An object whose values are all texts.
const Json& textMap(const Json& value, std::string_view path);

}  // namespace nelvo::json_local::value
