#pragma once

#include <QString>

#include <stdexcept>
#include <vector>

namespace nelvo {

// A kind of network connection, as the platform reports it; None is no connection at all.
enum class ConnectionKind { Wifi, Ethernet, Mobile, Vpn, Bluetooth, Other, None };

// "wifi", "ethernet", "mobile", "vpn", "bluetooth", "other", "none".
QString connectionKindName(ConnectionKind kind);

// The connections a device has at one moment, in the platform's order.
using ConnectivityReading = std::vector<ConnectionKind>;

// Offline: every entry is None.
bool isOfflineResult(const ConnectivityReading& reading);
// The same entries in the same order.
bool sameConnectivityResults(const ConnectivityReading& a, const ConnectivityReading& b);

// The platform could not tell its connections.
class ConnectivityPlatformError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace nelvo
