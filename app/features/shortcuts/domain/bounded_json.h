#pragma once

#include "core/json/json.h"

#include <optional>
#include <string_view>

namespace nelvo {

// Shortcut preferences nest three levels; text from a paste, the device or the service that nests
// deeper than this is refused before it is held in memory.
inline constexpr int kShortcutsJsonMaxDepth = 16;

// Parses JSON text; malformed or too deeply nested text gives nothing.
std::optional<Json> parseBoundedJson(std::string_view text, int maxDepth = kShortcutsJsonMaxDepth);

}  // namespace nelvo
