#include "features/documents/domain/models/document_json_rules.h"

#include "core/json/json_api_read.h"
#include "core/text/numeric_text.h"

#include "core/text/unicode_trim.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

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

std::optional<std::int64_t> documentOptionalInteger(const Json& value) {
    if (value.is_number_unsigned()) {
        const std::uint64_t number = value.get<std::uint64_t>();
        return number > std::uint64_t(std::numeric_limits<std::int64_t>::max())
                   ? std::nullopt
                   : std::optional<std::int64_t>(std::int64_t(number));
    }
    if (value.is_number_integer()) {
        return value.get<std::int64_t>();
    }
    if (value.is_number_float()) {
        const double number = value.get<double>();
        if (!std::isfinite(number) || std::fabs(number) >= 9.2e18) {
            return std::nullopt;
        }
        return static_cast<std::int64_t>(std::trunc(number));
    }
    if (value.is_null()) {
        return std::nullopt;
    }
    const std::string text = json_api::textForm(value);
    const std::string_view trimmed = trimUnicodeWhitespace(text);
    std::string_view digits = trimmed;
    if (!digits.empty() && digits.front() == '+') {
        digits.remove_prefix(1);
    }
    std::int64_t parsed = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), parsed);
    if (digits.empty() || error != std::errc() || end != digits.data() + digits.size()) {
        return std::nullopt;
    }
    return parsed;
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
