"""A severed head standing on the stump of its neck in a pool of blood: pale grey
skin, eyes rolled up to the whites, the mouth hanging open, blood run from the eyes
and the mouth, dark matted hair.

    blender -b -P tools/models/head.py [-- OUT.glb]     (default content/models/head.glb)

Static (no clips). The stump stands on the origin, the face towards glTF +Z, tilted
a little to its right and back, so that it looks up at someone standing over it.
The crown is ~0.3 m up. Every node is named "SeveredHead...".
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import figure_kit as kit  # noqa: E402
from mathutils import Euler, Vector  # noqa: E402

OUT = kit.out_path("head")
BLOOD = (0.13, 0.01, 0.008)
TILT = Euler((math.radians(-10), math.radians(-12), 0), 'XYZ').to_matrix()
HEAD = kit.FaceHead((0, 0, 0.0), (0.077, 0.094, 0.118), seed=4101, skin=(0.62, 0.63, 0.62), eyes="white",
                    look=(0.0, -0.07), mouth=(0.22, 0.19), blood=0.9)
CENTRE = Vector((0, 0, 0.16))   # the head's centre after the tilt


def tilted(p):
    return tuple(TILT @ Vector(p) + CENTRE)


def build(face, flesh):
    none = kit.constant({})
    start = len(face.V)
    HEAD.add(face, none, segs=28, rings=18, ph_end=math.pi * 0.9)
    face.V[start:] = [tilted(v) for v in face.V[start:]]
    start = len(flesh.V)
    HEAD.hang_hair(flesh, none, to_z=0.03, th_from=1.1, segs=16, rows=5, flare=0.0)
    flesh.V[start:] = [tilted(v) for v in flesh.V[start:]]
    # the neck from under the jaw to the floor, the cut dark with blood
    neck_top = tilted((0, 0.01, -0.095))
    verts, faces = kit.rod((neck_top[0], neck_top[1], neck_top[2]), (0, 0.012, 0.0), 0.043, segs=12, radius_b=0.05)

    def neck_colour(i, v):
        bruised = tuple(ch * 0.7 for ch in HEAD.skin)
        return kit.blend({"c": bruised}, {"c": BLOOD}, 1 - kit.smoothstep(0.0, 0.06, v[2]))["c"]
    flesh.add(verts, faces, neck_colour, none)
    # a pool of blood: a flat ragged disc just above the floor
    ragged = kit.value_noise(4102)
    rim = []
    for j in range(24):
        th = 2 * math.pi * j / 24
        r = 0.16 * (1 + 0.35 * ragged((math.cos(th), math.sin(th), 0)))
        rim.append((r * math.cos(th), 0.04 + r * math.sin(th), 0.003))
    verts = [(0, 0.04, 0.004)] + rim
    faces = [[0, 1 + (j + 1) % 24, 1 + j][::-1] for j in range(24)]
    flesh.add(verts, faces, lambda i, v: BLOOD if i else (0.12, 0.008, 0.006), none)


def main():
    kit.empty_scene()
    tex = kit.texture_path(OUT, "severed_head_face")
    HEAD.paint(tex)
    face, flesh = kit.Part(), kit.Part()
    build(face, flesh)
    face.mesh("SeveredHeadFace", (0, 0, 0), kit.material("SeveredHeadFace", roughness=0.6, image_path=tex))
    flesh.mesh("SeveredHeadFlesh", (0, 0, 0), kit.material("SeveredHeadFlesh", roughness=0.5, vertex_colors=True))
    kit.finish(OUT)
    os.remove(tex)
    print(f"head: {len(face.V) + len(flesh.V)} vertices, {face.triangles() + flesh.triangles()} triangles -> {OUT}")


main()
