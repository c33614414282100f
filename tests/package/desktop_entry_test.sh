#!/usr/bin/env bash
# The desktop entry as desktop-file-validate sees it: no error and no warning. Hints are advice
# and are shown only: the entry names two main categories on purpose, so that the program shows
# under Education and under Accessibility. Also checks what the entry relies on: the metainfo
# names it as the program's launcher, and the scalable icon it names draws without any other file
# (an icon theme has no eagle.svg beside it).
# The entry's file name is the program's id, which the metainfo's component carries too.
# Arguments: the resources folder, the id.
set -euo pipefail
resources="$1"
id="$2"
entry="$resources/$id.desktop"
fail() { echo "FAIL: $*" >&2; exit 1; }

command -v desktop-file-validate >/dev/null || fail "desktop-file-validate is not installed"
out="$(desktop-file-validate "$entry" 2>&1)" || fail "desktop-file-validate: $out"
if grep -E ': (error|warning):' <<<"$out" >&2; then fail "the desktop entry has errors or warnings"; fi
[ -z "$out" ] || echo "$out"

metainfo="$resources/$id.metainfo.xml"
grep -qF "<id>$id</id>" "$metainfo" || fail "the metainfo's component id is not $id"
grep -qF "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" ||
  fail "the metainfo does not launch $id.desktop"
# One instance per file: the program shows one text at a time, so a desktop that hands it several
# files must start it once for each rather than hand them all to one.
grep -qE '^Exec=[^%]*%f$' "$entry" || fail "the entry does not take one file per start: $(grep ^Exec= "$entry")"
icon="$(sed -n 's/^Icon=//p' "$entry")"
[ -f "$resources/$icon.svg" ] || fail "no scalable icon $icon.svg"
if grep -nE 'href="[^#]' "$resources/$icon.svg" >&2; then
  fail "$icon.svg refers to another file"
fi
echo "PASS"
