#!/usr/bin/env bash
# The launcher starts the program that lies next to it, in its own process, with the arguments it
# was given (argv[0] too, which Qt names the application after) and the allocator's settings when
# the system gives transparent huge pages on request; the user's own settings win. The stand-in
# program is a copy of bash, so that it can print what it got. Needs no display.
set -euo pipefail
launcher="$1"
source "$(dirname "${BASH_SOURCE[0]}")/e2e_lib.sh"
e2e_setup

mkdir "$E2E_TMP/app"
cp "$launcher" "$E2E_TMP/app/Tingaro9"
cp "$(command -v bash)" "$E2E_TMP/app/Tingaro9.bin"
# Through a symbolic link, as installed: the program is found next to the launcher itself.
ln -s "$E2E_TMP/app/Tingaro9" "$E2E_TMP/tingaro9"

expect_line() {
  grep -qxF -- "$2" <<<"$1" || e2e_fail "expected '$2' in: $1"
}

if grep -qF '[madvise]' /sys/kernel/mm/transparent_hugepage/enabled 2>/dev/null; then
  tuned="glibc.malloc.hugetlb=1:glibc.malloc.arena_max=1"
  marker=1
else
  tuned="(unset)"
  marker="(unset)"
fi

# bash -c 'script' with nothing after it has its argv[0] as $0.
out="$(env -u GLIBC_TUNABLES -u TINGARO9_HEAP_TUNED "$E2E_TMP/tingaro9" -c '
  echo "argv0=$0"
  echo "pid=$$"
  echo "tunables=${GLIBC_TUNABLES-(unset)}"
  echo "marker=${TINGARO9_HEAP_TUNED-(unset)}"' & wait $!; echo "launched=$!")"
expect_line "$out" "argv0=$E2E_TMP/tingaro9"
expect_line "$out" "tunables=$tuned"
expect_line "$out" "marker=$marker"
# The same process: exec, no child left behind a launcher that would wait for it.
expect_line "$out" "pid=$(sed -n 's/^launched=//p' <<<"$out")"

out="$("$E2E_TMP/tingaro9" -c 'printf "arg=%s\n" "$@"' zero "a b" c)"
[ "$out" = "$(printf 'arg=a b\narg=c')" ] || e2e_fail "arguments arrived as: $out"

out="$(GLIBC_TUNABLES=glibc.malloc.check=3 "$E2E_TMP/tingaro9" -c '
  echo "tunables=${GLIBC_TUNABLES-(unset)}"
  echo "marker=${TINGARO9_HEAP_TUNED-(unset)}"')"
expect_line "$out" "tunables=glibc.malloc.check=3"
expect_line "$out" "marker=(unset)"

rm "$E2E_TMP/app/Tingaro9.bin"
if "$E2E_TMP/tingaro9" 2>"$E2E_TMP/err"; then e2e_fail "the launcher succeeded without a program"; fi
grep -q "cannot start $E2E_TMP/app/Tingaro9.bin" "$E2E_TMP/err" ||
  e2e_fail "no clear error without a program: $(cat "$E2E_TMP/err")"
echo "PASS"
