#!/usr/bin/env bash
# Reads "Babai dhe xhaxhai." with the word said after its letters, through SDL's disk driver, and
# checks from the recorded stream: each word's letter recordings in order, then speech about as
# long as espeak-ng's own rendering of the word, then the pause. Then exports the same reading to
# a WAV file from the Teacher menu and checks that the file holds the same sequence, with the
# same pauses after the words within 5 ms.
# Arguments: the program's path, the build's bin folder.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../support/shell/e2e_lib.sh"
e2e_init "$@"

e2e_require Xvfb xdotool espeak-ng python3
e2e_need_checker

e2e_start_on_xvfb "$program"
xdotool key --clearmodifiers ctrl+a
xdotool type --delay 40 "Babai dhe xhaxhai."
xdotool key --clearmodifiers ctrl+Home
# Teacher menu (Alt+M), "Thuaj fjalën pas shkronjave" (T).
xdotool key --clearmodifiers alt+m
sleep 0.5
xdotool key t
sleep 0.5
e2e_press_read "$wid"

# B a b a i, dh e, xh a xh a i
letters=(02.9 01.9 02.9 01.9 11.9 05.9 06.9 09.9 01.9 09.9 01.9 11.9)
sleep 9

# The reading exported from the caret at the start: Teacher menu, "Eksporto leximin…" (P).
exported="$E2E_TMP/eksport/leximi.wav"
mkdir -p "$E2E_TMP/eksport"
xdotool key --clearmodifiers ctrl+Home
xdotool key --clearmodifiers alt+m
sleep 0.5
xdotool key p
sleep 1.5
xdotool key --clearmodifiers ctrl+a
xdotool type --delay 20 "$exported"
xdotool key Return
for i in $(seq 1 100); do
  [ -s "$exported" ] && break
  sleep 0.1
done
[ -s "$exported" ] || e2e_fail "the export wrote no file"
sleep 0.5
e2e_exit_through_menu "$wid" "$pid"

# espeak-ng's own rendering of each word, for its length.
for word in Babai dhe xhaxhai; do
  espeak-ng -v sq -w "$E2E_TMP/$word.wav" "$word"
  "$checker" --timeline "$E2E_TMP/$word.wav" "$bin/PERKO" >"$E2E_TMP/$word.timeline"
done
"$checker" --timeline "$stream" "$bin/PERKO" >"$E2E_TMP/live.timeline"
"$checker" --timeline "$exported" "$bin/PERKO" >"$E2E_TMP/export.timeline"

python3 - "$E2E_TMP" "${letters[@]}" <<'PY' || e2e_fail "the reading does not sound as it should"
import os
import sys
tmp, letters = sys.argv[1], sys.argv[2:]
def timeline(name):
    return [(n, float(a), float(b)) for n, a, b in
            (line.split() for line in open(f"{tmp}/{name}.timeline"))]
def spoken(name):
    events = timeline(name)
    return events[-1][2] - events[0][1]
words = {"Babai": 5, "dhe": 2, "xhaxhai": 5}
live, export = timeline("live"), timeline("export")
ok = True
for label, events in (("live", live), ("export", export)):
    expected, i = [], 0
    for word, count in words.items():
        expected += letters[i:i + count] + ["?"]
        i += count
    names = [n for n, _, _ in events]
    print(label, " ".join(names))
    if names != expected:
        print(f"{label}: expected {' '.join(expected)}")
        ok = False
        continue
    # Speech about as long as espeak-ng's own, and the pause after it.
    speech = [e for e in events if e[0] == "?"]
    for (word, _), (_, start, end) in zip(words.items(), speech):
        own = spoken(word)
        print(f"{label} {word}: {end - start:.0f} ms spoken, espeak-ng {own:.0f} ms")
        if abs((end - start) - own) > max(40, 0.1 * own):
            ok = False
    # The export is written, not played: its pauses are the pace's 200 ms, whatever the machine.
    low, high = (195, 206) if label == "export" else (185, 260)
    for k, s in enumerate(speech[:-1]):
        after = events[events.index(s) + 1]
        gap = after[1] - s[2]
        print(f"{label} pause after word {k + 1}: {gap:.1f} ms")
        if not low <= gap <= high:
            ok = False
# The export holds the live sequence: the same pauses after the words within 5 ms, beyond what
# the disk driver's own timeline takes away: it takes 5.1 to 5.2 ms of the clock for each 5 ms
# buffer, so a pause slept for 200 ms fills only about 194 ms of the stream (3 %). Between two
# letters, and after a pause before the next word's first letter, the live output adds the
# letter timer's tick, drawing the highlight and the rest of the player's 5 ms buffer: a few
# milliseconds that depend on the machine's load (several times more in a sanitizer build,
# whose CTest sets TINGARO_E2E_SLOWDOWN); the export has none.
slow = float(os.environ.get("TINGARO_E2E_SLOWDOWN", "1"))
if ok and len(live) == len(export):
    for (n1, a1, b1), (n2, a2, b2), nxt_l, nxt_e in zip(live, export, live[1:], export[1:]):
        gl, ge = nxt_l[1] - b1, nxt_e[1] - b2
        limit = (5 * slow + 0.03 * ge) if n1 == "?" else 15 * slow
        print(f"silence after {n1}: live {gl:.1f} ms, export {ge:.1f} ms")
        if abs(gl - ge) > limit:
            ok = False
sys.exit(0 if ok else 1)
PY
echo "PASS"
