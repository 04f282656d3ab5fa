"""The ghost Hollowmay: a tall thin woman in a long pale dress with long dark hair
hanging round a pale face with dark hollow eyes and an open mouth.

    blender -b -P tools/models/ghost.py [-- OUT.glb]     (default content/models/ghost.glb)

One skinned mesh (the body from a skin-modifier skeleton, subdivided once; the
dress and the hair as lathed sheets with an inner side; the head a shaped sphere
with a painted face texture) on a 21-joint armature, at most four weights a
vertex. She stands 1.85 m tall, her feet on the origin, facing glTF +Z.

Clips (one NLA track each, exported as named animations):
  idle        3 s loop   standing, breathing, head tilted
  walk        1.5 s loop a slow walk, head bowed; 1.3 m a cycle (0.87 m/s at speed 1)
  turnaround  2 s        from her back to the viewer she turns round, the head first
  reach       1.6 s      both arms rise towards the viewer, the head lifts
  Attack      1.2 s      seen: she stops, lifts her bowed head to stare, arms half raised
The short appearances in the third level (see cameo_clips below):
  HollowmayWalk       2 s    she walks past along her facing, 0.87 m/s
  HollowmayHeadAnim2  3 s    she leans out sideways, stares, leans back
  ghostlookup         3 s    her deeply bowed head snaps up to stare
  GhostRun2           5 s    she turns her back and runs off, 2.4 m/s
  GhostWalkForward    6 s    a slow walk towards the viewer, 0.6 m/s, then she stands
  ghostEnd            4 s    the arms rise towards the viewer, the head tilts and holds
  Crawling            1.2 s loop  on all fours, head up, crawling on the spot
  GhostCrawlEnd       3 s    on all fours she stops and lifts her face to the viewer
  Ghostlook           2.5 s  she leans in, the head tilts sideways to look
  Take 001            1.5 s  the mother's spring: a crouch, then a lunge with the arms out
"""
import math
import os
import random
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import figure_kit as kit  # noqa: E402
from figure_kit import blend, ease, lerp, smoothstep  # noqa: E402

ROOT = os.path.abspath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
argv = sys.argv[sys.argv.index("--") + 1:] if "--" in sys.argv else []
OUT = os.path.abspath(argv[0]) if argv else os.path.join(ROOT, "content", "models", "ghost.glb")

rng = random.Random(1907)

# --- skeleton -----------------------------------------------------------------------------
BONES = [
    ("Hips", None, (0, 0, 0.98), (0, 0, 1.10)),
    ("Spine", "Hips", (0, 0, 1.10), (0, 0, 1.28)),
    ("Chest", "Spine", (0, 0, 1.28), (0, 0, 1.47)),
    ("Neck", "Chest", (0, 0, 1.47), (0, 0, 1.62)),
    ("Skull", "Neck", (0, 0, 1.62), (0, 0, 1.86)),
    ("HairBack", "Skull", (0, 0.10, 1.66), (0, 0.12, 1.38)),
    ("HairEnd", "HairBack", (0, 0.12, 1.38), (0, 0.13, 1.08)),
]
for side, sx in (("L", 1), ("R", -1)):
    BONES += [
        (f"Shoulder.{side}", "Chest", (0.03 * sx, 0, 1.45), (0.165 * sx, 0, 1.45)),
        (f"UpperArm.{side}", f"Shoulder.{side}", (0.165 * sx, 0, 1.45), (0.205 * sx, 0, 1.17)),
        (f"Forearm.{side}", f"UpperArm.{side}", (0.205 * sx, 0, 1.17), (0.23 * sx, -0.02, 0.93)),
        (f"Hand.{side}", f"Forearm.{side}", (0.23 * sx, -0.02, 0.93), (0.24 * sx, -0.03, 0.77)),
        (f"Thigh.{side}", "Hips", (0.09 * sx, 0, 0.96), (0.10 * sx, 0, 0.52)),
        (f"Shin.{side}", f"Thigh.{side}", (0.10 * sx, 0, 0.52), (0.10 * sx, 0.02, 0.09)),
        (f"Foot.{side}", f"Shin.{side}", (0.10 * sx, 0.02, 0.09), (0.10 * sx, -0.11, 0.02)),
    ]

SKIN = (0.68, 0.70, 0.72)
DRESS = (0.64, 0.63, 0.59)
HAIR = (0.035, 0.03, 0.03)

# Combined mesh: verts, faces, per-corner uvs and colours, per-face material, per-vertex weights.
V, F, UV, COL, MAT, W = [], [], [], [], [], []


