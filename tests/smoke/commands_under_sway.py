#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""On sway, where no program may grab a key and there is no screen-saver
service: a command bound to a shortcut starts and stops the count while
another program has the focus, the main window's surface holds an idle
inhibitor exactly while the count runs, and --on-top says that Wayland does
not allow it."""
import json
import subprocess

from harness import run, wait_until

TERMINAL = "org.freedesktop.weston.wayland-terminal"


def views(tree):
    if tree.get("type") in ("con", "floating_con") and tree.get("pid"):
        yield tree
    for child in tree.get("nodes", []) + tree.get("floating_nodes", []):
        yield from views(child)


def test(s, program):
    s.sway(["output HEADLESS-1 resolution 1280x720", "xwayland disable"])
    tree = lambda: json.loads(subprocess.run(["swaymsg", "-t", "get_tree"], check=True, stdout=subprocess.PIPE).stdout)
    view = lambda app_id: next((v for v in views(tree()) if v.get("app_id") == app_id), None)

    s.start_program([program], platform="wayland")
    if not wait_until(lambda: view("chrovant"), 20):
        s.fail("the main window did not show", json.dumps(tree())[:2000])
        return
    s.start(["weston-terminal"], log="terminal.log")
    s.check(wait_until(lambda: (view(TERMINAL) or {}).get("focused"), 20), "the other program has the focus",
            lambda: s.log_of("terminal.log")[-1000:])
    s.check(view("chrovant")["inhibit_idle"] is False, "no idle inhibitor while the count stands")

    def command(*arguments):
        done = subprocess.run([program, *arguments], stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True,
                              timeout=60)
        s.check(done.returncode == 0, f"{' '.join(arguments)} is done", done.stderr)

    # The program's tile alone: the terminal beside it has a cursor that blinks.
    tile = "{x},{y} {width}x{height}".format(**view("chrovant")["rect"])
    command("--start-stop")
    s.check(s.counting(tile), "the count runs after --start-stop")
    s.check(wait_until(lambda: view("chrovant")["inhibit_idle"], 5), "the main window holds an idle inhibitor while counting")
    s.check(view(TERMINAL)["focused"], "the other program keeps the focus")
    command("--start-stop")
    s.check(not s.counting(tile), "the count stands after the second --start-stop")
    s.check(wait_until(lambda: view("chrovant")["inhibit_idle"] is False, 5), "the inhibitor goes when the count stops")

    s.start_program([program, "--on-top"], platform="wayland", log="on-top.log")
    s.check(wait_until(lambda: "Wayland" in s.log_of("on-top.log"), 20), "--on-top says Wayland does not allow it",
            lambda: s.log_of("on-top.log"))


run(test)
