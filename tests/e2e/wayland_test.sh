#!/usr/bin/env bash
# The program on a Wayland-only desktop: weston's headless back end and no X server. The program
# starts by itself on Qt's Wayland plug-in with the app id its desktop entry is named by, reads a typed text aloud
# in the right order, and with the key-echo box checked sounds the letters typed into its text
# box (on Wayland the echo hears the program's own windows). Input comes from weston_input.c, a
# weston module that plays keys and clicks written into a FIFO.
# Arguments: the program's path, the build's bin folder.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../support/shell/e2e_lib.sh"
e2e_init "$@"

e2e_require weston
# The one desktop entry names the id the window must carry, so that docks find the entry by it.
entries=("$(dirname "${BASH_SOURCE[0]}")"/../../resources/*.desktop)
[ ${#entries[@]} -eq 1 ] || e2e_fail "not one desktop entry in resources/: ${entries[*]}"
app_id="$(basename "${entries[0]}" .desktop)"
e2e_need_checker
module="$(cd "$bin" && pwd)/tingaro_weston_input.so"
[ -f "$module" ] || e2e_fail "$module is missing; it needs libweston's headers (libweston-10-dev)"

# --- weston, headless, with a keyboard and a pointer of the test's own. --------------------
# A private runtime folder: the socket, and nothing of the user's session.
export XDG_RUNTIME_DIR="$E2E_TMP/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"
socket="tingaro-e2e-$$"
input="$E2E_TMP/input"
mkfifo "$input"
# kiosk-shell shows the window at the desktop's top left corner and gives it the keyboard; no
# input method, so keys reach the program as keys. English first, Russian second: Alt+Shift
# switches.
cat >"$E2E_TMP/weston.ini" <<'EOF'
[core]
shell=kiosk-shell.so
[keyboard]
keymap_layout=us,ru
keymap_options=grp:alt_shift_toggle
[input-method]
path=
EOF
# The protocol log shows what the program tells the compositor (its app id).
TINGARO_WESTON_INPUT="$input" weston --backend=headless-backend.so --socket="$socket" \
  --config="$E2E_TMP/weston.ini" --modules="$module" --idle-time=0 \
  --logger-scopes=log,proto --log="$E2E_TMP/weston.log" >"$E2E_TMP/weston.out" 2>&1 &
weston_pid=$!
E2E_PIDS="$weston_pid"
e2e_wait_until "$weston_pid" 10 test -S "$XDG_RUNTIME_DIR/$socket" ||
  e2e_fail "weston did not start (no socket within 10 s): $(cat "$E2E_TMP/weston.out" "$E2E_TMP/weston.log")"
grep -q "weston_input: " "$E2E_TMP/weston.log" && e2e_fail "the input module failed: $(cat "$E2E_TMP/weston.log")"

send() { echo "$*" >"$input"; }

# Linux input codes of the keys used here.
declare -A code=(
  [q]=16 [w]=17 [e]=18 [r]=19 [t]=20 [y]=21 [u]=22 [i]=23 [o]=24 [p]=25
  [a]=30 [s]=31 [d]=32 [f]=33 [g]=34 [h]=35 [j]=36 [k]=37 [l]=38
  [z]=44 [x]=45 [c]=46 [v]=47 [b]=48 [n]=49 [m]=50
  [1]=2 [space]=57 [Return]=28 [Up]=103 [Home]=102 [comma]=51 [ctrl]=29 [shift]=42 [alt]=56
)
# Types the letters and spaces of $1.
type_text() {
  local text="$1" i ch
  for ((i = 0; i < ${#text}; i++)); do
    ch="${text:i:1}"
    [ "$ch" = " " ] && ch=space
    send key "${code[$ch]}"
    sleep 0.04
  done
}
# Presses key $2 while modifier $1 is down.
chord() {
  send down "${code[$1]}"
  send key "${code[$2]}"
  send up "${code[$1]}"
}

# --- The program, as a Wayland session starts it: no DISPLAY, no plug-in chosen. ----------------
stream="$E2E_TMP/stream.raw"
env -u DISPLAY -u QT_QPA_PLATFORM WAYLAND_DISPLAY="$socket" XDG_SESSION_TYPE=wayland \
  QT_WAYLAND_DISABLE_WINDOWDECORATION=1 XDG_CONFIG_HOME="$E2E_TMP/config" \
  SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$stream" "$program" >"$E2E_TMP/program.log" 2>&1 &
pid=$!
E2E_PIDS="$pid $weston_pid"
for i in $(seq 1 300); do
  grep -q 'set_app_id' "$E2E_TMP/weston.log" && break
  kill -0 "$pid" 2>/dev/null || e2e_fail "the program ended at start"
  sleep 0.1
done
grep -qF "set_app_id(\"$app_id\")" "$E2E_TMP/weston.log" ||
  e2e_fail "the window's app id is not $app_id: $(grep -o 'set_app_id([^)]*)' "$E2E_TMP/weston.log")"
# The window's first frames, and the text box's focus.
sleep 2

# The window fills the desktop from its top left corner: its coordinates are the desktop's.
# Replace the sample passage (the text box has the focus from the start): dh, sh, gj and ll
# each one letter, and a line break.
chord ctrl a
type_text "dhe shtepi"
send key "${code[Return]}"
type_text "gjella"
chord ctrl Home
sleep 0.3
# Read (lshojeb) stands at 70,1 in the client area, 75 x 25, below the menu bar.
send click 107 37
reading=(05.9 06.9 24.9 25.9 06.9 19.9 11.9 09.9 06.9 15.9 01.9)
e2e_wait_heard "$stream" "$bin/PERKO" 30 "${reading[@]}"

# --- The echo: check "Lexo shkronj pas shkronje", click into the text box, type. -------------
send click 270 36
sleep 0.5
send click 400 200
sleep 0.5
tap() {
  send key "${code[$1]}"
  sleep 0.8
}
tap e
tap q
# The Russian layout: its letters sound by their keys' places on an English keyboard.
chord alt shift
sleep 0.3
tap w      # ц, on the key of w, which has no recording of its own: silent
tap 1      # no letter
tap comma  # б, where English has a comma: no letter
send down "${code[shift]}"
tap h      # Р
send up "${code[shift]}"
tap a      # ф
chord alt shift
sleep 0.5

# Exit through the file menu: "Skedari" at the menu bar's left end, up to its last item.
send click 20 10
sleep 0.5
send key "${code[Up]}"
send key "${code[Return]}"
e2e_expect_clean_exit "$pid" 15

e2e_expect_heard "$stream" "$bin/PERKO" \
  "the recorded sounds differ from the text read and the keys typed" "${reading[@]}" 06.9 20.9 10.9 01.9
echo "PASS"