def add_face(idx, uvs, cols, mat):
    F.append(idx)
    UV.extend(uvs)
    COL.extend(cols)
    MAT.append(mat)


# --- body: a skin-modifier skeleton, subdivided ---------------------------------------------
def build_body():
    skeleton = kit.Skeleton()
    pts, radii, edges, p = skeleton.points, skeleton.radii, skeleton.edges, skeleton.point

    pelvis = p((0, 0, 0.97), (0.11, 0.085))
    waist = p((0, 0, 1.14), (0.085, 0.065))
    chest = p((0, 0, 1.33), (0.10, 0.075))
    neck0 = p((0, 0, 1.47), (0.055, 0.05))
    neck1 = p((0, -0.005, 1.64), (0.036, 0.04))
    edges += [(pelvis, waist), (waist, chest), (chest, neck0), (neck0, neck1)]
    for sx in (1, -1):
        sh = p((0.165 * sx, 0, 1.45), (0.042, 0.042))
        el = p((0.205 * sx, 0, 1.17), (0.03, 0.03))
        wr = p((0.23 * sx, -0.02, 0.93), (0.021, 0.017))
        palm = p((0.237 * sx, -0.028, 0.865), (0.028, 0.012))
        edges += [(neck0, sh), (sh, el), (el, wr), (wr, palm)]
        for tip in ((0.245, -0.05, 0.765), (0.24, -0.03, 0.755), (0.232, -0.01, 0.765)):
            edges.append((palm, p((tip[0] * sx, tip[1], tip[2]), (0.0065, 0.0065))))
        edges.append((wr, p((0.222 * sx, -0.058, 0.84), (0.007, 0.007))))
        hip = p((0.09 * sx, 0, 0.93), (0.07, 0.07))
        knee = p((0.10 * sx, 0, 0.52), (0.045, 0.045))
        ankle = p((0.10 * sx, 0.02, 0.08), (0.03, 0.03))
        toe = p((0.10 * sx, -0.10, 0.025), (0.024, 0.016))
        edges += [(pelvis, hip), (hip, knee), (knee, ankle), (ankle, toe)]
    me = kit.bpy.data.meshes.new("BodySkeleton")
    me.from_pydata(pts, edges, [])
    ob = kit.bpy.data.objects.new("BodySkeleton", me)
    kit.bpy.context.scene.collection.objects.link(ob)
    skin = ob.modifiers.new("Skin", 'SKIN')
    skin.branch_smoothing = 0.5
    for i, r in enumerate(radii):
        me.skin_vertices[0].data[i].radius = r
        me.skin_vertices[0].data[i].use_root = i == chest
    sub = ob.modifiers.new("Subdivision", 'SUBSURF')
    sub.levels = 1
    sub.render_levels = 1
    ob = kit.evaluated_copy(ob, "Body")
    verts, faces = kit.corner_lists(ob)
    kit.bpy.data.objects.remove(ob)

    body_bones = [b[0] for b in BONES if not b[0].startswith("Hair")]

    def nearest(co):
        return min(body_bones, key=lambda n: (kit.segment_distance(co, *[b for b in BONES if b[0] == n][0][2:]), n))

    base = len(V)
    near = []
    for co in verts:
        V.append(co)
        W.append(kit.nearest_bone_weights(co, BONES, body_bones))
        near.append(nearest(co))

    def colour(i):
        x, y, z = verts[i]
        bone = near[i].split(".")[0]
        if bone == "Hand":
            nail = smoothstep(0.79, 0.765, z)
            return tuple(lerp(c, d, nail) for c, d in zip(SKIN, (0.35, 0.33, 0.36)))
        if bone in ("Shoulder", "UpperArm", "Forearm"):  # the sleeve
            return DRESS
        if bone in ("Neck", "Skull") and z > 1.49:
            return SKIN
        if bone in ("Foot", "Shin") and z < 0.2:
            dirt = smoothstep(0.10, 0.02, z) * 0.5
            return tuple(lerp(c, d, dirt) for c, d in zip(SKIN, (0.35, 0.32, 0.3)))
        return DRESS

    def hidden(i):  # inside the dress: the trunk and the legs above the ankles
        return near[i].split(".")[0] in ("Hips", "Spine", "Chest", "Thigh", "Shin") and 0.13 < verts[i][2] < 1.43

    for f in faces:
        if all(hidden(i) for i in f):
            continue
        add_face([base + i for i in f], [(0.5, 0.5)] * len(f), [colour(i) for i in f], 0)


