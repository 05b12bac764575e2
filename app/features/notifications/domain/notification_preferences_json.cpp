/*
 * Parses preference text with a nesting limit checked during the parse, in a throwing form and an
 * optional form built on it.
 */
#include "features/notifications/domain/notification_preferences_json.h"

#include <stdexcept>

namespace nelvo {

namespace {

// Not a std::exception, so it stays apart from the JSON reader's own errors.
struct TooDeep {};

}  // namespace

Json parseNotificationPreferencesJsonOrThrow(std::string_view text) {
    try {
        return Json::parse(text.begin(), text.end(), [](int depth, Json::parse_event_t, Json&) {
            if (depth > kNotificationPreferencesMaxDepth) {
                throw TooDeep{};
            }
            // False would silently drop the value and go on parsing.
            return true;
        });
    } catch (const TooDeep&) {
        throw std::invalid_argument("The JSON text nests too deeply.");
    }
}

std::optional<Json> parseNotificationPreferencesJson(std::string_view text) {
    try {
        return parseNotificationPreferencesJsonOrThrow(text);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

}  // namespace nelvo
