/*
 * Answers access questions by matching the permission and role codes held by a session's user
 * against fixed lists. Most predicates hand their lists to grants, where a single match in either
 * list is enough, and a few build on other predicates instead. Nothing is cached, so an answer
 * reflects the codes in the session at the moment of the call. The predicates that take just a
 * session can be stored as plain function pointers, which is how the feature table in
 * nelvo_app_config.cpp uses them.
 */
#include "core/access/access_control.h"

#include <algorithm>

namespace nelvo {

namespace {

using Codes = std::initializer_list<std::string_view>;

// These role codes are matched character for character. The roles of the "debt" feature in
// nelvo_app_config.cpp spell the same codes as literals, so a change here has to be repeated
// there.
constexpr std::string_view kOwner = "store_owner";
constexpr std::string_view kSuperadmin = "store_superadmin";
constexpr std::string_view kAdmin = "store_admin";
constexpr std::string_view kBranchManager = "branch_manager";
constexpr std::string_view kAccountant = "accountant";

// List may be an initializer_list of string views or a span of strings, since the search needs
// only iteration and a comparison with std::string. It stops at the first match, and an empty list
// on either side gives false.
template <class List>
bool holdsAny(const std::vector<std::string>& held, const List& wanted) {
    return std::any_of(wanted.begin(), wanted.end(), [&](const auto& code) {
        return std::find(held.begin(), held.end(), code) != held.end();
    });
}

// One predicate of the family: any of its permission codes, or any of its role codes.
bool grants(SessionRef session, Codes permissions, Codes roles = {}) {
    // This has to come before the lines below, because an absent session makes operator-> return a
    // null pointer.
    if (!session) {
        return false;
    }
    // A role is an alternative to a permission, not a further condition: a user with the role
    // "store_admin" and no permission codes passes canManageStaff. When roles is left out, the
    // second search runs over an empty list, so permissions alone decide.
    return holdsAny(session->user.permissionCodes, permissions) || holdsAny(session->user.roleCodes, roles);
}

}  // namespace

bool hasAnyPermission(SessionRef session, std::initializer_list<std::string_view> codes) {
    // The && stops at an absent session, so the user is not read through a null pointer.
    return session && holdsAny(session->user.permissionCodes, codes);
}

bool hasAnyPermission(SessionRef session, std::span<const std::string> codes) {
    return session && holdsAny(session->user.permissionCodes, codes);
}

bool hasAnyRole(SessionRef session, std::initializer_list<std::string_view> codes) {
    return session && holdsAny(session->user.roleCodes, codes);
}

bool hasAnyRole(SessionRef session, std::span<const std::string> codes) {
    // NelvoFeature::isVisible uses this overload, as its role list is built at run time.
    return session && holdsAny(session->user.roleCodes, codes);
}

// No code implies another: "tenant.inventory.manage" does not include "tenant.inventory.read".
// Viewing predicates therefore name the managing codes as well, and dropping one would hide the
// view from users who hold only that code.
bool canViewCosts(SessionRef s) {
    return grants(s, {"tenant.products.manage", "tenant.inventory.read", "tenant.inventory.manage",
                      "tenant.purchases.read", "tenant.purchases.manage", "tenant.reports.read",
                      "tenant.finance.manage"});
}

bool canUseCredit(SessionRef s) {
    return grants(s, {"tenant.checkout.credit.apply", "tenant.finance.manage"});
}

bool canUsePrepaidBalance(SessionRef s) {
    return grants(s, {"tenant.checkout.prepaid.apply", "tenant.finance.manage"});
}

bool canApplyDiscounts(SessionRef s) {
    return grants(s, {"tenant.checkout.discount.apply", "tenant.finance.manage"});
}

bool canApplyFees(SessionRef s) {
    return grants(s, {"tenant.checkout.fee.apply", "tenant.finance.manage"});
}

bool canApplyVat5Relief(SessionRef s) {
    return grants(s, {"tenant.checkout.relief.apply", "tenant.finance.manage"});
}

bool canApplyTinAuthorization(SessionRef s) {
    return grants(s, {"tenant.checkout.tin_authorization.apply", "tenant.finance.manage"});
}

// Unlike the checkout predicates above, this one does not accept "tenant.finance.manage"; the same
// goes for refunds and voids below.
bool canOverridePrices(SessionRef s) {
    return grants(s, {"tenant.sales.override_price"});
}

bool canRefundSale(SessionRef s) {
    return grants(s, {"tenant.sales.refund"});
}

bool canVoidSale(SessionRef s) {
    return grants(s, {"tenant.sales.void"});
}

bool canUseCashDrawer(SessionRef s) {
    return grants(s, {"tenant.sales.manage"});
}

// A branch manager passes by role alone, while an accountant needs the finance permission.
bool canApproveCashVariance(SessionRef s) {
    return grants(s, {"tenant.finance.manage"}, {kOwner, kSuperadmin, kAdmin, kBranchManager});
}

bool canCreateCustomers(SessionRef s) {
    return grants(s, {"tenant.customers.manage", "tenant.sales.manage"});
}

bool canTransferData(SessionRef s) {
    return grants(s, {"tenant.products.manage", "tenant.customers.manage", "tenant.settings.manage",
                      "tenant.finance.manage"});
}

bool canManageProducts(SessionRef s) {
    return grants(s, {"tenant.products.manage"});
}

// The permission is the one canManageProducts asks for, but three roles also pass, so a
// "store_admin" without that code may manage tax profiles and not products.
bool canManageTaxProfiles(SessionRef s) {
    return grants(s, {"tenant.products.manage"}, {kOwner, kSuperadmin, kAdmin});
}

bool canViewDocuments(SessionRef s) {
    return grants(s, {"tenant.documents.read", "tenant.documents.manage", "tenant.documents.print",
                      "tenant.invoices.read", "tenant.invoices.print", "tenant.sales.read",
                      "tenant.sales.manage", "tenant.finance.manage"});
}

bool canManageDocuments(SessionRef s) {
    return grants(s, {"tenant.documents.manage", "tenant.sales.manage", "tenant.finance.manage"});
}

bool canPrintDocuments(SessionRef s) {
    return grants(s, {"tenant.documents.print", "tenant.invoices.print", "tenant.printing.manage"});
}

bool canApproveDocuments(SessionRef s) {
    return grants(s, {"tenant.documents.approve", "tenant.sales.manage", "tenant.finance.manage"});
}

bool canViewInventory(SessionRef s) {
    return grants(s, {"tenant.inventory.read", "tenant.inventory.manage", "tenant.purchases.read",
                      "tenant.purchases.manage", "tenant.transfers.manage"});
}

bool canManageInventory(SessionRef s) {
    return grants(s, {"tenant.inventory.manage", "tenant.purchases.manage"});
}

// Stock and purchases open each other for reading: these four codes also pass canViewInventory,
// which additionally accepts "tenant.transfers.manage".
bool canViewPurchases(SessionRef s) {
    return grants(s, {"tenant.purchases.read", "tenant.purchases.manage", "tenant.inventory.read",
                      "tenant.inventory.manage"});
}

// Accepts the same two codes as canManageInventory, so both give the same answer as long as the
// lists are changed together.
bool canManagePurchases(SessionRef s) {
    return grants(s, {"tenant.purchases.manage", "tenant.inventory.manage"});
}

bool canViewSuppliers(SessionRef s) {
    return grants(s, {"tenant.suppliers.read", "tenant.suppliers.manage", "tenant.purchases.read",
                      "tenant.purchases.manage"});
}

bool canManageSuppliers(SessionRef s) {
    return grants(s, {"tenant.suppliers.manage", "tenant.purchases.manage"});
}

bool canViewTransfers(SessionRef s) {
    return grants(s, {"tenant.transfers.manage", "tenant.inventory.manage", "tenant.inventory.read"});
}

bool canManageTransfers(SessionRef s) {
    return grants(s, {"tenant.transfers.manage", "tenant.inventory.manage"});
}

bool canViewBranches(SessionRef s) {
    return grants(s, {"tenant.branches.read", "tenant.branches.manage"},
                  {kOwner, kSuperadmin, kAdmin, kBranchManager});
}

bool canManageBranches(SessionRef s) {
    return grants(s, {"tenant.branches.manage"}, {kOwner, kSuperadmin, kAdmin, kBranchManager});
}

bool canViewExchangeRates(SessionRef s) {
    return grants(s, {"tenant.exchange_rates.read", "tenant.finance.manage"},
                  {kOwner, kSuperadmin, kAdmin, kAccountant});
}

bool canViewStaff(SessionRef s) {
    return grants(s, {"tenant.staff.read", "tenant.staff.manage"},
                  {kOwner, kSuperadmin, kAdmin, kBranchManager});
}

// Narrower than canViewStaff: a branch manager sees the staff by role but needs
// "tenant.staff.manage" to change it.
bool canManageStaff(SessionRef s) {
    return grants(s, {"tenant.staff.manage"}, {kOwner, kSuperadmin, kAdmin});
}

bool canViewRoles(SessionRef s) {
    return grants(s, {"tenant.roles.read", "tenant.roles.manage", "tenant.staff.manage"},
                  {kOwner, kSuperadmin, kAdmin});
}

// "store_admin" is left out here although it passes canViewRoles, so an admin changes roles only
// with the explicit permission.
bool canManageRoles(SessionRef s) {
    return grants(s, {"tenant.roles.manage"}, {kOwner, kSuperadmin});
}

bool canManageFiscalization(SessionRef s) {
    return grants(s, {"tenant.fiscalization.manage"}, {kOwner, kSuperadmin, kAdmin});
}

bool canManageStoreConfig(SessionRef s) {
    return grants(s, {"tenant.stores.manage", "tenant.settings.manage"}, {kOwner, kSuperadmin, kAdmin});
}

// "tenant.market.operate" satisfies this predicate and the four marketplace ones below, while each
// narrower code opens just one of them.
bool canViewMarketplace(SessionRef s) {
    return grants(s, {"tenant.marketplace.read", "tenant.market.operate"});
}

bool canManageMarketplaceProfile(SessionRef s) {
    return grants(s, {"tenant.marketplace.profile.manage", "tenant.market.operate"});
}

bool canManageMarketplaceRequests(SessionRef s) {
    return grants(s, {"tenant.marketplace.requests.manage", "tenant.market.operate"});
}

bool canManageMarketplaceListings(SessionRef s) {
    return grants(s, {"tenant.marketplace.listings.manage", "tenant.market.operate"});
}

bool canManageMarketplaceOffers(SessionRef s) {
    return grants(s, {"tenant.marketplace.offers.manage", "tenant.market.operate"});
}

bool canViewPermissions(SessionRef s) {
    return canViewRoles(s);
}

bool canManagePermissions(SessionRef s) {
    return canManageRoles(s);
}

// The union matters for users who pass on one side only, such as a branch manager by role or a
// holder of just "tenant.roles.read".
bool canViewStaffActivity(SessionRef s) {
    return canViewStaff(s) || canViewRoles(s);
}

bool canOverridePriceForDocument(SessionRef s, std::string_view documentType) {
    if (!canOverridePrices(s)) {
        return false;
    }
    // The list names what is allowed, so an empty, unknown or differently cased type such as
    // "Quotation" is refused, and a new document type stays refused until it is added here.
    return documentType == "quotation" || documentType == "delivery_note" ||
           documentType == "proforma_invoice";
}

}  // namespace nelvo
