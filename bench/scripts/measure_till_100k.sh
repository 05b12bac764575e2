#!/usr/bin/env bash
# Measures the running till with a full shop, by hand (not run in CI): starts the fake service with
# 100,000 products (or the count given) and the real application under Xvfb with an empty profile,
# signs in with the keyboard and mouse (xdotool), waits until the catalogue refresh has ended, and
# prints the process's resident memory (VmRSS, VmHWM) and its CPU time over 10 idle seconds; then
# starts the application again on the same profile (a stored session) and prints the same figures.
# The refresh has ended once the service has answered the catalogue's last page and the
# application's main thread has then stood idle for 5 s (it writes the staged catalogue after the
# last page; memory can stand still for much longer mid-download). Pages asked more than once are
# counted from the service's log, which names every request with its query.
# Both starts are timed from exec (bench/scripts/first_stable_frame.py watches the screen): the
# empty profile until the sign-in form has settled (the splash and its fade), the stored session
# until the first card of the sale grid shows a real product for good.
# Beside the times: the bytes each run wrote to storage (the kernel's write_bytes, less what it
# dropped unwritten) and the bytes it handed to write calls, the database files' size after the
# first download and after the restart, and the CPU seconds and resident growth of the restart from
# its first real card until it settled.
#   bench/scripts/measure_till_100k.sh [build folder] [products]
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build="${1:-$root/build}"
products="${2:-100000}"
for tool in Xvfb xdotool xwd python3; do
    command -v "$tool" >/dev/null ||
        { echo "measure: needs $tool (apt-get install xvfb xdotool x11-apps python3)" >&2; exit 1; }
done

work=$(mktemp -d)
display=":$((90 + RANDOM % 100))"
port=$((20000 + RANDOM % 20000))
pids=()
cleanup() {
    for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
    rm -rf "$work"
}
trap cleanup EXIT

Xvfb "$display" -screen 0 1600x1000x24 >/dev/null 2>&1 &
pids+=($!)
"$build/tests/nelvo_fake_service" "$port" "$products" >"$work/service.log" 2>&1 &
pids+=($!)
# A large catalogue takes the service a while to make; it names its address once it listens.
for _ in $(seq 600); do
    grep -q "^Fake service at" "$work/service.log" && break
    sleep 0.5
done
grep -q "^Fake service at" "$work/service.log" || { echo "measure: the service never started" >&2; exit 1; }

app_pid=""
exec_at=""
start_app() {
    exec_at=$(date +%s.%N)
    HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" XDG_DATA_HOME="$work/home/.local/share" \
        XDG_CACHE_HOME="$work/home/.cache" DISPLAY="$display" \
        NELVO_API_BASE_URL="http://127.0.0.1:$port/api/v1/" "$build/host/nelvo_pos" >>"$work/app.log" 2>&1 &
    app_pid=$!
    pids+=("$app_pid")
}
field() { sed -n "s/^$1:[[:space:]]*\([0-9]*\) kB/\1/p" "/proc/$app_pid/status"; }
cpu_ticks() { awk '{print $14 + $15}' "/proc/$app_pid/stat"; }
# Bytes the process has had written to storage so far.
bytes_written() { awk '/^write_bytes:/ { w = $2 } /^cancelled_write_bytes:/ { c = $2 } END { print w - c }' \
    "/proc/$app_pid/io"; }
# Bytes the process has handed to write calls so far (files, sockets and wake-ups alike). Below the
# bytes written to storage when whole pages go out again for a few bytes changed in each: SQLite
# rewrites the frame headers of a transaction larger than its cache at its commit.
bytes_handed_to_writes() { awk '/^wchar:/ { print $2 }' "/proc/$app_pid/io"; }
# The database files (main file, log and its index) of the profile, in bytes.
database_bytes() {
    find "$work/home" -name '*.sqlite*' -type f -printf '%s\n' 2>/dev/null | awk '{ t += $1 } END { print t + 0 }'
}
megabytes() { awk -v b="$1" 'BEGIN { printf "%.0f", b / 1048576 }'; }
# Every half second, the seconds since the epoch, the CPU ticks and the resident kB of the
# application, into $work/$1, until the application ends.
sample_app() {
    local pid="$app_pid" out="$work/$1"
    while [ -r "/proc/$pid/stat" ] && [ -d "$work" ]; do
        echo "$(date +%s.%N) $(awk '{print $14 + $15}' "/proc/$pid/stat" 2>/dev/null) \
$(sed -n 's/^VmRSS:[[:space:]]*\([0-9]*\) kB/\1/p' "/proc/$pid/status" 2>/dev/null)" >>"$out" 2>/dev/null || return 0
        sleep 0.5
    done
}

# Waits until the service has answered the last page of the catalogue, then until the application
# is idle.
last_page=$(((products + 99) / 100))
[ "$last_page" -ge 1 ] || last_page=1
wait_until_refreshed() {
    for _ in $(seq 1800); do
        grep -q "GET /products?.*[?&]page=$last_page\b" "$work/service.log" && break
        sleep 2
    done
    grep -q "GET /products?.*[?&]page=$last_page\b" "$work/service.log" ||
        { echo "measure: the catalogue's last page was never asked for" >&2; return 1; }
    wait_until_idle
}

# Waits until the application's CPU time grew by less than a twentieth of a core over 5 s (at most
# 60 minutes).
wait_until_idle() {
    local before after hz
    hz=$(getconf CLK_TCK)
    for _ in $(seq 720); do
        before=$(cpu_ticks)
        sleep 5
        after=$(cpu_ticks)
        [ $(((after - before) * 20 < hz * 5)) = 1 ] && return 0
    done
    echo "measure: the application never went idle" >&2
    return 1
}

