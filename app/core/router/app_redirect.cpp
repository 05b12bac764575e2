/*
 * Turns a requested location and the session into another location to show, or into nothing when
 * the request stands. A redirect away from a page carries the whole requested location, query
 * included, as one encoded "from" value, which the last step reads back.
 */
#include "core/router/app_redirect.h"

#include "core/router/route_access.h"

namespace nelvo {

namespace {

bool isSignInPath(const QString& path) {
    return path == QLatin1String("/login") || path == QLatin1String("/register") ||
           path == QLatin1String("/change-password");
}

// Only a location inside this application, other than the sign-in pages, is a place to return to.
bool isSafeReturnLocation(const QString& from) {
    // A second slash would make the text name a host, so "//shop/x" is refused.
    if (!from.startsWith(QLatin1Char('/')) || from.startsWith(QLatin1String("//"))) {
        return false;
    }
    // Parsing first drops the query and decodes the path, so "/login?from=x" and "/%6Cogin" both
    // compare as "/login".
    return !isSignInPath(Location::parse(from).path);
}

}  // namespace

std::optional<QString> appRedirect(const Location& location, SessionRef session) {
    const QString& path = location.path;
    const QString from = encodeUriComponent(location.toString());
    const bool passwordChangeDue = session && session->user.mustChangePassword;
    if (!session && path != QLatin1String("/login") && path != QLatin1String("/register")) {
        return QStringLiteral("/login?from=") + from;
    }
    if (passwordChangeDue && path != QLatin1String("/change-password")) {
        return QStringLiteral("/change-password?from=") + from;
    }
    // What stays put here is a sign-in page without a session, or the password page while a change
    // is due. Below this line the session is set.
    if (!session || passwordChangeDue) {
        return std::nullopt;
    }
    if (!isSignInPath(path)) {
        if (!isRouteAccessAllowed(path, session)) {
            return QStringLiteral("/access-denied?from=") + from;
        }
        return std::nullopt;
    }
    const std::optional<QString> back = location.queryValue(QStringLiteral("from"));
    if (back && isSafeReturnLocation(*back)) {
        return *back;
    }
    return QStringLiteral("/pos");
}

}  // namespace nelvo
