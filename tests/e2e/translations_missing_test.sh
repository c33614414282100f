#!/usr/bin/env bash
# The program copied on its own into a folder, without the translations that lie beside it in the
# build tree (and with no share/tingaro9 above it): it still starts, with its windows' texts as
# designed, and says once on stderr which translation it did not find.
# Arguments: the program's path, the build's bin folder.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../support/shell/e2e_lib.sh"
e2e_init "$@"

e2e_require Xvfb xdotool

mkdir -p "$E2E_TMP/alone/bin"
cp "$program" "$E2E_TMP/alone/bin/tingaro9"
e2e_start_on_xvfb "$E2E_TMP/alone/bin/tingaro9"

# The window is up: the program started. Let it settle, then read what it said.
sleep 1
kill -0 "$pid" 2>/dev/null || e2e_fail "the program ended without its translations"
said="$(grep -c 'qtbase_sq.qm not found' "$E2E_TMP/program.log" || true)"
[ "$said" = 1 ] || e2e_fail "the missing translation was said $said times, not once"
grep -q 'translations' "$E2E_TMP/program.log" || e2e_fail "the line does not say where it looked"
# No other word about translations.
lines="$(grep -c '\.qm' "$E2E_TMP/program.log" || true)"
[ "$lines" = 1 ] || e2e_fail "$lines lines about translations, not one"
echo "PASS"
