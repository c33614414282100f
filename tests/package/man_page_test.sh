#!/usr/bin/env bash
# The manual page formats without a warning from groff and documents every option the program's
# --help lists (which also shows that --help needs no display).
# Arguments: the manual page, the program.
set -euo pipefail
page="$1"
program="$2"
fail() { echo "FAIL: $*" >&2; exit 1; }

command -v groff >/dev/null || fail "groff is not installed"
warnings="$(groff -man -ww -z -Tutf8 "$page" 2>&1)"
[ -z "$warnings" ] || fail "groff: $warnings"

help="$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$program" --help)"
options="$(grep -oE '^ +(-[a-zA-Z], )?--[a-z-]+' <<<"$help" | grep -oE -- '--[a-z-]+')"
[ -n "$options" ] || fail "--help lists no options: $help"
for option in $options; do
  # In the page's source every '-' of an option is written '\-'.
  grep -qF -- "${option//-/\\-}" "$page" || fail "the manual page does not document $option"
done
echo "PASS"
