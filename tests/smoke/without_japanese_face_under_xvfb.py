#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""The program where the only faces are Latin ones (DejaVu, which fontconfig
itself depends on): it says on its standard error that Japanese texts need a
Japanese face, and its readout still draws its digits."""
import os
import time

from harness import MAIN_WINDOW, ink_box, run


def test(s, program):
    s.xvfb()
    fonts = os.path.join(s.work, "fonts.conf")
    with open(fonts, "w") as config:
        config.write('<?xml version="1.0"?>\n<!DOCTYPE fontconfig SYSTEM "fonts.dtd">\n<fontconfig>\n'
                     f"  <dir>/usr/share/fonts/truetype/dejavu</dir>\n  <cachedir>{s.work}/cache</cachedir>\n"
                     "</fontconfig>\n")
    s.start_program([program], env={"FONTCONFIG_FILE": fonts})
    window = s.window(MAIN_WINDOW, "the main window")
    log = s.log_of("program.log")
    s.check("no installed font has Japanese characters" in log, "the program says Japanese texts need a face", log)
    # The readout above the buttons: six digits' worth of white ink across
    # most of the window.
    time.sleep(1)
    ink = ink_box(s.screenshot(window), (s.geometry(window).client_w, 216, 0, 0))
    s.check(ink and ink[2] - ink[0] >= 500, "the readout draws its digits", f"its white ink spans {ink}")


run(test)
