#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""Commands typed at a shell drive the running program under openbox while
another program has the focus, as a desktop's shortcut would: each acts as
its key does, also as an action of org.freedesktop.Application on the
session bus; a refusal and a wrong option say why on one line, garbage on
the program's socket leaves the count running, no command takes the focus
from the other program, a command with no program running starts one (one
for two commands at once, and one right after --quit), and the context menu
keeps the windows above others."""
import glob
import os
import socket
import subprocess
import time

from harness import MAIN_WINDOW, changed_box, ink_box, output, run, wait_until


def test(s, program):
    s.xvfb()
    s.openbox()
    s.session_bus()
    main = s.start_program([program])
    window = s.window(MAIN_WINDOW + "Chrovant$", "the main window")
    s.start(["xmessage", "-title", "elsewhere", "another program"])
    other = s.window("^elsewhere$", "the other program's window")
    s.activate(other)

    def command(*arguments, status=0, name=None):
        done = subprocess.run([program, *arguments], stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True,
                              timeout=60)
        s.check(done.returncode == status, name or f"{' '.join(arguments)} ends with {status}",
                lambda: f"it ended with {done.returncode}: {done.stderr!r}")
        return done

    def active():
        return int(output("xdotool", "getactivewindow"))

    def keeps_focus(*arguments, **options):
        """A command, after which the other program still has the focus once
        what the command shows has had time to show."""
        done = command(*arguments, **options)
        time.sleep(0.3)
        s.check(active() == other, f"the other program keeps the focus after {' '.join(arguments)}",
                lambda: f"{active():#x} is active")
        return done

    def action(name, *parameter):
        return subprocess.run(["gdbus", "call", "--session", "--dest", "io.github.chrovant.chrovant", "--object-path",
                               "/io/github/chrovant/chrovant", "--method",
                               "org.freedesktop.Application.ActivateAction", name,
                               "[" + ", ".join(f"<'{p}'>" for p in parameter) + "]", "{}"],
                              stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True, timeout=30)

    s.check(wait_until(lambda: action("watch").returncode == 0 and s.caption(window).endswith(" Watch")),
            "the bus's watch action gives watch mode", s.caption(window))
    keeps_focus("--timer", "5:00")
    five = s.screenshot(window)
    keeps_focus("--timer", "3:00")
    s.check(wait_until(lambda: s.caption(window).endswith(" Timer")), "--timer shows timer mode", s.caption(window))
    three = s.screenshot(window)
    changed = changed_box(five, three)
    s.check(ink_box(three) and changed and changed[2] < ink_box(three)[2] // 2,
            "--timer 3:00 changes the readout's minutes alone", lambda: f"changed {changed}, ink {ink_box(three)}")

    keeps_focus("--start-stop", name="--start-stop starts the count")
    s.check(s.counting(window), "the count runs after --start-stop")
    refused = action("count")
    s.check(refused.returncode != 0 and "Refused" in refused.stdout, "the bus refuses a mode change while counting",
            refused.stdout)
    refused = keeps_focus("--watch", status=1, name="--watch while counting is refused")
    s.check(len(refused.stderr.splitlines()) == 1 and "counting" in refused.stderr, "the refusal says why on one line",
            refused.stderr)

    # A client that sends garbage, too much or nothing is dropped; the count goes on.
    server = glob.glob(os.path.join(os.environ["XDG_RUNTIME_DIR"], "chrovant", "*.socket"))[0]
    for garbage in (b"\xff\xfe\x00garbage\n", b"l" * 1000000, b""):
        client = socket.socket(socket.AF_UNIX)
        client.connect(server)
        try:
            client.sendall(garbage)
        except OSError:
            pass
        time.sleep(2.5 if not garbage else 0.2)
        client.close()
    s.check(s.counting(window), "garbage on the socket leaves the count running")

    keeps_focus("--start-stop", name="--start-stop stops the count")
    s.check(not s.counting(window), "the count stands after the second --start-stop")
    wrong = command("--bogus", status=2, name="a wrong option ends with 2")
    s.check(len(wrong.stderr.splitlines()) == 1, "a wrong option says so on one line", wrong.stderr)

    keeps_focus("--lap")
    keeps_focus("--show-laps")
    laps = s.window("^Lap$", "the lap window")
    s.expect_above(laps, window, "--show-laps shows the lap window above the main window")
    s.check(active() == other, "the other program keeps the focus once the lap window shows",
            lambda: f"{active():#x} is active")

    # Always on top, from the context menu: the main window above the other
    # program, and the lap window, brought forward, above the main window.
    s.click(window, 3, 300, 100)
    time.sleep(0.5)
    s.keys("Down", "Down", "Down", "Return")
    s.check(wait_until(lambda: "_NET_WM_STATE_ABOVE" in output("xprop", "-id", str(window), "_NET_WM_STATE")),
            "常に手前に表示 puts the main window above others", lambda: output("xprop", "-id", str(window)))
    s.activate(laps)
    s.activate(other)
    s.expect_above(window, other, "the main window stays above the active other program")
    s.expect_above(laps, window, "the lap window stays above the main window")

    # A command right after --quit starts a new program: the quitting one
    # hands it on.
    command("--quit")
    command("--timer", "1:00", name="a command right after --quit")
    s.expect_clean_end(main, "--quit ends the program")

    def main_windows():
        # xdotool finds none with status 1.
        return subprocess.run(["xdotool", "search", "--onlyvisible", "--name", MAIN_WINDOW], stdout=subprocess.PIPE,
                              stderr=subprocess.DEVNULL, text=True).stdout.split()

    s.check(wait_until(lambda: s.find_window(MAIN_WINDOW + "Timer$", seconds=0.1)),
            "the program a command started shows timer mode", lambda: [s.caption(w) for w in main_windows()])
    command("--quit")
    s.check(wait_until(lambda: not main_windows(), 10), "the started program ends on --quit")

    # Two commands at once with no program running start one program, which
    # both drive.
    both = [subprocess.Popen([program, "--watch"], stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
            for _ in range(2)]
    for started in both:
        s.check(started.wait(60) == 0, "each of two commands at once is done", started.stderr.read())
    time.sleep(2)
    s.check(len(main_windows()) == 1, "two commands at once start one program",
            lambda: [s.caption(w) for w in main_windows()])
    command("--quit")
    s.check(wait_until(lambda: not main_windows(), 10), "that program ends on --quit")

run(test)
