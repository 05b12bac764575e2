#pragma once

#include <QString>

#include <optional>

namespace nelvo {

// The data a page of the location shows, which the refresh shortcut reloads.
enum class ViewRefreshTarget {
    products,
    customers,
    documents,
    inventory,
    analytics,
    operationalAlerts,
    exchangeRates,
    marketplace,
    suppliers,
    purchases,
    transfers,
    branches,
    syncCentre,
    accountCentre,
    // The printing desk's sales (its own Refresh button's work).
    sales,
    taxProfiles,
};

// The first rule whose prefix starts the location; none for a location no rule names.
std::optional<ViewRefreshTarget> viewRefreshTargetFor(const QString& location);

}  // namespace nelvo
