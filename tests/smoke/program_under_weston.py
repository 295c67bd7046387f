#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""The built program on Wayland: weston (its X11 back end, in Xvfb, so that
xdotool types through weston's own seat) with the program on Qt's Wayland
platform. The windows take their outer sizes, and after the show-laps button
the keys still reach Start although weston activates the lap window; a
command's mode change shows in the title bar Qt draws. Sizes
and titles are read from the program's own Wayland requests."""
import re
import subprocess
import time

from harness import Abort, changed_box, run, wait_until


def black_top(image):
    """The first row of the readout's black background in a screenshot: the
    first row at least half as black as the blackest. Black text in a title
    bar and the pointer are far thinner than the readout."""
    width = int(image.split(b"\n", 3)[1].split()[0])
    pixels = subprocess.run(["convert", "ppm:-", "-fuzz", "4%", "-fill", "white", "+opaque", "black", "-colorspace",
                             "gray", "-depth", "8", "gray:-"], input=image, check=True, stdout=subprocess.PIPE).stdout
    black = [pixels[y:y + width].count(0) for y in range(0, len(pixels), width)]
    return next(y for y, count in enumerate(black) if count * 2 >= max(black))


def test(s, program):
    s.xvfb()
    s.weston_x11()
    s.start_program([program], platform="wayland", log="requests.log", env={"WAYLAND_DEBUG": "client"})
    requests = lambda: s.log_of("requests.log")

    def expect_request(pattern, name):
        """Waits for a line matching the pattern in the program's requests to
        the compositor and the events it got back."""
        return s.check(wait_until(lambda: re.search(pattern, requests()), 20), name,
                       lambda: f"the program never asked for {pattern}; its last windows' geometries and titles: "
                               + " ".join(re.findall(r"set_window_geometry\(.*?\)|set_title\(.*?\)", requests())[-4:]))

    if not expect_request(r'set_title\("Chrovant Ver[0-9.]+ .* Chrovant"\)', "main window"):
        raise Abort("the main window did not show")
    expect_request(r"set_window_geometry\(0, 0, 707, 303\)", "main window size 707 x 303")
    # The X focus stays as the server starts it, following the pointer, which
    # keeps it in weston's window. Weston drops a focus-in whose keymap event
    # it reads later, as on a busy machine: moving the X focus to its window
    # left the program without the keyboard in about one run in ten.
    s.xdotool("mousemove", "--sync", "640", "512")
    if not expect_request(r"wl_keyboard[@#][0-9]+\.enter", "the keyboard's focus on the main window"):
        raise Abort("the program has no keyboard")

    # The screen once it stops changing, as the window takes the focus.
    start = s.screenshot()
    for _ in range(20):
        time.sleep(0.5)
        again = s.screenshot()
        if again == start:
            break
        start = again
    # A mode changed from outside is seen in the title bar, which Qt draws
    # on Wayland above the readout's black background, not in the readout
    # alone, which draws on surfaces of its own.
    # The readout's own surfaces may show the new preset a frame before Qt
    # redraws the title bar, so the change is awaited above the black.
    black = black_top(start)
    subprocess.run([program, "--timer", "1:30"], check=True, timeout=60)
    changes = []

    def title_changed():
        changes.append(changed_box(start, s.screenshot()))
        return changes[-1] and changes[-1][1] < black

    s.check(wait_until(title_changed), "a command's new mode shows in the title bar",
            lambda: f"the change spans {changes[-1]}, the readout's black starts at row {black}")
    subprocess.run([program, "--count"], check=True, timeout=60)
    time.sleep(1)
    start = s.screenshot()
    # A lap with the count at rest, so that only the lap list changes later
    # on. The show-laps button appears with it; a slow program (sanitizers, a
    # busy machine) may take the keyboard's focus only a while after weston
    # gives it, and drop an L typed before, so L is typed until the screen
    # shows it.
    for _ in range(10):
        s.keys("l")
        time.sleep(1)
        if changed_box(start, s.screenshot()):
            break
    else:
        keyboard = re.findall(r"wl_keyboard[@#][0-9]+\.(?:enter|leave)", requests())
        raise Abort(f"L typed ten times recorded no lap; the keyboard as the program saw it: {keyboard}")
    s.keys("Right", "Return", delay=300)  # the show-laps button
    expect_request(r'set_title\("Lap"\)', "lap window")
    expect_request(r"set_window_geometry\(0, 0, 240, 310\)", "lap window size 240 x 310")
    time.sleep(1)
    before = s.screenshot()
    s.keys("l")
    time.sleep(1)
    # A lap line is some 100 pixels wide, a letter typed into the lap list a
    # few.
    changed = changed_box(before, s.screenshot())
    s.check(changed and changed[2] - changed[0] >= 50, "L after the show-laps button adds a lap line",
            f"the change spans {changed}")


run(test)
