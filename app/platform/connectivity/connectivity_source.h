#pragma once

#include "platform/connectivity/connectivity_reading.h"

#include <QCoroTask>

namespace nelvo {

// The platform's report of the device's connections. Fails with ConnectivityPlatformError when
// the platform cannot tell.
class ConnectivitySource {
public:
    virtual ~ConnectivitySource() = default;
    virtual QCoro::Task<ConnectivityReading> checkConnectivity() = 0;
};

// Over QNetworkInformation. When no backend loads (no network manager, a bare container) or the
// backend cannot tell, every check fails as a platform error, so the service probe decides.
class NetworkInformationSource final : public ConnectivitySource {
public:
    QCoro::Task<ConnectivityReading> checkConnectivity() override;
};

}  // namespace nelvo
