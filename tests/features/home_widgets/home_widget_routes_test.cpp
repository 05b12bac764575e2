/*
 * Checks widget links in both directions: from a link through an action to a route, and from an
 * action to its link. Parsing and routing are separate steps, so a foreign link yields no action
 * at all, while an unknown action still gets a route.
 */
#include "features/home_widgets/domain/home_widget_routes.h"

#include "features/home_widgets/domain/home_widget_models.h"

#include <gtest/gtest.h>

namespace nelvo {
namespace {

TEST(HomeWidgetRoutes, LinksOpenTheirRoutes) {
    struct Case {
        const char* link;
        std::optional<QString> route;
    };
    // Scheme and host must both match, so even the host "widgets" is refused. Under the right
    // host, a missing, empty or unknown action ends at the dashboard.
    const Case cases[] = {
        {"nelvopos://widget/low_stock", QStringLiteral("/inventory?filter=low_stock")},
        {"nelvopos://widget/scan_barcode", QStringLiteral("/pos?action=scan_barcode")},
        {"nelvopos://widget/expenses", QStringLiteral("/settings/home-widgets?focus=expenses")},
        {"nelvopos://widget/", QStringLiteral("/dashboard")},
        {"nelvopos://widget", QStringLiteral("/dashboard")},
        {"nelvopos://widget/unknown_thing", QStringLiteral("/dashboard")},
        {"nelvopos://widget/refund", QStringLiteral("/dashboard")},
        {"nelvopos://widgets/low_stock", std::nullopt},
        {"nelvopos://other/low_stock", std::nullopt},
        {"https://widget/low_stock", std::nullopt},
    };
    for (const Case& c : cases) {
        const auto action = homeWidgetActionFromLink(QUrl(c.link));
        const std::optional<QString> route =
            action ? std::optional<QString>(nelvoWidgetRouteForAction(*action)) : std::nullopt;
        EXPECT_EQ(route, c.route) << c.link;
    }
}

// Keeps the link builder and the parser in step.
TEST(HomeWidgetRoutes, AnActionsOwnLinkLeadsBackToItsRoute) {
    const QUrl link(nelvoWidgetUri(QStringLiteral("low_stock")));
    EXPECT_EQ(link.toString(), "nelvopos://widget/low_stock");
    EXPECT_EQ(nelvoWidgetRouteForAction(homeWidgetActionFromLink(link).value_or(QString())),
              "/inventory?filter=low_stock");
}

}  // namespace
}  // namespace nelvo
