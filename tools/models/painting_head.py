"""A portrait in a heavy dark gilt frame: a pale woman in a black dress against a
murky brown ground. Her head stands out of the canvas in relief, turned aside in
profile; when the clip plays it turns to stare straight out of the picture.

    blender -b -P tools/models/painting_head.py [-- OUT.glb]  (default content/models/painting_head.glb)

0.62 m wide, 0.82 m high. The origin is the middle of the frame's back, which goes
flat against the wall; the picture faces glTF +Z. The rest pose is the clip's first
frame (the head in profile, looking to her left). Every node is named "PaintingHead...".

Clip:
  HeadTavla  1.6 s, holds its end   still for 0.35 s, the head snaps round to face the
             room (0.35-0.8 s), then tips forward and to one side and stares
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import figure_kit as kit  # noqa: E402
from figure_kit import ease, lerp, smoothstep  # noqa: E402
from mathutils import Matrix, Vector  # noqa: E402

OUT = kit.out_path("painting_head")
W, H = 0.62, 0.82
FRAME = 0.07            # width of the frame's bars
CANVAS_Y = -0.025       # the canvas lies this far out from the wall
TURN = 72               # degrees the head is turned aside at rest
NECK = (0.0, CANVAS_Y, 0.02)
HEAD = kit.FaceHead((0, CANVAS_Y - 0.012, 0.115), (0.058, 0.062, 0.082), seed=4401, skin=(0.7, 0.66, 0.6),
                    hair=(0.06, 0.04, 0.03), eyes="white", look=(0.0, 0.0), mouth=(0.1, 0.06), blood=0.15)
BONES = [
    ("PaintingHeadFrame", None, (0, 0, -H / 2), (0, 0, -H / 2 + 0.1)),
    ("PaintingHeadFace", "PaintingHeadFrame", NECK, (0, CANVAS_Y, 0.2)),
]
GILT = (0.13, 0.09, 0.04)
GRAIN = kit.value_noise(4402)


def canvas_texture(path, size=(192, 256)):
    """The painted ground, the shoulders in a black dress with a pale collar, the neck."""
    w, h = size

    def pixel(x, y):
        u, v = (x + 0.5) / w, (y + 0.5) / h        # v = 0 at the top
        px, pz = (u - 0.5) * (W - 2 * FRAME), (0.5 - v) * (H - 2 * FRAME)
        vignette = 1 - 0.6 * smoothstep(0.2, 0.75, math.hypot(u - 0.5, (v - 0.45) * 0.8))
        c = tuple(ch * vignette * (1 + 0.25 * GRAIN((u * 4, v * 4, 0))) for ch in (0.16, 0.12, 0.07))
        hair = math.hypot(px / 0.095, (pz - 0.1) / 0.125)
        c = mix(c, (0.04, 0.03, 0.02), 1 - smoothstep(0.9, 1.0, hair))
        top = -0.045 - 1.4 * px * px               # the line of the shoulders
        neck = abs(px) < 0.03 + 0.35 * max(0.0, 0.02 - pz) and top - 0.01 < pz < 0.06
        if neck:
            c = tuple(ch * (0.8 + 0.2 * smoothstep(-0.04, 0.04, pz)) for ch in (0.55, 0.5, 0.44))
        if pz < top and abs(px) < 0.23:
            c = (0.035, 0.03, 0.03)
            if pz > top - 0.035 - 0.25 * abs(px) and abs(px) < 0.09:   # a pale lace collar
                c = (0.5, 0.48, 0.42)
        return c

    def mix(a, b, t):
        return tuple(lerp(x, y, t) for x, y in zip(a, b))
    kit.write_png(path, w, h, pixel)


def build_frame(part):
    frame = kit.constant({"PaintingHeadFrame": 1.0})

    def gilt(i, v):
        return tuple(ch * (1 + 0.5 * GRAIN((v[0] * 3, v[2] * 3, 1))) for ch in GILT)
    y = -0.03
    for centre, size in (((0, y, H / 2 - FRAME / 2), (W, 0.06, FRAME)), ((0, y, -H / 2 + FRAME / 2), (W, 0.06, FRAME)),
                         ((W / 2 - FRAME / 2, y, 0), (FRAME, 0.06, H - 2 * FRAME)),
                         ((-W / 2 + FRAME / 2, y, 0), (FRAME, 0.06, H - 2 * FRAME))):
        verts, faces = kit.box(centre, size)
        part.add(verts, faces, gilt, frame)
    # an inner moulding, a step down to the canvas
    for centre, size in (((0, y - 0.012, H / 2 - FRAME - 0.008), (W - 2 * FRAME, 0.03, 0.016)),
                         ((0, y - 0.012, -H / 2 + FRAME + 0.008), (W - 2 * FRAME, 0.03, 0.016)),
                         ((W / 2 - FRAME - 0.008, y - 0.012, 0), (0.016, 0.03, H - 2 * FRAME)),
                         ((-W / 2 + FRAME + 0.008, y - 0.012, 0), (0.016, 0.03, H - 2 * FRAME))):
        verts, faces = kit.box(centre, size)
        part.add(verts, faces, lambda i, v: tuple(ch * 0.6 for ch in GILT), frame)


def build_canvas(part):
    hw, hh = W / 2 - FRAME, H / 2 - FRAME
    verts = [(-hw, CANVAS_Y, -hh), (hw, CANVAS_Y, -hh), (hw, CANVAS_Y, hh), (-hw, CANVAS_Y, hh)]
    uvs = [(0, 0), (1, 0), (1, 1), (0, 1)]
    part.add(verts, [[0, 1, 2, 3]], kit.constant((1.0, 1.0, 1.0)), kit.constant({"PaintingHeadFrame": 1.0}),
             uv=lambda i, v: uvs[i])


def turned_aside(part, start):
    """Turns the head's vertices from `start` on by TURN about the neck (its rest pose)."""
    rot = Matrix.Rotation(math.radians(TURN), 3, 'Z')
    pivot = Vector(NECK)
    part.V[start:] = [tuple(rot @ (Vector(v) - pivot) + pivot) for v in part.V[start:]]


