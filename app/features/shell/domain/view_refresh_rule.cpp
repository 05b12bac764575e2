/*
 * Maps a location to the data to reload by walking a fixed table of prefixes.
 */
#include "features/shell/domain/view_refresh_rule.h"

#include <array>
#include <utility>

namespace nelvo {

std::optional<ViewRefreshTarget> viewRefreshTargetFor(const QString& location) {
    using T = ViewRefreshTarget;
    // The size must equal the number of rows. A larger one would leave a null prefix paired with
    // products, and that matches any location the other rows miss.
    static const std::array<std::pair<const char*, T>, 19> rules{{
        {"/pos", T::products},
        {"/products", T::products},
        {"/customers", T::customers},
        {"/debt", T::customers},
        {"/invoices", T::documents},
        {"/inventory", T::inventory},
        {"/reports", T::analytics},
        {"/dashboard", T::analytics},
        {"/alerts", T::operationalAlerts},
        {"/exchange-rates", T::exchangeRates},
        {"/market", T::marketplace},
        {"/suppliers", T::suppliers},
        {"/purchases", T::purchases},
        {"/transfers", T::transfers},
        {"/branches", T::branches},
        {"/sync", T::syncCentre},
        {"/account", T::accountCentre},
        {"/printing", T::sales},
        {"/tax-profiles", T::taxProfiles},
    }};
    for (const auto& [prefix, target] : rules) {
        // Plain text comparison, not by path segment: "/products/12" and "/products-old" both give
        // products. No prefix here starts another, so the order of the rows does not affect the
        // result yet.
        if (location.startsWith(QLatin1String(prefix))) {
            return target;
        }
    }
    return std::nullopt;
}

}  // namespace nelvo
