#!/usr/bin/env bash
# Opening a 50 MB text against Qt's own setPlainText of the same text, in rounds. Each round runs
# BM_Open and then BM_SetPlainText, each in a process of its own (peak memory is per process), for
# lines of 72 and of 600 characters. Prints every round, then the medians and the median of the
# ratios. The ratio is the loader's own cost: both sides pay the same for QTextDocument and for
# fresh memory, which on a shared or virtual machine swing by a third from one minute to the next.
#
# Usage: bench/files/rounds.sh [BUILD_DIR [ROUNDS]]      (defaults: build, 5)
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
build="${1:-$root/build}"
rounds="${2:-5}"
cmake --build "$build" --target bench_files >/dev/null
export QT_QPA_PLATFORM=offscreen SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=/dev/null

out="$(mktemp -d)"
trap 'rm -rf "$out"' EXIT

# Prints "<wall ms> <peak MB>" of the one benchmark that `filter` selects.
run() {
  "$build/bin/bench_files" --benchmark_filter="$1" 2>/dev/null | awk '
    /^BM_/ { for (i = 1; i <= NF; ++i) if ($i ~ /^VmHWM_MB=/) { split($i, kv, "="); peak = kv[2] }
             print $2, peak; found = 1 }
    END { if (!found) exit 1 }'
}

source "$root/bench/support/stats.sh"

for length in 72 600; do
  echo "lines of $length characters"
  for r in $(seq 1 "$rounds"); do
    open="$(run "BM_Open/$length/0/50/")" || { echo "BM_Open/$length/0/50/ failed" >&2; exit 1; }
    plain="$(run "BM_SetPlainText/$length/")" || { echo "BM_SetPlainText/$length/ failed" >&2; exit 1; }
    read -r open_ms open_mb <<<"$open"
    read -r plain_ms plain_mb <<<"$plain"
    echo "$open_ms" >>"$out/open$length"
    echo "$plain_ms" >>"$out/plain$length"
    awk -v o="$open_ms" -v p="$plain_ms" 'BEGIN { print o / p }' >>"$out/ratio$length"
    printf '  round %d: open %s ms (%s MB), setPlainText %s ms (%s MB)\n' \
      "$r" "$open_ms" "$open_mb" "$plain_ms" "$plain_mb"
  done
  printf '  medians: open %s ms, setPlainText %s ms, ratio %.2f\n' \
    "$(median <"$out/open$length")" "$(median <"$out/plain$length")" \
    "$(median <"$out/ratio$length")"
done
