#pragma once

// What a signed-in user may see and do, decided from the permission and role codes that the service
// sends with the session. Every predicate answers no without a session. Codes compare exactly
// (case-sensitive). The service checks every request again; these only shape the client.

#include "core/access/session_ref.h"

#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

namespace nelvo {

// A predicate as a value (the router's access tables hold these).
using AccessPredicate = bool (*)(SessionRef session);

// Yes when the user holds at least one listed code; an empty list gives no.
bool hasAnyPermission(SessionRef session, std::initializer_list<std::string_view> codes);
bool hasAnyPermission(SessionRef session, std::span<const std::string> codes);
bool hasAnyRole(SessionRef session, std::initializer_list<std::string_view> codes);
bool hasAnyRole(SessionRef session, std::span<const std::string> codes);

bool canViewCosts(SessionRef session);
bool canUseCredit(SessionRef session);
bool canUsePrepaidBalance(SessionRef session);
bool canApplyDiscounts(SessionRef session);
bool canApplyFees(SessionRef session);
bool canApplyVat5Relief(SessionRef session);
bool canApplyTinAuthorization(SessionRef session);
bool canOverridePrices(SessionRef session);
bool canRefundSale(SessionRef session);
bool canVoidSale(SessionRef session);
bool canUseCashDrawer(SessionRef session);
bool canApproveCashVariance(SessionRef session);
bool canCreateCustomers(SessionRef session);
bool canTransferData(SessionRef session);
bool canManageProducts(SessionRef session);
bool canManageTaxProfiles(SessionRef session);
bool canViewDocuments(SessionRef session);
bool canManageDocuments(SessionRef session);
bool canPrintDocuments(SessionRef session);
bool canApproveDocuments(SessionRef session);
bool canViewInventory(SessionRef session);
bool canManageInventory(SessionRef session);
bool canViewPurchases(SessionRef session);
bool canManagePurchases(SessionRef session);
bool canViewSuppliers(SessionRef session);
bool canManageSuppliers(SessionRef session);
bool canViewTransfers(SessionRef session);
bool canManageTransfers(SessionRef session);
bool canViewBranches(SessionRef session);
bool canManageBranches(SessionRef session);
bool canViewExchangeRates(SessionRef session);
bool canViewStaff(SessionRef session);
bool canManageStaff(SessionRef session);
bool canViewRoles(SessionRef session);
bool canManageRoles(SessionRef session);
bool canManageFiscalization(SessionRef session);
bool canManageStoreConfig(SessionRef session);
bool canViewMarketplace(SessionRef session);
bool canManageMarketplaceProfile(SessionRef session);
bool canManageMarketplaceRequests(SessionRef session);
bool canManageMarketplaceListings(SessionRef session);
bool canManageMarketplaceOffers(SessionRef session);

// Built from the others.
bool canViewPermissions(SessionRef session);    // canViewRoles
bool canManagePermissions(SessionRef session);  // canManageRoles
bool canViewStaffActivity(SessionRef session);  // canViewStaff or canViewRoles
// canOverridePrices, and only for the document types "quotation", "delivery_note" and
// "proforma_invoice" (never for a sale).
bool canOverridePriceForDocument(SessionRef session, std::string_view documentType);

}  // namespace nelvo
