#pragma once

#include <string>
#include <vector>

namespace nelvo::host::win32 {

// GetCommandLineW split by CommandLineToArgvW, without the program path, each argument as UTF-8
// (an argument that does not convert becomes "" in its place).
std::vector<std::string> collectCommandLineArguments();

}  // namespace nelvo::host::win32
