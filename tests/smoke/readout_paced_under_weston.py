#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""On Wayland the readout commits a new reading once for each frame the
compositor draws, not at each 10 ms tick of the count: while it counts in
hundredths under weston (its X11 back end, in Xvfb, for the keyboard) on a
busy machine, the program's own Wayland log shows a new reading in every
frame that weston's demo client weston-simple-shm, drawing in every frame,
hears of, and no more readings than frames it was shown in; the readout on
weston's screen counts."""
import re
import time

from harness import Abort, run, wait_until

LINE = re.compile(r"^\[\s*(\d+\.\d+)\]\s*(?:\{[^}]*\}\s*)?(->)?\s*(\w+)[@#](\d+)\.(\w+)\((.*)\)\s*$")


def readout_timeline(log):
    """The times (ms) of the readout's commits and of the answers to the frame
    callbacks it asked for: the readout's surfaces are those it gave a
    viewport, one for each character a place of a field shows."""
    ours, callbacks, commits, frames = set(), {}, [], []
    for line in log.splitlines():
        parsed = LINE.match(line)
        if not parsed:
            continue
        at, request, interface, number, message, arguments = parsed.groups()
        at = float(at)
        if request and interface == "wp_viewporter" and message == "get_viewport":
            ours.add(re.findall(r"wl_surface[@#](\d+)", arguments)[-1])
        elif request and interface == "wl_surface" and message == "commit" and number in ours:
            commits.append(at)
        elif request and interface == "wl_surface" and message == "frame" and number in ours:
            callbacks[re.search(r"wl_callback[@#](\d+)", arguments).group(1)] = at
        elif not request and interface == "wl_callback" and message == "done" and callbacks.pop(number, None):
            frames.append(at)
    return commits, frames


def frame_times(log):
    """The times (ms) at which a client that draws in every frame heard of one."""
    return [float(at) for at in re.findall(r"^\[\s*(\d+\.\d+)\]\s*(?:\{[^}]*\}\s*)?wl_callback[@#]\d+\.done\(",
                                           log, re.M)]


def test(s, program):
    s.xvfb()
    s.weston_x11()
    s.busy()
    s.start_program([program], platform="wayland", log="requests.log", env={"WAYLAND_DEBUG": "client"})
    s.xdotool("mousemove", "--sync", "640", "512")
    if not wait_until(lambda: re.search(r"wl_keyboard[@#][0-9]+\.enter", s.log_of("requests.log")), 30):
        raise Abort("the program has no keyboard")
    s.keys("Return")
    if not wait_until(lambda: len(readout_timeline(s.log_of("requests.log"))[1]) > 50, 10):
        raise Abort("the count did not start, or no frame callback was answered")
    # What the log says is drawn is seen: the readout on weston's screen counts.
    s.check(s.counting(s.find_window("weston", by="class"), 1), "the readout counts on weston's screen")
    # Weston's own demo draws in every frame weston makes: its frames are the
    # compositor's.
    s.start(["weston-simple-shm"], log="frames.log", env={"WAYLAND_DEBUG": "client"})
    if not wait_until(lambda: len(frame_times(s.log_of("frames.log"))) > 50, 10):
        raise Abort("weston-simple-shm drew nothing")
    time.sleep(2.5)
    commits, frames = readout_timeline(s.log_of("requests.log"))
    drawn = frame_times(s.log_of("frames.log"))
    # Two seconds that both logs cover.
    end = min(frames[-1], drawn[-1])
    within = lambda times: [at for at in times if end - 2000 <= at <= end]
    frames, drawn, commits = within(frames), within(drawn), within(commits)
    readings = len([at for earlier, at in zip([None, *commits], commits) if earlier is None or at - earlier > 1])
    print(f"in 2 s: weston drew {len(drawn)} frames, {len(frames)} showed a new reading; {readings} readings "
          f"committed")
    # A busy machine may miss a frame now and then.
    s.check(len(frames) >= 0.9 * len(drawn) and len(drawn) >= 40, "a new reading shows in every frame weston draws",
            f"{len(frames)} of {len(drawn)} frames")
    # weston-simple-shm, busy too, may miss a frame the readout was shown in:
    # the readings are held to the readout's own frames.
    s.check(readings <= len(frames) + 2, "one reading a frame, not one a tick",
            f"{readings} readings for {len(frames)} frames")


run(test)
