/*
 * Enforces the nesting limit while the text is still being parsed, by throwing out of the parser
 * callback, and turns both that stop and malformed text into an empty result.
 */
#include "features/shortcuts/domain/bounded_json.h"

namespace nelvo {

namespace {

// A private type, so the catch below takes only the depth stop and lets other exceptions through.
struct TooDeep {};

}  // namespace

std::optional<Json> parseBoundedJson(std::string_view text, int maxDepth) {
    try {
        Json parsed = Json::parse(
            text.begin(), text.end(),
            [maxDepth](int depth, Json::parse_event_t, Json&) {
                // Depth equal to maxDepth still passes; the first event beyond it ends the parse.
                if (depth > maxDepth) {
                    throw TooDeep{};
                }
                return true;
            },
            false);
        if (parsed.is_discarded()) {
            return std::nullopt;
        }
        return parsed;
    } catch (const TooDeep&) {
        return std::nullopt;
    }
}

}  // namespace nelvo
