"""Walks Tingaro9's accessibility tree the way a screen reader sees it, over AT-SPI.

Commands (one per run; the shell script drives the keyboard in between):
  tree            every focusable control has a role and a name; the scroll bars, pictures and
                  "?" are named; the word box is read-only and not editable at the same time
  focus NAME      waits until the control named NAME has the focus
  focus-events NAME...
                  listens as a screen reader does and waits until the controls gaining the focus
                  were NAME..., in order, and no other
  describe TEXT   waits until "?" is described as TEXT
  follow WORD     during a reading, the word box shows WORD and its selection steps through
                  every letter in order
  read-letters TEXT LETTER...
                  listens as a screen reader does while TEXT, in the text box, is read: the text
                  box's caret-moved events step through the offsets of the LETTERs in order, once
                  each, and its selection changes with every letter
  line TEXT       waits until the line the text box gives at its caret is TEXT
"""
import sys
import time

import pyatspi

from atspi_client import application, fail, walk

S = pyatspi


def states(node):
    return node.getState()


def frame(app, title):
    for child in app:
        if child is not None and child.getRole() in (S.ROLE_FRAME, S.ROLE_DIALOG, S.ROLE_WINDOW) \
                and child.name == title:
            return child
    return None


def by_name(app, name, roles=None):
    for node in walk(app):
        if node.name == name and (roles is None or node.getRole() in roles):
            return node
    return None


def check_tree(app):
    problems = []
    focusable = 0
    for node in walk(app):
        st = states(node)
        role = node.getRole()
        label = "%s %r" % (node.getRoleName(), node.name)
        if st.contains(S.STATE_FOCUSABLE) and st.contains(S.STATE_SHOWING):
            focusable += 1
            if role in (S.ROLE_UNKNOWN, S.ROLE_INVALID, S.ROLE_FILLER):
                problems.append("focusable control without a role: " + label)
            if not node.name.strip():
                problems.append("focusable control without a name: " + node.getRoleName())
        if role == S.ROLE_SCROLL_BAR and not node.name.strip():
            problems.append("scroll bar without a name")
        if role in (S.ROLE_IMAGE, S.ROLE_ICON) and st.contains(S.STATE_SHOWING) and not node.name.strip():
            problems.append("picture without a name")
        if st.contains(S.STATE_READ_ONLY) and st.contains(S.STATE_EDITABLE):
            problems.append("both read-only and editable: " + label)
    if focusable < 5:
        problems.append("only %d focusable controls found" % focusable)
    word = by_name(app, "Fjala")
    if word is None:
        problems.append("no word box named Fjala")
    else:
        st = states(word)
        if st.contains(S.STATE_EDITABLE) or not st.contains(S.STATE_READ_ONLY):
            problems.append("the word box does not say it is read-only only")
    about = frame(app, "Tingaro9")
    pictures = [n for n in walk(app) if n.getRole() in (S.ROLE_IMAGE, S.ROLE_ICON)
                and states(n).contains(S.STATE_SHOWING)]
    if len(pictures) < 3:  # the eagle and the About window's two
        problems.append("expected the eagle and the About window's two pictures, found %d"
                        % len(pictures))
    command = by_name(app, "?", (S.ROLE_MENU_ITEM,))
    if command is None:
        problems.append('no menu item "?"')
    elif command.description != "Rreth Tingaro9":
        problems.append('"?" is described as %r' % command.description)
    for p in problems:
        print("FAIL: " + p, file=sys.stderr)
    if problems:
        sys.exit(1)
    print("tree: %d focusable controls, all named" % focusable)


def wait_for(predicate, what, seconds=10):
    end = time.time() + seconds
    while time.time() < end:
        result = predicate()
        if result:
            return result
        time.sleep(0.1)
    fail(what)


def focused(app):
    for node in walk(app):
        if states(node).contains(S.STATE_FOCUSED) and node.getRole() != S.ROLE_FRAME:
            return node
    return None


def check_focus(app, name):
    last = []

    def has():
        node = focused(app)
        last[:] = [node.name if node else None]
        return node is not None and node.name == name
    wait_for(has, "the focus is on %r, not on %r" % (last[0] if last else None, name))
    print("focus: " + name)


def check_description(app, text):
    def described():
        node = by_name(app, "?", (S.ROLE_MENU_ITEM,))
        return node is not None and node.description == text
    wait_for(described, '"?" never described as %r' % text)
    print("description: " + text)


def check_follow(app, word):
    box = by_name(app, "Fjala")
    if box is None:
        fail("no word box")
    text = box.queryText()
    print("watching", flush=True)
    # While a letter sounds the program answers nothing; between two letters it answers one
    # call. So one call a round: the selection, which is the letter just sounded.
    seen = []
    end = time.time() + 30
    while time.time() < end:
        start, stop = text.getSelection(0)
        if stop > start and (not seen or seen[-1] != (start, stop)):
            seen.append((start, stop))
        if seen and seen[-1] == (len(word) - 1, len(word)):
            break
    content = text.getText(0, -1)
    if content != word:
        fail("the word box holds %r, not %r" % (content, word))
    expected = [(i, i + 1) for i in range(len(word))]
    if seen != expected:
        fail("the word box's selection went %s, not through every letter %s" % (seen, expected))
    print("follow: %s, letter by letter" % word)


