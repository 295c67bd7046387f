#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""The world every smoke test starts the real program in, written once.

A smoke test is a Python script beside this module (NAME.py, registered with
chrovant_add_smoke_test(NAME ...) in tests/smoke/CMakeLists.txt):

    from harness import MAIN_WINDOW, run

    def test(s, program):                 # s: a Session; then the script's arguments
        s.xvfb()                          # a private X server that never resets
        s.openbox()                       # a window manager, if the test wants one
        s.busy()                          # a busy machine
        s.start_program([program])        # QT_QPA_PLATFORM=xcb; log in s.log_of()
        window = s.window(MAIN_WINDOW, "the main window")   # ends the test if it never shows
        s.ctrl("t")                       # Ctrl held until the letter is let go
        s.keys("Return")
        s.check(s.counting(window), "Enter starts the count")

    run(test)

run(test) runs the test as an unprivileged user: as root it copies this
folder and every argument that names a file into a fresh home owned by
nobody and runs the script again there, as nobody. Every run has a fresh
home of its own (HOME, the XDG folders, XDG_RUNTIME_DIR) in s.work. After
the test, run() ends every process the session started, prints the name of
each failed check as "FAIL name: why" as it happens, then the plain line
"N passed, M failed", and exits with 1 if a check failed or none ran.

Session:
  displays     xvfb(size, depth), openbox(), session_bus(), weston_x11(),
               weston_headless(), sway(config_lines), wine()
  processes    start(command, log=None, env=None), start_program(command,
               platform="xcb", log="program.log", env=None), log_of(name),
               wait_end(process, seconds), expect_clean_end(process, name,
               log, seconds), busy()
  windows      find_window(pattern, by="name"), window(pattern, what, by),
               caption(window), focus(window), activate(window), geometry(window),
               expect_geometry(window, wanted, name), expect_above(upper, lower, name)
  input        keys(*names, delay=None), ctrl(letter), hold(key, seconds),
               click(window, button, x, y, repeat), xdotool(*arguments)
  pixels       screenshot(window=None), counting(window, seconds=0.5), also
               as functions, and readout_fields(image), ink_box(image, crop),
               ink_runs(image, crop) and changed_box(a, b)
  checks       check(ok, name, why=None), fail(name, why=None);
               raise Abort(name) ends the test as a failed check
wait_until(predicate, seconds, interval) waits for a true value and gives it;
output(*command) gives what a tool prints.

Run as a program, it runs a command on a private display and passes on its
status: harness.py [--screen WxHxD] [--openbox | --weston | --weston-headless] -- COMMAND...
The command finds the display server's process id in
CHROVANT_DISPLAY_SERVER_PID. harness.py --counting WINDOW [--seconds S] says
by its status whether a window's readout on $DISPLAY counts.
"""

import argparse
import ctypes
import os
import re
import select
import shutil
import signal
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
# The main window's caption in any mode, whatever the version.
MAIN_WINDOW = r"^Chrovant Ver[0-9.]+ ChrovantProject [0-9.]+ "
PR_SET_PDEATHSIG = 1


class Abort(Exception):
    """Ends the test at once; its text is the name of the failed check."""


def wait_until(predicate, seconds=10, interval=0.1):
    """Asks predicate() until it gives a true value or the time is up; gives
    its last answer. A tool that fails while a window comes or goes counts as
    a false answer."""
    deadline = time.monotonic() + seconds
    while True:
        try:
            value = predicate()
        except (subprocess.CalledProcessError, ValueError):
            value = None
        if value or time.monotonic() >= deadline:
            return value
        time.sleep(interval)


def output(*command, **options):
    """What a tool prints; read in UTF-8, whatever the program's locale."""
    return subprocess.run(command, check=True, stdout=subprocess.PIPE, text=True,
                          env={**os.environ, "LC_ALL": "C.UTF-8"}, **options).stdout


