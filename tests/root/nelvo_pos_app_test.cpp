/*
 * Tests the application with a session supplied by a callback instead of a state container, so
 * each case decides who is signed in. After a start, a session change, a link or a click, the
 * cases check the route or the object name of the page shown. Direct navigation is read back at
 * once, while a session refresh and the way back from the access-denied page are awaited in the
 * event loop.
 */
#include "root/nelvo_pos_app.h"
#include "core/root/page_registry.h"

#include "eventually.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QLabel>
#include <QTest>

namespace nelvo {
namespace {

TEST(NelvoPosApp, SignedOutStartGoesToLoginAndASessionChangeRefreshesOnce) {
    std::optional<AppSession> session;
    NelvoPosApp app([&] { return session; });
    EXPECT_EQ(app.router().current().location.toString(), "/login?from=%2Fpos");

    AppSession signedIn;
    signedIn.token = "t";
    signedIn.user.id = "u1";
    signedIn.user.roleCodes = {"store_owner"};
    // The callback captured this variable by reference, so the new session is visible at once;
    // sessionChanged() is what makes the router ask for it.
    session = signedIn;
    app.sessionChanged();
    EXPECT_EQ(app.routerRefreshCount(), 0);  // after the current event, not inside it
    ASSERT_EVENTUALLY_EQ(app.routerRefreshCount(), 1);
    EXPECT_EQ(app.router().current().location.path, "/pos");
}

TEST(NelvoPosApp, WidgetLinksNavigateToTheirPages) {
    AppSession owner;
    owner.token = "t";
    owner.user.id = "u1";
    owner.user.roleCodes = {"store_owner"};
    owner.user.permissionCodes = {"tenant.inventory.read"};
    NelvoPosApp app([&] { return std::optional<AppSession>(owner); });
    app.handleHomeWidgetLink(QUrl("nelvopos://widget/low_stock"));
    EXPECT_EQ(app.router().current().location.toString(), "/inventory?filter=low_stock");
    // A host other than widget leaves the current page alone, whereas a widget link with an empty
    // path opens the dashboard.
    app.handleHomeWidgetLink(QUrl("nelvopos://other/low_stock"));
    EXPECT_EQ(app.router().current().location.path, "/inventory");
    app.handleHomeWidgetLink(QUrl("nelvopos://widget/"));
    EXPECT_EQ(app.router().current().location.path, "/dashboard");
    EXPECT_EQ(app.view().currentPage()->objectName(), "dashboardPage");
}

// The access-denied page's one action goes back to the page before, or to the sale page when there
// is none to go back to.
TEST(NelvoPosApp, TheAccessDeniedPageGoesBackElseToTheSalePage) {
    AppSession cashier;
    cashier.token = "t";
    cashier.user.id = "u2";
    cashier.user.roleCodes = {"cashier"};
    NelvoPosApp app([&] { return std::optional<AppSession>(cashier); });
    // Looked up again at each use, because navigation replaces the current page and the button
    // with it.
    const auto back = [&] {
        return app.view().currentPage()->findChild<QAbstractButton*>("accessDeniedBack");
    };

    app.router().go(QStringLiteral("/inventory"));
    ASSERT_EQ(app.view().currentPage()->objectName(), "accessDeniedPage");
    ASSERT_NE(back(), nullptr);
    back()->click();
    ASSERT_EVENTUALLY_EQ(app.router().current().location.path, QStringLiteral("/pos"));

    // push keeps the dashboard beneath the denied page, so there is a page to return to; the go()
    // above left none, and the button led to the sale page.
    app.router().go(QStringLiteral("/dashboard"));
    app.router().push(QStringLiteral("/inventory"));
    ASSERT_EQ(app.view().currentPage()->objectName(), "accessDeniedPage");
    back()->click();
    ASSERT_EVENTUALLY_EQ(app.router().current().location.path, QStringLiteral("/dashboard"));
}

TEST(NelvoPosApp, RegisteredPagesReplaceThePlaceholder) {
    // Has to precede the application, which shows its login page as soon as it is built. The
    // registry is shared by the whole process and the entry is not removed here, so applications
    // built later in the same run get this page too.
    PageRegistry::instance().add("LoginPage", [](const PageContext&) -> QWidget* {
        auto* page = new QLabel("real login");
        page->setObjectName("loginPage");
        return page;
    });
    NelvoPosApp app([] { return std::optional<AppSession>(); });
    EXPECT_EQ(app.view().currentPage()->objectName(), "loginPage");
}

}  // namespace
}  // namespace nelvo
