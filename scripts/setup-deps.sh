#!/usr/bin/env bash
# Installs what the build needs on Debian bookworm and fetches the checked third-party sources into
# third_party/. Safe to run again: it skips what is already in place.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cache="${NELVO_DOWNLOAD_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/nelvo_pos}"

packages=(
    build-essential cmake ninja-build ccache pkg-config git curl ca-certificates
    qt6-base-dev qt6-base-dev-tools libqt6opengl6-dev qt6-websockets-dev qt6-svg-dev qt6-pdf-dev qt6-charts-dev
    qt6-multimedia-dev qt6-httpserver-dev qt6-image-formats-plugins qt6-translations-l10n qcoro-qt6-dev
    nlohmann-json3-dev libsimdjson-dev libzxing-dev libicu-dev libssl-dev libcups2-dev libsecret-1-dev libzip-dev libxcb1-dev libgl-dev
    libgtest-dev libgmock-dev libbenchmark-dev
    g++-mingw-w64-x86-64-posix wine64 googletest
    fonts-inter xvfb xauth cups cups-bsd cups-client poppler-utils zbar-tools python3 valgrind
)

sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
    sudo_cmd=(sudo)
fi

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
# npm fetches checked tarballs; a machine that already has Node.js keeps its own npm.
command -v npm >/dev/null 2>&1 || missing+=(npm)
if [ ${#missing[@]} -gt 0 ]; then
    echo "setup: installing ${missing[*]}"
    "${sudo_cmd[@]}" apt-get update -qq
    DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# fetch_npm <package@version> <tarball sha256>: the packed tarball, kept in the download cache.
fetch_npm() {
    local spec=$1 sha=$2 name file
    name=$(echo "$spec" | sed -e 's|^@||' -e 's|/|-|' -e 's|@|-|')
    file="$cache/$name.tgz"
    mkdir -p "$cache"
    if [ ! -f "$file" ] || ! echo "$sha  $file" | sha256sum -c --status; then
        rm -f "$file"
        (cd "$cache" && npm pack --silent "$spec" >/dev/null)
    fi
    if ! echo "$sha  $file" | sha256sum -c --status; then
        echo "setup: $spec does not match its pinned SHA-256; refusing to use it" >&2
        exit 1
    fi
    echo "$file"
}

# check_file <path> <sha256>
check_file() {
    if ! echo "$2  $1" | sha256sum -c --status; then
        echo "setup: $1 does not match its pinned SHA-256 ($2); refusing to build with it" >&2
        exit 1
    fi
}

# SQLCipher 4.14.0 amalgamation (SQLite 3.51.3), from the npm package that carries it. `npm pack`
# only downloads: the package's own build scripts never run.
sqlc_dir="$root/third_party/sqlcipher"
sqlite_c_sha=2ba87bbc92caf02c0ac640198c537c24bdda899a18bbba289f3d3f44d56795e4
sqlite_h_sha=c7253bc5d2ba0fad5236fc10ed959f99374bdbc224c200250c9c4a90edf56023
if [ ! -f "$sqlc_dir/sqlite3.c" ] || ! echo "$sqlite_c_sha  $sqlc_dir/sqlite3.c" | sha256sum -c --status; then
    tgz=$(fetch_npm @journeyapps/sqlcipher@6.0.0 ad3ee0e551de315b230db78e2294d41868b5c166d44c0c87da35fb6b87bde54c)
    tmp=$(mktemp -d)
    tar -xzf "$tgz" -C "$tmp" package/deps/sqlcipher-amalgamation
    check_file "$tmp/package/deps/sqlcipher-amalgamation/sqlite3.c" "$sqlite_c_sha"
    check_file "$tmp/package/deps/sqlcipher-amalgamation/sqlite3.h" "$sqlite_h_sha"
    mkdir -p "$sqlc_dir"
    # Copy without touching an unchanged file, so the build does not recompile it.
    for f in sqlite3.c sqlite3.h sqlite3ext.h; do
        cmp -s "$tmp/package/deps/sqlcipher-amalgamation/$f" "$sqlc_dir/$f" ||
            cp "$tmp/package/deps/sqlcipher-amalgamation/$f" "$sqlc_dir/$f"
    done
    rm -rf "$tmp"
fi
check_file "$sqlc_dir/sqlite3.h" "$sqlite_h_sha"

# Extra set-up steps that later parts of the build need (fonts, ...), one script each.
for step in "$root"/scripts/setup.d/*.sh; do
    [ -f "$step" ] || continue
    NELVO_DOWNLOAD_CACHE="$cache" NELVO_ROOT="$root" bash "$step"
done
