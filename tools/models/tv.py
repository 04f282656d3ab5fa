"""An old television: a wood-veneer cabinet on splayed legs, a bulging grey picture
tube with a dark bezel, two knobs and a speaker grille beside it, a rabbit-ears
aerial on top.

    blender -b -P tools/models/tv.py [-- OUT.glb]    (default content/models/tv.glb)

Static. It stands on the origin (the middle of its feet), 0.64 m wide, 0.9 m to the
top of the cabinet (the aerial to ~1.3 m), 0.45 m deep, facing glTF +Z. The glass is
a node of its own, "Screen", with its own material "Screen" (colour factor 1, a
dead grey-green picture, UVs 0..1 the right way up seen from the front): a scare
sets that renderer's main texture to show a face. The other nodes are named "TV...".
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import figure_kit as kit  # noqa: E402

OUT = kit.out_path("tv")
VENEER = (0.16, 0.09, 0.045)
BEZEL = (0.05, 0.045, 0.04)
METAL = (0.35, 0.34, 0.32)
GRAIN = kit.value_noise(5101)
W, H, D, FOOT = 0.64, 0.5, 0.45, 0.4      # the cabinet, and the height of its underside
SCREEN = (-0.04, -D / 2 - 0.004, FOOT + H / 2)   # the glass a little left of middle


def build(body, glass):
    none = kit.constant({})

    def veneer(i, v):
        return tuple(ch * (1 + 0.3 * GRAIN((v[0] * 2, v[1] * 2, v[2] * 40))) for ch in VENEER)
    verts, faces = kit.box((0, 0, FOOT + H / 2), (W, D, H))
    body.add(verts, faces, veneer, none)
    verts, faces = kit.box((SCREEN[0], -D / 2 - 0.002, SCREEN[2]), (0.47, 0.01, 0.4))   # the bezel
    body.add(verts, faces, kit.constant(BEZEL), none)
    for sx in (1, -1):
        for sy in (1, -1):
            verts, faces = kit.rod((0.26 * sx, 0.17 * sy, FOOT), (0.3 * sx, 0.2 * sy, 0.0), 0.015, segs=6, radius_b=0.01)
            body.add(verts, faces, veneer, none)
    for z in (0.73, 0.63):   # knobs on the right as seen from the front (+x)
        verts, faces = kit.rod((0.255, -D / 2, z), (0.255, -D / 2 - 0.03, z), 0.022, segs=10)
        body.add(verts, faces, kit.constant(BEZEL), none)
    for k in range(6):       # the speaker grille below them
        verts, faces = kit.box((0.255, -D / 2 - 0.002, 0.47 + 0.018 * k), (0.07, 0.006, 0.006))
        body.add(verts, faces, kit.constant(METAL), none)
    top = FOOT + H
    for sx in (1, -1):       # the rabbit ears
        verts, faces = kit.rod((0.02 * sx, 0.05, top + 0.03), (0.2 * sx, 0.12, top + 0.42), 0.004, segs=4)
        body.add(verts, faces, kit.constant(METAL), none)
    verts, faces = kit.sphere((0, 0.05, top + 0.02), (0.05, 0.04, 0.025), 10, 5)
    body.add(verts, faces, kit.constant(BEZEL), none)
    kit.crt_screen(glass, SCREEN, 0.42, 0.33, 0.025, none)


def main():
    kit.empty_scene()
    body, glass = kit.Part(), kit.Part()
    build(body, glass)
    kit.finish_screen_prop(OUT, "TVCabinet", body, glass)


main()
