#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test (offscreen). Exits non-zero on any failure.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build="${NELVO_BUILD_DIR:-$root/build}"
"$root/scripts/setup-deps.sh"
"$root/scripts/build.sh"
export QT_QPA_PLATFORM=offscreen
cd "$build"
ctest --output-on-failure -j "${NELVO_TEST_JOBS:-$(nproc)}" "$@"
