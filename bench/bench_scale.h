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

template <typename N>
N scaled(N full) {
    return smokeRun() ? std::max<N>(N(1), N(full / 100)) : full;
}

}  // namespace nelvo::bench