def screenshot(window=None):
    """The window's pixels (the whole screen without one) as a PPM image:
    from the X server, or from sway where it runs, where the window is given
    as its place on the screen, "X,Y WxH"."""
    if "SWAYSOCK" in os.environ:
        return subprocess.run(["grim", *(["-g", window] if window else []), "-t", "ppm", "-"], check=True,
                              stdout=subprocess.PIPE).stdout
    return subprocess.run(["import", "-window", str(window or "root"), "ppm:-"], check=True,
                          stdout=subprocess.PIPE).stdout


def _white_ink(image, crop=None):
    """A screenshot's white ink (within crop (w, h, x, y) if given), one byte
    a pixel, 0 where there is none: (pixels, width, height)."""
    area = ["-crop", "{}x{}+{}+{}".format(*crop), "+repage"] if crop else []
    pgm = subprocess.run(["convert", "ppm:-", *area, "-fuzz", "4%", "-fill", "black", "+opaque", "white",
                          "-colorspace", "gray", "-depth", "8", "pgm:-"], input=image, check=True,
                         stdout=subprocess.PIPE, stderr=subprocess.DEVNULL).stdout
    header = re.match(rb"P5\s+(\d+)\s+(\d+)\s+\d+\s", pgm)
    width, height = int(header.group(1)), int(header.group(2))
    return pgm[header.end():], width, height


def _stretches(inked):
    """The (first, last) index pairs of each run of true values."""
    found, start = [], None
    for at, ink in enumerate([*inked, False]):
        if ink and start is None:
            start = at
        elif not ink and start is not None:
            found.append((start, at - 1))
            start = None
    return found


def _lines(pixels, width, height):
    """The row stretches that hold ink: the lines of characters."""
    return _stretches(max(pixels[y * width:(y + 1) * width]) > 0 for y in range(height))


def _characters(pixels, width, rows):
    """The column stretches where a line (a (top, bottom) row stretch) has
    ink: its characters."""
    line = pixels[rows[0] * width:(rows[1] + 1) * width]
    return _stretches(max(line[x::width]) > 0 for x in range(width))


def readout_fields(image):
    """The readout's three fields in a screenshot, each as its pixels, or None
    where no readout shows. The readout is the tallest line of white ink; a
    colon is the character of it whose ink falls apart in two from top to
    bottom (a digit's ink never does); the readout has two."""
    pixels, width, height = _white_ink(image)
    lines = _lines(pixels, width, height)
    if not lines:
        return None
    top, bottom = max(lines, key=lambda rows: rows[1] - rows[0])

    def column(first, last):
        return [pixels[y * width + first:y * width + last + 1] for y in range(top, bottom + 1)]

    characters = _characters(pixels, width, (top, bottom))
    colons = [c for c in characters if len(_stretches(max(row) > 0 for row in column(*c))) == 2]
    if len(colons) != 2:
        return None
    edges = [characters[0][0], colons[0][0], colons[0][1] + 1, colons[1][0], colons[1][1] + 1, characters[-1][1] + 1]
    return tuple(b"".join(column(edges[at], edges[at + 1] - 1)) for at in (0, 2, 4))


def counting(window, seconds=0.5):
    """Whether the window's readout counts: its last field shows two
    different readings within the time. A repaint elsewhere (a caption, a
    focus frame) is no count, nor is a window without a readout."""
    readings = set()

    def another_reading():
        fields = readout_fields(screenshot(window))
        if fields:
            readings.add(fields[2])
        return len(readings) > 1

    return bool(wait_until(another_reading, seconds, 0.05))


def ink_box(image, crop=None):
    """Where the white ink lies in a screenshot, within crop (w, h, x, y) if
    given: (left, top, right, bottom), or None where there is none."""
    area = ["-crop", "{}x{}+{}+{}".format(*crop), "+repage"] if crop else []
    box = subprocess.run(["convert", "ppm:-", *area, "-fuzz", "4%", "-fill", "black", "+opaque", "white",
                          "-format", "%@", "info:"], input=image, check=True, stdout=subprocess.PIPE,
                         stderr=subprocess.DEVNULL).stdout.decode()
    width, height, left, top = map(int, re.split("[x+]", box))
    return (left, top, left + width, top + height) if width and height else None