# Pages of the catalogue the service was asked for more than once.
pages_asked_twice() {
    grep -o "GET /products?[^ ]*" "$work/service.log" | sort | uniq -d | wc -l
}

# Waits until the resident size has moved by less than 2 MB over 20 seconds (at most 15 minutes).
wait_until_settled() {
    local last now still=0
    last=$(field VmRSS)
    for _ in $(seq 450); do
        sleep 2
        now=$(field VmRSS)
        if [ $(((now > last ? now - last : last - now) < 2048)) = 1 ]; then
            still=$((still + 1))
            [ "$still" -ge 10 ] && return 0
        else
            still=0
            last=$now
        fi
    done
    echo "measure: the application never settled" >&2
    return 1
}

report() {
    local before after hz
    hz=$(getconf CLK_TCK)
    echo "$1: VmRSS $(($(field VmRSS) / 1024)) MB, VmHWM $(($(field VmHWM) / 1024)) MB"
    before=$(cpu_ticks)
    sleep 10
    after=$(cpu_ticks)
    echo "$1: CPU over 10 idle seconds: $(awk -v t=$((after - before)) -v hz="$hz" 'BEGIN { printf "%.1f", 100 * t / hz / 10 }') % of a core"
}

# Seconds from the last exec until a region (window coordinates at the default size) settled.
watch_region() {
    python3 "$root/bench/scripts/first_stable_frame.py" "$display" "$app_pid" "$1" "$2" "$3" "$4" 20 \
        "$exec_at" >"$work/$5"
}

# Clicks a point given in the window's own coordinates at its default size (1180 x 760).
click_in_window() {
    local window
    window=$(DISPLAY="$display" xdotool search --sync --onlyvisible --pid "$app_pid" | head -1)
    DISPLAY="$display" xdotool mousemove --window "$window" "$1" "$2" click 1
    sleep 0.5
}

started=$(date +%s.%N)
start_app
# The left half of the sign-in page: brand and welcome, no caret.
watch_region 70 140 260 140 signin_settled.txt
click_in_window 907 202
DISPLAY="$display" xdotool type --delay 40 ACME
click_in_window 907 272
DISPLAY="$display" xdotool type --delay 40 owner@acme.test
click_in_window 880 342
DISPLAY="$display" xdotool type --delay 40 acme-owner-2025
DISPLAY="$display" xdotool key Return
wait_until_refreshed
echo "first sign-in: the catalogue of $products products was refreshed after $(awk -v a="$started" -v b="$(date +%s.%N)" 'BEGIN { printf "%.0f", b - a }') s; pages asked twice: $(pages_asked_twice)"
wait_until_settled
echo "first sign-in settled after $(awk -v a="$started" -v b="$(date +%s.%N)" 'BEGIN { printf "%.0f", b - a }') s"
first_written=$(bytes_written)
first_handed=$(bytes_handed_to_writes)
first_files=$(database_bytes)
ratio=$(awk -v w="$first_written" -v f="$first_files" 'BEGIN { if (f > 0) printf "%.2f", w / f; else print "n/a" }')
echo "first sign-in: $(megabytes "$first_written") MB written; database files $(megabytes "$first_files") MB (written ${ratio}x their size)"
echo "first sign-in: $(megabytes "$first_handed") MB handed to write calls \
($(awk -v w="$first_handed" -v f="$first_files" 'BEGIN { if (f > 0) printf "%.2f", w / f; else print "n/a" }')x the files)"
report "after the refresh"

kill "$app_pid"
wait "$app_pid" 2>/dev/null || true
start_app
sample_app restart_samples.txt &
pids+=($!)
# The name, price and stock of the grid's first card.
watch_region 305 380 150 90 cards_settled.txt
wait_until_idle
wait_until_settled
restart_written=$(bytes_written)
restart_ticks=$(cpu_ticks)
restart_rss=$(field VmRSS)
restart_files=$(database_bytes)
echo "after a restart: $(megabytes "$restart_written") MB written; database files $(megabytes "$restart_files") MB \
(the first download wrote $(awk -v w="$first_written" -v f="$restart_files" 'BEGIN { if (f > 0) printf "%.2f", w / f; else print "n/a" }')x this)"
cards_at=$(cat "$work/cards_settled.txt")
if [[ "$cards_at" =~ ^[0-9.]+$ ]]; then
    # The first sample at or after the card settled.
    read -r card_ticks card_rss < <(awk -v at="$(awk -v a="$exec_at" -v c="$cards_at" 'BEGIN { printf "%.3f", a + c }')" \
        '$1 >= at && $2 != "" { print $2, $3; exit }' "$work/restart_samples.txt")
    if [ -n "${card_ticks:-}" ]; then
        echo "after a restart: $(awk -v t=$((restart_ticks - card_ticks)) -v hz="$(getconf CLK_TCK)" \
            'BEGIN { printf "%.1f", t / hz }') s of CPU from the first real card until settled (target under 5 s); \
resident $((card_rss / 1024)) MB at the card, $((restart_rss / 1024)) MB settled"
    fi
fi
report "after a restart"

signin=$(cat "$work/signin_settled.txt")
cards=$(cat "$work/cards_settled.txt")
echo "cold start, empty profile: sign-in page settled $signin s after exec"
echo "cold start, stored session and $products products: real cards settled $cards s after exec"
if [[ "$signin" =~ ^[0-9.]+$ && "$cards" =~ ^[0-9.]+$ ]]; then
    echo "cold start: cards $(awk -v a="$cards" -v b="$signin" 'BEGIN { printf "%.2f", a - b }') s after the sign-in page (target at most 1.0 s)"
fi
