#!/usr/bin/env python3
"""Writes content/scenes/Scene1.json: the haunted house.

The house is laid out here as rooms, wall runs with openings, floor slabs with
holes and furniture, because a few hundred boxes are easier to keep straight in
code than by hand. Doors, drawers, items and the player rig are prefabs; this
script only places them. Run it after changing the layout:

    python3 tools/make_scene1.py

Plan (metres; +X east, +Z north, +Y up). Footprint x -10..10, z -8..8.
  Cellar       y -3.0 .. -0.2   under the study, reached by the ramp behind the steel door
  Ground floor y  0.0 ..  3.0   hall (spawn at its south end), living room, kitchen,
                                study (locked), stair room (main stairs, steel door, fuse box)
  Upper floor  y  3.2 ..  6.2   corridor, bedroom, child's room (locked), bathroom, landing
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from house_kit import (C_CEIL, C_CELLAR, C_CLOTH, C_DARK, C_FLOOR, C_WALL, C_WALL_UP, C_WOOD,  # noqa: E402
                       CONCRETE, FLICKER, SLAB_T, TILES, WALL_T, WOOD, Level, box, group, item, r3, write_scene)
from pngfile import write_rgb  # noqa: E402
from intro_flight import add_intro  # noqa: E402
from scene1_scares import add_scares  # noqa: E402
from scene1_floors import add_floors  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
OUT = os.path.join(ROOT, "content", "scenes", "Scene1.json")

GROUND, UPPER, CELLAR = 0.0, 3.2, -3.0
STOREY = 3.0  # wall height of a storey

kit = Level()
objects, house = kit.objects, kit.house
wall_run, slab, ramp, furniture, cabinet, place, light = (kit.wall_run, kit.slab, kit.ramp, kit.furniture,
                                                          kit.cabinet, kit.place, kit.light)


# --- the shell ---------------------------------------------------------------
X0, X1, Z0, Z1 = -10.0, 10.0, -8.0, 8.0

# Floors and ceilings. Holes: the cellar ramp (x 8.1..10, z -6.7..-0.1) in the
# ground slab, the main stairwell (x 8.1..10, z 1..7) in the upper slab.
slab("Ground Floor West", X0, 2.5, Z0, Z1, GROUND, C_FLOOR, WOOD)
slab("Ground Floor Study", 2.5, 8.1, Z0, -0.1, GROUND, C_FLOOR, WOOD)
slab("Ground Floor Ramp End", 8.1, X1, Z0, -6.7, GROUND, C_FLOOR, WOOD)
slab("Cellar Stairs Landing", 8.1, X1, -0.8, -0.1, GROUND, C_FLOOR, WOOD)
slab("Ground Floor Stair Room", 2.5, X1, -0.1, Z1, GROUND, C_FLOOR, WOOD)
slab("Upper Floor West", X0, 8.1, Z0, Z1, UPPER, C_FLOOR, WOOD)
slab("Upper Floor Bathroom", 8.1, X1, Z0, 1.0, UPPER, [0.6, 0.6, 0.62], TILES)
slab("Upper Landing", 8.1, X1, 7.0, Z1, UPPER, C_FLOOR, WOOD)
slab("Cellar Floor", 2.5, X1, Z0, 0.0, CELLAR, C_CELLAR, CONCRETE)
# The roof is only seen from below: no collider, so the navigation mesh has no roof top.
house.append({"name": "Roof", "static": True, "position": [0, UPPER + STOREY + SLAB_T / 2, 0], "scale": [X1 - X0, SLAB_T, Z1 - Z0],
              "components": [{"type": "MeshRenderer", "color": C_CEIL}]})
# Ceiling faces of the lower storeys are the undersides of the slabs above.

# Outer walls (ground and upper storey; the cellar has its own).
for y0, color in ((GROUND, C_WALL), (UPPER, C_WALL_UP)):
    lvl = "Ground" if y0 == GROUND else "Upper"
    wall_run(f"{lvl} South Wall", (X0, Z0), (X1, Z0), y0, STOREY, color=color)
    wall_run(f"{lvl} North Wall", (X0, Z1), (X1, Z1), y0, STOREY, color=color)
    wall_run(f"{lvl} West Wall", (X0, Z0), (X0, Z1), y0, STOREY, color=color)
    wall_run(f"{lvl} East Wall", (X1, Z0), (X1, Z1), y0, STOREY, color=color)
# Ground floor partitions. Door openings 1.0 wide (the leaves are 0.8..0.9), 2.0 high.
DOOR_W, DOOR_H, ARCH_W = 1.0, 2.0, 1.6
wall_run("Hall West Wall", (-2.5, Z0), (-2.5, Z1), GROUND, STOREY, [(4.0, DOOR_W, DOOR_H), (12.0, DOOR_W, DOOR_H)])
wall_run("Hall East Wall", (2.5, Z0), (2.5, Z1), GROUND, STOREY, [(4.0, DOOR_W, DOOR_H), (9.3, ARCH_W, 2.4)])
wall_run("Living Kitchen Wall", (X0, 0.0), (-2.5, 0.0), GROUND, STOREY, [(2.0, ARCH_W, 2.4)])
wall_run("Study Stair Room Wall", (2.5, 0.0), (X1, 0.0), GROUND, STOREY, [(6.5, DOOR_W, DOOR_H)])
wall_run("Cellar Ramp Wall", (8.0, -0.1), (8.0, -6.8), GROUND, STOREY)
wall_run("Cellar Ramp End Wall", (8.0, -6.8), (X1, -6.8), GROUND, STOREY)
# Beside the main stairs: a wall under the flight, a rail along it upstairs.
# (with the door of the cupboard under the stairs, which tools/scene1_scares.py hangs)
wall_run("Stair Side Wall", (8.0, 2.2), (8.0, 7.0), GROUND, STOREY, [(3.05, 0.9, 1.8)], color=C_WOOD, texture=WOOD)

# Upper floor partitions.
wall_run("Corridor West Wall", (-2.5, Z0), (-2.5, Z1), UPPER, STOREY, [(4.0, DOOR_W, DOOR_H), (12.0, DOOR_W, DOOR_H)],
         color=C_WALL_UP)
wall_run("Corridor East Wall", (2.5, Z0), (2.5, Z1), UPPER, STOREY, [(4.0, DOOR_W, DOOR_H), (13.0, ARCH_W, 2.4)],
         color=C_WALL_UP)
wall_run("Bedroom Wall", (X0, 0.0), (-2.5, 0.0), UPPER, STOREY, color=C_WALL_UP)
wall_run("Bathroom Wall", (2.5, 0.0), (X1, 0.0), UPPER, STOREY, color=C_WALL_UP)
house.append(box("Stair Rail", [8.0, UPPER + 0.5, 4.0], [0.12, 1.0, 6.0], C_WOOD))
house.append(box("Stair Rail South", [9.05, UPPER + 0.5, 1.0], [2.1, 1.0, 0.12], C_WOOD))

# Cellar walls (under the study; the ramp comes down along the east side).
wall_run("Cellar South Wall", (2.5, Z0), (X1, Z0), CELLAR, 2.8, color=C_CELLAR, texture=CONCRETE)
wall_run("Cellar North Wall", (2.5, 0.0), (X1, 0.0), CELLAR, 2.8, color=C_CELLAR, texture=CONCRETE)
wall_run("Cellar West Wall", (2.5, Z0), (2.5, 0.0), CELLAR, 2.8, color=C_CELLAR, texture=CONCRETE)
wall_run("Cellar East Wall", (X1, Z0), (X1, 0.0), CELLAR, 2.8, color=C_CELLAR, texture=CONCRETE)
wall_run("Cellar Ramp Side", (8.0, -0.1), (8.0, -5.6), CELLAR, 2.8, color=C_CELLAR, texture=CONCRETE)

# Stairs: the main flight up along the stair room's east wall, the cellar flight down.
ramp("Main Stairs", 8.2, 9.8, 1.0, GROUND, 7.0, UPPER, 16)
ramp("Cellar Stairs", 8.2, 9.8, -0.8, GROUND, -6.2, CELLAR, 14, color=[0.4, 0.38, 0.36])

# --- furniture (static, part of the level) ------------------------------------------
# Living room
furniture("Sofa", [-8.6, 0.4, -4.0], [1.0, 0.8, 2.4], C_CLOTH)
furniture("Sofa Back", [-9.3, 0.8, -4.0], [0.3, 0.8, 2.4], C_CLOTH)
furniture("Coffee Table", [-6.8, 0.25, -4.0], [0.8, 0.5, 1.4], C_WOOD)
furniture("Bookcase", [-6.0, 1.1, -7.7], [2.2, 2.2, 0.4], C_DARK)
furniture("Living Sideboard", [-4.0, 0.45, -7.65], [1.4, 0.9, 0.5], C_WOOD)
# Kitchen
furniture("Kitchen Counter", [-9.6, 0.45, 4.0], [0.6, 0.9, 6.0], [0.5, 0.48, 0.45])
furniture("Kitchen Table", [-6.0, 0.38, 5.0], [1.4, 0.76, 0.9], C_WOOD)
furniture("Stove", [-9.6, 0.45, 7.4], [0.6, 0.9, 0.8], [0.3, 0.3, 0.32])
# Kitchen wall cupboard (hollow: things lie inside) and the bathroom medicine cabinet.
cabinet("Kitchen Wall Cupboard", [-9.5, 1.9, 3.95], "+x", 3.3, 0.6, 0.38)
for i, (za, zb) in enumerate(((2.3, 2.5), (2.9, 3.6), (4.0, 4.7), (5.1, 5.6))):
    furniture(f"Kitchen Wall Cupboard Rail {i + 1}", [-9.49, 1.9, (za + zb) / 2], [0.03, 0.6, zb - za])
cabinet("Medicine Cabinet", [5.0, UPPER + 1.6, -7.6], "+z", 0.9, 0.5, 0.3, [0.85, 0.85, 0.86])
# Study
furniture("Desk Top", [5.0, 0.74, -7.4], [1.8, 0.04, 0.8], C_WOOD)
furniture("Desk Pedestal Left", [4.5, 0.36, -7.4], [0.7, 0.72, 0.8], C_WOOD)
furniture("Desk Pedestal Right", [5.5, 0.36, -7.4], [0.7, 0.72, 0.8], C_WOOD)
furniture("Study Shelf", [2.85, 0.55, -6.2], [0.3, 1.1, 1.6], C_DARK)  # clear of the door
furniture("Armchair", [6.8, 0.4, -2.0], [0.9, 0.8, 0.9], C_CLOTH)
# Stair room
furniture("Coat Rack", [3.0, 0.9, 7.6], [0.4, 1.8, 0.4], C_DARK)
furniture("Hall Table", [-0.0, 0.4, 7.6], [1.2, 0.8, 0.5], C_WOOD)
# Hall
furniture("Hall Dresser", [-2.2, 0.45, -6.0], [0.4, 0.9, 1.2], C_WOOD)
# Bedroom
furniture("Bed", [-8.5, 0.3 + UPPER, -5.5], [2.0, 0.6, 2.4], [0.55, 0.5, 0.52])
furniture("Wardrobe", [-9.6, 1.1 + UPPER, -1.2], [0.7, 2.2, 1.6], C_DARK)
furniture("Bedside Table", [-9.6, 0.3 + UPPER, -7.4], [0.6, 0.6, 0.5], C_WOOD)
# Child's room
furniture("Small Bed", [-8.8, 0.25 + UPPER, 6.5], [1.6, 0.5, 2.0], [0.55, 0.45, 0.55])
furniture("Toy Chest", [-5.0, 0.3 + UPPER, 7.5], [1.0, 0.6, 0.6], [0.6, 0.3, 0.25])
furniture("Child Shelf", [-9.8, 0.8 + UPPER, 2.0], [0.35, 1.6, 1.2], C_WOOD)
# Bathroom
furniture("Bathtub", [8.9, 0.3 + UPPER, -6.4], [1.8, 0.6, 2.6], [0.8, 0.8, 0.82])
furniture("Sink", [5.0, 0.45 + UPPER, -7.7], [0.8, 0.9, 0.5], [0.8, 0.8, 0.82])
# Upper landing
furniture("Landing Chest", [4.0, 0.35 + UPPER, 7.6], [1.4, 0.7, 0.5], C_WOOD)
# Cellar
furniture("Workbench", [3.2, 0.45 + CELLAR, -4.0], [1.0, 0.9, 2.4], C_WOOD)
furniture("Cellar Shelf", [5.5, 1.0 + CELLAR, -7.6], [2.4, 2.0, 0.5], [0.35, 0.33, 0.3])
furniture("Boiler", [3.2, 1.0 + CELLAR, -7.2], [1.0, 2.0, 1.0], [0.3, 0.3, 0.32])

objects.append({"name": "House", "children": house})

# The pad where the ghost waits while parked (she has a body and would fall): out of
# sight below the yard just south of the house, close enough that the navigation
# mesh's bounds stay small.
objects.append({"name": "Ghost Parking Pad", "tag": "Terrain", "static": True, "position": [0, -3.5, -12],
                "scale": [4, 1, 4], "components": [{"type": "BoxCollider"}]})


# --- doors, drawers and cupboards (prefabs) ------------------------------------------

LEAF_Y = 0.95  # door leaves are centred 0.95 above the floor
# Room doors: the hinge at one jamb; local +X runs across the opening.
# Hall west wall (x=-2.5): living room (z=-4), kitchen (z=+4). The leaf opens into the room.
# West walls of hall and corridor (x=-2.5): the leaf swings west into the room (yaw -90,
# hinge at the south jamb); east walls (x=2.5): it swings east (yaw 90, hinge at the north jamb).
def room_door(name, wall_x, z, floor_y, locked=False):
    west = wall_x < 0
    hinge_z = z - 0.4 if west else z + 0.4
    return place("world_room_door", name, [wall_x, floor_y + LEAF_Y, hinge_z], -90 if west else 90,
                 {"Leaf:tag": "doorlocked"} if locked else None)


room_door("LivingRoomDoor", -2.5, -4.0, GROUND)
room_door("KitchenDoor", -2.5, 4.0, GROUND)
room_door("StudyDoor", 2.5, -4.0, GROUND, locked=True)
room_door("BedroomDoor", -2.5, -4.0, UPPER)
room_door("ChildRoomDoor", -2.5, 4.0, UPPER, locked=True)
room_door("BathroomDoor", 2.5, -4.0, UPPER)
# The steel door: in the wall between the stair room and the cellar ramp (z=0).
place("world_steel_door", "SteelDoor", [9.45, GROUND + LEAF_Y, 0.0], 180)  # swings south over the landing
# The fuse box beside it, on the stair-room face of that wall.
place("world_fuse_box", "FuseBox", [7.4, 1.4, 0.18], 180)

# Cupboards and drawers that hide things (their prefabs carry the clips and door components).
# Cupboard doors: the front (handle) faces the room; the leaf runs from the hinge along local +X.
place("world_kitchen_door", "KitchenCupboard1", [-9.47, 1.9, 2.5], -90)
place("world_kitchen_door", "KitchenCupboard2", [-9.47, 1.9, 3.6], -90)
place("world_kitchen_door", "KitchenCupboard3", [-9.47, 1.9, 4.7], -90)
place("world_drawer", "KitchenDrawer", [-9.2, 0.7, 1.6], 90)
place("world_desk_door_h", "DeskDoorLeft", [4.7, 0.3, -6.97], 180)
place("world_desk_door_v", "DeskDoorRight", [5.3, 0.3, -6.97], 180)
place("world_big_pedestal_drawer", "SideboardDrawer", [-4.0, 0.45, -7.38])
place("world_medicine_door_h", "MedicineDoorLeft", [4.98, UPPER + 1.6, -7.57], 180)
place("world_medicine_door_v", "MedicineDoorRight", [5.02, UPPER + 1.6, -7.57], 180)
place("world_pedestal_drawer", "BedsideDrawer", [-9.32, UPPER + 0.4, -7.4], 90)
place("world_drawer", "LandingDrawer", [4.0, UPPER + 0.45, 7.33])


# --- items in their layouts --------------------------------------------------------
# Places a fuse can lie (on furniture, floors and behind cupboard doors).
F = {
    "living_table": [-6.8, 0.56, -4.2], "living_sofa": [-8.4, 0.86, -3.3], "bookcase": [-5.4, 0.06, -7.3],
    "sideboard": [-4.4, 0.96, -7.6], "kitchen_table": [-6.3, 0.82, 5.1], "counter": [-9.5, 0.96, 6.4],
    "cupboard1": [-9.7, 1.73, 2.7], "cupboard3": [-9.7, 1.73, 4.9], "stove": [-9.5, 0.96, 7.3],
    "hall_table": [0.3, 0.86, 7.6], "hall_dresser": [-2.2, 0.96, -6.3], "desk": [5.6, 0.82, -7.5],
    "study_shelf": [2.9, 1.16, -6.0], "armchair": [6.8, 0.86, -2.0], "desk_left": [4.15, 0.3, -7.3],
    "stair_room": [6.0, 0.06, 5.0], "bed": [-8.0, UPPER + 0.66, -5.0], "bedside": [-9.5, UPPER + 0.66, -7.4],
    "wardrobe_top": [-9.0, UPPER + 0.06, -2.4], "toy_chest": [-5.2, UPPER + 0.66, 7.5],
    "child_shelf": [-9.7, UPPER + 1.66, 2.2], "small_bed": [-8.6, UPPER + 0.56, 6.0],
    "sink": [5.2, UPPER + 0.96, -7.7], "bathtub": [8.6, UPPER + 0.66, -5.0], "medicine": [4.75, UPPER + 1.41, -7.75],
    "landing_chest": [4.3, UPPER + 0.76, 7.6], "corridor": [0.6, UPPER + 0.06, -6.5], "landing": [6.0, UPPER + 0.06, 3.0],
}


def fuses(prefix, names):
    return [item("world_fuse", f"{prefix} Fuse {i + 1}", F[n]) for i, n in enumerate(names)]


fuse_layouts = [
    ("propparPlace1", ["living_table", "kitchen_table", "hall_table", "desk", "bed", "toy_chest"],
     [("singleProppPlace1_1", "cupboard1"), ("singleProppPlace1_2", "medicine")]),
    ("propparPlace2", ["living_sofa", "counter", "hall_dresser", "study_shelf", "bedside", "child_shelf", "landing"],
     [("singleProppPlace2_1", "cupboard3")]),
    ("propparPlace3", ["bookcase", "sideboard", "stove", "armchair", "stair_room", "small_bed", "sink", "corridor"],
     []),
    ("propparPlace4", ["living_table", "cupboard3", "desk", "wardrobe_top", "bathtub", "landing_chest", "hall_table"],
     [("singleProppPlace4_1", "toy_chest")]),
]
fuse_groups = {}
for name, many, singles in fuse_layouts:
    objects.append(group(name, fuses(name, many)))
    for sname, spot in singles:
        objects.append(group(sname, fuses(sname, [spot])))
    assert len(many) + len(singles) == 8, name

# Keys for the two locked doors (a spare in one layout).
K = {"hall_table": [-0.3, 0.83, 7.6], "sofa": [-8.3, 0.83, -4.6], "counter": [-9.5, 0.93, 3.0],
     "stair_room": [5.5, 0.03, 1.0], "dresser": [-2.2, 0.93, -5.6], "kitchen_table": [-5.7, 0.79, 4.8],
     "armchair_floor": [6.0, 0.03, 6.5], "cupboard2": [-9.7, 1.7, 3.8]}


def keys(prefix, names):
    return [item("world_door_key", f"{prefix} Key {i + 1}", K[n]) for i, n in enumerate(names)]


objects.append(group("keyPlace1", keys("keyPlace1", ["hall_table", "sofa"])))
objects.append(group("keyPlace2", keys("keyPlace2", ["counter"])))
objects.append(group("singlekeyPlace2_1", keys("singlekeyPlace2_1", ["stair_room"])))
objects.append(group("singlekeyPlace2_2", keys("singlekeyPlace2_2", ["dresser"])))
objects.append(group("keyPlace3", keys("keyPlace3", ["kitchen_table"])))
objects.append(group("singlekeyPlace3_1", keys("singlekeyPlace3_1", ["cupboard2"])))

# The teddy: one of four places.
T = [[-8.7, UPPER + 0.62, 6.9], [-6.6, 0.62, -3.8], [-9.3, UPPER + 0.72, -5.9], [0.0, UPPER + 0.12, 7.4]]
for i, p in enumerate(T):
    objects.append(group(f"teddyPlace{i + 1}", [item("world_teddy", f"Teddy {i + 1}", p, 160)]))

# Potions: layout k holds potion k of each difficulty set (so harder runs find fewer).
P = {1: [[-6.0, 0.84, -7.5], [-5.7, 0.86, 5.3], [-8.8, UPPER + 0.72, -6.2]],
     2: [[5.25, UPPER + 1.38, -7.75], [0.8, 0.88, 7.6], [-5.2, UPPER + 0.72, 7.4]],
     3: [[3.6, 0.84, -7.5], [-9.5, 1.0, 7.1], [4.6, UPPER + 0.8, 7.6]]}
for k in (1, 2, 3):
    potions = [item("world_potion", f"potion{k}_{s}", P[k][s - 1]) for s in (1, 2, 3)]
    if k == 3:
        objects.append(group("medkitPlace3", potions[:2]))
        objects.append(group("singlemedkitPlace3_1", potions[2:]))
    else:
        objects.append(group(f"medkitPlace{k}", potions))

# The cellar: the bench with its lock, the teddy's place and the school photo.
BENCH = [6.0, CELLAR, -5.0]
objects.append({"prefab": "world_bench", "name": "Bench", "position": r3([BENCH[0], BENCH[1], BENCH[2]]),
                "rotation": [0, 0, 0]})

# --- lights -----------------------------------------------------------------------
# The house's lights hang where they are: "static" lets the renderer bake them into the
# level's vertices (their flicker and switching still show, only their place is fixed).
# A flickering lamp names the flicker as its clip, which it plays from the start.
for args, kw in [
        (("Moonlight", [0, 20, 0], "directional", (0.35, 0.4, 0.6), 0.12, 0), {"rotation": [55, 30, 0]}),
        (("Hall Lamp", [0, 2.7, 2.0]), {"color": (1, 0.8, 0.55), "intensity": 0.5, "rng": 5, "extra": FLICKER}),
        (("Kitchen Lamp", [-6, 2.7, 4.0]), {"intensity": 0.25, "rng": 5}),
        (("Stair Lamp", [6, 2.7, 4.0]), {"intensity": 0.35, "rng": 6}),
        (("Landing Lamp", [5, UPPER + 2.7, 4.0]), {"color": (0.7, 0.8, 1.0), "intensity": 0.25, "rng": 6}),
        (("Cellar Bulb", [6, CELLAR + 2.5, -4.0]), {"color": (1, 0.7, 0.4), "intensity": 0.6, "rng": 6,
                                                    "extra": FLICKER})]:
    light(*args, **kw)["static"] = True

# --- carriers, start-up and placement ------------------------------------------------
# The menu's carriers survive into this scene; these copies are the ones a run
# started here directly (tests, the checker) finds. References by name go to the
# oldest kept copy, so a run from the menu reads the menu's choice.
objects.append({"name": "DifficultyCarrier", "components": [{"type": "BetweenScenesValues"}]})
objects.append({"name": "SensitivityHolder", "components": [{"type": "saveSensitivityData", "sliderValue": 150}]})

# The fuse cabinet: an empty wall cabinet in the stair room that the start-up hides.
objects.append({"name": "FuseCabinet", "position": [7.4, 1.4, 0.25], "scale": [0.6, 0.7, 0.2],
                "components": [{"type": "MeshRenderer", "color": [0.3, 0.3, 0.32]}]})

objects.append({"name": "HouseAmbience", "components": [
    {"type": "AudioSource", "clip": "sounds/house_ambience.json", "loop": True, "playOnAwake": True, "volume": 0.35}]})

start = {"type": "WhenScenStarts", "difficultyHolder": "DifficultyCarrier", "savedValue": "SensitivityHolder",
         "hollowmay": "Hollowmay", "fadeBlack": {"object": "HUD/StartFade", "component": "Image"},
         "soundEffectsHolder": "EffectSounds", "PropparSkopet": "FuseCabinet"}
for k in (1, 2, 3):
    for s_ in (1, 2, 3):
        start[f"potion{k}_{s_}"] = f"potion{k}_{s_}"  # potion k of set s_ lies in layout k
objects.append({"name": "HouseStart", "components": [{"type": "SetTargetFramerate"}, {"type": "PlayVideoAds"}, start]})

placement = {"name": "Placement", "components": [
    dict({"type": "RandomPropparPlace", "randomSaver": "DifficultyCarrier"},
         **{n: n for n in ("propparPlace1", "propparPlace2", "propparPlace3", "propparPlace4", "singleProppPlace1_1",
                           "singleProppPlace1_2", "singleProppPlace2_1", "singleProppPlace4_1")}),
    dict({"type": "RandomKeyPlace", "randomSaver": "DifficultyCarrier"},
         **{n: n for n in ("keyPlace1", "keyPlace2", "keyPlace3", "singlekeyPlace2_1", "singlekeyPlace2_2",
                           "singlekeyPlace3_1")}),
    dict({"type": "randomTeddyplace", "randomSaver": "DifficultyCarrier"},
         **{f"teddyPlace{i}": f"teddyPlace{i}" for i in (1, 2, 3, 4)}),
    dict({"type": "RandomPotionPlace", "randomSaver": "DifficultyCarrier"},
         **{n: n for n in ("medkitPlace1", "medkitPlace2", "medkitPlace3", "singlemedkitPlace3_1")}),
]}
objects.append(placement)

# --- the ghost ---------------------------------------------------------------------
# Her figure is the model made by tools/models/ghost.py; its feet stand at the bottom
# of her capsule. GhostFigure plays its clips from what her mover does; the player's
# health plays "Attack" on the same player while she drains him.
GHOST_MODEL = "models/ghost.glb"
GHOST_FACE_HEIGHT = 1.735  # above her feet, in the model


def ghost_figure(position, **figure):
    return {"name": "Figure", "model": GHOST_MODEL, "position": position,
            "components": [{"type": "Animation", "playAutomatically": False}, dict({"type": "GhostFigure"}, **figure)]}


objects.append({"name": "Hollowmay", "tag": "hollowmay", "position": [-6.0, 1.1, 5.0], "rotation": [0, 180, 0],
                "components": [
                    {"type": "Rigidbody", "mass": 60, "freezeRotation": True},
                    {"type": "CapsuleCollider", "radius": 0.35, "height": 1.9},
                    # the player's heartbeat, heard flat wherever she is; it quickens with every
                    # 10 health she drains from him and calms slowly once she lets go
                    {"type": "AudioSource", "clip": "sounds/house_heartbeat.json", "loop": True, "playOnAwake": True,
                     "volume": 0.85, "spatialBlend": 0},
                    {"type": "HeartBeat", "player": "Player", "healthPerBeat": 10},
                    {"type": "NPCMovement", "target": "Player", "moveSpeed": 2.2, "turnSpeed": 2, "minimumRange": 2,
                     "middleRange": 6, "maximumRange": 14, "rayDistance": 1.0, "teleportRepeating": 6,
                     "killTime": 10, "killTimeLong": 5, "hollowmayRight": "HollowmayRight",
                     "hollowmayLeft": "HollowmayLeft", "parkingPoint": [0, -2.4, -12],
                     "enemySightedSound": "sounds/house_ghost_sighted.json",
                     "enemySightedSoundFar": "sounds/house_ghost_sighted_far.json"},
                    {"type": "HollowmayGone"}],
                "children": [
                    {"name": "HollowmayRight", "position": [0.3, 0.6, 0]},
                    {"name": "HollowmayLeft", "position": [-0.3, 0.6, 0]},
                    ghost_figure([0, -0.95, 0], mover={"object": "Hollowmay", "component": "NPCMovement"})]})

# The ghost bending over the player when he dies: rides on his camera, shown by the
# death sequence; her face at this object's origin, her hands reaching for him.
objects.append({"name": "HollowmayOverPlayer", "active": False, "parent": "Main Camera", "position": [0, 0.03, 0.5],
                "rotation": [12, 180, 0],
                # its sound: the player's death, heard as the ghost leans in
                "components": [{"type": "AudioSource", "clip": "sounds/play_death.json", "playOnAwake": True, "volume": 1},
                               {"type": "Animation", "playAutomatically": False,
                                "clips": [{"name": "Take 001", "length": 2, "wrap": "loop",
                                           "curves": [{"property": "position.z", "keys": [[0, 0.7], [1, 0.45], [2, 0.7]]}]}]}],
                "children": [ghost_figure([0, -GHOST_FACE_HEIGHT, 0], appearClip="reach")]})

# --- the stair ending ------------------------------------------------------------------
# Armed (activated) when the school photo is taken; the player walks up the main stairs.
objects.append({"prefab": "play_stair_end", "name": "StairEnd", "position": [9.0, 1.2, 2.6], "active": False,
                "overrides": {"triggerEndStair.playerHead": "Player/Head", "triggerEndStair.footsteps": "Player/Head"}})
# The ghost at the top of the flight during the ending: shown with her back to the
# player lying at the foot of the stairs, she turns round and stands looking at him.
objects.append({"name": "HollowmayStair", "active": False, "position": [9.0, UPPER + 0.95, 7.4], "rotation": [0, 180, 0],
                "children": [
                    ghost_figure([0, -0.95, 0], appearClip="turnaround", restClip="idle"),
                    {"name": "Glow", "position": [0, 0.8, -0.8],
                     "components": [{"type": "Light", "lightType": "point", "color": [0.7, 0.8, 1], "intensity": 0.8,
                                     "range": 3}]}]})

# --- the flashlight scare zone: at the bathroom door, the face waits inside -----------
objects.append({"name": "FlashlightScareZone", "position": [3.3, UPPER + 1.0, -4.0], "components": [
    {"type": "BoxCollider", "isTrigger": True, "size": [0.6, 2.0, 1.0]},
    {"type": "FlashlightOff", "soundHolder": "Player/Head", "stopMovement": "Player", "touchArea": "HUD/LookStick",
     "animationHolder": "Player/Head", "directionalLight": "Moonlight", "face": "GhostFace"}]})
# The scare leaves the bright "lights back on" ambient behind when it removes itself;
# this brings the house's own darkness back over 2 s, so the flashlight is the light again.
objects.append({"name": "AmbientKeeper", "components": [
    {"type": "AmbientReturn", "scareZone": "FlashlightScareZone", "fadeTime": 2}]})
objects.append({"name": "GhostFace", "active": False, "position": [4.6, UPPER + 1.65, -4.0], "rotation": [0, -90, 0],
                "children": [
                    {"name": "Skin", "scale": [0.45, 0.6, 0.4],
                     "components": [{"type": "MeshRenderer", "primitive": "sphere", "color": [0.92, 0.92, 0.95]}]},
                    {"name": "Eye Left", "position": [-0.09, 0.06, 0.19], "scale": [0.08, 0.04, 0.02],
                     "components": [{"type": "MeshRenderer", "color": [0, 0, 0]}]},
                    {"name": "Eye Right", "position": [0.09, 0.06, 0.19], "scale": [0.08, 0.04, 0.02],
                     "components": [{"type": "MeshRenderer", "color": [0, 0, 0]}]},
                    {"name": "Mouth", "position": [0, -0.14, 0.18], "scale": [0.1, 0.12, 0.02],
                     "components": [{"type": "MeshRenderer", "color": [0.05, 0, 0]}]},
                    {"name": "Face Light", "position": [0, 0, 0.6],
                     "components": [{"type": "Light", "lightType": "point", "color": [0.8, 0.9, 1], "intensity": 1.2,
                                     "range": 2.5}]}]})

# --- the player rig ----------------------------------------------------------------------
objects.append({"name": "PlayerSpawn", "position": [0, 1.0, -6.5], "rotation": [0, 0, 0]})
objects.append({"prefab": "play_player", "name": "Player", "position": [0, 1.0, -6.5]})
# The map picture's layout (write_map_png below): three square panels of a 256 px
# picture, each with a 6 px margin; (x, y) offsets in px from the bottom-left.
MAP_SIZE, MAP_MARGIN = 256, 6
MAP_PANELS = {GROUND: (0, MAP_SIZE // 2), UPPER: (MAP_SIZE // 2, MAP_SIZE // 2), CELLAR: (0, 0)}


def map_plan(level):
    """Where a floor's plan lies in the map picture: xMin, yMin, xMax, yMax as fractions from the bottom-left."""
    ox, oy = MAP_PANELS[level]
    half = MAP_SIZE // 2
    return [round((ox + MAP_MARGIN) / MAP_SIZE, 4), round((oy + MAP_MARGIN) / MAP_SIZE, 4),
            round((ox + half - MAP_MARGIN) / MAP_SIZE, 4), round((oy + half - MAP_MARGIN) / MAP_SIZE, 4)]