# --- dress: a lathed sheet from the neckline to the floor, with its inner side -------------
PROFILE = [(1.46, 0.16, 0.085), (1.40, 0.175, 0.10), (1.32, 0.145, 0.105), (1.22, 0.12, 0.09),
           (1.12, 0.12, 0.088), (1.02, 0.155, 0.11), (0.92, 0.17, 0.125), (0.78, 0.185, 0.14),
           (0.62, 0.205, 0.155), (0.46, 0.225, 0.17), (0.32, 0.245, 0.19), (0.18, 0.27, 0.21),
           (0.06, 0.30, 0.235)]


def dress_radius(z):
    """(rx, ry) of the dress at height z (clamped to its ends)."""
    return kit.profile_at(PROFILE, z)


def dress_weights(x, y, z):
    if z > 1.30:
        return {"Chest": 1.0}
    if z > 1.15:
        t = smoothstep(1.15, 1.30, z)
        return {"Chest": t, "Spine": 1 - t}
    if z > 1.0:
        t = smoothstep(1.0, 1.15, z)
        return {"Spine": t, "Hips": 1 - t}
    t = kit.clamp01((0.97 - z) / 0.9)
    legs = 0.55 * t
    side = max(-1.0, min(1.0, x / 0.15))
    return {"Hips": 1 - legs, "Thigh.L": legs * (0.5 + 0.5 * side), "Thigh.R": legs * (0.5 - 0.5 * side)}


def build_dress():
    cols = 24
    rows = [z for z, _, _ in PROFILE] + [0.02]
    hem = [rng.uniform(0.0, 0.05) for _ in range(cols)]
    stain = [rng.uniform(-0.035, 0.035) for _ in range(cols)]
    outer, inner = [], []
    for i, z0 in enumerate(rows):
        ring_o, ring_i = [], []
        for j in range(cols):
            th = 2 * math.pi * j / cols
            z = z0 + (hem[j] if i == len(rows) - 1 else 0)
            rx, ry = dress_radius(z)
            fold = 0.07 * smoothstep(1.0, 0.1, z) * (0.5 * math.sin(5 * th + 1.3) + 0.5 * math.sin(9 * th + 0.4))
            x, y = rx * math.sin(th) * (1 + fold), -ry * math.cos(th) * (1 + fold)
            for ring, k in ((ring_o, 1.0), (ring_i, 0.975)):
                ring.append(len(V))
                V.append((x * k, y * k, z))
                W.append(dress_weights(x, y, z))
            dirt = smoothstep(0.40, 0.03, z) * 0.65
            c = tuple(lerp(ch + stain[j], d, dirt) for ch, d in zip(DRESS, (0.40, 0.36, 0.31)))
            COLS_O.append(c)
        outer.append(ring_o)
        inner.append(ring_i)
    for i in range(len(rows) - 1):
        for j in range(cols):
            k = (j + 1) % cols
            co = [COLS_O[i * cols + j], COLS_O[i * cols + k], COLS_O[(i + 1) * cols + k], COLS_O[(i + 1) * cols + j]]
            add_face([outer[i][j], outer[i + 1][j], outer[i + 1][k], outer[i][k]], [(0.5, 0.5)] * 4,
                     [co[0], co[3], co[2], co[1]], 0)
            dark = [tuple(ch * 0.6 for ch in c) for c in co]
            add_face([inner[i][j], inner[i][k], inner[i + 1][k], inner[i + 1][j]], [(0.5, 0.5)] * 4, dark, 0)


COLS_O = []

# --- head: a shaped sphere; the face is painted on its texture -----------------------------
HEAD_C = (0.0, -0.012, 1.735)
HEAD_R = (0.077, 0.094, 0.118)
EYE_TH, EYE_PH = 0.36, 1.49      # eye centres: angle from the front, angle from the top (radians)
MOUTH_PH = 2.2
NOSE_PH = 1.80


def bump(th, ph, th0, ph0, sth, sph):
    return math.exp(-((th - th0) / sth) ** 2 - ((ph - ph0) / sph) ** 2)


