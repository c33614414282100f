#!/usr/bin/env bash
# Open and save as through the menus and the file dialogs of the running program, under Xvfb:
# a 3 MB text (long enough to show its first lines before the whole) opened with "Qele" and
# written with "Majemen Si..." under a new name comes out byte for byte as it went in, CR LF,
# UTF-8 and all. The dialogs keep their folder in the program's settings, and a save under a
# file-size limit fails with a message instead of ending the program.
# Arguments: the program's path, the build's bin folder.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../support/shell/e2e_lib.sh"
e2e_init "$@"

e2e_require Xvfb xdotool awk cmp prlimit

source_file="$E2E_TMP/libri.txt"
copy="$E2E_TMP/kopja.txt"
awk 'BEGIN { for (i = 0; i < 45000; i++)
  printf "%d Një zë i qartë lexon shkronjë pas shkronje çdo ditë.\r\n", i }' >"$source_file"

e2e_start_xvfb
e2e_start_program "$program" /dev/null

# Whether window $1 is on screen; the titles of all windows on screen.
shown() { xdotool search --onlyvisible --name '.' 2>/dev/null | grep -qx "$1"; }
shown_names() {
  local wid
  for wid in $(xdotool search --onlyvisible --name '.' 2>/dev/null); do
    printf '"%s" ' "$(xdotool getwindowname "$wid" 2>/dev/null)"
  done
}
# The visible window that is neither the main window nor one listed in $1 (ids, one a line).
other_window() {
  local known="$1" i wid
  for i in $(seq 1 100); do
    for wid in $(xdotool search --onlyvisible --name '.' 2>/dev/null); do
      [ "$wid" = "$E2E_WID" ] && continue
      grep -qx "$wid" <<<"$known" && continue
      # The menu just left may still be on screen for a moment: a dialog stays.
      sleep 0.3
      shown "$wid" || continue
      echo "$wid"
      return 0
    done
    sleep 0.1
  done
  e2e_fail "no dialog came up"
}
# Runs item $1 (its place among the enabled items of "Skedari") and answers the dialog with $2.
file_command() {
  local downs="$1" name="$2" before dialog
  before="$(xdotool search --onlyvisible --name '.' 2>/dev/null || true)"
  e2e_focus "$E2E_WID"
  e2e_open_file_menu "$E2E_WID"
  xdotool key --repeat "$downs" Down
  xdotool key Return
  dialog="$(other_window "$before")"
  e2e_focus "$dialog"
  xdotool type --delay 12 "$name"
  # A completion list may be showing under the name when Return comes; it takes that Return
  # and closes, and the next Return reaches the dialog. A user does the same.
  local attempt i
  for attempt in 1 2 3; do
    xdotool key Return
    for i in $(seq 1 30); do
      shown "$dialog" || return 0
      sleep 0.1
    done
  done
  e2e_fail "the dialog stayed open after $name was given; windows shown: $(shown_names);" \
    "focus on: \"$(xdotool getwindowfocus getwindowname 2>/dev/null)\""
}

# Waits for the load under way to end: Open and save are off while the file loads. The loader's
# thread, named "tingaro9-load", starts as the dialog closes and ends with the load; the window
# takes the text a moment later.
wait_load_end() {
  local i
  sleep 1
  for i in $(seq 1 600); do
    kill -0 "$E2E_PID" 2>/dev/null || e2e_fail "the program ended"
    grep -qx tingaro9-load /proc/"$E2E_PID"/task/*/comm 2>/dev/null || { sleep 0.5; return 0; }
    sleep 0.1
  done
  e2e_fail "the file was still loading after a minute"
}

file_command 1 "$source_file"  # Qele
wait_load_end
file_command 3 "$copy"         # Majemen Si...: Qele, Majemen, Majemen Si...
for i in $(seq 1 50); do
  [ -s "$copy" ] && break
  sleep 0.1
done
[ -s "$copy" ] || e2e_fail "save as wrote nothing"
cmp "$source_file" "$copy" || e2e_fail "the copy differs from the file opened"

# The dialogs remember the folder of the last file chosen, in the program's own settings.
settings="$E2E_TMP/config/tingaro9/tingaro9.conf"
grep -qxF "fileFolder=$(dirname "$copy")" "$settings" 2>/dev/null ||
  e2e_fail "the dialogs' folder was not kept: $(cat "$settings" 2>&1)"

# Under a file-size limit smaller than the text, a save fails with a message, and the program
# and its text stay (the limit's signal would end it).
prlimit --pid "$E2E_PID" --fsize=1000000 || e2e_fail "cannot set the file-size limit"
limited="$E2E_TMP/limited.txt"
file_command 3 "$limited"      # Majemen Si...
sleep 1
kill -0 "$E2E_PID" 2>/dev/null || e2e_fail "the save under a file-size limit ended the program"
[ ! -e "$limited" ] || e2e_fail "a save that failed left $limited"
echo "PASS"
