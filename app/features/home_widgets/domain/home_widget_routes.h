#pragma once

#include <QString>
#include <QUrl>

#include <optional>

namespace nelvo {

// The location a home-widget action opens ("low_stock" -> "/inventory?filter=low_stock"); any
// other action, the empty one included, opens the dashboard.
QString nelvoWidgetRouteForAction(const QString& action);

// The action of a "nelvopos://widget/<action>" link, or nothing for a link of another scheme or
// host. A link without a path gives the empty action.
std::optional<QString> homeWidgetActionFromLink(const QUrl& link);

}  // namespace nelvo
