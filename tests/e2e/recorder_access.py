"""The recorder as a screen reader sees it, over AT-SPI, while the shell script drives the keys
and the sound server.

Commands (one per run):
  tiles LETTER    the letter tiles are list items, none "checked"; only the tile of LETTER is
                  selected; "a" is not recorded yet and "b" is; the status line is a status bar
                  named by what it says
  announce TEXT SECONDS
                  listens as a screen reader does and waits until the status bar's name changes
                  to a sentence holding TEXT, at most SECONDS after "listening" is printed
"""
import sys
import threading
import time

import pyatspi

from atspi_client import application, fail, walk

S = pyatspi
RECORDED = "e regjistruar"
NOT_RECORDED = "ende pa regjistruar"


def recorder(app, seconds=10):
    end = time.time() + seconds
    while time.time() < end:
        for child in app:
            if child is not None and child.name == "Regjistro zërin":
                return child
        time.sleep(0.2)
    fail("no recorder window on the accessibility bus")


def tiles(window):
    # A tile's name is its letters, a colon and whether they are recorded.
    return [n for n in walk(window)
            if ":" in n.name and (n.name.endswith(RECORDED) or n.name.endswith(NOT_RECORDED))]


def check_tiles(window, letter):
    def state():
        found = tiles(window)
        chosen = [t.name for t in found if t.getState().contains(S.STATE_SELECTED)]
        return found, chosen

    end = time.time() + 10
    found, chosen = state()
    while time.time() < end and not (chosen and chosen[0].startswith(letter + ":")):
        time.sleep(0.2)
        found, chosen = state()
    problems = []
    if len(found) != 32:
        problems.append("%d tiles say whether they are recorded, not 32" % len(found))
    for tile in found:
        st = tile.getState()
        if tile.getRole() != S.ROLE_LIST_ITEM:
            problems.append("%r is a %s, not a list item" % (tile.name, tile.getRoleName()))
        if st.contains(S.STATE_CHECKED) or st.contains(S.STATE_CHECKABLE):
            problems.append("%r says it is checked or checkable" % tile.name)
    if len(chosen) != 1 or not chosen[0].startswith(letter + ":"):
        problems.append("selected: %s, not only the tile of %r" % (chosen, letter))
    names = {t.name.split(":")[0]: t.name for t in found}
    if not names.get("a", "").endswith(": " + NOT_RECORDED):
        problems.append("a is said as %r" % names.get("a"))
    if not names.get("b", "").endswith(": " + RECORDED):
        problems.append("b is said as %r" % names.get("b"))
    bars = [n for n in walk(window) if n.getRole() == S.ROLE_STATUS_BAR]
    if len(bars) != 1 or not bars[0].name.strip():
        problems.append("status bars: %s" % [b.name for b in bars])
    for p in problems:
        print("FAIL: " + p, file=sys.stderr)
    if problems:
        sys.exit(1)
    print("tiles: 32 list items, %s selected; status bar says %r" % (chosen[0], bars[0].name))


def check_announce(text, seconds):
    heard = []
    done = threading.Event()

    def on_event(event):
        source = event.source
        if source is None or source.getRole() != S.ROLE_STATUS_BAR:
            return
        heard.append((time.time(), source.name))
        if text in source.name:
            done.set()
            pyatspi.Registry.stop()

    pyatspi.Registry.registerEventListener(on_event, "object:property-change:accessible-name")
    start = []

    def ready():
        start.append(time.time())
        print("listening", flush=True)
    threading.Timer(0.3, ready).start()
    threading.Timer(0.3 + seconds, pyatspi.Registry.stop).start()
    pyatspi.Registry.start()
    if not done.is_set():
        fail("no status bar announced %r within %s s; heard %s"
             % (text, seconds, [name for _, name in heard]))
    when, name = [h for h in heard if text in h[1]][0]
    print("announced after %.2f s: %s" % (when - start[0], name))


def main():
    app = application()
    command = sys.argv[1]
    if command == "tiles":
        check_tiles(recorder(app), sys.argv[2])
    elif command == "announce":
        check_announce(sys.argv[2], float(sys.argv[3]))
    else:
        fail("unknown command " + command)


main()
