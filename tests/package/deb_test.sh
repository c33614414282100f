#!/usr/bin/env bash
# The Debian package as a user gets it: built from debian/ with dpkg-buildpackage in a copy of the
# source tree (the checkout stays clean), checked by lintian (no error, no warning, no
# informational tag that is not fixed or overridden), its control file and contents checked,
# installed with apt-get, the installed program started under Xvfb with a text file to open and
# made to read it through SDL's disk driver (from the recordings in /usr/share, none beside the
# program), then the package purged and nothing of it left. Installs and removes a system
# package, so it needs root (or sudo): .ci/run runs it after the test suite; ctest does not.
# Usage: tests/package/deb_test.sh [BUILD_DIR]   (default: build, made by scripts/test.sh; only its
# bin/playcheck is used, to hear what the installed program played)
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
build="$(cd "${1:-$root/build}" && pwd)"
source "$root/tests/support/shell/e2e_lib.sh"
e2e_setup

e2e_require Xvfb xdotool dpkg-buildpackage dpkg-checkbuilddeps lintian dpkg-deb dpkg-query apt-get
sudo=()
if [ "$(id -u)" -ne 0 ]; then sudo=(sudo); fi
# apt-get, waiting for another apt or dpkg to finish rather than failing at once.
run_apt() { "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600 "$@"; }
checker="$build/bin/playcheck"
[ -x "$checker" ] || e2e_fail "$checker is missing; build with the tests first (scripts/test.sh)"
version="$(sed -nE 's/^project\(Tingaro9 VERSION ([0-9.]+).*/\1/p' "$root/CMakeLists.txt")"
app_id="$(sed -nE 's/^set\(TINGARO_APP_ID ([^)]+)\)/\1/p' "$root/CMakeLists.txt")"
[ -n "$version" ] && [ -n "$app_id" ] || e2e_fail "no version or id in CMakeLists.txt"

if dpkg-query -W -f='${Status}' tingaro9 2>/dev/null | grep -q 'ok installed'; then
  e2e_fail "tingaro9 is installed already; this test installs and removes it, so it stops here"
fi
installed=""
deb_cleanup() {
  if [ -n "$installed" ]; then
    run_apt remove --purge -y -q tingaro9 >/dev/null 2>&1 || true
  fi
  e2e_cleanup
}
trap deb_cleanup EXIT

# --- Build, from a copy of what the checkout holds (no build folders). ------------------------
source_copy="$E2E_TMP/src/tingaro9-$version"
mkdir -p "$source_copy"
if git -C "$root" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  (cd "$root" && git ls-files -z --cached --others --exclude-standard |
    while IFS= read -r -d '' file; do [ -e "$file" ] && printf '%s\0' "$file"; done |
    tar --null -T - -cf -) | tar -xf - -C "$source_copy"
else
  (cd "$root" && tar --exclude='./build*' -cf - .) | tar -xf - -C "$source_copy"
fi
(cd "$source_copy" && dpkg-checkbuilddeps) >"$E2E_TMP/builddeps.log" 2>&1 ||
  e2e_fail "build dependencies missing (scripts/common.sh installs them): $(cat "$E2E_TMP/builddeps.log")"
(cd "$source_copy" && DEB_BUILD_OPTIONS="parallel=$(nproc)" dpkg-buildpackage -us -uc -b) \
  >"$E2E_TMP/build.log" 2>&1 || e2e_fail "dpkg-buildpackage failed: $(tail -n 40 "$E2E_TMP/build.log")"
deb="$(ls "$E2E_TMP"/src/tingaro9_*.deb)"
changes="$(ls "$E2E_TMP"/src/tingaro9_*.changes)"
ls "$E2E_TMP"/src/tingaro9-dbgsym_*.deb >/dev/null || e2e_fail "no -dbgsym package was made"
echo "package: $(basename "$deb"), $(stat -c %s "$deb") bytes"
# The hardening flags reached the compiler and the linker.
grep -q -- '-D_FORTIFY_SOURCE=2' "$E2E_TMP/build.log" && grep -q -- '-z,now' "$E2E_TMP/build.log" ||
  e2e_fail "the build did not use dpkg-buildflags' hardening flags"

# --- lintian: nothing but what is overridden, with its reason. ----------------------------------
# (Its note that it runs as root goes to stderr and is left out.)
if ! lintian --display-info --fail-on error,warning,info "$changes" >"$E2E_TMP/lintian.log" \
  2>"$E2E_TMP/lintian.err"; then
  cat "$E2E_TMP/lintian.log" "$E2E_TMP/lintian.err" >&2
  e2e_fail "lintian found errors, warnings or informational tags"
fi
echo "lintian: clean$( [ -s "$E2E_TMP/lintian.log" ] && echo ": $(cat "$E2E_TMP/lintian.log")")"

# --- The control file. ---------------------------------------------------------------------------
field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = tingaro9 ] || e2e_fail "Package: $(field Package)"
[ "$(field Version)" = "$version" ] || e2e_fail "Version: $(field Version), not $version (debian/changelog)"
[ "$(field Section)" = education ] || e2e_fail "Section: $(field Section)"
[ "$(field Description | wc -l)" -ge 2 ] || e2e_fail "no long description: $(field Description)"
depends="$(field Depends)"
echo "Depends: $depends"
echo "Recommends: $(field Recommends)"
names() { tr ',|' '\n\n' <<<"$1" | awk '{ print $1 }'; }
# Linked (found by dpkg-shlibdeps) and loaded at run time (SDL2 with dlopen, the window's fonts).
for package in libc6 libstdc++6 libqt6core6 libqt6gui6 libqt6widgets6 libx11-6 libxi6 \
  libarchive13 libsdl2-2.0-0 fonts-liberation; do
  names "$depends" | grep -qxF "$package" || e2e_fail "Depends lacks $package"
