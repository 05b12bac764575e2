#include "features/documents/domain/models/document_json_rules.h"

#include "core/json/json_api_read.h"
#include "core/text/numeric_text.h"

#include <cmath>

namespace nelvo {

double documentReal(const Json& value) {
    if (value.is_number()) {
        const double number = value.get<double>();
        return std::isfinite(number) ? number : 0.0;
    }
    if (value.is_string()) {
        return parseFiniteNumericText(value.get_ref<const std::string&>()).value_or(0.0);
    }
    return 0.0;
}

double documentReal(const Json& object, std::string_view key) {
    const Json* member = findJsonMember(object, key);
    return member == nullptr ? 0.0 : documentReal(*member);
}

std::int64_t documentInteger(const Json& object, std::string_view key) {
    const Json* member = findJsonMember(object, key);
    return member == nullptr ? 0 : json_api::integerOrZero(*member);
}

const Json& documentMapRef(const Json& object, std::string_view key) {
    static const Json empty = Json::object();
    const Json* member = findJsonMember(object, key);
    return member == nullptr ? empty : json_api::objectOrEmpty(*member);
}

Json documentMap(const Json& object, std::string_view key) {
    return documentMapRef(object, key);
}

std::int64_t documentMinorAmount(const Json& document, const Json& totalsMinor, std::string_view key) {
    if (const Json* flat = presentJsonMember(document, key)) {
        return json_api::integerOrZero(*flat);
    }
    return documentInteger(totalsMinor, key);
}

}  // namespace nelvo
