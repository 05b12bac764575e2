#pragma once

#include "core/json/json.h"

#include <cstddef>
#include <optional>
#include <string_view>

namespace nelvo {

// Copying, comparing and printing a JSON value recurse once per level, so a text nested tens of
// thousands of levels deep would overflow the stack long after it was parsed; real payloads stay
// below ten levels. Deeper text is refused as malformed.
inline constexpr std::size_t kMaxJsonDepth = 512;

// Whether the text nests deeper than `limit`; brackets inside strings do not count.
bool jsonNestsDeeperThan(std::string_view text, std::size_t limit);

// tryParseJson (json_text.h) for text whose real form nests at most `maxDepth` levels (a
// preference file, a paste): deeper text gives nothing before any of it is held.
std::optional<Json> tryParseJsonWithin(std::string_view text, std::size_t maxDepth);

}  // namespace nelvo
