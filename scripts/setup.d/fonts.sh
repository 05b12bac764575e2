#!/usr/bin/env bash
# The application's fonts, into third_party/fonts/ (never committed):
# - Inter from Debian's fonts-inter (installed by scripts/setup-deps.sh), the four weights the look
#   uses;
# - IBM Plex Sans Arabic from IBM's npm package. It carries WOFF files only, which not every
#   platform's font loader reads, so they are unpacked here into the plain TrueType files they wrap.
# Every input and every output is checked against a pinned SHA-256.
set -euo pipefail
root=${NELVO_ROOT:?NELVO_ROOT must be set}
cache=${NELVO_DOWNLOAD_CACHE:?NELVO_DOWNLOAD_CACHE must be set}
out="$root/third_party/fonts"
mkdir -p "$out" "$cache"

matches() { echo "$2  $1" | sha256sum -c --status 2>/dev/null; }
require() {
    if ! matches "$1" "$2"; then
        echo "setup: $1 does not match its pinned SHA-256 ($2); refusing to use it" >&2
        exit 1
    fi
}

inter_dir=/usr/share/fonts/opentype/inter
inter_fonts=(
    "Inter-Regular.otf a7e791e8f5a0fb02b65663f7fca73e1d1ca9543f772ad480cbd76f4e3fe3f8cc"
    "Inter-Medium.otf 99dab2bdcb613c4c8264000a94351d1227f74dc95a86d1249493aeee0c0179c4"
    "Inter-SemiBold.otf 8c1990b6012254ea2b487161697d107357dd0ee55811cfd91c8c11227bbef457"
    "Inter-Bold.otf 1e9dfd6a6e33ac63a8fe3b4ed7ae0df9eac2d0b25e444e8e7daef4ac77943fc1"
)
for entry in "${inter_fonts[@]}"; do
    read -r name sha <<<"$entry"
    if ! matches "$out/$name" "$sha"; then
        require "$inter_dir/$name" "$sha"
        cp "$inter_dir/$name" "$out/$name"
    fi
done

plex_spec=@ibm/plex-sans-arabic@1.1.0
plex_tgz_sha=71ad7bc2d0cacebb1dfa7065603dfa0287b2b90c7c56023344e1da82b1766ddb
# name, SHA-256 of the WOFF in the package, SHA-256 of the TrueType file unpacked from it
plex_fonts=(
    "IBMPlexSansArabic-Regular 664d06085e75728e787f2f632ee61572b55d95bd94963b1010d8d816a98c8d37 ae27a78f32421b7fed24b3f02a213f7c840f070640aaad86339d8a8ca54b364a"
    "IBMPlexSansArabic-Medium 410751cce379375e64020a4a1c21f6a6276be26a2dc39a695ccef3ea7d3aa8d8 579f738b8ee00e1694800033d523ece65b6f7ce3940beb0708769356a01a2d70"
    "IBMPlexSansArabic-SemiBold 9caf90d8d5d1a81eea54f505ff52d5dee2700fb3e553632a5239c16a7c56e1d9 a50ea0f68901aab54257f14f479229f027b9d9616dc8fab9e6be9c790edd5ce2"
    "IBMPlexSansArabic-Bold 27d56b76c0a84a9330ba84d05bab68dcd6d2321770b98a1a9d28652062ffde55 c764c4df3eef6e6ca75423c99a90f467815648283ccdcb642dd00518a881252f"
)
missing=0
for entry in "${plex_fonts[@]}"; do
    read -r name _ ttf_sha <<<"$entry"
    matches "$out/$name.ttf" "$ttf_sha" || missing=1
done
if [ "$missing" -eq 1 ]; then
    tgz="$cache/ibm-plex-sans-arabic-1.1.0.tgz"
    if ! matches "$tgz" "$plex_tgz_sha"; then
        rm -f "$tgz"
        # `npm pack` only downloads the tarball: no package script runs.
        (cd "$cache" && npm pack --silent "$plex_spec" >/dev/null)
    fi
    require "$tgz" "$plex_tgz_sha"
    tmp=$(mktemp -d)
    trap 'rm -rf "$tmp"' EXIT
    tar -xzf "$tgz" -C "$tmp" package/fonts/complete/woff
    for entry in "${plex_fonts[@]}"; do
        read -r name woff_sha ttf_sha <<<"$entry"
        woff="$tmp/package/fonts/complete/woff/$name.woff"
        require "$woff" "$woff_sha"
        python3 - "$woff" "$tmp/$name.ttf" <<'PY'
# WOFF 1.0 to SFNT: each table is stored zlib-compressed unless compressing did not make it smaller.
import struct, sys, zlib

src, dst = sys.argv[1], sys.argv[2]
data = open(src, "rb").read()
signature, flavor, _length, num_tables = struct.unpack(">4sIIH", data[:14])
if signature != b"wOFF":
    sys.exit(f"{src}: not a WOFF 1.0 file")
tables = []
for i in range(num_tables):
    tag, offset, comp_len, orig_len, checksum = struct.unpack(">4sIIII", data[44 + 20 * i: 64 + 20 * i])
    raw = data[offset: offset + comp_len]
    body = zlib.decompress(raw) if comp_len < orig_len else raw
    if len(body) != orig_len:
        sys.exit(f"{src}: table {tag!r} has the wrong length")
    tables.append((tag, checksum, body))
tables.sort(key=lambda t: t[0])
power = 1
while power * 2 <= num_tables:
    power *= 2
search_range = power * 16
entry_selector = power.bit_length() - 1
out = bytearray(struct.pack(">IHHHH", flavor, num_tables, search_range, entry_selector,
                            num_tables * 16 - search_range))
offset = 12 + 16 * num_tables
bodies = bytearray()
for tag, checksum, body in tables:
    out += struct.pack(">4sIII", tag, checksum, offset + len(bodies), len(body))
    bodies += body + b"\0" * (-len(body) % 4)
open(dst, "wb").write(bytes(out + bodies))
PY
        require "$tmp/$name.ttf" "$ttf_sha"
        cp "$tmp/$name.ttf" "$out/$name.ttf"
    done
fi
