/*
 * Checks the router from plain values up to live widgets: locations are parsed and encoded,
 * patterns matched, redirects followed, and pages placed in a view. The router and view cases
 * share sampleRoutes(), whose builders make a QLabel holding the route's name. Redirects are
 * lambdas that answer a new location, or nullopt to stay; some read a local flag by reference, so
 * a test plays a sign-in by setting the flag and then calling refresh() or go(). The view cases
 * count built shells and pages and watch them through pointers to see what was kept and what was
 * replaced.
 */
#include "core/router/router.h"
#include "core/router/location.h"
#include "core/router/router_view.h"

#include "eventually.h"

#include <gtest/gtest.h>

#include <QEvent>
#include <QLabel>
#include <QPointer>
#include <QTest>

namespace nelvo {
namespace {

TEST(Location, ParsesAndEncodes) {
    const Location l = Location::parse("/inventory?filter=low_stock&q=a+b%26c");
    EXPECT_EQ(l.path, "/inventory");
    EXPECT_EQ(l.queryValue("filter"), "low_stock");
    // The query is split before it is unescaped: "+" becomes a space, and "%26" becomes an "&"
    // inside the value instead of starting another parameter.
    EXPECT_EQ(l.queryValue("q"), "a b&c");
    EXPECT_FALSE(l.queryValue("none"));
    EXPECT_EQ(Location::parse("").path, "/");
    EXPECT_EQ(Location::parse("/a?x=1").toString(), "/a?x=1");
}

TEST(Location, EncodesAsOneUriComponent) {
    EXPECT_EQ(encodeUriComponent("/inventory?filter=low_stock"), "%2Finventory%3Ffilter%3Dlow_stock");
    EXPECT_EQ(encodeUriComponent("/staff/42"), "%2Fstaff%2F42");
    // Punctuation that may stand in a component is left alone, and a space becomes "%20", not the
    // "+" that a query also accepts.
    EXPECT_EQ(encodeUriComponent("a-b_c.d!e~f*g'h(i)j k"), "a-b_c.d!e~f*g'h(i)j%20k");
    // Escapes work on UTF-8 bytes, so this one character gives two of them.
    EXPECT_EQ(encodeUriComponent("\u00e9"), "%C3%A9");
    EXPECT_EQ(decodeUriComponent("%2Finventory%3Ffilter%3Dlow_stock"), "/inventory?filter=low_stock");
}

TEST(RoutePattern, MatchesLiteralsAndParameters) {
    RoutePattern p("/staff/:id");
    EXPECT_EQ(p.match("/staff/42")->value("id"), "42");
    // The number of segments must agree: one too few and one too many both fail.
    EXPECT_FALSE(p.match("/staff"));
    EXPECT_FALSE(p.match("/staff/42/x"));
    EXPECT_TRUE(RoutePattern("/").match("/"));
}

// Order matters: "/staff/roles" stands before "/staff/:id", which would otherwise take it with id
// "roles". The last field says whether the page sits inside the shell.
std::vector<RouteDefinition> sampleRoutes() {
    auto page = [](const char* name) {
        // The label is made without a parent, so whoever calls the builder takes it over.
        return [name](const RouteState&) -> QWidget* { return new QLabel(name); };
    };
    return {{RoutePattern("/login"), page("login"), false},
            {RoutePattern("/pos"), page("pos"), true},
            {RoutePattern("/staff/roles"), page("roles"), true},
            {RoutePattern("/staff/:id"), page("staff"), true}};
}

TEST(Router, FirstMatchingRouteWinsAndParametersArePassed) {
    Router router(sampleRoutes(), nullptr, "/staff/roles");
    ASSERT_TRUE(router.currentRoute());
    EXPECT_EQ(router.currentRoute()->pattern.text(), "/staff/roles");
    router.go("/staff/42?tab=x");
    EXPECT_EQ(router.current().param("id"), "42");
    EXPECT_EQ(router.current().queryParam("tab"), "x");
    // An unmatched path puts the router in its error state, and there is then no current route to
    // read.
    router.go("/nowhere");
    EXPECT_TRUE(router.isError());
    EXPECT_EQ(router.currentRoute(), nullptr);
}

TEST(Router, FollowsRedirectsUpToTheLimit) {
    int hops = 0;
    Router chained(
        sampleRoutes(),
        [&](const RouteState& s) -> std::optional<QString> {
            // The redirect is asked again about its own answer: "/pos" gives "/login", which gives
            // nullopt and ends the chain.
            if (s.location.path == "/pos") {
                return QStringLiteral("/login");
            }
            return std::nullopt;
        },
        "/pos");
    EXPECT_EQ(chained.current().location.path, "/login");

    Router looping(
        sampleRoutes(),
        [&](const RouteState& s) -> std::optional<QString> {
            ++hops;
            // Each path sends to the other, so this never settles and only the limit ends it.
            return s.location.path == "/pos" ? QStringLiteral("/login") : QStringLiteral("/pos");
        },
        "/pos");
    EXPECT_TRUE(looping.isError());
    // hops counts calls, not followed redirects: with a limit of 5 there would be 6 calls, the
    // last one going over.
    EXPECT_EQ(hops, Router::kRedirectLimit + 1);
}

TEST(Router, RefreshReRunsTheRedirectAndPopReturns) {
    bool signedIn = false;
    Router router(
        sampleRoutes(),
        [&](const RouteState& s) -> std::optional<QString> {
            // "/login" itself must be let through, or a signed-out user would be redirected
            // without end.
            if (!signedIn && s.location.path != "/login") {
                // The whole location is encoded as one value, so a query of its own would not mix
                // with the login page's.
                return "/login?from=" + encodeUriComponent(s.location.toString());
            }
            if (signedIn && s.location.path == "/login") {
                return decodeUriComponent(s.queryParam("from").value_or("/pos"));
            }
            return std::nullopt;
        },
        "/staff/7");
    EXPECT_EQ(router.current().location.toString(), "/login?from=%2Fstaff%2F7");
    signedIn = true;
    // The location has not changed by itself; running the redirect again with the new flag is what
    // leaves the login page.
    router.refresh();
    EXPECT_EQ(router.current().location.path, "/staff/7");
    // push() keeps "/staff/7" beneath "/pos", which gives pop() a place to return to.
    router.push("/pos");
    EXPECT_TRUE(router.canPop());
    router.pop();
    EXPECT_EQ(router.current().location.path, "/staff/7");
}

// A minimal shell that owns one page at a time and counts the pages it was given. The old page is
// deleted before the new one is parented, so each call needs a page other than the current one.
class TestShell : public RouterShell {
public:
    void setPage(QWidget* page, const RouteState&) override {
        delete page_;
        page_ = page;
        page_->setParent(this);
        ++pages;
    }
    QWidget* page_ = nullptr;
    int pages = 0;
};

TEST(RouterView, ARefreshThatKeepsTheLocationKeepsThePage) {
    bool signedIn = false;
    Router router(
        sampleRoutes(),
        [&](const RouteState& s) -> std::optional<QString> {
            if (!signedIn && s.location.path != "/login") {
                return QStringLiteral("/login");
            }
            return std::nullopt;
        },
        "/pos");
    RouterView view(&router, [] { return new TestShell; });
    // A QPointer turns null when its widget is destroyed, so it can later tell whether this very
    // page survived.
    QPointer<QWidget> login = view.currentPage();
    ASSERT_TRUE(login);
    router.refresh();  // a failed sign-in changed the session state, not the location
    EXPECT_EQ(view.currentPage(), login.data());
    // Lets events posted by the refresh run before the page is checked again.
    QCoreApplication::processEvents();
    EXPECT_TRUE(login) << "the page the user is typing into survives";
    signedIn = true;
    router.go("/pos");
    EXPECT_NE(view.currentPage(), login.data());
}

TEST(RouterView, KeepsOneShellAcrossShellPagesAndDropsItOutside) {
    Router router(sampleRoutes(), nullptr, "/pos");
    int shellsMade = 0;
    RouterView view(&router, [&]() -> RouterShell* {
        ++shellsMade;
        return new TestShell;
    });
    auto* firstShell = view.shell();
    ASSERT_TRUE(firstShell);
    router.go("/staff/1");
    EXPECT_EQ(view.shell(), firstShell);
    // One page for "/pos" when the view was made, and one for "/staff/1".
    EXPECT_EQ(static_cast<TestShell*>(view.shell())->pages, 2);
    // Rules out a second shell that merely got the first one's address.
    EXPECT_EQ(shellsMade, 1);
    router.go("/login");
    EXPECT_EQ(static_cast<QLabel*>(view.currentPage())->text(), "login");
    // The shell may go some time after the navigation, so this waits for it instead of checking
    // once.
    ASSERT_EVENTUALLY(view.shell() == nullptr);
    router.go("/missing");
    EXPECT_EQ(view.currentPage()->objectName(), "routerErrorPage");
}

// A change of language builds the shell page again (once for a burst of changes), so its texts are
// read anew; a page that follows the language itself, and a stand-alone page, stay as they are.
TEST(RouterView, ALanguageChangeBuildsTheShellPageAgainUnlessItFollowsItself) {
    struct Case {
        const char* name;
        const char* location;
        bool followsItself;
        bool rebuilt;
    };
    for (const Case& c : {
             Case{"shell page", "/pos", false, true},
             Case{"shell page that follows the language", "/pos", true, false},
             Case{"stand-alone page", "/login", false, false},
         }) {
        SCOPED_TRACE(c.name);
        int built = 0;
        std::vector<RouteDefinition> routes = sampleRoutes();
        for (RouteDefinition& route : routes) {
            // Copied before route.build is overwritten, so the wrapper calls the original builder
            // and not itself.
            const auto build = route.build;
            route.build = [&built, build, follows = c.followsItself](const RouteState& state) {
                ++built;
                QWidget* page = build(state);
                // The property by which a page tells the view that it updates its own texts.
                page->setProperty("nelvoFollowsLanguage", follows);
                return page;
            };
        }
        Router router(std::move(routes), nullptr, c.location);
        RouterView view(&router, [] { return new TestShell; });
        QPointer<QWidget> before = view.currentPage();
        ASSERT_EQ(built, 1);
        QEvent change(QEvent::LanguageChange);
        QCoreApplication::sendEvent(&view, &change);
        // Two changes before events are processed must lead to one rebuild: built goes from 1 to
        // 2, not 3.
        QCoreApplication::sendEvent(&view, &change);
        QCoreApplication::processEvents();
        EXPECT_EQ(built, c.rebuilt ? 2 : 1);
        EXPECT_EQ(view.currentPage() != before.data(), c.rebuilt);
        EXPECT_EQ(router.current().location.path, QString::fromLatin1(c.location)) << "the place stays";
    }
}

}  // namespace
}  // namespace nelvo