def ink_runs(image, crop):
    """The stretches of white ink in a screenshot's crop (w, h, x, y), from
    the top and from the left: the rows of the first stretch that has ink
    (a line of characters), and the columns where that line has ink (its
    characters, each a (first, last) pair within the crop)."""
    pixels, width, height = _white_ink(image, crop)
    lines = _lines(pixels, width, height)
    if not lines:
        return None, []
    return lines[0], _characters(pixels, width, lines[0])


def changed_box(before, after):
    """Where two screenshots of the same size differ by more than a tenth:
    (left, top, right, bottom), or None where they do not."""
    with tempfile.NamedTemporaryFile(suffix=".ppm") as first:
        first.write(before)
        first.flush()
        box = subprocess.run(["convert", first.name, "ppm:-", "-compose", "difference", "-composite",
                              "-threshold", "10%", "-format", "%@", "info:"], input=after, check=True,
                             stdout=subprocess.PIPE, stderr=subprocess.DEVNULL).stdout.decode()
    width, height, left, top = map(int, re.split("[x+]", box))
    return (left, top, left + width, top + height) if width and height else None


class Geometry:
    """A window's frame as the window manager draws it (its own rectangle
    without one) and its client area."""

    def __init__(self, window):
        info = output("xwininfo", "-id", str(window))
        extents = output("xprop", "-id", str(window), "_NET_FRAME_EXTENTS")
        # No extents without a window manager.
        left, right, top, bottom = map(int, re.findall(r"\d+", extents.partition("=")[2])) if "=" in extents \
            else (0, 0, 0, 0)
        field = lambda name: int(re.search(name + r":\s*(-?\d+)", info).group(1))
        self.client_w, self.client_h = field("Width"), field("Height")
        self.x = field("Absolute upper-left X") - left
        self.y = field("Absolute upper-left Y") - top
        self.w = self.client_w + left + right
        self.h = self.client_h + top + bottom

    def size(self):
        return f"{self.w}x{self.h}"

    def __str__(self):
        return f"{self.x},{self.y} {self.size()}"


