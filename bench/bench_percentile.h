#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

namespace nelvo::bench {

// The sample below which the share `q` (0 to 1) of the samples lie; q = 1 gives the largest.
inline double percentile(std::vector<double> samples, double q) {
    if (samples.empty()) {
        return 0;
    }
    std::sort(samples.begin(), samples.end());
    const auto index = static_cast<std::size_t>(q * static_cast<double>(samples.size()));
    return samples[std::min(samples.size() - 1, index)];
}

}  // namespace nelvo::bench
