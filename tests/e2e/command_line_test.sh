#!/usr/bin/env bash
# The command line. --help and --version print and exit with 0 where there is no display; an
# unknown option is refused plainly. A text file named on the line opens at start as "Qele" would
# open it: its text is shown (and read aloud with Lexo), "Majemen" writes back to it, and a file
# that cannot be read brings up the error box over the window.
# Arguments: the program's path, the build's bin folder.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../support/shell/e2e_lib.sh"
e2e_init "$@"

e2e_require Xvfb xdotool cmp
e2e_need_checker
version="$(sed -nE 's/^project\(Tingaro9 VERSION ([0-9.]+).*/\1/p' "$here/../../CMakeLists.txt")"
[ -n "$version" ] || e2e_fail "no version in CMakeLists.txt"

# --- Without a display. ---------------------------------------------------------------------
no_display() { env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$@"; }
for option in --version -v; do
  out="$(no_display "$program" "$option" 2>"$E2E_TMP/err")" || e2e_fail "$option exited with $?"
  [ "$out" = "tingaro9 $version" ] || e2e_fail "$option printed \"$out\""
  [ ! -s "$E2E_TMP/err" ] || e2e_fail "$option wrote to stderr: $(cat "$E2E_TMP/err")"
done
for option in --help -h; do
  # Qt's own options on the line do not stop the help.
  out="$(no_display "$program" -platform xcb "$option" 2>"$E2E_TMP/err")" ||
    e2e_fail "$option exited with $?"
  grep -qE '^Usage: .*tingaro9 \[options\] \[file\]$' <<<"$out" || e2e_fail "$option printed: $out"
  grep -qE -- '--version' <<<"$out" || e2e_fail "$option does not list --version: $out"
  [ ! -s "$E2E_TMP/err" ] || e2e_fail "$option wrote to stderr: $(cat "$E2E_TMP/err")"
done

# An unknown option is named as such without a display too; Qt's own are not mistakes.
set +e
no_display "$program" -platform xcb --bogus >"$E2E_TMP/out" 2>"$E2E_TMP/err"
code=$?
set -e
[ "$code" -eq 1 ] || e2e_fail "--bogus without a display exited with $code, not 1"
grep -q "Unknown option 'bogus'" "$E2E_TMP/err" ||
  e2e_fail "--bogus without a display: $(cat "$E2E_TMP/err")"
set +e
no_display "$program" -platform xcb -style Fusion >"$E2E_TMP/out" 2>"$E2E_TMP/err"
set -e
grep -q "needs a graphical desktop" "$E2E_TMP/err" ||
  e2e_fail "Qt's options without a display: $(cat "$E2E_TMP/err")"

e2e_start_xvfb

# --- An unknown option: refused before any window, exit code 1. -----------------------------
set +e
timeout 30 env QT_QPA_PLATFORM=xcb "$program" --bogus >"$E2E_TMP/out" 2>"$E2E_TMP/err"
code=$?
set -e
[ "$code" -eq 1 ] || e2e_fail "--bogus exited with $code, not 1"
grep -q "Unknown option 'bogus'" "$E2E_TMP/err" && grep -q -- "--help" "$E2E_TMP/err" ||
  e2e_fail "--bogus: the message does not name the option and --help: $(cat "$E2E_TMP/err")"

# --- A file named by a relative path, with a space and non-ASCII letters in its name. ---------
mkdir "$E2E_TMP/tekste"
cd "$E2E_TMP/tekste"
name="libër i vogël.txt"
printf 'Dhe zë\n' >"$name"
stream="$E2E_TMP/stream.raw"
e2e_start_program "$program" "$stream" "$name"
pid="$E2E_PID"
wid="$E2E_WID"
sleep 1
# Lexo: the caret is at the start of the text opened: Dh e, z ë.
e2e_press_read "$wid"
expected=(05.9 06.9 31.9 06.9)
e2e_wait_heard "$stream" "$bin/PERKO" 20 "${expected[@]}"

# Replace the text and choose "Majemen", the second enabled item of "Skedari": with no save
# target it would be off and the second item "Majemen Si...", whose dialog would write nothing.
e2e_focus "$wid"
xdotool key --clearmodifiers ctrl+a
xdotool type --delay 40 "ra"
e2e_open_file_menu "$wid"
xdotool key --repeat 2 Down
xdotool key Return
printf 'ra' >"$E2E_TMP/expected.txt"
for i in $(seq 1 50); do
  cmp -s "$name" "$E2E_TMP/expected.txt" && break
  sleep 0.1
done
cmp "$name" "$E2E_TMP/expected.txt" || e2e_fail "Majemen did not write the file named: $(cat "$name")"
[ "$(ls)" = "$name" ] || e2e_fail "other files were written: $(ls)"

e2e_exit_through_menu "$wid" "$pid"
e2e_expect_heard "$stream" "$bin/PERKO" "the sounds read differ from the file's text" "${expected[@]}"

# --- A file that cannot be read: the error box comes up over the window. ----------------------
e2e_start_program "$program" /dev/null "$E2E_TMP/mungon.txt"
pid="$E2E_PID"
box=""
for i in $(seq 1 100); do
  box="$(xdotool search --onlyvisible --name '^Tingaro9$' 2>/dev/null | grep -vx "$E2E_WID" | head -n 1)" || true
  [ -n "$box" ] && break
  sleep 0.1
done
[ -n "$box" ] || e2e_fail "no error box for a file that cannot be read"
e2e_focus "$box"
xdotool key Return
for i in $(seq 1 50); do
  xdotool search --onlyvisible --name '^Tingaro9$' 2>/dev/null | grep -qx "$box" || break
  sleep 0.1
done
e2e_exit_through_menu "$E2E_WID" "$pid"
echo "PASS"
