#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""The screen is kept on while the time runs, on a private session bus with
a stand-in screen saver (the argument after the program), under openbox on a
busy machine: starting a count asks the screen saver to hold off for
Chrovant, and stopping it (also before the screen saver has answered),
minimising the window and quitting the program each let go of the cookie
that came back; a count that stands asks for nothing. CYCLES sets the number
of cycles (3)."""
import os
import re
import time

from harness import MAIN_WINDOW, Abort, run, wait_until


def test(s, program, screen_saver):
    s.xvfb()
    s.session_bus()
    s.start([screen_saver], log="calls")
    calls = lambda: s.log_of("calls").splitlines()
    if not wait_until(lambda: calls()[:1] == ["ready"]):
        raise Abort("the stand-in screen saver did not start")
    s.openbox()
    s.busy()
    main = s.start_program([program])
    window = s.window(MAIN_WINDOW, "the main window")
    s.activate(window)

    seen = 1  # the ready line
    cookie = None

    def expect_call(wanted, name):
        """Takes the screen saver's next call, which must be the one named:
        "inhibit" (for Chrovant, with the reason) or "release" (of the last
        cookie)."""
        nonlocal seen, cookie
        wait_until(lambda: len(calls()) > seen)
        line = (calls()[seen:] or [""])[0]
        seen += 1
        if wanted == "inhibit":
            asked = re.fullmatch("Inhibit\tChrovant\t時間を表示中\t([0-9]+)", line)
            cookie = asked and asked.group(1)
            ok = bool(asked)
        else:
            ok = line == f"UnInhibit\t{cookie}"
        s.check(ok, name, f'the screen saver\'s call was "{line}"')

    def expect_no_call(name):
        nonlocal seen
        time.sleep(1)
        extra = calls()[seen:]
        seen += len(extra)
        s.check(not extra, name, f"the screen saver got {extra}")

    minimise = lambda: s.xdotool("windowminimize", "--sync", str(window))
    for cycle in range(1, int(os.environ.get("CYCLES", 3)) + 1):
        s.keys("Return")
        expect_call("inhibit", f"count started, cycle {cycle}")
        s.keys("Return")
        expect_call("release", f"count stopped, cycle {cycle}")
        s.keys("Return")
        expect_call("inhibit", f"count resumed, cycle {cycle}")
        minimise()
        expect_call("release", f"minimised while counting, cycle {cycle}")
        s.activate(window)
        expect_call("inhibit", f"restored while counting, cycle {cycle}")
        s.keys("Return")
        expect_call("release", f"count stopped again, cycle {cycle}")
        minimise()
        s.activate(window)
        expect_no_call(f"minimised and restored standing, cycle {cycle}")
        s.keys("Return", "Return")
        expect_call("inhibit", f"count started and stopped at once, cycle {cycle}")
        expect_call("release", f"the answer came after the stop, cycle {cycle}")

    s.keys("Return")
    expect_call("inhibit", "count started before quitting")
    time.sleep(1)  # the screen saver's answer
    s.ctrl("q")
    s.expect_clean_end(main, "Ctrl+Q ends the program while counting")
    expect_call("release", "program quit while counting")
    expect_no_call("after the program quit")


run(test)
