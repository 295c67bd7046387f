#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""Starts at Qt's scale factors under a real window manager (openbox) while
the machine is busy: the main window's frame opens at the description's
place and size scaled, to within the pixel or two rounding gives. At 1.5 and
1.75 Qt asks the window manager for sizes in steps of two pixels, and openbox
moved the window to the screen's corner as it rounded it. STARTS sets the
starts at each scale (3)."""
import os

from harness import MAIN_WINDOW, run, wait_until


def test(s, program):
    s.xvfb("1920x1080")
    s.openbox()
    s.busy()
    for scale in (1.25, 1.5, 1.75, 2):
        for start in range(1, int(os.environ.get("STARTS", 3)) + 1):
            main = s.start_program([program], env={"QT_SCALE_FACTOR": str(scale)})
            name = f"scale {scale} start {start}"
            window = s.window(MAIN_WINDOW, f"{name}: the main window")
            # At 199,247 and 707 x 303 scaled, moved up or left as far as the
            # screen needs.
            x, y = min(199 * scale, 1920 - 707 * scale), min(247 * scale, 1080 - 303 * scale)
            near = lambda g: abs(g.x - x) <= 1 and abs(g.y - y) <= 1 and abs(g.w - 707 * scale) <= 2 and \
                abs(g.h - 303 * scale) <= 2
            s.check(wait_until(lambda: near(s.geometry(window)), 5), name,
                    lambda: f"the frame is at {s.geometry(window)}, not 199,247 707x303 scaled")
            main.terminate()
            main.wait()


run(test)
