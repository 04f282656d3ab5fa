"""The ghost's family, as the farmhouse's hidden room keeps them: the father in a long
dark coat, the mother in a high-necked dress to the floor with her hair down, and
the small girl in her nightgown. Grey-skinned, the eyes dark pits, they stand and
stare; nothing about them moves but a slow sway and the head.

    blender -b -P tools/models/family.py [-- OUT_FOLDER]     (default content/models)

Writes family_father.glb (1.86 m), family_mother.glb (1.72 m) and family_child.glb
(1.12 m): feet on the origin, facing glTF +Z. Every node of a file is named like the
file ("FamilyFather...", "FamilyMother...", "FamilyChild...").

Clips (each figure): idle 4 s loop (a slow sway and breath, the head tilting) and
stare 2 s (the head comes up and round to look straight ahead, and stays).
"""
import math
import os
import random
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import figure_kit as kit  # noqa: E402
from figure_kit import lerp, smoothstep  # noqa: E402

ROOT = os.path.abspath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
argv = sys.argv[sys.argv.index("--") + 1:] if "--" in sys.argv else []
OUT_DIR = os.path.abspath(argv[0]) if argv else os.path.join(ROOT, "content", "models")

SKIN = (0.46, 0.47, 0.48)
MOTTLE = kit.value_noise(7101)

# Each member: proportions of an adult 1.8 m frame, scaled to its height; the child's
# head is larger for its size.
MEMBERS = [
    {"name": "Father", "file": "family_father.glb", "height": 1.86, "head": 1.0, "build": 1.1, "seed": 7111,
     "cloth": (0.10, 0.09, 0.085), "under": (0.16, 0.15, 0.14), "hair": (0.08, 0.07, 0.06),
     "skirt": None, "long_hair": False},
    {"name": "Mother", "file": "family_mother.glb", "height": 1.72, "head": 1.0, "build": 0.9, "seed": 7121,
     "cloth": (0.20, 0.15, 0.16), "under": (0.20, 0.15, 0.16), "hair": (0.05, 0.04, 0.035),
     "skirt": (0.34, 0.05), "long_hair": True},
    {"name": "Child", "file": "family_child.glb", "height": 1.12, "head": 1.35, "build": 0.85, "seed": 7131,
     "cloth": (0.56, 0.54, 0.50), "under": (0.56, 0.54, 0.50), "hair": (0.12, 0.09, 0.06),
     "skirt": (0.24, 0.16), "long_hair": True},
]

# The frame of a 1.8 m adult (Blender axes: Z up, facing -Y, her left +X).
HEAD_C = (0.0, -0.01, 1.68)
HEAD_R = (0.082, 0.098, 0.112)


def bones_for(prefix):
    b = [
        (f"{prefix}Hips", None, (0, 0, 0.95), (0, 0, 1.12)),
        (f"{prefix}Spine", f"{prefix}Hips", (0, 0, 1.12), (0, 0, 1.32)),
        (f"{prefix}Chest", f"{prefix}Spine", (0, 0, 1.32), (0, 0, 1.5)),
        (f"{prefix}Neck", f"{prefix}Chest", (0, 0, 1.5), (0, -0.01, 1.6)),
        (f"{prefix}Head", f"{prefix}Neck", (0, -0.01, 1.6), (0, -0.01, 1.8)),
    ]
    for s, x in (("L", 1), ("R", -1)):
        b += [
            (f"{prefix}UpperArm.{s}", f"{prefix}Chest", (0.19 * x, 0, 1.44), (0.23 * x, 0.01, 1.15)),
            (f"{prefix}Forearm.{s}", f"{prefix}UpperArm.{s}", (0.23 * x, 0.01, 1.15), (0.25 * x, -0.02, 0.9)),
            (f"{prefix}Thigh.{s}", f"{prefix}Hips", (0.09 * x, 0, 0.92), (0.1 * x, 0, 0.5)),
            (f"{prefix}Shin.{s}", f"{prefix}Thigh.{s}", (0.1 * x, 0, 0.5), (0.1 * x, 0, 0.08)),
        ]
    return b


