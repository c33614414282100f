"""Checks the resize rule on the running program from outside: the main window's outer size
(the window manager's frame included, from X) against the text box's and word box's sizes
(from the accessibility tree).

Usage: window_check.py rule WINDOW_ID      exits 1 with the sizes when the rule does not hold;
                                          waits up to five seconds for it to settle
       window_check.py maximize WINDOW_ID  asks the window manager to maximise the window
"""
import sys
import time

import pyatspi
from Xlib import X, display
from Xlib.protocol import event


def outer_size(d, wid):
    window = d.create_resource_object("window", wid)
    root = d.screen().root
    while True:
        parent = window.query_tree().parent
        if parent.id == root.id:
            break
        window = parent
    g = window.get_geometry()
    return g.width + 2 * g.border_width, g.height + 2 * g.border_width


def box_sizes():
    for app in pyatspi.Registry.getDesktop(0):
        if app is None or not app.name.lower().startswith("tingaro9"):
            continue
        found = {}
        stack = [app]
        while stack:
            node = stack.pop()
            if node is None:
                continue
            if node.name in ("Teksti", "Fjala"):
                e = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
                found[node.name] = (e.width, e.height)
            stack.extend(list(node))
        return found
    return {}


def maximize(d, wid):
    root = d.screen().root
    state = d.intern_atom("_NET_WM_STATE")
    horizontal = d.intern_atom("_NET_WM_STATE_MAXIMIZED_HORZ")
    vertical = d.intern_atom("_NET_WM_STATE_MAXIMIZED_VERT")
    window = d.create_resource_object("window", wid)
    message = event.ClientMessage(window=window, client_type=state,
                                  data=(32, [1, horizontal, vertical, 1, 0]))
    root.send_event(message, event_mask=X.SubstructureRedirectMask | X.SubstructureNotifyMask)
    d.flush()


def main():
    command = sys.argv[1]
    wid = int(sys.argv[2], 0)
    d = display.Display()
    if command == "maximize":
        maximize(d, wid)
        return
    last = None
    end = time.time() + 5
    while time.time() < end:
        w, h = outer_size(d, wid)
        boxes = box_sizes()
        last = (w, h, boxes)
        if "Teksti" in boxes and "Fjala" in boxes and boxes["Teksti"] == (w - 16, h - 138) \
                and boxes["Fjala"][0] == w - 86:
            print("outer %dx%d, text box %dx%d: the rule holds" % (w, h, *boxes["Teksti"]))
            return
        time.sleep(0.2)
    print("FAIL: outer %dx%d, boxes %s: the text box should be %dx%d, the word box %d wide"
          % (last[0], last[1], last[2], last[0] - 16, last[1] - 138, last[0] - 86), file=sys.stderr)
    sys.exit(1)


main()
