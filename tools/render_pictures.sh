#!/usr/bin/env bash
# Makes the pictures built into the program from their SVG sources in resources/, into
# resources/pictures/: the application icon's sizes as PNG (rsvg-convert), and the drawings the
# windows draw at the screen's scale (the eagle, the About pictures, the notification-area icon)
# as SVG with the eagle inside them, since Qt's renderer reads no other file (python3).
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

for size in 16 24 32 48 64 128 256; do
  # The full drawing blurs below 32 px; the small sizes use the bold eagle.
  source=app-icon.svg
  [ "$size" -le 24 ] && source=app-icon-small.svg
  render "$source" "$size" "$size" "app-icon-$size.png"
done
for picture in shqiponja tray about banner; do
  python3 "$root/tools/inline_eagle.py" "$src/$picture.svg" "$src/eagle.svg" "$out/$picture.svg" \
    "Made by tools/render_pictures.sh from $picture.svg and eagle.svg; edit those."
  echo "$picture.svg"
done
