#pragma once

#include "features/shortcuts/shortcuts.h"

#include <string>
#include <vector>

namespace nelvo {

class PosCartArea;

// The sale page's shortcuts that act on the open cart. The customer pick is always offered; the
// others only once a cart has been loaded.
struct PosCartShortcuts {
    ShortcutHandlers handlers;
    bool cartKnown = false;
};

PosCartShortcuts posCartShortcuts(PosCartArea& area);

// The actions the sale page offers the shortcuts bar, in the order they are shown.
std::vector<std::string> posPageFeaturedShortcuts(bool cartKnown, bool canManageProducts);

}  // namespace nelvo
