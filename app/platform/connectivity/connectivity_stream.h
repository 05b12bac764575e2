#pragma once

#include "platform/connectivity/connectivity_reading.h"
#include "platform/connectivity/connectivity_source.h"
#include "platform/connectivity/periodic_ticker.h"
#include "platform/connectivity/reachability_probe.h"
#include "platform/connectivity/service_doubt.h"

#include <QCoroTask>
#include <QObject>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

namespace nelvo {

// One listener's stream of connectivity readings: the current reading at once, then one every
// 10 s. The platform's word that there is no connection is checked against the service (the
// probe), and so is its word that there is one while the service is in doubt (a call got no
// answer): a network that cannot reach the service is no connection for this shop; a change from online to
// offline is reported only on the second offline reading in a row; a reading equal to the previous one is not
// reported again. Stops when destroyed.
class ConnectivityStream : public QObject {
public:
    using Listener = std::function<void(const ConnectivityReading&)>;
    static constexpr std::chrono::milliseconds kPollInterval{10'000};

    ConnectivityStream(std::shared_ptr<ConnectivitySource> source, std::shared_ptr<ReachabilityProbe> probe,
                       std::unique_ptr<PeriodicTicker> ticker, Listener listener,
                       std::shared_ptr<ServiceDoubt> doubt = nullptr);
    ~ConnectivityStream() override;

    // Emits the current reading, and starts the poll once that first reading is done.
    void start();

    // The reading of this moment, as decided with the probe.
    static QCoro::Task<ConnectivityReading> readConnectivity(std::shared_ptr<ConnectivitySource> source,
                                                             std::shared_ptr<ReachabilityProbe> probe,
                                                             std::shared_ptr<ServiceDoubt> doubt = nullptr);

private:
    QCoro::Task<void> emitCurrentStatus();
    void tick();

    std::shared_ptr<ConnectivitySource> source_;
    std::shared_ptr<ReachabilityProbe> probe_;
    std::unique_ptr<PeriodicTicker> ticker_;
    Listener listener_;
    std::shared_ptr<ServiceDoubt> doubt_;
    int consecutiveOffline_ = 0;
    std::optional<ConnectivityReading> lastEmitted_;
};

// A stream as the application uses it: the platform's network information, a probe of the
// service's base URL, a 10 s timer.
std::unique_ptr<ConnectivityStream> connectivityChangesStream(const QUrl& apiBaseUrl,
                                                              ConnectivityStream::Listener listener,
                                                              std::shared_ptr<ServiceDoubt> doubt = nullptr);

}  // namespace nelvo
