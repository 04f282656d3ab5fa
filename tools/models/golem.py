"""The golem of the lose screen: a hulking figure of cracked dark clay, shoulders
hunched round a small sunken head with two ember eyes, arms like tree trunks
ending in heavy fists near the floor.

    blender -b -P tools/models/golem.py [-- OUT.glb]     (default content/models/golem.glb)

2.05 m tall (2.3 m when it rears), feet on the origin, facing glTF +Z. Every node
is named "Golem...".

Clips:
  idle  3 s loop   heavy breathing: the shoulders heave, the fists sway
  loom  1.5 s      it rears up and leans in over the viewer, arms spread and raised,
                   the head thrust forward (as long as the lose screen's slide-in)
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import figure_kit as kit  # noqa: E402
from figure_kit import lerp, smoothstep  # noqa: E402

ROOT = os.path.abspath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
argv = sys.argv[sys.argv.index("--") + 1:] if "--" in sys.argv else []
OUT = os.path.abspath(argv[0]) if argv else os.path.join(ROOT, "content", "models", "golem.glb")

LUMPS = kit.value_noise(5501)
CRACKS = kit.value_noise(5502)
CLAY = (0.17, 0.145, 0.125)

BONES = [
    ("GolemHips", None, (0, 0, 0.95), (0, 0, 1.2)),
    ("GolemSpine", "GolemHips", (0, 0, 1.2), (0, -0.02, 1.5)),
    ("GolemChest", "GolemSpine", (0, -0.02, 1.5), (0, 0.0, 1.8)),
    ("GolemHead", "GolemChest", (0, -0.1, 1.82), (0, -0.16, 2.05)),
]
for _s, _x in (("L", 1), ("R", -1)):
    BONES += [
        (f"GolemUpperArm.{_s}", "GolemChest", (0.45 * _x, -0.02, 1.72), (0.55 * _x, -0.08, 1.2)),
        (f"GolemForearm.{_s}", f"GolemUpperArm.{_s}", (0.55 * _x, -0.08, 1.2), (0.58 * _x, -0.14, 0.72)),
        (f"GolemHand.{_s}", f"GolemForearm.{_s}", (0.58 * _x, -0.14, 0.72), (0.6 * _x, -0.22, 0.36)),
        (f"GolemThigh.{_s}", "GolemHips", (0.18 * _x, 0, 0.95), (0.22 * _x, -0.05, 0.5)),
        (f"GolemShin.{_s}", f"GolemThigh.{_s}", (0.22 * _x, -0.05, 0.5), (0.23 * _x, 0.0, 0.12)),
        (f"GolemFoot.{_s}", f"GolemShin.{_s}", (0.23 * _x, 0.0, 0.12), (0.24 * _x, -0.2, 0.04)),
    ]
EYES = [(0.055, -0.285, 1.955), (-0.055, -0.285, 1.955)]


def build_body(part):
    skeleton = kit.Skeleton()
    pts, radii, edges, p = skeleton.points, skeleton.radii, skeleton.edges, skeleton.point
    pelvis = p((0, 0, 1.0), (0.24, 0.18))
    belly = p((0, -0.02, 1.25), (0.30, 0.24))
    chest = p((0, -0.04, 1.55), (0.38, 0.26))
    hump = p((0, 0.03, 1.80), (0.30, 0.22))
    neck = p((0, -0.08, 1.84), (0.17, 0.15))
    head = p((0, -0.17, 1.93), (0.125, 0.13))
    brow = p((0, -0.24, 1.99), (0.11, 0.05))
    edges += [(pelvis, belly), (belly, chest), (chest, hump), (hump, neck), (neck, head), (head, brow)]
    for sx in (1, -1):
        sh = p((0.45 * sx, -0.02, 1.72), (0.17, 0.16))
        el = p((0.55 * sx, -0.08, 1.2), (0.13, 0.13))
        wr = p((0.58 * sx, -0.14, 0.74), (0.12, 0.11))
        fist = p((0.60 * sx, -0.18, 0.54), (0.16, 0.14))
        edges += [(chest, sh), (sh, el), (el, wr), (wr, fist)]
        for dx in (-0.07, 0.0, 0.07):
            edges.append((fist, p((0.61 * sx + dx, -0.30, 0.40), (0.045, 0.045))))
        hip = p((0.18 * sx, 0, 0.95), (0.17, 0.17))
        knee = p((0.22 * sx, -0.05, 0.5), (0.14, 0.14))
        ankle = p((0.23 * sx, 0.0, 0.14), (0.12, 0.12))
        foot = p((0.24 * sx, -0.16, 0.07), (0.13, 0.07))
        edges += [(pelvis, hip), (hip, knee), (knee, ankle), (ankle, foot)]
    verts, faces = kit.skin_skeleton("GolemSkeleton", pts, radii, edges, root=chest, levels=2)
    normals = kit.vertex_normals(verts, faces)
    verts = [tuple(c + n * 0.03 * LUMPS(v) for c, n in zip(v, nv)) for v, nv in zip(verts, normals)]

    def colour(i, v):
        m = LUMPS(v)
        c = tuple(ch * (1 + 0.3 * m) for ch in CLAY)
        crack = 1 - smoothstep(0.02, 0.07, abs(CRACKS(v)))
        c = tuple(lerp(a, b, 0.85 * crack) for a, b in zip(c, (0.04, 0.02, 0.015)))
        for e in EYES:   # the sockets round the embers
            c = tuple(ch * (0.15 + 0.85 * smoothstep(0.02, 0.05, math.dist(v, e))) for ch in c)
        return c
    names = [b[0] for b in BONES]
    part.add(verts, faces, colour, kit.bone_weights(BONES, names))


def build_eyes(part):
    for e in EYES:
        verts, faces = kit.sphere(e, (0.024, 0.016, 0.018), 10, 6)
        part.add(verts, faces, lambda i, v: (1, 1, 1), lambda i, v: {"GolemHead": 1.0})


# --- clips -----------------------------------------------------------------------------------
def idle(t):
    w = 2 * math.pi * t / 3.0
    heave = math.sin(w)
    pose = {"offset": (0, 0, -0.02 + 0.01 * heave),
            "GolemHips": (6, 0, 0), "GolemSpine": (10 + 2 * heave, 0, 0),
            "GolemChest": (8 + 3 * heave, 0, 0), "GolemHead": (-14 - 2 * heave, 0, 4 * math.sin(w + 1))}
    for side, sx in (("L", 1), ("R", -1)):
        pose[f"GolemUpperArm.{side}"] = (-8 + 3 * math.sin(w + 0.4 * sx), -sx * (3 + 2 * heave), 0)
        pose[f"GolemForearm.{side}"] = (-14, 0, 0)
        pose[f"GolemHand.{side}"] = (-6, 0, 0)
        pose[f"GolemThigh.{side}"] = (-12, 0, 0)
        pose[f"GolemShin.{side}"] = (20, 0, 0)
        pose[f"GolemFoot.{side}"] = (-8, 0, 0)
    return pose


def loom(t):
    start = idle(0)
    up = dict(start)
    up.update({"offset": (0, -0.1, 0.12), "GolemHips": (-4, 0, 0), "GolemSpine": (-6, 0, 0), "GolemChest": (-4, 0, 0),
               "GolemHead": (-10, 0, 0)})
    over = dict(start)
    over.update({"offset": (0, -0.3, 0.05), "GolemHips": (10, 0, 0), "GolemSpine": (18, 0, 0),
                 "GolemChest": (16, 0, 0), "GolemHead": (-34, 0, 0)})
    for side, sx in (("L", 1), ("R", -1)):
        up[f"GolemUpperArm.{side}"] = (-95, -sx * 40, 0)
        up[f"GolemForearm.{side}"] = (-40, 0, 0)
        up[f"GolemHand.{side}"] = (-20, 0, 0)
        up[f"GolemThigh.{side}"] = (-4, 0, 0)
        up[f"GolemShin.{side}"] = (6, 0, 0)
        up[f"GolemFoot.{side}"] = (-2, 0, 0)
        over[f"GolemUpperArm.{side}"] = (-120, -sx * 28, 0)
        over[f"GolemForearm.{side}"] = (-30, 0, 0)
        over[f"GolemHand.{side}"] = (-30, 0, 0)
    if t < 0.7:
        return kit.blend(start, up, kit.ease(t / 0.7))
    return kit.blend(up, over, kit.ease((t - 0.7) / 0.8))


CLIPS = [("idle", 3.0, idle, True), ("loom", 1.5, loom, False)]


def main():
    kit.empty_scene()
    part = kit.Part()
    build_body(part)
    eyes = kit.Part()
    build_eyes(eyes)
    ob, arm = part.build("GolemBody", BONES, (0, 0, 0), "GolemClay")
    glint = kit.mesh_object("GolemEyes", eyes.V, eyes.F, None, eyes.COL)
    glint.data.materials.append(kit.material("GolemEyeGlow", color=(1.0, 0.12, 0.0), roughness=0.3))
    kit.skin_to(glint, arm, eyes.W)
    for name, seconds, fn, loop in CLIPS:
        frames = kit.loop_frames(seconds) if loop else int(round(seconds * kit.FPS))
        kit.key_action(arm, name, frames, fn, loop)
    kit.bpy.context.scene.frame_end = int(3.0 * kit.FPS)
    kit.export_glb(OUT)
    kit.patch_glb(OUT, kit.clip_extras(wraps={"idle": "loop"}))
    kit.patch_glb(OUT, kit.glow({"GolemEyeGlow": 25.0}))
    print(f"golem: {len(part.V) + len(eyes.V)} vertices, {sum(len(f) - 2 for f in part.F + eyes.F)} triangles, "
          f"{len(BONES)} joints -> {OUT}")


main()
