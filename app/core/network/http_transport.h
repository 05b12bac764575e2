#pragma once

#include "core/network/http_failure.h"
#include "core/network/http_request.h"

#include <QCoroTask>

#include <chrono>

class QNetworkAccessManager;

namespace nelvo {

struct HttpTimeouts {
    std::chrono::milliseconds connect{60'000};
    // Between two pieces of the request body leaving.
    std::chrono::milliseconds send{60'000};
    // Until the answer starts, and between two pieces of it.
    std::chrono::milliseconds receive{60'000};
};

// Sends one attempt of a request over `manager` and answers with whatever HTTP answer came, of any
// status. Fails with HttpFailure when no complete answer came (time-out, connection failure,
// rejected certificate, cancel). Writes (every method but GET, HEAD and OPTIONS) are never sent
// twice by Qt's own resend: they go out over HTTP/1.1 with a body that cannot be rewound.
// Redirects are followed for reads to the same origin only, never for writes.
QCoro::Task<HttpResponse> sendHttpAttempt(QNetworkAccessManager& manager, HttpRequest request,
                                          HttpTimeouts timeouts);

}  // namespace nelvo
