#pragma once

#include "core/errors/nelvo_api_exception.h"
#include "core/network/http_failure.h"
#include "core/time/clock.h"

#include <QString>

#include <chrono>
#include <optional>

namespace nelvo {

// The NelvoApiException that a failure of the HTTP client becomes: time-outs as
// "connection_timeout" and other connection failures as "connection_error" (both transient,
// without status); answers with their status, the body's "message" and "error_code" (or codes and
// messages by status), the field errors of "errors" that are lists, transient for 5xx and 429, and
// the "retry-after" header.
NelvoApiException toNelvoApiException(const HttpFailure& failure, const Clock& clock = SystemClock::shared());

// A "retry-after" value: whole seconds (clamped to 0 .. 3,600), or a date and time (ISO-8601 or the
// HTTP date form) as the time until then, zero when past; anything else gives nothing.
std::optional<std::chrono::milliseconds> parseRetryAfter(const std::optional<QString>& value,
                                                         const Clock& clock = SystemClock::shared());

}  // namespace nelvo