def head_point(th, ph, extra=0.0):
    """A point of the head (th from the front, ph from the top), pushed out by extra."""
    sx = HEAD_R[0] * (1 - 0.26 * max(0.0, -math.cos(ph)) ** 1.5)   # narrower jaw and chin
    sy = HEAD_R[1] * (1 - 0.10 * max(0.0, math.cos(th)) ** 4)       # a flatter face
    d = 0.0
    if math.cos(th) > 0:
        d -= 0.013 * (bump(th, ph, EYE_TH, EYE_PH, 0.2, 0.14) + bump(th, ph, -EYE_TH, EYE_PH, 0.2, 0.14))
        d += 0.012 * bump(th, ph, 0, NOSE_PH, 0.11, 0.16)
        d -= 0.01 * bump(th, ph, 0, MOUTH_PH, 0.14, 0.08)
        d -= 0.009 * (bump(th, ph, 0.65, 1.97, 0.2, 0.2) + bump(th, ph, -0.65, 1.97, 0.2, 0.2))
    d += extra
    n = (math.sin(ph) * math.sin(th), -math.sin(ph) * math.cos(th), math.cos(ph))
    return (HEAD_C[0] + (sx + d) * n[0], HEAD_C[1] + (sy + d) * n[1], HEAD_C[2] + (HEAD_R[2] + d) * n[2])


def build_head():
    segs, rings = 28, 18
    grid = []
    for i in range(rings + 1):
        ph = math.pi * i / rings
        row = []
        for j in range(segs):
            th = -math.pi + 2 * math.pi * j / segs
            row.append(len(V))
            co = head_point(th, ph)
            V.append(co)
            W.append({"Skull": smoothstep(1.60, 1.66, co[2]), "Neck": 1 - smoothstep(1.60, 1.66, co[2])})
        grid.append(row)
    white = (1.0, 1.0, 1.0)
    for i in range(rings):
        for j in range(segs):
            k = (j + 1) % segs
            u0, u1 = j / segs, (j + 1) / segs
            v0, v1 = 1 - i / rings, 1 - (i + 1) / rings
            add_face([grid[i][j], grid[i + 1][j], grid[i + 1][k], grid[i][k]],
                     [(u0, v0), (u0, v1), (u1, v1), (u1, v0)], [white] * 4, 1)


def face_texture(path, size=512):
    """Pale skin with dark hollow eyes, tear streaks, an open dark mouth; hair colour
    where the hair covers. Pixel (x, y) shows the head at th = (u - 0.5) 2 pi, ph = y / size pi."""
    noise = random.Random(77)
    cells = [[noise.uniform(-1, 1) for _ in range(33)] for _ in range(33)]

    def mottle(u, v):
        gx, gy = u * 32, v * 32
        x0, y0 = int(gx), int(gy)
        tx, ty = gx - x0, gy - y0
        a = lerp(cells[y0][x0], cells[y0][x0 + 1], tx)
        b = lerp(cells[y0 + 1][x0], cells[y0 + 1][x0 + 1], tx)
        return lerp(a, b, ty)

    def ell(th, ph, th0, ph0, rth, rph):
        return math.sqrt(((th - th0) / rth) ** 2 + ((ph - ph0) / rph) ** 2)

    def mix(c, d, t):
        return tuple(lerp(a, b, t) for a, b in zip(c, d))

    def pixel(x, y):
        u, v = (x + 0.5) / size, (y + 0.5) / size
        th, ph = (u - 0.5) * 2 * math.pi, v * math.pi
        c = tuple(ch + 0.04 * mottle(u, v) for ch in (0.72, 0.73, 0.75))
        c = mix(c, (0.55, 0.55, 0.6), 0.4 * smoothstep(2.5, 2.9, ph))          # under the chin
        for s in (1, -1):
            c = mix(c, (0.5, 0.48, 0.54), 0.5 * (1 - smoothstep(0.3, 1.0, ell(th, ph, 0.62 * s, 1.97, 0.24, 0.22))))
            # streaks running down from the eyes
            streak = (1 - smoothstep(0.3, 1.0, abs(th - (EYE_TH - 0.03) * s) / 0.03)) * \
                smoothstep(EYE_PH, EYE_PH + 0.1, ph) * (1 - smoothstep(EYE_PH + 0.25, EYE_PH + 0.6, ph))
            c = mix(c, (0.16, 0.13, 0.15), 0.55 * streak)
            socket = ell(th, ph, EYE_TH * s, EYE_PH - 0.01, 0.3, 0.21)
            c = mix(c, (0.12, 0.08, 0.1), 0.95 * (1 - smoothstep(0.3, 1.0, socket)))
            pit = ell(th, ph, EYE_TH * s, EYE_PH + 0.01, 0.18, 0.11)
            c = mix(c, (0.005, 0.0, 0.003), 1 - smoothstep(0.5, 1.0, pit))
            nostril = ell(th, ph, 0.055 * s, NOSE_PH + 0.09, 0.035, 0.025)
            c = mix(c, (0.3, 0.27, 0.3), 0.8 * (1 - smoothstep(0.5, 1.0, nostril)))
        lips = ell(th, ph, 0, MOUTH_PH, 0.2, 0.12)
        c = mix(c, (0.36, 0.33, 0.4), 0.75 * (1 - smoothstep(0.55, 1.0, lips)))
        mouth = ell(th, ph, 0, MOUTH_PH + 0.01, 0.13, 0.085)
        c = mix(c, (0.05, 0.0, 0.01), 1 - smoothstep(0.45, 1.0, mouth))
        hair = max(1 - smoothstep(0.85, 0.97, ph) if abs(th) < 0.8 else 0.0, smoothstep(1.3, 1.6, abs(th)))
        return mix(c, HAIR, hair)

    kit.write_png(path, size, size, pixel)


