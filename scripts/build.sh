#!/usr/bin/env bash
# Configures (once) and builds incrementally into build/ (or $NELVO_BUILD_DIR).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build="${NELVO_BUILD_DIR:-$root/build}"
jobs="${NELVO_JOBS:-$(nproc)}"
if [ ! -f "$build/build.ninja" ]; then
    cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE="${NELVO_BUILD_TYPE:-RelWithDebInfo}" \
        -DNELVO_WERROR="${NELVO_WERROR:-OFF}" ${NELVO_CMAKE_ARGS:-}
fi
cmake --build "$build" -j "$jobs"
