#pragma once

// Strict readers of the local camelCase JSON forms that this application writes itself (stored
// sessions, local tables, cart and sale snapshots). A required member that is missing, a value of
// the wrong kind and a date text that does not parse throw JsonDecodeError naming the member; an
// optional member that is missing or null reads as absent (or as the given default). Nested record
// readers prefix the member paths of the errors they pass on ("user.isActive", "lines[3].price").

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

namespace nelvo::json_local {

// Throws unless `value` is a JSON object.
void requireObject(const Json& value);

std::string requiredText(const Json& object, std::string_view key);
std::optional<std::string> optionalText(const Json& object, std::string_view key);

bool requiredFlag(const Json& object, std::string_view key);
bool flag(const Json& object, std::string_view key, bool defaultValue);

// A JSON integer (a real or a text fails).
std::int64_t integer(const Json& object, std::string_view key, std::int64_t defaultValue);
// Integers or reals, truncated toward zero; a real that is not finite or does not fit 64 bits fails.
std::int64_t wholeNumber(const Json& object, std::string_view key, std::int64_t defaultValue);
std::optional<std::int64_t> optionalWholeNumber(const Json& object, std::string_view key);

double real(const Json& object, std::string_view key, double defaultValue);
std::optional<double> optionalReal(const Json& object, std::string_view key);

std::optional<DateTime> optionalDateTime(const Json& object, std::string_view key);
// The text form of any value read as a date-time; none or a text that does not parse gives nothing.
std::optional<DateTime> lenientDateTime(const Json& object, std::string_view key);
// The text form of any value (json_api::textForm); none gives "".
std::string anyText(const Json& object, std::string_view key);
DateTime requiredDateTime(const Json& object, std::string_view key);

// Missing or null gives an empty list; otherwise an array of texts.
std::vector<std::string> textList(const Json& object, std::string_view key);
// Missing or null gives an empty object; otherwise an object whose values are all texts.
Json textMap(const Json& object, std::string_view key);
// Missing or null gives an empty object; otherwise any object.
Json valueMap(const Json& object, std::string_view key);
// Missing or null gives nothing; otherwise any object.
std::optional<Json> optionalValueMap(const Json& object, std::string_view key);

// Nested records read with `read` (a function from a JSON object to the record).
template <class Read>
auto requiredRecord(const Json& object, std::string_view key, Read&& read)
    -> std::invoke_result_t<Read, const Json&>;
template <class Read>
auto optionalRecord(const Json& object, std::string_view key, Read&& read)
    -> std::optional<std::invoke_result_t<Read, const Json&>>;
// Missing or null gives an empty list; otherwise an array whose elements are objects.
template <class Read>
auto recordList(const Json& object, std::string_view key, Read&& read)
    -> std::vector<std::invoke_result_t<Read, const Json&>>;

// The JSON text of a stored column as an object or an array: text that is not JSON (an empty text
// included) or JSON of another shape throws JsonDecodeError naming the column.
Json storedObject(std::string_view text, std::string_view column);
Json storedArray(std::string_view text, std::string_view column);
// The same for a column of any shape.
Json storedValue(std::string_view text, std::string_view column);

// Writers of the same forms.
Json dateTimeJson(const std::optional<DateTime>& value);
// The same on the device's own clock.
Json localDateTimeJson(const std::optional<DateTime>& value);
Json optionalTextJson(const std::optional<std::string>& value);
Json optionalValueMapJson(const std::optional<Json>& value);

namespace detail {
[[noreturn]] void throwMissing(std::string_view key);
[[noreturn]] void throwWrongKind(std::string_view key, std::string_view wanted, const Json& found);
}  // namespace detail

template <class Read>
auto requiredRecord(const Json& object, std::string_view key, Read&& read)
    -> std::invoke_result_t<Read, const Json&> {
    const Json* member = presentJsonMember(object, key);
    if (!member) {
        detail::throwMissing(key);
    }
    if (!member->is_object()) {
        detail::throwWrongKind(key, "an object", *member);
    }
    try {
        return std::forward<Read>(read)(*member);
    } catch (const JsonDecodeError& e) {
        throw e.within(key);
    }
}

template <class Read>
auto optionalRecord(const Json& object, std::string_view key, Read&& read)
    -> std::optional<std::invoke_result_t<Read, const Json&>> {
    if (!presentJsonMember(object, key)) {
        return std::nullopt;
    }
    return requiredRecord(object, key, std::forward<Read>(read));
}

template <class Read>
auto recordList(const Json& object, std::string_view key, Read&& read)
    -> std::vector<std::invoke_result_t<Read, const Json&>> {
    std::vector<std::invoke_result_t<Read, const Json&>> records;
    const Json* member = presentJsonMember(object, key);
    if (!member) {
        return records;
    }
    if (!member->is_array()) {
        detail::throwWrongKind(key, "an array", *member);
    }
    records.reserve(member->size());
    for (std::size_t i = 0; i < member->size(); ++i) {
        const Json& element = (*member)[i];
        const std::string path = std::string(key) + "[" + std::to_string(i) + "]";
        if (!element.is_object()) {
            detail::throwWrongKind(path, "an object", element);
        }
        try {
            records.push_back(read(element));
        } catch (const JsonDecodeError& e) {
            throw e.within(path);
        }
    }
    return records;
}

}  // namespace nelvo::json_local
