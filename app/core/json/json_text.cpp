/*
 * Turns JSON values and doubles into text. jsonValueText gives a string without quotes and a real
 * through formatDouble, so whole reals keep a decimal point.
 */
#include "core/json/json_text.h"

#include <charconv>
#include <cmath>
#include <system_error>

namespace nelvo {

std::string formatDouble(double value) {
    if (std::isnan(value)) {
        return "NaN";
    }
    if (std::isinf(value)) {
        return value > 0 ? "Infinity" : "-Infinity";
    }
    // Fixed notation can be long: the smallest double, 5e-324, takes 326 characters.
    char buffer[400];
    // Fixed notation without a precision is the shortest round-trip text that has no exponent.
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof(buffer), value, std::chars_format::fixed);
    if (ec != std::errc()) {
        return "NaN";
    }
    std::string text(buffer, end);
    if (text.find('.') == std::string::npos) {
        // 3.0 is printed as "3" and becomes "3.0", which keeps it apart from the integer 3.
        text += ".0";
    }
    if (text == "-0.0") {
        return "-0.0";
    }
    return text;
}

std::string storedJsonText(const Json& value) {
    // With `replace`, bytes that are not valid UTF-8 become the replacement character; the default
    // handler would throw.
    return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::string jsonValueText(const Json& value) {
    switch (value.type()) {
        case Json::value_t::null:
            return "null";
        case Json::value_t::string:
            return value.get_ref<const std::string&>();
        case Json::value_t::boolean:
            return value.get<bool>() ? "true" : "false";
        case Json::value_t::number_float:
            return formatDouble(value.get<double>());
        case Json::value_t::number_integer:
            return std::to_string(value.get<std::int64_t>());
        case Json::value_t::number_unsigned:
            return std::to_string(value.get<std::uint64_t>());
        default:
            return value.dump();
    }
}

}  // namespace nelvo
