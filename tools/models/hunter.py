"""The hunter: a tall gaunt monster, stooped, with long arms, a long skull with one
glowing eye in its brow and a jaw of teeth. It is four models, one for each part the
level moves on its own:

    blender -b -P tools/models/hunter.py [-- OUT_DIR]   (default content/models)

  hunter_body.glb  legs, trunk, the left arm and the neck; clips walk, idle, attack
  hunter_head.glb  the skull and jaw;                     clip  MonsterHeadLook
  hunter_hand.glb  the right (striking) arm and claws;    clip  MonsterHitDoor
  hunter_eye.glb   the eye: a small ball that glows red   (no clips)

The body stands 2.12 m at the crown with the head on (2.35 m if it stood straight),
feet on the origin, facing glTF +Z. The parts are built where they sit on the body
and then moved so that each model's origin is its pivot on the body:

  head  origin = the body joint node "HunterHeadMount" (top of the neck)
  hand  origin = the body joint node "HunterArmMount" (the right shoulder)
  eye   origin = the head joint node "HunterEyeSocket" (the socket in the brow)

A part placed as a child of its mount node with no offset sits in place and follows
the body's clips; its own clip moves it from there. The hand's node "HunterClaw" (the
palm) is where the hand's colliders belong. Every node name starts with "Hunter", so
no instance answers to a name the game looks up.

Clips: walk 1.25 s loop (1.79 m/s at speed 1), idle 3 s loop, attack 1.3 s (the
right arm swings from over the head down and forward with a lunge), MonsterHeadLook
4 s loop (the head turns to each side and holds), MonsterHitDoor 1 s (the arm
rises and strikes forward, back at rest at the end so that it repeats cleanly).
Loops carry {"wrap": "loop"} in their animation's extras.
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

HEAD_PIVOT = (0.0, -0.24, 1.93)
ARM_PIVOT = (-0.24, -0.09, 1.79)

SKIN = (0.25, 0.23, 0.21)     # ash grey: dark, yet it reads in a torch beam
DARK = (0.16, 0.14, 0.13)
HORN = (0.09, 0.08, 0.06)


MOTTLE = kit.value_noise(4411)


def skin_colour(p, shade=1.0):
    m = MOTTLE(p)
    c = tuple(ch * (1 + 0.35 * m) * shade for ch in SKIN)
    stain = smoothstep(0.1, 0.7, m) * 0.6
    return tuple(lerp(a, b, stain) for a, b in zip(c, (0.11, 0.08, 0.07)))


# --- the body ------------------------------------------------------------------------------
BODY_BONES = [
    ("HunterHips", None, (0, 0, 1.02), (0, 0.02, 1.28)),
    ("HunterSpine", "HunterHips", (0, 0.02, 1.28), (0, 0.0, 1.50)),
    ("HunterChest", "HunterSpine", (0, 0.0, 1.50), (0, -0.08, 1.78)),
    ("HunterNeck", "HunterChest", (0, -0.10, 1.80), (0, -0.22, 1.92)),
    ("HunterHeadMount", "HunterNeck", HEAD_PIVOT, (HEAD_PIVOT[0], HEAD_PIVOT[1], HEAD_PIVOT[2] + 0.1)),
    ("HunterArmMount", "HunterChest", ARM_PIVOT, (ARM_PIVOT[0], ARM_PIVOT[1], ARM_PIVOT[2] + 0.1)),
    ("HunterShoulder.L", "HunterChest", (0.05, -0.08, 1.78), (0.24, -0.09, 1.79)),
    ("HunterUpperArm.L", "HunterShoulder.L", (0.24, -0.09, 1.79), (0.29, -0.06, 1.36)),
    ("HunterForearm.L", "HunterUpperArm.L", (0.29, -0.06, 1.36), (0.31, -0.12, 0.98)),
    ("HunterHand.L", "HunterForearm.L", (0.31, -0.12, 0.98), (0.32, -0.16, 0.64)),
]
for _side, _sx in (("L", 1), ("R", -1)):
    BODY_BONES += [
        (f"HunterThigh.{_side}", "HunterHips", (0.11 * _sx, 0, 1.06), (0.13 * _sx, -0.05, 0.58)),
        (f"HunterShin.{_side}", f"HunterThigh.{_side}", (0.13 * _sx, -0.05, 0.58), (0.13 * _sx, 0.05, 0.10)),
        (f"HunterFoot.{_side}", f"HunterShin.{_side}", (0.13 * _sx, 0.05, 0.10), (0.14 * _sx, -0.17, 0.02)),
    ]
BODY_SKINNED = [b[0] for b in BODY_BONES if "Mount" not in b[0]]


def arm_chain(p, sx, claw):
    """Shoulder to fingertips on side sx (1 left, -1 right); claw > 1 for the
    striking hand's longer claws. Returns the finger tip indices."""
    sh = p((0.24 * sx, -0.09, 1.79), (0.05, 0.05))
    el = p((0.29 * sx, -0.06, 1.36), (0.034, 0.034))
    wr = p((0.31 * sx, -0.12, 0.98), (0.026, 0.022))
    palm = p((0.315 * sx, -0.14, 0.90), (0.042, 0.016))
    tips = []
    links = [(sh, el), (el, wr), (wr, palm)]
    for k, (dx, dy) in enumerate(((0.020, -0.05), (0.008, -0.02), (-0.006, 0.01), (-0.018, 0.035))):
        length = (0.24 - 0.03 * abs(k - 1.2)) * claw
        knuckle = p((0.315 * sx + dx * sx, -0.14 + dy, 0.86), (0.011, 0.011))
        mid = p((0.318 * sx + dx * 1.2 * sx, -0.15 + dy * 1.3 - 0.02, 0.86 - length * 0.55), (0.008, 0.008))
        tip = p((0.32 * sx + dx * 1.3 * sx, -0.17 + dy * 1.4 - 0.05, 0.86 - length), (0.0025, 0.0025))
        links += [(palm, knuckle), (knuckle, mid), (mid, tip)]
        tips.append(tip)
    thumb0 = p((0.30 * sx, -0.17, 0.91), (0.01, 0.01))
    thumb1 = p((0.29 * sx, -0.23, 0.80), (0.003, 0.003))
    links += [(wr, thumb0), (thumb0, thumb1)]
    return sh, links


