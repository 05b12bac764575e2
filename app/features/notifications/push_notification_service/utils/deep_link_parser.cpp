/*
 * Builds one ordered map from a link, inserting the fixed parts first and the query parameters
 * after them, so a later parameter can replace an earlier entry.
 */
#include "features/notifications/push_notification_service/utils/deep_link_parser.h"

#include <QUrl>
#include <QUrlQuery>

#include <stdexcept>

namespace nelvo {

OrderedMap<QString> DeepLinkParser::parse(const QString& text) {
    // Strict mode rejects malformed text instead of repairing it; empty text is invalid as well
    // and throws below.
    const QUrl url(text, QUrl::StrictMode);
    if (!url.isValid()) {
        throw std::invalid_argument("The notification link is not a valid URI: " +
                                    url.errorString().toStdString());
    }
    OrderedMap<QString> out;
    out.insert(QStringLiteral("scheme"), url.scheme().toLower());
    out.insert(QStringLiteral("host"), url.host().toLower());
    out.insert(QStringLiteral("path"), url.path());
    // Form decoding: "+" stands for a blank.
    QString query = url.query(QUrl::FullyEncoded);
    // Must happen before decoding, while a literal plus is still written %2B: "a+b%2Bc" becomes
    // "a%20b%2Bc" and then decodes to "a b+c".
    query.replace(QLatin1Char('+'), QStringLiteral("%20"));
    const QUrlQuery items(query);
    for (const auto& [key, value] : items.queryItems(QUrl::FullyDecoded)) {
        out.insert(key, value);
    }
    return out;
}

}  // namespace nelvo