# --- hair: a cap over the skull and long hair hanging round the face ------------------------
def hairline(th):
    return 0.95 + (1.75 - 0.95) * smoothstep(0.45, 1.25, abs(th))


def body_extent(z):
    """(rx, ry) that the hair must clear at height z: shoulders, the dress."""
    if z > 1.52:
        return (0.05, 0.05)
    rx, ry = dress_radius(z)
    if z > 1.38:
        rx = max(rx, 0.19)
    return rx, ry


def hair_weights(th, z):
    back = smoothstep(0.9, 1.5, abs(th))
    head = smoothstep(1.45, 1.64, z)
    front = {"Skull": head, "Chest": 1 - head}
    hb = smoothstep(1.38, 1.62, z)
    he = smoothstep(1.08, 1.38, z)
    rear = {"Skull": smoothstep(1.56, 1.66, z), "HairBack": (1 - smoothstep(1.56, 1.66, z)) * he,
            "HairEnd": 1 - he}
    if z > 1.62:
        return {"Skull": 1.0}
    out = {}
    for k, v in front.items():
        out[k] = out.get(k, 0) + v * (1 - back)
    for k, v in rear.items():
        out[k] = out.get(k, 0) + v * back
    del hb
    return out


def build_hair():
    def shade():
        return tuple(ch * rng.uniform(0.8, 1.3) for ch in HAIR)

    # The cap: every direction, from the crown down to the hairline.
    segs, rows = 24, 6
    cap = []
    for i in range(rows + 1):
        row = []
        for j in range(segs):
            th = -math.pi + 2 * math.pi * j / segs
            ph = hairline(th) * i / rows
            row.append(len(V))
            V.append(head_point(th, ph, 0.012 + 0.006 * i / rows))
            W.append({"Skull": 1.0})
        cap.append(row)
    for i in range(rows):
        for j in range(segs):
            k = (j + 1) % segs
            add_face([cap[i][j], cap[i + 1][j], cap[i + 1][k], cap[i][k]], [(0.5, 0.5)] * 4,
                     [shade() for _ in range(4)], 0)
    # The long hair: from the hairline on the sides and back, along the skull, then down.
    edge = 0.60
    n = 24
    ths = [edge + (2 * math.pi - 2 * edge) * c / n for c in range(n + 1)]
    ths = [th - 2 * math.pi if th > math.pi else th for th in ths]
    scalp_rows, drop_rows = 4, 10
    out_grid, in_grid = [], []
    for th in ths:
        side = abs(th) < 1.25
        z_end = (1.30 if side else 1.04) + rng.uniform(-0.05, 0.05)
        ph0, ph1 = hairline(th), 1.72
        pts = []
        for r in range(scalp_rows + 1):
            ph = lerp(ph0, ph1, r / scalp_rows)
            pts.append(head_point(th, ph, 0.018 + 0.01 * r / scalp_rows))
        top = pts[-1]
        r0 = math.hypot(top[0] - HEAD_C[0], top[1] - HEAD_C[1])
        for r in range(1, drop_rows + 1):
            z = lerp(top[2], z_end, (r / drop_rows) ** 1.2)
            clear = 0.0
            for zz in [z + 0.02 * s for s in range(0, 40)]:
                if zz > top[2]:
                    break
                rx, ry = body_extent(zz)
                clear = max(clear, 1 / math.sqrt((math.sin(th) / rx) ** 2 + (math.cos(th) / ry) ** 2))
            rad = max(r0 + 0.01 * r / drop_rows, clear + 0.015)
            # past the face's sides the hair falls behind the shoulders
            swing = smoothstep(0.85, 1.3, abs(th)) * (1 - smoothstep(2.2, 2.9, abs(th))) * smoothstep(0, 0.35, r / drop_rows)
            td = th + math.copysign(0.75, th) * swing
            rx, ry = body_extent(z)
            rad_d = max(rad, 1 / math.sqrt((math.sin(td) / rx) ** 2 + (math.cos(td) / ry) ** 2) + 0.015)
            pts.append((HEAD_C[0] + rad_d * math.sin(td), HEAD_C[1] - rad_d * math.cos(td), z))
        col_o, col_i = [], []
        for co in pts:
            col_o.append(len(V))
            V.append(co)
            W.append(hair_weights(th, co[2]))
            rr = math.hypot(co[0] - HEAD_C[0], co[1] - HEAD_C[1])
            k = max(0.0, rr - 0.012) / rr if rr > 0 else 1
            col_i.append(len(V))
            V.append((HEAD_C[0] + (co[0] - HEAD_C[0]) * k, HEAD_C[1] + (co[1] - HEAD_C[1]) * k, co[2]))
            W.append(hair_weights(th, co[2]))
        out_grid.append(col_o)
        in_grid.append(col_i)
    for c in range(n):
        for r in range(scalp_rows + drop_rows):
            o, i_ = out_grid, in_grid
            add_face([o[c][r], o[c][r + 1], o[c + 1][r + 1], o[c + 1][r]], [(0.5, 0.5)] * 4,
                     [shade() for _ in range(4)], 0)
            add_face([i_[c][r], i_[c + 1][r], i_[c + 1][r + 1], i_[c][r + 1]], [(0.5, 0.5)] * 4,
                     [tuple(ch * 0.7 for ch in HAIR)] * 4, 0)


