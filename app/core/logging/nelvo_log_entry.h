#pragma once

#include "core/json/json.h"
#include "core/logging/nelvo_log_level.h"
#include "core/time/date_time.h"

#include <optional>
#include <string>

namespace nelvo {

// One recorded event. `data` is a JSON object (member order kept) or null for none; members whose
// value is null are left out of the line.
struct NelvoLogEntry {
    DateTime time;
    NelvoLogLevel level = NelvoLogLevel::info;
    std::string loggerName;
    std::string event;
    Json data;
    std::optional<std::string> error;

    // "[WARN] HTTP: http.error | a=1 | error=boom"
    std::string formatted() const;
};

}  // namespace nelvo
