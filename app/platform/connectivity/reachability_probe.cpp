#include "platform/connectivity/reachability_probe.h"

#include "core/network/deleted_later.h"
#include "core/network/http_transport.h"

#include <QNetworkAccessManager>

#include <memory>

namespace nelvo {

std::shared_ptr<ReachabilityProbe> ReachabilityProbe::create(ProbeOnce probeOnce, const Clock& clock) {
    return std::shared_ptr<ReachabilityProbe>(new ReachabilityProbe(std::move(probeOnce), clock));
}

ReachabilityProbe::ReachabilityProbe(ProbeOnce probeOnce, const Clock& clock)
    : probeOnce_(std::move(probeOnce)), clock_(&clock) {}

QCoro::Task<bool> ReachabilityProbe::isReachable() {
    auto self = shared_from_this();
    const Clock::TimePoint now = self->clock_->now();
    if (self->lastCheck_ && now - *self->lastCheck_ < self->interval_) {
        co_return self->lastResult_;
    }
    self->lastCheck_ = now;
    QCoro::Task<bool> probing = self->probeOnce_();
    const bool result = co_await std::move(probing);
    self->lastResult_ = result;
    if (result) {
        self->interval_ = std::chrono::seconds(10);
    } else if (self->interval_ < std::chrono::seconds(60)) {
        self->interval_ *= 2;
    } else {
        self->interval_ = std::chrono::seconds(120);
    }
    co_return result;
}

QCoro::Task<bool> probeServiceOnce(QUrl url, std::chrono::milliseconds timeout) {
    // A manager of its own: no pooled connection, and all of its connections close with it. It goes
    // from the event loop: the attempt can end inside a signal of its reply or of its timeout
    // timer, both the manager's children, and deleting them there would pull the sender away
    // mid-emission.
    const DeletedLater<QNetworkAccessManager> manager(new QNetworkAccessManager);
    HttpRequest request;
    request.method = "GET";
    request.url = std::move(url);
    request.headers.append(qMakePair(QByteArray("accept"), QByteArray("application/json")));
    request.responseType = HttpResponseType::Bytes;
    bool reachable = false;
    try {
        QCoro::Task<HttpResponse> sending =
            sendHttpAttempt(*manager, request, HttpTimeouts{timeout, timeout, timeout});
        const HttpResponse response = co_await std::move(sending);
        reachable = response.status > 0;
    } catch (const std::exception&) {
        reachable = false;
    }
    co_return reachable;
}

}  // namespace nelvo
