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
# Every option --help lists, short and long ("-h", "--help", "-v", ...).
options="$(grep -E '^ +-' <<<"$help" | sed -E 's/^ +//; s/  .*//' | grep -oE -- '-{1,2}[a-zA-Z][a-zA-Z-]*')"
[ -n "$options" ] || fail "--help lists no options: $help"
# Each must head an entry of the page's OPTIONS section, where every '-' is written '\-'.
section="$(sed -n '/^\.SH OPTIONS/,/^\.SH EXIT/p' "$page" | grep -E '^\.B ')"
for option in $options; do
  pattern="(^|[ ,])${option//-/\\\\-}([ ,]|$)"
  grep -qE -- "$pattern" <<<"$section" || fail "the manual page's OPTIONS do not list $option"
done
echo "PASS"
