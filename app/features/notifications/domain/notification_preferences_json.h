#pragma once

#include "core/json/json.h"

#include <optional>
#include <string_view>

namespace nelvo {

// A record nests its profiles, whose records nest theirs: text from the device, the service or a
// paste that nests deeper than this is refused before it is held in memory.
inline constexpr int kNotificationPreferencesMaxDepth = 24;

// Parses JSON text; malformed or too deeply nested text gives nothing.
std::optional<Json> parseNotificationPreferencesJson(std::string_view text);
// The same, but malformed text throws the JSON reader's error (its message says where).
Json parseNotificationPreferencesJsonOrThrow(std::string_view text);

}  // namespace nelvo
