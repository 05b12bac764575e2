#!/usr/bin/env python3
"""When a region of an application's window took on the look it keeps.

    first_stable_frame.py DISPLAY PID X Y WIDTH HEIGHT SECONDS STARTED

Grabs the X screen (xwd) over SECONDS seconds, hashes the region given in the window's own
coordinates in every grab, and prints the seconds from STARTED (a Unix time, the application's
exec) to the first grab from which the region stayed as it looks in the last one: for a region of
the sale grid, when real cards stood there for good; for the sign-in form, when that page had
finished fading in. Prints "unsettled" when the region still changed in the last second.
"""
import hashlib
import os
import re
import struct
import subprocess
import sys
import time


def window_origin(display, pid):
    found = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", pid],
                           env=dict(os.environ, DISPLAY=display), capture_output=True,
                           text=True).stdout.split()
    if not found:
        return None
    geometry = subprocess.run(["xdotool", "getwindowgeometry", found[0]],
                              env=dict(os.environ, DISPLAY=display), capture_output=True, text=True).stdout
    match = re.search(r"Position: (-?\d+),(-?\d+)", geometry)
    return (int(match.group(1)), int(match.group(2))) if match else None


def region_hash(display, x, y, width, height):
    dump = subprocess.run(["xwd", "-root", "-silent", "-display", display], capture_output=True).stdout
    if len(dump) < 100:
        return None
    fields = struct.unpack(">25I", dump[:100])
    header_size, bits_per_pixel, bytes_per_line = fields[0], fields[11], fields[12]
    screen_width, screen_height, colours = fields[4], fields[5], fields[19]
    pixels = header_size + 12 * colours
    step = bits_per_pixel // 8
    x, y = max(0, x), max(0, y)
    width, height = min(width, screen_width - x), min(height, screen_height - y)
    digest = hashlib.md5()
    for row in range(y, y + height):
        start = pixels + row * bytes_per_line + x * step
        digest.update(dump[start:start + width * step])
    return digest.hexdigest()


def main():
    display, pid = sys.argv[1], sys.argv[2]
    x, y, width, height = (int(value) for value in sys.argv[3:7])
    seconds, started = float(sys.argv[7]), float(sys.argv[8])
    origin = None
    frames = []
    while time.time() - started < seconds:
        if origin is None:
            origin = window_origin(display, pid)
            if origin is None:
                time.sleep(0.05)
                continue
        at = time.time()
        frames.append((at, region_hash(display, origin[0] + x, origin[1] + y, width, height)))
    if not frames:
        print("no window")
        return
    last = frames[-1][1]
    settled = frames[-1][0]
    for at, value in reversed(frames):
        if value != last:
            break
        settled = at
    if frames[-1][0] - settled < 1.0:
        print("unsettled")
    else:
        print(f"{settled - started:.2f}")


if __name__ == "__main__":
    main()
