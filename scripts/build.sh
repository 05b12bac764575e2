#!/usr/bin/env bash
# Configures (once) and builds incrementally into build/ (or $NELVO_BUILD_DIR).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build="${NELVO_BUILD_DIR:-$root/build}"
# The widget tests' translation units take up to 2 GB each to compile; more jobs than memory allows
# get compilers killed on a many-core machine with a cold cache.
mem_jobs=$(awk '/^MemAvailable:/ { j = int($2 / (2 * 1024 * 1024)); print (j < 1 ? 1 : j) }' /proc/meminfo)
jobs="${NELVO_JOBS:-$(( $(nproc) < mem_jobs ? $(nproc) : mem_jobs ))}"
# Relative paths and no working-folder hash let ccache serve a fresh clone in another folder (CI)
# from what earlier builds compiled.
export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$root}"
export CCACHE_NOHASHDIR=1
if [ ! -f "$build/build.ninja" ]; then
    cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE="${NELVO_BUILD_TYPE:-RelWithDebInfo}" \
        -DNELVO_WERROR="${NELVO_WERROR:-OFF}" ${NELVO_CMAKE_ARGS:-}
fi
# CMake 3.25's automoc can miss a Q_OBJECT header that a glob picked up after the first build;
# dropping its timestamp makes it rescan (a few seconds).
rm -f "$build"/*/*_autogen/timestamp
# NELVO_BUILD_TARGETS (space separated) builds only those targets and what they need.
targets=()
for target in ${NELVO_BUILD_TARGETS:-}; do
    targets+=(--target "$target")
done
cmake --build "$build" -j "$jobs" "${targets[@]}"
