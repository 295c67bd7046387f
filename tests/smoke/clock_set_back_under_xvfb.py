#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""A count whose wall clock is set back to before its start halts: the
readout stands, Start/Stop still reads Stop, and the next Enter stops the
count. The program alone sees the clock moved (libfaketime, its monotonic
clock left alone)."""
import glob
import os
import subprocess

from harness import MAIN_WINDOW, Abort, run, wait_until


def button1(image):
    """Start/Stop in a main window's picture."""
    return subprocess.run(["convert", "ppm:-", "-crop", "137x49+80+216", "+repage", "ppm:-"], input=image,
                          check=True, stdout=subprocess.PIPE).stdout


def test(s, program):
    library = glob.glob("/usr/lib/*/faketime/libfaketime.so.1")
    if not library:
        raise Abort("libfaketime is not installed")
    shift = os.path.join(s.work, "shift")
    with open(shift, "w") as file:
        file.write("+0\n")
    s.xvfb()
    # A program built with AddressSanitizer refuses a library loaded before
    # the sanitizer's own unless told not to check.
    s.start_program([program], env={"LD_PRELOAD": library[0], "FAKETIME_TIMESTAMP_FILE": shift,
                                    "FAKETIME_NO_CACHE": "1", "FAKETIME_DONT_FAKE_MONOTONIC": "1",
                                    "ASAN_OPTIONS": os.environ.get("ASAN_OPTIONS", "") + ":verify_asan_link_order=0"})
    window = s.window(MAIN_WINDOW, "the main window")
    s.focus(window)
    s.keys("Return")
    s.check(s.counting(window), "Enter starts the count")
    running = button1(s.screenshot(window))

    with open(shift, "w") as file:
        file.write("-1h\n")
    s.check(wait_until(lambda: not s.counting(window, 1), 5), "the count halts once the clock is set back")
    s.check(button1(s.screenshot(window)) == running, "Start/Stop still reads Stop")
    s.keys("Return")
    s.check(wait_until(lambda: button1(s.screenshot(window)) != running, 5), "Enter stops the halted count")


run(test)
