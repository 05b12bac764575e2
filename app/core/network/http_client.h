#pragma once

#include "core/network/deleted_later.h"
#include "core/network/http_failure.h"
#include "core/network/http_request.h"
#include "core/network/http_transport.h"
#include "core/network/nelvo_api_logging_interceptor.h"
#include "core/network/nelvo_api_retry_interceptor.h"
#include "core/time/clock.h"

#include <QCoroTask>
#include <QUrl>

#include <memory>

class QNetworkAccessManager;

namespace nelvo {

struct HttpClientOptions {
    QUrl baseUrl;
    HttpTimeouts timeouts;
    HttpHeaders defaultHeaders{{"Accept", "application/json"}, {"Content-Type", "application/json"}};
    int maxRetries = 2;
    std::chrono::milliseconds retryBaseDelay{400};
    RetryDelay retryDelay;  // empty: a timer
    const Clock* clock = &SystemClock::shared();
};

// The HTTP client under the REST client: base URL, time-outs, default headers, then the retry step
// and the logging step around every attempt. Answers outside 200-299 fail as bad responses
// carrying the reply. Create it with `create`; a call keeps the client alive until it ends.
class HttpClient : public std::enable_shared_from_this<HttpClient> {
public:
    static std::shared_ptr<HttpClient> create(HttpClientOptions options);
    ~HttpClient();

    const QUrl& baseUrl() const { return options_.baseUrl; }
    const HttpClientOptions& options() const { return options_; }

    // `request.url` must be absolute.
    QCoro::Task<HttpResponse> send(HttpRequest request);

private:
    explicit HttpClient(HttpClientOptions options);
    QCoro::Task<HttpResponse> sendAttempt(HttpRequest request);

    HttpClientOptions options_;
    // The last reference may go in the tail of a call resumed from a signal of one of the
    // manager's replies or timers, with Qt still inside that signal.
    DeletedLater<QNetworkAccessManager> manager_;
    NelvoApiRetryInterceptor retry_;
    NelvoApiLoggingInterceptor logging_;
};

// True for "application/json", "text/json" and any "+json" type, parameters ignored.
bool isJsonContentType(const QByteArray& contentType);

}  // namespace nelvo
