#!/usr/bin/env python3
"""Prints the mean brightness (0..255) of PNG screenshots, one line per file.

    python3 tools/png_brightness.py shot1.png shot2.png ...
    python3 tools/png_brightness.py --region 0.25 0.25 0.75 0.75 shot.png

Brightness is the Rec. 601 luma (0.299 R + 0.587 G + 0.114 B) averaged over every
pixel, or over a region given as fractions of the width and height (x0 y0 x1 y1,
from the top left). Reads 8-bit grey, grey+alpha, RGB, RGBA and palette PNGs,
non-interlaced (what the game's --screenshot and most tools write), with the
standard library only.
"""
import struct
import sys
import zlib


def read_png(path):
    """Returns (width, height, rows) with rows a list of lists of (r, g, b)."""
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError(f"{path}: not a PNG file")
    pos, idat, palette = 8, [], None
    width = height = depth = ctype = interlace = None
    while pos < len(data):
        if pos + 8 > len(data):
            raise ValueError(f"{path}: truncated chunk at byte {pos}")
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if len(body) != length:
            raise ValueError(f"{path}: truncated {kind.decode('latin-1')} chunk")
        pos += 12 + length
        if kind == b"IHDR":
            width, height, depth, ctype, _, _, interlace = struct.unpack(">IIBBBBB", body)
        elif kind == b"PLTE":
            palette = [tuple(body[i:i + 3]) for i in range(0, len(body) - 2, 3)]
        elif kind == b"IDAT":
            idat.append(body)
        elif kind == b"IEND":
            break
    if width is None:
        raise ValueError(f"{path}: no IHDR chunk")
    if depth != 8 or interlace != 0:
        raise ValueError(f"{path}: only 8-bit non-interlaced PNGs are read (depth {depth}, interlace {interlace})")
    channels = {0: 1, 2: 3, 3: 1, 4: 2, 6: 4}.get(ctype)
    if channels is None:
        raise ValueError(f"{path}: unknown colour type {ctype}")
    if ctype == 3 and not palette:
        raise ValueError(f"{path}: palette image without a palette")
    raw = zlib.decompress(b"".join(idat))
    stride = width * channels
    if len(raw) < height * (stride + 1):
        raise ValueError(f"{path}: image data too short")
    rows, prev = [], bytearray(stride)
    for y in range(height):
        start = y * (stride + 1)
        kind, line = raw[start], bytearray(raw[start + 1:start + 1 + stride])
        for i in range(stride):
            a = line[i - channels] if i >= channels else 0
            b = prev[i]
            c = prev[i - channels] if i >= channels else 0
            if kind == 1:
                line[i] = (line[i] + a) & 255
            elif kind == 2:
                line[i] = (line[i] + b) & 255
            elif kind == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
            elif kind != 0:
                raise ValueError(f"{path}: bad filter {kind} in row {y}")
        prev = line
        if ctype == 0 or ctype == 4:
            px = [(line[i], line[i], line[i]) for i in range(0, stride, channels)]
        elif ctype == 3:
            px = [palette[line[i]] for i in range(stride)]
        else:
            px = [tuple(line[i:i + 3]) for i in range(0, stride, channels)]
        rows.append(px)
    return width, height, rows


def mean_brightness(path, region=(0.0, 0.0, 1.0, 1.0)):
    width, height, rows = read_png(path)
    x0, y0 = int(region[0] * width), int(region[1] * height)
    x1, y1 = max(x0 + 1, int(region[2] * width)), max(y0 + 1, int(region[3] * height))
    total, n = 0.0, 0
    for row in rows[y0:y1]:
        for r, g, b in row[x0:x1]:
            total += 0.299 * r + 0.587 * g + 0.114 * b
            n += 1
    return total / n


def main(argv):
    region = (0.0, 0.0, 1.0, 1.0)
    if argv[:1] == ["--region"]:
        try:
            region = tuple(float(v) for v in argv[1:5])
        except ValueError:
            sys.exit("--region takes four fractions: x0 y0 x1 y1")
        if len(region) != 4 or not all(0 <= v <= 1 for v in region) or region[0] >= region[2] or region[1] >= region[3]:
            sys.exit("--region takes four fractions 0..1 with x0 < x1 and y0 < y1")
        argv = argv[5:]
    if not argv:
        sys.exit(__doc__.strip())
    status = 0
    for path in argv:
        try:
            print(f"{mean_brightness(path, region):6.1f}  {path}")
        except (OSError, ValueError, zlib.error) as e:
            print(f"error: {e}", file=sys.stderr)
            status = 1
    return status


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
