"""A dark wooden cot with barred sides, a stained mattress and a rumpled blanket,
and in it a pale baby standing at the front rail, gripping it: a big bald head with
black hollow eyes and an open mouth, a dirty white nightshirt. When a clip plays it
springs over the rail at the player.

    blender -b -P tools/models/baby_bed.py [-- OUT.glb]    (default content/models/baby_bed.glb)

The cot stands on the origin, 1.1 m long (along x) and 0.6 m deep, the rails 0.95 m
high; its long front side and the baby face glTF +Z. The baby is ~0.8 m tall, its
crown ~1.25 m above the floor. Every node is named "BabyBed...".

Clips (the house plays each jump at speed 0.4, so they last 2.5x as long):
  Idle         3 s loop  it sways at the rail, breathing, the head lolling slowly
  Jumpleft     1.2 s     crouches and leaps over the end rail at its left; lands
                         crouched on the floor ~1.4 m to the cot's left, facing that way
  Jumpright    1.2 s     the same to its right
  Jumpforward  1.2 s     over the front rail; lands ~1.2 m in front of the cot
The jumps hold their last pose.
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import figure_kit as kit  # noqa: E402
from figure_kit import blend, ease, lerp, smoothstep  # noqa: E402

OUT = kit.out_path("baby_bed")
WOOD = (0.11, 0.065, 0.035)
LINEN = (0.5, 0.48, 0.42)
SKIN = (0.6, 0.6, 0.58)
SHIRT = (0.58, 0.56, 0.5)
L, D, RAIL = 1.1, 0.6, 0.95      # the cot's length, depth, rail height
MATTRESS = 0.42                  # the mattress top
Y = -0.16                        # where the baby stands (front is -y)
GRAIN = kit.value_noise(4601)
HEAD = kit.FaceHead((0, Y - 0.01, 1.14), (0.085, 0.09, 0.1), seed=4602, skin=SKIN, eyes="pits",
                    mouth=(0.17, 0.13), blood=0.35, bald=True, jaw=0.18, eye_size=1.35)

# The baby's hips are the first (root) bone, so the jumps can move it; the cot hangs
# from a second root that no clip moves.
BONES = [
    ("BabyBedHips", None, (0, Y, 0.76), (0, Y, 0.86)),
    ("BabyBedCot", None, (0, 0, 0), (0, 0, 0.3)),
    ("BabyBedChest", "BabyBedHips", (0, Y, 0.86), (0, Y, 1.02)),
    ("BabyBedHead", "BabyBedChest", (0, Y, 1.03), (0, Y, 1.24)),
]
for _s, _x in (("L", 1), ("R", -1)):
    BONES += [
        (f"BabyBedArm.{_s}", "BabyBedChest", (0.1 * _x, Y, 0.99), (0.13 * _x, Y - 0.06, 0.9)),
        (f"BabyBedForearm.{_s}", f"BabyBedArm.{_s}", (0.13 * _x, Y - 0.06, 0.9), (0.13 * _x, -0.28, 0.93)),
        (f"BabyBedThigh.{_s}", "BabyBedHips", (0.055 * _x, Y, 0.74), (0.06 * _x, Y - 0.01, 0.6)),
        (f"BabyBedShin.{_s}", f"BabyBedThigh.{_s}", (0.06 * _x, Y - 0.01, 0.6), (0.06 * _x, Y, 0.47)),
    ]
BABY = [b[0] for b in BONES if b[0] != "BabyBedCot"]


def wood(i, v):
    return tuple(ch * (1 + 0.35 * GRAIN((v[0] * 2, v[1] * 2, v[2] * 30))) for ch in WOOD)


def build_cot(part):
    cot = kit.constant({"BabyBedCot": 1.0})
    hx, hy = L / 2, D / 2
    for sx in (1, -1):
        for sy in (1, -1):
            verts, faces = kit.box((sx * hx, sy * hy, 0.5), (0.05, 0.05, 1.0))
            part.add(verts, faces, wood, cot)
            verts, faces = kit.sphere((sx * hx, sy * hy, 1.03), (0.035, 0.035, 0.035), 8, 5)
            part.add(verts, faces, wood, cot)
    for z, h in ((RAIL - 0.02, 0.04), (MATTRESS - 0.07, 0.05)):
        for sy in (1, -1):
            verts, faces = kit.box((0, sy * hy, z), (L, 0.035, h))
            part.add(verts, faces, wood, cot)
        for sx in (1, -1):
            verts, faces = kit.box((sx * hx, 0, z), (0.035, D, h))
            part.add(verts, faces, wood, cot)
    bottom, top = MATTRESS - 0.045, RAIL - 0.04
    for sy in (1, -1):
        for k in range(1, 12):
            x = -hx + L * k / 12
            verts, faces = kit.box((x, sy * hy, (bottom + top) / 2), (0.022, 0.022, top - bottom))
            part.add(verts, faces, wood, cot)
    for sx in (1, -1):
        for k in range(1, 6):
            y = -hy + D * k / 6
            verts, faces = kit.box((sx * hx, y, (bottom + top) / 2), (0.022, 0.022, top - bottom))
            part.add(verts, faces, wood, cot)
    # the mattress, stained, and a blanket thrown back over its far half
    stain = kit.value_noise(4603)

    def linen(i, v):
        s = smoothstep(0.1, 0.5, stain((v[0] * 1.5, v[1] * 1.5, 0)))
        return tuple(lerp(a, b, 0.7 * s) for a, b in zip(LINEN, (0.22, 0.16, 0.1)))
    verts, faces = kit.box((0, 0, MATTRESS - 0.05), (L - 0.04, D - 0.04, 0.1))
    part.add(verts, faces, linen, cot)
    rumple = kit.value_noise(4604)
    rows = []
    for i in range(7):
        y = lerp(0.0, hy - 0.03, i / 6)
        rows.append([(x, y, MATTRESS + 0.01 + 0.05 * (0.5 + 0.5 * rumple((x * 3, y * 3, 0))) + 0.04 * math.sin(y * 20))
                     for x in [lerp(-hx + 0.03, hx - 0.03, j / 10) for j in range(11)]])
    part.add_grid(rows[::-1], lambda i, v: tuple(ch * 0.85 for ch in linen(i, v)), cot, two_sided=False)


def build_baby(part):
    sk = kit.Skeleton()
    p = sk.point
    hips = p((0, Y, 0.76), (0.115, 0.09))
    belly = p((0, Y - 0.015, 0.86), (0.125, 0.105))
    chest = p((0, Y, 0.97), (0.11, 0.085))
    neck = p((0, Y, 1.04), (0.04, 0.04))
    sk.edges += [(hips, belly), (belly, chest), (chest, neck)]
    for sx in (1, -1):
        sh = p((0.1 * sx, Y, 0.99), (0.045, 0.045))
        el = p((0.13 * sx, Y - 0.06, 0.9), (0.038, 0.038))
        wr = p((0.13 * sx, -0.26, 0.93), (0.026, 0.026))
        hand = p((0.13 * sx, -0.29, 0.935), (0.03, 0.025))
        hip = p((0.06 * sx, Y, 0.72), (0.065, 0.065))
        knee = p((0.065 * sx, Y - 0.01, 0.6), (0.05, 0.05))
        ankle = p((0.065 * sx, Y, 0.47), (0.038, 0.038))
        toe = p((0.06 * sx, Y - 0.07, 0.445), (0.03, 0.02))
        sk.edges += [(chest, sh), (sh, el), (el, wr), (wr, hand), (hips, hip), (hip, knee), (knee, ankle), (ankle, toe)]
    verts, faces = kit.skin_skeleton("BabyBedSkeleton", sk.points, sk.radii, sk.edges, root=belly, levels=1)

    def colour(i, v):
        shirt = v[2] > 0.66 and v[2] < 1.03 and abs(v[0]) < 0.12 + 0.02 * (v[2] > 0.9)
        base = SHIRT if shirt else SKIN
        return tuple(ch * (1 + 0.2 * GRAIN((v[0] * 8, v[1] * 8, v[2] * 8))) for ch in base)
    part.add(verts, faces, colour, kit.bone_weights(BONES, BABY))


# --- clips ---------------------------------------------------------------------------------
def hold_rail(pose):
    return pose


def idle(t):
    w = 2 * math.pi * t / 3.0
    return {"offset": (0.01 * math.sin(w), 0, 0.006 * math.sin(2 * w)),
            "BabyBedHips": (0, 2 * math.sin(w), 0), "BabyBedChest": (3 + 2 * math.sin(2 * w), -2 * math.sin(w), 0),
            "BabyBedHead": (8 + 4 * math.sin(w + 1), 14 * math.sin(w), 6 * math.sin(w + 0.5)),
            "BabyBedArm.L": (0, 2 * math.sin(w), 0), "BabyBedArm.R": (0, 2 * math.sin(w), 0)}


def jump(direction):
    """direction: (x, y) of the landing point on the floor and the heading (degrees)."""
    lx, ly, heading = direction
    crouch = {"offset": (0, 0, -0.12), "BabyBedHips": (10, 0, heading * 0.2), "BabyBedChest": (18, 0, 0),
              "BabyBedHead": (-20, 0, 0),
              "BabyBedThigh.L": (-60, 0, 0), "BabyBedThigh.R": (-60, 0, 0), "BabyBedShin.L": (90, 0, 0),
              "BabyBedShin.R": (90, 0, 0), "BabyBedArm.L": (-20, 0, 0), "BabyBedArm.R": (-20, 0, 0)}
    flight = {"BabyBedHips": (35, 0, heading), "BabyBedChest": (10, 0, 0), "BabyBedHead": (-45, 0, 0),
              "BabyBedArm.L": (-110, -20, 0), "BabyBedArm.R": (-110, 20, 0),
              "BabyBedForearm.L": (-10, 0, 0), "BabyBedForearm.R": (-10, 0, 0),
              "BabyBedThigh.L": (-10, 0, 0), "BabyBedThigh.R": (-30, 0, 0), "BabyBedShin.L": (50, 0, 0),
              "BabyBedShin.R": (70, 0, 0)}
    land = {"BabyBedHips": (25, 0, heading), "BabyBedChest": (25, 0, 0), "BabyBedHead": (-50, 0, 0),
            "BabyBedArm.L": (-70, -10, 0), "BabyBedArm.R": (-70, 10, 0),
            "BabyBedForearm.L": (-20, 0, 0), "BabyBedForearm.R": (-20, 0, 0),
            "BabyBedThigh.L": (-95, 0, 0), "BabyBedThigh.R": (-95, 0, 0), "BabyBedShin.L": (120, 0, 0),
            "BabyBedShin.R": (120, 0, 0)}
    start = idle(0)

    def pose_at(t):
        if t < 0.3:
            pose = blend(start, crouch, ease(t / 0.3))
            return pose
        if t < 0.9:
            u = (t - 0.3) / 0.6
            pose = blend(crouch, flight, ease(u * 2.5)) if u < 0.4 else blend(flight, land, ease((u - 0.4) / 0.6))
            # the hips fly in an arc from the cot to the floor beyond the rail (its ground is 0.76 below them)
            x, y = lerp(0, lx, u), lerp(0, ly - Y, u)
            z = lerp(-0.12, -0.76 + 0.3, u) + 0.75 * math.sin(math.pi * u) * (1 - 0.3 * u)
            pose["offset"] = (x, y, z)
            return pose
        pose = dict(land)
        pose["offset"] = (lx, ly - Y, -0.46 - 0.04 * math.sin(math.pi * min(1.0, (t - 0.9) / 0.2)))
        return pose
    return pose_at


CLIPS = [("Idle", 3.0, idle, True),
         ("Jumpleft", 1.2, jump((1.4, Y, 90)), False),
         ("Jumpright", 1.2, jump((-1.4, Y, -90)), False),
         ("Jumpforward", 1.2, jump((0.0, -1.2, 0)), False)]


def main():
    kit.empty_scene()
    face, body = kit.Part(), kit.Part()
    HEAD.add(face, kit.constant({"BabyBedHead": 1.0}))
    build_baby(body)
    build_cot(body)
    kit.finish_face_figure(OUT, "BabyBed", BONES, HEAD, face, body, CLIPS, body_name="Mesh", body_rough=0.8)


main()
