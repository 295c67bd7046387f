#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""The watch follows the system's time zone while it runs, as on a laptop
that travels: each program sees a zone file of its own at /etc/localtime
(bound there in a mount namespace of its own, TZ unset), and the running
watch's hours and minutes are compared with those of a program started in
the zone it should show. A broken zone file shows universal time, and the
program goes on."""
import os
import shutil
import subprocess

from harness import MAIN_WINDOW, Abort, ink_box, output, run, wait_until

ZONES = "/usr/share/zoneinfo"


def fields(image):
    """The hours and minutes fields of a main window's picture."""
    return subprocess.run(["convert", "ppm:-", "-crop", "450x200+0+0", "+repage", "ppm:-"], input=image,
                          check=True, stdout=subprocess.PIPE).stdout


def test(s, program):
    os.environ.pop("TZ", None)
    s.xvfb()

    def start_watch(zone_file, at_y):
        """A program that sees zone_file as /etc/localtime, its watch running,
        its window at the left edge and at_y."""
        process = s.start_program(["unshare", "--user", "--map-root-user", "--mount", "sh", "-c",
                                   'mount --bind "$0" /etc/localtime && exec "$1"', zone_file, program],
                                  log=f"program-{at_y}.log")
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

    def same_fields(a, b):
        first, second = s.screenshot(a), s.screenshot(b)
        if ink_box(first) is None or ink_box(second) is None:
            return False
        return fields(first) == fields(second)

    travelling = zone_copy("Asia/Tokyo")
    main, window = start_watch(travelling, 0)
    s.must_keep_running(main, "the program whose zone changes", "program-0.log")
    for expected in ("Asia/Kolkata", "Etc/UTC"):
        reference, shown = start_watch(zone_copy(expected), 500)
        if expected == "Asia/Kolkata":
            s.check(not same_fields(window, shown), "two zones show different hours and minutes")
            with open(os.path.join(ZONES, expected), "rb") as zone:
                rewrite(travelling, zone.read())
            name = "the watch moves to a new zone within a second or two"
        else:
            rewrite(travelling, b"not a zone file\n")
            name = "a broken zone file shows universal time"
        # Another minute may begin between the two pictures: asked again,
        # for long enough that a machine busy with sanitizer builds gets its
        # pictures taken; without the re-check the watch never moves at all.
        s.check(wait_until(lambda: same_fields(window, shown), 10, 0.2), name,
                lambda: output("date", "-u"))
        reference.terminate()
        s.wait_end(reference)


run(test)
