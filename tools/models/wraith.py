"""The wraith: the second ghost, a woman wrapped in a dark hooded shroud that floats
above the floor, its hem torn into strips; a pale narrow face deep in the hood with
black pits for eyes that glimmer, black hair spilling from the hood over her chest,
long pale arms out of wide sleeves.

    blender -b -P tools/models/wraith.py [-- OUT.glb]     (default content/models/wraith.glb)

She is 1.95 m from the lowest strip of the hem to the top of the hood; the origin is
the floor point under her (the hem's strips reach down to 0.05 m), facing glTF +Z.
Every node name starts with "Wraith".

Clips: idle 4 s loop (hovering, the hem stirring, the head tilting), walk 2 s loop
(gliding forward: leaning in, arms reaching, the hem streaming behind; no steps,
so any speed looks right). Both carry {"wrap": "loop"}.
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
OUT = os.path.abspath(argv[0]) if argv else os.path.join(ROOT, "content", "models", "wraith.glb")

rng = random.Random(2203)
MOTTLE = kit.value_noise(2204)

CLOTH = (0.12, 0.12, 0.15)
SKIN = (0.50, 0.52, 0.56)
HAIR = (0.03, 0.03, 0.035)

BONES = [
    ("WraithRoot", None, (0, 0, 0.70), (0, 0, 1.05)),
    ("WraithSpine", "WraithRoot", (0, 0, 1.05), (0, 0, 1.30)),
    ("WraithChest", "WraithSpine", (0, 0, 1.30), (0, 0, 1.48)),
    ("WraithNeck", "WraithChest", (0, 0, 1.48), (0, -0.01, 1.60)),
    ("WraithHead", "WraithNeck", (0, -0.01, 1.60), (0, -0.01, 1.85)),
    ("WraithHemFront", "WraithRoot", (0, -0.12, 0.75), (0, -0.2, 0.1)),
    ("WraithHemBack", "WraithRoot", (0, 0.12, 0.75), (0, 0.2, 0.1)),
    ("WraithHemL", "WraithRoot", (0.12, 0, 0.75), (0.22, 0, 0.1)),
    ("WraithHemR", "WraithRoot", (-0.12, 0, 0.75), (-0.22, 0, 0.1)),
]
for _s, _x in (("L", 1), ("R", -1)):
    BONES += [
        (f"WraithUpperArm.{_s}", "WraithChest", (0.17 * _x, 0, 1.44), (0.21 * _x, -0.02, 1.16)),
        (f"WraithForearm.{_s}", f"WraithUpperArm.{_s}", (0.21 * _x, -0.02, 1.16), (0.24 * _x, -0.06, 0.90)),
        (f"WraithHand.{_s}", f"WraithForearm.{_s}", (0.24 * _x, -0.06, 0.90), (0.25 * _x, -0.08, 0.72)),
    ]
BODY = [b[0] for b in BONES if "Hem" not in b[0]]
HEAD_C = (0.0, -0.02, 1.70)


def cloth(p, shade=1.0):
    m = MOTTLE(p)
    c = tuple(ch * (1 + 0.3 * m) * shade for ch in CLOTH)
    dirt = smoothstep(0.6, 0.15, p[2]) * 0.5
    return tuple(lerp(a, b, dirt) for a, b in zip(c, (0.12, 0.11, 0.11)))


# --- the shroud: shoulders to a hem torn into strips ----------------------------------------
PROFILE = [(1.50, 0.13, 0.10), (1.45, 0.21, 0.12), (1.36, 0.20, 0.13), (1.20, 0.17, 0.12), (1.05, 0.16, 0.12),
           (0.90, 0.19, 0.15), (0.72, 0.23, 0.19), (0.55, 0.27, 0.23), (0.40, 0.30, 0.26), (0.26, 0.33, 0.29)]


def hem_weight(x, y, z):
    """Below the waist the shroud follows the hem bones by direction, more the lower."""
    low = smoothstep(0.95, 0.3, z)
    d = math.atan2(x, -y)
    w = {"WraithHemFront": max(0.0, math.cos(d)) ** 2, "WraithHemBack": max(0.0, -math.cos(d)) ** 2,
         "WraithHemL": max(0.0, math.sin(d)) ** 2, "WraithHemR": max(0.0, -math.sin(d)) ** 2}
    total = sum(w.values())
    out = {k: low * v / total for k, v in w.items()}
    if z > 1.30:
        out["WraithChest"] = 1 - low
    elif z > 1.1:
        t = smoothstep(1.1, 1.3, z)
        out["WraithChest"], out["WraithSpine"] = (1 - low) * t, (1 - low) * (1 - t)
    else:
        t = smoothstep(0.8, 1.1, z)
        out["WraithSpine"], out["WraithRoot"] = (1 - low) * t, (1 - low) * (1 - t)
    return out


def build_shroud(part):
    cols = 32
    strip = [rng.uniform(0.0, 0.04) + (0.07 if c % 2 else 0.0) * rng.uniform(0.5, 1.0) for c in range(cols)]
    rows = []
    zs = [z for z, _, _ in PROFILE] + [0.2, 0.14]
    for i, z0 in enumerate(zs):
        row = []
        for c in range(cols):
            th = 2 * math.pi * c / cols
            z = z0 - (strip[c] * (i - len(PROFILE) + 1) / 2 if i >= len(PROFILE) else 0.0)
            zz = max(z, PROFILE[-1][0])
            rx, ry = radius_at(zz)
            spread = 1 + 0.25 * max(0.0, PROFILE[-1][0] - z)
            fold = 0.08 * smoothstep(1.1, 0.3, z) * math.sin(7 * th + 0.8) * (0.6 + 0.4 * math.sin(3 * th))
            row.append((rx * spread * (1 + fold) * math.sin(th), -ry * spread * (1 + fold) * math.cos(th), z))
        rows.append(row)
    part.add_grid(rows, lambda i, v: cloth(v), lambda i, v: hem_weight(*v), wrap=True, back_shade=0.45)


def radius_at(z):
    return kit.profile_at(PROFILE, z)


# --- the hood: a cowl round the head, open at the front, falling onto the shoulders -------
def build_hood(part):
    cols, rows_n = 26, 12
    edge = 0.95           # half the opening, radians from the front
    rows = []
    for r in range(rows_n + 1):
        ph = 2.3 * r / rows_n
        row = []
        for c in range(cols + 1):
            th = edge + (2 * math.pi - 2 * edge) * c / cols
            lip = 0.03 * smoothstep(1.6, 0.95, abs(math.pi - th) - (math.pi - edge - 0.6))
            rad = 0.135 + 0.02 * math.sin(ph) + lip * 0.0
            x = HEAD_C[0] + rad * math.sin(ph) * math.sin(th)
            y = HEAD_C[1] - (rad + 0.015) * math.sin(ph) * math.cos(th) - 0.025
            z = HEAD_C[2] + 0.05 + rad * 1.25 * math.cos(ph)
            if ph > 1.6:   # the cowl's lower part drapes down onto the shoulders
                t = kit.ease((ph - 1.6) / 0.7)
                sx, sy = radius_at(1.45)
                x = lerp(x, sx * 1.05 * math.sin(th), t)
                y = lerp(y, -sy * 1.1 * math.cos(th), t)
                z = lerp(z, 1.44, t)
            row.append((x, y, z))
        rows.append(row)

    def weight(i, v):
        t = smoothstep(1.5, 1.65, v[2])
        return {"WraithHead": t, "WraithChest": 1 - t}
    part.add_grid(rows, lambda i, v: cloth(v, 0.9), weight, back_shade=0.3)


# --- the face deep in the hood ----------------------------------------------------------------
EYE_TH, EYE_PH, MOUTH_PH = 0.37, 1.55, 2.15


def bump(th, ph, th0, ph0, sth, sph):
    return math.exp(-((th - th0) / sth) ** 2 - ((ph - ph0) / sph) ** 2)


def head_point(th, ph):
    n = (math.sin(ph) * math.sin(th), -math.sin(ph) * math.cos(th), math.cos(ph))
    rx = 0.072 * (1 - 0.3 * max(0.0, -math.cos(ph)) ** 1.5)
    ry, rz = 0.09, 0.115
    d = 0.0
    if math.cos(th) > 0:
        d -= 0.016 * (bump(th, ph, EYE_TH, EYE_PH, 0.2, 0.15) + bump(th, ph, -EYE_TH, EYE_PH, 0.2, 0.15))
        d += 0.01 * bump(th, ph, 0, 1.85, 0.1, 0.16)
        d -= 0.018 * bump(th, ph, 0, MOUTH_PH, 0.16, 0.1)
    return (HEAD_C[0] + (rx + d) * n[0], HEAD_C[1] + (ry + d) * n[1], HEAD_C[2] + (rz + d) * n[2])


def build_face(part):
    segs, rings = 28, 20
    rows = [[head_point(-math.pi + 2 * math.pi * j / segs, math.pi * (0.02 + 0.96 * i / rings)) for j in range(segs)]
            for i in range(rings + 1)]
    angles = [(-math.pi + 2 * math.pi * j / segs, math.pi * (0.02 + 0.96 * i / rings))
              for i in range(rings + 1) for j in range(segs)]

    def colour(i, v):
        th, ph = angles[i]
        c = tuple(ch * (1 + 0.06 * MOTTLE(v)) for ch in SKIN)
        for s in (1, -1):
            socket = bump(th, ph, EYE_TH * s, EYE_PH, 0.24, 0.17)
            c = tuple(lerp(a, 0.01, smoothstep(0.25, 0.8, socket)) for a in c)
            streak = bump(th, ph, EYE_TH * s, EYE_PH + 0.35, 0.05, 0.3)
            c = tuple(lerp(a, 0.08, 0.6 * streak) for a in c)
        mouth = bump(th, ph, 0, MOUTH_PH, 0.15, 0.09)
        c = tuple(lerp(a, 0.02, smoothstep(0.3, 0.8, mouth)) for a in c)
        return c

    def weight(i, v):
        t = smoothstep(1.58, 1.64, v[2])
        return {"WraithHead": t, "WraithNeck": 1 - t}
    part.add_grid(rows, colour, weight, two_sided=False, wrap=True)


def build_eyes(part):
    """Two tiny glints in the eye pits (their own material: they glow)."""
    for s in (1, -1):
        x, y, z = head_point(EYE_TH * s, EYE_PH)
        verts, faces = kit.sphere((x, y + 0.006, z), (0.009, 0.006, 0.007), 8, 6)
        part.add(verts, faces, lambda i, v: (1, 1, 1), lambda i, v: {"WraithHead": 1.0})


# --- hair from the hood's opening over her chest ---------------------------------------------
def build_hair(part):
    for s in (1, -1):
        for k in range(5):
            th = s * (0.95 + 0.12 * k) + rng.uniform(-0.03, 0.03)
            top = head_point(th, 0.8 + 0.12 * k)
            length = rng.uniform(0.45, 0.7)
            width = 0.045
            rows = []
            for r in range(8):
                t = r / 7
                x = top[0] + s * (0.012 + 0.03 * t + 0.01 * math.sin(t * 3 + k))
                y = top[1] - 0.012 - 0.07 * smoothstep(0.0, 0.5, t)
                z = top[2] - length * t
                w = width * (1 - 0.6 * t)
                rows.append([(x - w / 2, y, z), (x + w / 2, y, z)])

            def weight(i, v):
                t = smoothstep(1.62, 1.35, v[2])
                return {"WraithHead": 1 - t, "WraithChest": t}
            part.add_grid(rows, lambda i, v: tuple(ch * rng.uniform(0.8, 1.4) for ch in HAIR), weight,
                          back_shade=0.8)


# --- arms: bare, thin, out of wide sleeves ----------------------------------------------------
def build_arms(part):
    skeleton = kit.Skeleton()
    pts, radii, edges, p = skeleton.points, skeleton.radii, skeleton.edges, skeleton.point
    for sx in (1, -1):
        sh = p((0.17 * sx, 0, 1.43), (0.04, 0.04))
        el = p((0.21 * sx, -0.02, 1.16), (0.028, 0.028))
        wr = p((0.24 * sx, -0.06, 0.90), (0.02, 0.017))
        palm = p((0.245 * sx, -0.07, 0.84), (0.026, 0.011))
        edges += [(sh, el), (el, wr), (wr, palm)]
        for dx, dy in ((0.012, -0.02), (0.004, -0.005), (-0.006, 0.008), (-0.014, 0.018)):
            tip = p((0.25 * sx + dx * sx, -0.085 + dy, 0.70), (0.005, 0.005))
            edges.append((palm, tip))
        edges.append((wr, p((0.225 * sx, -0.1, 0.80), (0.005, 0.005))))
    verts, faces = kit.skin_skeleton("WraithArms", pts, radii, edges, root=0, levels=1)
    part.add(verts, faces, lambda i, v: tuple(ch * (1 + 0.08 * MOTTLE(v)) for ch in SKIN),
             kit.bone_weights(BONES, [b for b in BODY if "Arm" in b or "Hand" in b]))
    # the sleeves: bells from the shoulder that end below the elbow
    for sx in (1, -1):
        a = (0.17 * sx, 0, 1.45)
        b = (0.225 * sx, -0.04, 1.02)
        rows = []
        for r in range(6):
            t = r / 5
            cx, cy, cz = (lerp(a[k], b[k], t) for k in range(3))
            rad = lerp(0.06, 0.11, t ** 1.5)
            ring = []
            for c in range(14):
                th = 2 * math.pi * c / 14
                ring.append((cx + rad * math.cos(th), cy + rad * math.sin(th), cz - (0.04 * math.sin(th * 3) * t)))
            rows.append(ring)
        part.add_grid(rows, lambda i, v: cloth(v), kit.bone_weights(BONES, [f"WraithUpperArm.{'L' if sx > 0 else 'R'}",
                                                                            f"WraithForearm.{'L' if sx > 0 else 'R'}"]),
                      wrap=True, back_shade=0.4)


# --- clips -------------------------------------------------------------------------------------
def arms(pose, l, r, fore=-12, out=6):
    pose["WraithUpperArm.L"] = (l, -out, 0)
    pose["WraithUpperArm.R"] = (r, out, 0)
    pose["WraithForearm.L"] = pose["WraithForearm.R"] = (fore, 0, 0)
    pose["WraithHand.L"] = pose["WraithHand.R"] = (-10, 0, 0)
    return pose


def idle(t):
    w = 2 * math.pi * t / 4.0
    pose = {"offset": (0, 0, 0.04 * math.sin(w)),
            "WraithRoot": (2 * math.sin(w + 0.5), 0, 3 * math.sin(w)),
            "WraithSpine": (4, 0, 0), "WraithChest": (5 + 1.5 * math.sin(2 * w), 0, -2 * math.sin(w)),
            "WraithNeck": (6, 4, 0), "WraithHead": (6 + 3 * math.sin(w), 12 + 4 * math.sin(w + 1), 5 * math.sin(w)),
            "WraithHemFront": (8 * math.sin(w + 0.3), 0, 0), "WraithHemBack": (-8 * math.sin(w + 1.2), 0, 0),
            "WraithHemL": (0, 7 * math.sin(w + 2.0), 0), "WraithHemR": (0, -7 * math.sin(w + 2.9), 0)}
    return arms(pose, -4 + 3 * math.sin(w), -4 - 3 * math.sin(w))


def walk(t):
    w = 2 * math.pi * t / 2.0
    pose = {"offset": (0, 0, 0.05 + 0.03 * math.sin(w)),
            "WraithRoot": (16, 0, 3 * math.sin(w)),
            "WraithSpine": (6, 0, -3 * math.sin(w)), "WraithChest": (4, 0, 0),
            "WraithNeck": (-6, 0, 0), "WraithHead": (-8 + 2 * math.sin(2 * w), 8, 0),
            "WraithHemFront": (28 + 8 * math.sin(w), 0, 0), "WraithHemBack": (34 + 10 * math.sin(w + 1.1), 0, 0),
            "WraithHemL": (24 + 6 * math.sin(w + 0.6), 8 * math.sin(2 * w), 0),
            "WraithHemR": (24 + 6 * math.sin(w + 2.2), -8 * math.sin(2 * w), 0)}
    return arms(pose, -42 + 6 * math.sin(w), -38 - 6 * math.sin(w), fore=-18, out=2)


CLIPS = [("idle", 4.0, idle, True), ("walk", 2.0, walk, True)]


def main():
    kit.empty_scene()
    part = kit.Part()
    build_shroud(part)
    build_hood(part)
    build_face(part)
    build_hair(part)
    build_arms(part)
    eyes = kit.Part()
    build_eyes(eyes)
    # the glints are a second mesh on the same armature, in a material that glows
    ob, arm = part.build("WraithBody", BONES, (0, 0, 0), "WraithCloth")
    glint = kit.mesh_object("WraithEyes", eyes.V, eyes.F, None, eyes.COL)
    glint.data.materials.append(kit.material("WraithEyeGlow", color=(0.75, 0.85, 1.0), roughness=0.3))
    kit.skin_to(glint, arm, eyes.W)
    for name, seconds, fn, loop in CLIPS:
        frames = kit.loop_frames(seconds) if loop else int(round(seconds * kit.FPS))
        kit.key_action(arm, name, frames, fn, loop)
    kit.bpy.context.scene.frame_end = int(4.0 * kit.FPS)
    kit.export_glb(OUT)
    kit.patch_glb(OUT, kit.clip_extras(wraps={"idle": "loop", "walk": "loop"}))
    kit.patch_glb(OUT, kit.glow({"WraithEyeGlow": 8.0}))
    print(f"wraith: {len(part.V) + len(eyes.V)} vertices, {sum(len(f) - 2 for f in part.F + eyes.F)} triangles, "
          f"{len(BONES)} joints -> {OUT}")


main()
