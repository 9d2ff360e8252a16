#!/usr/bin/env python3
# Part of Tarnwick, under the MIT licence (see LICENSE).
"""Asks a window to close, as a window manager's close button does.

The window must list WM_DELETE_WINDOW in its WM_PROTOCOLS (a window that
does not would simply be killed); it then gets a WM_PROTOCOLS client message
carrying WM_DELETE_WINDOW. Talks to the X server through libX11 directly.

  window_close.py WINDOW     (DISPLAY names the server)
"""
import ctypes
import ctypes.util
import sys


class ClientMessage(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong),
                ("send_event", ctypes.c_int), ("display", ctypes.c_void_p),
                ("window", ctypes.c_ulong), ("message_type", ctypes.c_ulong),
                ("format", ctypes.c_int), ("data", ctypes.c_long * 5)]


class XEvent(ctypes.Union):
    _fields_ = [("xclient", ClientMessage), ("pad", ctypes.c_long * 24)]


CLIENT_MESSAGE = 33
NO_EVENT_MASK = 0


def load_xlib():
    xlib = ctypes.CDLL(ctypes.util.find_library("X11") or "libX11.so.6")
    xlib.XOpenDisplay.restype = ctypes.c_void_p
    xlib.XOpenDisplay.argtypes = [ctypes.c_char_p]
    xlib.XInternAtom.restype = ctypes.c_ulong
    xlib.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
    xlib.XGetWMProtocols.argtypes = [ctypes.c_void_p, ctypes.c_ulong,
                                     ctypes.POINTER(ctypes.POINTER(ctypes.c_ulong)),
                                     ctypes.POINTER(ctypes.c_int)]
    xlib.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long,
                                ctypes.POINTER(XEvent)]
    xlib.XFree.argtypes = [ctypes.c_void_p]
    xlib.XFlush.argtypes = [ctypes.c_void_p]
    xlib.XCloseDisplay.argtypes = [ctypes.c_void_p]
    return xlib


def accepted_protocols(xlib, display, window):
    listed = ctypes.POINTER(ctypes.c_ulong)()
    count = ctypes.c_int()
    if not xlib.XGetWMProtocols(display, window, ctypes.byref(listed), ctypes.byref(count)):
        return []
    atoms = [listed[i] for i in range(count.value)]
    xlib.XFree(listed)
    return atoms


def main(argv):
    if len(argv) != 1:
        print(__doc__)
        return 2
    window = int(argv[0], 0)
    xlib = load_xlib()
    display = xlib.XOpenDisplay(None)
    if not display:
        print("cannot open the display")
        return 1
    protocols = xlib.XInternAtom(display, b"WM_PROTOCOLS", False)
    delete = xlib.XInternAtom(display, b"WM_DELETE_WINDOW", False)
    if delete not in accepted_protocols(xlib, display, window):
        print("the window does not take WM_DELETE_WINDOW requests")
        return 1
    event = XEvent()
    event.xclient.type = CLIENT_MESSAGE
    event.xclient.window = window
    event.xclient.message_type = protocols
    event.xclient.format = 32
    event.xclient.data[0] = delete
    event.xclient.data[1] = 0  # CurrentTime
    sent = xlib.XSendEvent(display, window, False, NO_EVENT_MASK, ctypes.byref(event))
    xlib.XFlush(display)
    xlib.XCloseDisplay(display)
    return 0 if sent else 1


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
