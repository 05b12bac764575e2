/*
 * Names connection kinds and compares readings, which are plain vectors, so both the entries and
 * their order count.
 */
#include "platform/connectivity/connectivity_reading.h"

#include <algorithm>

namespace nelvo {

QString connectionKindName(ConnectionKind kind) {
    switch (kind) {
        case ConnectionKind::Wifi:
            return QStringLiteral("wifi");
        case ConnectionKind::Ethernet:
            return QStringLiteral("ethernet");
        case ConnectionKind::Mobile:
            return QStringLiteral("mobile");
        case ConnectionKind::Vpn:
            return QStringLiteral("vpn");
        case ConnectionKind::Bluetooth:
            return QStringLiteral("bluetooth");
        case ConnectionKind::Other:
            return QStringLiteral("other");
        case ConnectionKind::None:
            return QStringLiteral("none");
    }
    // Reached only by a value outside the enumerators; without a default case the compiler can
    // warn about a kind left out above.
    return QStringLiteral("other");
}

bool isOfflineResult(const ConnectivityReading& reading) {
    // all_of is true for an empty reading, which therefore counts as offline. {None, Wifi} is
    // online through its second entry.
    return std::all_of(reading.begin(), reading.end(),
                       [](ConnectionKind k) { return k == ConnectionKind::None; });
}

bool sameConnectivityResults(const ConnectivityReading& a, const ConnectivityReading& b) {
    return a == b;
}

}  // namespace nelvo
