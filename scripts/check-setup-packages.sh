#!/usr/bin/env bash
# Fails when the build uses a Debian package that a fresh machine would not get: every package that
# owns a CMake package configuration the build loaded, or a library the build links, must be in the
# set-up list or among what that list depends on (Depends only: the set-up installs without
# recommends). A machine that already has everything installed hides such a gap; this finds it.
#   scripts/check-setup-packages.sh [--packages FILE] [BUILD_DIR]
# FILE holds the package list, one or more a line (default: the list in scripts/setup-deps.sh).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
packages_file=""
if [ "${1:-}" = "--packages" ]; then
    packages_file=$2
    shift 2
fi
build="${1:-${NELVO_BUILD_DIR:-$root/build}}"

if ! command -v dpkg >/dev/null 2>&1 || ! command -v apt-cache >/dev/null 2>&1; then
    echo "check-setup-packages: no dpkg/apt-cache here; nothing checked"
    exit 0
fi
if [ ! -f "$build/CMakeCache.txt" ] || [ ! -f "$build/build.ninja" ]; then
    echo "check-setup-packages: $build is not a configured build folder" >&2
    exit 2
fi

if [ -n "$packages_file" ]; then
    list=$(grep -v '^\s*#' "$packages_file" | tr -s ' \t\n' '\n' | grep -v '^$' | sort -u)
else
    list=$(sed -n '/^packages=(/,/^)/p' "$root/scripts/setup-deps.sh" | sed -e '1d' -e '$d' |
        tr -s ' \t\n' '\n' | grep -v '^$' | sort -u)
fi

# The closure takes seconds to compute: kept beside the build, keyed by the list and the package
# database it was computed from.
key=$( (echo "$list"; stat -c %Y /var/lib/dpkg/status /var/cache/apt/pkgcache.bin 2>/dev/null || true) |
    sha256sum | cut -d' ' -f1)
cache="$build/setup-packages-closure-${key:0:16}.txt"
if [ -f "$cache" ] && [ "$(head -1 "$cache")" = "$key" ]; then
    closure=$(tail -n +2 "$cache")
else
    # shellcheck disable=SC2086
    closure=$(apt-cache depends --recurse --no-recommends --no-suggests --no-conflicts --no-breaks \
        --no-replaces --no-enhances $list 2>/dev/null | grep -v '^ ' | sed 's/:[a-z0-9]*$//' | sort -u)
    if [ -z "$closure" ]; then
        echo "check-setup-packages: apt-cache knows none of the set-up packages (run apt-get update)" >&2
        exit 2
    fi
    { echo "$key"; echo "$closure"; } >"$cache"
fi

used=()
# CMake package configurations the build loaded.
while IFS= read -r dir; do
    for config in "$dir"/*Config.cmake "$dir"/*-config.cmake; do
        [ -f "$config" ] && used+=("$config") && break
    done
done < <(sed -n 's/^[A-Za-z0-9_]*_DIR:PATH=\(\/usr\/.*\)$/\1/p' "$build/CMakeCache.txt" | sort -u)
# Libraries the build links, by path and by -l name.
while IFS= read -r item; do
    case "$item" in
        /usr/*) used+=("$item") ;;
        -l*)
            found=$(cc -print-file-name="lib${item#-l}.so" 2>/dev/null || true)
            [ -n "$found" ] && [ "${found#/}" != "$found" ] && used+=("$found")
            ;;
    esac
done < <(grep -h 'LINK_LIBRARIES = ' "$build/build.ninja" | tr ' ' '\n' | grep -E '^(/usr/|-l)' | sort -u)

# One pass over dpkg's file lists for every file (dpkg -S reads them all once per file), trying the
# other side of a merged /usr as well.
declare -A candidates_of
all_candidates=()
for file in "${used[@]}"; do
    real=$(readlink -f "$file" 2>/dev/null || echo "$file")
    candidates_of[$file]="$file $real ${real#/usr} /usr$real"
    # shellcheck disable=SC2206
    all_candidates+=(${candidates_of[$file]})
done
declare -A owners_of
while IFS= read -r line; do
    package=${line%%.list:*}
    package=${package##*/}
    package=${package%%:*}
    path=${line#*.list:}
    owners_of[$path]="${owners_of[$path]:+${owners_of[$path]}
}$package"
done < <(grep -HFx -f <(printf '%s\n' "${all_candidates[@]}" | sort -u) /var/lib/dpkg/info/*.list || true)

missing=()
for file in "${used[@]}"; do
    owners=""
    for candidate in ${candidates_of[$file]}; do
        owners=${owners_of[$candidate]:-}
        [ -n "$owners" ] && break
    done
    [ -n "$owners" ] || continue  # not from a package (built here or installed by hand)
    if ! echo "$owners" | grep -qxF -f <(echo "$closure"); then
        missing+=("$(echo "$owners" | head -1) (for $file)")
    fi
done

if [ ${#missing[@]} -gt 0 ]; then
    echo "check-setup-packages: a fresh machine would not get these packages, which the build uses:" >&2
    printf '  %s\n' "${missing[@]}" | sort -u >&2
    echo "Add them to the packages list in scripts/setup-deps.sh (it installs without recommends)." >&2
    exit 1
fi
echo "check-setup-packages: all ${#used[@]} package files the build uses come with the set-up list"