def scaled(p, m):
    """A point of the adult frame for member m: scaled to its height, the head and
    neck grown about the shoulders for the child's larger head."""
    k = m["height"] / 1.8
    x, y, z = p
    if z > 1.5 and m["head"] != 1.0:
        g = m["head"]
        x, y, z = x * g, y * g, 1.5 + (z - 1.5) * g
        k = m["height"] / (1.8 + 0.3 * (g - 1))
    return (x * k * m["build"] ** 0.5 if z < 1.5 else x * k, y * k, z * k)


def scaled_bones(bones, m):
    return [(n, p, scaled(h, m), scaled(t, m)) for n, p, h, t in bones]


def cloth_colour(m, rng):
    def colour(p, base):
        c = tuple(ch * (1 + 0.25 * MOTTLE(p)) for ch in base)
        dirt = smoothstep(0.5 * m["height"], 0.05, p[2]) * 0.4
        return tuple(lerp(a, b, dirt) for a, b in zip(c, (0.1, 0.09, 0.08)))
    return colour


def skin_colour(p):
    return tuple(ch * (1 + 0.07 * MOTTLE(p)) for ch in SKIN)


# --- the body: a skin over a stick skeleton, dressed by colour ------------------------------
def build_body(part, m, bones):
    skeleton = kit.Skeleton()
    pts, radii, edges, p = skeleton.points, skeleton.radii, skeleton.edges, skeleton.point
    b = m["build"]

    def at(co, r):
        k = m["height"] / 1.8
        return p(scaled(co, m), (r[0] * k * b, r[1] * k * b))
    pelvis = at((0, 0, 0.95), (0.15, 0.1))
    waist = at((0, 0, 1.12), (0.13, 0.09))
    chest = at((0, 0, 1.32), (0.16, 0.105))
    yoke = at((0, 0, 1.45), (0.13, 0.09))
    neck = at((0, -0.005, 1.56), (0.045, 0.045))
    edges += [(pelvis, waist), (waist, chest), (chest, yoke), (yoke, neck)]
    for sx in (1, -1):
        hip = at((0.09 * sx, 0, 0.92), (0.075, 0.075))
        knee = at((0.1 * sx, 0, 0.5), (0.052, 0.052))
        ankle = at((0.1 * sx, 0, 0.08), (0.037, 0.037))
        toe = at((0.1 * sx, -0.12, 0.03), (0.04, 0.028))
        edges += [(pelvis, hip), (hip, knee), (knee, ankle), (ankle, toe)]
        sh = at((0.19 * sx, 0, 1.44), (0.05, 0.05))
        el = at((0.23 * sx, 0.01, 1.15), (0.037, 0.037))
        wr = at((0.25 * sx, -0.02, 0.9), (0.028, 0.025))
        hand = at((0.255 * sx, -0.03, 0.8), (0.034, 0.014))
        edges += [(yoke, sh), (sh, el), (el, wr), (wr, hand)]
    verts, faces = kit.skin_skeleton(f"{m['name']}Body", pts, radii, edges, root=pelvis, levels=1)
    colour = cloth_colour(m, None)
    k = m["height"] / 1.8

    def paint(i, v):
        x, y, z = v
        if z > 1.5 * k:                       # the neck
            return skin_colour(v)
        if abs(x) > 0.2 * k and z < 0.93 * k:  # the hands, out of the sleeves
            return skin_colour(v)
        if z < 0.1 * k:                        # shoes
            return (0.05, 0.045, 0.04)
        if z < 0.9 * k and abs(x) < 0.18 * k:  # legs: trousers, or stockings under a skirt
            return colour(v, m["under"] if not m["skirt"] else (0.08, 0.075, 0.07))
        return colour(v, m["cloth"])
    names = [n for n, *_ in bones]
    part.add(verts, faces, paint, kit.bone_weights(bones, names))


