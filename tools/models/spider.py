"""A big spider: a hairy dark body the size of a dog's, a swollen abdomen with pale
markings, eight long banded legs arched high over it (1.6 m across), fangs and a
cluster of eyes that catch the light.

    blender -b -P tools/models/spider.py [-- OUT.glb]     (default content/models/spider.glb)

Feet on the origin's floor, facing glTF +Z; the body rides ~0.3 m up. 28 joints,
every node named "Spider...".

Clips:
  walk        0.75 s loop alternating four-and-four gait, 0.75 m/s at speed 1 (the level's
                     SpiderSpeed plays it at 2)
  SpiderMove  1.25 s loop the threat: it rears, lifts and waves its front legs, fangs
                     working, while the other legs shuffle (SpiderWalkSpeed plays it at 1.5)
  SpiderWalk2 3 s    it runs away: turns round on the spot (0.6 s) and scuttles off the way
                     it came at 1.2 m/s, ending ~2.8 m behind its origin (holds there)
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import figure_kit as kit  # noqa: E402
from figure_kit import lerp, smoothstep  # noqa: E402

ROOT = os.path.abspath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
argv = sys.argv[sys.argv.index("--") + 1:] if "--" in sys.argv else []
OUT = os.path.abspath(argv[0]) if argv else os.path.join(ROOT, "content", "models", "spider.glb")

MOTTLE = kit.value_noise(3301)
BROWN = (0.15, 0.10, 0.07)
PALE = (0.46, 0.40, 0.31)

THORAX = (0.0, -0.10, 0.31)
ABDOMEN = (0.0, 0.25, 0.40)
LEG_ANGLES = [32, 68, 108, 146]      # degrees from the front, per pair


def leg_points(sx, k):
    a = math.radians(LEG_ANGLES[k])
    d = (math.sin(a) * sx, -math.cos(a), 0.0)
    reach = [0.80, 0.78, 0.74, 0.82][k]
    attach = (THORAX[0] + 0.10 * d[0], THORAX[1] + 0.11 * d[1], THORAX[2] - 0.01)
    knee = (attach[0] + d[0] * reach * 0.38, attach[1] + d[1] * reach * 0.38, 0.62)
    ankle = (attach[0] + d[0] * reach * 0.78, attach[1] + d[1] * reach * 0.78, 0.16)
    tip = (attach[0] + d[0] * reach, attach[1] + d[1] * reach, 0.0)
    return attach, knee, ankle, tip


def leg_name(sx, k):
    return f"SpiderLeg{'L' if sx > 0 else 'R'}{k + 1}"


BONES = [
    ("SpiderBody", None, (0, 0.04, THORAX[2]), (0, -0.24, THORAX[2])),
    ("SpiderAbdomen", "SpiderBody", (0, 0.05, 0.36), (0, 0.48, 0.42)),
    ("SpiderFang.L", "SpiderBody", (0.03, -0.24, 0.30), (0.035, -0.28, 0.20)),
    ("SpiderFang.R", "SpiderBody", (-0.03, -0.24, 0.30), (-0.035, -0.28, 0.20)),
]
for _sx in (1, -1):
    for _k in range(4):
        _a, _kn, _an, _t = leg_points(_sx, _k)
        _n = leg_name(_sx, _k)
        BONES += [(_n + "a", "SpiderBody", _a, _kn), (_n + "b", _n + "a", _kn, _an), (_n + "c", _n + "b", _an, _t)]


def hairy(p, base=BROWN):
    m = MOTTLE(p)
    return tuple(ch * (1 + 0.5 * m) for ch in base)


def build_body(part):
    # the thorax and abdomen as shaped balls, with a pale pattern on the abdomen's back
    verts, faces = kit.sphere(THORAX, (0.13, 0.16, 0.085), 20, 12)
    part.add(verts, faces, lambda i, v: hairy(v), lambda i, v: {"SpiderBody": 1.0})
    verts, faces = kit.sphere(ABDOMEN, (0.19, 0.27, 0.17), 24, 16)

    def abdomen_colour(i, v):
        x, y, z = v
        u = (y - ABDOMEN[1]) / 0.27
        mark = 0.0
        if z > ABDOMEN[2] + 0.05:
            if -0.6 < u < 0.7:   # a stripe down the back
                mark = 1 - smoothstep(0.02, 0.04, abs(x))
            for c in (-0.45, -0.05, 0.35):   # chevrons
                if abs(x) < 0.14 and u > c:
                    mark = max(mark, 1 - smoothstep(0.015, 0.035, abs(abs(x) * 1.2 - (u - c) * 0.35 - 0.02)))
        return tuple(lerp(a, b, mark * 0.85) for a, b in zip(hairy(v), PALE))

    def abdomen_weight(i, v):
        t = smoothstep(0.02, 0.14, v[1])
        return {"SpiderAbdomen": t, "SpiderBody": 1 - t}
    part.add(verts, faces, abdomen_colour, abdomen_weight)


def build_legs(part):
    skeleton = kit.Skeleton()
    pts, radii, edges = skeleton.points, skeleton.radii, skeleton.edges

    def p(co, r):
        return skeleton.point(co, (r, r))
    for sx in (1, -1):
        for k in range(4):
            a, kn, an, t = leg_points(sx, k)
            ia, ik, ian, it = p(a, 0.032), p(kn, 0.026), p(an, 0.016), p(t, 0.005)
            mid = p(tuple(lerp(a[i], kn[i], 0.5) for i in range(3)), 0.03)
            edges += [(ia, mid), (mid, ik), (ik, ian), (ian, it)]
    # fangs and the palps beside them
    for sx in (1, -1):
        base = p((0.03 * sx, -0.235, 0.30), 0.022)
        edges.append((base, p((0.035 * sx, -0.28, 0.21), 0.006)))
        palp = p((0.06 * sx, -0.22, 0.29), 0.014)
        palp_knee = p((0.09 * sx, -0.34, 0.24), 0.011)
        edges += [(palp, palp_knee), (palp_knee, p((0.08 * sx, -0.40, 0.12), 0.008))]
    verts, faces = kit.skin_skeleton("SpiderLegs", pts, radii, edges, root=0, levels=1)
    names = [b[0] for b in BONES if b[0] != "SpiderAbdomen"]
    joints = [leg_points(sx, k)[1:3] for sx in (1, -1) for k in range(4)]

    def colour(i, v):
        c = hairy(v)
        band = max(max(0.0, 1 - math.dist(v, j) / 0.05) for pair in joints for j in pair)
        return tuple(lerp(a, b, 0.7 * band) for a, b in zip(c, PALE))
    part.add(verts, faces, colour, kit.bone_weights(BONES, names))


def build_eyes(part):
    spots = [(0.025, -0.245, 0.355, 0.016), (-0.025, -0.245, 0.355, 0.016), (0.06, -0.228, 0.35, 0.01),
             (-0.06, -0.228, 0.35, 0.01), (0.04, -0.215, 0.385, 0.009), (-0.04, -0.215, 0.385, 0.009),
             (0.075, -0.2, 0.37, 0.007), (-0.075, -0.2, 0.37, 0.007)]
    for x, y, z, r in spots:
        verts, faces = kit.sphere((x, y, z), (r, r, r), 10, 6)
        part.add(verts, faces, lambda i, v: (1, 1, 1), lambda i, v: {"SpiderBody": 1.0})


# --- clips -----------------------------------------------------------------------------------
def stride(phase, lift_deg, swing_deg):
    """A leg's (swing, lift) at a phase 0..1: back along the ground, then up and forward."""
    if phase < 0.5:   # stance: sweeps back on the ground
        return swing_deg * (1 - 4 * phase), 0.0
    u = (phase - 0.5) / 0.5   # swing: lifts and returns to the front
    return swing_deg * (-1 + 2 * kit.ease(u)), lift_deg * math.sin(math.pi * u)


