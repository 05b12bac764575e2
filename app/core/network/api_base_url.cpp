/*
 * Picks the base URL once per process and, separately, judges whether a URL may be called.
 * apiBaseUrl passes the environment value or the build setting through normalizedApiBaseUrl but
 * does not ask apiBaseUrlProblem, so that check is up to its callers.
 */
#include "core/network/api_base_url.h"

#include "build_config.h"

#include <QHostAddress>

namespace nelvo {

QString normalizedApiBaseUrl(const QString& configured, const QString& builtInDefault) {
    const QString text = configured.trimmed();
    if (!text.isEmpty()) {
        QUrl url(text, QUrl::StrictMode);
        if (url.isValid() && !url.scheme().isEmpty() && !url.host().isEmpty()) {
            // resolveApiUrl joins base and path as plain text: without the slash, "/api" and
            // "users" would run together as "/apiusers".
            if (!url.path().endsWith(QLatin1Char('/'))) {
                url.setPath(url.path() + QLatin1Char('/'));
            }
            return url.toString(QUrl::FullyEncoded);
        }
    }
    return builtInDefault;
}

std::optional<QString> apiBaseUrlProblem(const QUrl& url) {
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("https") && !url.host().isEmpty()) {
        return std::nullopt;
    }
    const QString host = url.host().toLower();
    // QHostAddress covers numeric loopback hosts; an ordinary host name does not parse as an
    // address and so is not loopback.
    const bool loopback = host == QLatin1String("localhost") || QHostAddress(host).isLoopback();
    if (scheme == QLatin1String("http") && loopback) {
        return std::nullopt;
    }
    return QStringLiteral(
               "The service address %1 is refused: it must start with https:// "
               "(plain http:// only to this computer). Set NELVO_API_BASE_URL to the service's "
               "https address.")
        .arg(url.toString());
}

const QUrl& apiBaseUrl() {
    // The lambda runs on the first call only, so setting the variable later has no effect.
    static const QUrl url = [] {
        const QString builtIn = QString::fromUtf8(build::kDefaultApiBaseUrl);
        const QByteArray fromEnvironment = qgetenv("NELVO_API_BASE_URL");
        // An empty variable counts as unset; one with only blanks gets past this test, but is
        // trimmed to nothing later and also ends at the default.
        const QString configured = fromEnvironment.isEmpty() ? builtIn : QString::fromUtf8(fromEnvironment);
        return QUrl(normalizedApiBaseUrl(configured, builtIn));
    }();
    return url;
}

}  // namespace nelvo
