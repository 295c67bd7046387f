#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""The program on Wayland under a tiling compositor (sway, headless): two
main windows each get half the screen, narrower than their bounds allow, and
each readout fits inside its tile instead of being cut off; the lap window
floats over its main window, which it belongs to, instead of taking a tile;
counting hands sway no buffer on a tick. Keys are typed through wtype's
virtual keyboard."""
import json
import re
import subprocess
import time

from harness import Abort, ink_box, ink_runs, output, run, wait_until


def test(s, program):
    s.sway(["output HEADLESS-1 resolution 1280x720", "default_border normal", "xwayland disable"])
    tree = lambda: output("swaymsg", "-t", "get_tree")

    def expect_windows(count, title):
        if not wait_until(lambda: len(re.findall(f'"name": "{title}', tree())) >= count):
            names = re.findall(r'"name": "[^"]*', tree())
            raise Abort(f"fewer than {count} windows titled '{title}': {names}")

    for instance in (1, 2):
        s.start_program([program], platform="wayland", log=f"program{instance}.log", env={"WAYLAND_DEBUG": "client"})
        expect_windows(instance, "Chrovant Ver[0-9.]+ ")
    time.sleep(2)
    screen = s.screenshot()

    # Each tile's content, right of sway's border and below its title: the
    # white ink (digits and buttons) ends before the tile does, its last
    # digit right of the middle, and it is laid out for the tile's width:
    # from the digits' top to the buttons' bottom about 230 px, where a
    # layout for the width the window asked for (1280) gives about 440 and
    # is cut off.
    # The readout's line shows all six digits and both colons, "00:00:00",
    # each whole inside the tile: none cut off at its edge.
    for tile in (0, 1):
        crop = (636, 690, tile * 640 + 2, 26)
        ink = ink_box(screen, crop)
        s.check(ink and 400 <= ink[2] < 632 and ink[3] - ink[1] <= 300, f"tile {tile + 1}: the readout fits",
                f"the white ink spans {ink} in a 636 px wide tile")
        line, characters = ink_runs(screen, crop)
        s.check(len(characters) == 8 and characters[-1][1] < crop[0] - 4,
                f"tile {tile + 1}: the readout shows six digits and two colons",
                f"the readout's line (rows {line}) has ink in the columns {characters}")

    # Counting in hundredths for two seconds in the second window, which has
    # the keys; one virtual keyboard, which the window takes before the first
    # key. A tick hands sway no buffer: each character's surface is given
    # its cell once, when it is made, and is then only grown or shrunk; the
    # few other buffers are the window's own and the fields' clear pixels.
    subprocess.run(["wtype", "-s", "1000", "-k", "Return", "-s", "2000", "-k", "Return"], check=True)
    log = s.log_of("program2.log")
    made = len(re.findall(r"\.get_viewport\(", log))
    resized = len(re.findall(r"wp_viewport[@#][0-9]*\.set_destination", log))
    attached = len(re.findall(r"wl_surface[@#][0-9]*\.attach\(wl_buffer", log))
    s.check(resized >= 100 and attached - made <= 20, "counting attaches no buffer on a tick",
            f"{attached} buffers attached to {made} characters' surfaces and others, "
            f"{resized} characters grown or shrunk")

    # A lap at rest, then the show-laps button.
    subprocess.run(["wtype", "-s", "500", "-k", "l", "-s", "500", "-k", "Right", "-s", "300", "-k", "Return"],
                   check=True)
    expect_windows(1, 'Lap"')

    def floating(node):
        yield from (n["name"] for n in node.get("floating_nodes", []))
        for child in node.get("nodes", []):
            yield from floating(child)

    floats = list(floating(json.loads(tree())))
    s.check(floats == ["Lap"], "the lap window floats alone", f"floating: {floats}")
    s.check(re.search(r"xdg_toplevel[@#][0-9]*\.set_parent\(xdg_toplevel[@#]", s.log_of("program2.log")),
            "the lap window belongs to its main window")


run(test)
