#pragma once

#include "core/logging/nelvo_logger.h"
#include "core/network/http_failure.h"
#include "core/network/http_request.h"
#include "core/time/clock.h"

#include <QCoroTask>

#include <functional>

namespace nelvo {

// Logs every attempt on the logger "HTTP": "http.request" (debug), "http.response" (info) and
// "http.error" (error). The authorization and API-key headers are never written out. The start
// time travels in the request's extras as "_nelvo_req_start_ms".
class NelvoApiLoggingInterceptor {
public:
    using Send = std::function<QCoro::Task<HttpResponse>(HttpRequest)>;

    explicit NelvoApiLoggingInterceptor(const Clock& clock = SystemClock::shared());

    QCoro::Task<HttpResponse> run(HttpRequest request, Send send) const;

    // Header names keep their case; "authorization" and "x-api-key" (any case) read "[REDACTED]".
    static Json sanitizeHeaders(const HttpHeaders& headers);

private:
    const Clock* clock_;
};

}  // namespace nelvo
