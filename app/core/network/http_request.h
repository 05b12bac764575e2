#pragma once

#include "core/json/json.h"
#include "core/json/parsed_json.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QUrl>

#include <chrono>
#include <memory>
#include <optional>

namespace nelvo {

using HttpHeaders = QList<QPair<QByteArray, QByteArray>>;

// The value of a header, names compared without regard to case; empty when absent.
QByteArray headerValue(const HttpHeaders& headers, const QByteArray& name);
bool hasHeader(const HttpHeaders& headers, const QByteArray& name);
// Replaces a header (any case) or appends it.
void setHeader(HttpHeaders& headers, const QByteArray& name, const QByteArray& value);

enum class HttpResponseType {
    Json,   // a reply with a JSON content type is decoded; any other arrives as text
    Bytes,  // the body as it came
    // A reply of success with a JSON content type is parsed without building its values (a large
    // list the caller builds on other threads); any other reply is decoded as for Json.
    ParsedJson,
};

// One request as the HTTP client sends it. `extras` travel with the request through the client's
// steps and are never sent ("_nelvo_retry_attempt", "_nelvo_req_start_ms").
struct HttpRequest {
    QByteArray method = "GET";  // upper case
    QUrl url;
    HttpHeaders headers;
    QByteArray body;
    bool hasBody = false;
    HttpResponseType responseType = HttpResponseType::Json;
    // Overrides the client's receive time-out (long downloads).
    std::optional<std::chrono::milliseconds> receiveTimeout;
    Json extras = Json::object();

    // GET, HEAD and OPTIONS change nothing on the service and may be sent again.
    bool isIdempotent() const;
};

struct HttpResponse {
    int status = 0;
    HttpHeaders headers;
    QByteArray body;
    // The decoded body: JSON for a JSON reply (null when empty), a string for any other text, null
    // for a Bytes request.
    Json data;
    // The parsed body of a reply of success to a ParsedJson request (its `data` is null then).
    std::shared_ptr<const ParsedJson> parsed;
};

}  // namespace nelvo