def leg_pose(pose, sx, k, swing, lift, bend=0.0):
    n = leg_name(sx, k)
    # forward swing turns a left leg about -Z, a right leg about +Z; lifting a left leg is -Y
    pose[n + "a"] = (0, -sx * lift, -sx * swing)
    pose[n + "b"] = (0, sx * (lift * 0.5 + bend), 0)
    pose[n + "c"] = (0, sx * bend * 0.6, 0)


def walk(t):
    w = t / 0.75
    pose = {"offset": (0, 0, 0.015 * math.cos(4 * math.pi * w)),
            "SpiderBody": (0, 2 * math.sin(2 * math.pi * w), 2 * math.sin(2 * math.pi * w)),
            "SpiderAbdomen": (4 * math.sin(4 * math.pi * w), 0, -3 * math.sin(2 * math.pi * w)),
            "SpiderFang.L": (6 * math.sin(6 * math.pi * w), 0, 0), "SpiderFang.R": (6 * math.sin(6 * math.pi * w + 1), 0, 0)}
    for sx in (1, -1):
        for k in range(4):
            group = (k + (0 if sx > 0 else 1)) % 2
            phase = (w + 0.5 * group + 0.06 * k) % 1.0
            swing, lift = stride(phase, 22, 14)
            leg_pose(pose, sx, k, swing * (1 if k < 2 else 0.8), lift)
    return pose


