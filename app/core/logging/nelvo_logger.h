#pragma once

#include "core/json/json.h"
#include "core/logging/nelvo_log_entry.h"

#include <exception>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace nelvo {

// A named logger. Entries below WARN are dropped before any work is done; kept entries go to the
// process-wide buffer (the newest 500) and to the developer log (standard error unless a sink is
// installed). Logging never throws. Never put secrets into `data`: pass it through redactSecrets
// when it holds values from outside.
class NelvoLogger {
public:
    explicit NelvoLogger(std::string name) : name_(std::move(name)) {}

    const std::string& name() const { return name_; }

    void debug(std::string_view event, const Json& data = nullptr) const;
    void info(std::string_view event, const Json& data = nullptr) const;
    void warning(std::string_view event, const Json& data = nullptr, std::optional<std::string> error = {},
                 std::string_view stackTrace = {}) const;
    void error(std::string_view event, const Json& data = nullptr, std::optional<std::string> error = {},
               std::string_view stackTrace = {}) const;
    void fatal(std::string_view event, const Json& data = nullptr, std::optional<std::string> error = {},
               std::string_view stackTrace = {}) const;

private:
    void write(NelvoLogLevel level, std::string_view event, const Json& data,
               std::optional<std::string> error, std::string_view stackTrace) const;

    std::string name_;
};

// The text of an exception for the error part of a log line.
std::string errorText(const std::exception& e);
std::string errorText(const std::exception_ptr& e);

// A copy of `data` where every member whose name suggests a secret (token, password, secret, key,
// authorization, cookie, passcode, pin) reads "[REDACTED]", at every depth.
Json redactSecrets(const Json& data);

// The process-wide record of kept entries, oldest first, at most 500.
namespace log_buffer {
inline constexpr std::size_t kCapacity = 500;
std::vector<NelvoLogEntry> snapshot();
void clearForTests();
}  // namespace log_buffer

// Where kept lines go besides the buffer. The default writes them to standard error.
struct DeveloperLogRecord {
    std::string line;
    std::string loggerName;
    int severity = 0;
    std::optional<std::string> error;
    std::string stackTrace;
    DateTime time;
};
using DeveloperLogSink = std::function<void(const DeveloperLogRecord&)>;
// Installs a sink and returns the previous one.
DeveloperLogSink setDeveloperLogSink(DeveloperLogSink sink);

// The clock that stamps entries (tests fix it).
void setLogClock(const Clock* clock);

}  // namespace nelvo
