#!/usr/bin/env python3
"""Copies a picture of resources/ with the parts it takes from eagle.svg inside it.

The drawings in resources/ share one eagle by naming it in eagle.svg (xlink:href="eagle.svg#eagle").
An icon theme has no eagle.svg beside the icon, and Qt's SVG renderer follows no reference to
another file: the copies this makes carry the eagle's parts in their own <defs>, each after the
parts it uses, and name no other file.

Usage: inline_eagle.py PICTURE.svg EAGLE.svg OUTPUT.svg "COMMENT"
"""
import sys
import xml.etree.ElementTree as ET

SVG = "http://www.w3.org/2000/svg"
XLINK = "http://www.w3.org/1999/xlink"
HREF = "{%s}href" % XLINK
PREFIX = "eagle.svg#"


def references(element):
    """The eagle parts an element and its children name."""
    return [e.get(HREF)[len(PREFIX):] for e in element.iter()
            if e.get(HREF, "").startswith(PREFIX)]


def main():
    picture_path, eagle_path, out_path, comment = sys.argv[1:5]
    ET.register_namespace("", SVG)
    ET.register_namespace("xlink", XLINK)
    picture = ET.parse(picture_path).getroot()
    eagle = ET.parse(eagle_path).getroot()
    by_id = {e.get("id"): e for e in eagle.iter() if e.get("id")}

    # The parts named, and the parts they name in turn, each after what it uses.
    ordered = []

    def take(name):
        if name in ordered:
            return
        for used in references(by_id[name]):
            take(used)
        ordered.append(name)

    for name in references(picture):
        take(name)

    defs = picture.find("{%s}defs" % SVG)
    if defs is None:
        defs = ET.Element("{%s}defs" % SVG)
        picture.insert(0, defs)
    for name in ordered:
        defs.append(by_id[name])
    for e in picture.iter():
        href = e.get(HREF)
        if href and href.startswith(PREFIX):
            e.set(HREF, href[len("eagle.svg"):])

    leftover = [e.get(HREF) for e in picture.iter()
                if e.get(HREF) and not e.get(HREF).startswith("#")]
    if leftover:
        sys.exit("inline_eagle: references left to other files: %s" % leftover)

    # The comments of the sources stay there; drop the blank lines they leave.
    for e in picture.iter():
        for part in ("text", "tail"):
            value = getattr(e, part)
            if value is not None and not value.strip():
                setattr(e, part, None)
    ET.indent(picture, space="  ")
    # Inside a text, white space is text: the indent must not add any.
    for text in picture.iter("{%s}text" % SVG):
        for part in text:
            if part.tail is not None and not part.tail.strip():
                part.tail = None

    with open(out_path, "wb") as f:
        f.write(b'<?xml version="1.0" encoding="UTF-8"?>\n')
        f.write(("<!-- %s -->\n" % comment).encode("utf-8"))
        ET.ElementTree(picture).write(f, encoding="utf-8", xml_declaration=False)
        f.write(b"\n")


if __name__ == "__main__":
    main()
