/*
 * Turns typed API calls into HTTP requests and their outcomes into JSON objects, parsed documents
 * or API exceptions. JSON and multipart calls resolve the URL first, since its origin decides
 * which headers may be added, and then pass through one shared step that sends, informs an
 * observer, counts bytes and translates failures. Downloads take a shorter path straight to the
 * HTTP client. State sits behind a shared pointer handed to each running call, so a call does not
 * depend on the client object staying alive.
 */
#include "core/network/nelvo_api_client.h"

#include "core/network/api_answer_observer.h"

#include <QCoreApplication>
#include <QMetaObject>

#include "build_config.h"
#include "core/errors/api_exception_mapping.h"
#include "core/network/api_path.h"

#include <QUuid>

namespace nelvo {

namespace {

QString uuidV4() {
    return QUuid::createUuid().toString(QUuid::WithoutBraces).toLower();
}

// Callers can rely on an object: a reply of [1,2], plain text or an empty body becomes {}.
Json asObject(Json data) {
    return data.is_object() ? std::move(data) : Json::object();
}

}  // namespace

// Null counts 0 and a string its UTF-8 bytes without quotes or escapes, so "abc" is 3; anything
// else counts its serialised length, so {"a":1} is 7.
qint64 estimateJsonByteSize(const Json& value) {
    if (value.is_null()) {
        return 0;
    }
    if (value.is_string()) {
        return static_cast<qint64>(value.get_ref<const std::string&>().size());
    }
    return static_cast<qint64>(value.dump().size());
}

// An empty id source falls back to random UUIDs. The clock is kept by address, so it must outlive
// the state and every call that holds it.
NelvoApiClient::NelvoApiClient(std::shared_ptr<HttpClient> http, RequestIdSource newRequestId,
                               const Clock& clock)
    : state_(std::make_shared<State>()) {
    state_->http = std::move(http);
    state_->newRequestId = newRequestId ? std::move(newRequestId) : RequestIdSource(uuidV4);
    state_->clock = &clock;
}

HttpHeaders NelvoApiClient::headersFor(const QUrl& url, const ApiCall& call,
                                       const std::optional<QString>& commandId) const {
    // An absolute URL elsewhere (a storage host, a link from an answer) must never receive the
    // session's credentials or this device's id.
    const bool ownOrigin = sameOrigin(url, state_->http->baseUrl());
    HttpHeaders headers;
    if (ownOrigin && !call.token.isEmpty()) {
        headers.append(qMakePair(QByteArray("Authorization"), QByteArray("Bearer " + call.token.toUtf8())));
    }
    if (ownOrigin && !call.tenantCode.isEmpty()) {
        headers.append(qMakePair(QByteArray("X-Tenant-Code"), QByteArray(call.tenantCode.toUtf8())));
    }
    // Locale, request id and app version go to every origin; the headers tied to session, tenant
    // and device are guarded by `ownOrigin`.
    headers.append(qMakePair(QByteArray("X-Locale"), QByteArray(state_->localeCode.toUtf8())));
    // Drawn once while the request is built, before the client's retry step receives it.
    headers.append(qMakePair(QByteArray("X-Request-Id"), QByteArray(state_->newRequestId().toUtf8())));
    headers.append(qMakePair(QByteArray("X-App-Version"), QByteArray(QByteArray(build::kAppVersion))));
    if (ownOrigin && state_->deviceId && !state_->deviceId->isEmpty()) {
        headers.append(qMakePair(QByteArray("X-Device-Id"), QByteArray(state_->deviceId->toUtf8())));
    }
    if (commandId && !commandId->isEmpty()) {
        headers.append(qMakePair(QByteArray("X-Command-Id"), QByteArray(commandId->toUtf8())));
    }
    return headers;
}

// Works on the passed state alone, so it can finish after the client object is gone. Only
// HttpFailure is translated; any other exception passes through unchanged.
QCoro::Task<HttpResponse> NelvoApiClient::answer(std::shared_ptr<State> state, HttpRequest request,
                                                 qint64 requestEstimate) {
    HttpResponse response;
    // Read now because the request is moved into send() below, and the token is needed if the
    // answer is a 401.
    const QByteArray authorization = headerValue(request.headers, "Authorization");
    const std::shared_ptr<const ApiAnswerObserver> observer = apiAnswerObserverFor(state->http.get());
    try {
        QCoro::Task<HttpResponse> task = state->http->send(std::move(request));
        response = co_await std::move(task);
    } catch (const HttpFailure& failure) {
        // The observer learns whether the service could be reached. Any bad status, even a 500,
        // proves that it answered; time-outs and connection errors say it did not. A cancel, a
        // rejected certificate or an unknown failure, such as a JSON body that does not parse,
        // reports nothing.
        if (observer && observer->answered) {
            switch (failure.kind()) {
                case HttpFailureKind::BadResponse:
                    observer->answered(true);
                    break;
                case HttpFailureKind::ConnectionTimeout:
                case HttpFailureKind::SendTimeout:
                case HttpFailureKind::ReceiveTimeout:
                case HttpFailureKind::ConnectionError:
                    observer->answered(false);
                    break;
                default:
                    break;
            }
        }
        NelvoApiException error = toNelvoApiException(failure, *state->clock);
        // Calls sent without a bearer token cannot end a session, so their 401 is only thrown. The
        // token is cut from the header after the 7 characters of "Bearer ", so the observer gets
        // the one that was refused, even if another is in use when the queued call runs.
        if (error.statusCode() == 401 && observer && observer->sessionRefused &&
            authorization.startsWith("Bearer ")) {
            // Queued: whoever ends the session must not run inside this call's failure.
            const QString token = QString::fromUtf8(authorization.mid(7));
            QMetaObject::invokeMethod(
                QCoreApplication::instance(), [observer, token] { observer->sessionRefused(token); },
                Qt::QueuedConnection);
        }
        throw error;
    }
    // Counted only for successful calls: the caller's estimate for what went out, the real body
    // size for what came in.
    state->requestBytes += requestEstimate;
    state->responseBytes += response.body.size();
    if (observer && observer->answered) {
        observer->answered(true);
    }
    co_return response;
}

QCoro::Task<Json> NelvoApiClient::call(std::shared_ptr<State> state, HttpRequest request,
                                       qint64 requestEstimate) {
    QCoro::Task<HttpResponse> task = answer(std::move(state), std::move(request), requestEstimate);
    HttpResponse response = co_await std::move(task);
    co_return asObject(std::move(response.data));
}

HttpRequest NelvoApiClient::getRequest(const QString& path, const ApiCall& call,
                                       const Json& queryParameters) const {
    HttpRequest request;
    request.method = "GET";
    // With the path rule, " /api/v1/products" and "products" resolve to the same URL.
    request.url = resolveApiUrl(state_->http->baseUrl(), normalizeApiPath(path), queryParameters);
    // Needs the resolved URL, because the path may be absolute and point to another origin.
    request.headers = headersFor(request.url, call, std::nullopt);
    return request;
}

QCoro::Task<Json> NelvoApiClient::getJson(QString path, ApiCall call, Json queryParameters) {
    // The class name is needed because the parameter `call` hides the method of the same name.
    // This is no coroutine, so a rejected URL throws right here and not when the task is awaited.
    return NelvoApiClient::call(state_, getRequest(path, call, queryParameters),
                                estimateJsonByteSize(queryParameters));
}

QCoro::Task<std::shared_ptr<const ParsedJson>> NelvoApiClient::getParsedJson(QString path, ApiCall call,
                                                                             Json queryParameters) {
    HttpRequest request = getRequest(path, call, queryParameters);
    request.responseType = HttpResponseType::ParsedJson;
    QCoro::Task<HttpResponse> task =
        answer(state_, std::move(request), estimateJsonByteSize(queryParameters));
    HttpResponse response = co_await std::move(task);
    // `parsed` is empty when the reply was not JSON. A parsed array is not accepted either: `data`
    // is null then, so the caller gets an empty object.
    if (response.parsed && response.parsed->isObject()) {
        co_return std::move(response.parsed);
    }
    co_return std::make_shared<const ParsedJson>(ParsedJson::of(asObject(std::move(response.data))));
}

// Must stay a plain function. Its references point to parameters of postJson, putJson and
// patchJson, which end when those return; everything needed is copied into the request before the
// task is handed back.
QCoro::Task<Json> NelvoApiClient::sendJson(QByteArray method, const QString& path, const Json& data,
                                           const ApiCall& call, const std::optional<QString>& commandId) {
    HttpRequest request;
    request.method = std::move(method);
    request.url = resolveApiUrl(state_->http->baseUrl(), normalizeApiPath(path));
    request.headers = headersFor(request.url, call, commandId);
    // Null means no body, whereas an empty object is sent as "{}".
    if (!data.is_null()) {
        request.body = QByteArray::fromStdString(data.dump());
        request.hasBody = true;
    }
    return NelvoApiClient::call(state_, std::move(request), estimateJsonByteSize(data));
}

// The one call that accepts a command id; it travels as X-Command-Id when it is not empty.
QCoro::Task<Json> NelvoApiClient::postJson(QString path, Json data, ApiCall call,
                                           std::optional<QString> commandId) {
    return sendJson("POST", path, data, call, commandId);
}

QCoro::Task<Json> NelvoApiClient::putJson(QString path, Json data, ApiCall call) {
    return sendJson("PUT", path, data, call, std::nullopt);
}

QCoro::Task<Json> NelvoApiClient::patchJson(QString path, Json data, ApiCall call) {
    return sendJson("PATCH", path, data, call, std::nullopt);
}

QCoro::Task<Json> NelvoApiClient::deleteJson(QString path, ApiCall call) {
    HttpRequest request;
    request.method = "DELETE";
    request.url = resolveApiUrl(state_->http->baseUrl(), normalizeApiPath(path));
    request.headers = headersFor(request.url, call, std::nullopt);
    return NelvoApiClient::call(state_, std::move(request), 0);
}

QCoro::Task<Json> NelvoApiClient::postMultipart(QString path, MultipartForm form, ApiCall call) {
    HttpRequest request;
    request.method = "POST";
    request.url = resolveApiUrl(state_->http->baseUrl(), normalizeApiPath(path));
    request.headers = headersFor(request.url, call, std::nullopt);
    // Set here so that the client's default JSON type is not added; the receiver also needs the
    // boundary it names to split the parts.
    request.headers.append(qMakePair(QByteArray("Content-Type"), QByteArray(form.contentType())));
    request.body = form.toBytes();
    request.hasBody = true;
    // The estimate is 0, so uploaded form bytes do not appear in the request counter.
    return NelvoApiClient::call(state_, std::move(request), 0);
}

// Bypasses answer(): failures arrive as HttpFailure rather than NelvoApiException, the observer
// hears nothing and no bytes are counted.
QCoro::Task<QByteArray> NelvoApiClient::downloadBytes(QString path, ApiCall call,
                                                      std::chrono::milliseconds receiveTimeout) {
    HttpRequest request;
    request.method = "GET";
    request.url = resolveApiUrl(state_->http->baseUrl(), normalizeApiPath(path));
    // Same rule as in headersFor: token and tenant stay with the service's own origin.
    const bool ownOrigin = sameOrigin(request.url, state_->http->baseUrl());
    if (ownOrigin && !call.token.isEmpty()) {
        request.headers.append(
            qMakePair(QByteArray("Authorization"), QByteArray("Bearer " + call.token.toUtf8())));
    }
    if (ownOrigin && !call.tenantCode.isEmpty()) {
        request.headers.append(qMakePair(QByteArray("X-Tenant-Code"), QByteArray(call.tenantCode.toUtf8())));
    }
    request.headers.append(qMakePair(QByteArray("X-Locale"), QByteArray(state_->localeCode.toUtf8())));
    request.headers.append(qMakePair(QByteArray("Accept"), QByteArray("application/json")));
    request.responseType = HttpResponseType::Bytes;
    // Limits the wait for the answer and the gaps between its pieces, not the whole download.
    request.receiveTimeout = receiveTimeout;
    // A failed download of a whole export is reported, not started over behind the user's back.
    request.extras["_nelvo_no_retry"] = true;
    // A local copy keeps the HTTP client alive across the wait, after which nothing of this object
    // is used.
    auto http = state_->http;
    QCoro::Task<HttpResponse> task = http->send(std::move(request));
    const HttpResponse response = co_await std::move(task);
    co_return response.body;
}

}  // namespace nelvo
