#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""The built program under a real window manager (openbox) while the machine
is busy: every start puts the main window's frame at its place and size;
dragging an edge or a corner, maximising and restoring through the window
manager and by double-click give the sizes of the layout each time, and the
readout is laid out for the window's real size; the lap and usage windows
open at their places and sizes. STARTS sets the number of starts (5)."""
import os
import subprocess
import time

from harness import MAIN_WINDOW, Abort, ink_box, run, wait_until


def settled_for_height(height):
    """The outer size the main window settles at for an outer height."""
    k = min(max(height // 3, 100), 182)
    return f"{7 * k}x{3 * k}"


def drag_from(s, x, y, dx, dy):
    """Presses the left button at x, y and moves it by dx, dy in steps; the
    button stays down."""
    s.xdotool("mousemove", str(x), str(y))
    time.sleep(0.2)
    s.xdotool("mousedown", "1")
    for step in range(1, 6):
        s.xdotool("mousemove", str(x + dx * step // 5), str(y + dy * step // 5))
        time.sleep(0.05)
    time.sleep(0.5)


class Readout:
    """The readout must be laid out for the real size: its ink scales with
    the font from where the first start drew it, to within what rasterising
    at another size moves it (two pixels and 1 %); a layout for another size
    than the real one misses by far more."""

    def __init__(self, s, window):
        self.s, self.window = s, window
        self.first = self.ink(1.01, 0)
        if not self.first:
            raise Abort("the readout shows no digits at the start")

    def ink(self, scale, offset):
        client_w = self.s.geometry(self.window).client_w
        return ink_box(self.s.screenshot(self.window), (client_w, int(216 * scale) + offset, 0, 0))

    def expect(self, scale, offset, name):
        now = self.ink(scale, offset)
        font0, font = int(200 * 1.01), int(200 * scale)
        right = int(490 * scale) + (self.first[2] - int(490 * 1.01)) * font / font0
        top = offset + 16 + (self.first[1] - 16) * font / font0
        slack = 2 + font / 100
        fits = now and abs(now[2] - right) <= slack and abs(now[1] - top) <= slack
        return self.s.check(fits, name, f"the readout ink is {now}, not ending at x {right:.0f} and starting "
                                        f"at y {top:.0f}")


def test(s, program):
    s.xvfb()
    # Without it every check below but the maximising ones would pass.
    s.openbox()
    s.busy()

    starts = int(os.environ.get("STARTS", 5))
    for start in range(1, starts + 1):
        main = s.start_program([program])
        window = s.window(MAIN_WINDOW, f"start {start}: the main window")
        s.expect_geometry(window, "199,247 707x303", f"start {start}")
        if start < starts:
            main.terminate()
    readout = Readout(s, window)
    scaled = lambda size: int(size.split("x")[1]) / 300

    # Drags: the window manager's size holds while the button is down, and
    # the window settles at 7:3 by its height when it is let go.
    frame = s.geometry(window)
    drag_from(s, frame.x + frame.w // 2, frame.y + frame.h - 2, 0, 60)
    during = s.geometry(window)
    s.check(during.w == 707, "bottom edge: the window manager's size holds during the drag", str(during))
    settled = settled_for_height(during.h)
    s.xdotool("mouseup", "1")
    s.expect_geometry(window, f"199,247 {settled}", "bottom edge dragged")
    readout.expect(scaled(settled), 0, "bottom edge dragged: the readout")

    frame = s.geometry(window)
    drag_from(s, frame.x + frame.w - 1, frame.y + frame.h // 2, 150, 0)
    s.xdotool("mouseup", "1")
    s.expect_geometry(window, f"199,247 {frame.size()}", "right edge springs back")

    frame = s.geometry(window)
    drag_from(s, frame.x + frame.w - 1, frame.y + frame.h - 1, -100, -45)
    settled = settled_for_height(s.geometry(window).h)
    s.xdotool("mouseup", "1")
    s.expect_geometry(window, f"199,247 {settled}", "corner dragged")
    readout.expect(scaled(settled), 0, "corner dragged: the readout")

    # Maximising and restoring, through the window manager and by
    # double-click.
    normal = s.geometry(window).size()

    def expect_maximised(name):
        maximised = lambda g: g.x == 0 and g.y == 0 and g.h == 1024 and g.w >= 1278
        wait_until(lambda: maximised(s.geometry(window)))
        time.sleep(0.3)
        frame = s.geometry(window)
        if s.check(maximised(frame), name, f"maximised at {frame}"):
            readout.expect(frame.w / 700, (frame.h - 400) // 2, f"{name}: the readout")

    wmctrl = lambda change: subprocess.run(["wmctrl", "-i", "-r", str(window), "-b",
                                            f"{change},maximized_vert,maximized_horz"], check=True)
    for cycle in (1, 2):
        wmctrl("add")
        expect_maximised(f"maximised by the window manager, cycle {cycle}")
        wmctrl("remove")
        s.expect_geometry(window, f"199,247 {normal}", f"restored by the window manager, cycle {cycle}")
        s.click(window, repeat=2)
        expect_maximised(f"maximised by double-click, cycle {cycle}")
        s.click(window, repeat=2)
        s.expect_geometry(window, f"199,247 {normal}", f"restored by double-click, cycle {cycle}")

    # The lap window after a lap, and the usage window from the context menu.
    s.activate(window)
    s.keys("Return", "l", "Right", "Return")
    lap = s.window("^Lap$", "the lap window")
    s.expect_geometry(lap, "702,111 240x310", "lap window")
    s.expect_above(lap, window, "lap window in front of the main window")
    s.click(window, 3)
    time.sleep(0.5)
    s.keys("Down", "Return")
    usage = s.window("^使い方$", "the usage window")
    s.expect_geometry(usage, "465,345 492x345", "usage window")

    s.activate(window)
    s.ctrl("q")
    s.expect_clean_end(main, "Ctrl+Q ends the program")


run(test)
