#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Whether a window's pixels change within a time, read from the X server.

    readout_moves.py WINDOW [SECONDS]

Exits 0 as soon as window WINDOW (a decimal id on $DISPLAY) looks different
from its first picture, 1 when it has not changed after SECONDS (default
0.5), so a readout that did not start counting is caught. The window must be
mapped. Standard library only: Xlib is reached through ctypes.
"""

import ctypes
import sys
import time

ALL_PLANES = 0xFFFFFFFF
Z_PIXMAP = 2


class XWindowAttributes(ctypes.Structure):
    _fields_ = [("x", ctypes.c_int), ("y", ctypes.c_int), ("width", ctypes.c_int),
                ("height", ctypes.c_int), ("rest", ctypes.c_long * 32)]


class XImage(ctypes.Structure):
    _fields_ = [("width", ctypes.c_int), ("height", ctypes.c_int), ("xoffset", ctypes.c_int),
                ("format", ctypes.c_int), ("data", ctypes.c_void_p), ("byte_order", ctypes.c_int),
                ("bitmap_unit", ctypes.c_int), ("bitmap_bit_order", ctypes.c_int),
                ("bitmap_pad", ctypes.c_int), ("depth", ctypes.c_int),
                ("bytes_per_line", ctypes.c_int), ("bits_per_pixel", ctypes.c_int)]


def main():
    window = int(sys.argv[1])
    seconds = float(sys.argv[2]) if len(sys.argv) > 2 else 0.5
    x = ctypes.CDLL("libX11.so.6")
    x.XOpenDisplay.restype = ctypes.c_void_p
    x.XOpenDisplay.argtypes = [ctypes.c_char_p]
    x.XGetWindowAttributes.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_void_p]
    x.XGetImage.restype = ctypes.c_void_p
    x.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int,
                            ctypes.c_uint, ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
    x.XDestroyImage.argtypes = [ctypes.c_void_p]
    display = x.XOpenDisplay(None)
    attributes = XWindowAttributes()
    x.XGetWindowAttributes(display, window, ctypes.byref(attributes))

    def grab():
        pointer = x.XGetImage(display, window, 0, 0, attributes.width, attributes.height,
                              ALL_PLANES, Z_PIXMAP)
        image = ctypes.cast(pointer, ctypes.POINTER(XImage)).contents
        pixels = ctypes.string_at(image.data, image.bytes_per_line * image.height)
        x.XDestroyImage(pointer)
        return pixels

    first = grab()
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        time.sleep(0.05)
        if grab() != first:
            return 0
    return 1


if __name__ == "__main__":
    sys.exit(main())
