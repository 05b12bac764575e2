/*
 * Looks up and changes headers by name, ignoring case, and tells reads from writes.
 */
#include "core/network/http_request.h"

namespace nelvo {

// The first match wins. An empty result can also mean a header with an empty value; hasHeader
// tells the two apart.
QByteArray headerValue(const HttpHeaders& headers, const QByteArray& name) {
    for (const auto& [key, value] : headers) {
        if (key.compare(name, Qt::CaseInsensitive) == 0) {
            return value;
        }
    }
    return {};
}

bool hasHeader(const HttpHeaders& headers, const QByteArray& name) {
    for (const auto& header : headers) {
        if (header.first.compare(name, Qt::CaseInsensitive) == 0) {
            return true;
        }
    }
    return false;
}

void setHeader(HttpHeaders& headers, const QByteArray& name, const QByteArray& value) {
    for (auto& header : headers) {
        if (header.first.compare(name, Qt::CaseInsensitive) == 0) {
            header.second = value;
            return;
        }
    }
    headers.append(qMakePair(name, value));
}

// PUT and DELETE count as writes here, which decides how the transport sends them.
bool HttpRequest::isIdempotent() const {
    const QByteArray m = method.toUpper();
    return m == "GET" || m == "HEAD" || m == "OPTIONS";
}

}  // namespace nelvo
