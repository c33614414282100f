#!/usr/bin/env bash
# Makes the 32 letter recordings resources/PERKO/01.9 ... 32.9 from espeak-ng's Albanian voice.
#
# Each clip is the letter's Albanian name as espeak-ng speaks it ("b" -> "bë"), trimmed of the
# silence espeak puts around it, faded in and out by a few milliseconds so it starts and ends
# without a click, brought to a common loudness and written as 16-bit mono PCM WAV at 48000 Hz,
# the rate the player's device runs at, so nothing is resampled at play time.
#
# Needs espeak-ng and sox. Output is repeatable: espeak-ng is deterministic and sox runs with
# dither off (-D) and a fixed random seed (-R).
#
# Usage: tools/make_recordings.sh [OUTPUT_DIR]   (default: resources/PERKO beside this folder)
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
out="${1:-$root/resources/PERKO}"

# Longest clip we accept; a name that comes out longer is sped up (pitch kept) to fit.
max_seconds=0.44
# Every clip is brought to this RMS level, unless that would push its peak above peak_db.
target_rms_db=-15
peak_db=-1

for tool in espeak-ng sox; do
  command -v "$tool" >/dev/null || { echo "make_recordings: $tool is missing" >&2; exit 1; }
done

# File number, what the file stands for, and what espeak-ng is given to say.
# Text is spoken as the voice's own letter name; [[...]] is espeak phoneme input.
#
# Three files serve two letters each, so what they say is chosen to fit both:
# - 06 (e and ë): the voice's own "e", a short mid front vowel. e is by far the more common
#   of the two, and ë, a reduced e that is often silent at word ends, is best served by a short
#   plain e rather than a drawn-out schwa.
# - 09 (gj and xh): a palatalised voiced affricate [dZ;@]. gj is a voiced palatal affricate and
#   xh a voiced postalveolar one; the palatalised dZ lies between them and is what the voice
#   itself says for "gj".
# - 20 (q and ç): the voiceless counterpart, a palatalised [tS;@]. q is a voiceless palatal stop
#   with an affricated release, ç a voiceless postalveolar affricate; tS; is close to both,
#   where the voice's plain [c@] for "q" would not fit ç.
letters=(
  "01 a a"
  "02 b b"
  "03 c c"
  "04 d d"
  "05 dh dh"
  "06 e/ë e"
  "07 f f"
  "08 g g"
  "09 gj/xh [[dZ;'@]]"
  "10 h h"
  "11 i i"
  "12 j j"
  "13 k k"
  "14 l l"
  "15 ll ll"
  "16 m m"
  "17 n n"
  "18 o o"
  "19 p p"
  "20 q/ç [[tS;'@]]"
  "21 r r"
  "22 rr rr"
  "23 s s"
  "24 sh sh"
  "25 t t"
  "26 th th"
  "27 u u"
  "28 v v"
  "29 x x"
  "30 y y"
  "31 z z"
  "32 zh zh"
)

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$out"

# sox's "stat" prints to stderr; pick one named figure out of it.
stat_value() { sox "$1" -n stat 2>&1 | awk -F: -v k="$2" '$1 ~ k { gsub(/ /, "", $2); print $2; exit }'; }
db() { awk -v v="$1" 'BEGIN { printf "%.2f", (v > 0) ? 20 * log(v) / log(10) : -200 }'; }

printf '%-6s %-6s %-16s %8s %8s %8s\n' file letter spoken "ms" "peak dB" "RMS dB"
for row in "${letters[@]}"; do
  read -r num label spoken <<<"$row"
  raw="$work/$num-raw.wav"
  trimmed="$work/$num-trim.wav"
  espeak-ng -v sq -w "$raw" -- "$spoken"

  # Trim from both ends (silence ... reverse silence ... reverse), go to the final format,
  # and soften the edges.
  sox -D -R "$raw" -b 16 -c 1 "$trimmed" \
    silence 1 0.002 -50d reverse silence 1 0.002 -50d reverse \
    rate -v 48000

  length=$(soxi -D "$trimmed")
  tempo_args=()
  if awk -v l="$length" -v m="$max_seconds" 'BEGIN { exit !(l > m) }'; then
    tempo_args=(tempo -s "$(awk -v l="$length" -v m="$max_seconds" 'BEGIN { printf "%.4f", l / m }')")
  fi

  # Loudness: lift to the common RMS, but never past the peak ceiling.
  peak=$(stat_value "$trimmed" "Maximum amplitude")
  rms=$(stat_value "$trimmed" "RMS     amplitude")
  gain=$(awk -v p="$peak" -v r="$rms" -v t="$target_rms_db" -v c="$peak_db" 'BEGIN {
    g = t - 20 * log(r) / log(10); h = c - 20 * log(p) / log(10); printf "%.3f", (g < h) ? g : h }')

  dest="$out/$num.9"
  sox -D -R "$trimmed" -t wav -e signed-integer -b 16 -c 1 -r 48000 "$dest" \
    "${tempo_args[@]}" fade t 0.004 0 0.012 gain "$gain"

  ms=$(awk -v l="$(soxi -D "$dest")" 'BEGIN { printf "%d", l * 1000 + 0.5 }')
  printf '%-6s %-6s %-16s %8s %8s %8s\n' "$num.9" "$label" "$spoken" "$ms" \
    "$(db "$(stat_value "$dest" "Maximum amplitude")")" "$(db "$(stat_value "$dest" "RMS     amplitude")")"
done
