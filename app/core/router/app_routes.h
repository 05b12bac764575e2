#pragma once

#include "core/router/router.h"

#include <QString>

#include <functional>
#include <vector>

namespace nelvo {

// Builds the page a route names ("LoginPage", "PosPage", "FeaturePlaceholderPage"...). Pages that
// do not exist yet are given by the provider as placeholders.
using PageProvider = std::function<QWidget*(const QString& pageName, const RouteState& state)>;

struct AppRouteEntry {
    const char* path;
    const char* page;
    bool insideShell;
};

// The sign-in routes, the shell routes in their fixed order, then one placeholder route for each
// configured feature without a page of its own.
const std::vector<AppRouteEntry>& appRouteEntries();
std::vector<RouteDefinition> buildAppRoutes(PageProvider pages);

}  // namespace nelvo
