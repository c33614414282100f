#!/usr/bin/env bash
# Reads the sample passage (120 words) with the word said after its letters on SDL's disk driver
# and measures, from the recorded stream, the gap between each word's last letter and the first
# sample of its word: median and largest. Takes about four minutes.
# Usage: bench/teacher/word_gap.sh BUILD_BIN
set -euo pipefail
bin="$1"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
QT_QPA_PLATFORM=offscreen SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$tmp/stream.raw" \
  "$bin/bench_teacher" gap 2>/dev/null
"$bin/playcheck" --timeline "$tmp/stream.raw" "$bin/PERKO" >"$tmp/timeline"
python3 - "$tmp/timeline" <<'PY'
import sys, statistics
events = [(n, float(a), float(b)) for n, a, b in (l.split() for l in open(sys.argv[1]))]
gaps = [b[1] - a[2] for a, b in zip(events, events[1:]) if a[0] != "?" and b[0] == "?"]
print(f"last letter -> word ({len(gaps)} words): median {statistics.median(gaps):.1f} ms, "
      f"max {max(gaps):.1f} ms")
PY
