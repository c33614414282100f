#!/usr/bin/env bash
# The desktop entry as desktop-file-validate sees it: no error and no warning. Hints are advice
# and are shown only: the entry names two main categories on purpose, so that the program shows
# under Education and under Accessibility. Also checks what the entry relies on: the metainfo
# names it as the program's launcher, and the scalable icon it names draws without any other file
# (an icon theme has no eagle.svg beside it).
# Argument: the resources folder.
set -euo pipefail
resources="$1"
entry="$resources/tingaro9.desktop"
fail() { echo "FAIL: $*" >&2; exit 1; }

command -v desktop-file-validate >/dev/null || fail "desktop-file-validate is not installed"
out="$(desktop-file-validate "$entry" 2>&1)" || fail "desktop-file-validate: $out"
if grep -E ': (error|warning):' <<<"$out" >&2; then fail "the desktop entry has errors or warnings"; fi
[ -z "$out" ] || echo "$out"

grep -q '<launchable type="desktop-id">tingaro9.desktop</launchable>' \
  "$resources"/*.metainfo.xml || fail "the metainfo does not launch tingaro9.desktop"
icon="$(sed -n 's/^Icon=//p' "$entry")"
[ -f "$resources/$icon.svg" ] || fail "no scalable icon $icon.svg"
if grep -nE 'href="[^#]' "$resources/$icon.svg" >&2; then
  fail "$icon.svg refers to another file"
fi
echo "PASS"
