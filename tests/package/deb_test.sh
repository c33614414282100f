#!/usr/bin/env bash
# The Debian package as a user gets it: built from a build folder with `cpack -G DEB`, its
# control file and contents checked, installed with apt-get, the installed program started under
# Xvfb with a text file to open and made to read it through SDL's disk driver (from the
# recordings in /usr/share, none beside the program), then the package removed and nothing of
# it left. Installs and removes a system package, so it needs root (or sudo): .ci/run runs it
# after the test suite; ctest does not.
# Usage: tests/package/deb_test.sh [BUILD_DIR]   (default: build; scripts/test.sh makes it)
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
build="$(cd "${1:-$root/build}" && pwd)"
source "$root/tests/support/shell/e2e_lib.sh"
e2e_setup

e2e_require Xvfb xdotool cpack dpkg-deb dpkg-query apt-get
sudo=()
if [ "$(id -u)" -ne 0 ]; then sudo=(sudo); fi
checker="$build/bin/playcheck"
[ -x "$checker" ] || e2e_fail "$checker is missing; build with the tests first (scripts/test.sh)"
version="$(sed -nE 's/^project\(Tingaro9 VERSION ([0-9.]+).*/\1/p' "$root/CMakeLists.txt")"

if dpkg-query -W -f='${Status}' tingaro9 2>/dev/null | grep -q 'ok installed'; then
  e2e_fail "tingaro9 is installed already; this test installs and removes it, so it stops here"
fi
installed=""
deb_cleanup() {
  if [ -n "$installed" ]; then
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get remove --purge -y -q tingaro9 \
      >/dev/null 2>&1 || true
  fi
  e2e_cleanup
}
trap deb_cleanup EXIT

# --- Build. ------------------------------------------------------------------------------------
rm -f "$build"/tingaro9_*.deb
(cd "$build" && cpack -G DEB) >"$E2E_TMP/cpack.log" 2>&1 ||
  e2e_fail "cpack failed: $(tail -n 30 "$E2E_TMP/cpack.log")"
debs=("$build"/tingaro9_*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || e2e_fail "cpack made no single tingaro9_*.deb"
deb="${debs[0]}"
echo "package: $(basename "$deb"), $(stat -c %s "$deb") bytes"

# --- The control file. ---------------------------------------------------------------------------
field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = tingaro9 ] || e2e_fail "Package: $(field Package)"
[ "$(field Version)" = "$version-1" ] || e2e_fail "Version: $(field Version), not $version-1"
[ "$(field Section)" = education ] || e2e_fail "Section: $(field Section)"
[[ "$(field Maintainer)" == *"<"*"@"*">" ]] || e2e_fail "Maintainer: $(field Maintainer)"
[ "$(field Description | wc -l)" -ge 2 ] || e2e_fail "no long description: $(field Description)"
depends="$(field Depends)"
echo "Depends: $depends"
# Linked (found by dpkg-shlibdeps) and loaded at run time (SDL2 with dlopen, the platform
# plug-ins, the window's fonts).
for package in libc6 libstdc++6 libqt6core6 libqt6gui6 libqt6widgets6 libx11-6 libxi6 \
  libsdl2-2.0-0 qt6-wayland fonts-liberation; do
  tr ',|' '\n\n' <<<"$depends" | awk '{ print $1 }' | grep -qxF "$package" ||
    e2e_fail "Depends lacks $package"
done

# --- What it holds. ------------------------------------------------------------------------------
dpkg-deb -c "$deb" | awk '{ print $6 }' | sed 's|^\./|/|' >"$E2E_TMP/contents"
outside="$(grep -v '^/usr/' "$E2E_TMP/contents" | grep -vx '/' || true)"
[ -z "$outside" ] || e2e_fail "files outside /usr: $outside"
required=(/usr/bin/tingaro9 /usr/share/applications/tingaro9.desktop
  /usr/share/metainfo/org.example.tingaro9.metainfo.xml
  /usr/share/icons/hicolor/scalable/apps/tingaro9.svg
  /usr/share/man/man1/tingaro9.1.gz /usr/share/doc/tingaro9/copyright)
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
(cd "$build" && "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q \
  ./"$(basename "$deb")") >"$E2E_TMP/install.log" 2>&1 ||
  e2e_fail "apt-get install failed: $(tail -n 30 "$E2E_TMP/install.log")"
[ "$(command -v tingaro9)" = /usr/bin/tingaro9 ] || e2e_fail "tingaro9 is not on the PATH"
[ ! -e /usr/bin/PERKO ] || e2e_fail "/usr/bin/PERKO exists; the test needs the installed layout"
# The desktop's "Open with" list for text files, which dpkg's trigger rebuilds after the install.
if command -v update-desktop-database >/dev/null; then
  grep -qE '^text/plain=(.*;)?tingaro9\.desktop;' /usr/share/applications/mimeinfo.cache ||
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
"${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get remove --purge -y -q tingaro9 \
  >"$E2E_TMP/remove.log" 2>&1 || e2e_fail "apt-get remove failed: $(tail -n 30 "$E2E_TMP/remove.log")"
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
