#!/usr/bin/env bash
# The launcher starts the program that lies next to it, in its own process, with the arguments it
# was given and the allocator's settings when the system offers transparent huge pages; the user's
# own settings win. A stand-in program prints what it got. Needs no display.
set -euo pipefail
launcher="$1"
source "$(dirname "${BASH_SOURCE[0]}")/e2e_lib.sh"
e2e_setup

mkdir "$E2E_TMP/app"
cp "$launcher" "$E2E_TMP/app/Tingaro9"
cat >"$E2E_TMP/app/Tingaro9-main" <<'STANDIN'
#!/bin/bash
echo "pid=$$"
echo "args=$*"
echo "tunables=${GLIBC_TUNABLES-(unset)}"
echo "marker=${TINGARO9_HEAP_TUNED-(unset)}"
STANDIN
chmod +x "$E2E_TMP/app/Tingaro9-main"
# Through a symbolic link, as installed: the program is found next to the launcher itself.
ln -s "$E2E_TMP/app/Tingaro9" "$E2E_TMP/tingaro9"

expect_line() {
  grep -qxF -- "$2" <<<"$1" || e2e_fail "expected '$2' in: $1"
}

if grep -qE '\[(always|madvise)\]' /sys/kernel/mm/transparent_hugepage/enabled 2>/dev/null; then
  tuned="glibc.malloc.hugetlb=1:glibc.malloc.arena_max=1"
  marker=1
else
  tuned="(unset)"
  marker="(unset)"
fi

out="$(env -u GLIBC_TUNABLES "$E2E_TMP/tingaro9" "a b" c & wait $! ; echo "launched=$!")"
expect_line "$out" "args=a b c"
expect_line "$out" "tunables=$tuned"
expect_line "$out" "marker=$marker"
# The same process: exec, no child left behind a launcher that would wait for it.
launched="$(sed -n 's/^launched=//p' <<<"$out")"
expect_line "$out" "pid=$launched"

out="$(GLIBC_TUNABLES=glibc.malloc.check=3 "$E2E_TMP/tingaro9")"
expect_line "$out" "tunables=glibc.malloc.check=3"
expect_line "$out" "marker=(unset)"

rm "$E2E_TMP/app/Tingaro9-main"
if "$E2E_TMP/tingaro9" 2>"$E2E_TMP/err"; then e2e_fail "the launcher succeeded without a program"; fi
grep -q "cannot start $E2E_TMP/app/Tingaro9-main" "$E2E_TMP/err" ||
  e2e_fail "no clear error without a program: $(cat "$E2E_TMP/err")"
echo "PASS"
