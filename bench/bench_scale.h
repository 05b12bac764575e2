#pragma once

#include <QString>
#include <QtGlobal>

#include <algorithm>
#include <cstddef>

namespace nelvo::bench {

// The data sizes the figures in docs/performance.md were measured at, cut a hundredfold in a smoke
// run (NELVO_BENCH_SMOKE=1): ctest runs every benchmark once that way, so a benchmark that crashes
// or needs a service nobody registered fails the build's tests instead of the next measuring run.
inline bool smokeRun() {
    static const bool smoke = qEnvironmentVariableIntValue("NELVO_BENCH_SMOKE") != 0;
    return smoke;
}

// Sizes times NELVO_BENCH_SCALE (1 unless given; a fraction such as 0.1 too) measure a shop ten
// times as large, or a tenth of it, with the same benchmarks.
inline double scaleFactor() {
    static const double factor = [] {
        bool read = false;
        const double given = qEnvironmentVariable("NELVO_BENCH_SCALE").toDouble(&read);
        return read && given > 0 ? given : 1.0;
    }();
    return factor;
}

template <typename N>
N scaled(N full) {
    return smokeRun() ? std::max<N>(N(1), N(full / 100)) : std::max<N>(N(1), N(double(full) * scaleFactor()));
}

}  // namespace nelvo::bench
