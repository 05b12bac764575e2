#pragma once

#include <cstddef>

namespace nelvo {

// Shortcut preferences nest three levels; text from a paste, the device or the service that nests
// deeper than this is refused before it is held in memory.
inline constexpr std::size_t kShortcutsJsonMaxDepth = 16;

}  // namespace nelvo
