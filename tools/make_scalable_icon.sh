#!/usr/bin/env bash
# Makes resources/tingaro9.svg, the application icon the desktop scales to any size, from
# resources/app-icon.svg. That drawing takes its eagle from eagle.svg, which an icon theme does
# not have beside it, so this copy carries the eagle inside it and names no other file.
# Needs python3.
#
# Usage: tools/make_scalable_icon.sh [OUTPUT]   (default: resources/tingaro9.svg)
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
out="${1:-$root/resources/tingaro9.svg}"

python3 "$root/tools/inline_eagle.py" "$root/resources/app-icon.svg" "$root/resources/eagle.svg" \
  "$out" "Made by tools/make_scalable_icon.sh from app-icon.svg and eagle.svg; edit those."
echo "$out"
