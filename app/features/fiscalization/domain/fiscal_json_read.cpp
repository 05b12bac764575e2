/*
 * Reads single members of a fiscal answer with their kind checked. The flag and number readers
 * look the member up, fall back when there is none and report a wrong kind through one shared
 * helper, while the text based readers leave that check to json_api::textOrNone.
 */
#include "features/fiscalization/domain/fiscal_json_read.h"

#include "core/json/json_api_read.h"
#include "core/json/json_decode_error.h"
#include "core/json/json_member.h"

#include <string>

namespace nelvo::fiscal_json {

namespace {

[[noreturn]] void mismatch(std::string_view key, const char* wanted, const Json& value) {
    throw JsonDecodeError(std::string(key),
                          std::string("must be ") + wanted + ", found " + std::string(jsonKindName(value)));
}

}  // namespace

// A text "true" or a number 1 is refused, not converted.
bool flag(const Json& object, std::string_view key, bool defaultValue) {
    const Json* value = presentJsonMember(object, key);
    if (!value) {
        return defaultValue;
    }
    if (!value->is_boolean()) {
        mismatch(key, "a boolean", *value);
    }
    return value->get<bool>();
}

std::optional<double> number(const Json& object, std::string_view key) {
    const Json* value = presentJsonMember(object, key);
    if (!value) {
        return std::nullopt;
    }
    if (!value->is_number()) {
        mismatch(key, "a number", *value);
    }
    return value->get<double>();
}

// Two cases give nothing: no text, and a text that is no date-time.
std::optional<DateTime> time(const Json& object, std::string_view key) {
    const auto text = json_api::textOrNone(object, key);
    return text ? DateTime::tryParse(*text) : std::nullopt;
}

void requireTextOrNone(const Json& object, std::string_view key) {
    (void)json_api::textOrNone(object, key);
}

}  // namespace nelvo::fiscal_json