# --- poses ---------------------------------------------------------------------------------
def hang_hair(pose, sway=0.0):
    """Back hair hangs: undo the pitch of the spine and head above it."""
    pitch = sum(pose.get(b, (0, 0, 0))[0] for b in ("Hips", "Spine", "Chest", "Neck", "Skull"))
    pose["HairBack"] = (-pitch * 0.9 + sway, 0, 0)
    pose["HairEnd"] = (sway * 0.6, 0, 0)
    return pose


def arms(pose, rx_l, rx_r, fore=-8, out=4, hand=-5):
    pose["UpperArm.L"] = (rx_l, -out, 0)
    pose["UpperArm.R"] = (rx_r, out, 0)
    pose["Forearm.L"] = pose["Forearm.R"] = (fore, 0, 0)
    pose["Hand.L"] = pose["Hand.R"] = (hand, 0, 0)
    return pose


def idle(t):
    w = 2 * math.pi * t / 3.0
    pose = {"offset": (0, 0, 0.004 * math.sin(2 * w)),
            "Hips": (0, 0, 2 * math.sin(w)),
            "Spine": (4 + 1.2 * math.sin(2 * w), 0, 0),
            "Chest": (3 + 1.0 * math.sin(2 * w), 0, -1.5 * math.sin(w)),
            "Neck": (4, 5, 0),
            "Skull": (1 + 2 * math.sin(w), 6, 4 * math.sin(w))}
    arms(pose, 3 + 1.5 * math.sin(w + 0.5), 3 - 1.5 * math.sin(w + 0.5))
    return hang_hair(pose, 2 * math.sin(w))


def walk(t):
    w = 2 * math.pi * t / 1.5
    pose = {"offset": (0, 0, -0.02 + 0.014 * math.cos(2 * w)),
            "Hips": (0, 2 * math.sin(w), 5 * math.sin(w)),
            "Spine": (8, 0, -3 * math.sin(w)),
            "Chest": (6, 0, -2 * math.sin(w)),
            "Neck": (12, 0, 0),
            "Skull": (16, 6, 0)}
    for side, ph in (("L", 0.0), ("R", math.pi)):
        pose[f"Thigh.{side}"] = (-18 * math.sin(w + ph), 0, 0)
        knee = 5 + 28 * max(0.0, math.cos(w + ph)) ** 1.5
        pose[f"Shin.{side}"] = (knee, 0, 0)
        pose[f"Foot.{side}"] = (-(-18 * math.sin(w + ph) + knee) * 0.6, 0, 0)
    arms(pose, 6 * math.sin(w), -6 * math.sin(w), fore=-10)
    return hang_hair(pose, 3 * math.sin(2 * w))


def turnaround(t):
    end = idle(0)
    body = 180 * (1 - ease((t - 0.45) / 1.25))
    lead = -65 * ease(t / 0.5) * (1 - ease((t - 0.9) / 0.9))
    pose = dict(end)
    pose["Hips"] = (end["Hips"][0], end["Hips"][1], end["Hips"][2] + body)
    pose["Neck"] = (end["Neck"][0], end["Neck"][1], lead * 0.45)
    pose["Skull"] = (end["Skull"][0], end["Skull"][1], end["Skull"][2] + lead * 0.55)
    return hang_hair(pose)


