#pragma once

#include "core/network/http_failure.h"

#include <QString>

namespace nelvo {

// Time-outs and connection errors; an unknown failure whose cause is a network fault. Bad
// responses, rejected certificates and cancels are not.
bool isRetryableConnectionError(const HttpFailure& failure);
// The same, and also bad responses of status 500 or more. The retry step of the REST client uses
// this one.
bool isRetryableNetworkError(const HttpFailure& failure);
// A socket, TLS or HTTP protocol fault of the platform; otherwise a text that names one of the
// known transient faults ("connection reset by peer", "broken pipe", ...).
bool isRetryableUnknownNetworkError(const HttpFailureCause& cause);
bool isRetryableUnknownNetworkError(const QString& errorText);

}  // namespace nelvo
