"""The ghost's head, huge, looming out of the dark of the cellar: a face more than a
metre high, grey-white, with dark hollow eyes and a gaping mouth, long black hair
hanging from it nearly to the floor.

    blender -b -P tools/models/cellar_head.py [-- OUT.glb]   (default content/models/cellar_head.glb)

The origin is the floor under the face; the face looks along glTF +Z with its eyes
~1.45 m up (the crown ~2.0 m, the chin ~0.85 m, the hair's ends ~0.15 m) where the
clip ends. The rest pose is the clip's first frame: 1.6 m further back and 0.35 m
lower. Every node is named "CellarHead...".

Clip:
  HollowmayHeadCellar  2 s, holds its end   from 1.6 m behind its origin and lower, the
                       head glides up and at the viewer, tilting as it comes, and stops
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import figure_kit as kit  # noqa: E402
from figure_kit import ease, lerp, smoothstep  # noqa: E402

OUT = kit.out_path("cellar_head")
SCALE = 4.8
CENTRE = (0, 0, 1.42)
HEAD = kit.FaceHead(CENTRE, (0.077 * SCALE, 0.094 * SCALE, 0.118 * SCALE), seed=4301, skin=(0.66, 0.68, 0.7),
                    eyes="pits", mouth=(0.2, 0.17), blood=0.4)
BONES = [   # where it ends up; the model is built at the start, BACK behind
    ("CellarHeadRoot", None, (0, 0, 0), (0, 0, 0.8)),
    ("CellarHeadSkull", "CellarHeadRoot", (0, 0, 0.8), (0, 0, 1.9)),
]
BACK = (0, -1.6, 0.35)   # a Part's pivot: its vertices move by minus this


def loom(t):
    u = ease(t / 1.7)
    swing = math.sin(math.pi * u)
    return {"offset": (0, lerp(0.0, BACK[1], u), lerp(0.0, BACK[2], u)),
            "CellarHeadSkull": (-10 * swing + 5 * smoothstep(1.6, 2.0, t), -16 * swing, 8 * swing)}


CLIPS = [("HollowmayHeadCellar", 2.0, loom, False)]


def main():
    kit.empty_scene()
    face, hair = kit.Part(), kit.Part()
    skull = kit.constant({"CellarHeadSkull": 1.0})
    HEAD.add(face, skull, segs=32, rings=22)
    HEAD.hang_hair(hair, skull, to_z=0.15, th_from=0.62, segs=26, rows=10, flare=0.25)
    kit.finish_face_figure(OUT, "CellarHead", BONES, HEAD, face, hair, CLIPS, pivot=BACK, tex_size=512,
                           body_name="Hair", face_rough=0.7, body_rough=0.9)


main()