def head_tavla(t):
    turn = ease(smoothstep(0.35, 0.8, t))
    tip = ease(smoothstep(0.8, 1.4, t))
    return {"PaintingHeadFace": (12 * tip, -14 * tip, -TURN * turn)}


CLIPS = [("HeadTavla", 1.6, head_tavla, False)]


def main():
    kit.empty_scene()
    face_tex = kit.texture_path(OUT, "painting_head_face")
    canvas_tex = kit.texture_path(OUT, "painting_head_canvas")
    HEAD.paint(face_tex)
    canvas_texture(canvas_tex)
    face, canvas, frame = kit.Part(), kit.Part(), kit.Part()
    # only the front of the head stands out of the canvas
    HEAD.add(face, kit.constant({"PaintingHeadFace": 1.0}), segs=24, rings=14)
    turned_aside(face, 0)
    build_canvas(canvas)
    build_frame(frame)
    arm = kit.armature("PaintingHead", BONES)
    face.skin("PaintingHeadPortraitFace", arm, (0, 0, 0),
              kit.material("PaintingHeadPortraitFace", roughness=0.5, image_path=face_tex))
    canvas.skin("PaintingHeadCanvas", arm, (0, 0, 0), kit.material("PaintingHeadCanvas", roughness=0.6, image_path=canvas_tex))
    frame.skin("PaintingHeadGilt", arm, (0, 0, 0), kit.material("PaintingHeadGilt", roughness=0.4, vertex_colors=True))
    kit.key_clips(arm, CLIPS)
    kit.finish(OUT, CLIPS)
    os.remove(face_tex)
    os.remove(canvas_tex)
    tris = face.triangles() + canvas.triangles() + frame.triangles()
    print(f"painting_head: {len(face.V) + len(canvas.V) + len(frame.V)} vertices, {tris} triangles, "
          f"{len(BONES)} joints -> {OUT}")


main()
