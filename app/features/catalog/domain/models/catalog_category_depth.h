#pragma once

#include <cstddef>

namespace nelvo {

// Levels of the global catalogue's category tree kept from the root down; the children below the
// deepest are dropped with a warning.
inline constexpr std::size_t kCatalogCategoryMaxDepth = 32;

}  // namespace nelvo