# --- a skirt or nightgown: a lathe from the waist to above the floor ------------------------------
def build_skirt(part, m, bones):
    flare, hem = m["skirt"]
    k = m["height"] / 1.8
    b = m["build"]
    profile = [(1.16, 0.14, 0.1), (1.0, 0.17, 0.13), (0.8, 0.2 + flare * 0.2, 0.16 + flare * 0.15),
               (0.5, 0.2 + flare * 0.5, 0.17 + flare * 0.4), (hem, 0.2 + flare * 0.8, 0.17 + flare * 0.65)]
    cols = 28
    rows = []
    zs = [1.16 - (1.16 - hem) * i / 9 for i in range(10)]
    for z in zs:
        rx, ry = kit.profile_at(profile, z)
        row = []
        for c in range(cols):
            th = 2 * math.pi * c / cols
            fold = 0.05 * smoothstep(1.0, 0.3, z) * math.sin(9 * th + 0.4)
            row.append((rx * k * b * (1 + fold) * math.sin(th), -ry * k * b * (1 + fold) * math.cos(th), z * k))
        rows.append(row)
    colour = cloth_colour(m, None)
    prefix = f"Family{m['name']}"

    def weight(i, v):
        t = smoothstep(0.9 * k, 1.1 * k, v[2])
        return {f"{prefix}Spine": t, f"{prefix}Hips": 1 - t}
    part.add_grid(rows, lambda i, v: colour(v, m["cloth"]), weight, wrap=True, back_shade=0.4)


# --- the head: grey, the eyes dark pits, the mouth a dark slit; hair ------------------------------
def bump(th, ph, th0, ph0, sth, sph):
    return math.exp(-((th - th0) / sth) ** 2 - ((ph - ph0) / sph) ** 2)


EYE_TH, EYE_PH, MOUTH_PH = 0.38, 1.55, 2.2


def head_point(th, ph):
    n = (math.sin(ph) * math.sin(th), -math.sin(ph) * math.cos(th), math.cos(ph))
    rx = HEAD_R[0] * (1 - 0.25 * max(0.0, -math.cos(ph)) ** 1.5)
    ry, rz = HEAD_R[1], HEAD_R[2]
    d = 0.0
    if math.cos(th) > 0:
        d -= 0.014 * (bump(th, ph, EYE_TH, EYE_PH, 0.2, 0.15) + bump(th, ph, -EYE_TH, EYE_PH, 0.2, 0.15))
        d += 0.012 * bump(th, ph, 0, 1.82, 0.1, 0.16)
    return (HEAD_C[0] + (rx + d) * n[0], HEAD_C[1] + (ry + d) * n[1], HEAD_C[2] + (rz + d) * n[2])


def build_head(part, m):
    segs, rings = 24, 16
    angles = [(-math.pi + 2 * math.pi * j / segs, math.pi * (0.02 + 0.96 * i / rings))
              for i in range(rings + 1) for j in range(segs)]
    rows = [[scaled(head_point(*angles[i * segs + j]), m) for j in range(segs)] for i in range(rings + 1)]
    hair = m["hair"]

    def colour(i, v):
        th, ph = angles[i]
        c = skin_colour(v)
        for s in (1, -1):
            socket = bump(th, ph, EYE_TH * s, EYE_PH, 0.22, 0.16)
            c = tuple(lerp(a, 0.01, smoothstep(0.25, 0.8, socket)) for a in c)
        mouth = bump(th, ph, 0, MOUTH_PH, 0.17, 0.05)
        c = tuple(lerp(a, 0.03, smoothstep(0.3, 0.8, mouth)) for a in c)
        # hair: over the crown and the back of the head, down to the nape
        front = math.cos(th)
        line = 0.75 if front > 0.3 else 1.9 + 0.4 * (1 - front)
        if ph < line:
            c = tuple(ch * (1 + 0.3 * MOTTLE(v)) for ch in hair)
        return c
    prefix = f"Family{m['name']}"
    part.add_grid(rows, colour, lambda i, v: {f"{prefix}Head": 1.0}, two_sided=False, wrap=True)


