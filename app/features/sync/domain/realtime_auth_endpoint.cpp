/*
 * Settles an endpoint in two steps: resolve it to a full URL, then compare that URL's origin with
 * the base's, so a relative text that names another host is refused too.
 */
#include "features/sync/domain/realtime_auth_endpoint.h"

namespace nelvo {

std::optional<QUrl> resolveRealtimeAuthEndpoint(const QUrl& apiBase, const std::string& endpoint) {
    const QUrl given(QString::fromStdString(endpoint), QUrl::StrictMode);
    if (!given.isValid() || endpoint.empty() || !apiBase.isValid()) {
        return std::nullopt;
    }
    const QUrl resolved = given.isRelative() ? apiBase.resolved(given) : given;
    const auto port = [](const QUrl& url) {
        // An unwritten port counts as the scheme's default, so under https "host" and "host:443"
        // match.
        return url.port(url.scheme() == QLatin1String("https") ? 443 : 80);
    };
    if (resolved.scheme() != apiBase.scheme() ||
        resolved.host().compare(apiBase.host(), Qt::CaseInsensitive) != 0 ||
        port(resolved) != port(apiBase) || !resolved.userInfo().isEmpty()) {
        return std::nullopt;
    }
    return resolved;
}

}  // namespace nelvo
