#include "core/network/api_base_url.h"

#include "build_config.h"

namespace nelvo {

QString normalizedApiBaseUrl(const QString& configured, const QString& builtInDefault) {
    const QString text = configured.trimmed();
    if (!text.isEmpty()) {
        QUrl url(text, QUrl::StrictMode);
        if (url.isValid() && !url.scheme().isEmpty() && !url.host().isEmpty()) {
            if (!url.path().endsWith(QLatin1Char('/'))) {
                url.setPath(url.path() + QLatin1Char('/'));
            }
            return url.toString(QUrl::FullyEncoded);
        }
    }
    return builtInDefault;
}

const QUrl& apiBaseUrl() {
    static const QUrl url = [] {
        const QString builtIn = QString::fromUtf8(build::kDefaultApiBaseUrl);
        const QByteArray fromEnvironment = qgetenv("NELVO_API_BASE_URL");
        const QString configured = fromEnvironment.isEmpty() ? builtIn : QString::fromUtf8(fromEnvironment);
        return QUrl(normalizedApiBaseUrl(configured, builtIn));
    }();
    return url;
}

}  // namespace nelvo
