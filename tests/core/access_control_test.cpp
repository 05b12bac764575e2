/*
 * Checks the access predicates against a hand-written table of the permission and role codes that
 * open each one. Two matrix tests build sessions holding a single code and compare every predicate
 * in the table with its row, so both a lost grant and an extra one fail. The remaining tests cover
 * what the table cannot express: absent sessions, predicates derived from others, the price
 * override that also depends on a document type, and the list helpers underneath.
 */
#include "core/access/access_control.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <set>
#include <string>
#include <vector>

namespace nelvo {
namespace {

// One expected row. The two lists are alternatives: a single code from either is enough, and a
// session needs no match in the other. An empty roles list means that no role opens the predicate
// by itself.
struct Rule {
    const char* name;
    AccessPredicate predicate;
    std::vector<std::string> permissions;
    std::vector<std::string> roles;
};

// Role lists shared by several rows. The rows hold copies, made when rules() first runs inside a
// test, by which time these constants are initialised.
const std::vector<std::string> kAdmins = {"store_owner", "store_superadmin", "store_admin"};
const std::vector<std::string> kAdminsAndManager = {"store_owner", "store_superadmin", "store_admin",
                                                    "branch_manager"};

// The expected grants, written out independently of the implementation.
const std::vector<Rule>& rules() {
    // Built once, on the first call. The permission test collects its codes from these rows, so a
    // new code has to be entered here before it is tried against the other predicates. A changed
    // grant in the implementation needs the same change in its row, otherwise the matrix tests
    // fail.
    static const std::vector<Rule> table = {
        {"canViewCosts",
         canViewCosts,
         {"tenant.products.manage", "tenant.inventory.read", "tenant.inventory.manage",
          "tenant.purchases.read", "tenant.purchases.manage", "tenant.reports.read", "tenant.finance.manage"},
         {}},
        {"canUseCredit", canUseCredit, {"tenant.checkout.credit.apply", "tenant.finance.manage"}, {}},
        {"canUsePrepaidBalance",
         canUsePrepaidBalance,
         {"tenant.checkout.prepaid.apply", "tenant.finance.manage"},
         {}},
        {"canApplyDiscounts",
         canApplyDiscounts,
         {"tenant.checkout.discount.apply", "tenant.finance.manage"},
         {}},
        {"canApplyFees", canApplyFees, {"tenant.checkout.fee.apply", "tenant.finance.manage"}, {}},
        {"canApplyVat5Relief",
         canApplyVat5Relief,
         {"tenant.checkout.relief.apply", "tenant.finance.manage"},
         {}},
        {"canApplyTinAuthorization",
         canApplyTinAuthorization,
         {"tenant.checkout.tin_authorization.apply", "tenant.finance.manage"},
         {}},
        {"canOverridePrices", canOverridePrices, {"tenant.sales.override_price"}, {}},
        {"canRefundSale", canRefundSale, {"tenant.sales.refund"}, {}},
        {"canVoidSale", canVoidSale, {"tenant.sales.void"}, {}},
        {"canUseCashDrawer", canUseCashDrawer, {"tenant.sales.manage"}, {}},
        {"canApproveCashVariance", canApproveCashVariance, {"tenant.finance.manage"}, kAdminsAndManager},
        {"canCreateCustomers", canCreateCustomers, {"tenant.customers.manage", "tenant.sales.manage"}, {}},
        {"canTransferData",
         canTransferData,
         {"tenant.products.manage", "tenant.customers.manage", "tenant.settings.manage",
          "tenant.finance.manage"},
         {}},
        {"canManageProducts", canManageProducts, {"tenant.products.manage"}, {}},
        {"canManageTaxProfiles", canManageTaxProfiles, {"tenant.products.manage"}, kAdmins},
        {"canViewDocuments",
         canViewDocuments,
         {"tenant.documents.read", "tenant.documents.manage", "tenant.documents.print",
          "tenant.invoices.read", "tenant.invoices.print", "tenant.sales.read", "tenant.sales.manage",
          "tenant.finance.manage"},
         {}},
        {"canManageDocuments",
         canManageDocuments,
         {"tenant.documents.manage", "tenant.sales.manage", "tenant.finance.manage"},
         {}},
        {"canPrintDocuments",
         canPrintDocuments,
         {"tenant.documents.print", "tenant.invoices.print", "tenant.printing.manage"},
         {}},
        {"canApproveDocuments",
         canApproveDocuments,
         {"tenant.documents.approve", "tenant.sales.manage", "tenant.finance.manage"},
         {}},
        {"canViewInventory",
         canViewInventory,
         {"tenant.inventory.read", "tenant.inventory.manage", "tenant.purchases.read",
          "tenant.purchases.manage", "tenant.transfers.manage"},
         {}},
        {"canManageInventory",
         canManageInventory,
         {"tenant.inventory.manage", "tenant.purchases.manage"},
         {}},
        {"canViewPurchases",
         canViewPurchases,
         {"tenant.purchases.read", "tenant.purchases.manage", "tenant.inventory.read",
          "tenant.inventory.manage"},
         {}},
        {"canManagePurchases",
         canManagePurchases,
         {"tenant.purchases.manage", "tenant.inventory.manage"},
         {}},
        {"canViewSuppliers",
         canViewSuppliers,
         {"tenant.suppliers.read", "tenant.suppliers.manage", "tenant.purchases.read",
          "tenant.purchases.manage"},
         {}},
        {"canManageSuppliers",
         canManageSuppliers,
         {"tenant.suppliers.manage", "tenant.purchases.manage"},
         {}},
        {"canViewTransfers",
         canViewTransfers,
         {"tenant.transfers.manage", "tenant.inventory.manage", "tenant.inventory.read"},
         {}},
        {"canManageTransfers",
         canManageTransfers,
         {"tenant.transfers.manage", "tenant.inventory.manage"},
         {}},
        {"canViewBranches",
         canViewBranches,
         {"tenant.branches.read", "tenant.branches.manage"},
         kAdminsAndManager},
        {"canManageBranches", canManageBranches, {"tenant.branches.manage"}, kAdminsAndManager},
        {"canViewExchangeRates",
         canViewExchangeRates,
         {"tenant.exchange_rates.read", "tenant.finance.manage"},
         {"store_owner", "store_superadmin", "store_admin", "accountant"}},
        {"canViewStaff", canViewStaff, {"tenant.staff.read", "tenant.staff.manage"}, kAdminsAndManager},
        {"canManageStaff", canManageStaff, {"tenant.staff.manage"}, kAdmins},
        {"canViewRoles",
         canViewRoles,
         {"tenant.roles.read", "tenant.roles.manage", "tenant.staff.manage"},
         kAdmins},
        {"canManageRoles", canManageRoles, {"tenant.roles.manage"}, {"store_owner", "store_superadmin"}},
        {"canManageFiscalization", canManageFiscalization, {"tenant.fiscalization.manage"}, kAdmins},
        {"canManageStoreConfig",
         canManageStoreConfig,
         {"tenant.stores.manage", "tenant.settings.manage"},
         kAdmins},
        {"canViewMarketplace", canViewMarketplace, {"tenant.marketplace.read", "tenant.market.operate"}, {}},
        {"canManageMarketplaceProfile",
         canManageMarketplaceProfile,
         {"tenant.marketplace.profile.manage", "tenant.market.operate"},
         {}},
        {"canManageMarketplaceRequests",
         canManageMarketplaceRequests,
         {"tenant.marketplace.requests.manage", "tenant.market.operate"},
         {}},
        {"canManageMarketplaceListings",
         canManageMarketplaceListings,
         {"tenant.marketplace.listings.manage", "tenant.market.operate"},
         {}},
        {"canManageMarketplaceOffers",
         canManageMarketplaceOffers,
         {"tenant.marketplace.offers.manage", "tenant.market.operate"},
         {}},
    };
    return table;
}

// Token and scope are the same for every session made here, so differing answers between two
// sessions can come only from their codes.
AppSession sessionWith(std::vector<std::string> permissions, std::vector<std::string> roles = {}) {
    AppSession session;
    session.token = "t";
    session.scope = "tenant";
    session.user.permissionCodes = std::move(permissions);
    session.user.roleCodes = std::move(roles);
    return session;
}

std::string upperCased(std::string text) {
    for (char& c : text) {
        // The cast to unsigned char comes first because toupper is undefined for negative char
        // values other than EOF.
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return text;
}

// Gives the expected answer for one cell of the matrix. The comparison is exact, and an empty list
// yields false.
bool contains(const std::vector<std::string>& list, const std::string& code) {
    return std::find(list.begin(), list.end(), code) != list.end();
}

TEST(AccessControl, EachSinglePermissionGrantsExactlyThePredicatesThatListIt) {
    std::set<std::string> allCodes;
    for (const Rule& rule : rules()) {
        allCodes.insert(rule.permissions.begin(), rule.permissions.end());
    }
    // Stands in no row, so every predicate must refuse it. It would expose a match made on the
    // tenant prefix or the read suffix instead of the whole code.
    allCodes.insert("tenant.unknown.read");
    for (const std::string& code : allCodes) {
        const AppSession session = sessionWith({code});
        const AppSession shouted = sessionWith({upperCased(code)});
        for (const Rule& rule : rules()) {
            EXPECT_EQ(rule.predicate(session), contains(rule.permissions, code))
                << rule.name << " with " << code;
            EXPECT_FALSE(rule.predicate(shouted)) << rule.name << " matched a code in other letter case";
        }
    }
}

TEST(AccessControl, EachSingleRoleGrantsExactlyThePredicatesThatListIt) {
    // The last two entries, cashier and STORE_OWNER, stand in no row and must open nothing; the
    // second also shows that role codes are case-sensitive. By contrast, accountant opens
    // canViewExchangeRates and nothing else in the table.
    for (const std::string role : {"store_owner", "store_superadmin", "store_admin", "branch_manager",
                                   "accountant", "cashier", "STORE_OWNER"}) {
        const AppSession session = sessionWith({}, {role});
        for (const Rule& rule : rules()) {
            EXPECT_EQ(rule.predicate(session), contains(rule.roles, role))
                << rule.name << " with role " << role;
        }
    }
}

TEST(AccessControl, NoSessionOrNoCodesAnswersNoToEverything) {
    const std::optional<AppSession> none;
    // Has a token and a scope but no codes, so being signed in must not be enough for any
    // predicate.
    const AppSession empty = sessionWith({});
    for (const Rule& rule : rules()) {
        // A missing session can be passed as nullopt, as an empty optional or as a null pointer,
        // and each form has to lead to a refusal.
        EXPECT_FALSE(rule.predicate(std::nullopt)) << rule.name;
        EXPECT_FALSE(rule.predicate(none)) << rule.name;
        EXPECT_FALSE(rule.predicate(nullptr)) << rule.name;
        EXPECT_FALSE(rule.predicate(empty)) << rule.name;
    }
    // These three have no row in the table, so the loop above does not reach them.
    for (AccessPredicate derived : {canViewPermissions, canManagePermissions, canViewStaffActivity}) {
        EXPECT_FALSE(derived(std::nullopt));
        EXPECT_FALSE(derived(empty));
    }
    // The arguments are ones that a suitable session would satisfy, so the refusal can come only
    // from the missing session.
    EXPECT_FALSE(canOverridePriceForDocument(std::nullopt, "quotation"));
    EXPECT_FALSE(hasAnyPermission(std::nullopt, {"tenant.sales.manage"}));
    EXPECT_FALSE(hasAnyRole(std::nullopt, {"store_owner"}));
}

TEST(AccessControl, StoreAdminWithoutPermissions) {
    const AppSession admin = sessionWith({}, {"store_admin"});
    EXPECT_TRUE(canManageStaff(admin));
    EXPECT_TRUE(canViewRoles(admin));
    EXPECT_TRUE(canViewPermissions(admin));
    EXPECT_TRUE(canViewStaffActivity(admin));
    EXPECT_TRUE(canManageStoreConfig(admin));
    // Role management lists only store_owner and store_superadmin, and canManagePermissions
    // follows it. Products have no role in their row, so an admin needs the permission for them.
    EXPECT_FALSE(canManageRoles(admin));
    EXPECT_FALSE(canManagePermissions(admin));
    EXPECT_FALSE(canManageProducts(admin));
}

TEST(AccessControl, DerivedPredicatesFollowTheirSources) {
    // The sessions are chosen so that the sources differ. With tenant.staff.read, canViewStaff is
    // true and canViewRoles false, which makes staff activity visible but not permissions;
    // tenant.sales.manage makes both sides false.
    for (const AppSession& session :
         {sessionWith({"tenant.staff.manage"}), sessionWith({"tenant.staff.read"}),
          sessionWith({"tenant.roles.read"}), sessionWith({"tenant.roles.manage"}),
          sessionWith({}, {"branch_manager"}), sessionWith({}, {"store_owner"}),
          sessionWith({"tenant.sales.manage"})}) {
        EXPECT_EQ(canViewPermissions(session), canViewRoles(session));
        EXPECT_EQ(canManagePermissions(session), canManageRoles(session));
        EXPECT_EQ(canViewStaffActivity(session), canViewStaff(session) || canViewRoles(session));
    }
    // The equalities above would also hold if both sides were wrong together, so these lines fix
    // actual answers.
    EXPECT_TRUE(canViewRoles(sessionWith({"tenant.staff.manage"})));
    EXPECT_FALSE(canManageRoles(sessionWith({"tenant.staff.manage"})));
    EXPECT_TRUE(canViewStaffActivity(sessionWith({"tenant.roles.read"})));
}

TEST(AccessControl, PriceOverrideOnlyForNonSaleDocuments) {
    const AppSession seller = sessionWith({"tenant.sales.override_price"});
    struct Case {
        const char* type;
        bool allowed;
    };
    // The seller holds the needed permission throughout, so only the type decides. It must match
    // exactly: a capital letter, a trailing space or an empty type is refused.
    const Case cases[] = {{"quotation", true},  {"delivery_note", true}, {"proforma_invoice", true},
                          {"invoice", false},   {"sale", false},         {"", false},
                          {"Quotation", false}, {"quotation ", false}};
    for (const Case& c : cases) {
        EXPECT_EQ(canOverridePriceForDocument(seller, c.type), c.allowed) << c.type;
    }
    // An allowed document type does not replace the override permission, and tenant.sales.manage
    // does not include it.
    EXPECT_FALSE(canOverridePriceForDocument(sessionWith({"tenant.sales.manage"}), "quotation"));
}

TEST(AccessControl, HasAnyCodeLists) {
    const AppSession session = sessionWith({"tenant.sales.manage", "tenant.sales.read"}, {"cashier"});
    // One match is enough, wherever it stands: the first code is not held, the second is.
    EXPECT_TRUE(hasAnyPermission(session, {"tenant.x", "tenant.sales.read"}));
    // An empty list asks for nothing that the session could hold, so the answer is no rather than
    // yes.
    EXPECT_FALSE(hasAnyPermission(session, {}));
    EXPECT_FALSE(hasAnyPermission(session, {"Tenant.sales.read"}));
    const std::vector<std::string> roles = {"accountant", "cashier"};
    EXPECT_TRUE(hasAnyRole(session, roles));
    EXPECT_FALSE(hasAnyRole(session, std::vector<std::string>{}));
    // Passes the session by pointer and the codes as a vector, so these forms must keep compiling
    // and give the same kind of answer.
    EXPECT_TRUE(hasAnyPermission(&session, std::vector<std::string>{"tenant.sales.manage"}));
}

// This one code opens all five without any tenant.marketplace code. Its prefix is tenant.market,
// so the grant depends on each predicate listing it explicitly.
TEST(AccessControl, OnlyMarketOperateGrantsAllMarketplacePredicates) {
    const AppSession trader = sessionWith({"tenant.market.operate"});
    for (AccessPredicate p : {canViewMarketplace, canManageMarketplaceProfile, canManageMarketplaceRequests,
                              canManageMarketplaceListings, canManageMarketplaceOffers}) {
        EXPECT_TRUE(p(trader));
    }
}

}  // namespace
}  // namespace nelvo
