#!/usr/bin/env python3
"""Writes content/scenes/Scen1.json: the boarding school, the hunter's level.

One storey of a closed-down boarding school: a long corridor with classrooms, a
dormitory, a cloakroom and the headmaster's office off it. The hunter walks seven
waypoints through it, the second ghost drifts through the rooms, a turret guards
the storeroom. The player starts in the entrance hall and has to take the school
photo from the headmaster's desk. Pieces shared with the house come from
house_kit.py; the player rig is the house's own (tools write content/prefabs/
scen1_player.json from play_player.json, with the hunted player's health).
Run it after changing the layout:

    python3 tools/make_scen1.py

Plan (metres; +X east, +Z north, +Y up). Footprint x -18..18, z -10..10. The floor
lies at y 4.4: the second ghost holds herself at a fixed height of 5.37, which puts
her feet just above it.
  North of the corridor: classroom (west), dormitory, cloakroom, headmaster's office (east);
                         inner doors join the classroom, dormitory, cloakroom and office.
  Corridor:              z -1.5 .. 1.5, the whole length.
  South of the corridor: storeroom (turret), entrance hall (spawn), second classroom, washroom.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from house_kit import (FLICKER, C_CLOTH, C_DARK, C_WALL, C_WOOD, CONCRETE, SLAB_T, TILES, WOOD, Level,  # noqa: E402
                       hunted_player_health, hunted_player_prefab, monster_sound_holders, r3,
                       synth, write_scene)

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
OUT = os.path.join(ROOT, "content", "scenes", "Scen1.json")
PREFABS = os.path.join(ROOT, "content", "prefabs")

F = 4.4          # floor top
H = 3.2          # wall height
X0, X1, Z0, Z1 = -18.0, 18.0, -10.0, 10.0
CN, CS = 1.5, -1.5  # the corridor's north and south walls
DOOR_W, DOOR_H = 1.0, 2.2  # the hunter stoops to 2.0 under the lintels
FRAME_TOP = 1.98            # the door prefabs' frames; a transom fills the rest
LEAF_Y = 0.95

C_PLASTER = [0.5, 0.52, 0.47]   # institutional green-grey
C_TILE = [0.42, 0.42, 0.4]
C_BOARD = [0.08, 0.12, 0.09]
C_METAL = [0.3, 0.31, 0.33]
C_SHEET = [0.55, 0.55, 0.52]

kit = Level(tag="House")  # the second ghost finds floors and walls by this tag
objects, house = kit.objects, kit.house
wall_run, slab, furniture, cabinet, place, light = (kit.wall_run, kit.slab, kit.furniture, kit.cabinet, kit.place,
                                                    kit.light)

# --- the shell ---------------------------------------------------------------
slab("Floor Corridor", X0, X1, CS, CN, F, C_TILE, TILES)
slab("Floor North", X0, X1, CN, Z1, F, [0.5, 0.4, 0.3], WOOD)
slab("Floor South", X0, X1, Z0, CS, F, [0.5, 0.4, 0.3], WOOD)
# Seen only from below: no collider, so the navigation mesh has no roof top.
house.append({"name": "Ceiling", "static": True, "position": [0, F + H + SLAB_T / 2, 0],
              "scale": [X1 - X0, SLAB_T, Z1 - Z0], "components": [{"type": "MeshRenderer", "color": [0.4, 0.4, 0.38]}]})

wall_run("South Wall", (X0, Z0), (X1, Z0), F, H, color=C_WALL)
wall_run("North Wall", (X0, Z1), (X1, Z1), F, H, color=C_WALL)
wall_run("West Wall", (X0, Z0), (X0, Z1), F, H, color=C_WALL)
wall_run("East Wall", (X1, Z0), (X1, Z1), F, H, color=C_WALL)

# Corridor walls; doors by their middle's x.
NORTH_DOORS = {"Classroom": -13.0, "Dormitory": -2.0, "Cloakroom": 7.0, "Office": 14.0}
SOUTH_DOORS = {"Storeroom": -13.0, "Classroom2": 5.0, "Washroom": 14.0}
HALL_ARCH = -4.0  # the entrance hall opens on the corridor through an arch
wall_run("Corridor North Wall", (X0, CN), (X1, CN), F, H,
         [(x - X0, DOOR_W, DOOR_H) for x in NORTH_DOORS.values()], color=C_PLASTER, texture=CONCRETE)
wall_run("Corridor South Wall", (X0, CS), (X1, CS), F, H,
         [(x - X0, DOOR_W, DOOR_H) for x in SOUTH_DOORS.values()] + [(HALL_ARCH - X0, 2.4, 2.6)],
         color=C_PLASTER, texture=CONCRETE)
# Partitions between the rooms; the northern ones with inner doors (z of their middle).
INNER_DOORS = {"ClassroomDormitory": (-8.0, 6.0), "DormitoryCloakroom": (4.0, 7.0), "CloakroomOffice": (10.0, 7.0)}
for name, (x, z) in INNER_DOORS.items():
    wall_run(f"{name} Wall", (x, CN), (x, Z1), F, H, [(z - CN, DOOR_W, DOOR_H)])
for x in (-8.0, 0.0, 10.0):
    wall_run(f"South Partition {x:+.0f}", (x, Z0), (x, CS), F, H)


def transom(name, center, along_x):
    """The panel over a door's frame: drawn only, so the hunter's crown passes it."""
    size = [DOOR_W, DOOR_H - FRAME_TOP, 0.16] if along_x else [0.16, DOOR_H - FRAME_TOP, DOOR_W]
    house.append({"name": name, "static": True, "position": r3([center[0], F + (FRAME_TOP + DOOR_H) / 2, center[1]]),
                  "scale": r3(size), "components": [{"type": "MeshRenderer", "color": [0.18, 0.14, 0.12]}]})


for room, x in list(NORTH_DOORS.items()):
    transom(f"{room} Transom", (x, CN), True)
for room, x in list(SOUTH_DOORS.items()):
    transom(f"{room} Transom", (x, CS), True)
for name, (x, z) in INNER_DOORS.items():
    transom(f"{name} Transom", (x, z), False)

# --- furniture -------------------------------------------------------------------
# Classroom (north-west): rows of desks facing the blackboard on the west wall.
for row in range(3):
    for col in range(2):
        x, z = -15.0 + row * 2.2, 4.0 + col * 2.6
        furniture(f"Desk {row + 1}{col + 1}", [x, F + 0.37, z], [0.7, 0.74, 1.2], C_WOOD)
furniture("Teacher Desk", [-17.0, F + 0.4, 5.5], [0.8, 0.8, 1.6], C_DARK)
furniture("Blackboard", [-17.88, F + 1.6, 5.5], [0.04, 1.2, 3.0], C_BOARD)
# Dormitory: curtained beds along the north wall; behind each curtain is a place to hide.
BEDS = [-6.6, -3.4, -0.2]
for i, bx in enumerate(BEDS):
    furniture(f"Bed {i + 1}", [bx, F + 0.28, 8.9], [0.9, 0.56, 2.0], C_SHEET)
    furniture(f"Bed {i + 1} Head", [bx, F + 0.6, 9.85], [0.9, 1.2, 0.1], C_WOOD)
    furniture(f"Bed {i + 1} Curtain", [bx + 1.65, F + 1.1, 8.9], [0.04, 2.2, 2.0], C_CLOTH)
    furniture(f"Bed {i + 1} Curtain Rail", [bx + 0.85, F + 2.25, 7.9], [1.6, 0.04, 0.04], C_METAL)
furniture("Dormitory Chest", [2.8, F + 0.35, 2.2], [1.2, 0.7, 0.5], C_WOOD)
# Cloakroom: two wardrobes on the north wall, a bench and coat hooks.
WARDROBES = [5.6, 8.2]  # built with their doors below
furniture("Cloakroom Bench", [7.0, F + 0.22, 3.0], [3.0, 0.44, 0.45], C_WOOD)
furniture("Coat Rail", [9.85, F + 1.7, 4.5], [0.08, 0.06, 3.0], C_METAL)
# Headmaster's office: the desk with the photo, shelves, a cabinet.
OFFICE_DESK = [15.5, 8.2]
furniture("Office Desk", [OFFICE_DESK[0], F + 0.38, OFFICE_DESK[1]], [1.8, 0.76, 0.9], C_DARK)
furniture("Office Shelf", [17.7, F + 1.1, 5.0], [0.5, 2.2, 2.4], C_WOOD)
furniture("Filing Cabinet", [11.0, F + 0.65, 9.6], [0.6, 1.3, 0.6], C_METAL)
# Storeroom (south-west): crates and the turret's stand.
for i, (x, z, s) in enumerate(((-16.6, -8.6, 1.0), (-15.4, -8.8, 0.8), (-16.8, -3.2, 0.9), (-9.2, -9.0, 1.1))):
    furniture(f"Crate {i + 1}", [x, F + s / 2, z], [s, s, s], [0.33, 0.25, 0.16], WOOD)
# Entrance hall: the front door (shut for good), a bench, a notice board.
furniture("Front Door", [-4.0, F + 1.2, Z0 + 0.12], [1.8, 2.4, 0.08], [0.25, 0.17, 0.1])
furniture("Hall Bench", [-7.6, F + 0.22, -6.0], [0.45, 0.44, 2.4], C_WOOD)
furniture("Notice Board", [-0.12, F + 1.6, -6.0], [0.04, 0.9, 1.4], [0.45, 0.35, 0.22])
# Second classroom (south): desks.
for row in range(2):
    for col in range(2):
        furniture(f"Desk B{row + 1}{col + 1}", [3.5 + row * 2.4, F + 0.37, -7.0 + col * 2.6], [0.7, 0.74, 1.2], C_WOOD)
furniture("Blackboard B", [9.88, F + 1.6, -5.5], [0.04, 1.2, 3.0], C_BOARD)
# Washroom: sinks on the east wall and stalls.
for i, z in enumerate((-8.5, -7.0, -5.5)):
    furniture(f"Sink {i + 1}", [17.7, F + 0.8, z], [0.5, 0.2, 0.6], [0.8, 0.8, 0.8])
for i, x in enumerate((11.6, 13.2)):
    furniture(f"Stall Wall {i + 1}", [x, F + 1.0, -8.6], [0.06, 2.0, 2.8], [0.45, 0.5, 0.48])

objects.append({"name": "House", "children": house})

# --- spiders --------------------------------------------------------------------------------
# Big ones: one scuttles on the spot among the storeroom's crates, one creeps on the
# washroom floor by the stalls. Figures only: they have no collider and hurt nobody.
def spider(name, position, yaw, component, clip):
    objects.append({"name": name, "position": r3(position), "rotation": [0, yaw, 0], "model": "models/spider.glb",
                    "components": [{"type": "Animation", "clip": f"models/spider.glb#{clip}",
                                    "playAutomatically": True},
                                   {"type": component}]})


spider("Spider Storeroom", [-15.9, F, -6.0], 40, "SpiderSpeed", "walk")
spider("Spider Washroom", [12.4, F, -6.4], 200, "SpiderWalkSpeed", "SpiderMove")

# --- doors ---------------------------------------------------------------------------
# A leaf runs from its hinge along local +X and swings towards local +Z. Trigger
# volumes sit on "Ignore Raycast": taps and the hunter's eye look through them.
VOLUME_LAYER = "Ignore Raycast"
SMASH = "sounds/scen1_door_smash.json"


def volume(name, center, size, comps, rotation=None):
    o = {"name": name, "layer": VOLUME_LAYER, "position": r3(center),
         "components": [{"type": "BoxCollider", "isTrigger": True, "size": r3(size)}] + comps}
    if rotation:
        o["rotation"] = rotation
    objects.append(o)
    return o


def door_at(name, x, z, yaw):
    """The room door with its leaf centred on (x, z) of the opening, facing along yaw."""
    # Hinge half a leaf back along local +X from the middle.
    import math
    a = math.radians(yaw)
    hx, hz = x - 0.4 * math.cos(a), z + 0.4 * math.sin(a)
    return place("world_room_door", name, [hx, F + LEAF_Y, hz], yaw)


def breakable(name, x, z, yaw, across_x):
    """A door the hunter cannot pass while it stands: a shut-door stop across the
    doorway (carved while the leaf is shut), an attack volume on both sides, a hit
    volume its claw swings into, and the splinters shown when it breaks."""
    door_at(name, x, z, yaw)
    span = [1.0, 2.0, 0.3] if across_x else [0.3, 2.0, 1.0]
    objects.append({"name": f"{name}Stop", "parent": f"{name}/Leaf", "position": [0.4, 0.05, 0],
                    "components": [{"type": "NavMeshObstacle", "size": [1.0, 2.0, 0.3]}]})
    zone = [1.8, 2.2, 3.0] if across_x else [3.0, 2.2, 1.8]
    volume(f"{name}Zone", [x, F + 1.1, z], zone, [{"type": "breakDoorTrigger", "monster": "Hunter"}])
    hit = [1.2, 1.2, 0.9] if across_x else [0.9, 1.2, 1.2]
    volume(f"{name}Hit", [x, F + 1.6, z], hit,
           [{"type": "MonsterHandHitDoor", "doorSmashLjud": SMASH, "doorHealthHolder": f"{name}Health"}])
    boards = []
    for i, (dx, dz, yaw_b) in enumerate(((-0.2, 0.5, 20), (0.25, -0.4, -35), (0.05, 0.9, 70))):
        bx, bz = (x + dx, z + dz) if across_x else (x + dz, z + dx)
        boards.append({"name": f"Splinters {i + 1}", "position": r3([bx, F + 0.04, bz]), "rotation": [0, yaw_b, 0],
                       "scale": [0.3, 0.05, 0.9], "components": [{"type": "MeshRenderer", "color": [0.36, 0.25, 0.18]}]})
    objects.append({"name": f"{name}Broken", "active": False, "children": boards})
    objects.append({"name": f"{name}Health", "components": [
        {"type": "DoorHealth", "doorSmashLjud": SMASH, "door": f"{name}/Leaf", "brokenDoor": f"{name}Broken",
         "monster": "Hunter", "DoorStop": f"{name}Stop", "Trigger": f"{name}Zone"}]})


OPEN_FOR_HUNTER = [{"name": "schoolDoor", "length": 2.8, "hinge": {"axis": "y", "from": 0, "to": -95, "ease": "smooth"}},
                   {"name": "schoolDoorClose", "length": 0.9, "hinge": {"axis": "y", "from": -95, "to": 0, "ease": "smooth"}},
                   {"name": "OpenDoor", "length": 0.8, "hinge": {"axis": "y", "from": 0, "to": -95, "ease": "smooth"}}]


def swings_for_hunter(name, x, z, yaw, across_x):
    """A door that swings open by itself when the hunter comes up to it."""
    o = door_at(name, x, z, yaw)
    o["overrides"] = {"Leaf:Animation.clips": OPEN_FOR_HUNTER}
    zone = [1.6, 2.2, 3.6] if across_x else [3.6, 2.2, 1.6]
    volume(f"{name}Opener", [x, F + 1.1, z], zone,
           [{"type": "EnemyOpenDoors", "doorAnimation": f"{name}/Leaf", "enemy": "Hunter"}])


# North-wall doors swing north into their rooms (yaw 0), south-wall doors south (yaw
# 180); the partitions' doors swing east (yaw 90).
BREAKABLE = {"Dormitory", "Cloakroom", "Office", "Classroom2", "Washroom"}
for room, x in NORTH_DOORS.items():
    (breakable if room in BREAKABLE else swings_for_hunter)(f"{room}Door", x, CN, 0, True)
for room, x in SOUTH_DOORS.items():
    (breakable if room in BREAKABLE else swings_for_hunter)(f"{room}Door", x, CS, 180, True)
for name, (x, z) in INNER_DOORS.items():
    swings_for_hunter(f"{name}Door", x, z, 90, False)

# --- places to hide ----------------------------------------------------------------------
# Behind each bed curtain in the dormitory.
for i, bx in enumerate(BEDS):
    volume(f"BedHiding {i + 1}", [bx + 1.05, F + 1.0, 9.15], [1.0, 2.0, 1.4], [{"type": "HidingTrigger", "monster": "Hunter"}])

# The cloakroom's wardrobes: walk in, a touch shuts the two doors (the hint says so), the
# next opens them. The hunter that saw you go in breaks them down in six blows.
WARDROBE_OPEN = 100  # degrees the leaves stand open
LEAF_W = 0.68
WARDROBE_SOUNDS = {
    "gardeDoorOpen": "sounds/scen1_wardrobe_open.json", "gardeDoorClosed": "sounds/scen1_wardrobe_close.json"}


def wardrobe(name, wx):
    front, back, width, height = 8.7, Z1 - 0.1, 1.4, 2.3
    depth = back - front
    zc = (front + back) / 2
    for part, c, size in (("Back", [wx, F + height / 2, back - 0.02], [width, height, 0.04]),
                          ("Top", [wx, F + height - 0.02, zc], [width, 0.04, depth]),
                          ("Side 1", [wx - width / 2 + 0.02, F + height / 2, zc], [0.04, height, depth]),
                          ("Side 2", [wx + width / 2 - 0.02, F + height / 2, zc], [0.04, height, depth])):
        house.append({"name": f"{name} {part}", "tag": "House", "static": True, "position": r3(c), "scale": r3(size),
                      "components": [{"type": "BoxCollider"}, {"type": "MeshRenderer", "color": C_DARK,
                                                               "mainTexture": WOOD}]})

    def leaf(leaf_name, hinge_x, sign, yaw):
        return {"name": leaf_name, "position": r3([hinge_x - wx, -height / 2 + 1.1, 0]), "rotation": [0, yaw, 0],
                "components": [{"type": "BoxCollider", "center": r3([sign * LEAF_W / 2, 0, 0]),
                                "size": r3([LEAF_W, 2.2, 0.04])}],
                "children": [{"name": "Panel", "position": r3([sign * LEAF_W / 2, 0, 0]), "scale": r3([LEAF_W, 2.2, 0.035]),
                              "components": [{"type": "MeshRenderer", "color": [0.28, 0.2, 0.14], "mainTexture": WOOD}]}]}
    # Right leaf (H) hinged at the east side reaching west, left (V) the other way;
    # both stand open towards the room.
    clips = []
    for clip, (a, b) in (("gardeOpen", (0, 1)), ("gardeClosed", (1, 0))):
        clips.append({"name": clip, "length": 0.6, "hinge": [
            {"path": "DoorH", "axis": "y", "from": -WARDROBE_OPEN * a, "to": -WARDROBE_OPEN * b, "ease": "smooth"},
            {"path": "DoorV", "axis": "y", "from": WARDROBE_OPEN * a, "to": WARDROBE_OPEN * b, "ease": "smooth"}]})
    objects.append({"name": name, "position": r3([wx, F + height / 2, front]),
                    "components": [{"type": "Animation", "playAutomatically": False, "clips": clips},
                                   dict({"type": "gardeOpenClosed", "doorOpen": True, "doorH": f"{name}/DoorH",
                                         "doorV": f"{name}/DoorV"}, **WARDROBE_SOUNDS)],
                    "children": [leaf("DoorH", wx + width / 2 - 0.02, -1, -WARDROBE_OPEN),
                                 leaf("DoorV", wx - width / 2 + 0.02, 1, WARDROBE_OPEN)]})
    # The hint inside it: its touch handler works the doors.
    objects.append({"name": f"{name}Shut", "parent": "HUD", "active": False,
                    "components": [{"type": "UiRect", "anchoredPosition": [0, -330], "sizeDelta": [900, 80]},
                                   {"type": "Text", "text": "Touch the screen to shut the doors", "fontSize": 44,
                                    "alignment": "middleCenter", "color": [0.85, 0.82, 0.78, 0.9],
                                    "raycastTarget": False},
                                   {"type": "klickGardeCloseButton", "gardeDoors": name}]})
    volume(f"{name}Inside", [wx, F + 1.0, zc + 0.1], [width - 0.2, 2.0, depth - 0.3],
           [{"type": "gardeTriggerScript", "closeGardeDoors": f"{name}Shut", "monster": "Hunter", "triggerHolder": name}])
    objects.append({"name": f"{name}Stop1", "position": r3([wx - width / 4, F + 1.1, front - 0.1]),
                    "components": [{"type": "NavMeshObstacle", "size": r3([width / 2, 2.2, 0.3])}]})
    objects.append({"name": f"{name}Stop2", "position": r3([wx + width / 4, F + 1.1, front - 0.1]),
                    "components": [{"type": "NavMeshObstacle", "size": r3([width / 2, 2.2, 0.3])}]})
    broken = [{"name": f"Broken Leaf {i + 1}", "position": r3([wx + dx, F + 0.05, front - 0.7]), "rotation": [0, r, 90],
               "scale": [0.08, LEAF_W, 2.0], "components": [{"type": "MeshRenderer", "color": [0.28, 0.2, 0.14]}]}
              for i, (dx, r) in enumerate(((-0.4, 15), (0.45, -25)))]
    objects.append({"name": f"{name}Broken1", "active": False, "children": broken[:1]})
    objects.append({"name": f"{name}Broken2", "active": False, "children": broken[1:]})
    # Its attack volume in front, the hit volume over the doors.
    volume(f"{name}Health", [wx, F + 1.1, front - 1.0], [width + 0.6, 2.2, 1.8],
           [{"type": "gardeDoorHealth", "doorSmashLjud": SMASH, "door1": f"{name}/DoorH", "door2": f"{name}/DoorV",
             "brokenDoor1": f"{name}Broken1", "brokenDoor2": f"{name}Broken2", "monster": "Hunter",
             "closeGardeDoors": f"{name}Shut", "DoorStop1": f"{name}Stop1", "DoorStop2": f"{name}Stop2",
             "Trigger": f"{name}Inside"}])
    volume(f"{name}Hit", [wx, F + 1.6, front - 0.2], [width, 1.2, 0.6],
           [{"type": "monsterHandHitGardeDoor", "doorSmashLjud": SMASH, "doorHealthHolder": f"{name}Health"}])


for i, wx in enumerate(WARDROBES):
    wardrobe(f"Wardrobe{i + 1}", wx)

# --- the hunter's waypoints -------------------------------------------------------------
NAV = [(-15.0, 0.0), (-13.0, 6.5), (-3.5, 5.0), (0.0, 0.0), (5.0, -6.0), (7.0, 5.5), (15.0, 0.0)]
for i, (x, z) in enumerate(NAV):
    objects.append({"name": f"Nav{i + 1}", "position": r3([x, F, z])})

# --- lights ---------------------------------------------------------------------------
light("Moonlight", [0, 30, 0], "directional", (0.32, 0.38, 0.6), 0.1, 0, rotation=[60, -30, 0])
for i, x in enumerate((-14.0, -5.0, 4.0, 13.0)):
    flicker = FLICKER if i in (1, 3) else None
    light(f"Corridor Lamp {i + 1}", [x, F + H - 0.3, 0], color=(0.85, 0.9, 1.0), intensity=0.35, rng=6, extra=flicker)
light("Hall Lamp", [-4.0, F + H - 0.3, -6.0], color=(1, 0.8, 0.55), intensity=0.4, rng=6)
light("Dormitory Lamp", [-3.0, F + H - 0.3, 6.0], color=(0.7, 0.75, 1.0), intensity=0.15, rng=6)
light("Office Desk Lamp", [15.0, F + 1.4, 8.4], color=(1, 0.75, 0.45), intensity=0.7, rng=4)
light("Storeroom Bulb", [-13.0, F + H - 0.4, -6.0], color=(1, 0.7, 0.4), intensity=0.3, rng=6,
      extra=FLICKER)

# --- carriers and start-up --------------------------------------------------------------
# The menu's carriers survive into this scene; these copies are the ones a run
# started here directly (tests, the checker) finds.
objects.append({"name": "DifficultyCarrier", "components": [{"type": "BetweenScenesValues"}]})
objects.append({"name": "SensitivityHolder", "components": [{"type": "saveSensitivityData", "sliderValue": 150}]})
objects.append({"name": "SchoolAmbience", "components": [
    {"type": "AudioSource", "clip": "sounds/house_ambience.json", "loop": True, "playOnAwake": True, "volume": 0.35}]})
# The play scene's start-up: the fade in from black, the difficulty's line, the saved
# look speed, the start-door sound. The school has no potions and no fuse cabinet.
objects.append({"name": "SchoolStart", "components": [
    {"type": "SetTargetFramerate"}, {"type": "PlayVideoAds"},
    {"type": "WhenScenStarts", "difficultyHolder": "DifficultyCarrier", "savedValue": "SensitivityHolder",
     "hollowmay": "Wraith", "fadeBlack": {"object": "HUD/StartFade", "component": "Image"},
     "soundEffectsHolder": "EffectSounds"}]})

# --- the school photo: taking it starts the made-it ending --------------------------------
objects.append({"name": "SchoolPhoto", "tag": "schoolphoto",
                "position": r3([OFFICE_DESK[0] - 0.3, F + 0.78, OFFICE_DESK[1] - 0.1]), "rotation": [-80, 15, 0],
                "scale": [0.3, 0.22, 0.01],
                "components": [{"type": "BoxCollider"},
                               {"type": "MeshRenderer", "color": [0.6, 0.58, 0.55],
                                "mainTexture": "textures/house_school_photo.json"}]})
# Shown by the photo's pick-up: the end sound, "you made it", black, the menu.
objects.append({"name": "MadeItEnding", "active": False, "components": [
    {"type": "HollowmayEndScript", "youMadeItText": "MadeIt", "fadeBlack": "EndBlack", "joystick": "MoveStick",
     "joystickRing": "MoveStick/MoveReach",
     "endLjud": "sounds/scen1_made_it.json"}]})
objects.append({"name": "MadeIt", "parent": "HUD", "active": False, "components": [
    {"type": "UiRect", "anchoredPosition": [0, 0], "sizeDelta": [1000, 260]},
    {"type": "Text", "text": "YOU MADE IT OUT", "fontSize": 110, "alignment": "middleCenter",
     "color": [0.92, 0.9, 0.86, 1], "raycastTarget": False}]})

# --- the second ghost ----------------------------------------------------------------------
# She drifts through the rooms; while the hunter is near she is switched off. Parked
# east of the school, out of every line of sight.
WRAITH_MODEL = "models/ghost.glb"
GHOST_FACE_HEIGHT = 1.735  # above her feet, in the model
WRAITH_Y = 5.368045        # the height she holds herself at
WRAITH_FEET = F - WRAITH_Y  # her feet (the model's origin) on the floor, below her object


def ghost_figure(position, **figure):
    return {"name": "Figure", "model": WRAITH_MODEL, "position": position,
            "components": [{"type": "Animation", "playAutomatically": False}, dict({"type": "GhostFigure"}, **figure)]}


objects.append({"name": "Wraith", "tag": "hollowmay", "position": r3([15.0, WRAITH_Y, -6.0]), "rotation": [0, -90, 0],
                "components": [
                    {"type": "Rigidbody", "mass": 60, "freezeRotation": True, "useGravity": False},
                    {"type": "CapsuleCollider", "radius": 0.35, "height": 1.9, "center": [0, WRAITH_FEET + 0.95, 0]},
                    {"type": "WraithMovement", "target": "Player", "moveSpeed": 1.8, "turnSpeed": 2, "rotateSpeed": 90,
                     "minimumRange": 2, "middleRange": 6, "maximumRange": 14, "rayDistance": 1.0,
                     "teleportRepeating": 8, "killTime": 10, "hollowmayRight": "WraithRight",
                     "hollowmayLeft": "WraithLeft", "teleportPositionXmin": 40, "teleportPositionXmax": 46,
                     "teleportPositionY": 0.95, "teleportPositionZmin": -4, "teleportPositionZmax": 4,
                     "enemySightedSound": "sounds/house_ghost_sighted.json",
                     "enemySightedSoundFar": "sounds/house_ghost_sighted_far.json"}],
                "children": [
                    {"name": "WraithRight", "position": r3([0.3, WRAITH_FEET + 1.55, 0])},
                    {"name": "WraithLeft", "position": r3([-0.3, WRAITH_FEET + 1.55, 0])},
                    ghost_figure([0, WRAITH_FEET, 0], mover={"object": "Wraith", "component": "WraithMovement"}),
                    {"name": "LookAt", "position": r3([0, WRAITH_FEET + GHOST_FACE_HEIGHT, 0])}]})

# --- the hunter ----------------------------------------------------------------------------
# Its parts are the figures of tools/models/hunter.py, each on its mount of the body.
# The agent is stooped to 2.0 to pass under the door lintels. The sound holders ride on it.
# It strikes from 1.8 m, where its claw (1.5 m in front) reaches; it strikes doors and
# wardrobes wherever a break zone holds it.
HUNTER_START = [-4.0, F, 0.5]  # in the corridor before the hall


objects.append({"name": "Hunter", "tag": "Enemy", "position": r3(HUNTER_START), "rotation": [0, -90, 0],
                "components": [
                    {"type": "NavMeshAgent", "speed": 2.2, "acceleration": 8, "angularSpeed": 300,
                     "stoppingDistance": 1.0, "radius": 0.4, "height": 2.0},
                    {"type": "CapsuleCollider", "center": [0, 1.05, 0], "radius": 0.4, "height": 2.1},
                    {"type": "AIfollow", "hollowmay": "Wraith", "hollowmayBody": "Wraith/Figure",
                     "animationHolder": "HunterBody", "yellowRay1": "HunterSight", "monsterAnimHandDoor": "HunterHand",
                     "roboteyeBack": "HunterEyeBack", "monsterHeadAnim": "HunterHead",
                     "followSoundHolder": "HunterChase", "roarSoundHolder": "HunterRoar",
                     "FootstepSoundHolder": "HunterSteps", "BreathingSoundHolder": "HunterBreath",
                     "musicHolder": "SchoolMusic", "attackRange": 1.8, "DoorClosedVisible": True,
                     "garderobVisible": True}],
                "children": [
                    {"name": "HunterBody", "model": "models/hunter_body.glb",
                     "components": [{"type": "Animation", "playAutomatically": False}]},
                    # The attack's sight ray, chest high along its facing.
                    {"name": "HunterSight", "position": [0, 1.3, 0.3]},
                ] + monster_sound_holders(
                    chase=("HunterChase", "sounds/scen1_chase.json"),
                    roar=("HunterRoar", "sounds/scen1_roar.json", "sounds/scen1_roar2.json"),
                    steps=("HunterSteps", "sounds/scen1_monster_walk.json", "sounds/scen1_monster_hunt.json"),
                    breath=("HunterBreath", "sounds/scen1_breath_walk.json", "sounds/scen1_breath_hunt.json"))})
objects.append({"name": "HunterHead", "parent": "HunterHeadMount", "model": "models/hunter_head.glb",
                "components": [{"type": "Animation", "playAutomatically": False}]})
objects.append({"name": "HunterHand", "parent": "HunterArmMount", "model": "models/hunter_hand.glb",
                "components": [{"type": "Animation", "playAutomatically": False}]})
# The claws' colliders: the one that hurts the player (and wardrobes), the one doors feel.
objects.append({"name": "HunterClawHit", "tag": "monsterHand", "parent": "HunterClaw", "position": [0, -0.05, 0],
                "components": [{"type": "SphereCollider", "radius": 0.22, "isTrigger": True}]})
objects.append({"name": "HunterClawDoor", "tag": "monsterHandDoor", "parent": "HunterClaw", "position": [0, -0.05, 0],
                "components": [{"type": "SphereCollider", "radius": 0.22, "isTrigger": True}]})
objects.append({"name": "HunterEye", "parent": "HunterEyeSocket", "model": "models/hunter_eye.glb",
                "components": [{"type": "RobotEyes", "seePlayerAlarm": "Hunter"},
                               {"type": "Light", "lightType": "point", "color": [1, 0.1, 0.05], "intensity": 0.4,
                                "range": 1.5}],
                "children": [{"name": "HunterEyeBack", "active": False, "position": [0, 0, -0.1],
                              "components": [{"type": "Light", "lightType": "point", "color": [1, 0.05, 0.02],
                                              "intensity": 0.6, "range": 2.5}]}]})
objects.append({"name": "SchoolMusic", "components": [
    {"type": "AudioSource", "loop": True, "volume": 0.25, "playOnAwake": True, "spatialBlend": 0,
     "clip": synth("SchoolMusic", synth="drone", seconds=8, frequency=44, wobble=0.6, volume=0.5)},
    {"type": "MusicFade", "backgroundMusic": synth("SchoolMusic", synth="drone", seconds=8, frequency=44, wobble=0.6,
                                                    volume=0.5),
     "EndMusic": synth("SchoolEndMusic", synth="drone", seconds=6, frequency=55, wobble=0.3, volume=0.5),
     "DiaryMusic": synth("SchoolDiaryMusic", synth="drone", seconds=6, frequency=49, wobble=0.4, volume=0.5)}]})

# --- the turret in the storeroom: it rakes the west wall ---------------------------------------
objects.append({"prefab": "robot_bullet_hole", "name": "BulletHole"})
objects.append({"name": "TurretBase", "position": r3([-10.4, F + 0.45, -6.0]), "scale": [0.7, 0.9, 0.7],
                "components": [{"type": "BoxCollider"}, {"type": "MeshRenderer", "color": C_METAL}]})
objects.append({"name": "Turret", "position": r3([-10.8, F + 1.05, -6.0]), "rotation": [0, -90, 0],
                "components": [{"type": "RobotWeapon", "fire": True, "bulletTexture": "BulletHole",
                                "muzzleFlash": {"object": "TurretFlash", "component": "MeshRenderer"},
                                "SoundHolder": "TurretSound"}],
                "children": [
                    {"name": "TurretHead", "position": [0, 0, -0.25], "scale": [0.45, 0.3, 0.5],
                     "components": [{"type": "MeshRenderer", "color": [0.22, 0.23, 0.25]}]},
                    {"name": "TurretBarrel", "position": [0, 0, 0.15], "rotation": [90, 0, 0], "scale": [0.06, 0.3, 0.06],
                     "components": [{"type": "MeshRenderer", "primitive": "cylinder", "color": [0.1, 0.1, 0.11]}]},
                    {"name": "TurretFlash", "position": [0, 0, 0.5], "scale": [0.18, 0.18, 0.18],
                     "components": [{"type": "MeshRenderer", "primitive": "sphere", "color": [1, 0.85, 0.4]},
                                    {"type": "Light", "lightType": "point", "range": 5, "intensity": 1.6,
                                     "color": [1, 0.8, 0.4]}]},
                    {"name": "TurretSound", "components": [
                        {"type": "AudioSource", "loop": True, "playOnAwake": False, "volume": 0.45,
                         "clip": "sounds/scen1_machine_gun.json"},
                        {"type": "MachineGunScript"}]}]})

# Her face over the player when he dies: rides on his camera, shown by the death sequence.
objects.append({"name": "WraithOverPlayer", "active": False, "parent": "Main Camera", "position": [0, 0.03, 0.5],
                "rotation": [12, 180, 0],
                "components": [{"type": "AudioSource", "clip": "sounds/play_death.json", "playOnAwake": True, "volume": 1}],
                "children": [ghost_figure([0, -GHOST_FACE_HEIGHT, 0], appearClip="reach")]})
# --- the lose screen: switched on at the end of the death sequence ---------------------------
# Far below the school, seen by its own camera drawn over the player's. The figure
# that caught him looms up and is gone, the static turns red, and the title and the
# three plates come up (3.5 s in). Over it first: the one more chance, which can only
# be declined (there are no rewarded advertisements).
LOSE_AT = [0.0, -40.0, 0.0]


def plate(name, texture, y, w=1.1, h=0.28):
    return {"name": name, "position": r3([0, y, 3.0]), "scale": r3([w, h, 1]),
            "components": [{"type": "MeshRenderer", "primitive": "quad", "color": [1, 1, 1],
                            "mainTexture": f"textures/{texture}.json"},
                           {"type": "BoxCollider", "size": [1, 1, 0.05]}]}


objects.append({"name": "LoseScreen", "active": False, "position": r3(LOSE_AT), "children": [
    {"name": "LoseCamera", "components": [
        {"type": "Camera", "fieldOfView": 60, "nearClipPlane": 0.05, "farClipPlane": 30, "depth": 10,
         "clearColor": [0, 0, 0, 1]}]},
    {"name": "LoseLight", "position": [0.6, 1.2, 1.0], "components": [
        {"type": "Light", "lightType": "point", "color": [1, 0.25, 0.15], "intensity": 1.4, "range": 8}]},
    {"name": "golem", "position": [0, -2.0, 5.5], "rotation": [0, 180, 0], "model": "models/golem.glb",
     "components": [{"type": "Animation", "clip": "models/golem.glb#idle", "playAutomatically": True}]},
    {"name": "StaticObject", "position": [0, 0, 0.9], "rotation": [-90, 0, 0], "scale": [0.3, 1, 0.2],
     "components": [{"type": "MeshRenderer", "primitive": "plane", "color": [1, 1, 1, 1],
                     "mainTexture": "textures/lose_static.json"}]},
    plate("Title", "lose_title", 0.75, 1.6, 0.4),
    plate("BtnMainMenu", "lose_main_menu", 0.2),
    plate("BtnOptions", "lose_try_again", -0.2),
    plate("BtnQuit", "lose_quit", -0.6),
    {"name": "LoseControl", "components": [
        {"type": "SceneLoseEffect", "enemyObject": "golem",
         "staticObject": {"object": "StaticObject", "component": "MeshRenderer"},
         "btnMainMenu": {"object": "BtnMainMenu", "component": "MeshRenderer"},
         "btnOptions": {"object": "BtnOptions", "component": "MeshRenderer"},
         "btnQuit": {"object": "BtnQuit", "component": "MeshRenderer"},
         "labelTitle": {"object": "Title", "component": "MeshRenderer"}},
        {"type": "LoseScreenButtons", "loseCamera": {"object": "LoseCamera", "component": "Camera"},
         "btnMainMenu": "BtnMainMenu", "btnTryAgain": "BtnOptions", "btnQuit": "BtnQuit",
         "gameController": "GameController"}]},
    {"name": "LoseCanvas", "components": [
        {"type": "Canvas", "scaleMode": "scaleWithScreenSize", "referenceResolution": [1080, 1080],
         "screenMatchMode": "expand", "sortingOrder": 20}], "children": [
        {"name": "OneMoreChance", "components": [
            {"type": "UiRect", "anchoredPosition": [0, -380], "sizeDelta": [760, 170]},
            {"type": "Image", "color": [0.08, 0.02, 0.02, 0.85]}], "children": [
            {"name": "OneMoreChanceText", "components": [
                {"type": "UiRect", "anchoredPosition": [0, 40], "sizeDelta": [740, 60]},
                {"type": "Text", "text": "No second chances here", "fontSize": 40, "alignment": "middleCenter",
                 "color": [0.8, 0.76, 0.72, 1], "raycastTarget": False}]},
            {"name": "NoThanksButton", "components": [
                {"type": "UiRect", "anchoredPosition": [0, -35], "sizeDelta": [420, 70]},
                {"type": "Image", "color": [0.2, 0.05, 0.05, 1]},
                {"type": "PressNoThanksButton", "player": "Player", "oneMoreChanceMenu": "OneMoreChance",
                 "keyPlate": "HUD/HealthSlider"}], "children": [
                {"name": "NoThanksLabel", "components": [
                    {"type": "UiRect", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
                    {"type": "Text", "text": "NO THANKS", "fontSize": 44, "alignment": "middleCenter",
                     "color": [1, 1, 1, 1], "raycastTarget": False}]}]}]}]}]})

# --- the player rig ----------------------------------------------------------------------
# Four blows of the hunter's hand kill; looking at the pale one drains 10 a second.
# Death: 2 s collapse, 2.9 s of her face at time scale 0.7, 2 s of pause
# (fadeBlackSpeed 0.5), 3 s more, then the lose screen.
PLAYER_HEALTH = hunted_player_health("Wraith", "WraithOverPlayer", "LoseScreen")

# The house's player with the hunted player's health in place of the ghost's.
def write_player_prefab():
    def made_it(camera):
        for c in camera["components"]:
            if c["type"] == "PickUpObject":
                c["triggerStair"] = "MadeItEnding"  # taking the photo starts the made-it ending
    hunted_player_prefab(os.path.join(PREFABS, "scen1_player.json"), PLAYER_HEALTH,
                         "Written by tools/make_scen1.py from play_player.json: the same player with the hunted "
                         "player's health.", camera_edit=made_it)

write_player_prefab()
SPAWN = [-4.0, F + 1.0, -8.3]
objects.append({"name": "PlayerSpawn", "position": r3(SPAWN), "rotation": [0, 0, 0]})
objects.append({"prefab": "scen1_player", "name": "Player", "position": r3(SPAWN),
})
objects.append({"prefab": "play_hud", "name": "HUD",
                "overrides": {"FuseCount:active": False, "KeyCount:active": False,
                              "TimeToLeave/Label:Text.text": "You have the photo"}})
# The meter follows his health, the blood screen his blood level; the heart races as he
# loses health (on its own object: the enemy switches hide the ghost).
objects.append({"name": "HealthMeter", "components": [
    {"type": "HealthMeter", "playerHealth": "Player", "healthSlider": "HUD/HealthSlider", "bloodScreen": "HUD/BloodScreen"}]})
objects.append({"name": "Heartbeat", "components": [
    {"type": "AudioSource", "clip": "sounds/house_heartbeat.json", "loop": True, "playOnAwake": True, "volume": 0.5,
     "spatialBlend": 0},
    {"type": "HeartBeat", "player": "Player", "healthPerBeat": 10}]})
objects.append({"prefab": "play_flow", "name": "PlayFlow", "overrides": {"BackKey:PressBackButton.triggerInStair": None}})

scene = {
    "name": "Scen1",
    "ambient": [0.03, 0.032, 0.04],
    "navigation": {"agentRadius": 0.35, "agentHeight": 1.8, "maxClimb": 0.35, "maxSlope": 40, "cellSize": 0.15,
                   "cellHeight": 0.1},
    "objects": objects,
}
write_scene(OUT, scene)
print(f"wrote {OUT}: {len(objects)} top-level objects, {len(house)} pieces of the school")
