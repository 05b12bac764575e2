#!/usr/bin/env bash
# The set-up check must catch the gap that once stopped a fresh machine at configure: Qt's OpenGL
# development files come only as a Recommends of qt6-base-dev, so a list without them must fail.
#   check_setup_packages_test.sh BUILD_DIR
set -uo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=$1
if ! command -v dpkg >/dev/null 2>&1 || ! command -v apt-cache >/dev/null 2>&1; then
    echo "no dpkg/apt-cache here"
    exit 77
fi
list=$(mktemp)
trap 'rm -f "$list"' EXIT
sed -n '/^packages=(/,/^)/p' "$root/scripts/setup-deps.sh" | sed -e '1d' -e '$d' |
    tr -s ' \t\n' '\n' | grep -vx 'libqt6opengl6-dev' >"$list"

output=$("$root/scripts/check-setup-packages.sh" --packages "$list" "$build" 2>&1)
status=$?
echo "$output"
if [ "$status" -ne 1 ]; then
    echo "FAIL: a list without libqt6opengl6-dev gave status $status, not 1"
    exit 1
fi
if ! echo "$output" | grep -q 'libqt6opengl6-dev (for .*Qt6OpenGLConfig.cmake)'; then
    echo "FAIL: the refusal does not name libqt6opengl6-dev and the configuration it owns"
    exit 1
fi
echo "ok"
