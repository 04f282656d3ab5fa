"""Writes 8-bit RGB PNG files with the standard library only (for the tools that
paint pictures: the house map, the school photo)."""
import struct
import zlib


def write_rgb(path, width, height, rows):
    """rows: `height` rows from the top, each `width` (r, g, b) tuples of 0..255 ints."""
    raw = b"".join(b"\x00" + bytes(c for px in row for c in px) for row in rows)

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(png)
