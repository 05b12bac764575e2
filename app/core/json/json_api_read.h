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

// The member; null when it is missing or `object` is not an object.
const Json& member(const Json& object, std::string_view key);
// The member when it is an object; an empty object otherwise.
const Json& objectMember(const Json& object, std::string_view key);

// A flag that is on unless the value is the boolean false (texts and numbers count as on).
bool flagDefaultOn(const Json& object, std::string_view key);
// A flag that is off unless the value is the boolean true (texts and numbers count as off).
bool flagDefaultOff(const Json& object, std::string_view key);

// A finite number gives its value; a numeric text (see parseNumericText) the finite number it
// denotes; anything else, none, infinities and texts beyond a double included, gives `fallback`.
double real(const Json& value, double fallback = 0.0);
// real() of the member, 0 when it is missing.
double realOrZero(const Json& object, std::string_view key);
// None gives nothing, else real(value).
std::optional<double> optionalReal(const Json& object, std::string_view key);

// Money given in major units (a number or numeric text, as real() reads it) in minor units, with
// the amount rounded half away from zero. An amount with no minor form (not finite, or beyond 64
// bits of minor units), none and every other kind give nothing.
std::optional<std::int64_t> readableMinor(const Json& value);
// readableMinor, 0 when it gives nothing.
std::int64_t minorOrZero(const Json& value);
// As minorOrZero, but a text is read as a decimal in which a comma may be the decimal point
// ("12,50").
std::int64_t minorWithDecimalComma(const Json& value);

// The text form read as an ISO-8601 date or date-time (DateTime::tryParse); none or text that does
// not parse gives nothing, never a failure.
std::optional<DateTime> date(const Json& value);
std::optional<DateTime> date(const Json& object, std::string_view key);

// A whole number: a number truncated toward zero (2.9 -> 2, -2.9 -> -2; a real that is not finite
// or does not fit reads as 0); none gives nothing; any other kind, such as the text "2", throws
// JsonDecodeError.
std::optional<std::int64_t> optionalWholeNumber(const Json& object, std::string_view key);
std::int64_t wholeNumber(const Json& object, std::string_view key, std::int64_t defaultValue);
// A whole number read from a number or from text: a number truncated toward zero; a text holding a
// decimal integer with an optional sign, white space around it ignored, its value ("12", " -3 ").
// A real that is not finite or does not fit 64 bits, a text with a fraction ("12.0", "12.5"), an
// exponent or anything else, and every other value, none included, give nothing.
std::optional<std::int64_t> integer(const Json& value);
// integer(), 0 when it gives nothing; a missing member gives 0.
std::int64_t integerOrZero(const Json& value);
std::int64_t integerOrZero(const Json& object, std::string_view key);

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

// A record of the answer's own parts (R::fromApi), where a part that is there but not an object
// still gives a record, of defaults: none gives nothing, any other value R read from it.
template <class R>
std::optional<R> recordOrNone(const Json& object, std::string_view key) {
    const Json* value = presentJsonMember(object, key);
    if (value == nullptr) {
        return std::nullopt;
    }
    return R::fromApi(objectOrEmpty(*value));
}

// The same for a list of parts: none or a value that is not an array gives no records; each element
// one record, an element that is not an object one of defaults.
template <class R>
std::vector<R> recordOfEveryElement(const Json& list) {
    std::vector<R> records;
    if (!list.is_array()) {
        return records;
    }
    records.reserve(list.size());
    for (const Json& element : list) {
        records.push_back(R::fromApi(objectOrEmpty(element)));
    }
    return records;
}
template <class R>
std::vector<R> recordOfEveryElement(const Json& object, std::string_view key) {
    return recordOfEveryElement<R>(member(object, key));
}

// The strict reading of answers whose fields must have their kind: none gives the default, a value
// of another kind throws JsonDecodeError naming the member.
namespace strict {

bool flag(const Json& object, std::string_view key, bool defaultValue);
// A number of either kind.
std::optional<double> optionalNumber(const Json& object, std::string_view key);
double number(const Json& object, std::string_view key);
// A JSON integer (a real or a text fails).
std::int64_t integer(const Json& object, std::string_view key);
std::string text(const Json& object, std::string_view key, std::string_view fallback = {});
// A text read as an ISO-8601 date-time; a text that does not parse gives nothing.
std::optional<DateTime> date(const Json& object, std::string_view key);

// The objects of a list member through `read`, in order; elements that are not objects are left
// out. A decode error names the element ("items[2].amount").
template <class Read>
auto recordList(const Json& object, std::string_view key, Read&& read)
    -> std::vector<std::invoke_result_t<Read, const Json&>> {
    std::vector<std::invoke_result_t<Read, const Json&>> records;
    const Json* list = arrayOrNone(object, key);
    if (!list) {
        return records;
    }
    for (std::size_t i = 0; i < list->size(); ++i) {
        const Json& item = (*list)[i];
        if (!item.is_object()) {
            continue;
        }
        try {
            records.push_back(read(item));
        } catch (const JsonDecodeError& error) {
            throw error.within(std::string(key) + "[" + std::to_string(i) + "]");
        }
    }
    return records;
}

}  // namespace strict

}  // namespace nelvo::json_api
