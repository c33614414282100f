#!/usr/bin/env bash
# Renders the pictures built into the program from their SVG sources in resources/ to
# resources/pictures/*.png. Needs rsvg-convert; the banner's text needs the DejaVu Sans font.
#
# Usage: tools/render_pictures.sh [OUTPUT_DIR]   (default: resources/pictures beside this folder)
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
src="$root/resources"
out="${1:-$src/pictures}"

command -v rsvg-convert >/dev/null || { echo "render_pictures: rsvg-convert is missing" >&2; exit 1; }
mkdir -p "$out"

# render SOURCE WIDTH HEIGHT NAME
render() {
  rsvg-convert --format=png --width="$2" --height="$3" --output="$out/$4" "$src/$1"
  echo "$4  ${2}x${3}"
}

render shqiponja.svg 64 64 shqiponja64.png
render tray.svg 16 16 tray16.png
for size in 16 24 32 48 64 128 256; do
  # The full drawing blurs below 32 px; the small sizes use the bold eagle.
  source=app-icon.svg
  [ "$size" -le 24 ] && source=app-icon-small.svg
  render "$source" "$size" "$size" "app-icon-$size.png"
done
render about.svg 256 256 about-256.png
render banner.svg 332 117 about-332x117.png
