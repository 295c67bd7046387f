#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""A countdown that ends while its window is minimised, under a real window
manager (openbox) on a busy machine: the window asks for attention (the
window manager marks it _NET_WM_STATE_DEMANDS_ATTENTION, as taskbars show
it) and stops asking once the user comes to it, cycle after cycle. CYCLES
sets the number of cycles (3)."""
import os

from harness import MAIN_WINDOW, output, run, wait_until


def test(s, program):
    s.xvfb()
    s.openbox()
    s.busy()
    s.start_program([program])
    window = s.window(MAIN_WINDOW, "the main window")
    s.activate(window)

    state = lambda: output("xprop", "-id", str(window), "_NET_WM_STATE")
    asks = lambda: "_NET_WM_STATE_DEMANDS_ATTENTION" in state()

    def expect_attention(seconds, wanted, name):
        s.check(wait_until(lambda: asks() == wanted, seconds), name, lambda: f"the window's state is {state()}")

    # Timer mode, the preset lowered to 0:05. While the count stands an arrow
    # moves the focus between Start and Reset, so every second press counts.
    s.ctrl("t")
    s.keys(*["Down"] * 10, "Right", "Right")
    for cycle in range(1, int(os.environ.get("CYCLES", 3)) + 1):
        s.keys("Return")
        s.xdotool("windowminimize", "--sync", str(window))
        expect_attention(3, False, f"counting down minimised, cycle {cycle}")
        expect_attention(15, True, f"the countdown ended minimised, cycle {cycle}")
        s.activate(window)
        expect_attention(5, False, f"the window came back, cycle {cycle}")
        # The end leaves the focus on Reset.
        s.keys("Return")


run(test)
