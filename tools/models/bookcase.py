"""A tall old bookcase of dark stained wood, its shelves crammed with worn books.
The scare topples it at the player in two steps.

    blender -b -P tools/models/bookcase.py [-- OUT.glb]    (default content/models/bookcase.glb)

0.9 m wide, 0.32 m deep, 2.0 m high; it stands on the origin (the middle of its
foot) with its open front to glTF +Z; it stands upright at rest. It tips about its
front bottom edge, 0.16 m in front of the origin. Every node is named "Bookcase...";
the joint "BookcaseTop" marks the middle of its top front edge.

Clips (both hold their end):
  BokhyllaFalls   1.5 s  it rocks back, then tips forward and hangs leaning 28 deg
                         (its top ~1.1 m in front of its foot), shuddering
  BokhyllaFalls2  1.2 s  from that lean it falls the rest of the way and crashes face
                         down (0.8 s), bounces once and lies flat: it then covers the
                         floor from 0.16 m to 2.16 m in front of the origin, 0.32 m high
"""
import math
import os
import random
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import figure_kit as kit  # noqa: E402
from figure_kit import ease, lerp, smoothstep  # noqa: E402

OUT = kit.out_path("bookcase")
W, D, H = 0.9, 0.32, 2.0
T = 0.03                      # board thickness
SHELVES = [0.1, 0.48, 0.86, 1.24, 1.62]
LEAN = 28.0
WOOD = (0.1, 0.06, 0.035)
BOOKS = [(0.28, 0.06, 0.05), (0.1, 0.16, 0.09), (0.2, 0.14, 0.07), (0.08, 0.08, 0.16), (0.35, 0.3, 0.22),
         (0.12, 0.05, 0.04), (0.3, 0.22, 0.12), (0.05, 0.05, 0.05)]
GRAIN = kit.value_noise(5001)
BONES = [("BookcaseBase", None, (0, -D / 2, 0), (0, -D / 2, 0.3)),
         ("BookcaseTop", "BookcaseBase", (0, -D / 2, H), (0, -D / 2, H + 0.1))]


def build(part):
    base = kit.constant({"BookcaseBase": 1.0})

    def wood(i, v):
        return tuple(ch * (1 + 0.35 * GRAIN((v[0] * 3, v[1] * 3, v[2] * 25))) for ch in WOOD)
    boards = [((W / 2 - T / 2, 0, H / 2), (T, D, H)), ((-W / 2 + T / 2, 0, H / 2), (T, D, H)),
              ((0, 0, H - T / 2), (W + 0.04, D + 0.03, T)), ((0, 0.01, 0.05), (W - 2 * T, D - 0.02, 0.1)),
              ((0, D / 2 - 0.005, H / 2), (W - 2 * T, 0.01, H - 0.02)),
              ((0, -D / 2 + 0.01, H - 0.07), (W - 2 * T, 0.02, 0.08))]      # a crown rail across the top
    boards += [((0, 0, z + T / 2), (W - 2 * T, D - 0.02, T)) for z in SHELVES[1:]]
    for centre, size in boards:
        verts, faces = kit.box(centre, size)
        part.add(verts, faces, wood, base)
    rng = random.Random(5002)
    for k, z0 in enumerate(SHELVES):
        floor = z0 + (0.1 if k == 0 else T)
        room = (SHELVES[k + 1] if k + 1 < len(SHELVES) else H - 0.1) - floor - 0.02
        x = -W / 2 + T + 0.01
        while x < W / 2 - T - 0.06:
            if rng.random() < 0.12:          # a gap, and the next book leans into it
                x += rng.uniform(0.04, 0.09)
                lean = rng.uniform(8, 22)
            else:
                lean = 0.0
            w, h = rng.uniform(0.022, 0.05), min(room, rng.uniform(0.19, 0.3))
            if x + w + (0.3 * h if lean else 0.0) > W / 2 - T - 0.005:
                break
            d = rng.uniform(0.17, 0.24)
            colour = tuple(ch * rng.uniform(0.7, 1.2) for ch in rng.choice(BOOKS))
            verts, faces = kit.box((x + w / 2, -D / 2 + 0.02 + d / 2, floor + h / 2), (w, d, h), pitch=0)
            if lean:
                c = math.radians(lean)
                px, pz = x + w, floor     # the foot corner it leans over
                verts = [(px + (vx - px) * math.cos(c) + (vz - pz) * math.sin(c), vy,
                          pz - (vx - px) * math.sin(c) + (vz - pz) * math.cos(c)) for vx, vy, vz in verts]
            part.add(verts, faces, lambda i, v, c=colour: tuple(ch * (0.75 if v[1] > -D / 2 + 0.03 else 1.0) for ch in c),
                     base)
            x += w + (0.1 * h if lean else 0.002)


def falls(t):
    back = -3 * math.sin(math.pi * smoothstep(0.0, 0.45, t))
    tip = LEAN * ease(smoothstep(0.4, 1.2, t)) ** 1.5
    shudder = 1.5 * math.sin(40 * t) * smoothstep(1.1, 1.2, t) * (1 - smoothstep(1.2, 1.5, t))
    return {"BookcaseBase": (back + tip + shudder, 0, 0)}


def falls2(t):
    u = min(1.0, t / 0.8)
    angle = LEAN + (90 - LEAN) * u * u          # falling faster and faster
    bounce = 6 * math.sin(math.pi * smoothstep(0.8, 1.1, t)) if t > 0.8 else 0.0
    return {"BookcaseBase": (angle - bounce, 0, 0)}


CLIPS = [("BokhyllaFalls", 1.5, falls, False), ("BokhyllaFalls2", 1.2, falls2, False)]


def main():
    kit.empty_scene()
    part = kit.Part()
    build(part)
    arm = kit.armature("Bookcase", BONES)
    part.skin("BookcaseWood", arm, (0, 0, 0), kit.material("BookcaseWood", roughness=0.7, vertex_colors=True))
    kit.key_clips(arm, CLIPS)
    kit.finish(OUT, CLIPS)
    print(f"bookcase: {len(part.V)} vertices, {part.triangles()} triangles, {len(BONES)} joints -> {OUT}")


main()