done
# X11 users need no Wayland plug-in; Wayland users get it by default.
names "$depends" | grep -qxF qt6-wayland && e2e_fail "qt6-wayland is a Depends"
names "$(field Recommends)" | grep -qxF qt6-wayland || e2e_fail "qt6-wayland is not recommended"

# --- What it holds. ------------------------------------------------------------------------------
dpkg-deb -c "$deb" | awk '{ print $6 }' | sed 's|^\./|/|' >"$E2E_TMP/contents"
outside="$(grep -v '^/usr/' "$E2E_TMP/contents" | grep -vx '/' || true)"
[ -z "$outside" ] || e2e_fail "files outside /usr: $outside"
required=(/usr/bin/tingaro9 "/usr/share/applications/$app_id.desktop"
  "/usr/share/metainfo/$app_id.metainfo.xml"
  /usr/share/icons/hicolor/scalable/apps/tingaro9.svg
  /usr/share/man/man1/tingaro9.1.gz /usr/share/doc/tingaro9/copyright
  /usr/share/doc/tingaro9/changelog.gz)
for size in 16 24 32 48 64 128 256; do
  required+=("/usr/share/icons/hicolor/${size}x$size/apps/tingaro9.png")
done
for n in $(seq -w 1 32); do required+=("/usr/share/tingaro9/PERKO/$n.9"); done
for qm in tingaro9_en tingaro9_sq qtbase_sq; do required+=("/usr/share/tingaro9/translations/$qm.qm"); done
for file in "${required[@]}"; do
  grep -qx "$file" "$E2E_TMP/contents" || e2e_fail "the package lacks $file"
done

# --- Install it, as the README says. -------------------------------------------------------------
installed=yes
(cd "$(dirname "$deb")" && run_apt install -y -q ./"$(basename "$deb")") >"$E2E_TMP/install.log" 2>&1 ||
  e2e_fail "apt-get install failed: $(tail -n 30 "$E2E_TMP/install.log")"
[ "$(command -v tingaro9)" = /usr/bin/tingaro9 ] || e2e_fail "tingaro9 is not on the PATH"
[ ! -e /usr/bin/PERKO ] || e2e_fail "/usr/bin/PERKO exists; the test needs the installed layout"
# The desktop's "Open with" list for text files, which dpkg's trigger rebuilds after the install.
if command -v update-desktop-database >/dev/null; then
  grep -qE "^text/plain=(.*;)?${app_id//./\\.}\\.desktop;" /usr/share/applications/mimeinfo.cache ||
    e2e_fail "text files do not offer tingaro9 to open them (mimeinfo.cache)"
fi
out="$(env -u DISPLAY -u WAYLAND_DISPLAY tingaro9 --version)"
[ "$out" = "tingaro9 $version" ] || e2e_fail "the installed tingaro9 --version says: $out"

# --- Start it with a text file and read it. -------------------------------------------------------
e2e_start_xvfb
printf 'Dhe zë\n' >"$E2E_TMP/fjala.txt"
stream="$E2E_TMP/stream.raw"
e2e_start_program /usr/bin/tingaro9 "$stream" "$E2E_TMP/fjala.txt"
sleep 1
# The installed program finds its translations: it says nothing of a missing one.
! grep -q '\.qm not found' "$E2E_TMP/program.log" || e2e_fail "$(grep '\.qm' "$E2E_TMP/program.log")"
# Lexo: the caret is at the text's start.
e2e_press_read "$E2E_WID"
expected=(05.9 06.9 31.9 06.9)
sounds=/usr/share/tingaro9/PERKO
e2e_wait_heard "$stream" "$sounds" 20 "${expected[@]}"
e2e_exit_through_menu "$E2E_WID" "$E2E_PID"
e2e_expect_heard "$stream" "$sounds" \
  "the installed program did not read the word from its installed recordings" "${expected[@]}"

# --- Remove it; nothing of it stays. -------------------------------------------------------------
dpkg-query -L tingaro9 >"$E2E_TMP/owned"
run_apt remove --purge -y -q tingaro9 >"$E2E_TMP/remove.log" 2>&1 ||
  e2e_fail "apt-get remove failed: $(tail -n 30 "$E2E_TMP/remove.log")"
installed=""
# Purged, the package is unknown to dpkg or "not-installed"; removed only, it keeps its config.
status="$(dpkg-query -W -f='${Status}' tingaro9 2>/dev/null || true)"
case "$status" in
  "" | *not-installed) ;;
  *) e2e_fail "tingaro9 is still known to dpkg as: $status" ;;
esac
left=""
while read -r file; do
  [ -f "$file" ] || [ -L "$file" ] && left+="$file "
done <"$E2E_TMP/owned"
[ -z "$left" ] || e2e_fail "files left after removal: $left"
[ ! -e /usr/share/tingaro9 ] || e2e_fail "/usr/share/tingaro9 is left after removal"
echo "PASS"
