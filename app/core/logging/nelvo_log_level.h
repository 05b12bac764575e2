#pragma once

#include <string_view>

namespace nelvo {

enum class NelvoLogLevel { verbose = 0, debug = 1, info = 2, warning = 3, error = 4, fatal = 5 };

// "VERBOSE", "DEBUG", "INFO", "WARN", "ERROR", "FATAL".
std::string_view logLevelLabel(NelvoLogLevel level);
// The severity the developer log receives: 300, 500, 800, 900, 1000, 1200.
int logLevelSeverity(NelvoLogLevel level);
// "NelvoLogLevel." followed by the level's name.
std::string_view logLevelText(NelvoLogLevel level);

}  // namespace nelvo
