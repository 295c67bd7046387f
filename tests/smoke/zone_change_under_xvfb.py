#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""The watch follows the system's time zone while it runs, as on a laptop
that travels: each program sees a zone file of its own at /etc/localtime
(bound there in a mount namespace of its own), and the running watch's hours
and minutes are compared with those of a program started in the zone it
should show; so with TZ unset, and with TZ naming that file, as some systems
set it. A broken zone file shows universal time, and the program goes on."""
import os
import shutil

from harness import MAIN_WINDOW, Abort, output, readout_fields, run, wait_until

ZONES = "/usr/share/zoneinfo"


def test(s, program):
    os.environ.pop("TZ", None)
    s.xvfb()

    def start_watch(zone_file, at_y, env=None):
        """A program that sees zone_file as /etc/localtime, its watch running,
        its window at the left edge and at_y."""
        process = s.start_program(["unshare", "--user", "--map-root-user", "--mount", "sh", "-c",
                                   'mount --bind "$0" /etc/localtime && exec "$1"', zone_file, program],
                                  log=f"program-{at_y}.log", env=env)
        # By its caption too: the readout's fields are windows of the same
        # process.
        window = s.find_window(MAIN_WINDOW, pid=process.pid)
        if window is None:
            raise Abort(f"the main window did not show: {s.log_of(f'program-{at_y}.log')[-2000:]}")
        s.xdotool("windowmove", "--sync", str(window), "0", str(at_y))
        # A busy program may not have the keys yet when they come: each step
        # is seen done, and its key given again where it is not.
        for _ in range(3):
            s.focus(window)
            if not s.caption(window).endswith(" Watch"):
                s.ctrl("n")
            if wait_until(lambda: s.caption(window).endswith(" Watch"), 3) and not s.counting(window, 1.5):
                s.keys("Return")
            if s.counting(window, 1.5):
                return process, window
        raise Abort(f"the watch did not start running: {s.caption(window)}")

    def zone_copy(name):
        path = os.path.join(s.work, name.replace("/", "-"))
        shutil.copyfile(os.path.join(ZONES, name), path)
        return path

    def rewrite(path, content):
        # In place: the bound file stays the one the program sees.
        with open(path, "r+b") as file:
            file.write(content)
            file.truncate()

    def hours_and_minutes(window):
        """What the watch's first two fields show, or None without a readout."""
        fields = readout_fields(s.screenshot(window))
        return fields and fields[:2]

    def same_fields(a, b):
        first = hours_and_minutes(a)
        return first is not None and first == hours_and_minutes(b)

    def different_fields(a, b):
        first, second = hours_and_minutes(a), hours_and_minutes(b)
        return first is not None and second is not None and first != second

    travelling = zone_copy("Asia/Tokyo")
    travellers = []
    for at_y, (how, env) in zip((0, 340), (("TZ unset", None), ("TZ=:/etc/localtime", {"TZ": ":/etc/localtime"}))):
        process, window = start_watch(travelling, at_y, env)
        s.must_keep_running(process, f"the program whose zone changes, {how}", f"program-{at_y}.log")
        travellers.append((how, window))
    for expected in ("Asia/Kolkata", "Etc/UTC"):
        reference, shown = start_watch(zone_copy(expected), 680)
        if expected == "Asia/Kolkata":
            s.check(different_fields(travellers[0][1], shown), "two zones show different hours and minutes")
            with open(os.path.join(ZONES, expected), "rb") as zone:
                rewrite(travelling, zone.read())
            name = "the watch moves to a new zone within a second or two"
        else:
            rewrite(travelling, b"not a zone file\n")
            name = "a broken zone file shows universal time"
        # Another minute may begin between the two pictures: asked again,
        # for long enough that a machine busy with sanitizer builds gets its
        # pictures taken; without the re-check the watch never moves at all.
        for how, window in travellers:
            s.check(wait_until(lambda: same_fields(window, shown), 10, 0.2), f"{name}, {how}",
                    lambda: output("date", "-u"))
        reference.terminate()
        s.wait_end(reference)


run(test)
