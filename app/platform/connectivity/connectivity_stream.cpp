/*
 * Polls the device's connections and tells one listener when they change. start takes a first
 * reading and then sets the ticker going; each tick takes another. emitCurrentStatus passes a
 * reading through two filters, one that holds back a lone offline reading and one that drops a
 * repeat. A reading can still be under way when the stream is destroyed, so readConnectivity is
 * static and the coroutines test a QPointer before they use the object again.
 */
#include "platform/connectivity/connectivity_stream.h"

#include "platform/services/desktop_platform_services.h"

#include "core/logging/nelvo_logger.h"

#include <QPointer>

namespace nelvo {

namespace {
const NelvoLogger& connectivityLogger() {
    static const NelvoLogger logger("Connectivity");
    return logger;
}
}  // namespace

// source, probe and ticker must not be null, as they are used untested; listener may be empty and
// doubt may be null.
ConnectivityStream::ConnectivityStream(std::shared_ptr<ConnectivitySource> source,
                                       std::shared_ptr<ReachabilityProbe> probe,
                                       std::unique_ptr<PeriodicTicker> ticker, Listener listener,
                                       std::shared_ptr<ServiceDoubt> doubt)
    : source_(std::move(source)),
      probe_(std::move(probe)),
      ticker_(std::move(ticker)),
      listener_(std::move(listener)),
      doubt_(std::move(doubt)) {}

ConnectivityStream::~ConnectivityStream() {
    ticker_->stop();
}

// A connection reported without doubt is returned unprobed. With doubt, the probe decides between
// the report and None. When the platform reports offline or fails, a successful probe gives Other,
// because the kind is unknown. The pointers are taken by value so that the coroutine keeps them
// alive across its waits.
QCoro::Task<ConnectivityReading> ConnectivityStream::readConnectivity(
    std::shared_ptr<ConnectivitySource> source, std::shared_ptr<ReachabilityProbe> probe,
    std::shared_ptr<ServiceDoubt> doubt) {
    std::optional<ConnectivityReading> reported;
    try {
        QCoro::Task<ConnectivityReading> checking = source->checkConnectivity();
        reported = co_await std::move(checking);
    } catch (const ConnectivityPlatformError&) {
        // Only the platform's own error is absorbed, leaving the answer to the probe; other
        // exceptions reach start or tick, which log them.
        reported.reset();
    }
    // Gives "no connection" a single form, since an empty reading and {None} would otherwise
    // compare as a change.
    if (reported && reported->empty()) {
        reported = ConnectivityReading{ConnectionKind::None};
    }
    if (reported && !isOfflineResult(*reported)) {
        if (!doubt || !doubt->doubtful()) {
            co_return *reported;
        }
        QCoro::Task<bool> probing = probe->isReachable();
        if (co_await std::move(probing)) {
            doubt->answered();
            co_return *reported;
        }
        co_return ConnectivityReading{ConnectionKind::None};
    }
    QCoro::Task<bool> probing = probe->isReachable();
    const bool reachable = co_await std::move(probing);
    if (reachable) {
        if (doubt) {
            doubt->answered();
        }
        co_return ConnectivityReading{ConnectionKind::Other};
    }
    co_return reported ? *reported : ConnectivityReading{ConnectionKind::None};
}

QCoro::Task<void> ConnectivityStream::emitCurrentStatus() {
    QPointer<ConnectivityStream> self(this);
    QCoro::Task<ConnectivityReading> reading = readConnectivity(source_, probe_, doubt_);
    const ConnectivityReading current = co_await std::move(reading);
    if (!self) {
        co_return;
    }
    if (isOfflineResult(current)) {
        ++consecutiveOffline_;
        // For online, offline, offline, the first offline reading makes the count 1 and returns
        // with lastEmitted_ still online; the second makes it 2 and is emitted. An online reading
        // in between resets the count. If nothing was emitted before, an offline reading goes out
        // at once.
        if (lastEmitted_ && !isOfflineResult(*lastEmitted_) && consecutiveOffline_ < 2) {
            co_return;  // a single offline reading right after an online one is not trusted
        }
    } else {
        consecutiveOffline_ = 0;
    }
    const bool changed = !lastEmitted_ || !sameConnectivityResults(*lastEmitted_, current);
    // Set before the listener runs, so a reading that the listener sets off is compared with this
    // one.
    lastEmitted_ = current;
    if (changed && listener_) {
        listener_(current);
    }
}

void ConnectivityStream::start() {
    QPointer<ConnectivityStream> self(this);
    // The lambda captures nothing because its closure is gone once start returns, while the
    // coroutine may still be waiting. What it needs later comes in as parameters, which live in
    // the coroutine's frame.
    [](QPointer<ConnectivityStream> stream, QCoro::Task<void> first) -> QCoro::Task<void> {
        try {
            co_await std::move(first);
        } catch (const std::exception& e) {
            connectivityLogger().warning("connectivity.read_failed", nullptr, errorText(e));
        }
        // The poll starts even if the first reading failed, but not if the stream was destroyed
        // meanwhile.
        if (stream) {
            stream->ticker_->start(kPollInterval, [s = stream] {
                if (s) {
                    s->tick();
                }
            });
        }
    }(self, emitCurrentStatus());
}

void ConnectivityStream::tick() {
    // Ticks do not wait for one another; a reading that fails is logged and nothing is emitted.
    [](QCoro::Task<void> status) -> QCoro::Task<void> {
        // Nobody awaits this outer task, so a failure has to be caught here to be seen at all.
        try {
            co_await std::move(status);
        } catch (const std::exception& e) {
            connectivityLogger().warning("connectivity.read_failed", nullptr, errorText(e));
        }
    }(emitCurrentStatus());
}

std::unique_ptr<ConnectivityStream> connectivityChangesStream(const QUrl& apiBaseUrl,
                                                              ConnectivityStream::Listener listener,
                                                              std::shared_ptr<ServiceDoubt> doubt) {
    // The URL is copied into the lambda, since the probe runs after the caller's reference may
    // have ended. The stream is returned idle: nothing is read until start is called.
    auto probe = ReachabilityProbe::create([apiBaseUrl] { return probeServiceOnce(apiBaseUrl); });
    std::shared_ptr<ConnectivitySource> source =
        PlatformServices::instance().get<ConnectivityService>(ConnectivityService::kKind).source();
    return std::make_unique<ConnectivityStream>(std::move(source), std::move(probe),
                                                std::make_unique<QTimerTicker>(), std::move(listener),
                                                std::move(doubt));
}

}  // namespace nelvo
