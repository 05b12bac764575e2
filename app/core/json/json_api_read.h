#pragma once

// Tolerant readers of the service's snake_case answers: a missing member, null or a value of an
// unexpected kind gives the field's default instead of a failure. The exceptions are the readers
// that say they throw (whole numbers, and the shapes a caller insists on), which throw
// JsonDecodeError. "None" below means a member that is missing or holds null.

#include "core/json/json.h"
#include "core/json/json_decode_error.h"
#include "core/json/json_member.h"
#include "core/time/date_time.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace nelvo::json_api {

// The text form of a value: a text unchanged, an integer as its digits, a real as its shortest
// round-trip text with ".0" when whole, booleans as "true"/"false", null as "null", arrays and
// objects as compact JSON.
std::string textForm(const Json& value);

// None gives `defaultValue`; any other value its text form. No trimming.
std::string text(const Json& object, std::string_view key, std::string_view defaultValue = "");
// None gives nothing; any other value its text form. No trimming; an empty text stays empty.
std::optional<std::string> optionalText(const Json& object, std::string_view key);
// The text form with surrounding (Unicode) white space removed; none or an empty result gives
// nothing.
std::optional<std::string> trimmedText(const Json& value);
// trimmedText of the member; a missing member gives nothing.
std::optional<std::string> trimmedText(const Json& object, std::string_view key);

// A flag that is on unless the value is the boolean false (texts and numbers count as on).
bool flagDefaultOn(const Json& object, std::string_view key);
// A flag that is off unless the value is the boolean true (texts and numbers count as off).
bool flagDefaultOff(const Json& object, std::string_view key);

// A finite number gives its value; a numeric text (see parseNumericText) the finite number it
// denotes; anything else, none, infinities and texts beyond a double included, gives `fallback`.
double real(const Json& value, double fallback = 0.0);
// None gives nothing, else real(value).
std::optional<double> optionalReal(const Json& object, std::string_view key);

// The text form read as an ISO-8601 date or date-time (DateTime::tryParse); none or text that does
// not parse gives nothing, never a failure.
std::optional<DateTime> date(const Json& value);
std::optional<DateTime> date(const Json& object, std::string_view key);

// A whole number: a number truncated toward zero (2.9 -> 2, -2.9 -> -2; a real that is not finite
// or does not fit reads as 0); none gives nothing; any other kind, such as the text "2", throws
// JsonDecodeError.
std::optional<std::int64_t> optionalWholeNumber(const Json& object, std::string_view key);
std::int64_t wholeNumber(const Json& object, std::string_view key, std::int64_t defaultValue);
// A whole number read from a number or from text: a number truncated toward zero (as above); a text
// holding a decimal integer with an optional sign, white space around it ignored, its value ("12",
// " -3 "); a text with a fraction ("12.0", "12.5"), an exponent or anything else, and every other
// value, none included, gives 0.
std::int64_t integerOrZero(const Json& value);

// An object unchanged; any other value gives an empty object.
const Json& objectOrEmpty(const Json& value);
// The objects of an array that are not empty, in order; elements of other kinds are dropped, and a
// value that is not an array gives an empty list.
std::vector<Json> nonEmptyObjects(const Json& value);
// The text forms of the elements of an array, in order (a null element gives "null"); a value that
// is not an array gives an empty list.
std::vector<std::string> textList(const Json& value);

// A nested record: nothing when the value is none, not an object, or an empty object; else
// `parse` of the object.
template <class Parse>
auto nestedRecord(const Json& value, Parse&& parse)
    -> std::optional<std::invoke_result_t<Parse, const Json&>> {
    const Json& object = objectOrEmpty(value);
    if (object.empty()) {
        return std::nullopt;
    }
    return std::forward<Parse>(parse)(object);
}

// Shapes a caller insists on (throwing JsonDecodeError naming `key`):
// the member is none (gives nullptr) or an object.
const Json* objectOrNone(const Json& object, std::string_view key);
// the member is none (gives nullptr) or an array.
const Json* arrayOrNone(const Json& object, std::string_view key);
// the member is none (gives nothing) or a text.
std::optional<std::string> textOrNone(const Json& object, std::string_view key);

}  // namespace nelvo::json_api
