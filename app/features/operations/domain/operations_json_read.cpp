/*
 * Adds two rules on top of the json_api readers: a lookup that fails yields a shared null, and a
 * number that is not finite becomes 0. The readers by key go through member(), so a missing member
 * and a null one take the same path.
 */
#include "features/operations/domain/operations_json_read.h"

#include "core/json/json_api_read.h"
#include "core/json/json_member.h"

#include <cmath>

namespace nelvo::operations_json {

const Json& member(const Json& object, std::string_view key) {
    // Static because the function returns a reference, which a local null would leave dangling.
    static const Json none;
    const Json* value = object.is_object() ? findJsonMember(object, key) : nullptr;
    return value != nullptr ? *value : none;
}

double number(const Json& value) {
    const double read = json_api::real(value, 0.0);
    return std::isfinite(read) ? read : 0.0;
}

double number(const Json& object, std::string_view key) {
    return number(member(object, key));
}

std::optional<double> optionalNumber(const Json& object, std::string_view key) {
    const Json& value = member(object, key);
    if (value.is_null()) {
        return std::nullopt;
    }
    return number(value);
}

const Json& nested(const Json& object, std::string_view key) {
    return json_api::objectOrEmpty(member(object, key));
}

}  // namespace nelvo::operations_json