class Session:
    def __init__(self, fresh_home=True):
        self.work = tempfile.mkdtemp(prefix="chrovant-smoke-")
        self.passed = 0
        self.failed = []
        self.processes = []
        self.kept_running = []  # (process, what, log): each must still run at the end
        self.at_end = []
        self.display_server = None
        home = os.path.join(self.work, "home")
        runtime = os.path.join(self.work, "runtime")
        os.makedirs(home)
        os.mkdir(runtime, 0o700)
        os.environ["XDG_RUNTIME_DIR"] = runtime
        if fresh_home:
            os.environ.update(HOME=home, XDG_CONFIG_HOME=f"{home}/.config", XDG_CACHE_HOME=f"{home}/.cache",
                              XDG_DATA_HOME=f"{home}/.local/share", XDG_STATE_HOME=f"{home}/.local/state")
        for name in ("DISPLAY", "WAYLAND_DISPLAY", "SWAYSOCK", "DBUS_SESSION_BUS_ADDRESS"):
            os.environ.pop(name, None)

    # Checks.
    def check(self, ok, name, why=None):
        """Records a check; prints its name, and why (a text, or a function
        giving it, asked only then), if it failed. Gives ok."""
        if ok:
            self.passed += 1
        else:
            self.fail(name, why() if callable(why) else why)
        return ok

    def fail(self, name, why=None):
        self.failed.append(name)
        print(f"FAIL {name}" + (f": {why}" if why else ""), flush=True)

    # Processes.
    def start(self, command, log=None, env=None, **options):
        """Starts a command in a process group of its own, ended after the
        test; its output goes to the log named, in the work folder."""
        out = open(os.path.join(self.work, log), "wb") if log else subprocess.DEVNULL
        process = subprocess.Popen(command, stdout=out, stderr=subprocess.STDOUT, stdin=subprocess.DEVNULL,
                                   env={**os.environ, **(env or {})}, start_new_session=True,
                                   preexec_fn=_end_with_parent, **options)
        self.processes.append(process)
        return process

    def start_program(self, command, platform="xcb", log="program.log", env=None):
        return self.start(command, log=log, env={"QT_QPA_PLATFORM": platform, **(env or {})})

    def log_of(self, name):
        with open(os.path.join(self.work, name), errors="replace") as log:
            return log.read()

    def wait_end(self, process, seconds=10):
        """Whether the process ended within the time (its status is then in
        process.returncode)."""
        try:
            process.wait(seconds)
            return True
        except subprocess.TimeoutExpired:
            return False

    def expect_clean_end(self, process, name, log="program.log", seconds=10):
        """Checks that the process ends within the time, with status 0 and
        no sanitizer's report in its log: a crash or a fault found at exit
        is no clean end."""
        ended = self.wait_end(process, seconds)
        report = ended and re.search(r"^.*(ERROR: \w+Sanitizer|runtime error:).*$", self.log_of(log), re.M)

        def why():
            if not ended:
                return f"it still runs after {seconds} s"
            return f"it ended with {process.returncode}" + (f", and reported: {report.group(0)}" if report else "")

        return self.check(ended and process.returncode == 0 and not report, name, why)

    def busy(self):
        """One busy loop per core, bounded in time."""
        for _ in range(os.cpu_count() or 1):
            self.start(["timeout", "600", "sh", "-c", "while :; do :; done"])

    def must_keep_running(self, process, what, log):
        self.kept_running.append((process, what, log))

    def wait_for_file(self, path, what, log):
        if not wait_until(lambda: os.path.exists(path), 20):
            raise Abort(f"{what} did not start: {self.log_of(log)[-2000:]}")

    # Displays.
    def xvfb(self, size="1280x1024", depth=24):
        """A private X server. It never resets: Xvfb resets when its last
        client leaves, and drops a client that connects meanwhile, such as a
        program started right after xdotool on a busy machine."""
        read, write = os.pipe()
        self.display_server = self.start(["Xvfb", "-displayfd", str(write), "-screen", "0", f"{size}x{depth}",
                                          "-nolisten", "tcp", "-noreset"], log="xvfb.log", pass_fds=(write,))
        os.close(write)
        number = b""
        while not number.endswith(b"\n") and select.select([read], [], [], 30)[0]:
            chunk = os.read(read, 16)
            if not chunk:
                break
            number += chunk
        os.close(read)
        if not number.strip():
            raise Abort(f"Xvfb did not start: {self.log_of('xvfb.log')}")
        os.environ["DISPLAY"] = ":" + number.decode().strip()

    def openbox(self):
        # Openbox's own settings, not the user's.
        process = self.start(["openbox", "--sm-disable"], log="openbox.log",
                             env={"XDG_CONFIG_HOME": os.path.join(self.work, "openbox")})
        managed = lambda: "window id" in output("xprop", "-root", "_NET_SUPPORTING_WM_CHECK",
                                                stderr=subprocess.DEVNULL)
        if not wait_until(managed, 30):
            raise Abort(f"openbox did not start: {self.log_of('openbox.log')}")
        self.must_keep_running(process, "openbox", "openbox.log")

    def session_bus(self):
        read, write = os.pipe()
        self.start(["dbus-daemon", "--session", "--nofork", f"--print-address={write}"], log="dbus.log",
                   pass_fds=(write,))
        os.close(write)
        address = os.read(read, 4096) if select.select([read], [], [], 30)[0] else b""
        os.close(read)
        if not address.strip():
            raise Abort(f"the session bus did not start: {self.log_of('dbus.log')}")
        os.environ["DBUS_SESSION_BUS_ADDRESS"] = address.decode().strip()

    def _weston(self, backend, settings, *options):
        config = os.path.join(self.work, "weston.ini")
        with open(config, "w") as ini:
            # No on-screen keyboard and no panel with a clock: nothing else draws.
            ini.write("[input-method]\npath=\n[shell]\npanel-position=none\n" + settings)
        process = self.display_server = self.start(
            ["weston", f"--config={config}", f"--backend={backend}", "--socket=chrovant-test", "--width=1280",
             "--height=1024", "--use-pixman", *options], log="weston.log")
        self.wait_for_file(os.path.join(os.environ["XDG_RUNTIME_DIR"], "chrovant-test"), "weston", "weston.log")
        self.must_keep_running(process, "weston", "weston.log")
        os.environ["WAYLAND_DISPLAY"] = "chrovant-test"

    def weston_x11(self):
        """Weston in a window of the X server, so that xdotool types through
        weston's own seat."""
        self._weston("x11-backend.so", "")
        if not self.find_window("weston", by="class"):
            raise Abort(f"weston showed no window: {self.log_of('weston.log')}")

    def weston_headless(self):
        """A headless weston whose screen weston-screenshooter may read
        (--debug); no animations, so a window shows as it is at once."""
        self._weston("headless-backend.so", "animation=none\nstartup-animation=none\nfocus-animation=none\n",
                     "--debug")

    def sway(self, config_lines):
        config = os.path.join(self.work, "sway.config")
        with open(config, "w") as file:
            file.write("\n".join(config_lines) + "\n")
        process = self.start(["sway", "-c", config], log="sway.log", env={
            "WLR_BACKENDS": "headless", "WLR_LIBINPUT_NO_DEVICES": "1", "WLR_RENDERER": "pixman"})
        runtime = os.environ["XDG_RUNTIME_DIR"]

        def sockets():
            names = sorted(os.listdir(runtime))
            ipc = [name for name in names if name.startswith("sway-ipc.")]
            wayland = [name for name in names if re.fullmatch(r"wayland-\d", name)]
            return ipc and wayland and (ipc[0], wayland[0])

        found = wait_until(sockets)
        if not found:
            raise Abort(f"sway did not start: {self.log_of('sway.log')}")
        os.environ["SWAYSOCK"] = os.path.join(runtime, found[0])
        os.environ["WAYLAND_DISPLAY"] = found[1]
        self.must_keep_running(process, "sway", "sway.log")

    def wine(self):
        """A Wine prefix of the test's own, with one Wine server for it; Wine
        asks to install its .NET and browser stand-ins unless told not to."""
        prefix = os.path.join(self.work, "wine")
        os.makedirs(prefix)
        os.environ.update(WINEPREFIX=prefix, WINEDEBUG="-all", WINEDLLOVERRIDES="mscoree,mshtml=")
        subprocess.run(["wineserver", "--persistent"], check=True)
        self.at_end.append(lambda: subprocess.run(["wineserver", "--kill"]))
        subprocess.run(["wineboot", "--init"], check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        # Wine has no Japanese face of its own: Debian's IPA faces stand in.
        fonts = os.path.join(prefix, "drive_c/windows/Fonts")
        os.makedirs(fonts, exist_ok=True)
        faces = "/usr/share/fonts/opentype/ipafont-gothic"
        for face in os.listdir(faces):
            if face.endswith(".ttf"):
                os.symlink(os.path.join(faces, face), os.path.join(fonts, face))
        return prefix

    # Windows (X11).
    def find_window(self, pattern, by="name", seconds=20, pid=None):
        """The first visible window whose name (or class) matches, of the
        process pid where one is given, or None. A search fails outright when
        a window goes away while it runs, as helper windows do at start-up: it
        is tried again."""
        def search():
            found = output("xdotool", "search", "--onlyvisible", f"--{by}", pattern, stderr=subprocess.DEVNULL).split()
            return [w for w in found if pid is None or output("xdotool", "getwindowpid", w).strip() == str(pid)][:1]

        found = wait_until(search, seconds)
        return int(found[0]) if found else None

    def window(self, pattern, what, by="name"):
        """The window, or the end of the test saying it did not show."""
        found = self.find_window(pattern, by)
        if found is None:
            raise Abort(f"{what} did not show")
        return found

    def geometry(self, window):
        return Geometry(window)

    def expect_geometry(self, window, wanted, name):
        """Waits until the window's frame reads "x,y WxH" (or "WxH" alone)."""
        def there():
            now = Geometry(window)
            return wanted in (str(now), now.size())

        return self.check(wait_until(there), name, lambda: f"the window is at {Geometry(window)}, not {wanted}")

    def expect_above(self, upper, lower, name):
        """Waits until one window stands above another in the window
        manager's stacking order, bottom to top."""
        stacking = lambda: [int(w, 16) for w in re.findall(r"0x[0-9a-f]+",
                                                             output("xprop", "-root", "_NET_CLIENT_LIST_STACKING"))]
        above = lambda order: upper in order and lower in order and order.index(upper) > order.index(lower)
        return self.check(wait_until(lambda: above(stacking()), 5), name,
                          lambda: f"{upper:#x} is not above {lower:#x}: {[hex(w) for w in stacking()]}")

    def caption(self, window):
        return output("xdotool", "getwindowname", str(window)).strip()

    def focus(self, window):
        self.xdotool("windowfocus", "--sync", str(window))

    def activate(self, window):
        """Focus through the window manager, as a click on the window would."""
        self.xdotool("windowactivate", "--sync", str(window))

    # Input, as a person gives it.
    def keys(self, *names, delay=None):
        self.xdotool("key", *(["--delay", str(delay)] if delay is not None else []), *names)

    def ctrl(self, letter):
        """Ctrl is held until the letter is let go, as commands act on the
        release (xdotool's "key ctrl+t" lets Ctrl go first), and a moment
        before and after, as Wine reads a modifier only then."""
        self.xdotool("keydown", "Control_L")
        time.sleep(0.1)
        self.xdotool("key", letter)
        time.sleep(0.1)
        self.xdotool("keyup", "Control_L")

    def click(self, window, button=1, x=5, y=5, repeat=1):
        self.xdotool("mousemove", "--window", str(window), str(x), str(y), "click", "--repeat", str(repeat),
                     "--delay", "60", str(button))

    def hold(self, key, seconds=1.5):
        self.xdotool("keydown", key)
        time.sleep(seconds)
        self.xdotool("keyup", key)
        time.sleep(0.5)

    def xdotool(self, *arguments):
        subprocess.run(["xdotool", *arguments], check=True)

    # Pixels.
    screenshot = staticmethod(screenshot)
    counting = staticmethod(counting)

    # The end.
    def end(self):
        """Ends every process the session started, last first, and removes
        its work folder."""
        for process in reversed(self.processes):
            _end(process)
        for step in self.at_end:
            step()
        shutil.rmtree(self.work, ignore_errors=True)

    def finish(self):
        for process, what, log in self.kept_running:
            self.check(process.poll() is None, f"{what} ended during the test", lambda: self.log_of(log)[-2000:])
        self.end()
        if not self.passed and not self.failed:
            self.fail("no check ran")
        print(f"{self.passed} passed, {len(self.failed)} failed", flush=True)
        return 1 if self.failed else 0


def _end_with_parent():
    """Ends the process when the test's process ends, even where it is
    killed outright and cannot clean up."""
    ctypes.CDLL(None).prctl(PR_SET_PDEATHSIG, signal.SIGTERM)


def _end(process):
    if process.poll() is None:
        try:
            os.killpg(process.pid, signal.SIGTERM)
            process.wait(5)
        except subprocess.TimeoutExpired:
            os.killpg(process.pid, signal.SIGKILL)
            process.wait()
        except ProcessLookupError:
            pass


def run(test, args=None):
    """Runs test(session, *args) (args: the script's own by default) as an
    unprivileged user, and exits as the module's docstring says."""
    args = sys.argv[1:] if args is None else list(args)
    if os.geteuid() == 0:
        sys.exit(_run_as_nobody(args))
    session = Session()
    # ctest ends a test that runs too long with SIGTERM: clean up then too.
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(143))
    try:
        test(session, *args)
    except Abort as abort:
        session.fail(str(abort))
    finally:
        status = session.finish()
    sys.exit(status)


