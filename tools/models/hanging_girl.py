"""A girl hanged from a rope: thin, grey-skinned, in a dirty white dress, long black
hair over her shoulders, the head fallen to one side, the arms limp, the toes
pointing down.

    blender -b -P tools/models/hanging_girl.py [-- OUT.glb]  (default content/models/hanging_girl.glb)

The origin is where the rope is tied (put it at the ceiling or a beam): the rope
hangs 0.75 m to the knot at her neck, her crown is ~0.5 m below the origin and her
toes ~2.05 m below it (under a 2.6 m ceiling they swing ~0.5 m over the floor). She
is 1.45 m tall. The model's front (+Z) is the side the player should come from: she
hangs with her back to it, and "GirlSee" turns her round to face it. Every node is
named "HangingGirl...".

Clips:
  Gunga    4 s loop   the slow swing: ~5 deg to and fro (her feet move ~0.18 m) and
                      turning ~18 deg either way on the rope, arms and head lagging
  GirlSee  2 s, holds its end  she swings round on the rope to face +Z (1.3 s) and her
                      fallen head lifts to stare
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import figure_kit as kit  # noqa: E402
from figure_kit import ease, lerp, smoothstep  # noqa: E402
from mathutils import Matrix, Vector  # noqa: E402

OUT = kit.out_path("hanging_girl")
P = "HangingGirl"
HEIGHT = 1.45
ROPE = 0.75
SKIN = (0.55, 0.57, 0.58)
DRESS = (0.6, 0.58, 0.52)
HAIR = (0.03, 0.025, 0.025)
DIRT = kit.value_noise(4701)
HEAD_FALL = Matrix.Rotation(math.radians(28), 3, 'Y') @ Matrix.Rotation(math.radians(18), 3, 'X')
TURN = Matrix.Rotation(math.pi, 3, 'Z')   # built facing -y, then turned: her back to the front


def points():
    pts = kit.standing_points(HEIGHT)
    drop = pts["neck"][2] + ROPE
    pts = {n: (x, y, z - drop) for n, (x, y, z) in pts.items()}
    for s, sx in (("L", 1), ("R", -1)):   # limp arms close to the body, toes pointing down
        sh = pts[f"shoulder.{s}"]
        pts[f"elbow.{s}"] = (sh[0] + 0.03 * sx, 0.0, sh[2] - 0.25)
        pts[f"wrist.{s}"] = (sh[0] + 0.035 * sx, -0.02, sh[2] - 0.48)
        pts[f"fingers.{s}"] = (sh[0] + 0.035 * sx, -0.025, sh[2] - 0.57)
        an = pts[f"ankle.{s}"]
        pts[f"knee.{s}"] = (0.07 * sx, -0.02, pts[f"knee.{s}"][2])
        pts[f"ankle.{s}"] = (0.06 * sx, 0.0, an[2])
        pts[f"toe.{s}"] = (0.06 * sx, -0.05, an[2] - 0.1)
    return pts


PTS = points()
PERSON = kit.Person(P, PTS, thick=0.8)
BONES = [(P + "Rope", None, (0, 0, 0), (0, 0, -ROPE))] + \
    [(n, par or P + "Rope", h, t) for n, par, h, t in PERSON.bones]
HEAD = PERSON.head(HEIGHT, big=1.15, seed=4702, skin=SKIN, hair=HAIR, eyes="pits", mouth=(0.12, 0.1), blood=0.3)


def clothed(v):
    x, y, z = v
    waist, shoulder = PTS["hips"][2], PTS["shoulder.L"][2]
    on_dress = waist - 0.1 <= z <= shoulder + 0.03 and abs(x) < 0.17
    c = DRESS if on_dress else SKIN
    return tuple(ch * (1 + 0.25 * DIRT((x * 6, y * 6, z * 6))) for ch in c)


def build_skirt(part):
    top, bottom = PTS["hips"][2] + 0.05, PTS["knee.L"][2] - 0.04
    rows = []
    for i in range(7):
        t = i / 6
        z = lerp(top, bottom, t)
        r = lerp(0.12, 0.2, t)
        rows.append([(r * math.sin(2 * math.pi * j / 18) * (1 + 0.05 * math.sin(j * 2.3 + i)),
                      -r * 0.75 * math.cos(2 * math.pi * j / 18), z - 0.03 * t * math.sin(j * 1.7)) for j in range(18)])

    def weight(i, v):
        side = P + ("Thigh.L" if v[0] > 0 else "Thigh.R")
        t = smoothstep(top, bottom, v[2])
        return {P + "Hips": 1 - 0.6 * t, side: 0.6 * t}
    part.add_grid(rows, lambda i, v: clothed((0, v[1], PTS["hips"][2])), weight, wrap=True)


def build(face, body):
    head = kit.constant({P + "Head": 1.0})
    HEAD.add(face, head, segs=24, rings=16)

    def hair_weight(i, v):
        t = smoothstep(PTS["chest"][2], PTS["skull"][2], v[2])
        return {P + "Head": t, P + "Chest": 1 - t}
    start = len(body.V)
    HEAD.hang_hair(body, hair_weight, to_z=PTS["chest"][2] - 0.08, th_from=0.5, segs=20, rows=7, flare=0.03)
    # the head and hair fallen to one side about the top of the neck
    pivot = Vector(PTS["skull"])
    for part, first in ((face, 0), (body, start)):
        part.V[first:] = [tuple(HEAD_FALL @ (Vector(v) - pivot) + pivot) for v in part.V[first:]]
    PERSON.body(body, clothed)
    build_skirt(body)
    knot = (0, 0.035, PTS["neck"][2] + 0.02)
    for a, b, r in (((0, 0.0, 0.0), knot, 0.012), (knot, (0.045, -0.0, PTS["neck"][2]), 0.014),
                    ((0.045, 0.0, PTS["neck"][2]), (0, -0.045, PTS["neck"][2] - 0.01), 0.013),
                    ((0, -0.045, PTS["neck"][2] - 0.01), (-0.045, 0, PTS["neck"][2]), 0.013),
                    ((-0.045, 0, PTS["neck"][2]), knot, 0.013)):
        verts, faces = kit.rod(a, b, r, segs=6)
        body.add(verts, faces, kit.constant((0.3, 0.25, 0.17)), kit.constant({P + "Rope": 1.0}))
    for part in (face, body):
        part.V = [tuple(TURN @ Vector(v)) for v in part.V]


def turned_bones():
    return [(n, par, tuple(TURN @ Vector(h)), tuple(TURN @ Vector(t))) for n, par, h, t in BONES]


def limp(pose, w):
    for s in ("L", "R"):
        pose[P + f"UpperArm.{s}"] = (-4 * math.sin(w - 0.6), 0, 0)
        pose[P + f"Forearm.{s}"] = (-3 * math.sin(w - 1.0), 0, 0)
        pose[P + f"Thigh.{s}"] = (-3 * math.sin(w - 0.5), 0, 0)
    return pose


def gunga(t):
    w = 2 * math.pi * t / 4.0
    return limp({P + "Rope": (5 * math.sin(w), 2 * math.sin(w + 0.8) - 2 * math.sin(0.8), 18 * math.sin(w)),
                 P + "Head": (-2 * math.sin(w - 0.4), 0, 0)}, w)


def girl_see(t):
    turn = ease(t / 1.3)
    settle = math.sin(math.pi * min(1.0, t / 1.6))
    lift = ease(smoothstep(0.9, 1.6, t))
    pose = {P + "Rope": (4 * settle, 0, 180 * turn + 8 * math.sin(math.pi * smoothstep(1.0, 2.0, t))),
            # undo most of the fall (the head is built fallen), a little tilt kept
            P + "Head": (-16 * lift, 22 * lift, 0), P + "Neck": (-4 * lift, 0, 0)}
    return limp(pose, 2 * math.pi * t / 4.0 * (1 - turn))


CLIPS = [("Gunga", 4.0, gunga, True), ("GirlSee", 2.0, girl_see, False)]


def main():
    kit.empty_scene()
    face, body = kit.Part(), kit.Part()
    build(face, body)
    kit.finish_face_figure(OUT, P, turned_bones(), HEAD, face, body, CLIPS)


main()
