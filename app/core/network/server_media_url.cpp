/*
 * Sorts a media value into cases and answers at the first that fits, so the order of the checks
 * matters. Results on the service's own host are built from the origin of the base URL, whose path
 * plays no part.
 */
#include "core/network/server_media_url.h"

namespace nelvo {

namespace {

QString originOf(const QUrl& url) {
    QString out = url.scheme() + QStringLiteral("://") + url.host(QUrl::FullyEncoded);
    if (url.port() != -1) {
        out += QLatin1Char(':') + QString::number(url.port());
    }
    return out;
}

}  // namespace

std::optional<QString> resolveServerMediaUrl(const std::optional<QString>& value, const QUrl& baseUrl) {
    if (!value) {
        return std::nullopt;
    }
    const QString text = value->trimmed();
    if (text.isEmpty()) {
        return std::nullopt;
    }
    const QString origin = originOf(baseUrl);
    // Must come before the check for a single slash, which this text would also pass.
    if (text.startsWith(QLatin1String("//"))) {
        return baseUrl.scheme() + QLatin1Char(':') + text;
    }
    const QUrl url(text, QUrl::TolerantMode);
    if (url.isValid() && !url.scheme().isEmpty() && !url.isRelative()) {
        const QString host = url.host().toLower();
        if (host == QLatin1String("localhost") || host == QLatin1String("127.0.0.1")) {
            // Only path and query survive: localhost on port 8000 with "/a.png?v=2" becomes the
            // origin followed by "/a.png?v=2".
            QString out = origin + url.path(QUrl::FullyEncoded);
            if (url.hasQuery()) {
                out += QLatin1Char('?') + url.query(QUrl::FullyEncoded);
            }
            return out;
        }
        return text;
    }
    if (text.startsWith(QLatin1Char('/'))) {
        return origin + text;
    }
    if (text.startsWith(QLatin1String("products/")) || text.startsWith(QLatin1String("demo/")) ||
        text.startsWith(QLatin1String("storage/"))) {
        // "products/a.png" becomes the origin followed by "/storage/products/a.png".
        return origin + QStringLiteral("/storage/") + text;
    }
    return std::nullopt;
}

}  // namespace nelvo
