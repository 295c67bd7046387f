#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""Full screen under a real window manager (openbox) while the machine is
busy, on a screen wider than a maximised window may be (the argument after
the program, WIDTHxHEIGHT): F11 covers the whole screen with the readout
centred across it, and F11 or Esc gives back the state and the frame from
before, normal or maximised, cycle after cycle. CYCLES sets the number of
cycles (3); with SCREENSHOT set, the full screen is saved there."""
import os
import subprocess
import time

from harness import MAIN_WINDOW, ink_box, output, run, wait_until


def test(s, program, screen):
    width, height = map(int, screen.split("x"))
    s.xvfb(screen)
    s.openbox()
    s.busy()
    s.start_program([program])
    window = s.window(MAIN_WINDOW, "the main window")
    s.activate(window)

    has_state = lambda name: f"_NET_WM_STATE_{name}" in output("xprop", "-id", str(window), "_NET_WM_STATE")
    readout_ink = lambda rows: ink_box(s.screenshot(window), (s.geometry(window).client_w, rows, 0, 0))

    def expect_full_screen(name):
        """Covers the screen, and the readout's ink stands as far from the
        left edge as from the right, within what the digits' own shapes
        differ by."""
        covers = lambda: has_state("FULLSCREEN") and str(s.geometry(window)) == f"0,0 {screen}"
        wait_until(covers)
        time.sleep(0.3)
        if not s.check(covers(), name, lambda: f"full screen at {s.geometry(window)}, "
                                               f"fullscreen state {has_state('FULLSCREEN')}"):
            return
        if os.environ.get("SCREENSHOT"):
            subprocess.run(["import", "-window", "root", os.environ["SCREENSHOT"]], check=True)
        rows = int(216 * width / 700) + (height - 400) // 2

        def centred():
            ink = readout_ink(rows)
            return ink and abs(ink[0] - (width - ink[2])) <= 4 and ink[1] > 0

        # On a busy machine the layout may follow the new size a moment late.
        s.check(wait_until(centred, 5), f"{name}: the readout centred",
                lambda: f"the readout's ink is {readout_ink(rows)} on a screen {width} wide")

    def expect_back(geometry, ink, maximised, name):
        """Back at the frame from before, in the state from before, and laid
        out for it: the readout's ink where it was."""
        if not s.expect_geometry(window, geometry, name):
            return
        s.check(not has_state("FULLSCREEN") and has_state("MAXIMIZED_HORZ") == maximised, f"{name}: the state",
                lambda: output("xprop", "-id", str(window), "_NET_WM_STATE"))
        rows = s.geometry(window).client_h
        s.check(ink and wait_until(lambda: readout_ink(rows) == ink, 5), f"{name}: the readout",
                lambda: f"the readout's ink is at {readout_ink(rows)}, not {ink}")

    def full_screen_and_back(leave, state, cycle):
        """F11, then the key that leaves full screen; gives the frame and the
        readout's ink from before."""
        before = str(s.geometry(window))
        ink = readout_ink(s.geometry(window).client_h)
        s.keys("F11")
        expect_full_screen(f"F11 from {state}, cycle {cycle}")
        s.keys(leave)
        expect_back(before, ink, state == "maximised", f"{leave} back to {state}, cycle {cycle}")
        return before, ink

    for cycle in range(1, int(os.environ.get("CYCLES", 3)) + 1):
        normal, normal_ink = full_screen_and_back("F11", "normal", cycle)
        s.click(window, repeat=2)
        wait_until(lambda: has_state("MAXIMIZED_HORZ") and str(s.geometry(window)) != normal)
        time.sleep(0.5)
        full_screen_and_back("Escape", "maximised", cycle)
        s.click(window, repeat=2)
        expect_back(normal, normal_ink, False, f"restored by double-click, cycle {cycle}")


run(test)
