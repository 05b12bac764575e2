#pragma once

#include "core/json/json.h"

#include <QString>
#include <QStringView>
#include <QUrl>

#include <initializer_list>

namespace nelvo {

// A path for the REST client in which every "{}" is replaced by one value, percent-encoded as a
// single path segment ("/", "?", "#", "%" and blanks cannot change the path):
//   apiPath(u"products/{}/barcodes", {productId})
// Throws std::invalid_argument when the number of values differs from the number of "{}", or when
// a value is empty, "." or "..".
QString apiPath(QStringView pattern, std::initializer_list<QString> values);
// One value as a single path segment; the same checks.
QString apiPathSegment(const QString& value);

// The REST client's path rule: trimmed; an absolute URL (with a scheme) stays as it is; otherwise
// one leading "/" is dropped, then a leading "api/v1/" or "v1/".
QString normalizeApiPath(const QString& path);

// The URL a normalised path stands for: an absolute http or https URL as it is, anything else
// relative to `baseUrl`, with the query parameters encoded (values of every JSON type; arrays as
// repeated keys, objects as key[member]; nulls left out). Throws std::invalid_argument for an
// absolute URL of another scheme.
QUrl resolveApiUrl(const QUrl& baseUrl, const QString& normalizedPath, const Json& queryParameters = nullptr);

// Same scheme, host and port (default ports filled in).
bool sameOrigin(const QUrl& a, const QUrl& b);

}  // namespace nelvo