def _run_as_nobody(args):
    """Runs the calling script again as nobody, in a fresh home holding this
    folder and a copy of each argument that names a file: root's folders may
    be closed to nobody, and sway and Wine refuse to run as root."""
    home = tempfile.mkdtemp(prefix="chrovant-smoke-home-")
    try:
        shutil.copytree(HERE, os.path.join(home, "smoke"), ignore=shutil.ignore_patterns("__pycache__"))
        copied = []
        for number, arg in enumerate(args):
            if os.path.isfile(arg):
                folder = os.path.join(home, "files", str(number))
                os.makedirs(folder)
                arg = shutil.copy2(arg, folder)
            copied.append(arg)
        subprocess.run(["chown", "-R", "nobody:nogroup", home], check=True)
        # The X servers' sockets go here; made as it should be, not by nobody.
        os.makedirs("/tmp/.X11-unix", mode=0o1777, exist_ok=True)
        os.chmod("/tmp/.X11-unix", 0o1777)
        script = os.path.join(home, "smoke", os.path.basename(sys.argv[0]))
        test = subprocess.Popen(["setpriv", "--reuid=nobody", "--regid=nogroup", "--clear-groups", "--pdeathsig=TERM",
                                 "env", f"HOME={home}", sys.executable, script, *copied], cwd=home)
        # ctest ends a test that runs too long with SIGTERM: the test cleans up.
        signal.signal(signal.SIGTERM, lambda *_: test.terminate())
        return test.wait()
    finally:
        shutil.rmtree(home, ignore_errors=True)


