#!/usr/bin/env python3
"""Writes the lose screen's pictures into content/textures/: the words on its 3D
plates (the title and the three buttons), in a blocky hand-cut capital alphabet
with worn edges, and the static that flickers over it. The plates are lit by
nothing; the words are pale on near-black, the title blood red. Run it after
changing a word:

    python3 tools/make_lose_screen.py
"""
import os
import random
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from pngfile import write_rgb  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
OUT = os.path.join(ROOT, "content", "textures")

# 5 x 7 capitals, '#' inked.
GLYPHS = {
    "A": [".###.", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"],
    "C": [".####", "#....", "#....", "#....", "#....", "#....", ".####"],
    "D": ["####.", "#...#", "#...#", "#...#", "#...#", "#...#", "####."],
    "E": ["#####", "#....", "#....", "####.", "#....", "#....", "#####"],
    "G": [".####", "#....", "#....", "#.###", "#...#", "#...#", ".###."],
    "H": ["#...#", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"],
    "I": ["#####", "..#..", "..#..", "..#..", "..#..", "..#..", "#####"],
    "M": ["#...#", "##.##", "#.#.#", "#.#.#", "#...#", "#...#", "#...#"],
    "N": ["#...#", "##..#", "#.#.#", "#..##", "#...#", "#...#", "#...#"],
    "O": [".###.", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."],
    "P": ["####.", "#...#", "#...#", "####.", "#....", "#....", "#...."],
    "Q": [".###.", "#...#", "#...#", "#...#", "#.#.#", "#..#.", ".##.#"],
    "R": ["####.", "#...#", "#...#", "####.", "#.#..", "#..#.", "#...#"],
    "T": ["#####", "..#..", "..#..", "..#..", "..#..", "..#..", "..#.."],
    "U": ["#...#", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."],
    "Y": ["#...#", "#...#", ".#.#.", "..#..", "..#..", "..#..", "..#.."],
    " ": [".....", ".....", ".....", ".....", ".....", ".....", "....."],
}

GROUND = (14, 11, 11)
PALE = (215, 205, 190)
BLOOD = (170, 12, 10)


def word_picture(text, width, height, ink, seed):
    """The word centred on the plate, each glyph cell a block of `cell` pixels with
    a few bites taken out of its edges."""
    rnd = random.Random(seed)
    cols = len(text) * 6 - 1
    cell = min((width - 16) // cols, (height - 16) // 7)
    x0 = (width - cols * cell) // 2
    y0 = (height - 7 * cell) // 2
    rows = [[GROUND for _ in range(width)] for _ in range(height)]
    for i, ch in enumerate(text):
        for gy, line in enumerate(GLYPHS[ch]):
            for gx, mark in enumerate(line):
                if mark != "#":
                    continue
                bx, by = x0 + (i * 6 + gx) * cell, y0 + gy * cell
                glyph = GLYPHS[ch]

                def inked(cx, cy):
                    return 0 <= cy < 7 and 0 <= cx < 5 and glyph[cy][cx] == "#"
                # Only the glyph's outer edges are worn, not the seams between its cells.
                open_sides = (not inked(gx - 1, gy), not inked(gx + 1, gy), not inked(gx, gy - 1), not inked(gx, gy + 1))
                for y in range(by, by + cell):
                    for x in range(bx, bx + cell):
                        d = (x - bx, bx + cell - 1 - x, y - by, by + cell - 1 - y)
                        worn = any(side and dist < 2 for side, dist in zip(open_sides, d))
                        if worn and rnd.random() < 0.45:
                            continue
                        shade = 0.85 + 0.15 * rnd.random()
                        rows[y][x] = tuple(int(c * shade) for c in ink)
    return rows


def static_picture(size, seed):
    """Grey noise in coarse grains, some rows torn brighter."""
    rnd = random.Random(seed)
    rows = []
    for y in range(size):
        torn = rnd.random() < 0.06
        row = []
        for x in range(size):
            v = rnd.randint(20, 200) if (x // 2 + y // 2) % 1 == 0 else 0
            if torn:
                v = min(255, v + 60)
            row.append((v, v, v))
        rows.append(row)
    return rows


WORDS = {"lose_title": ("CAUGHT", 512, 128, BLOOD), "lose_main_menu": ("MAIN MENU", 512, 128, PALE),
         "lose_try_again": ("TRY AGAIN", 512, 128, PALE), "lose_quit": ("QUIT", 512, 128, PALE)}
for i, (name, (text, w, h, ink)) in enumerate(sorted(WORDS.items())):
    write_rgb(os.path.join(OUT, f"{name}.png"), w, h, word_picture(text, w, h, ink, seed=i + 1))
write_rgb(os.path.join(OUT, "lose_static.png"), 128, 128, static_picture(128, seed=7))
print("wrote the lose screen's pictures to", OUT)