def reach(t):
    start = idle(0)
    a = ease(t / 1.2)
    b = ease((t - 0.2) / 1.2)
    pose = dict(start)
    pose["Spine"] = (lerp(4, 12, a), 0, 0)
    pose["Neck"] = (lerp(4, -4, a), 5, 0)
    pose["Skull"] = (lerp(1, -10, a), lerp(6, 10, a), 0)
    pose["UpperArm.L"] = (lerp(3, -78, a), lerp(-4, 9, a), 0)
    pose["UpperArm.R"] = (lerp(3, -66, b), lerp(4, -9, b), 0)
    pose["Forearm.L"] = (lerp(-8, -6, a), 0, 0)
    pose["Forearm.R"] = (lerp(-8, -14, b), 0, 0)
    pose["Hand.L"] = (lerp(-5, 18, a), 0, 0)
    pose["Hand.R"] = (lerp(-5, 22, b), 0, 0)
    return hang_hair(pose)


def attack(t):
    start = walk(0)
    start["offset"] = (0, 0, -0.01)
    stare = dict(start)
    for side in ("L", "R"):
        stare[f"Thigh.{side}"] = stare[f"Shin.{side}"] = stare[f"Foot.{side}"] = (0, 0, 0)
    stare["Hips"] = (0, 0, 0)
    stare["Spine"] = (11, 0, 0)
    stare["Chest"] = (5, 0, 0)
    stare["Neck"] = (-6, 6, 0)
    stare["Skull"] = (-8, 10, 0)
    arms(stare, -52, -44, fore=-30, out=0, hand=20)
    head = ease(t / 0.28)
    rest = ease((t - 0.15) / 0.85)
    pose = blend(start, stare, rest)
    for b in ("Neck", "Skull"):
        pose[b] = tuple(lerp(x, y, head) for x, y in zip(start[b], stare[b]))
    return hang_hair(pose)


# --- the short appearances (third level) ------------------------------------------------
# Forward (her facing, glTF +Z) is -Y in the armature's space.
def walk_along(t, speed, period=1.5):
    pose = walk(t * 1.5 / period)
    ox, oy, oz = pose["offset"]
    pose["offset"] = (ox, oy - speed * t, oz)
    return pose


def walk_past(t):
    return walk_along(t, 0.87)


def lean_out(t):
    pose = idle(0)
    a = ease(t / 0.7) * (1 - ease((t - 2.3) / 0.7))
    pose["Hips"] = (0, lerp(0, 22, a), lerp(0, -10, a))
    pose["Spine"] = (4, lerp(0, 8, a), 0)
    pose["Neck"] = (lerp(4, -4, a), lerp(5, -14, a), 0)
    pose["Skull"] = (lerp(1, -6, a), lerp(6, -18, a), 0)
    return hang_hair(pose)


def look_up(t):
    pose = idle(0)
    a = ease((t - 0.6) / 0.35)
    pose["Spine"] = (lerp(14, 6, a), 0, 0)
    pose["Neck"] = (lerp(34, -14, a), 0, 0)
    pose["Skull"] = (lerp(30, -16, a), lerp(0, 8, a), 0)
    arms(pose, 3, 3, fore=lerp(-4, -16, a))
    return hang_hair(pose)


def run_off(t):
    turn = ease(t / 0.45)
    run = max(0.0, t - 0.35)
    pose = walk(run * 1.5 / 0.6)
    ox, oy, oz = pose["offset"]
    pose["offset"] = (ox, oy + 2.4 * run * ease(run / 0.3), oz)
    hx, hy, hz = pose["Hips"]
    pose["Hips"] = (hx, hy, hz + 180 * turn)
    pose["Spine"] = (14, 0, pose["Spine"][2])
    arms(pose, 20 * math.sin(2 * math.pi * run / 0.6), -20 * math.sin(2 * math.pi * run / 0.6), fore=-40)
    return hang_hair(pose)


def walk_forward(t):
    if t < 5.0:
        return walk_along(t, 0.6, period=2.0)
    pose = walk_along(5.0, 0.6, period=2.0)
    end = dict(idle(0))
    end["offset"] = (0, pose["offset"][1], 0)
    return hang_hair(blend(pose, end, ease((t - 5.0) / 0.6)))


def ghost_end(t):
    pose = reach(min(t, 1.6))
    tilt = ease((t - 1.4) / 0.8)
    sx, sy, sz = pose["Skull"]
    pose["Skull"] = (sx, sy + 14 * tilt, sz + 6 * tilt)
    return hang_hair(pose)


