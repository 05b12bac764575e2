/*
 * Reads single members out of a JSON object, with a missing or null member counting as absent, and
 * writes an absent date as null, so that it reads back as absent.
 */
#include "features/security/domain/security_json_read.h"

#include "core/json/json_local_read.h"
#include "core/json/json_member.h"
#include "core/json/json_text.h"

namespace nelvo::security_json {

std::int64_t integer(const Json& object, std::string_view key, std::int64_t defaultValue) {
    const Json* value = presentJsonMember(object, key);
    if (!value) {
        return defaultValue;
    }
    if (!value->is_number_integer()) {
        json_local::detail::throwWrongKind(key, "a whole number", *value);
    }
    // Unsigned values pass the integer check above as well, so their range is tested before the
    // cast: 9223372036854775808, one above INT64_MAX, is refused here instead of turning negative.
    if (value->is_number_unsigned()) {
        const auto u = value->get<std::uint64_t>();
        if (u > static_cast<std::uint64_t>(INT64_MAX)) {
            json_local::detail::throwWrongKind(key, "a whole number that fits 64 bits", *value);
        }
        return static_cast<std::int64_t>(u);
    }
    return value->get<std::int64_t>();
}

std::string anyText(const Json& object, std::string_view key) {
    const Json* value = presentJsonMember(object, key);
    return value ? jsonValueText(*value) : std::string();
}

std::optional<DateTime> tolerantDateTime(const Json& object, std::string_view key) {
    const Json* value = presentJsonMember(object, key);
    if (!value) {
        return std::nullopt;
    }
    // A value of another kind is tried as text too, so it gives no date when that does not parse.
    return DateTime::tryParse(jsonValueText(*value));
}

Json dateTimeJson(const std::optional<DateTime>& value) {
    return value ? Json(value->toLocal().toIso8601String()) : Json(nullptr);
}

}  // namespace nelvo::security_json
