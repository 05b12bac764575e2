#!/usr/bin/env bash
# Configures (once) and builds incrementally into build/ (or $NELVO_BUILD_DIR).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build="${NELVO_BUILD_DIR:-$root/build}"
jobs="${NELVO_JOBS:-$(nproc)}"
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
cmake --build "$build" -j "$jobs"
