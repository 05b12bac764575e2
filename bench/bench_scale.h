#pragma once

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

// Sizes times NELVO_BENCH_SCALE (a whole number, 1 unless given) measure a shop ten times as large
// with the same benchmarks.
inline int scaleFactor() {
    static const int factor = std::max(1, qEnvironmentVariableIntValue("NELVO_BENCH_SCALE"));
    return factor;
}

template <typename N>
N scaled(N full) {
    return smokeRun() ? std::max<N>(N(1), N(full / 100)) : N(full * scaleFactor());
}

}  // namespace nelvo::bench
