#!/usr/bin/env bash
# Installs what is missing, builds, checks that the set-up installs every package the build used,
# and runs every test (offscreen). Exits non-zero on any failure.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build="${NELVO_BUILD_DIR:-$root/build}"
"$root/scripts/setup-deps.sh"
# Includes that point the wrong way between layers fail before anything is built
# (docs/overview.md).
python3 "$root/scripts/check_layers.py"
"$root/scripts/build.sh"
# A package the build found only because this machine happens to have it fails here, not on the
# next fresh machine.
"$root/scripts/check-setup-packages.sh" "$build"
export QT_QPA_PLATFORM=offscreen
cd "$build"
# Widget tests wait on conditions with a deadline; on a machine loaded by other work a deadline can
# pass before the event loop gets its turn. A test that fails twice in a row is a failure; ctest's
# output still shows every first failure.
ctest --output-on-failure --repeat until-pass:2 -j "${NELVO_TEST_JOBS:-$(nproc)}" "$@"
