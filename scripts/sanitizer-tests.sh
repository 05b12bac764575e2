#!/usr/bin/env bash
# Builds the application library and the sale, checkout, sync, reliability and acceptance test
# executables (and nothing else) with AddressSanitizer and UndefinedBehaviorSanitizer in a tree of
# their own, and runs their tests.
#   scripts/sanitizer-tests.sh [--build-only] [build-folder]
# The tree defaults to build/sanitizers. A test that fails twice in a row fails the run, as in
# scripts/test.sh; a sanitizer report fails it even when the second run passed, so a fault that
# shows once in many runs is not retried away.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build_only=0
if [ "${1:-}" = "--build-only" ]; then
    build_only=1
    shift
fi
build="${1:-${NELVO_BUILD_DIR:-$root/build}/sanitizers}"
NELVO_BUILD_DIR="$build" NELVO_CMAKE_ARGS="-DNELVO_SANITIZE=ON -DNELVO_BUILD_BENCH=OFF" \
    NELVO_BUILD_TARGETS=sanitized_suites "$root/scripts/build.sh"
if [ "$build_only" = 1 ]; then
    exit 0
fi

reports="$build/sanitizer-reports"
rm -rf "$reports"
mkdir -p "$reports"
# Leaks are not checked: objects handed to the event loop for deletion and Qt's own caches are still
# held at exit.
export ASAN_OPTIONS="detect_leaks=0:log_path=$reports/asan"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1:log_path=$reports/ubsan"
export QT_QPA_PLATFORM=offscreen
status=0
ctest --test-dir "$build" --output-on-failure --repeat until-pass:2 -j "${NELVO_SANITIZER_TEST_JOBS:-4}" || status=$?
if [ -n "$(ls -A "$reports")" ]; then
    for report in "$reports"/*; do
        echo "== $report"
        cat "$report"
    done
    echo "sanitizer tests: $(ls "$reports" | wc -l) sanitizer report(s)" >&2
    status=1
fi
exit $status
