"""An old desk computer, its plastic gone yellow: a deep picture-tube monitor on a
flat desktop case with a floppy slot and a power lamp, a keyboard in front.

    blender -b -P tools/models/computer.py [-- OUT.glb]    (default content/models/computer.glb)

Static. It stands on the origin, which goes on the desk top (the middle under the
monitor), facing glTF +Z: the case 0.44 m wide and 0.4 m deep, the monitor's top
0.5 m up, the keyboard's front edge 0.42 m in front of the origin. The glass is a
node of its own, "Screen", with its own material "Screen" (colour factor 1, a dead
grey-green picture, UVs 0..1 the right way up seen from the front): a scare sets
that renderer's main texture to flash a face. The other nodes are named "Computer...".
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import figure_kit as kit  # noqa: E402

OUT = kit.out_path("computer")
PLASTIC = (0.5, 0.47, 0.38)
DARK = (0.06, 0.055, 0.05)
GRIME = kit.value_noise(5201)


def build(body, glass):
    none = kit.constant({})

    def plastic(i, v):
        return tuple(ch * (1 + 0.15 * GRIME((v[0] * 6, v[1] * 6, v[2] * 6))) for ch in PLASTIC)
    for centre, size, col in (
            ((0, 0, 0.06), (0.44, 0.4, 0.12), plastic),                     # the desktop case
            ((0.1, -0.201, 0.075), (0.12, 0.004, 0.012), kit.constant(DARK)),   # the floppy slot
            ((-0.17, -0.201, 0.04), (0.012, 0.004, 0.008), kit.constant((0.4, 0.05, 0.02))),   # the lamp
            ((0, 0.02, 0.135), (0.2, 0.2, 0.03), plastic),                  # the monitor's foot
            ((0, 0.0, 0.32), (0.4, 0.14, 0.36), plastic),                   # the monitor's front
            ((0, 0.15, 0.31), (0.3, 0.2, 0.28), plastic),                   # the tube's housing behind
            ((0, -0.072, 0.325), (0.33, 0.006, 0.27), kit.constant(DARK)),  # the bezel round the glass
            ((0, -0.34, 0.015), (0.45, 0.16, 0.03), plastic)):             # the keyboard
        verts, faces = kit.box(centre, size)
        body.add(verts, faces, col, none)
    for r in range(4):   # rows of keys
        for k in range(14):
            verts, faces = kit.box((-0.195 + 0.03 * k, -0.395 + 0.032 * r, 0.034), (0.024, 0.026, 0.008))
            body.add(verts, faces, lambda i, v: tuple(ch * 0.85 for ch in PLASTIC), none)
    kit.crt_screen(glass, (0, -0.076, 0.325), 0.3, 0.23, 0.015, none)


def main():
    kit.empty_scene()
    body, glass = kit.Part(), kit.Part()
    build(body, glass)
    kit.finish_screen_prop(OUT, "ComputerCase", body, glass, body_rough=0.5)


main()
