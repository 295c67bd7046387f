#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Milliseconds from launching a program to its first mapped window.

    first_map.py [--name PREFIX] [--timeout SECONDS] [--peak-after SECONDS] PROGRAM [ARG...]

Watches the root window of $DISPLAY for MapNotify, launches PROGRAM, prints
the time until the first top-level window (whose title starts with PREFIX,
if given) is mapped, then ends the program. With --peak-after, it also
prints the program's peak memory in MB that many seconds later. Meant for an X server without a
window manager, where the program's windows are the root's own children.
Standard library only: Xlib is reached through ctypes.
"""

import argparse
import ctypes
import select
import subprocess
import sys
import time

MAP_NOTIFY = 19
SUBSTRUCTURE_NOTIFY_MASK = 1 << 19


class XMapEvent(ctypes.Structure):
    _fields_ = [
        ("type", ctypes.c_int),
        ("serial", ctypes.c_ulong),
        ("send_event", ctypes.c_int),
        ("display", ctypes.c_void_p),
        ("event", ctypes.c_ulong),
        ("window", ctypes.c_ulong),
        ("override_redirect", ctypes.c_int),
    ]


class XEvent(ctypes.Union):
    # Xlib's XEvent is padded to 24 longs.
    _fields_ = [("type", ctypes.c_int), ("xmap", XMapEvent), ("pad", ctypes.c_long * 24)]


def load_xlib():
    x = ctypes.CDLL("libX11.so.6")
    x.XOpenDisplay.restype = ctypes.c_void_p
    x.XOpenDisplay.argtypes = [ctypes.c_char_p]
    x.XDefaultRootWindow.restype = ctypes.c_ulong
    x.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
    x.XSelectInput.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_long]
    x.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
    x.XConnectionNumber.argtypes = [ctypes.c_void_p]
    x.XPending.argtypes = [ctypes.c_void_p]
    x.XNextEvent.argtypes = [ctypes.c_void_p, ctypes.POINTER(XEvent)]
    x.XFetchName.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.POINTER(ctypes.c_char_p)]
    x.XFree.argtypes = [ctypes.c_void_p]
    return x


def window_name(x, display, window):
    name = ctypes.c_char_p()
    if not x.XFetchName(display, window, ctypes.byref(name)) or not name.value:
        return ""
    text = name.value.decode("utf-8", "replace")
    x.XFree(name)
    return text


def peak_mb(pid):
    with open(f"/proc/{pid}/status") as status:
        for line in status:
            if line.startswith("VmHWM:"):
                return int(line.split()[1]) / 1024
    return float("nan")


def report(child, seconds, peak_after):
    """Prints the milliseconds to the first window and, if asked, the peak MB."""
    if peak_after is None:
        print(f"{seconds * 1000:.0f}")
        return
    time.sleep(peak_after)
    print(f"{seconds * 1000:.0f} {peak_mb(child.pid):.1f}")


def end(child):
    if child.poll() is None:
        child.terminate()
        try:
            child.wait(5)
        except subprocess.TimeoutExpired:
            child.kill()
            child.wait()


def launch_options(doc, first_shown, parser_extras=lambda parser: None):
    """The command line of a launch measurement: a program to launch, how long
    to wait for it, and when to read its peak memory after it first shows."""
    parser = argparse.ArgumentParser(description=doc.split("\n\n")[0])
    parser_extras(parser)
    parser.add_argument("--timeout", type=float, default=20.0)
    parser.add_argument("--peak-after", type=float, help=f"seconds after the {first_shown} to read the peak memory")
    parser.add_argument("command", nargs=argparse.REMAINDER)
    options = parser.parse_args()
    if not options.command:
        parser.error("no program to launch")
    return options


def main():
    options = launch_options(
        __doc__, "map", lambda parser: parser.add_argument("--name", default="", help="title prefix of the window to wait for")
    )

    x = load_xlib()
    display = x.XOpenDisplay(None)
    if not display:
        sys.exit("first_map.py: cannot open the X display")
    x.XSelectInput(display, x.XDefaultRootWindow(display), SUBSTRUCTURE_NOTIFY_MASK)
    # The selection must reach the server before the program can map anything.
    x.XSync(display, 0)
    connection = x.XConnectionNumber(display)

    start = time.monotonic()
    child = subprocess.Popen(options.command, stdout=subprocess.DEVNULL)
    try:
        event = XEvent()
        while True:
            while x.XPending(display):
                x.XNextEvent(display, ctypes.byref(event))
                if event.type != MAP_NOTIFY or event.xmap.override_redirect:
                    continue
                mapped = time.monotonic()
                if window_name(x, display, event.xmap.window).startswith(options.name):
                    report(child, mapped - start, options.peak_after)
                    return
            if child.poll() is not None:
                sys.exit(f"first_map.py: the program ended (status {child.returncode}) before it showed a window")
            remaining = start + options.timeout - time.monotonic()
            if remaining <= 0:
                sys.exit(f"first_map.py: no window within {options.timeout:g} s")
            select.select([connection], [], [], min(remaining, 0.1))
    finally:
        end(child)


if __name__ == "__main__":
    main()
