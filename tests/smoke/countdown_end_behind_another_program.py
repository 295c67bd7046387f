#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""A countdown that ends while the user works in another program, under
openbox: the other program keeps the active window and the keys, the main
window only asks for attention, and once the user comes back to it, Enter
presses Reset, which the end gave the focus."""
import time

from harness import MAIN_WINDOW, output, run, wait_until


def active_window():
    return int(output("xprop", "-root", "_NET_ACTIVE_WINDOW").split()[-1], 16)


def asks_attention(window):
    return "_NET_WM_STATE_DEMANDS_ATTENTION" in output("xprop", "-id", str(window), "_NET_WM_STATE")


def test(s, program):
    s.xvfb()
    s.openbox()
    s.start_program([program])
    window = s.window(MAIN_WINDOW, "the main window")
    s.activate(window)

    # Timer mode, the preset lowered to 0:05. While the count stands an arrow
    # moves the focus between Start and Reset, so every second press counts.
    s.ctrl("t")
    for _ in range(5):
        s.keys("Down", "Down")
    s.keys("Right", "Right")
    s.keys("Return")
    s.start(["xmessage", "-geometry", "400x100+0+0", "another program"])
    other = s.window("^xmessage$", "the other program")
    s.activate(other)

    s.check(wait_until(lambda: asks_attention(window), 15), "the countdown's end asks for attention",
            lambda: output("xprop", "-id", str(window), "_NET_WM_STATE"))
    time.sleep(1)  # time for a window manager to act on a request to activate
    s.check(active_window() == other, "the other program keeps the active window",
            lambda: f"the active window is {active_window():#x}, the main window {window:#x}")

    s.activate(window)
    s.check(wait_until(lambda: not asks_attention(window), 5), "coming back ends the request")
    before = s.screenshot(window)
    s.keys("Return")  # Reset: the readout shows the preset again, on the normal background
    s.check(wait_until(lambda: s.screenshot(window) != before, 5), "Enter presses Reset once the user is back")


run(test)