def ribs_and_spine(v):
    """Pushes ribs out of the chest and knobs out of the back."""
    x, y, z = v
    out = 0.0
    if 1.38 < z < 1.74 and abs(x) < 0.2:
        band = max(0.0, math.sin((z - 1.38) / 0.058 * math.pi)) ** 2
        out += 0.011 * band * smoothstep(0.02, 0.07, abs(x)) * (1 if y < 0.06 else 0.4)
    if y > 0 and abs(x) < 0.03 and 1.05 < z < 1.8:
        out += 0.012 * max(0.0, math.sin((z - 1.05) / 0.06 * math.pi)) ** 3 * (1 - abs(x) / 0.03)
    if 1.12 < z < 1.36 and y < 0 and abs(x) < 0.08:  # the starved belly
        out -= 0.012 * (1 - abs(x) / 0.08)
    return out


def build_body(part):
    skeleton = kit.Skeleton()
    pts, radii, edges, p = skeleton.points, skeleton.radii, skeleton.edges, skeleton.point

    pelvis = p((0, 0.0, 1.10), (0.11, 0.08))
    waist = p((0, 0.02, 1.30), (0.075, 0.06))
    chest_low = p((0, 0.0, 1.48), (0.135, 0.095))
    chest_high = p((0, -0.05, 1.68), (0.16, 0.105))
    neck0 = p((0, -0.10, 1.80), (0.07, 0.065))
    neck1 = p((0, -0.22, 1.93), (0.045, 0.045))
    edges += [(pelvis, waist), (waist, chest_low), (chest_low, chest_high), (chest_high, neck0), (neck0, neck1)]
    sh_l, links = arm_chain(p, 1, 1.15)
    edges += links + [(chest_high, sh_l)]
    for sx in (1, -1):   # shoulder blades, the pelvis's crests
        edges.append((chest_high, p((0.10 * sx, 0.07, 1.66), (0.06, 0.035))))
        edges.append((pelvis, p((0.12 * sx, -0.01, 1.16), (0.035, 0.03))))
    edges.append((chest_high, p(ARM_PIVOT, (0.05, 0.05))))   # the right shoulder; its arm is the hand model
    for sx in (1, -1):
        hip = p((0.11 * sx, 0, 1.05), (0.07, 0.07))
        thigh = p((0.125 * sx, -0.025, 0.82), (0.055, 0.058))
        knee = p((0.13 * sx, -0.05, 0.58), (0.045, 0.048))
        calf = p((0.13 * sx, 0.0, 0.36), (0.042, 0.046))
        ankle = p((0.13 * sx, 0.05, 0.10), (0.026, 0.028))
        heel = p((0.13 * sx, 0.09, 0.04), (0.02, 0.02))
        toe = p((0.14 * sx, -0.17, 0.02), (0.04, 0.014))
        edges += [(pelvis, hip), (hip, thigh), (thigh, knee), (knee, calf), (calf, ankle), (ankle, heel), (ankle, toe)]
        for dx in (-0.025, 0.0, 0.025):
            edges.append((toe, p((0.14 * sx + dx, -0.25, 0.008), (0.006, 0.005))))
    verts, faces = kit.skin_skeleton("HunterBodySkeleton", pts, radii, edges, root=chest_low, levels=1)
    normals = kit.vertex_normals(verts, faces)
    verts = [tuple(c + n * ribs_and_spine(v) for c, n in zip(v, nv)) for v, nv in zip(verts, normals)]

    def colour(_, v):
        x, y, z = v
        c = skin_colour(v)
        if abs(x) > 0.2 and z < 0.84:  # claws
            return tuple(lerp(a, b, smoothstep(0.8, 0.7, z)) for a, b in zip(c, HORN))
        if y < -0.2 and z < 0.03:        # toe claws
            return HORN
        if 1.38 < z < 1.74 and abs(x) < 0.2:
            groove = 1 - max(0.0, math.sin((z - 1.38) / 0.058 * math.pi))
            return tuple(ch * (1 - 0.45 * groove * smoothstep(0.02, 0.07, abs(x))) for ch in c)
        if z < 0.14:
            return tuple(ch * 0.7 for ch in c)
        return c

    part.add(verts, faces, colour, kit.bone_weights(BODY_BONES, BODY_SKINNED))


