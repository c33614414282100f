#!/usr/bin/env bash
# The key echo under other keyboard layouts, switched with setxkbmap while the echo is on: the
# next key after a switch sounds by the new layout; Russian letters sound by their keys' places.
# Keys are pressed by key code, as a keyboard sends them, whatever they type. (A switch to
# another group of one keymap is tested in platform_tests: xdotool puts back the group it found
# after every key, so it cannot make one here.)
# Arguments: the program's path, the build's bin folder.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../support/shell/e2e_lib.sh"
e2e_init "$@"

e2e_require Xvfb xdotool setxkbmap
e2e_need_checker

# The program holds its connection to the display through every switch: an X server whose last
# client leaves goes back to its first keymap.
e2e_start_on_xvfb "$program"
e2e_check_key_echo "$wid"

# Key codes (Linux key code plus 8): the key where an English keyboard has q, a, m, and the one
# right of l.
AD01=24 AC01=38 AB07=58 AC10=47
tap() {
  xdotool key "$1"
  sleep 0.8
}
tap $AD01                 # English q: 20.9
setxkbmap -layout fr 2>/dev/null
tap $AD01                 # French a: 01.9
setxkbmap -layout ru 2>/dev/null
tap $AC01                 # ф, on the key of a: 01.9
tap $AB07                 # ь, on the key of m: 16.9
setxkbmap -layout fr 2>/dev/null
tap $AB07                 # a comma: silent
tap $AC10                 # m: 16.9
setxkbmap -layout us 2>/dev/null

e2e_focus "$wid"
e2e_exit_through_menu "$wid" "$pid" 10

e2e_expect_heard "$stream" "$bin/PERKO" \
  "the echoed sounds differ from the keys' letters under their layouts" 20.9 01.9 01.9 16.9 16.9
echo "PASS"
