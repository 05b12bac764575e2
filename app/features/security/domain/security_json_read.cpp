#include "features/security/domain/security_json_read.h"

#include "core/json/json_decode_error.h"
#include "core/json/json_text.h"

namespace nelvo::security_json {

namespace {

const Json* member(const Json& object, std::string_view key) {
    const auto it = object.find(key);
    if (it == object.end() || it->is_null()) {
        return nullptr;
    }
    return &*it;
}

[[noreturn]] void wrongKind(std::string_view key, std::string_view wanted, const Json& found) {
    throw JsonDecodeError(std::string(key),
                          "must be " + std::string(wanted) + ", found " + found.type_name());
}

}  // namespace

Json objectOrEmpty(const Json& object, std::string_view key) {
    const Json* value = member(object, key);
    if (!value) {
        return Json::object();
    }
    if (!value->is_object()) {
        wrongKind(key, "an object", *value);
    }
    return *value;
}

bool flag(const Json& object, std::string_view key, bool defaultValue) {
    const Json* value = member(object, key);
    if (!value) {
        return defaultValue;
    }
    if (!value->is_boolean()) {
        wrongKind(key, "a flag", *value);
    }
    return value->get<bool>();
}

std::int64_t integer(const Json& object, std::string_view key, std::int64_t defaultValue) {
    const Json* value = member(object, key);
    if (!value) {
        return defaultValue;
    }
    if (!value->is_number_integer()) {
        wrongKind(key, "a whole number", *value);
    }
    if (value->is_number_unsigned()) {
        const auto u = value->get<std::uint64_t>();
        if (u > static_cast<std::uint64_t>(INT64_MAX)) {
            wrongKind(key, "a whole number that fits 64 bits", *value);
        }
        return static_cast<std::int64_t>(u);
    }
    return value->get<std::int64_t>();
}

std::string anyText(const Json& object, std::string_view key) {
    const Json* value = member(object, key);
    return value ? jsonValueText(*value) : std::string();
}

std::optional<DateTime> tolerantDateTime(const Json& object, std::string_view key) {
    const Json* value = member(object, key);
    if (!value) {
        return std::nullopt;
    }
    return DateTime::tryParse(jsonValueText(*value));
}

Json dateTimeJson(const std::optional<DateTime>& value) {
    return value ? Json(value->toLocal().toIso8601String()) : Json(nullptr);
}

}  // namespace nelvo::security_json
