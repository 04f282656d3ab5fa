"""Writes 8-bit PNG pictures with the standard library only (for the tools that
paint pictures: the house map, the school photo, the test model's texture)."""
import struct
import zlib


def encode(width, height, rows, alpha=False):
    """The PNG bytes of `height` rows from the top, each `width` (r, g, b) tuples, or
    (r, g, b, a) with `alpha`, of 0..255 ints."""
    raw = b"".join(b"\x00" + bytes(c for px in row for c in px) for row in rows)

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    colour_type = 6 if alpha else 2
    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, colour_type, 0, 0, 0))
    return png + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")


def write_rgb(path, width, height, rows):
    """rows: `height` rows from the top, each `width` (r, g, b) tuples of 0..255 ints."""
    with open(path, "wb") as f:
        f.write(encode(width, height, rows))