def build_long_hair(part, m, rng):
    prefix = f"Family{m['name']}"
    for s in (1, -1):
        for k in range(6):
            th = s * (1.1 + 0.3 * k) + rng.uniform(-0.04, 0.04)
            top = head_point(th, 0.9 + 0.1 * k)
            length = rng.uniform(0.32, 0.42)
            rows = []
            for r in range(7):
                t = r / 6
                out = 0.012 + 0.02 * smoothstep(0.0, 0.4, t)
                x = top[0] + s * out * abs(math.sin(th))
                y = top[1] + out * -math.cos(th)
                z = top[2] - length * t
                w = 0.06 * (1 - 0.4 * t)
                rows.append([scaled((x - w / 2 * abs(math.cos(th)), y - w / 2 * math.sin(th) * s, z), m),
                             scaled((x + w / 2 * abs(math.cos(th)), y + w / 2 * math.sin(th) * s, z), m)])

            def weight(i, v, k=m["height"] / 1.8):
                t = smoothstep(1.6 * k, 1.4 * k, v[2])
                return {f"{prefix}Head": 1 - t, f"{prefix}Chest": t}
            shade = rng.uniform(0.8, 1.3)
            part.add_grid(rows, lambda i, v, sh=shade: tuple(ch * sh for ch in m["hair"]), weight, back_shade=0.8)


# --- clips -------------------------------------------------------------------------------------
def arms(prefix, pose, l, r):
    pose[f"{prefix}UpperArm.L"] = (l, -4, 0)
    pose[f"{prefix}UpperArm.R"] = (r, 4, 0)
    pose[f"{prefix}Forearm.L"] = pose[f"{prefix}Forearm.R"] = (-6, 0, 0)
    return pose


def idle_for(prefix, phase):
    def idle(t):
        w = 2 * math.pi * t / 4.0 + phase
        pose = {f"{prefix}Hips": (0, 0, 1.5 * math.sin(w)),
                f"{prefix}Spine": (2, 0, -1 * math.sin(w)),
                f"{prefix}Chest": (2 + 1.2 * math.sin(2 * w), 0, 0),
                f"{prefix}Neck": (4, 0, 0),
                f"{prefix}Head": (6 + 3 * math.sin(w), 6 * math.sin(w + 0.7), 7 + 4 * math.sin(w))}
        return arms(prefix, pose, 2 * math.sin(w), -2 * math.sin(w))
    return idle


def stare_for(prefix):
    idle = idle_for(prefix, 0.0)

    def stare(t):
        a = idle(0.0)
        b = {f"{prefix}Hips": (0, 0, 0), f"{prefix}Spine": (0, 0, 0), f"{prefix}Chest": (0, 0, 0),
             f"{prefix}Neck": (-2, 0, 0), f"{prefix}Head": (-4, 0, 0)}
        b = arms(prefix, b, 0, 0)
        return kit.blend(a, b, kit.ease(t / 1.2))
    return stare


def build(m):
    kit.empty_scene()
    rng = random.Random(m["seed"])
    prefix = f"Family{m['name']}"
    bones = scaled_bones(bones_for(prefix), m)
    part = kit.Part()
    build_body(part, m, bones)
    if m["skirt"]:
        build_skirt(part, m, bones)
    build_head(part, m)
    if m["long_hair"]:
        build_long_hair(part, m, rng)
    ob, arm = part.build(f"{prefix}Body", bones, (0, 0, 0), f"{prefix}Cloth")
    arm.name = f"{prefix}Rig"
    clips = [("idle", 4.0, idle_for(prefix, m["seed"] % 7 * 0.9), True), ("stare", 2.0, stare_for(prefix), False)]
    for name, seconds, fn, loop in clips:
        frames = kit.loop_frames(seconds) if loop else int(round(seconds * kit.FPS))
        kit.key_action(arm, name, frames, fn, loop)
    kit.bpy.context.scene.frame_end = int(4.0 * kit.FPS)
    out = os.path.join(OUT_DIR, m["file"])
    kit.export_glb(out)
    kit.patch_glb(out, kit.clip_extras(wraps={"idle": "loop"}))
    print(f"family {m['name']}: {len(part.V)} vertices, {sum(len(f) - 2 for f in part.F)} triangles, "
          f"{len(bones)} joints -> {out}")


for member in MEMBERS:
    build(member)
