/*
 * Parses JSON text with simdjson and converts the result to Json, giving nothing for text that
 * cannot be read.
 */
#include "core/json/json_text.h"

#include "core/json/json_depth.h"
#include "core/json/simd_json_values.h"

namespace nelvo {

std::optional<Json> tryParseJson(std::string_view text) {
    text = simd_json::withoutByteOrderMark(text);
    std::unique_ptr<simdjson::dom::parser> large;
    simdjson::dom::parser* parser = simd_json::parserFor(text.size(), large);
    if (parser == nullptr) {
        return std::nullopt;
    }
    const auto parsed = parser->parse(text.data(), text.size(), true);
    if (parsed.error() == simdjson::SUCCESS) {
        // The parsed element points into the parser's memory, so it is converted while `large` is
        // still in scope.
        return simd_json::toJson(parsed.value_unsafe());
    }
    // A number simdjson refuses does not settle the matter; a second reader gets the whole text.
    if (parsed.error() == simdjson::NUMBER_ERROR) {
        return simd_json::readWithWideNumbers(text);
    }
    return std::nullopt;
}

std::optional<Json> tryParseJsonWithin(std::string_view text, std::size_t maxDepth) {
    if (jsonNestsDeeperThan(text, maxDepth)) {
        return std::nullopt;
    }
    return tryParseJson(text);
}

}  // namespace nelvo
