/*
 * Builds request URLs in steps: apiPath fills a pattern with encoded segments, normalizeApiPath
 * strips a leading slash and version prefix, and resolveApiUrl joins the outcome to the base and
 * adds the query. Absolute URLs bypass both the stripping and the base. sameOrigin compares two
 * URLs by scheme, host and port.
 */
#include "core/network/api_path.h"

#include "core/json/json_text.h"

#include <stdexcept>

namespace nelvo {

namespace {

bool hasScheme(const QString& text) {
    const QUrl url(text, QUrl::TolerantMode);
    return url.isValid() && !url.scheme().isEmpty() && !url.isRelative();
}

QByteArray encodeComponent(const std::string& text) {
    return QUrl::toPercentEncoding(QString::fromStdString(text));
}

// Flattens nested values by recursion: key "filter" with {"status": ["a", "b"]} gives
// filter[status]=a and filter[status]=b, the brackets percent-encoded. Nulls and empty containers
// write nothing.
void appendQuery(QByteArray& out, const std::string& key, const Json& value) {
    if (value.is_null()) {
        return;
    }
    if (value.is_array()) {
        for (const Json& item : value) {
            appendQuery(out, key, item);
        }
        return;
    }
    if (value.is_object()) {
        for (const auto& [member, item] : value.items()) {
            appendQuery(out, key + "[" + member + "]", item);
        }
        return;
    }
    // Depends on the buffer, not on the first key, because the buffer may already hold the query
    // of the URL itself.
    if (!out.isEmpty()) {
        out += '&';
    }
    out += encodeComponent(key) + '=' + encodeComponent(jsonValueText(value));
}

}  // namespace

// A slash inside a value is encoded, so "a/b" becomes "a%2Fb" and stays one segment. Dots are not
// encoded, so "." and ".." would act as path steps and are refused.
QString apiPathSegment(const QString& value) {
    if (value.isEmpty() || value == QLatin1String(".") || value == QLatin1String("..")) {
        throw std::invalid_argument("a path segment must not be empty, \".\" or \"..\"");
    }
    return QString::fromLatin1(QUrl::toPercentEncoding(value));
}

// "orders/{}/items/{}" with "7" and "a b" gives "orders/7/items/a%20b". The number of values must
// match the placeholders exactly, or it throws.
QString apiPath(QStringView pattern, std::initializer_list<QString> values) {
    QString out;
    auto value = values.begin();
    qsizetype from = 0;
    for (;;) {
        const qsizetype at = pattern.indexOf(u"{}", from);
        if (at < 0) {
            break;
        }
        if (value == values.end()) {
            throw std::invalid_argument("apiPath: fewer values than placeholders");
        }
        out += pattern.mid(from, at - from);
        out += apiPathSegment(*value++);
        // The search goes on in the pattern behind the placeholder; inserted values are not
        // searched.
        from = at + 2;
    }
    if (value != values.end()) {
        throw std::invalid_argument("apiPath: more values than placeholders");
    }
    out += pattern.mid(from);
    return out;
}

// "/api/v1/orders", "v1/orders" and "orders" all give "orders". At most one slash and one prefix
// are removed, and an absolute URL is only trimmed.
QString normalizeApiPath(const QString& path) {
    QString text = path.trimmed();
    if (text.isEmpty() || hasScheme(text)) {
        return text;
    }
    if (text.startsWith(QLatin1Char('/'))) {
        text.remove(0, 1);
    }
    if (text.startsWith(QLatin1String("api/v1/"))) {
        text.remove(0, 7);
    } else if (text.startsWith(QLatin1String("v1/"))) {
        text.remove(0, 3);
    }
    return text;
}

QUrl resolveApiUrl(const QUrl& baseUrl, const QString& normalizedPath, const Json& queryParameters) {
    QUrl url;
    if (hasScheme(normalizedPath)) {
        url = QUrl(normalizedPath, QUrl::TolerantMode);
        const QString scheme = url.scheme().toLower();
        // An absolute URL brings its own scheme, so others, such as "file", have to be stopped
        // here.
        if (scheme != QLatin1String("http") && scheme != QLatin1String("https")) {
            throw std::invalid_argument("the REST client only requests http and https URLs");
        }
    } else {
        // Plain joining keeps the whole base path, but relies on the base ending in "/".
        url = QUrl(baseUrl.toString(QUrl::FullyEncoded) + normalizedPath, QUrl::TolerantMode);
    }
    if (queryParameters.is_object() && !queryParameters.empty()) {
        // A query already in the path is kept, and the parameters are added behind it.
        QByteArray query = url.query(QUrl::FullyEncoded).toLatin1();
        for (const auto& [key, value] : queryParameters.items()) {
            appendQuery(query, key, value);
        }
        url.setQuery(QString::fromLatin1(query), QUrl::StrictMode);
    }
    return url;
}

// A missing port counts as the scheme's default, so https without a port equals https with 443.
// Path and query play no part.
bool sameOrigin(const QUrl& a, const QUrl& b) {
    auto defaultPort = [](const QUrl& u) {
        return u.scheme().toLower() == QLatin1String("https") ? 443 : 80;
    };
    return a.scheme().compare(b.scheme(), Qt::CaseInsensitive) == 0 &&
           a.host().compare(b.host(), Qt::CaseInsensitive) == 0 &&
           a.port(defaultPort(a)) == b.port(defaultPort(b));
}

}  // namespace nelvo
