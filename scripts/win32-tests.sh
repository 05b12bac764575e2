#!/usr/bin/env bash
# Builds the Qt-free Windows code paths and their tests with mingw-w64 and runs them under Wine, in a
# private prefix inside the build folder. Usage: scripts/win32-tests.sh [build-folder]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build="${1:-${NELVO_BUILD_DIR:-$root/build}/win32}"
wine="${NELVO_WINE:-$(command -v wine64 || echo /usr/lib/wine/wine64)}"
if [ ! -x "$wine" ] || ! command -v x86_64-w64-mingw32-g++-posix >/dev/null; then
    echo "win32 tests: mingw-w64 or Wine is missing (scripts/setup-deps.sh installs them)" >&2
    exit 1
fi
export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$root}"
export CCACHE_NOHASHDIR=1
if [ ! -f "$build/build.ninja" ]; then
    cmake -S "$root/tests/win32" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_TOOLCHAIN_FILE="$root/cmake/toolchains/mingw-w64-x86_64.cmake" \
        -DNELVO_WERROR="${NELVO_WERROR:-OFF}" >/dev/null
fi
cmake --build "$build" -j "${NELVO_JOBS:-2}"

export WINEPREFIX="$build/wineprefix"
export WINEDEBUG=-all
# No display and no Mono or Gecko prompts: the tests need neither.
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
unset DISPLAY
if [ ! -f "$WINEPREFIX/system.reg" ]; then
    "$wine" wineboot --init >/dev/null 2>&1 || true
fi
status=0
"$wine" "$build/nelvo_win32_tests.exe" --gtest_color=no || status=$?
"${wine%64}server" -k 2>/dev/null || wineserver -k 2>/dev/null || true
exit $status