def check_focus_events(names):
    # What a screen reader hears of the focus: the focused state's changes, as Orca's listener
    # gets them. Only gains count; the script presses the keys once "listening" is printed.
    import threading
    heard = []

    def on_event(event):
        if event.detail1 == 1 and event.source is not None:
            heard.append(event.source.name)
            if len(heard) >= len(names):
                threading.Timer(0.5, pyatspi.Registry.stop).start()

    pyatspi.Registry.registerEventListener(on_event, "object:state-changed:focused")
    threading.Timer(0.3, lambda: print("listening", flush=True)).start()
    threading.Timer(15, pyatspi.Registry.stop).start()
    pyatspi.Registry.start()
    if heard != names:
        fail("the screen reader was told the focus went to %s, not %s" % (heard, names))
    print("focus events: " + ", ".join(heard))


def check_letter_events(app, text, letters):
    # Where each letter lies in the text: in order, past the blanks between words.
    expected = []
    at = 0
    for letter in letters:
        at = text.index(letter, at)
        expected.append(at)
        at += len(letter)
    import threading
    heard = []  # ("caret", offset) or ("selection", None), from the text box only

    def on_event(event):
        caret = event.type.startswith("object:text-caret-moved")
        if not caret and not event.type.startswith("object:text-selection-changed"):
            return
        try:
            if event.source is None or event.source.name != "Teksti":
                return
        except Exception:
            return
        if caret:
            heard.append(("caret", event.detail1))
            if event.detail1 == expected[-1]:
                threading.Timer(1.0, pyatspi.Registry.stop).start()
        else:
            heard.append(("selection", None))

    # One listener for every object event: the program learns of listeners as they come, and one
    # of two registered in a row is now and then missed.
    pyatspi.Registry.registerEventListener(on_event, "object:")
    threading.Timer(0.3, lambda: print("listening", flush=True)).start()
    threading.Timer(40, pyatspi.Registry.stop).start()
    pyatspi.Registry.start()
    print("heard: " + " ".join("%s%s" % (k[0], "" if o is None else o) for k, o in heard))
    box = by_name(app, "Teksti")
    content = box.queryText().getText(0, -1) if box is not None else None
    if content != text:
        fail("the text box holds %r, not %r" % (content, text))
    carets = [offset for kind, offset in heard if kind == "caret"]
    # From the first letter to the last, each letter is told once, in order; between two words
    # the box selects the next one itself, and the caret it tells of stays on the last letter.
    first = next((i for i, offset in enumerate(carets) if offset == expected[0]), None)
    last = next((i for i, offset in enumerate(carets)
                 if first is not None and i >= first and offset == expected[-1]), None)
    span = carets[first:last + 1] if first is not None and last is not None else []
    told = [offset for i, offset in enumerate(span) if i == 0 or span[i - 1] != offset]
    if told != expected:
        fail("the text box's caret went %s, not through the letters at %s" % (carets, expected))
    words = len(text.split())
    if len(span) > len(expected) + 2 * (words - 1):
        fail("%d caret events for %d letters of %d words" % (len(span), len(expected), words))
    selections = sum(1 for kind, _ in heard if kind == "selection")
    if selections < len(expected):
        fail("%d selection changes for %d letters" % (selections, len(expected)))
    print("letters: %d, caret events: %d" % (len(expected), len(span)))


def check_line_at_caret(app, line):
    box = by_name(app, "Teksti")
    if box is None:
        fail("no text box")
    text = box.queryText()
    end = time.time() + 10
    while True:
        offset = text.caretOffset
        said = text.getTextAtOffset(offset, pyatspi.TEXT_BOUNDARY_LINE_START)[0]
        if said.rstrip("\n") == line:
            break
        if time.time() > end:
            fail("the line at caret offset %d is %r, not %r" % (offset, said, line))
        time.sleep(0.1)
    print("line at the caret: " + line)


def main():
    app = application()
    command = sys.argv[1]
    if command == "tree":
        check_tree(app)
    elif command == "focus":
        check_focus(app, sys.argv[2])
    elif command == "focus-events":
        check_focus_events(sys.argv[2:])
    elif command == "describe":
        check_description(app, sys.argv[2])
    elif command == "read-letters":
        check_letter_events(app, sys.argv[2], sys.argv[3:])
    elif command == "follow":
        check_follow(app, sys.argv[2])
    elif command == "line":
        check_line_at_caret(app, sys.argv[2])
    else:
        fail("unknown command " + command)


main()
