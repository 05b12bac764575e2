/*
 * Builds an entry's one-line text: level and logger name, event, then the data members and the
 * error where present.
 */
#include "core/logging/nelvo_log_entry.h"

#include "core/json/json_text.h"

namespace nelvo {

std::string NelvoLogEntry::formatted() const {
    std::string line;
    line.reserve(64 + event.size());
    line += '[';
    line += logLevelLabel(level);
    line += "] ";
    line += loggerName;
    line += ": ";
    line += event;
    if (data.is_object() && !data.empty()) {
        line += " | ";
        bool first = true;
        for (const auto& [key, value] : data.items()) {
            if (value.is_null()) {
                continue;
            }
            // A flag rather than an index, since skipped nulls must leave no separator:
            // {"a":null,"b":2} gives "b=2".
            if (!first) {
                line += ", ";
            }
            first = false;
            line += key;
            line += '=';
            line += jsonValueText(value);
        }
    }
    if (error) {
        line += " | error=";
        line += *error;
    }
    return line;
}

}  // namespace nelvo
