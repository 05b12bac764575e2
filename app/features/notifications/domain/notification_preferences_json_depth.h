#pragma once

#include <cstddef>

namespace nelvo {

// A record nests its profiles, whose records nest theirs: text from the device, the service or a
// paste that nests deeper than this is refused before it is held in memory.
inline constexpr std::size_t kNotificationPreferencesMaxDepth = 24;

}  // namespace nelvo
