/*
 * Maps paths to access checks and runs the one that applies to the session. The first table entry
 * that fits decides alone, whether it allows or refuses, and no later entry is consulted.
 */
#include "core/router/route_access.h"

#include "core/access/access_control.h"

#include <utility>

namespace nelvo {

namespace {

using AccessPredicate = bool (*)(SessionRef);

// Compared with the whole path, so "/products/catalog-import" has its own rule while "/products"
// has none.
const std::pair<const char*, AccessPredicate> kExactRequirements[] = {
    {"/staff", canViewStaff},
    {"/staff/roles", canViewRoles},
    {"/staff/permissions", canViewPermissions},
    {"/staff/activity", canViewStaffActivity},
    {"/branches", canViewBranches},
    {"/exchange-rates", canViewExchangeRates},
    {"/inventory", canViewInventory},
    {"/purchases", canViewPurchases},
    {"/suppliers", canViewSuppliers},
    {"/transfers", canViewTransfers},
    {"/invoices", canViewDocuments},
    {"/market", canViewMarketplace},
    {"/cash-drawer", canUseCashDrawer},
    {"/data-transfer", canTransferData},
    {"/products/catalog-import", canManageProducts},
};

// Catches detail pages such as "/staff/42". The closing slash keeps a path like "/staffing" out.
const std::pair<const char*, AccessPredicate> kPrefixRequirements[] = {
    {"/staff/", canViewStaff},
};

}  // namespace

bool isRouteAccessAllowed(const QString& path, SessionRef session) {
    for (const auto& [exact, predicate] : kExactRequirements) {
        if (path == QLatin1String(exact)) {
            return predicate(session);
        }
    }
    // Must follow the exact table: otherwise "/staff/roles" would be judged by canViewStaff
    // instead of canViewRoles.
    for (const auto& [prefix, predicate] : kPrefixRequirements) {
        if (path.startsWith(QLatin1String(prefix))) {
            return predicate(session);
        }
    }
    return true;
}

}  // namespace nelvo
