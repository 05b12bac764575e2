#pragma once

#include "core/json/json.h"

#include <optional>
#include <string>
#include <string_view>

namespace nelvo {

// A double as text: the shortest digits that read back to the same value, never in exponent
// notation, with ".0" when the value is whole ("5.0", "0.1", "1e21" -> "1000000000000000000000.0").
// Not-a-number and the infinities print as "NaN", "Infinity" and "-Infinity".
std::string formatDouble(double value);

// The text of a JSON value as it appears in log lines and messages: strings without quotes,
// numbers and booleans as written, doubles through formatDouble, null as "null", objects and arrays
// as compact JSON.
std::string jsonValueText(const Json& value);

// Compact JSON text for storing: a string with a broken UTF-8 byte sequence (a name typed or
// scanned badly) is written with U+FFFD in its place instead of failing the write it belongs to.
std::string storedJsonText(const Json& value);

// Parses JSON text; malformed text gives nothing instead of throwing.
std::optional<Json> tryParseJson(std::string_view text);

}  // namespace nelvo
