/*
 * Wraps one send of a request in log entries: it marks the start time, sends, and writes either a
 * response entry or an error entry with the elapsed time. Responses and failures reach the caller
 * as they came, since this step observes and decides nothing. Headers go through sanitizeHeaders
 * before they are written.
 */
#include "core/network/nelvo_api_logging_interceptor.h"

#include "core/logging/secret_names.h"

#include <chrono>
#include <optional>

namespace nelvo {

namespace {

constexpr const char* kStartKey = "_nelvo_req_start_ms";

const NelvoLogger& httpLogger() {
    static const NelvoLogger logger("HTTP");
    return logger;
}

qint64 nowMs(const Clock& clock) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(clock.now().time_since_epoch()).count();
}

// Gives null instead of a number when the start mark is absent or not an integer, so an entry can
// still be written. A mark of 1000 read at 1250 gives 250.
Json durationOf(const HttpRequest& request, const Clock& clock) {
    const auto it = request.extras.find(kStartKey);
    if (it == request.extras.end() || !it->is_number_integer()) {
        return nullptr;
    }
    return nowMs(clock) - it->get<qint64>();
}

std::string urlText(const HttpRequest& request) {
    return request.url.toString(QUrl::FullyEncoded).toStdString();
}

}  // namespace

NelvoApiLoggingInterceptor::NelvoApiLoggingInterceptor(const Clock& clock) : clock_(&clock) {}

// The result is keyed by header name, so a name repeated in the same case would keep its last
// value.
Json NelvoApiLoggingInterceptor::sanitizeHeaders(const HttpHeaders& headers) {
    Json out = Json::object();
    for (const auto& [name, value] : headers) {
        const std::string key = name.toStdString();
        out[key] = isSecretName(key) ? std::string(kRedacted) : value.toStdString();
    }
    return out;
}

QCoro::Task<HttpResponse> NelvoApiLoggingInterceptor::run(HttpRequest request, Send send) const {
    const Clock& clock = *clock_;
    // Overwrites a mark already in the extras, so a request sent again is timed from this attempt
    // and not from the first.
    request.extras[kStartKey] = nowMs(clock);
    const std::string method = request.method.toStdString();
    httpLogger().debug("http.request",
                       Json{{"method", method},
                            {"url", urlText(request)},
                            {"headers", sanitizeHeaders(request.headers).dump()},
                            {"content_type", headerValue(request.headers, "content-type").toStdString()}});
    // Only HttpFailure is logged here; other exceptions pass through with no closing entry. The
    // failure is copied out so that it outlives the handler and can be logged and thrown below it.
    std::optional<HttpFailure> failure;
    try {
        QCoro::Task<HttpResponse> task = send(request);
        HttpResponse response = co_await std::move(task);
        httpLogger().info("http.response", Json{{"method", method},
                                                {"url", urlText(request)},
                                                {"status", response.status},
                                                {"duration_ms", durationOf(request, clock)}});
        co_return response;
    } catch (const HttpFailure& f) {
        failure.emplace(f);
    }
    const HttpFailure& f = *failure;
    // The status is null when the failure carries no response, which tells a request without an
    // answer from one the service refused.
    httpLogger().error("http.error",
                       Json{{"method", method},
                            {"url", urlText(request)},
                            {"type", httpFailureKindName(f.kind()).toStdString()},
                            {"status", f.response() ? Json(f.response()->status) : Json(nullptr)},
                            {"duration_ms", durationOf(request, clock)},
                            {"message", f.message().toStdString()}},
                       f.message().toStdString());
    throw f;
}

}  // namespace nelvo