def on_all_fours(pose, head_up, stride=0.0):
    pose["offset"] = (0, -0.25, -0.62)
    pose["Hips"] = (72, 0, 0)
    pose["Spine"] = (6, 0, 0)
    pose["Chest"] = (4, 0, 0)
    pose["Neck"] = (lerp(10, -46, head_up), 0, 0)
    pose["Skull"] = (lerp(8, -30, head_up), 0, 0)
    for side, sx in (("L", 1), ("R", -1)):
        swing = stride * sx
        pose[f"UpperArm.{side}"] = (-62 + 14 * swing, -6 * sx, 0)
        pose[f"Forearm.{side}"] = (-10, 0, 0)
        pose[f"Hand.{side}"] = (-30, 0, 0)
        pose[f"Thigh.{side}"] = (-10 - 12 * swing, 0, 0)
        pose[f"Shin.{side}"] = (95, 0, 0)
        pose[f"Foot.{side}"] = (-20, 0, 0)
    return pose


def crawling(t):
    return hang_hair(on_all_fours({}, 0.6, math.sin(2 * math.pi * t / 1.2)))


def crawl_end(t):
    stop = ease(t / 0.5)
    head = ease((t - 0.6) / 0.9)
    return hang_hair(on_all_fours({}, lerp(0.6, 1.0, head), (1 - stop) * math.sin(2 * math.pi * t / 1.2)))


def have_look(t):
    pose = idle(0)
    a = ease(t / 0.8)
    pose["Spine"] = (lerp(4, 14, a), 0, 0)
    pose["Neck"] = (lerp(4, 8, a), lerp(5, 18, a), 0)
    pose["Skull"] = (lerp(1, -4, a), lerp(6, 28, a), 0)
    return hang_hair(pose)


def mom_spring(t):
    crouch = ease(t / 0.35) * (1 - ease((t - 0.35) / 0.3))
    lunge = ease((t - 0.35) / 0.5)
    pose = reach(min(1.6, t * 2))
    pose["offset"] = (0, -0.8 * lunge, -0.18 * crouch)
    pose["Spine"] = (lerp(4, 24, max(crouch, lunge * 0.6)), 0, 0)
    pose["Neck"] = (lerp(4, -18, lunge), 5, 0)
    for side in ("L", "R"):
        pose[f"Thigh.{side}"] = (-30 * crouch, 0, 0)
        pose[f"Shin.{side}"] = (50 * crouch, 0, 0)
    return hang_hair(pose)


CAMEO_CLIPS = [("HollowmayWalk", 2.0, walk_past, False), ("HollowmayHeadAnim2", 3.0, lean_out, False),
               ("ghostlookup", 3.0, look_up, False), ("GhostRun2", 5.0, run_off, False),
               ("GhostWalkForward", 6.0, walk_forward, False), ("ghostEnd", 4.0, ghost_end, False),
               ("Crawling", 1.2, crawling, True), ("GhostCrawlEnd", 3.0, crawl_end, False),
               ("Ghostlook", 2.5, have_look, False), ("Take 001", 1.5, mom_spring, False)]

CLIPS = [("idle", 3.0, idle, True), ("walk", 1.5, walk, True), ("turnaround", 2.0, turnaround, False),
         ("reach", 1.6, reach, False), ("Attack", 1.2, attack, False)] + CAMEO_CLIPS


def main():
    kit.empty_scene()
    tex = os.path.join(os.path.dirname(OUT), ".ghost_face.png")
    os.makedirs(os.path.dirname(OUT), exist_ok=True)
    face_texture(tex)
    build_body()
    build_dress()
    build_head()
    build_hair()
    # Not "Hollowmay": scenes look her up by that name, and every instance would answer.
    ob = kit.mesh_object("GhostBody", V, F, UV, COL, MAT)
    ob.data.materials.append(kit.material("GhostBody", roughness=0.9, vertex_colors=True))
    ob.data.materials.append(kit.material("GhostFace", roughness=0.7, image_path=tex))
    arm = kit.armature("Armature", BONES)
    kit.skin_to(ob, arm, W)
    for name, seconds, fn, loop in CLIPS:
        kit.key_action(arm, name, int(round(seconds * kit.FPS)), fn, loop)
    kit.bpy.context.scene.frame_end = int(3.0 * kit.FPS)
    kit.export_glb(OUT)
    os.remove(tex)
    tris = sum(len(f) - 2 for f in F)
    print(f"ghost: {len(V)} vertices, {tris} triangles, {len(BONES)} joints -> {OUT}")


main()
