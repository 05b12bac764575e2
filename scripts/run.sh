#!/usr/bin/env bash
# Installs what is missing, builds, and starts nelvo_pos.
#   scripts/run.sh                 against the service named by NELVO_API_BASE_URL (or the build default)
#   scripts/run.sh --test-service  against the fake service on loopback, seeded for trying every screen
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build="${NELVO_BUILD_DIR:-$root/build}"
"$root/scripts/setup-deps.sh"
"$root/scripts/build.sh"

if [ "${1:-}" = "--test-service" ]; then
    port="${NELVO_TEST_SERVICE_PORT:-8787}"
    "$build/tests/nelvo_fake_service" "$port" &
    service_pid=$!
    trap 'kill $service_pid 2>/dev/null || true' EXIT
    export NELVO_API_BASE_URL="http://127.0.0.1:$port/api/v1/"
    sleep 0.5
fi

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
    if command -v xvfb-run >/dev/null 2>&1; then
        echo "run: no display; starting under xvfb-run (screen 1920x1080)"
        exec xvfb-run -a -s "-screen 0 1920x1080x24" "$build/host/nelvo_pos"
    fi
    echo "run: no display. Install xvfb and run: xvfb-run -a scripts/run.sh" >&2
    exit 1
fi
"$build/host/nelvo_pos"
