#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""Keys held down on a real X server with key repeat on, as on every
desktop: a held key acts once, at its real release. The X server repeats a
held key as releases and presses, and the program must not take those for
the user letting go. Holds L, R and Enter and checks the lap list, the
clear-laps question and the count."""
import subprocess
import time

from harness import MAIN_WINDOW, run


def lap_lines(s, lap):
    """Lines of text in the lap list: bands of rows with ink in its area."""
    column = subprocess.run(["convert", "ppm:-", "-crop", "200x220+4+4", "-colorspace", "gray", "-threshold", "50%",
                             "-scale", "1x!", "-depth", "8", "gray:-"], input=s.screenshot(lap), check=True,
                            stdout=subprocess.PIPE).stdout
    inked = [value < 255 for value in column]
    return sum(1 for row, ink in enumerate(inked) if ink and (row == 0 or not inked[row - 1]))


def test(s, program):
    s.xvfb()
    # A desktop's repeat: after a quarter second, 30 a second.
    subprocess.run(["xset", "r", "on"], check=True)
    subprocess.run(["xset", "r", "rate", "250", "30"], check=True)
    s.start_program([program])
    window = s.window(MAIN_WINDOW, "the main window")
    s.focus(window)

    s.hold("l")
    s.keys("Right", "Return", delay=300)  # the show-laps button; Start keeps the keys
    lap = s.window("^Lap$", "the lap window")
    time.sleep(0.5)
    lines = lap_lines(s, lap)
    s.check(lines == 1, "held L records one lap", f"{lines} lap lines")

    # R with laps asks whether to clear them, once; Esc answers Cancel.
    s.hold("r")
    if s.check(s.find_window("^確認$"), "held R asks to clear the laps"):
        s.keys("Escape")
        time.sleep(1)
        s.check(not s.find_window("^確認$", seconds=0), "held R asks once")

    # Enter clicks Start once however long it is held: running, then stopped.
    s.focus(window)
    s.hold("Return")
    s.check(s.counting(window), "held Enter starts the count")
    s.hold("Return")
    s.check(not s.counting(window), "held Enter again stops the count")


run(test)
