/*
 * Filters, redacts and records log events, then hands them on. Each level's method calls write,
 * which drops levels below the minimum, stores an entry in a bounded buffer and passes a record of
 * it to the sink, or to standard error when none is set. Buffer, sink and clock are shared by all
 * loggers and guarded by one mutex, which is released before the sink runs.
 */
#include "core/logging/nelvo_logger.h"

#include "core/logging/secret_names.h"

#include <cstdio>
#include <deque>
#include <mutex>

namespace nelvo {

namespace {

// Debug and info events fall below this and are dropped before any redaction or buffering.
constexpr NelvoLogLevel kMinimumLevel = NelvoLogLevel::warning;

struct LogState {
    std::mutex mutex;
    std::deque<NelvoLogEntry> buffer;
    DeveloperLogSink sink;
    const Clock* clock = &SystemClock::shared();
};

LogState& state() {
    // A local static is built on first use, so logging works even during another file's static
    // initialisation.
    static LogState s;
    return s;
}

void writeToStandardError(const DeveloperLogRecord& record) {
    std::string text = record.line;
    text += '\n';
    if (!record.stackTrace.empty()) {
        text += record.stackTrace;
        text += '\n';
    }
    // One call for line and stack trace, so another thread's output does not land between them.
    std::fputs(text.c_str(), stderr);
}

// Error texts from the network layer quote the URL, query and all.
std::optional<std::string> redactedText(std::optional<std::string> text) {
    if (text) {
        *text = redactQuerySecrets(*text);
    }
    return text;
}

}  // namespace

void NelvoLogger::debug(std::string_view event, const Json& data) const {
    write(NelvoLogLevel::debug, event, data, std::nullopt, {});
}

void NelvoLogger::info(std::string_view event, const Json& data) const {
    write(NelvoLogLevel::info, event, data, std::nullopt, {});
}

void NelvoLogger::warning(std::string_view event, const Json& data, std::optional<std::string> error,
                          std::string_view stackTrace) const {
    write(NelvoLogLevel::warning, event, data, std::move(error), stackTrace);
}

void NelvoLogger::error(std::string_view event, const Json& data, std::optional<std::string> error,
                        std::string_view stackTrace) const {
    write(NelvoLogLevel::error, event, data, std::move(error), stackTrace);
}

void NelvoLogger::fatal(std::string_view event, const Json& data, std::optional<std::string> error,
                        std::string_view stackTrace) const {
    write(NelvoLogLevel::fatal, event, data, std::move(error), stackTrace);
}

void NelvoLogger::write(NelvoLogLevel level, std::string_view event, const Json& data,
                        std::optional<std::string> error, std::string_view stackTrace) const {
    // Relies on the enumerators rising with severity.
    if (static_cast<int>(level) < static_cast<int>(kMinimumLevel)) {
        return;
    }
    try {
        LogState& s = state();
        DeveloperLogRecord record;
        DeveloperLogSink sink;
        {
            std::lock_guard lock(s.mutex);
            // Redacted here, once for every caller, so no caller can forget it.
            NelvoLogEntry entry{
                DateTime::now(*s.clock),       level, name_, std::string(event), redactSecrets(data),
                redactedText(std::move(error))};
            // The oldest entry goes first, so the buffer stays within kCapacity.
            if (s.buffer.size() >= log_buffer::kCapacity) {
                s.buffer.pop_front();
            }
            s.buffer.push_back(std::move(entry));
            // The local entry has been moved from, so the record is built from the stored one, and
            // under the lock, since another thread could evict it.
            const NelvoLogEntry& kept = s.buffer.back();
            record = DeveloperLogRecord{
                kept.formatted(), name_, logLevelSeverity(level), kept.error, redactQuerySecrets(stackTrace),
                kept.time};
            // Copied so that it can run without the lock: a sink that logs would otherwise
            // deadlock on the mutex. A thread may therefore still call the old sink shortly after
            // it was replaced.
            sink = s.sink;
        }
        if (sink) {
            sink(record);
        } else {
            writeToStandardError(record);
        }
    } catch (...) {
        // Logging must never take the caller down.
    }
}

std::string errorText(const std::exception& e) {
    return e.what();
}

std::string errorText(const std::exception_ptr& e) {
    if (!e) {
        return "unknown error";
    }
    try {
        std::rethrow_exception(e);
    } catch (const std::exception& ex) {
        return ex.what();
    } catch (...) {
        return "unknown error";
    }
}

Json redactSecrets(const Json& data) {
    if (data.is_object()) {
        Json out = Json::object();
        for (const auto& [key, value] : data.items()) {
            // A flag that tells whether a secret is needed is no secret itself.
            const bool hidden = isSecretName(key) && !value.is_null() && !value.is_boolean();
            // An object or array under a secret name is replaced whole, not searched.
            out[key] = hidden ? Json(kRedacted) : redactSecrets(value);
        }
        return out;
    }
    if (data.is_array()) {
        Json out = Json::array();
        for (const Json& item : data) {
            out.push_back(redactSecrets(item));
        }
        return out;
    }
    if (data.is_string()) {
        // Strings under ordinary names, in arrays or on their own may still carry a URL with
        // secrets in its query.
        return redactQuerySecrets(data.get_ref<const std::string&>());
    }
    return data;
}

namespace log_buffer {

std::vector<NelvoLogEntry> snapshot() {
    LogState& s = state();
    std::lock_guard lock(s.mutex);
    return {s.buffer.begin(), s.buffer.end()};
}

void clearForTests() {
    LogState& s = state();
    std::lock_guard lock(s.mutex);
    s.buffer.clear();
}

}  // namespace log_buffer

DeveloperLogSink setDeveloperLogSink(DeveloperLogSink sink) {
    LogState& s = state();
    std::lock_guard lock(s.mutex);
    // The swap leaves the previous sink in the parameter, so the caller gets it back and can
    // restore it.
    std::swap(s.sink, sink);
    return sink;
}

void setLogClock(const Clock* clock) {
    LogState& s = state();
    std::lock_guard lock(s.mutex);
    // Only the pointer is kept, so the clock has to outlive its use; null brings back the system
    // clock.
    s.clock = clock ? clock : &SystemClock::shared();
}

}  // namespace nelvo
