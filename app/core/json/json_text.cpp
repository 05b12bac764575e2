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
    char buffer[400];
    // Fixed notation without a precision is the shortest round-trip text that has no exponent.
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof(buffer), value, std::chars_format::fixed);
    if (ec != std::errc()) {
        return "NaN";
    }
    std::string text(buffer, end);
    if (text.find('.') == std::string::npos) {
        text += ".0";
    }
    if (text == "-0.0") {
        return "-0.0";
    }
    return text;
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

namespace {

// Copying, comparing and printing a JSON value recurse once per level, so an answer nested tens of
// thousands of levels deep would overflow the stack long after it was parsed; real payloads stay
// below ten levels.
constexpr int kMaxJsonDepth = 512;

// Brackets inside strings do not nest; anything malformed is left for the parser to refuse.
bool nestsDeeperThan(std::string_view text, int limit) {
    int depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\') {
                ++i;
            } else if (c == '"') {
                inString = false;
            }
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > limit) {
                return true;
            }
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return false;
}

}  // namespace

std::optional<Json> tryParseJson(std::string_view text) {
    if (nestsDeeperThan(text, kMaxJsonDepth)) {
        return std::nullopt;
    }
    Json parsed = Json::parse(text.begin(), text.end(), nullptr, false);
    if (parsed.is_discarded()) {
        return std::nullopt;
    }
    return parsed;
}

}  // namespace nelvo
