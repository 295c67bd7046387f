#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""Commands drive the Windows program under Wine and openbox while another
program has the focus: each acts as its key does, a refusal and a wrong
option say why on one line, --on-top keeps the window above others, and a
command with no program running starts one.
Usage: commands_under_wine.py CHROVANT_EXE (as tools/build-windows makes it)"""
import subprocess
import tempfile

from harness import MAIN_WINDOW, changed_box, ink_box, output, run, wait_until


def test(s, program):
    s.xvfb()
    s.openbox()
    s.wine()
    main = s.start(["wine", program, "--on-top"], log="program.log")
    window = s.window(MAIN_WINDOW + "Chrovant$", "the main window")
    s.start(["xmessage", "-title", "elsewhere", "another program"])
    other = s.window("^elsewhere$", "the other program's window")
    s.activate(other)
    s.check(wait_until(lambda: "_NET_WM_STATE_ABOVE" in output("xprop", "-id", str(window), "_NET_WM_STATE")),
            "--on-top keeps the main window above others", lambda: output("xprop", "-id", str(window)))
    s.expect_above(window, other, "the main window stays above the active other program")

    def command(*arguments, status=0, name=None):
        # Wine hands its own standard error on to every program it starts,
        # the one a command starts too, which would hold a pipe open: a file.
        with tempfile.TemporaryFile() as said:
            done = subprocess.run(["wine", program, *arguments], stdout=subprocess.PIPE, stderr=said, text=True,
                                  errors="replace", timeout=60)
            said.seek(0)
            done.stderr = said.read().decode(errors="replace")
        s.check(done.returncode == status, name or f"{' '.join(arguments)} ends with {status}",
                lambda: f"it ended with {done.returncode}: {done.stderr!r}")
        return done

    command("--timer", "5:00")
    s.check(wait_until(lambda: s.caption(window).endswith(" Timer")), "--timer shows timer mode", s.caption(window))
    five = s.screenshot(window)
    command("--timer", "3:00")
    changed = wait_until(lambda: changed_box(five, s.screenshot(window)), 5)
    three = s.screenshot(window)
    s.check(ink_box(three) and changed and changed[2] < ink_box(three)[2] // 2,
            "--timer 3:00 changes the readout's minutes alone", lambda: f"changed {changed}, ink {ink_box(three)}")
    command("--start-stop", name="--start-stop starts the count")
    s.check(s.counting(window), "the count runs after --start-stop")
    s.check(int(output("xdotool", "getactivewindow")) == other, "the other program keeps the focus")
    refused = command("--count", status=1, name="--count while counting is refused")
    s.check(len(refused.stderr.splitlines()) == 1 and "counting" in refused.stderr, "the refusal says why on one line",
            refused.stderr)
    command("--start-stop", name="--start-stop stops the count")
    s.check(not s.counting(window), "the count stands after the second --start-stop")
    wrong = command("--bogus", status=2, name="a wrong option ends with 2")
    s.check(len(wrong.stderr.splitlines()) == 1, "a wrong option says so on one line", wrong.stderr)
    s.check("--start-stop" in command("--help").stdout, "--help lists the commands")
    command("--lap")
    command("--show-laps")
    s.window("^Lap$", "the lap window")

    command("--quit")
    s.expect_clean_end(main, "--quit ends the program")
    # With no program running, a command starts one and then acts.
    command("--watch", name="a command with no program running")
    s.check(s.find_window(MAIN_WINDOW + "Watch$") is not None, "the program a command started shows watch mode")
    command("--quit")
    s.check(wait_until(lambda: s.find_window(MAIN_WINDOW, seconds=0.1) is None, 10),
            "the started program ends on --quit")


run(test)
