"""A dead man sitting slumped in a high-backed wooden chair: an old dark suit, a
grey face fallen forward onto his chest, eyes rolled up to the whites, the mouth
hanging open, his hands lying on his thighs.

    blender -b -P tools/models/ghost_man_sit.py [-- OUT.glb]  (default content/models/ghost_man_sit.glb)

The chair stands on the origin (0.5 m square, the seat 0.45 m up, the back 1.05 m
high) facing glTF +Z, and he faces the same way: his knees ~0.42 m in front of
the origin, his slumped crown ~1.25 m up. The rest pose is slumped. Every node is
named "GhostManSit...".

Clip:
  Sit  4 s loop  slow, shallow breaths, the fallen head rolling a little from side to
                 side, and once a loop the head and a hand twitch
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import figure_kit as kit  # noqa: E402
from figure_kit import smoothstep  # noqa: E402
from mathutils import Matrix, Vector  # noqa: E402

OUT = kit.out_path("ghost_man_sit")
P = "GhostManSit"
SKIN = (0.52, 0.55, 0.56)
SUIT = (0.09, 0.085, 0.09)
SHIRT = (0.5, 0.49, 0.45)
WOOD = (0.1, 0.06, 0.035)
GRAIN = kit.value_noise(4901)
FALL = Matrix.Rotation(math.radians(34), 3, 'X') @ Matrix.Rotation(math.radians(-12), 3, 'Y')

PTS = {"hips": (0, 0.07, 0.52), "spine": (0, 0.09, 0.7), "chest": (0, 0.05, 0.9), "neck": (0, 0.0, 1.02),
       "skull": (0, -0.02, 1.08), "crown": (0, -0.05, 1.29)}
for _s, _x in (("L", 1), ("R", -1)):
    PTS.update({f"shoulder.{_s}": (0.19 * _x, 0.05, 0.96), f"elbow.{_s}": (0.23 * _x, 0.04, 0.7),
                f"wrist.{_s}": (0.17 * _x, -0.2, 0.6), f"fingers.{_s}": (0.15 * _x, -0.3, 0.58),
                f"hip.{_s}": (0.1 * _x, 0.06, 0.5), f"knee.{_s}": (0.12 * _x, -0.36, 0.52),
                f"ankle.{_s}": (0.13 * _x, -0.4, 0.08), f"toe.{_s}": (0.13 * _x, -0.54, 0.03)})
PERSON = kit.Person(P, PTS, thick=1.05)
BONES = [(P + "Chair", None, (0, 0, 0), (0, 0, 0.4))] + PERSON.bones
HEAD = PERSON.head(seed=4902, skin=SKIN, hair=(0.2, 0.19, 0.18), eyes="white", look=(0.0, -0.075),
                   mouth=(0.14, 0.12), blood=0.2)


def colour(v):
    x, y, z = v
    c = SUIT
    if z > 0.97 and abs(x) < 0.07:
        c = SHIRT if z < 1.03 else SKIN   # the collar, then the neck
    if abs(x) > 0.12 and y < -0.24 and z > 0.5:
        c = SKIN                           # the hands
    return tuple(ch * (1 + 0.25 * GRAIN((x * 7, y * 7, z * 7))) for ch in c)


def build_chair(part):
    chair = kit.constant({P + "Chair": 1.0})

    def wood(i, v):
        return tuple(ch * (1 + 0.35 * GRAIN((v[0] * 2, v[1] * 30, v[2] * 2))) for ch in WOOD)
    verts, faces = kit.box((0, 0.0, 0.43), (0.5, 0.5, 0.05))
    part.add(verts, faces, wood, chair)
    for sx in (1, -1):
        for sy in (1, -1):
            tall = 1.08 if sy > 0 else 0.41
            verts, faces = kit.box((0.22 * sx, 0.22 * sy, tall / 2), (0.045, 0.045, tall))
            part.add(verts, faces, wood, chair)
    for z in (0.62, 0.82, 1.0):
        verts, faces = kit.box((0, 0.22, z), (0.4, 0.03, 0.07))
        part.add(verts, faces, wood, chair)
    for sx in (1, -1):   # stretchers low between the legs
        verts, faces = kit.box((0.22 * sx, 0, 0.12), (0.03, 0.4, 0.03))
        part.add(verts, faces, wood, chair)


def sit(t):
    w = 2 * math.pi * t / 4.0
    twitch = smoothstep(2.6, 2.7, t) * (1 - smoothstep(2.75, 3.1, t))
    pose = {P + "Chest": (1.5 * math.sin(w * 2), 0, 0), P + "Spine": (0.8 * math.sin(w * 2), 0, 0),
            P + "Head": (2 * math.sin(w) + 5 * twitch, 6 * math.sin(w), -8 * twitch),
            P + "Neck": (1 * math.sin(w * 2 + 0.5), 0, 0)}
    pose[P + "Hand.R"] = (-14 * twitch, 0, 0)
    pose[P + "Forearm.R"] = (-3 * twitch, 0, 0)
    return pose


CLIPS = [("Sit", 4.0, sit, True)]


def main():
    kit.empty_scene()
    face, body = kit.Part(), kit.Part()
    HEAD.add(face, kit.constant({P + "Head": 1.0}), segs=24, rings=16)
    pivot = Vector(PTS["skull"])
    face.V = [tuple(FALL @ (Vector(v) - pivot) + pivot) for v in face.V]
    PERSON.body(body, colour)
    build_chair(body)
    kit.finish_face_figure(OUT, P, BONES, HEAD, face, body, CLIPS)


main()
