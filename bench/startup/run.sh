#!/usr/bin/env bash
# Start-up of Tingaro9 against a bare Qt main window (menu bar, text box, status bar), both
# measured the same way in the same run on a private Xvfb display: the time from starting the
# process to its main window being mapped, and its resident memory (VmRSS) 500 ms after that.
# Runs alternate between the two programs. Prints the medians and the time ratio.
#
# Usage: bench/startup/run.sh [BUILD_DIR [RUNS]]      (defaults: build, 15)
# Builds the targets it needs in BUILD_DIR first. A third program, the bare window made to load
# SDL2 and its libraries at start as the program does, shows what that loading alone costs.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
build="${1:-$root/build}"
runs="${2:-15}"
cmake --build "$build" --target tingaro9 bench_bare_window bench_bare_window_sdl bench_mapwait >/dev/null
bin="$build/bin"

source "$root/tests/support/shell/e2e_lib.sh"
e2e_setup
e2e_start_xvfb
# Both programs draw on the Xvfb display, whatever the caller's environment says.
export QT_QPA_PLATFORM=xcb SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=/dev/null

# One warm-up run each, so both find the libraries in the page cache.
"$bin/bench_mapwait" Tingaro9 0 "$bin/tingaro9" >/dev/null
"$bin/bench_mapwait" BareWindow 0 "$bin/bench_bare_window" >/dev/null
for i in $(seq 1 "$runs"); do
  "$bin/bench_mapwait" Tingaro9 500 "$bin/tingaro9" >>"$E2E_TMP/program"
  "$bin/bench_mapwait" BareWindow 500 "$bin/bench_bare_window" >>"$E2E_TMP/bare"
  "$bin/bench_mapwait" BareWindow 500 "$bin/bench_bare_window_sdl" >>"$E2E_TMP/bare_sdl"
done

source "$root/bench/support/stats.sh"
program_ms=$(cut -d' ' -f1 "$E2E_TMP/program" | median)
bare_ms=$(cut -d' ' -f1 "$E2E_TMP/bare" | median)
program_kib=$(cut -d' ' -f2 "$E2E_TMP/program" | median)
bare_kib=$(cut -d' ' -f2 "$E2E_TMP/bare" | median)
bare_sdl_ms=$(cut -d' ' -f1 "$E2E_TMP/bare_sdl" | median)
echo "runs each:                 $runs"
echo "Tingaro9 to window shown:  ${program_ms} ms (median)"
echo "bare window:               ${bare_ms} ms (median)"
echo "bare window + SDL2 libs:   ${bare_sdl_ms} ms (median)"
awk -v p="$program_ms" -v b="$bare_ms" 'BEGIN { printf "time ratio:                %.2f (goal <= 1.30)\n", p / b }'
awk -v k="$program_kib" 'BEGIN { printf "Tingaro9 resident memory:  %.1f MB (median; goal <= 60 MB)\n", k / 1024 }'
awk -v k="$bare_kib" 'BEGIN { printf "bare window memory:        %.1f MB (median)\n", k / 1024 }'
