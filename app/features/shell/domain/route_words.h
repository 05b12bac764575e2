#pragma once

#include <QString>

namespace nelvo {

// Whether the navigation entry of feature `id` is the current one: the location is "/id" or lies
// below it ("" counts as "/dashboard").
bool isFeatureRouteActive(const QString& id, const QString& location);

// Words split at blanks, empty ones dropped, each with its first character in upper case and the
// rest as it was, joined by single blanks.
QString titleCase(const QString& text);

// A path segment as words: "catalog-import" reads "Catalog Import".
QString segmentTitle(const QString& segment);

}  // namespace nelvo
