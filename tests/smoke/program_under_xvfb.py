#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""The built program in a real X server (Xvfb) with the X11 platform and no
window manager, typed into with xdotool: it shows where and as large as its
description says, switches modes by keyboard, titles its windows whole in
WM_NAME and quits on Ctrl+Q."""
import time

from harness import MAIN_WINDOW, output, run, wait_until


def test(s, program):
    s.xvfb()
    # The program under a locale without Japanese; the tools read its
    # titles in UTF-8.
    main = s.start_program([program], env={"LANG": "C", "LC_ALL": "C"})
    window = s.window(MAIN_WINDOW + "Chrovant$", "the main window")
    s.expect_geometry(window, "199,247 707x303", "start without a window manager")
    s.focus(window)

    for letter, mode in (("t", "Timer"), ("n", "Watch")):
        s.ctrl(letter)
        s.check(wait_until(lambda: s.caption(window).endswith(" " + mode)), f"Ctrl+{letter.upper()} gives {mode}",
                lambda: f"the caption is {s.caption(window)!r}")

    # The legacy title property holds the Japanese title whole, whatever the
    # locale.
    s.click(window, 3)
    time.sleep(0.5)
    s.keys("Down", "Return")
    usage = s.window("^使い方$", "the usage window")
    legacy = output("xprop", "-id", str(usage), "WM_NAME")
    s.check(legacy.strip().endswith('"使い方"'), "WM_NAME is the usage window's title", legacy)
    s.focus(window)
    s.ctrl("q")
    s.expect_clean_end(main, "Ctrl+Q ends the program")


run(test)
