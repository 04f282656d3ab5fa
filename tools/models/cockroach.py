"""A big cockroach, 7 cm long: a glossy dark red-brown shell, six spiny legs, long
antennae. Four clips, each a different dash across the floor from where it stands.

    blender -b -P tools/models/cockroach.py [-- OUT.glb]    (default content/models/cockroach.glb)

It stands on the origin facing glTF +Z. The clips move it from the origin over the
floor (turning as it goes) and hold it where the run ends. Every node is named
"Cockroach...".

Clips (once, each ~0.8 m/s with the legs scuttling at 12 steps a second):
  KackerlackaAnim   2.2 s  straight ahead, weaving a little: ends ~1.7 m in front
  KackerlackaAnim2  2.2 s  a curve to its left: ends ~1.1 m ahead, ~0.9 m to its left, turned ~100 deg
  KackerlackaAnim3  2.2 s  a curve to its right (the mirror of Anim2, wider)
  KackerlackaAnim4  2.4 s  a short dash ahead, a freeze (antennae twitching), then it doubles back
                           to its right: ends ~0.4 m ahead, ~1.1 m to its right
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import figure_kit as kit  # noqa: E402
from figure_kit import lerp, smoothstep  # noqa: E402

OUT = kit.out_path("cockroach")
SHELL = (0.3, 0.12, 0.045)
LEG = (0.12, 0.05, 0.025)
Z = 0.006          # the body's underside above the floor
STEP_HZ = 12.0

# legs: (attach y, foot angle from the front in degrees, reach) per pair
LEGS = [(-0.014, 45, 0.026), (-0.002, 100, 0.03), (0.01, 145, 0.042)]


def leg_name(sx, k):
    return f"CockroachLeg{'L' if sx > 0 else 'R'}{k + 1}"


BONES = [("CockroachBody", None, (0, 0.02, Z + 0.008), (0, -0.02, Z + 0.008)),
         ("CockroachAntenna.L", "CockroachBody", (0.004, -0.036, Z + 0.006), (0.016, -0.065, Z + 0.01)),
         ("CockroachAntenna.R", "CockroachBody", (-0.004, -0.036, Z + 0.006), (-0.016, -0.065, Z + 0.01))]
for _sx in (1, -1):
    for _k, (_y, _a, _r) in enumerate(LEGS):
        _t = math.radians(_a)
        BONES.append((leg_name(_sx, _k), "CockroachBody", (0.006 * _sx, _y, Z + 0.006),
                      (0.006 * _sx + math.sin(_t) * _r * _sx, _y - math.cos(_t) * _r, 0.0)))
SHINE = kit.value_noise(4501)


def build(part):
    body = kit.constant({"CockroachBody": 1.0})

    def shell(i, v):
        stripe = 1 - smoothstep(0.0, 0.0025, abs(v[0])) if v[2] > Z + 0.01 else 0.0   # the wing seam
        c = tuple(ch * (1 + 0.25 * SHINE((v[0] * 40, v[1] * 40, 0))) for ch in SHELL)
        return tuple(ch * (1 - 0.6 * stripe) for ch in c)
    verts, faces = kit.sphere((0, 0.006, Z + 0.008), (0.017, 0.033, 0.0075), 12, 6)
    part.add(verts, faces, shell, body)
    verts, faces = kit.sphere((0, -0.027, Z + 0.008), (0.011, 0.008, 0.005), 10, 5)   # the pronotum
    part.add(verts, faces, lambda i, v: tuple(ch * 0.8 for ch in SHELL), body)
    verts, faces = kit.sphere((0, -0.036, Z + 0.005), (0.005, 0.004, 0.004), 8, 4)   # the head
    part.add(verts, faces, lambda i, v: (0.05, 0.025, 0.015), body)
    for side in ("L", "R"):
        b = [x for x in BONES if x[0] == f"CockroachAntenna.{side}"][0]
        mid = tuple(lerp(h, t, 0.5) for h, t in zip(b[2], b[3]))
        tip = (b[3][0] * 1.9, b[3][1] - 0.02, b[3][2] - 0.004)
        for a, c in ((b[2], mid), (mid, tip)):
            verts, faces = kit.rod(a, c, 0.0008, segs=3)
            part.add(verts, faces, kit.constant(LEG), kit.constant({b[0]: 1.0}))
    for sx in (1, -1):
        for k in range(3):
            name = leg_name(sx, k)
            _, _, head, tail = [x for x in BONES if x[0] == name][0]
            knee = (lerp(head[0], tail[0], 0.45), lerp(head[1], tail[1], 0.45), Z + 0.009)
            for a, c, r in ((head, knee, 0.0016), (knee, tail, 0.001)):
                verts, faces = kit.rod(a, c, r, segs=4)
                part.add(verts, faces, kit.constant(LEG), kit.constant({name: 1.0}))


# --- runs -------------------------------------------------------------------------------
def run(turn_rate, speed, steps=240):
    """A run's pose at time t: turn_rate(t) (degrees a second, + to its left) and
    speed(t) (m/s) integrated from the start; forward is -Y."""
    def pose_at(t):
        x = y = heading = 0.0
        dt = t / steps
        for i in range(steps):
            s = (i + 0.5) * dt
            heading += turn_rate(s) * dt
            h = math.radians(heading)
            v = speed(s)
            x += math.sin(h) * v * dt
            y -= math.cos(h) * v * dt
        v = speed(t)
        pose = {"offset": (x, y, 0.0), "CockroachBody": (0, 3 * math.sin(t * 40) * min(v, 1.0), heading)}
        phase = t * STEP_HZ * min(1.0, v / 0.6)
        twitch = 20 * math.sin(t * 31) if v < 0.1 else 12 * math.sin(t * 9)
        pose["CockroachAntenna.L"] = (-8 + twitch, 0, 6 * math.sin(t * 13))
        pose["CockroachAntenna.R"] = (-8 - twitch, 0, -6 * math.sin(t * 11))
        for sx in (1, -1):
            for k in range(3):
                tripod = (k + (0 if sx > 0 else 1)) % 2
                p = (phase + 0.5 * tripod) % 1.0
                swing = 22 * (1 - 4 * p) if p < 0.5 else 22 * (-1 + 4 * (p - 0.5))
                lift = 18 * math.sin(math.pi * (p - 0.5) / 0.5) if p >= 0.5 else 0.0
                if v < 0.05:
                    swing, lift = 0.0, 0.0
                pose[leg_name(sx, k)] = (0, -sx * lift, -sx * swing)
        return pose
    return pose_at


def start_stop(v, begin=0.12, end=2.0, ramp=0.1):
    return lambda t: v * smoothstep(begin - ramp, begin, t) * (1 - smoothstep(end - ramp, end, t))


CLIPS = [
    ("KackerlackaAnim", 2.2, run(lambda t: 25 * math.sin(t * 5), start_stop(0.85)), False),
    ("KackerlackaAnim2", 2.2, run(lambda t: 58 * smoothstep(0.3, 0.6, t), start_stop(0.8)), False),
    ("KackerlackaAnim3", 2.2, run(lambda t: -48 * smoothstep(0.2, 0.5, t), start_stop(0.85)), False),
    ("KackerlackaAnim4", 2.4, run(lambda t: -480 * (smoothstep(1.0, 1.1, t) - smoothstep(1.2, 1.3, t)),
                                  lambda t: start_stop(0.9, 0.08, 0.62)(t) + start_stop(1.0, 1.2, 2.3)(t)), False),
]


def main():
    kit.empty_scene()
    part = kit.Part()
    build(part)
    arm = kit.armature("Cockroach", BONES)
    part.skin("CockroachShell", arm, (0, 0, 0), kit.material("CockroachShell", roughness=0.25, vertex_colors=True))
    kit.key_clips(arm, CLIPS)
    kit.finish(OUT, CLIPS)
    for name, seconds, fn, _ in CLIPS:
        end = fn(seconds)
        print(f"  {name}: ends at {tuple(round(c, 2) for c in end['offset'])}, heading {end['CockroachBody'][2]:.0f}")
    print(f"cockroach: {len(part.V)} vertices, {part.triangles()} triangles, {len(BONES)} joints -> {OUT}")


main()
