#include "core/json/json_local_read.h"

#include "core/json/json_text.h"

#include <cmath>

namespace nelvo::json_local {

namespace detail {

void throwMissing(std::string_view key) {
    throw JsonDecodeError(std::string(key), "is missing");
}

void throwWrongKind(std::string_view key, std::string_view wanted, const Json& found) {
    throw JsonDecodeError(std::string(key),
                          "must be " + std::string(wanted) + ", found " + std::string(jsonKindName(found)));
}

}  // namespace detail

namespace {

const Json& required(const Json& object, std::string_view key) {
    const Json* member = presentJsonMember(object, key);
    if (!member) {
        detail::throwMissing(key);
    }
    return *member;
}

const std::string& asText(const Json& value, std::string_view key) {
    if (!value.is_string()) {
        detail::throwWrongKind(key, "text", value);
    }
    return value.get_ref<const std::string&>();
}

bool asFlag(const Json& value, std::string_view key) {
    if (!value.is_boolean()) {
        detail::throwWrongKind(key, "a boolean", value);
    }
    return value.get<bool>();
}

std::int64_t asWholeNumber(const Json& value, std::string_view key) {
    if (value.is_number_integer()) {
        return value.get<std::int64_t>();
    }
    if (value.is_number_unsigned()) {
        const auto unsignedValue = value.get<std::uint64_t>();
        if (unsignedValue > static_cast<std::uint64_t>(INT64_MAX)) {
            throw JsonDecodeError(std::string(key), "is out of range");
        }
        return static_cast<std::int64_t>(unsignedValue);
    }
    if (value.is_number_float()) {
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

double asReal(const Json& value, std::string_view key) {
    if (!value.is_number()) {
        detail::throwWrongKind(key, "a number", value);
    }
    return value.get<double>();
}

DateTime asDateTime(const Json& value, std::string_view key) {
    const std::string& text = asText(value, key);
    const auto parsed = DateTime::tryParse(text);
    if (!parsed) {
        throw JsonDecodeError(std::string(key), "is not an ISO-8601 date-time: \"" + text + "\"");
    }
    return *parsed;
}

const Json& asObject(const Json& value, std::string_view key) {
    if (!value.is_object()) {
        detail::throwWrongKind(key, "an object", value);
    }
    return value;
}

}  // namespace

void requireObject(const Json& value) {
    if (!value.is_object()) {
        detail::throwWrongKind("", "an object", value);
    }
}

std::string requiredText(const Json& object, std::string_view key) {
    return asText(required(object, key), key);
}

std::optional<std::string> optionalText(const Json& object, std::string_view key) {
    const Json* member = presentJsonMember(object, key);
    if (!member) {
        return std::nullopt;
    }
    return asText(*member, key);
}

bool requiredFlag(const Json& object, std::string_view key) {
    return asFlag(required(object, key), key);
}

bool flag(const Json& object, std::string_view key, bool defaultValue) {
    const Json* member = presentJsonMember(object, key);
    return member ? asFlag(*member, key) : defaultValue;
}

std::int64_t wholeNumber(const Json& object, std::string_view key, std::int64_t defaultValue) {
    const Json* member = presentJsonMember(object, key);
    return member ? asWholeNumber(*member, key) : defaultValue;
}

std::optional<std::int64_t> optionalWholeNumber(const Json& object, std::string_view key) {
    const Json* member = presentJsonMember(object, key);
    if (!member) {
        return std::nullopt;
    }
    return asWholeNumber(*member, key);
}

double real(const Json& object, std::string_view key, double defaultValue) {
    const Json* member = presentJsonMember(object, key);
    return member ? asReal(*member, key) : defaultValue;
}

std::optional<double> optionalReal(const Json& object, std::string_view key) {
    const Json* member = presentJsonMember(object, key);
    if (!member) {
        return std::nullopt;
    }
    return asReal(*member, key);
}

std::optional<DateTime> optionalDateTime(const Json& object, std::string_view key) {
    const Json* member = presentJsonMember(object, key);
    if (!member) {
        return std::nullopt;
    }
    return asDateTime(*member, key);
}

DateTime requiredDateTime(const Json& object, std::string_view key) {
    return asDateTime(required(object, key), key);
}

std::vector<std::string> textList(const Json& object, std::string_view key) {
    std::vector<std::string> texts;
    const Json* member = presentJsonMember(object, key);
    if (!member) {
        return texts;
    }
    if (!member->is_array()) {
        detail::throwWrongKind(key, "an array", *member);
    }
    texts.reserve(member->size());
    for (std::size_t i = 0; i < member->size(); ++i) {
        texts.push_back(asText((*member)[i], std::string(key) + "[" + std::to_string(i) + "]"));
    }
    return texts;
}

Json textMap(const Json& object, std::string_view key) {
    const Json map = valueMap(object, key);
    for (const auto& [name, value] : map.items()) {
        asText(value, std::string(key) + "." + name);
    }
    return map;
}

Json valueMap(const Json& object, std::string_view key) {
    const Json* member = presentJsonMember(object, key);
    return member ? asObject(*member, key) : Json::object();
}

std::optional<Json> optionalValueMap(const Json& object, std::string_view key) {
    const Json* member = presentJsonMember(object, key);
    if (!member) {
        return std::nullopt;
    }
    return asObject(*member, key);
}

std::int64_t integer(const Json& object, std::string_view key, std::int64_t defaultValue) {
    const Json* value = presentJsonMember(object, key);
    if (!value) {
        return defaultValue;
    }
    if (!value->is_number_integer()) {
        detail::throwWrongKind(key, "a whole number", *value);
    }
    return asWholeNumber(*value, key);
}

std::optional<DateTime> lenientDateTime(const Json& object, std::string_view key) {
    const Json* value = presentJsonMember(object, key);
    return value ? DateTime::tryParse(jsonValueText(*value)) : std::nullopt;
}

std::string anyText(const Json& object, std::string_view key) {
    const Json* value = presentJsonMember(object, key);
    return value ? jsonValueText(*value) : std::string();
}

namespace {

Json storedColumn(std::string_view text, std::string_view column, Json::value_t kind, const char* wanted) {
    Json value = storedValue(text, column);
    if (value.type() != kind) {
        detail::throwWrongKind(column, wanted, value);
    }
    return value;
}

}  // namespace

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