def spider_move(t):
    w = t / 1.25
    s = math.sin(2 * math.pi * w)
    pose = {"offset": (0, 0.02, 0.06 + 0.02 * s),
            "SpiderBody": (-14 + 3 * s, 0, 4 * math.sin(4 * math.pi * w)),
            "SpiderAbdomen": (10 + 4 * math.sin(4 * math.pi * w), 0, 0),
            "SpiderFang.L": (-20 + 18 * max(0.0, math.sin(4 * math.pi * w)), 0, -10),
            "SpiderFang.R": (-20 + 18 * max(0.0, math.sin(4 * math.pi * w + 0.7)), 0, 10)}
    for sx in (1, -1):
        # the front pair high and pawing the air, out of step with each other
        wave = math.sin(2 * math.pi * w + (0 if sx > 0 else math.pi))
        leg_pose(pose, sx, 0, 10 + 12 * wave, 48 + 10 * wave, bend=-18 - 12 * wave)
        for k in (1, 2, 3):
            phase = (w * 2 + 0.5 * ((k + (0 if sx > 0 else 1)) % 2)) % 1.0
            swing, lift = stride(phase, 10, 5)
            leg_pose(pose, sx, k, swing, lift + (12 if k == 3 else 4), bend=-6 if k == 3 else 0)
    return pose


def spider_walk2(t):
    turn = kit.ease(t / 0.6)
    run = max(0.0, t - 0.5)
    gone = 1.2 * run - 0.1 * (1 - math.exp(-run / 0.1))   # up to speed in a few steps
    pose = walk((t * 1.6) % 0.75)
    bounce = pose["offset"][2]
    rx, ry, rz = pose["SpiderBody"]
    pose["offset"] = (0, max(0.0, gone), bounce)
    pose["SpiderBody"] = (rx, ry, rz + 180 * turn)
    return pose


CLIPS = [("walk", 0.75, walk, True), ("SpiderMove", 1.25, spider_move, True),
         ("SpiderWalk2", 3.0, spider_walk2, False)]


def build_spider(clips):
    """The spider in an empty scene with `clips` keyed; (body part, eyes part)."""
    kit.empty_scene()
    part = kit.Part()
    build_body(part)
    build_legs(part)
    eyes = kit.Part()
    build_eyes(eyes)
    ob, arm = part.build("SpiderBodyMesh", BONES, (0, 0, 0), "SpiderHide")
    glint = kit.mesh_object("SpiderEyes", eyes.V, eyes.F, None, eyes.COL)
    glint.data.materials.append(kit.material("SpiderEyeGlow", color=(0.6, 0.08, 0.05), roughness=0.2))
    kit.skin_to(glint, arm, eyes.W)
    for name, seconds, fn, loop in clips:
        frames = kit.loop_frames(seconds) if loop else int(round(seconds * kit.FPS))
        kit.key_action(arm, name, frames, fn, loop)
    kit.bpy.context.scene.frame_end = int(3.0 * kit.FPS)
    return part, eyes


def main():
    part, eyes = build_spider(CLIPS)
    kit.export_glb(OUT)
    kit.patch_glb(OUT, kit.clip_extras(wraps={"walk": "loop", "SpiderMove": "loop"}))
    kit.patch_glb(OUT, kit.glow({"SpiderEyeGlow": 4.0}))
    print(f"spider: {len(part.V) + len(eyes.V)} vertices, {sum(len(f) - 2 for f in part.F + eyes.F)} triangles, "
          f"{len(BONES)} joints -> {OUT}")


if __name__ == "__main__":
    main()
