#pragma once

#include "core/access/session_ref.h"
#include "features/shell/domain/nav_entry.h"

#include <vector>

namespace nelvo {

class AppLocalizations;

// The configured features the session may see, in navigation order, with their labels: the one
// list behind the sidebar, the drawer, the compact strip, the breadcrumbs and the search's pages.
std::vector<NavEntry> visibleNavEntries(SessionRef session, const AppLocalizations& texts);

}  // namespace nelvo