# --- the head -------------------------------------------------------------------------------
HEAD_C = (0.0, -0.30, 2.04)
EYE_PH = 1.25
MOUTH_PH = 2.0


def bump(th, ph, th0, ph0, sth, sph):
    return math.exp(-((th - th0) / sth) ** 2 - ((ph - ph0) / sph) ** 2)


def head_point(th, ph):
    """th from the front (-Y) round, ph from the top down."""
    n = (math.sin(ph) * math.sin(th), -math.sin(ph) * math.cos(th), math.cos(ph))
    front = max(0.0, math.cos(th))
    back = max(0.0, -math.cos(th))
    rx = 0.10 * (1 - 0.32 * max(0.0, -math.cos(ph)) ** 1.4)        # narrow jaw
    ry = 0.14 + 0.10 * back * max(0.0, math.sin(ph)) ** 0.5         # a long skull behind
    rz = 0.125 + 0.03 * back * max(0.0, math.sin(ph)) ** 0.5
    d = 0.0
    d -= 0.04 * bump(th, ph, 0.0, EYE_PH, 0.34, 0.2)                # the one socket
    d += 0.026 * bump(th, ph, 0.0, EYE_PH - 0.3, 0.55, 0.1)         # a heavy brow over it
    d += 0.014 * (bump(th, ph, 0.85, 1.6, 0.18, 0.16) + bump(th, ph, -0.85, 1.6, 0.18, 0.16))   # cheekbones
    d -= 0.02 * (bump(th, ph, 0.75, 1.95, 0.25, 0.25) + bump(th, ph, -0.75, 1.95, 0.25, 0.25))   # hollow cheeks
    d -= 0.035 * bump(th, ph, 0.0, MOUTH_PH + 0.05, 0.8, 0.09) * front   # the gaping mouth
    x = HEAD_C[0] + (rx + d) * n[0]
    y = HEAD_C[1] + (ry + d) * n[1]
    z = HEAD_C[2] + (rz + d) * n[2]
    # the long jaw hangs forward and down
    jaw = smoothstep(MOUTH_PH - 0.1, 2.9, ph) * front ** 0.7
    return (x, y - 0.05 * jaw, z - 0.07 * jaw)