def _main():
    parser = argparse.ArgumentParser(description="Runs a command on a private display.")
    parser.add_argument("--screen", default="1280x1024x24", help="WIDTHxHEIGHTxDEPTH of the X server")
    server = parser.add_mutually_exclusive_group()
    server.add_argument("--openbox", action="store_true", help="with openbox managing the X server's windows")
    server.add_argument("--weston", action="store_true", help="on weston in a window of the X server")
    server.add_argument("--weston-headless", action="store_true", help="on a headless weston instead of Xvfb")
    parser.add_argument("--counting", metavar="WINDOW", type=int,
                        help="instead: whether the readout in this window on $DISPLAY counts (status 0)")
    parser.add_argument("--seconds", type=float, default=0.5, help="how long --counting watches")
    parser.add_argument("command", nargs=argparse.REMAINDER)
    options = parser.parse_args()
    if options.counting:
        sys.exit(0 if counting(options.counting, options.seconds) else 1)
    command = options.command[1:] if options.command[:1] == ["--"] else options.command
    # The command keeps the home it was given; only the display is new.
    session = Session(fresh_home=False)
    status = 1
    try:
        if options.weston_headless:
            session.weston_headless()
            # Under AddressSanitizer, whole stacks for what is allocated, so
            # that the leak suppressions can tell what Qt's Wayland client
            # leaves at exit from what the program leaves: the quick unwinder
            # stops inside libwayland-client.
            if os.environ.get("ASAN_OPTIONS"):
                os.environ["ASAN_OPTIONS"] += ":fast_unwind_on_malloc=0"
        else:
            width, height, depth = options.screen.split("x")
            session.xvfb(f"{width}x{height}", int(depth))
            if options.openbox:
                session.openbox()
            if options.weston:
                session.weston_x11()
        # A benchmark measures the display server too.
        os.environ["CHROVANT_DISPLAY_SERVER_PID"] = str(session.display_server.pid)
        signal.signal(signal.SIGTERM, lambda *_: sys.exit(143))
        status = subprocess.Popen(command, preexec_fn=_end_with_parent).wait()
    except Abort as abort:
        print(f"FAIL {abort}", file=sys.stderr)
    finally:
        session.end()
    sys.exit(status)


if __name__ == "__main__":
    _main()
