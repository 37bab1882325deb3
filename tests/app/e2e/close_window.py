"""Asks an X window to close, as a window manager does when the user clicks its
close button: a WM_DELETE_WINDOW client message. (xdotool windowclose destroys
the window instead, which a program never sees as a close request.)

Usage: close_window.py WINDOW_ID   (DISPLAY names the server)
"""
import sys

from Xlib import X, display
from Xlib.protocol import event


def main():
    window_id = int(sys.argv[1], 0)
    d = display.Display()
    window = d.create_resource_object("window", window_id)
    protocols = d.intern_atom("WM_PROTOCOLS")
    delete = d.intern_atom("WM_DELETE_WINDOW")
    if delete not in (window.get_wm_protocols() or []):
        sys.exit("the window does not take WM_DELETE_WINDOW")
    message = event.ClientMessage(
        window=window, client_type=protocols, data=(32, [delete, X.CurrentTime, 0, 0, 0]))
    window.send_event(message, event_mask=X.NoEventMask)
    # sync, not flush: a connection closed right after a flush may have its last
    # request dropped by the server; sync waits until the server has handled it.
    d.sync()
    d.close()


if __name__ == "__main__":
    main()