def eye_point():
    """Where the eye sits: in its socket, a little behind the brow's front."""
    x, y, z = head_point(0.0, EYE_PH)
    return (x, y - 0.012, z)


EYE_AT = eye_point()
HEAD_BONES = [
    ("HunterSkull", None, HEAD_PIVOT, (HEAD_PIVOT[0], HEAD_PIVOT[1], HEAD_PIVOT[2] + 0.1)),
    ("HunterJaw", "HunterSkull", (0, -0.27, 2.0), (0, -0.42, 1.90)),
    ("HunterEyeSocket", "HunterSkull", EYE_AT, (EYE_AT[0], EYE_AT[1], EYE_AT[2] + 0.05)),
]


def build_head(part):
    segs, rings = 40, 26
    verts, faces = [], []
    grid = []
    for i in range(rings + 1):
        ph = math.pi * i / rings
        row = []
        for j in range(segs):
            th = -math.pi + 2 * math.pi * j / segs
            if i in (0, rings) and j > 0:
                row.append(row[0])
                continue
            row.append(len(verts))
            verts.append(head_point(th, ph))
        grid.append(row)
    for i in range(rings):
        for j in range(segs):
            k = (j + 1) % segs
            f = [grid[i][j], grid[i + 1][j], grid[i + 1][k], grid[i][k]]
            f = [v for n, v in enumerate(f) if v not in f[:n]]
            if len(f) >= 3:
                faces.append(f)
    ths = {}
    for i in range(rings + 1):
        for j in range(segs):
            ths[grid[i][j]] = (-math.pi + 2 * math.pi * j / segs, math.pi * i / rings)

    def colour(i, v):
        th, ph = ths[i]
        c = skin_colour(v, 1.05)
        socket = bump(th, ph, 0.0, EYE_PH, 0.3, 0.18)
        c = tuple(lerp(a, 0.02, smoothstep(0.2, 0.7, socket)) for a in c)
        mouth = bump(th, ph, 0.0, MOUTH_PH, 0.7, 0.05) * (1 if math.cos(th) > 0 else 0)
        c = tuple(lerp(a, b, smoothstep(0.3, 0.8, mouth)) for a, b in zip(c, (0.07, 0.015, 0.015)))
        return c

    def weight(i, _):
        th, ph = ths[i]
        lower = smoothstep(MOUTH_PH - 0.04, MOUTH_PH + 0.12, ph) * smoothstep(-0.2, 0.4, math.cos(th))
        return {"HunterJaw": lower, "HunterSkull": 1 - lower}

    part.add(verts, faces, colour, weight)
    build_teeth(part)


