#!/usr/bin/env python3
"""Paints content/textures/house_school_photo.png: an old family photo.

A mother, a father and two children stand on the grass before a two-storey house
with a gable roof, a porch and lit windows, under a pale sky; the whole picture is
toned sepia, grainy, darkened at the corners, with a worn white border. Everything
is drawn procedurally (no source pictures), so the picture is the same on every
run:

    python3 tools/make_school_photo.py

Standard library only. The tones are kept below full white (the brightest paper is
about 0.8) so that the photo, lit by the flashlight at arm's length, still shows
its picture instead of a white square.
"""
import math
import os
import random
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from pngfile import write_rgb  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
OUT = os.path.join(ROOT, "content", "textures", "house_school_photo.png")

W, H = 256, 192
SS = 3  # supersampling per axis
BORDER = 10  # the photo's paper border, in pixels


# --- the scene, as grey values 0..1 at a point (x, y in 0..1, y down) -------------
def ellipse(x, y, cx, cy, rx, ry):
    return ((x - cx) / rx) ** 2 + ((y - cy) / ry) ** 2 <= 1.0


def rect(x, y, x0, y0, x1, y1):
    return x0 <= x <= x1 and y0 <= y <= y1


def person(x, y, cx, feet, height, dress=False, tone=0.25):
    """A standing figure: head, body (a dress widening down, or a coat), legs."""
    head_r = height * 0.085
    head_y = feet - height + head_r
    if ellipse(x, y, cx, head_y, head_r * 0.85, head_r):
        return 0.62  # faces are lighter
    if ellipse(x, y, cx, head_y - head_r * 0.35, head_r * 0.95, head_r * 0.7):
        return 0.12  # hair
    top = head_y + head_r
    waist = top + height * 0.32
    hem = feet - height * (0.18 if dress else 0.42)
    if top <= y <= hem:
        k = (y - top) / max(hem - top, 1e-6)
        half = height * (0.11 + (0.12 if dress else 0.02) * k)
        if abs(x - cx) <= half:
            return tone + (0.05 if y > waist and not dress else 0.0)
    if hem <= y <= feet:
        leg = height * 0.035
        for side in (-1, 1):
            if abs(x - (cx + side * height * 0.05)) <= leg:
                return 0.14
    return None


def scene(x, y):
    horizon = 0.66
    # Sky: lighter towards the horizon, a few soft clouds.
    if y < horizon:
        v = 0.72 + 0.1 * (y / horizon)
        v += 0.05 * math.sin(x * 11 + 2 * math.sin(y * 17)) * math.exp(-((y - 0.2) / 0.12) ** 2)
    else:
        v = 0.42 - 0.12 * (y - horizon) / (1 - horizon)  # grass
        v += 0.03 * math.sin(x * 90 + y * 40)
    # Trees behind the house.
    for cx, cy, r in ((0.12, 0.5, 0.12), (0.9, 0.47, 0.14), (0.8, 0.55, 0.1)):
        if ellipse(x, y, cx, cy, r, r * 1.3) and y < horizon + 0.02:
            v = 0.3 + 0.05 * math.sin(x * 70) * math.sin(y * 60)
    # The house: walls, gable roof, chimney, windows, door and porch.
    hx0, hx1, top, base = 0.28, 0.72, 0.3, horizon + 0.02
    if rect(x, y, 0.6, 0.12, 0.64, 0.26):
        v = 0.28  # chimney
    roof_peak = 0.1
    if top - 0.01 >= y >= roof_peak and abs(x - 0.5) <= (y - roof_peak) / (top - roof_peak) * 0.25:
        v = 0.2 + 0.04 * ((int(y * 120)) % 2)  # roof shingles
    if rect(x, y, hx0, top, hx1, base):
        v = 0.58 + 0.03 * ((int(y * 90)) % 2)  # clapboard
        for wx in (0.33, 0.45, 0.55, 0.67):
            for wy in (0.36, 0.5):
                if wy == 0.5 and 0.46 < wx < 0.56:
                    continue
                if rect(x, y, wx - 0.028, wy, wx + 0.028, wy + 0.07):
                    v = 0.18 if abs(x - wx) > 0.004 and abs(y - wy - 0.035) > 0.004 else 0.5
        if rect(x, y, 0.475, 0.5, 0.525, base):
            v = 0.16  # door
        if rect(x, y, 0.42, 0.47, 0.58, 0.49):
            v = 0.3  # porch roof
        for px in (0.43, 0.57):
            if rect(x, y, px - 0.004, 0.49, px + 0.004, base):
                v = 0.62
    # The family on the lawn, the father tallest, the children in front.
    for cx, feet, h, dress, tone in ((0.34, 0.95, 0.5, False, 0.2), (0.44, 0.95, 0.45, True, 0.3),
                                     (0.56, 0.97, 0.3, True, 0.45), (0.65, 0.97, 0.26, False, 0.25)):
        p = person(x, y, cx, feet, h, dress, tone)
        if p is not None:
            v = p
    return v


# --- the old photo: sepia, grain, vignette, border ----------------------------------
def sepia(v):
    # Paper white is kept near 0.8 so the lit photo does not blow out.
    v = max(0.0, min(1.0, v)) * 0.8
    return (min(1.0, v * 1.08 + 0.05), v * 0.9 + 0.03, v * 0.68 + 0.01)


def paint():
    rng = random.Random(7)
    pixels = []
    for py in range(H):
        row = []
        for px in range(W):
            inner = BORDER <= px < W - BORDER and BORDER <= py < H - BORDER
            if not inner:
                v = 0.78 - 0.08 * rng.random()  # the worn white border
                row.append((v * 0.98, v * 0.94, v * 0.84))
                continue
            acc = 0.0
            for sy in range(SS):
                for sx in range(SS):
                    x = (px - BORDER + (sx + 0.5) / SS) / (W - 2 * BORDER)
                    y = (py - BORDER + (sy + 0.5) / SS) / (H - 2 * BORDER)
                    acc += scene(x, y)
            v = acc / (SS * SS)
            # Soft contrast of an old print, grain, then the vignette.
            v = 0.15 + 0.7 * v
            v += (rng.random() - 0.5) * 0.08
            x = (px + 0.5) / W - 0.5
            y = (py + 0.5) / H - 0.5
            d = math.sqrt((x / 0.5) ** 2 + (y / 0.5) ** 2) / math.sqrt(2)
            v *= 1.0 - 0.55 * max(0.0, d - 0.35) / 0.65
            row.append(sepia(v))
        pixels.append(row)
    # A scratch and a fold mark.
    for t in range(160):
        px = int(40 + t * 0.45)
        py = int(30 + t * 0.3 + 3 * math.sin(t * 0.05))
        if 0 <= px < W and 0 <= py < H:
            r, g, b = pixels[py][px]
            pixels[py][px] = (min(1.0, r + 0.06), min(1.0, g + 0.055), min(1.0, b + 0.04))
    return pixels


if __name__ == "__main__":
    write_rgb(OUT, W, H, [[tuple(int(round(c * 255)) for c in px) for px in row] for row in paint()])
    print(f"wrote {OUT}: {W}x{H}")
