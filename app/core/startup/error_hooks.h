#pragma once

#include <exception>
#include <functional>

namespace nelvo {

// Routes Qt's own warnings and errors into the "App" logger (critical messages at ERROR as
// "framework.error" with their context, warnings at WARN) and logs an exception that reaches
// std::terminate as FATAL "unhandled.zone_error" before the process ends. Installed once.
void installErrorHooks();

// Logs an exception that escaped an event handler: FATAL "platform.dispatch_error".
void reportPlatformDispatchError(std::exception_ptr error);

// Delivers an event through `deliver`; an exception that escapes it is reported as above and the
// event counts as handled (true).
bool deliverGuarded(const std::function<bool()>& deliver);

// Runs `body`; an exception that escapes it is logged as FATAL "unhandled.zone_error" and does not
// propagate.
void runGuarded(const std::function<void()>& body);

}  // namespace nelvo
