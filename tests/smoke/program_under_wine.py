#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""The Windows program under Wine on Xvfb, as an ordinary user in a Wine
prefix of its own: its window and caption, a count, a lap saved through the
save dialog byte for byte, Japanese typed into the lap list saved in code
page 932, a countdown red then blue, Ctrl+Q; then the installer, silent, the
installed program and its licence notices, and the uninstaller leaving nothing
behind.
Usage: program_under_wine.py CHROVANT_EXE SETUP_EXE (as tools/build-windows
makes them)"""
import os
import pwd
import subprocess
import time

from harness import MAIN_WINDOW, run, wait_until


def test(s, program, setup):
    s.xvfb()
    prefix = s.wine()
    drive = os.path.join(prefix, "drive_c")

    def start(path):
        process = s.start(["wine", path], log="program.log")
        window = s.find_window(MAIN_WINDOW + "Chrovant$")
        return process, window

    def quit_program(process, window, name):
        s.focus(window)
        s.ctrl("q")
        s.expect_clean_end(process, name)

    def background(window):
        """The colour of the main window's background, beside the readout."""
        return subprocess.run(["convert", "ppm:-", "-format", "%[pixel:p{8,8}]", "info:"],
                              input=s.screenshot(window), check=True, stdout=subprocess.PIPE).stdout.decode()

    def saved(name, wanted):
        path = os.path.join(drive, name)
        return wait_until(lambda: os.path.isfile(path) and open(path, "rb").read().hex() == wanted)

    def save_laps(lap, name):
        """Saves the lap list from the lap window's 保存 through the save
        dialog as the new file C:\\name."""
        s.click(lap, x=168, y=252)
        dialog = s.find_window("^ラップタイムの保存$")
        if dialog:
            s.focus(dialog)
            s.ctrl("a")
            s.xdotool("type", "--delay", "50", f"C:\\{name}")
            s.keys("Return")

    process, window = start(program)
    if not s.check(window, "the main window shows with its caption"):
        return
    s.focus(window)
    time.sleep(1)
    # A lap at rest, then the lap window through Lap表示.
    s.keys("l")
    time.sleep(0.5)
    s.keys("Right", "Return", delay=300)
    lap = s.find_window("^Lap$")
    if s.check(lap, "the lap window shows"):
        save_laps(lap, "laps.csv")
        s.check(saved("laps.csv", "30202c2030202c2030202c20300d0a"), "the saved lap is '0 , 0 , 0 , 0' CR LF")
        # Japanese typed at the list's end, through the clipboard.
        subprocess.run(["xclip", "-loops", "1", "-selection", "clipboard"], input="ラップ".encode(), check=True)
        s.click(lap, x=100, y=100)
        s.ctrl("End")
        s.ctrl("v")
        time.sleep(0.5)
        save_laps(lap, "japanese.csv")
        s.check(saved("japanese.csv", "30202c2030202c2030202c20300d0a838983628376"),
                "Japanese is saved in code page 932")

    # Enter starts the count. Wine takes the keys back to the main window at
    # a click, and may drop the first click after a dialog: clicked until it
    # does.
    started = False
    for _ in range(3):
        s.click(window, x=20, y=20)
        time.sleep(0.7)
        s.keys("Return")
        started = s.counting(window, 10)
        if started:
            break
    s.check(started, "Enter starts the count")
    s.keys("Return")
    # A countdown of 5 s: timer mode, the preset down to 0:00, then up 5 s
    # (an arrow moves the focus too: every other one reaches Start).
    s.ctrl("t")
    # With laps recorded, the mode change asks to clear them: OK.
    if s.find_window("^確認$"):
        s.keys("Return")
    time.sleep(0.5)
    s.keys(*["Down"] * 10, "Right", "Right", delay=150)
    s.keys("Return")
    s.check(wait_until(lambda: background(window) == "srgb(255,0,0)"), "the countdown's last seconds are red")
    time.sleep(5)
    s.check(wait_until(lambda: background(window) == "srgb(0,0,255)"), "the countdown's end is blue")
    # The ended countdown leaves the keys with Reset: Enter resets, and Start
    # has them again.
    s.keys("Return")
    time.sleep(0.5)
    quit_program(process, window, "Ctrl+Q ends the program")

    # The installer, silent, for this user; the installed program and its
    # notices; the uninstaller.
    user = os.path.join(drive, "users", pwd.getpwuid(os.getuid()).pw_name)
    installed = os.path.join(user, "AppData/Local/Programs/Chrovant")
    uninstall_key = r"HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall"

    def has_key(*query):
        return subprocess.run(["wine", "reg", "query", *query], stdout=subprocess.DEVNULL,
                              stderr=subprocess.DEVNULL).returncode == 0

    subprocess.run(["wine", setup, "/S"], check=True)
    s.check(os.path.isfile(os.path.join(installed, "chrovant.exe")), "the installer puts chrovant.exe in place")
    s.check(os.path.isfile(os.path.join(user, "AppData/Roaming/Microsoft/Windows/Start Menu/Programs/Chrovant.lnk")),
            "the installer makes a Start-menu entry")
    notices = ""
    if os.path.isfile(os.path.join(installed, "NOTICES.txt")):
        with open(os.path.join(installed, "NOTICES.txt"), encoding="utf-8-sig") as file:
            notices = file.read()
    s.check("GNU LESSER GENERAL PUBLIC LICENSE" in notices, "the installed folder holds the notices with Qt's licence")
    s.check(has_key(uninstall_key + r"\Chrovant", "/v", "EstimatedSize"), "the uninstall entry gives EstimatedSize")
    process, window = start(os.path.join(installed, "chrovant.exe"))
    if s.check(window, "the installed program shows its window"):
        quit_program(process, window, "Ctrl+Q ends the installed program")
    # As a user runs it, the uninstaller copies itself away and returns at
    # once. A new user has neither the Programs folder nor the list of
    # programs' key: the installer made both, and the uninstaller takes them
    # away again.
    subprocess.run(["wine", os.path.join(installed, "uninstall.exe"), "/S"], check=True)
    programs = os.path.dirname(installed)
    gone = wait_until(lambda: not os.path.exists(programs))
    left = [os.path.join(root, name) for root, folders, files in os.walk(programs) for name in folders + files]
    s.check(gone, "the uninstaller leaves nothing, the Programs folder it made included", f"it left {left}")
    s.check(not has_key(uninstall_key), "the uninstaller removes its registry key and the one it made above")


run(test)
