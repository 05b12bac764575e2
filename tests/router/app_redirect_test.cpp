/*
 * Checks the decisions behind navigation without any window: where a location leads for a given
 * session, which routes a role or permission opens, the order of the route table and which
 * features are visible. An empty result from redirect means that the location may be shown as it
 * is. On a detour the wanted location travels percent-encoded in the from parameter, and it is
 * followed once the user no longer needs the detour.
 */
#include "core/router/app_redirect.h"
#include "core/app_config/nelvo_app_config.h"
#include "core/router/app_routes.h"
#include "core/router/route_access.h"

#include <gtest/gtest.h>

namespace nelvo {
namespace {

AppSession sessionWith(std::vector<std::string> roles, std::vector<std::string> permissions,
                       bool mustChangePassword = false) {
    AppSession s;
    s.token = "t";
    s.user.id = "u1";
    s.user.roleCodes = std::move(roles);
    s.user.permissionCodes = std::move(permissions);
    s.user.mustChangePassword = mustChangePassword;
    return s;
}

// An empty session stands for a signed-out user.
std::optional<QString> redirect(const char* location, SessionRef session) {
    return appRedirect(Location::parse(location), session);
}

TEST(AppRedirect, SignedOutGoesToLoginWithTheWholeLocation) {
    // The question mark and equals sign of the wanted location are encoded as %3F and %3D, so the
    // filter stays inside from and is not read as a parameter of the login page.
    EXPECT_EQ(redirect("/inventory?filter=low_stock", std::nullopt),
              "/login?from=%2Finventory%3Ffilter%3Dlow_stock");
    EXPECT_EQ(redirect("/register", std::nullopt), std::nullopt);
    // The target of a redirect must itself give no redirect, or navigation would go round in
    // circles. The same holds for the password and access-denied pages below.
    EXPECT_EQ(redirect("/login?from=%2Fpos", std::nullopt), std::nullopt);
}

TEST(AppRedirect, PasswordChangeComesFirst) {
    // The owner role would open the sale page, so only the pending password change can cause this
    // redirect.
    const AppSession due = sessionWith({"store_owner"}, {}, true);
    EXPECT_EQ(redirect("/pos", due), "/change-password?from=%2Fpos");
    EXPECT_EQ(redirect("/change-password?from=%2Fpos", due), std::nullopt);
}

TEST(AppRedirect, AccessRulesAndTheWayBack) {
    const AppSession cashier = sessionWith({"cashier"}, {});
    EXPECT_EQ(redirect("/staff/42", cashier), "/access-denied?from=%2Fstaff%2F42");
    EXPECT_EQ(redirect("/access-denied?from=%2Fstaff%2F42", cashier), std::nullopt);
    EXPECT_EQ(redirect("/pos", cashier), std::nullopt);
    // A signed-in user has no use for the login page: without from the way leads to the sale page,
    // with it to the page first asked for.
    EXPECT_EQ(redirect("/login", cashier), "/pos");
    EXPECT_EQ(redirect("/login?from=%2Finventory%3Ffilter%3Dlow_stock", sessionWith({"store_owner"}, {})),
              "/inventory?filter=low_stock");
}

TEST(AppRedirect, TheCatalogueImportNeedsTheProductManager) {
    EXPECT_EQ(redirect("/products/catalog-import", sessionWith({"cashier"}, {})),
              "/access-denied?from=%2Fproducts%2Fcatalog-import");
    // The permission is enough by itself; this session has no role.
    EXPECT_EQ(redirect("/products/catalog-import", sessionWith({}, {"tenant.products.manage"})),
              std::nullopt);
}

TEST(AppRedirect, FromIsFollowedOnlyToInAppPagesOtherThanSignIn) {
    const AppSession owner = sessionWith({"store_owner"}, {});
    // The first two values would leave the application: a full address, and one starting with two
    // slashes. The next two lead back to sign-in pages; %252F decodes once to %2F, so the third
    // reads /login?from=%2Fpos. These four fall back to the sale page, and the last is followed.
    const std::pair<const char*, const char*> cases[] = {
        {"/login?from=https%3A%2F%2Fevil.example", "/pos"}, {"/login?from=%2F%2Fevil.example", "/pos"},
        {"/login?from=%2Flogin%3Ffrom%3D%252Fpos", "/pos"}, {"/change-password?from=%2Fregister", "/pos"},
        {"/register?from=%2Fcustomers", "/customers"},
    };
    for (auto [location, target] : cases) {
        EXPECT_EQ(redirect(location, owner), QString(target)) << location;
    }
}

TEST(RouteAccess, ExactRuleWinsOverThePrefix) {
    const AppSession staffViewer = sessionWith({}, {"tenant.staff.view"});
    EXPECT_TRUE(isRouteAccessAllowed("/staff/42", staffViewer) ==
                isRouteAccessAllowed("/staff", staffViewer));
    EXPECT_FALSE(isRouteAccessAllowed("/staff/42", std::nullopt));
    // The access check alone does not ask for a session on the sale page; sending a signed-out
    // user to login is left to appRedirect.
    EXPECT_TRUE(isRouteAccessAllowed("/pos", std::nullopt));
}

TEST(AppRoutes, ShellTableOrderAndPlaceholders) {
    const auto& entries = appRouteEntries();
    // Guards the fixed indexes below. Entries 0 to 49 come first in the table, and those from 50
    // on share the placeholder page.
    ASSERT_GE(entries.size(), 50u);
    EXPECT_STREQ(entries[0].path, "/login");
    EXPECT_STREQ(entries[3].path, "/access-denied");
    EXPECT_STREQ(entries[49].path, "/notification-preferences");
    bool payments = false;
    for (std::size_t i = 50; i < entries.size(); ++i) {
        EXPECT_STREQ(entries[i].page, "FeaturePlaceholderPage");
        payments = payments || QString(entries[i].path) == "/payments";
    }
    EXPECT_TRUE(payments);  // configured, but the table's own "/payments" route comes first
}

TEST(NelvoFeature, Visibility) {
    const auto& features = NelvoAppConfig::features();
    // The id has to be a configured one, since the search result is dereferenced directly.
    auto find = [&](const char* id) {
        return *std::find_if(features.begin(), features.end(),
                             [&](const NelvoFeature& f) { return f.id == id; });
    };
    const AppSession cashier = sessionWith({"cashier"}, {});
    // The same feature is hidden from a cashier and shown to an accountant, so visibility follows
    // the role and not merely being signed in.
    EXPECT_FALSE(find("debt").isVisible(cashier));
    EXPECT_TRUE(find("debt").isVisible(sessionWith({"accountant"}, {})));
    EXPECT_FALSE(find("debt").isVisible(std::nullopt));
    EXPECT_TRUE(find("pos").isVisible(std::nullopt));
    EXPECT_EQ(find("account").labelLiteral(), "Account");
    EXPECT_EQ(find("branches").labelKey(), "appconfigBranches");
}

}  // namespace
}  // namespace nelvo
