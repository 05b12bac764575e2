#include "core/logging/nelvo_logger.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <deque>
#include <mutex>

namespace nelvo {

namespace {

constexpr NelvoLogLevel kMinimumLevel = NelvoLogLevel::warning;

struct LogState {
    std::mutex mutex;
    std::deque<NelvoLogEntry> buffer;
    DeveloperLogSink sink;
    const Clock* clock = &SystemClock::shared();
};

LogState& state() {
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
    std::fputs(text.c_str(), stderr);
}

bool looksSecret(std::string_view key) {
    std::string normal;
    for (unsigned char c : key) {
        if (c != '_' && c != '-' && c != '.') {
            normal.push_back(static_cast<char>(std::tolower(c)));
        }
    }
    if (normal == "key" || normal == "pin") {
        return true;
    }
    static constexpr std::string_view kMarkers[] = {"token",         "password",    "secret", "authorization",
                                                    "cookie",        "passcode",    "apikey", "privatekey",
                                                    "encryptionkey", "databasekey", "rawkey"};
    return std::any_of(std::begin(kMarkers), std::end(kMarkers),
                       [&](std::string_view marker) { return normal.find(marker) != std::string::npos; });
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
    if (static_cast<int>(level) < static_cast<int>(kMinimumLevel)) {
        return;
    }
    try {
        LogState& s = state();
        DeveloperLogRecord record;
        DeveloperLogSink sink;
        {
            std::lock_guard lock(s.mutex);
            NelvoLogEntry entry{DateTime::now(*s.clock), level, name_,
                                std::string(event),      data,  std::move(error)};
            if (s.buffer.size() >= log_buffer::kCapacity) {
                s.buffer.pop_front();
            }
            s.buffer.push_back(std::move(entry));
            const NelvoLogEntry& kept = s.buffer.back();
            record =
                DeveloperLogRecord{kept.formatted(),        name_,    logLevelSeverity(level), kept.error,
                                   std::string(stackTrace), kept.time};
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
            out[key] = looksSecret(key) && !value.is_null() ? Json("[REDACTED]") : redactSecrets(value);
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
    std::swap(s.sink, sink);
    return sink;
}

void setLogClock(const Clock* clock) {
    LogState& s = state();
    std::lock_guard lock(s.mutex);
    s.clock = clock ? clock : &SystemClock::shared();
}

}  // namespace nelvo