# The map's dot: the player (body centre 1 m above his feet) is in the cellar below
# -0.5, upstairs above 2.6 (half way up the main flight).
objects.append({"prefab": "play_hud", "name": "HUD",
                "overrides": {"MapView/MapImage:Image.texture": "textures/house_map.png",
                              "MapView:MapMarker.worldMin": [X0, Z0], "MapView:MapMarker.worldMax": [X1, Z1],
                              "MapView:MapMarker.floorNames": ["YOU ARE IN THE CELLAR", "YOU ARE ON THE GROUND FLOOR",
                                                               "YOU ARE UPSTAIRS"],
                              "MapView:MapMarker.floorTops": [-0.5, 2.6, 100],
                              "MapView:MapMarker.floorPlans": [map_plan(CELLAR), map_plan(GROUND), map_plan(UPPER)]}})
objects.append({"prefab": "play_flow", "name": "PlayFlow"})

# --- the intro: a 22 s flight through the house before the player takes over ------------
# Up the hall past the spider on its east wall, east through the arch into the stair
# room, up the main stairs and west along the landing: (time, position, [pitch, yaw, roll]).
INTRO_KEYS = [
    (0.0, [0.0, GROUND + 1.65, -7.2], [5, 0, 0]),
    (3.0, [0.0, GROUND + 1.7, -4.0], [0, 10, 0]),
    (5.5, [0.0, GROUND + 1.7, -1.2], [0, 50, 0]),
    (8.0, [0.5, GROUND + 1.75, 1.1], [0, 80, 0]),
    (10.5, [4.0, GROUND + 1.8, 1.3], [0, 90, 0]),
    (13.0, [7.0, GROUND + 1.85, 1.2], [-5, 80, 0]),
    (14.5, [8.9, GROUND + 1.9, 1.4], [-15, 10, 0]),  # the foot of the flight, clear of the wall beside it
    (17.0, [9.0, 3.5, 4.5], [-15, 0, 0]),
    (19.0, [9.0, UPPER + 1.6, 7.3], [-5, -20, 0]),
    (20.5, [8.2, UPPER + 1.65, 7.5], [0, -80, 0]),
    (22.0, [6.0, UPPER + 1.65, 7.3], [0, -95, 0]),
]
# The spider crawls down the hall's east wall (inner face x 2.4), south of the arch.
add_intro(ROOT, objects, objects[[o.get("name") for o in objects].index("HUD")], INTRO_KEYS,
          spider_from=[2.37, GROUND + 2.6, 0.2], spider_to=[2.37, GROUND + 1.2, -1.0], prefix="house_intro")