def outward(f, corners, centre):
    """The face's corner order turned so that its normal points away from centre."""
    a, b, c = (corners[i] for i in f)
    u = [b[i] - a[i] for i in range(3)]
    w = [c[i] - a[i] for i in range(3)]
    n = (u[1] * w[2] - u[2] * w[1], u[2] * w[0] - u[0] * w[2], u[0] * w[1] - u[1] * w[0])
    d = sum(n[i] * (a[i] - centre[i]) for i in range(3))
    return f if d > 0 else [f[0], f[2], f[1]]


def build_teeth(part):
    """Two rows of thin pale fangs along the mouth, upper pointing down, lower up."""
    rng = random.Random(31)
    verts, faces, bones = [], [], []
    for row, (ph, sign, bone) in enumerate(((MOUTH_PH - 0.055, -1, "HunterSkull"), (MOUTH_PH + 0.06, 1, "HunterJaw"))):
        n = 13
        for k in range(n):
            th = -0.8 + 1.6 * (k + 0.5) / n + rng.uniform(-0.03, 0.03)
            size = (0.021 if abs(th) > 0.25 else 0.028) * rng.uniform(0.8, 1.2)
            base = head_point(th, ph)
            a = head_point(th - 0.05, ph)
            b = head_point(th + 0.05, ph)
            inward = tuple((base[i] - HEAD_C[i]) * -0.08 for i in range(3))
            c = tuple(base[i] + inward[i] for i in range(3))
            tip = (base[0], base[1] - 0.004, base[2] + sign * size)
            i0 = len(verts)
            corners = [a, b, c, tip]
            centre = [sum(q[i] for q in corners) / 4 for i in range(3)]
            verts += corners
            for f in ([0, 1, 3], [1, 2, 3], [2, 0, 3], [0, 2, 1]):
                faces.append([i0 + i for i in outward(f, corners, centre)])
            bones += [bone] * 4
    tooth = (0.78, 0.74, 0.62)
    base = len(part.V)
    for v, bone in zip(verts, bones):
        part.V.append(v)
        part.W.append({bone: 1.0})
    for f in faces:
        part.F.append([base + i for i in f])
        part.COL.extend([tooth] * len(f))


# --- the striking arm ------------------------------------------------------------------------
HAND_BONES = [
    ("HunterUpperArm.R", None, ARM_PIVOT, (-0.29, -0.06, 1.36)),
    ("HunterForearm.R", "HunterUpperArm.R", (-0.29, -0.06, 1.36), (-0.31, -0.12, 0.98)),
    ("HunterHand.R", "HunterForearm.R", (-0.31, -0.12, 0.98), (-0.32, -0.17, 0.60)),
    ("HunterClaw", "HunterHand.R", (-0.32, -0.17, 0.74), (-0.32, -0.17, 0.84)),
]


def build_hand(part):
    skeleton = kit.Skeleton()
    pts, radii, edges, p = skeleton.points, skeleton.radii, skeleton.edges, skeleton.point

    sh, links = arm_chain(p, -1, 1.25)
    edges += links
    verts, faces = kit.skin_skeleton("HunterHandSkeleton", pts, radii, edges, root=sh, levels=1)

    def colour(_, v):
        c = skin_colour(v)
        return tuple(lerp(a, b, smoothstep(0.8, 0.66, v[2])) for a, b in zip(c, HORN))

    part.add(verts, faces, colour, kit.bone_weights(HAND_BONES, ["HunterUpperArm.R", "HunterForearm.R", "HunterHand.R"]))


# --- the eye -------------------------------------------------------------------------------
def build_eye():
    verts, faces = kit.sphere((0, 0, 0), (0.03, 0.03, 0.03))
    ob = kit.mesh_object("HunterEyeBall", verts, faces)
    ob.data.materials.append(kit.material("HunterEyeGlow", color=(1.0, 0.0, 0.0), roughness=0.3))
    return ob


