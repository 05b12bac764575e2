#pragma once

#include "core/access/session_ref.h"
#include "features/shell/domain/nav_entry.h"

#include <vector>

namespace nelvo {

class AppLocalizations;

// The configured features the session may see, in navigation order, with their labels: the one
// list behind the sidebar, the drawer, the compact strip and the breadcrumbs.
std::vector<NavEntry> visibleNavEntries(SessionRef session, const AppLocalizations& texts);

// The pages the global search offers: those of the navigation, then the pages the settings page
// leads to that no navigation entry reaches and the session may open (data import and export).
std::vector<NavEntry> searchablePageEntries(SessionRef session, const AppLocalizations& texts);

}  // namespace nelvo
