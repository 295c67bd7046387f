#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""What a screen reader meets of the program, on a real accessibility bus
(at-spi2-core's, started on a private session bus) under openbox on a busy
machine, asked as a screen reader asks: names and roles of the windows and
buttons, the readout as one sentence, announced only where the count stops
or a countdown ends, and never a key code. The screen reader's switch is
turned on as a screen reader turns it on before the program starts."""
import re
import subprocess
import time

from harness import MAIN_WINDOW, run

# Every event heard: (when, type, role, name) of its source as it was then.
# Roles are the accessibility API's values: their names change between
# at-spi2-core's versions ("push button", later "button").
events = []


def heard(event):
    try:
        role, name = event.source.getRole(), event.source.name
    except Exception:  # the source went away before it was asked
        role, name = None, None
    events.append((time.monotonic(), event.type, role, name))


# Names are asked afresh, as a reader does when the user asks.
def name_of(accessible):
    accessible.clear_cache()
    return accessible.name


def children(accessible):
    accessible.clear_cache()
    return [child for child in accessible if child is not None]


def described(accessible):
    return [(child.getRole(), name_of(child)) for child in children(accessible)]


def descendants(accessible):
    for child in children(accessible):
        yield child
        yield from descendants(child)


def program():
    for app in children(pyatspi.Registry.getDesktop(0)):
        if app.name == "Chrovant":
            return app
    return None


def window(app, name):
    for frame in children(app):
        if frame.getRole() == pyatspi.ROLE_FRAME and name_of(frame) == name:
            return frame
    return None


# Waits, yielding to the event loop, until found() gives something; gives
# it, or None after `seconds`.
def wait_for(found, seconds=20):
    deadline = time.monotonic() + seconds
    while True:
        try:
            value = found()
        except Exception:  # an object that went away while it was asked
            value = None
        if value or time.monotonic() > deadline:
            return value
        yield 0.1


def readout_events(since, until=None):
    return [e for e in events if e[0] >= since and (until is None or e[0] < until)
            and e[1] == "object:property-change:accessible-name" and e[2] == pyatspi.ROLE_LABEL]


# The announcement after `since`, waited for; its name, or None. Asks
# nothing of the program while it waits, so the name is the one heard.
def announcement(since, seconds=20):
    found = yield from wait_for(lambda: readout_events(since), seconds)
    return found[0][3] if found else None


def seconds_of_day(hours, minutes, seconds):
    return (int(hours) * 60 + int(minutes)) * 60 + int(seconds)


def scenario(s, window_id):
    app = yield from wait_for(program, 30)
    if not s.check(app is not None, "the program is not on the accessibility bus"):
        return
    main = yield from wait_for(lambda: children(app) and children(app)[0])
    if not s.check(main, "the program shows no window"):
        return
    s.check(main.getRole() == pyatspi.ROLE_FRAME and name_of(main) == "Chrovant カウントアップ",
          f"the main window is a {main.getRoleName()} named {name_of(main)!r}")
    start = [(pyatspi.ROLE_LABEL, "0 分 0 秒 00"), (pyatspi.ROLE_PUSH_BUTTON, "スタート"),
             (pyatspi.ROLE_PUSH_BUTTON, "リセット"), (pyatspi.ROLE_PUSH_BUTTON, "ラップ表示")]
    s.check(described(main) == start, f"the main window shows {described(main)}, not {start}")
    readout = children(main)[0]
    buttons = [child for child in children(main) if child.getRole() == pyatspi.ROLE_PUSH_BUTTON]
    s.check(all(button.description for button in buttons), "a button of the main window has no description")

    # Count-up: nothing while it counts, the stopped count when it stops.
    started = time.monotonic()
    s.keys("Return")
    yield 1.5
    stopped = time.monotonic()
    s.keys("Return")
    said = yield from announcement(stopped)
    s.check(not readout_events(started, stopped), f"the count was announced as it ran: {readout_events(started, stopped)}")
    s.check(said is not None and re.fullmatch(r"0 分 [1-9] 秒 \d\d", said) is not None,
          f"the stopped count was announced as {said!r}")
    yield 1
    s.check(name_of(readout) == said, f"the readout reads {name_of(readout)!r} after announcing {said!r}")
    s.check(name_of(buttons[0]) == "スタート", "Start is not named スタート again after the stop")

    # Keys that are no command only echo their codes, out of sight.
    s.keys("x", "y", "z", "k", "9")

    # A five-second countdown: announced at its end alone.
    s.ctrl("t")
    timer = yield from wait_for(lambda: name_of(main) == "Chrovant タイマー")
    s.check(timer, "the main window is not named Chrovant タイマー in timer mode")
    s.check(name_of(readout) == "5 分 0 秒 00", f"the timer's preset reads {name_of(readout)!r}")
    # Each arrow first moves the focus to Reset, and its second press back
    # to Start changes the preset.
    s.keys(*["Down"] * 10, "Right", "Right")
    preset = yield from wait_for(lambda: name_of(readout) == "0 分 5 秒 00")
    s.check(preset, f"the preset of five seconds reads {name_of(readout)!r}")
    started = time.monotonic()
    s.keys("Return")
    said = yield from announcement(started, 40)
    ended = time.monotonic()
    s.check(said == "0 分 0 秒 00", f"the countdown's end was announced as {said!r}")
    s.check(ended - started > 4, f"the countdown was announced {ended - started:.1f} s after its start")
    yield 2
    s.check(len(readout_events(started)) == 1, f"a countdown was announced {len(readout_events(started))} times")

    # The watch, frozen: the time of day. The end left the focus on Reset,
    # which gives it back to Start.
    s.keys("Return")
    s.ctrl("n")
    watch = yield from wait_for(lambda: name_of(main) == "Chrovant 時刻表示")
    s.check(watch, "the main window is not named Chrovant 時刻表示 in watch mode")
    s.check(name_of(readout) == "0 時 0 分 0 秒", f"the watch reads {name_of(readout)!r} before it runs")
    s.keys("Return")
    yield 1.5
    stopped = time.monotonic()
    s.keys("Return")
    said = yield from announcement(stopped)
    now = time.localtime()
    shown = re.fullmatch(r"(\d+) 時 (\d+) 分 (\d+) 秒", said or "")
    off = (seconds_of_day(now.tm_hour, now.tm_min, now.tm_sec) - seconds_of_day(*shown.groups())) % 86400 if shown else None
    s.check(off is not None and off < 10, f"the frozen watch was announced as {said!r} at {time.strftime('%H:%M:%S', now)}")

    # A lap, and the lap window opened as a screen reader user does.
    s.keys("Return", "l", "Return")
    show_laps = yield from wait_for(lambda: buttons[2].getState().contains(pyatspi.STATE_SHOWING))
    if s.check(show_laps, "the third button does not show after a lap"):
        buttons[2].queryAction().doAction(0)
    laps = yield from wait_for(lambda: window(app, "ラップ"))
    wanted = [(pyatspi.ROLE_TEXT, "ラップの一覧"), (pyatspi.ROLE_PUSH_BUTTON, "閉じる"),
              (pyatspi.ROLE_PUSH_BUTTON, "保存")]
    s.check(laps is not None and described(laps) == wanted,
          f"the lap window shows {described(laps) if laps else described(app)}, not {wanted}")

    # The usage window, from the context menu.
    s.click(window_id, 3)
    yield 1
    s.keys("Down", "Return")
    usage = yield from wait_for(lambda: window(app, "使い方"))
    pages = ["ストップウォッチ", "タイマー", "ReadMe.txt", "基本操作"]
    inside = list(descendants(usage)) if usage else []
    tabs = [name_of(o) for o in inside if o.getRole() == pyatspi.ROLE_PAGE_TAB]
    texts = [name_of(o) for o in inside if o.getRole() == pyatspi.ROLE_TEXT]
    s.check(tabs == pages and texts == pages, f"the usage window's page tabs are {tabs} and its texts {texts}")

    # The key-code echo was never met, nor heard of.
    yield 1
    numbers = [e for e in events if e[3] is not None and (re.fullmatch(r"\d+", e[3]) or e[3] == "Label6")]
    s.check(not numbers, f"events from the key-code echo: {numbers[:5]}")
    named = [name_of(o) for o in descendants(app)]
    s.check(not any(re.fullmatch(r"\d+|Label6", n) for n in named), f"the echo is in the tree: {named}")
    # One announcement at each stop, none on a tick.
    s.check(len(readout_events(0)) == 4, f"{len(readout_events(0))} announcements of the readout for 4 stops")


def run_on_bus(s, steps):
    def step():
        try:
            pause = next(steps)
        except StopIteration:
            pyatspi.Registry.stop()
            return False
        except Exception as error:
            s.check(False, f"the check broke off: {error!r}")
            pyatspi.Registry.stop()
            return False
        GLib.timeout_add(int(pause * 1000), step)
        return False

    GLib.idle_add(step)
    pyatspi.Registry.start()


def test(s, program):
    s.xvfb()
    s.session_bus()
    # Starts the accessibility bus, and tells programs that a screen reader
    # runs.
    subprocess.run(["dbus-send", "--session", "--print-reply=literal", "--dest=org.a11y.Bus", "/org/a11y/bus",
                    "org.freedesktop.DBus.Properties.Set", "string:org.a11y.Status", "string:ScreenReaderEnabled",
                    "variant:boolean:true"], check=True, stdout=subprocess.DEVNULL)
    s.openbox()
    s.busy()
    s.start_program([program])
    window = s.window(MAIN_WINDOW, "the main window")
    # The bindings connect to the bus when imported: only now is there one.
    global pyatspi, GLib
    import pyatspi
    from gi.repository import GLib

    for kind in ("object:property-change", "object:state-changed", "object:children-changed",
                 "object:text-changed", "focus:", "window:"):
        pyatspi.Registry.registerEventListener(heard, kind)
    s.activate(window)
    run_on_bus(s, scenario(s, window))


run(test)
