#!/usr/bin/env bash
# Installs what is missing, builds, and starts nelvo_pos.
#   scripts/run.sh                 against the local service (seeded shop), unless a real service is
#                                  named by NELVO_API_BASE_URL or the build setting NELVO_API_BASE_URL
#   scripts/run.sh --test-service  against the local service, whatever is configured
#   scripts/run.sh --reset-shop    the local service starts a fresh shop (the old one is removed)
# The local service keeps its shop in the user's data folder (NELVO_SHOP_STATE names another file),
# so a restart finds the sales, stock and drawer as they were left.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build="${NELVO_BUILD_DIR:-$root/build}"
"$root/scripts/setup-deps.sh"
"$root/scripts/build.sh"

# The build's own address, unless it is still the placeholder that names no real host.
configured_url() {
    local built
    built=$(sed -n 's/^NELVO_API_BASE_URL:STRING=//p' "$build/CMakeCache.txt" 2>/dev/null || true)
    case "$built" in
        "" | *.invalid/* | *.invalid) ;;
        *) echo "$built" ;;
    esac
}

local_service=0
reset_shop=0
for argument in "$@"; do
    case "$argument" in
        --test-service) local_service=1 ;;
        --reset-shop) reset_shop=1 ;;
        *)
            echo "run: unknown option $argument (use --test-service or --reset-shop)" >&2
            exit 2
            ;;
    esac
done
if [ "$local_service" = 0 ] && [ -z "${NELVO_API_BASE_URL:-}" ] && [ -z "$(configured_url)" ]; then
    local_service=1
fi

if [ "$local_service" = 1 ]; then
    port="${NELVO_TEST_SERVICE_PORT:-8787}"
    shop_state="${NELVO_SHOP_STATE:-${XDG_DATA_HOME:-$HOME/.local/share}/nelvo_pos/nelvo_pos/local-service/shop.json}"
    service_options=(--shop --state "$shop_state")
    if [ "$reset_shop" = 1 ]; then
        service_options+=(--reset)
        echo "run: starting a fresh shop"
    fi
    "$build/tests/nelvo_fake_service" "$port" "${service_options[@]}" &
    service_pid=$!
    trap 'kill $service_pid 2>/dev/null || true' EXIT
    export NELVO_API_BASE_URL="http://127.0.0.1:$port/api/v1/"
    for _ in $(seq 50); do
        kill -0 "$service_pid" 2>/dev/null || {
            echo "run: the local service did not start (is port $port taken? set NELVO_TEST_SERVICE_PORT)" >&2
            exit 1
        }
        curl -s -o /dev/null "$NELVO_API_BASE_URL" && break
        sleep 0.1
    done
    echo "run: local service at $NELVO_API_BASE_URL (shop kept in $shop_state)"
    echo "run: sign in with store code ACME, user owner@acme.test, password acme-owner-2025"
    echo "run: (or create a business from the sign-in page)"
else
    echo "run: service at ${NELVO_API_BASE_URL:-$(configured_url)}"
fi

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
    if command -v xvfb-run >/dev/null 2>&1; then
        echo "run: no display; starting under xvfb-run (screen 1920x1080)"
        # Not exec: the local service is stopped when the application ends.
        xvfb-run -a -s "-screen 0 1920x1080x24" "$build/host/nelvo_pos"
        exit $?
    fi
    echo "run: no display. Install xvfb and run: xvfb-run -a scripts/run.sh" >&2
    exit 1
fi
"$build/host/nelvo_pos"
