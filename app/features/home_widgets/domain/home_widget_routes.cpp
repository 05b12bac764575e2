/*
 * Maps widget actions to application locations and takes the action out of a widget link. A link
 * passes through homeWidgetActionFromLink first, and its result can go straight to
 * nelvoWidgetRouteForAction, where an empty or unknown action ends at the dashboard.
 */
#include "features/home_widgets/domain/home_widget_routes.h"

#include <QHash>

namespace nelvo {

QString nelvoWidgetRouteForAction(const QString& action) {
    static const QHash<QString, QString> routes{
        {QStringLiteral("low_stock"), QStringLiteral("/inventory?filter=low_stock")},
        {QStringLiteral("cash_register"), QStringLiteral("/settings/home-widgets?focus=cash_register")},
        {QStringLiteral("new_sale"), QStringLiteral("/pos")},
        {QStringLiteral("scan_barcode"), QStringLiteral("/pos?action=scan_barcode")},
        {QStringLiteral("add_product"), QStringLiteral("/products/editor")},
        {QStringLiteral("reports"), QStringLiteral("/reports")},
        {QStringLiteral("customer_credit"), QStringLiteral("/debt")},
        {QStringLiteral("sync"), QStringLiteral("/sync")},
        {QStringLiteral("expenses"), QStringLiteral("/settings/home-widgets?focus=expenses")},
    };
    return routes.value(action, QStringLiteral("/dashboard"));
}

std::optional<QString> homeWidgetActionFromLink(const QUrl& link) {
    if (link.scheme() != QLatin1String("nelvopos") || link.host() != QLatin1String("widget")) {
        return std::nullopt;
    }
    const QStringList segments = link.path().split(QLatin1Char('/'), Qt::SkipEmptyParts);
    // An empty string is still a value, which keeps a widget link without an action apart from a
    // foreign link.
    return segments.isEmpty() ? QString() : segments.first();
}

}  // namespace nelvo
