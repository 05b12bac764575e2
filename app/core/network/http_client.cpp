/*
 * Sends a request through three nested steps: the retry step runs the logging step, which runs one
 * attempt on the wire. Each attempt decodes its body before the status is checked, so a failure
 * for a bad status carries the decoded data too. Options, network manager and both steps belong to
 * the client, and a running call holds a shared reference to it.
 */
#include "core/network/http_client.h"

#include "core/json/json_text.h"

#include <QNetworkAccessManager>

namespace nelvo {

namespace {

// Carries no response: the failure names the request and the cause, not the malformed body.
HttpFailure notJson(const HttpRequest& request) {
    return HttpFailure(HttpFailureKind::Unknown, request, QStringLiteral("The answer is not valid JSON."),
                       std::nullopt, {HttpFailureCause::Type::Other, QStringLiteral("FormatException")});
}

// Decodes the body of a reply for a JSON request. A reply that claims JSON but does not parse is
// a failure when it is an answer of success, and plain text otherwise.
void decodeBody(HttpResponse& response, const HttpRequest& request) {
    if (request.responseType == HttpResponseType::Bytes) {
        return;
    }
    // Success matters because an error page mislabelled as JSON should still reach the caller as
    // text with its status, while a broken 200 has nothing usable to offer.
    const bool success = response.status >= 200 && response.status < 300;
    if (isJsonContentType(headerValue(response.headers, "content-type"))) {
        if (response.body.trimmed().isEmpty()) {
            response.data = nullptr;
            return;
        }
        const std::string_view text(response.body.constData(), response.body.size());
        // An error reply to a ParsedJson request skips this branch and is decoded into `data`,
        // where error handling can read it.
        if (request.responseType == HttpResponseType::ParsedJson && success) {
            std::optional<ParsedJson> parsed = ParsedJson::parse(text);
            if (!parsed) {
                throw notJson(request);
            }
            response.parsed = std::make_shared<const ParsedJson>(std::move(*parsed));
            return;
        }
        if (auto parsed = tryParseJson(text)) {
            response.data = std::move(*parsed);
            return;
        }
        if (success) {
            throw notJson(request);
        }
    }
    response.data = response.body.isEmpty() ? Json(nullptr) : Json(response.body.toStdString());
}

}  // namespace

// "Application/JSON; charset=utf-8" is cut at the semicolon and lowered to "application/json";
// "application/problem+json" matches by its suffix.
bool isJsonContentType(const QByteArray& contentType) {
    const QByteArray type = contentType.split(';').value(0).trimmed().toLower();
    return type == "application/json" || type == "text/json" || type.endsWith("+json");
}

std::shared_ptr<HttpClient> HttpClient::create(HttpClientOptions options) {
    return std::shared_ptr<HttpClient>(new HttpClient(std::move(options)));
}

HttpClient::HttpClient(HttpClientOptions options)
    : options_(std::move(options)),
      manager_(new QNetworkAccessManager),
      retry_(options_.retryDelay, options_.maxRetries, options_.retryBaseDelay),
      logging_(*options_.clock) {}

// Defined here because the manager's deleter converts it to QObject*, which needs the complete
// type.
HttpClient::~HttpClient() = default;

QCoro::Task<HttpResponse> HttpClient::send(HttpRequest request) {
    auto self = shared_from_this();
    for (const auto& [name, value] : self->options_.defaultHeaders) {
        // Defaults fill gaps only: a multipart request keeps its own Content-Type.
        if (!hasHeader(request.headers, name)) {
            request.headers.append(qMakePair(name, value));
        }
    }
    // Tasks are made before they are awaited: GCC 12 destroys temporaries of a co_await expression
    // twice when they are function arguments (std::function, HttpRequest).
    const NelvoApiLoggingInterceptor::Send attempt = [self](HttpRequest r) {
        return self->sendAttempt(std::move(r));
    };
    const NelvoApiRetryInterceptor::Send logged = [self, attempt](HttpRequest r) {
        return self->logging_.run(std::move(r), attempt);
    };
    QCoro::Task<HttpResponse> task = self->retry_.run(std::move(request), logged);
    HttpResponse response = co_await std::move(task);
    co_return response;
}

QCoro::Task<HttpResponse> HttpClient::sendAttempt(HttpRequest request) {
    auto self = shared_from_this();
    // The request is copied into the transport, since decoding and a possible failure still need
    // it.
    QCoro::Task<HttpResponse> task = sendHttpAttempt(*self->manager_, request, self->options_.timeouts);
    HttpResponse response = co_await std::move(task);
    decodeBody(response, request);
    // Redirects that were not followed end here as well: a 302 to a POST becomes a BadResponse.
    if (response.status < 200 || response.status > 299) {
        const QString message = QStringLiteral("The service answered with status %1.").arg(response.status);
        throw HttpFailure(HttpFailureKind::BadResponse, std::move(request), message, std::move(response));
    }
    co_return response;
}

}  // namespace nelvo
