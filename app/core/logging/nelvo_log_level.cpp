/*
 * Gives each log level three fixed forms: a short label, a severity number and a qualified name.
 * The switches are independent, so a new level needs a case in all three.
 */
#include "core/logging/nelvo_log_level.h"

namespace nelvo {

// NelvoLogEntry::formatted puts this label in brackets; warning is shortened to WARN here but
// spelled out in logLevelText.
std::string_view logLevelLabel(NelvoLogLevel level) {
    switch (level) {
        case NelvoLogLevel::verbose:
            return "VERBOSE";
        case NelvoLogLevel::debug:
            return "DEBUG";
        case NelvoLogLevel::info:
            return "INFO";
        case NelvoLogLevel::warning:
            return "WARN";
        case NelvoLogLevel::error:
            return "ERROR";
        case NelvoLogLevel::fatal:
            return "FATAL";
    }
    return "UNKNOWN";
}

// These numbers rise with the level but are not the enum's own values, which the logger compares
// against its minimum.
int logLevelSeverity(NelvoLogLevel level) {
    switch (level) {
        case NelvoLogLevel::verbose:
            return 300;
        case NelvoLogLevel::debug:
            return 500;
        case NelvoLogLevel::info:
            return 800;
        case NelvoLogLevel::warning:
            return 900;
        case NelvoLogLevel::error:
            return 1000;
        case NelvoLogLevel::fatal:
            return 1200;
    }
    // Below every real level, for a value outside the enumerators.
    return 0;
}

std::string_view logLevelText(NelvoLogLevel level) {
    switch (level) {
        case NelvoLogLevel::verbose:
            return "NelvoLogLevel.verbose";
        case NelvoLogLevel::debug:
            return "NelvoLogLevel.debug";
        case NelvoLogLevel::info:
            return "NelvoLogLevel.info";
        case NelvoLogLevel::warning:
            return "NelvoLogLevel.warning";
        case NelvoLogLevel::error:
            return "NelvoLogLevel.error";
        case NelvoLogLevel::fatal:
            return "NelvoLogLevel.fatal";
    }
    return "NelvoLogLevel.unknown";
}

}  // namespace nelvo
