#pragma once

#include <string>
#include <vector>

namespace nelvo::host {

// The command-line arguments without the program path, as UTF-8. On Windows they are read again
// from the process's wide command line; elsewhere `argv` already holds UTF-8 bytes.
std::vector<std::string> collectEntrypointArguments(int argc, char** argv);

}  // namespace nelvo::host
