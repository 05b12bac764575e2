/*
 * Decides whether a failed request is worth repeating, first by the kind of failure and, for an
 * unknown kind, by its cause. A cause is judged by its type, and by its text when the type tells
 * nothing.
 */
#include "core/errors/network_error_checks.h"

namespace nelvo {

bool isRetryableConnectionError(const HttpFailure& failure) {
    switch (failure.kind()) {
        case HttpFailureKind::ConnectionTimeout:
        case HttpFailureKind::SendTimeout:
        case HttpFailureKind::ReceiveTimeout:
        case HttpFailureKind::ConnectionError:
            return true;
        case HttpFailureKind::Unknown:
            return isRetryableUnknownNetworkError(failure.cause());
        case HttpFailureKind::BadResponse:
        case HttpFailureKind::BadCertificate:
        case HttpFailureKind::Cancel:
            return false;
    }
    // Reached only by a value outside the enumerators above; the switch has no default, so
    // compilers can warn when a new kind is not handled.
    return false;
}

bool isRetryableNetworkError(const HttpFailure& failure) {
    if (failure.kind() == HttpFailureKind::BadResponse) {
        // 503 is retryable here, 429 is not, although toNelvoApiException marks both as transient.
        // A bad response without an answer attached is not retryable.
        return failure.response() && failure.response()->status >= 500;
    }
    return isRetryableConnectionError(failure);
}

bool isRetryableUnknownNetworkError(const HttpFailureCause& cause) {
    switch (cause.type) {
        case HttpFailureCause::Type::Socket:
        case HttpFailureCause::Type::Tls:
        case HttpFailureCause::Type::HttpProtocol:
            return true;
        case HttpFailureCause::Type::None:
        case HttpFailureCause::Type::Other:
            break;
    }
    return isRetryableUnknownNetworkError(cause.text);
}

bool isRetryableUnknownNetworkError(const QString& errorText) {
    // Lowered because the markers are in lower case; an empty text names no fault and is not
    // retryable.
    const QString text = errorText.trimmed().toLower();
    if (text.isEmpty()) {
        return false;
    }
    static const char* const kMarkers[] = {"handshakeexception",
                                           "connection terminated during handshake",
                                           "connection reset by peer",
                                           "connection closed before full header was received",
                                           "software caused connection abort",
                                           "connection abort",
                                           "broken pipe"};
    for (const char* marker : kMarkers) {
        if (text.contains(QLatin1String(marker))) {
            return true;
        }
    }
    return false;
}

}  // namespace nelvo