# --- poses ---------------------------------------------------------------------------------
def body_idle(t):
    w = 2 * math.pi * t / 3.0
    breath = math.sin(w)
    return {
        "offset": (0, 0, -0.015 + 0.006 * math.sin(2 * w)),
        "HunterHips": (4, 0, 2 * math.sin(w)),
        "HunterSpine": (16 + 2 * breath, 0, 0),
        "HunterChest": (16 + 2.5 * breath, 0, -2 * math.sin(w)),
        "HunterNeck": (-27, 0, 0),
        "HunterThigh.L": (-8, 0, 0), "HunterThigh.R": (-2, 0, 0),
        "HunterShin.L": (14, 0, 0), "HunterShin.R": (8, 0, 0),
        "HunterFoot.L": (-8, 0, 0), "HunterFoot.R": (-8, 0, 0),
        "HunterUpperArm.L": (-6 + 2 * math.sin(w + 1), -4, 0),
        "HunterForearm.L": (-10, 0, 0),
        "HunterHand.L": (-8 + 4 * max(0.0, math.sin(3 * w)) ** 4, 0, 0),
        "HunterArmMount": (-6 - 2 * math.sin(w + 1), 4, 0),
    }


def body_walk(t):
    w = 2 * math.pi * t / 1.25
    pose = {
        "offset": (0, 0, -0.045 + 0.025 * math.cos(2 * w)),
        "HunterHips": (6, 3 * math.sin(w), 7 * math.sin(w)),
        "HunterSpine": (18, 0, -4 * math.sin(w)),
        "HunterChest": (14, 0, -5 * math.sin(w)),
        "HunterNeck": (-29, 0, 2 * math.sin(w)),
        "HunterUpperArm.L": (16 * math.sin(w + math.pi) - 4, -6, 0),
        "HunterForearm.L": (-14 - 8 * max(0.0, math.sin(w + math.pi)), 0, 0),
        "HunterHand.L": (-6, 0, 0),
        "HunterArmMount": (16 * math.sin(w) - 4, 6, 0),
    }
    for side, ph in (("L", 0.0), ("R", math.pi)):
        swing = -34 * math.sin(w + ph) - 6
        knee = 10 + 45 * max(0.0, math.cos(w + ph)) ** 1.5
        pose[f"HunterThigh.{side}"] = (swing, 0, 0)
        pose[f"HunterShin.{side}"] = (knee, 0, 0)
        pose[f"HunterFoot.{side}"] = (-(swing + knee) * 0.55, 0, 0)
    return pose


def body_attack(t):
    rest = body_idle(0)
    wind = dict(rest)
    wind.update({
        "offset": (0, 0.06, -0.02),
        "HunterSpine": (-2, 0, -10), "HunterChest": (0, 0, -28), "HunterNeck": (-20, 0, 12),
        "HunterArmMount": (-165, 25, 0), "HunterUpperArm.L": (25, -20, 0),
        "HunterThigh.L": (-18, 0, 0), "HunterShin.L": (22, 0, 0), "HunterFoot.L": (-4, 0, 0),
    })
    strike = dict(rest)
    strike.update({
        "offset": (0, -0.34, -0.12),
        "HunterHips": (14, 0, 6), "HunterSpine": (20, 0, 10), "HunterChest": (14, 0, 26),
        "HunterNeck": (-28, 0, -8),
        "HunterArmMount": (-122, 6, 0), "HunterUpperArm.L": (30, -25, 0), "HunterForearm.L": (-30, 0, 0),
        "HunterThigh.L": (-42, 0, 0), "HunterShin.L": (38, 0, 0), "HunterFoot.L": (6, 0, 0),
        "HunterThigh.R": (18, 0, 0), "HunterShin.R": (30, 0, 0), "HunterFoot.R": (-30, 0, 0),
    })
    if t < 0.45:
        return kit.blend(rest, wind, kit.ease(t / 0.45))
    if t < 0.68:
        return kit.blend(wind, strike, kit.ease((t - 0.45) / 0.23) ** 0.7)
    if t < 0.85:
        return strike
    return kit.blend(strike, rest, kit.ease((t - 0.85) / 0.45))


