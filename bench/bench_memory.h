#pragma once

#include <fstream>
#include <string>

namespace nelvo::bench {

// The process's resident size now (VmRSS), in megabytes; 0 where /proc is not there.
inline double residentMegabytes() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) == 0) {
            return std::stod(line.substr(6)) / 1024.0;
        }
    }
    return 0;
}

}  // namespace nelvo::bench
