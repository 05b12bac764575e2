/*
 * Reduces the state of QNetworkInformation to a reading of exactly one entry, or throws
 * ConnectivityPlatformError. Reachability decides whether there is a connection; the transport
 * medium only names its kind.
 */
#include "platform/connectivity/connectivity_source.h"

#include <QNetworkInformation>

namespace nelvo {

namespace {

QNetworkInformation* networkInformation() {
    // Loaded on the first call and the outcome kept for the whole run, so a failed load is not
    // tried again. A backend with Reachability comes first because readNow decides by it.
    static const bool loaded =
        QNetworkInformation::loadBackendByFeatures(QNetworkInformation::Feature::Reachability) ||
        QNetworkInformation::loadDefaultBackend();
    return loaded ? QNetworkInformation::instance() : nullptr;
}

ConnectivityReading readNow() {
    QNetworkInformation* info = networkInformation();
    if (!info) {
        throw ConnectivityPlatformError("no network information backend is available");
    }
    switch (info->reachability()) {
        case QNetworkInformation::Reachability::Disconnected:
            return {ConnectionKind::None};
        case QNetworkInformation::Reachability::Unknown:
            throw ConnectivityPlatformError("the network information backend cannot tell");
        // Local and Site do not promise internet access, but they count as connected here.
        case QNetworkInformation::Reachability::Local:
        case QNetworkInformation::Reachability::Site:
        case QNetworkInformation::Reachability::Online:
            break;
    }
    switch (info->transportMedium()) {
        case QNetworkInformation::TransportMedium::Ethernet:
            return {ConnectionKind::Ethernet};
        case QNetworkInformation::TransportMedium::WiFi:
            return {ConnectionKind::Wifi};
        case QNetworkInformation::TransportMedium::Cellular:
            return {ConnectionKind::Mobile};
        case QNetworkInformation::TransportMedium::Bluetooth:
            return {ConnectionKind::Bluetooth};
        case QNetworkInformation::TransportMedium::Unknown:
            break;
    }
    // A connection over an unknown medium is still a connection, so it is Other and not an error.
    // This source never reports Vpn.
    return {ConnectionKind::Other};
}

}  // namespace

QCoro::Task<ConnectivityReading> NetworkInformationSource::checkConnectivity() {
    // An exception from readNow is stored in the task, so the caller meets it at co_await and not
    // at the call.
    co_return readNow();
}

}  // namespace nelvo
