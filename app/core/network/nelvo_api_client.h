#pragma once

#include "core/errors/nelvo_api_exception.h"
#include "core/json/json.h"
#include "core/network/http_client.h"
#include "core/network/multipart_form.h"
#include "core/time/clock.h"

#include <QByteArray>
#include <QCoroTask>
#include <QString>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

namespace nelvo {

// Who a call is made for: the session's token and its tenant's code (either may be empty).
struct ApiCall {
    QString token = {};
    QString tenantCode = {};
};

// The one client of the service's REST API. Paths are relative to the base URL ("sales",
// "/api/v1/sales" and "v1/sales" are the same); put values into paths with apiPath. Every call
// answers with the reply's JSON object (any other reply reads as an empty object) or fails with
// NelvoApiException. Reads are retried on network failures and 5xx; writes never are.
//   const Json page = co_await client.getJson(apiPath(u"products/{}", {id}), {session.token, tenant});
class NelvoApiClient {
public:
    using RequestIdSource = std::function<QString()>;

    explicit NelvoApiClient(std::shared_ptr<HttpClient> http, RequestIdSource newRequestId = {},
                            const Clock& clock = SystemClock::shared());

    QCoro::Task<Json> getJson(QString path, ApiCall call = {}, Json queryParameters = nullptr);
    // getJson for a large answer: the same request, failures and reading as an object, with the
    // values left for the caller to build (on the threads that use them).
    QCoro::Task<std::shared_ptr<const ParsedJson>> getParsedJson(QString path, ApiCall call = {},
                                                                 Json queryParameters = nullptr);
    // `commandId` ("X-Command-Id") makes a retried command recognisable to the service.
    QCoro::Task<Json> postJson(QString path, Json data = nullptr, ApiCall call = {},
                               std::optional<QString> commandId = std::nullopt);
    QCoro::Task<Json> putJson(QString path, Json data = nullptr, ApiCall call = {});
    QCoro::Task<Json> patchJson(QString path, Json data = nullptr, ApiCall call = {});
    QCoro::Task<Json> deleteJson(QString path, ApiCall call = {});
    QCoro::Task<Json> postMultipart(QString path, MultipartForm form, ApiCall call = {});

    // The raw body of a GET through the same base URL and steps, with only these headers besides
    // the defaults: "Authorization", "X-Tenant-Code" (when given), "X-Locale" and "Accept". Fails
    // with HttpFailure (the caller words it), not NelvoApiException.
    QCoro::Task<QByteArray> downloadBytes(
        QString path, ApiCall call, std::chrono::milliseconds receiveTimeout = std::chrono::seconds(600));

    void setLocaleCode(QString localeCode) { state_->localeCode = std::move(localeCode); }
    const QString& localeCode() const { return state_->localeCode; }
    void setDeviceId(std::optional<QString> deviceId) { state_->deviceId = std::move(deviceId); }
    const std::optional<QString>& deviceId() const { return state_->deviceId; }

    // Running estimates of the bytes of successful calls.
    qint64 requestByteCount() const { return state_->requestBytes; }
    qint64 responseByteCount() const { return state_->responseBytes; }

    const std::shared_ptr<HttpClient>& httpClient() const { return state_->http; }

    // The request headers of a call, in their fixed order. Credentials ("Authorization",
    // "X-Tenant-Code", "X-Device-Id") go only to the service's own origin.
    HttpHeaders headersFor(const QUrl& url, const ApiCall& call,
                           const std::optional<QString>& commandId) const;

private:
    // What a call still needs after the client object may be gone.
    struct State {
        std::shared_ptr<HttpClient> http;
        RequestIdSource newRequestId;
        const Clock* clock;
        QString localeCode = QStringLiteral("en");
        std::optional<QString> deviceId;
        qint64 requestBytes = 0;
        qint64 responseBytes = 0;
    };

    static QCoro::Task<Json> call(std::shared_ptr<State> state, HttpRequest request, qint64 requestEstimate);
    // The reply of success to a call, counted; every failure as NelvoApiException.
    static QCoro::Task<HttpResponse> answer(std::shared_ptr<State> state, HttpRequest request,
                                            qint64 requestEstimate);
    HttpRequest getRequest(const QString& path, const ApiCall& call, const Json& queryParameters) const;
    // POST, PUT and PATCH: a JSON body unless `data` is null.
    QCoro::Task<Json> sendJson(QByteArray method, const QString& path, const Json& data, const ApiCall& call,
                               const std::optional<QString>& commandId);

    std::shared_ptr<State> state_;
};

// The size a JSON value is counted with: 0 for null, the UTF-8 length of a string, else the UTF-8
// length of its JSON text.
qint64 estimateJsonByteSize(const Json& value);

}  // namespace nelvo
