#!/usr/bin/env bash
# The program as a screen reader sees it: started on an accessibility bus (AT-SPI) under Xvfb,
# its tree is walked by a real client. Every focusable control has a role and a name, the scroll
# bars, the About window's pictures and "?" are named, Tab and Shift+Tab go round the controls
# and the screen reader hears each focus, the access keys open the Language menu, and during a
# reading the word box's text and selection and the text box's caret follow the letter being
# sounded. In a large file, whose lines the box holds several to a block, the line at the caret
# is the line alone.
# Arguments: the program's path, the build's bin folder.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../support/shell/e2e_lib.sh"
# A session bus of its own, whose accessibility bus the test reads; it ends with this script.
e2e_on_own_session_bus "${BASH_SOURCE[0]}" "$@"
e2e_init "$@"
trap 'e2e_cleanup; rm -rf "$XDG_RUNTIME_DIR"' EXIT

e2e_require Xvfb xdotool /usr/bin/python3
/usr/bin/python3 -c "import pyatspi" 2>/dev/null || e2e_fail "python3-pyatspi is not installed"
walk() { /usr/bin/python3 "$here/accessibility_walk.py" "$@" || e2e_fail "accessibility: $*"; }

e2e_start_xvfb
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
e2e_start_program "$program" /dev/null
wid="$E2E_WID"

# The About window (F9) is open while the tree is walked: its pictures are part of it.
xdotool key F9
e2e_wait_window Tingaro9 10 >/dev/null
sleep 1
walk tree
xdotool key Escape
e2e_focus "$wid"

walk focus Teksti
# Tab goes round the text box, Lexo, Nale and the check box, passing the word box by; the screen
# reader is told of each control the keys go to and of no other.
/usr/bin/python3 -u "$here/accessibility_walk.py" focus-events Lexo Nale "Lexo shkronj pas shkronje" Teksti \
  >"$E2E_TMP/focus.log" 2>&1 &
listener=$!
for i in $(seq 1 100); do grep -q listening "$E2E_TMP/focus.log" && break; sleep 0.1; done
for i in 1 2 3 4; do xdotool key Tab; sleep 0.3; done
wait "$listener" || e2e_fail "accessibility: Tab: $(cat "$E2E_TMP/focus.log")"
cat "$E2E_TMP/focus.log"
walk focus Teksti
# Backwards through the check box, Nale and Lexo.
xdotool key shift+Tab
walk focus "Lexo shkronj pas shkronje"
xdotool key shift+Tab
walk focus Nale
xdotool key shift+Tab
walk focus Lexo

# Alt+L opens "Language", E chooses "English": "?" is described in English now.
xdotool key alt+l
sleep 0.5
xdotool key e
walk describe "About Tingaro9"
xdotool key alt+l
sleep 0.5
xdotool key s
walk describe "Rreth Tingaro9"

# A one-word text, read from the start: Lexo has the focus, Space presses it. Back from Lexo
# is the text box.
xdotool key shift+Tab
walk focus Teksti
xdotool key --clearmodifiers ctrl+a
xdotool type --delay 40 "Tingaro"
xdotool key --clearmodifiers ctrl+Home
xdotool key Tab
walk focus Lexo
# The client watches the word box from before the reading starts.
/usr/bin/python3 -u "$here/accessibility_walk.py" follow Tingaro >"$E2E_TMP/follow.log" 2>&1 &
follower=$!
for i in $(seq 1 100); do grep -q watching "$E2E_TMP/follow.log" && break; sleep 0.1; done
grep -q watching "$E2E_TMP/follow.log" || e2e_fail "the client never found the word box: $(cat "$E2E_TMP/follow.log")"
xdotool key space
wait "$follower" || e2e_fail "accessibility: follow Tingaro: $(cat "$E2E_TMP/follow.log")"
cat "$E2E_TMP/follow.log"

# A lone Alt opens the first menu, "Skedari"; up from its first item is its last, "Mshele".
sleep 1
e2e_focus "$wid"
xdotool key alt
sleep 0.5
xdotool key Up Return
e2e_expect_clean_exit "$E2E_PID" 10 "a lone Alt did not open the file menu"

# A first reading as a screen reader hears it: the text box's caret and selection go from letter
# to letter, a digraph being one letter.
e2e_start_program "$program" /dev/null
walk focus Teksti
xdotool key --clearmodifiers ctrl+a
xdotool type --delay 40 "Babai dhe xhaxhai."
xdotool key --clearmodifiers ctrl+Home
xdotool key Tab
walk focus Lexo
/usr/bin/python3 -u "$here/accessibility_walk.py" read-letters "Babai dhe xhaxhai." \
  B a b a i dh e xh a xh a i . >"$E2E_TMP/letters.log" 2>&1 &
listener=$!
for i in $(seq 1 100); do grep -q listening "$E2E_TMP/letters.log" && break; sleep 0.1; done
sleep 1 # the program learns of a new listener by itself
xdotool key space
wait "$listener" || e2e_fail "accessibility: read-letters: $(cat "$E2E_TMP/letters.log")"
cat "$E2E_TMP/letters.log"
e2e_exit_through_menu "$E2E_WID" "$E2E_PID"

# A large file holds its lines several to a block of the box; the line a screen reader hears at
# the caret is still the line alone.
/usr/bin/python3 - "$E2E_TMP/large.txt" <<'PY'
import sys
with open(sys.argv[1], "w", encoding="utf-8") as out:
    for n in range(40000):
        out.write("%d Një zë i qartë lexon shkronjë pas shkronje.\n" % n)
PY
e2e_start_program "$program" /dev/null "$E2E_TMP/large.txt"
walk focus Teksti
xdotool key --clearmodifiers ctrl+Home Down Down Down
walk line "3 Një zë i qartë lexon shkronjë pas shkronje."
xdotool key End Down
walk line "4 Një zë i qartë lexon shkronjë pas shkronje."
echo "PASS"
