#pragma once

#include <string>
#include <vector>

namespace nelvo {

// Entry of the application module. The host calls it once, after it has created the main window
// and registered the platform services; `args` are the command-line arguments as UTF-8, without
// the program path. The module reads none of them.
void appMain(const std::vector<std::string>& args);

}  // namespace nelvo
