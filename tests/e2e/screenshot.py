"""Writes the X screen (or one window) to a PNG file: python3 screenshot.py OUT.png [WINDOW_ID]."""
import struct
import sys
import zlib

from Xlib import X, display


def main():
    out = sys.argv[1]
    d = display.Display()
    root = d.screen().root
    window = d.create_resource_object("window", int(sys.argv[2], 0)) if len(sys.argv) > 2 else root
    geometry = window.get_geometry()
    width, height = geometry.width, geometry.height
    image = window.get_image(0, 0, width, height, X.ZPixmap, 0xFFFFFFFF)
    data = image.data
    stride = len(data) // height
    rows = bytearray()
    for y in range(height):
        rows.append(0)
        line = data[y * stride:y * stride + width * 4]
        for x in range(0, width * 4, 4):  # BGRX
            rows += bytes((line[x + 2], line[x + 1], line[x]))

    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))

    with open(out, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n")
        f.write(chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)))
        f.write(chunk(b"IDAT", zlib.compress(bytes(rows), 6)))
        f.write(chunk(b"IEND", b""))


main()
