/*
 * Reads members of JSON objects and stored columns as typed values, and writes optional values
 * back as JSON. The object readers look a member up with presentJsonMember, which makes null and
 * missing one case, and hand it to the functions in `value`, which check its kind and convert it;
 * the key goes along only to name the place in an error. Two readers go through jsonValueText
 * instead and accept any kind. Column readers parse the text first, then check its shape. The
 * writers put null for an absent value, which the optional readers take back as absent.
 */
#include "core/json/json_local_read.h"
#include "core/json/json_local_value.h"

#include "core/json/json_text.h"

#include <cmath>

namespace nelvo::json_local {

namespace detail {

void throwMissing(std::string_view key) {
    throw JsonDecodeError(std::string(key), "is missing");
}

// For key "token", wanted "text" and a number found, the problem reads "must be text, found
// number". Declared [[noreturn]], so callers need no return after it.
void throwWrongKind(std::string_view key, std::string_view wanted, const Json& found) {
    throw JsonDecodeError(std::string(key),
                          "must be " + std::string(wanted) + ", found " + std::string(jsonKindName(found)));
}

}  // namespace detail

namespace {

// A member holding null counts as missing here. The result refers into `object` and lives no
// longer than it does.
const Json& required(const Json& object, std::string_view key) {
    const Json* member = presentJsonMember(object, key);
    if (!member) {
        detail::throwMissing(key);
    }
    return *member;
}

}  // namespace

namespace value {

// Returns a reference into `value`, not a copy; the member readers copy it into their own result.
const std::string& text(const Json& value, std::string_view key) {
    if (!value.is_string()) {
        detail::throwWrongKind(key, "text", value);
    }
    return value.get_ref<const std::string&>();
}

bool flag(const Json& value, std::string_view key) {
    if (!value.is_boolean()) {
        detail::throwWrongKind(key, "a boolean", value);
    }
    return value.get<bool>();
}

// Reads any JSON number as a signed 64-bit one, dropping a fraction: 2.9 gives 2 and -2.9 gives
// -2.
std::int64_t wholeNumber(const Json& value, std::string_view key) {
    // Unsigned first: an unsigned number is an integer too, and past 2^63 would wrap.
    if (value.is_number_unsigned()) {
        const auto unsignedValue = value.get<std::uint64_t>();
        // 9223372036854775807 is the last value that passes; one more throws instead of turning
        // negative.
        if (unsignedValue > static_cast<std::uint64_t>(INT64_MAX)) {
            throw JsonDecodeError(std::string(key), "is out of range");
        }
        return static_cast<std::int64_t>(unsignedValue);
    }
    if (value.is_number_integer()) {
        return value.get<std::int64_t>();
    }
    if (value.is_number_float()) {
        // Truncation leaves NaN and infinities as they are, so the check below still catches them.
        // That check must come before the cast, which is undefined for a value outside the range.
        // -2^63 itself fits, so only smaller values are refused at the lower end.
        const double truncated = std::trunc(value.get<double>());
        // 2^63 is exactly representable; anything at or beyond it does not fit.
        if (!std::isfinite(truncated) || truncated >= 9223372036854775808.0 ||
            truncated < -9223372036854775808.0) {
            throw JsonDecodeError(std::string(key), "is out of range");
        }
        return static_cast<std::int64_t>(truncated);
    }
    detail::throwWrongKind(key, "a number", value);
}

double real(const Json& value, std::string_view key) {
    if (!value.is_number()) {
        detail::throwWrongKind(key, "a number", value);
    }
    return value.get<double>();
}

DateTime dateTime(const Json& value, std::string_view key) {
    // The local `text` hides the function of that name, so the call has to be qualified.
    const std::string& text = value::text(value, key);
    const auto parsed = DateTime::tryParse(text);
    if (!parsed) {
        throw JsonDecodeError(std::string(key), "is not an ISO-8601 date-time: \"" + text + "\"");
    }
    return *parsed;
}

const Json& object(const Json& value, std::string_view key) {
    if (!value.is_object()) {
        detail::throwWrongKind(key, "an object", value);
    }
    return value;
}

const Json& array(const Json& value, std::string_view path) {
    if (!value.is_array()) {
        detail::throwWrongKind(path, "an array", value);
    }
    return value;
}

// The index goes into the path of each element, so a number in second place of "roles" is reported
// as "roles[1]". A null element throws too; it is not skipped.
std::vector<std::string> textList(const Json& value, std::string_view path) {
    // Called only for its check; the returned reference is `value` itself.
    array(value, path);
    std::vector<std::string> texts;
    texts.reserve(value.size());
    for (std::size_t i = 0; i < value.size(); ++i) {
        texts.push_back(text(value[i], std::string(path) + "[" + std::to_string(i) + "]"));
    }
    return texts;
}

// Checks the values and returns the same object, not a copy. A wrong value under "en" in "labels"
// is reported as "labels.en"; an empty object passes.
const Json& textMap(const Json& value, std::string_view path) {
    for (const auto& [name, member] : object(value, path).items()) {
        text(member, std::string(path) + "." + name);
    }
    return value;
}

}  // namespace value

void requireObject(const Json& value) {
    if (!value.is_object()) {
        // The value has no key of its own, so the path stays empty and the message starts with
        // "JSON value". A holder that calls within("user") on the error turns the path into
        // "user".
        detail::throwWrongKind("", "an object", value);
    }
}

std::string requiredText(const Json& object, std::string_view key) {
    return value::text(required(object, key), key);
}

std::optional<std::string> optionalText(const Json& object, std::string_view key) {
    const Json* member = presentJsonMember(object, key);
    if (!member) {
        return std::nullopt;
    }
    return value::text(*member, key);
}

bool requiredFlag(const Json& object, std::string_view key) {
    return value::flag(required(object, key), key);
}

// The default stands in only for a missing or null member. A member of another kind, such as the
// text "true", throws and does not fall back to it.
bool flag(const Json& object, std::string_view key, bool defaultValue) {
    const Json* member = presentJsonMember(object, key);
    return member ? value::flag(*member, key) : defaultValue;
}

std::int64_t wholeNumber(const Json& object, std::string_view key, std::int64_t defaultValue) {
    const Json* member = presentJsonMember(object, key);
    return member ? value::wholeNumber(*member, key) : defaultValue;
}

std::optional<std::int64_t> optionalWholeNumber(const Json& object, std::string_view key) {
    const Json* member = presentJsonMember(object, key);
    if (!member) {
        return std::nullopt;
    }
    return value::wholeNumber(*member, key);
}

double real(const Json& object, std::string_view key, double defaultValue) {
    const Json* member = presentJsonMember(object, key);
    return member ? value::real(*member, key) : defaultValue;
}

std::optional<double> optionalReal(const Json& object, std::string_view key) {
    const Json* member = presentJsonMember(object, key);
    if (!member) {
        return std::nullopt;
    }
    return value::real(*member, key);
}

std::optional<DateTime> optionalDateTime(const Json& object, std::string_view key) {
    const Json* member = presentJsonMember(object, key);
    if (!member) {
        return std::nullopt;
    }
    return value::dateTime(*member, key);
}

DateTime requiredDateTime(const Json& object, std::string_view key) {
    return value::dateTime(required(object, key), key);
}

std::vector<std::string> textList(const Json& object, std::string_view key) {
    const Json* member = presentJsonMember(object, key);
    return member ? value::textList(*member, key) : std::vector<std::string>();
}

Json textMap(const Json& object, std::string_view key) {
    const Json* member = presentJsonMember(object, key);
    return member ? value::textMap(*member, key) : Json::object();
}

// The result is a copy of the member, so it stays valid and unchanged whatever happens to `object`
// later.
Json valueMap(const Json& object, std::string_view key) {
    const Json* member = presentJsonMember(object, key);
    return member ? value::object(*member, key) : Json::object();
}

std::optional<Json> optionalValueMap(const Json& object, std::string_view key) {
    const Json* member = presentJsonMember(object, key);
    if (!member) {
        return std::nullopt;
    }
    return value::object(*member, key);
}

std::int64_t integer(const Json& object, std::string_view key, std::int64_t defaultValue) {
    const Json* value = presentJsonMember(object, key);
    if (!value) {
        return defaultValue;
    }
    // True for signed and unsigned integers but not for reals: 2.0 throws here, while wholeNumber
    // reads it as 2. The call below then adds the 64-bit range check.
    if (!value->is_number_integer()) {
        detail::throwWrongKind(key, "a whole number", *value);
    }
    return value::wholeNumber(*value, key);
}

// Never complains about the kind: a number is turned into its text and offered to the date parser
// like a string.
std::optional<DateTime> lenientDateTime(const Json& object, std::string_view key) {
    const Json* value = presentJsonMember(object, key);
    return value ? DateTime::tryParse(jsonValueText(*value)) : std::nullopt;
}

// A list or an object comes back as its JSON text. A missing member and an empty text both give
// "", so callers cannot tell them apart.
std::string anyText(const Json& object, std::string_view key) {
    const Json* value = presentJsonMember(object, key);
    return value ? jsonValueText(*value) : std::string();
}

namespace {

// Compares the exact type, which works because objects and arrays have one type each; numbers have
// three. The column text "null" is valid JSON, so it gets past the parser and fails here with
// "found null".
Json storedColumn(std::string_view text, std::string_view column, Json::value_t kind, const char* wanted) {
    Json value = storedValue(text, column);
    if (value.type() != kind) {
        detail::throwWrongKind(column, wanted, value);
    }
    return value;
}

}  // namespace

// An empty optional means the text did not parse; the text "null" parses and returns a JSON null.
Json storedValue(std::string_view text, std::string_view column) {
    std::optional<Json> value = tryParseJson(text);
    if (!value) {
        throw JsonDecodeError(std::string(column), "is not JSON text");
    }
    return std::move(*value);
}

Json storedObject(std::string_view text, std::string_view column) {
    return storedColumn(text, column, Json::value_t::object, "an object");
}

Json storedArray(std::string_view text, std::string_view column) {
    return storedColumn(text, column, Json::value_t::array, "an array");
}

// Converts to local time before formatting, where dateTimeJson formats the value as it is.
Json localDateTimeJson(const std::optional<DateTime>& value) {
    return value ? Json(value->toLocal().toIso8601String()) : Json(nullptr);
}

Json dateTimeJson(const std::optional<DateTime>& value) {
    return value ? Json(value->toIso8601String()) : Json(nullptr);
}

Json optionalTextJson(const std::optional<std::string>& value) {
    return value ? Json(*value) : Json(nullptr);
}

Json optionalValueMapJson(const std::optional<Json>& value) {
    return value ? *value : Json(nullptr);
}

}  // namespace nelvo::json_local