# --- the scares: trigger volumes with their props and figures, room by room ----------------
add_scares(ROOT, objects, objects[[o.get("name") for o in objects].index("HUD")])


# --- the map shown by the map dialog: a floor plan drawn from the walls above ------------
def write_map_png(path, size=MAP_SIZE):
    """Ground floor (left), upper floor (right), cellar (bottom left), drawn from the
    wall boxes of the layout: paper background, dark walls, doors as gaps."""
    paper, ink, faint = (196, 184, 150), (40, 32, 24), (150, 138, 110)
    img = [[paper for _ in range(size)] for _ in range(size)]
    half = size // 2
    m = MAP_MARGIN

    def to_px(level, x, z):
        ox, oy = MAP_PANELS[level]
        return ox + m + (x - X0) / (X1 - X0) * (half - 2 * m), oy + m + (z - Z0) / (Z1 - Z0) * (half - 2 * m)

    def fill(level, xa, xb, za, zb, color):
        (pa, qa), (pb, qb) = to_px(level, xa, za), to_px(level, xb, zb)
        for py in range(int(min(qa, qb)), int(max(qa, qb)) + 1):
            for px in range(int(min(pa, pb)), int(max(pa, pb)) + 1):
                if 0 <= px < size and 0 <= py < size:
                    img[size - 1 - py][px] = color

    for o in house:
        x, y, z = o["position"]
        sx, sy, sz = o["scale"]
        if "rotation" in o or sy < 0.5:
            continue
        level = CELLAR if y < GROUND else (UPPER if y > UPPER else GROUND)
        if level == CELLAR and not (2.4 <= x <= X1):
            continue
        color = ink if (sx <= WALL_T + 1e-6 or sz <= WALL_T + 1e-6) and sy > 1.5 else faint
        fill(level, x - sx / 2, x + sx / 2, z - sz / 2, z + sz / 2, color)
    # stairs as hatching
    for level in (GROUND, UPPER):
        for i in range(12):
            zz = 1.0 + i * 0.5
            fill(level, 8.2, 9.8, zz, zz + 0.08, faint)
    for i in range(10):
        zz = -6.2 + i * 0.54
        fill(GROUND, 8.2, 9.8, zz, zz + 0.08, faint)
        fill(CELLAR, 8.2, 9.8, zz, zz + 0.08, faint)
    write_rgb(path, size, size, img)


write_map_png(os.path.join(ROOT, "content", "textures", "house_map.png"))
add_floors(ROOT, objects, house, (GROUND, UPPER, CELLAR), (X0, X1, Z0, Z1))

scene = {
    "name": "Scene1",
    "ambient": [0.035, 0.035, 0.042],
    "navigation": {"agentRadius": 0.35, "agentHeight": 1.8, "maxClimb": 0.35, "maxSlope": 40, "cellSize": 0.15,
                   "cellHeight": 0.1},
    "objects": objects,
}

write_scene(OUT, scene)
print(f"wrote {OUT}: {len(objects)} top-level objects, {len(house)} pieces of house")
