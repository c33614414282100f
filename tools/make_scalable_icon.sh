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

python3 - "$root/resources/app-icon.svg" "$root/resources/eagle.svg" "$out" <<'PY'
import sys
import xml.etree.ElementTree as ET

icon_path, eagle_path, out_path = sys.argv[1:4]
SVG = "http://www.w3.org/2000/svg"
XLINK = "http://www.w3.org/1999/xlink"
HREF = "{%s}href" % XLINK
ET.register_namespace("", SVG)
ET.register_namespace("xlink", XLINK)

icon = ET.parse(icon_path).getroot()
eagle = ET.parse(eagle_path).getroot()

# The eagle's parts keep their ids; references to them become references inside this file.
by_id = {e.get("id"): e for e in eagle.iter() if e.get("id")}
for e in eagle.iter():
    href = e.get(HREF)
    if href and href.startswith("eagle.svg#"):
        e.set(HREF, href[len("eagle.svg"):])

defs = icon.find("{%s}defs" % SVG)
defs.append(by_id["half"])
defs.append(by_id["eagle"])
for e in icon.iter():
    if e.get(HREF) == "eagle.svg#eagle":
        e.set(HREF, "#eagle")

leftover = [e.get(HREF) for e in icon.iter() if e.get(HREF) and not e.get(HREF).startswith("#")]
if leftover:
    sys.exit("make_scalable_icon: references left to other files: %s" % leftover)

# The comments of the sources stay there; drop the blank lines they leave.
for e in icon.iter():
    for part in ("text", "tail"):
        value = getattr(e, part)
        if value is not None and not value.strip():
            setattr(e, part, None)
ET.indent(icon, space="  ")

with open(out_path, "wb") as f:
    f.write(b'<?xml version="1.0" encoding="UTF-8"?>\n')
    f.write(b"<!-- Made by tools/make_scalable_icon.sh from app-icon.svg and eagle.svg; "
            b"edit those. -->\n")
    ET.ElementTree(icon).write(f, encoding="utf-8", xml_declaration=False)
    f.write(b"\n")
PY
echo "$out"
