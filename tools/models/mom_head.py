"""The mother's head rising into view over the edge of something (a bed, a table, a
banister): long dark hair, grey skin, white staring eyes, the mouth open; neck and
shoulders in a pale nightdress below.

    blender -b -P tools/models/mom_head.py [-- OUT.glb]     (default content/models/mom_head.glb)

The origin is the edge she rises over: at the end of the clip her chin is just above
it and her crown ~0.23 m above, her shoulders below it; she faces glTF +Z. The rest
pose is the clip's first frame: all of her 0.5 m lower, out of sight below the edge.
Every node is named "MomHead...".

Clip:
  HeadAnim2  3 s, holds its end   from 0.5 m below the edge the head rises slowly, bowed,
             (1.7 s), lifts its face to stare, and at 2.2 s jerks its head over to one side
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import figure_kit as kit  # noqa: E402
from figure_kit import ease, lerp, smoothstep  # noqa: E402

OUT = kit.out_path("mom_head")
SKIN = (0.58, 0.6, 0.6)
GOWN = (0.55, 0.54, 0.5)
HEAD = kit.FaceHead((0, -0.01, 0.11), (0.075, 0.092, 0.115), seed=4201, skin=SKIN, eyes="white",
                    look=(0.0, 0.0), mouth=(0.15, 0.12), blood=0.25)
BONES = [   # where she ends up; the model is built START lower
    ("MomHeadRoot", None, (0, 0.0, -0.45), (0, 0.0, -0.2)),
    ("MomHeadNeck", "MomHeadRoot", (0, 0.0, -0.2), (0, 0.0, -0.04)),
    ("MomHeadSkull", "MomHeadNeck", (0, 0.0, -0.04), (0, 0.0, 0.25)),
]
START = (0, 0, -0.5)
LOWERED = (0, 0, 0.5)   # a Part's pivot: its vertices move by minus this
GROW = kit.value_noise(4202)


def build_body(part):
    sk = kit.Skeleton()
    p = sk.point
    chest = p((0, 0.02, -0.5), (0.16, 0.1))
    base = p((0, 0.01, -0.22), (0.07, 0.06))
    top = p((0, 0.0, -0.03), (0.045, 0.045))
    sk.edges += [(chest, base), (base, top)]
    for sx in (1, -1):
        sh = p((0.16 * sx, 0.02, -0.27), (0.065, 0.06))
        arm = p((0.2 * sx, 0.03, -0.55), (0.05, 0.05))
        sk.edges += [(base, sh), (sh, arm)]
    verts, faces = kit.skin_skeleton("MomHeadSkeleton", sk.points, sk.radii, sk.edges, root=base, levels=1)

    def colour(i, v):
        t = smoothstep(-0.26, -0.2, v[2]) if abs(v[0]) < 0.09 else 0.0
        gown = tuple(ch * (1 + 0.25 * GROW(v)) for ch in GOWN)
        return tuple(lerp(a, b, t) for a, b in zip(gown, SKIN))
    part.add(verts, faces, colour, kit.bone_weights(BONES, ["MomHeadRoot", "MomHeadNeck"]))


def rise(t):
    up = ease(t / 1.7)
    bow = 28 * smoothstep(0.0, 0.4, t) * (1 - smoothstep(1.2, 1.9, t))
    tilt = 30 * smoothstep(2.2, 2.4, t)
    return {"offset": (0, 0, lerp(0.0, -START[2], up)),
            "MomHeadNeck": (bow * 0.4, tilt * 0.3, 0),
            "MomHeadSkull": (bow * 0.6 - 6 * smoothstep(2.2, 2.4, t), tilt * 0.7, 6 * smoothstep(2.2, 2.4, t))}


CLIPS = [("HeadAnim2", 3.0, rise, False)]


def main():
    kit.empty_scene()
    face, body = kit.Part(), kit.Part()
    skull = kit.constant({"MomHeadSkull": 1.0})
    HEAD.add(face, skull)
    def hair(i, v):   # with the head at the top, hanging from the shoulders lower down
        t = smoothstep(-0.25, 0.05, v[2])
        return {"MomHeadSkull": t, "MomHeadRoot": 1 - t}
    HEAD.hang_hair(body, hair, to_z=-0.42, th_from=0.55, segs=22, rows=8, flare=0.05)
    build_body(body)
    kit.finish_face_figure(OUT, "MomHead", BONES, HEAD, face, body, CLIPS, pivot=LOWERED)


main()
