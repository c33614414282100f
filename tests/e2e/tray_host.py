"""A minimal notification area for tests: owns the X system-tray selection, embeds the icons
that ask to dock (XEmbed) in a window of its own, and prints each icon's window id.

Runs until killed. Usage: tray_host.py  (DISPLAY names the X server)
"""
import sys

from Xlib import X, display
from Xlib.protocol import event

SYSTEM_TRAY_REQUEST_DOCK = 0


def main():
    d = display.Display()
    screen = d.screen()
    root = screen.root
    host = root.create_window(1000, 0, 200, 40, 0, screen.root_depth,
                              background_pixel=screen.white_pixel,
                              event_mask=X.SubstructureNotifyMask,
                              override_redirect=True)
    host.map()
    selection = d.intern_atom("_NET_SYSTEM_TRAY_S%d" % d.get_default_screen())
    host.set_selection_owner(selection, X.CurrentTime)
    if d.get_selection_owner(selection) != host:
        print("could not own the tray selection", file=sys.stderr)
        sys.exit(1)
    manager = d.intern_atom("MANAGER")
    announce = event.ClientMessage(window=root, client_type=manager,
                                   data=(32, [X.CurrentTime, selection, host.id, 0, 0]))
    root.send_event(announce, event_mask=X.StructureNotifyMask)
    d.flush()
    print("ready", flush=True)
    opcode = d.intern_atom("_NET_SYSTEM_TRAY_OPCODE")
    x = 0
    while True:
        e = d.next_event()
        if e.type == X.ClientMessage and e.client_type == opcode:
            data = e.data[1]
            if data[1] == SYSTEM_TRAY_REQUEST_DOCK:
                icon = d.create_resource_object("window", data[2])
                icon.reparent(host, x, 0)
                icon.configure(width=22, height=22)
                icon.map()
                d.flush()
                print("icon %d" % icon.id, flush=True)
                x += 24


main()