def head_look(t):
    w = 2 * math.pi * t / 4.0
    s = max(-1.0, min(1.0, 1.5 * math.sin(w)))
    return {
        "HunterSkull": (2 * math.sin(2 * w + 0.6), 5 * math.sin(w), 55 * s),
        "HunterJaw": (9 + 12 * max(0.0, math.sin(3 * w + 0.3)) ** 3, 0, 0),
    }


def hand_hit(t):
    rest = {"HunterUpperArm.R": (-6, 4, 0), "HunterForearm.R": (-10, 0, 0), "HunterHand.R": (-8, 0, 0)}
    raised = {"HunterUpperArm.R": (-125, 16, 0), "HunterForearm.R": (-85, 0, 0), "HunterHand.R": (-20, 0, 0)}
    struck = {"HunterUpperArm.R": (-84, 6, 0), "HunterForearm.R": (-4, 0, 0), "HunterHand.R": (12, 0, 0)}
    if t < 0.4:
        return kit.blend(rest, raised, kit.ease(t / 0.4))
    if t < 0.55:
        return kit.blend(raised, struck, kit.ease((t - 0.4) / 0.15) ** 0.6)
    if t < 0.65:
        return struck
    return kit.blend(struck, rest, kit.ease((t - 0.65) / 0.35))


def fresh_scene():
    kit.empty_scene()


def export(name, arm, clips, wraps):
    for clip, seconds, fn, loop in clips:
        frames = kit.loop_frames(seconds) if loop else int(round(seconds * kit.FPS))
        kit.key_action(arm, clip, frames, fn, loop)
    kit.bpy.context.scene.frame_end = int(max(c[1] for c in clips) * kit.FPS)
    path = os.path.join(OUT_DIR, name)
    kit.export_glb(path)
    kit.patch_glb(path, kit.clip_extras(wraps=wraps))
    return path


def main():
    os.makedirs(OUT_DIR, exist_ok=True)

    fresh_scene()
    body = kit.Part()
    build_body(body)
    _, arm = body.build("HunterBody", BODY_BONES, (0, 0, 0), "HunterSkin")
    path = export("hunter_body.glb", arm, [("walk", 1.25, body_walk, True), ("idle", 3.0, body_idle, True),
                                           ("attack", 1.3, body_attack, False)], {"walk": "loop", "idle": "loop"})
    print(f"hunter body: {len(body.V)} vertices, {sum(len(f) - 2 for f in body.F)} triangles -> {path}")

    fresh_scene()
    head = kit.Part()
    build_head(head)
    _, arm = head.build("HunterHead", HEAD_BONES, HEAD_PIVOT, "HunterHeadSkin")
    path = export("hunter_head.glb", arm, [("MonsterHeadLook", 4.0, head_look, True)], {"MonsterHeadLook": "loop"})
    print(f"hunter head: {len(head.V)} vertices, {sum(len(f) - 2 for f in head.F)} triangles -> {path}")

    fresh_scene()
    hand = kit.Part()
    build_hand(hand)
    _, arm = hand.build("HunterArm", HAND_BONES, ARM_PIVOT, "HunterArmSkin")
    path = export("hunter_hand.glb", arm, [("MonsterHitDoor", 1.0, hand_hit, False)], {})
    print(f"hunter hand: {len(hand.V)} vertices, {sum(len(f) - 2 for f in hand.F)} triangles -> {path}")

    fresh_scene()
    build_eye()
    path = os.path.join(OUT_DIR, "hunter_eye.glb")
    kit.export_glb(path)
    kit.patch_glb(path, kit.glow({"HunterEyeGlow": 30.0}))
    print(f"hunter eye -> {path}")


main()
