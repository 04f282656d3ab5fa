#!/usr/bin/env python3
"""Writes the menu speaker's two pictures, content/textures/menu_speaker_on.png and
menu_speaker_off.png: a loudspeaker (box and cone) on the dark front of the speaker
cabinet, with three sound waves when the music is on and a red cross when it is off.

They are drawn for the speaker's front face (0.3 x 0.24 m, so 5:4) at about 120 px
across on a phone: thick strokes, a light glyph on a dark ground, no fine detail.
Edges are smoothed by 4 x 4 samples per pixel. Run it after changing the drawing:

    python3 tools/make_speaker_icons.py
"""
import math
import os
import struct
import zlib

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
OUT = os.path.join(ROOT, "content", "textures")

W, H = 240, 192  # 5:4 like the cabinet front; y grows downwards while drawing
SAMPLES = 4

GROUND = (30, 27, 25)      # the cabinet front
RIM = (70, 62, 56)         # a lighter frame round it
GLYPH = (240, 232, 214)    # loudspeaker and waves
CROSS = (225, 50, 40)      # music off

CX, CY = 112, 96           # where the waves are centred (just inside the cone's mouth)
BODY = (52, 74, 80, 118)   # x0, y0, x1, y1
CONE = [(80, 74), (118, 44), (118, 148), (80, 118)]
WAVES = (32, 54, 76)       # radii
WAVE_T = 11                # stroke width of waves and cross
WAVE_SPAN = math.radians(46)
CROSS_AT, CROSS_ARM = (160, 96), 24


def in_convex(p, poly):
    x, y = p
    sign = 0
    for (ax, ay), (bx, by) in zip(poly, poly[1:] + poly[:1]):
        c = (bx - ax) * (y - ay) - (by - ay) * (x - ax)
        if c != 0:
            if sign and (c > 0) != (sign > 0):
                return False
            sign = c
    return True


def near_segment(p, a, b, r):
    (px, py), (ax, ay), (bx, by) = p, a, b
    dx, dy = bx - ax, by - ay
    t = max(0.0, min(1.0, ((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy)))
    return math.hypot(px - ax - t * dx, py - ay - t * dy) <= r


def on_wave(p, radius):
    """A ring segment facing right, with round ends."""
    x, y = p[0] - CX, p[1] - CY
    half = WAVE_T / 2
    if abs(math.atan2(y, x)) <= WAVE_SPAN:
        return abs(math.hypot(x, y) - radius) <= half
    for s in (-1, 1):
        ex, ey = radius * math.cos(WAVE_SPAN), s * radius * math.sin(WAVE_SPAN)
        if math.hypot(x - ex, y - ey) <= half:
            return True
    return False


def speaker(p):
    x, y = p
    x0, y0, x1, y1 = BODY
    return (x0 <= x <= x1 and y0 <= y <= y1) or in_convex(p, CONE)


def rounded_inside(p, inset, radius):
    """Inside the picture's rectangle shrunk by `inset`, with rounded corners."""
    x = min(max(p[0], inset + radius), W - inset - radius)
    y = min(max(p[1], inset + radius), H - inset - radius)
    return math.hypot(p[0] - x, p[1] - y) <= radius


def colour_at(p, music_on):
    if music_on:
        if speaker(p) or any(on_wave(p, r) for r in WAVES):
            return GLYPH
    else:
        cx, cy = CROSS_AT
        a = CROSS_ARM
        if near_segment(p, (cx - a, cy - a), (cx + a, cy + a), WAVE_T / 2 + 1) or \
           near_segment(p, (cx - a, cy + a), (cx + a, cy - a), WAVE_T / 2 + 1):
            return CROSS
        if speaker(p):
            return GLYPH
    if not rounded_inside(p, 10, 14):
        return RIM if rounded_inside(p, 3, 20) else GROUND
    return GROUND


def render(music_on):
    rows = []
    step = 1.0 / SAMPLES
    for py in range(H):
        row = bytearray()
        for px in range(W):
            acc = [0, 0, 0]
            for sy in range(SAMPLES):
                for sx in range(SAMPLES):
                    c = colour_at((px + (sx + 0.5) * step, py + (sy + 0.5) * step), music_on)
                    acc[0] += c[0]
                    acc[1] += c[1]
                    acc[2] += c[2]
            n = SAMPLES * SAMPLES
            row += bytes(round(v / n) for v in acc)
        rows.append(bytes(row))
    return rows


def write_png(path, rows):
    """8-bit RGB, rows top first."""
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)
    raw = b"".join(b"\x00" + r for r in rows)
    header = struct.pack(">IIBBBBB", W, H, 8, 2, 0, 0, 0)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) +
                chunk(b"IEND", b""))


for name, music_on in (("menu_speaker_on.png", True), ("menu_speaker_off.png", False)):
    write_png(os.path.join(OUT, name), render(music_on))
    print("wrote", os.path.join("content", "textures", name))
