#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Milliseconds from launching a program to its first frame on Wayland.

    first_frame.py [--timeout SECONDS] [--peak-after SECONDS] PROGRAM [ARG...]

Launches PROGRAM on $WAYLAND_DISPLAY with Qt's Wayland platform and
libwayland's request log (WAYLAND_DEBUG=client), prints the time until it
first commits a surface with a buffer attached, that is until the compositor
can show its first window, then ends the program. With --peak-after, it also
prints the program's peak memory in MB that many seconds later. The request
log slows the program a little; the figure is an upper bound.
"""

import os
import re
import select
import subprocess
import sys
import time

from first_map import end, launch_options, report

ATTACH = re.compile(r"-> (wl_surface@\d+)\.attach\(wl_buffer@")
COMMIT = re.compile(r"-> (wl_surface@\d+)\.commit\(\)")


def main():
    options = launch_options(__doc__, "frame")

    environment = dict(os.environ, QT_QPA_PLATFORM="wayland", WAYLAND_DEBUG="client")
    start = time.monotonic()
    child = subprocess.Popen(options.command, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, env=environment)
    try:
        attached = set()
        pending = b""
        while True:
            remaining = start + options.timeout - time.monotonic()
            if remaining <= 0:
                sys.exit(f"first_frame.py: no frame within {options.timeout:g} s")
            ready, _, _ = select.select([child.stderr], [], [], min(remaining, 0.1))
            if not ready:
                if child.poll() is not None:
                    sys.exit(f"first_frame.py: the program ended (status {child.returncode}) before its first frame")
                continue
            chunk = os.read(child.stderr.fileno(), 65536)
            if not chunk:
                sys.exit("first_frame.py: the program closed its output before its first frame")
            lines = (pending + chunk).split(b"\n")
            pending = lines.pop()
            for line in lines:
                text = line.decode("utf-8", "replace")
                if match := ATTACH.search(text):
                    attached.add(match.group(1))
                elif (match := COMMIT.search(text)) and match.group(1) in attached:
                    # The log keeps coming; a full pipe would stall the program.
                    subprocess.Popen(["cat"], stdin=child.stderr, stdout=subprocess.DEVNULL)
                    report(child, time.monotonic() - start, options.peak_after)
                    return
    finally:
        end(child)


if __name__ == "__main__":
    main()
