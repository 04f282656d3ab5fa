#!/usr/bin/env python3
"""Writes content/scenes/Scen2.json: the family's house, the level with the pages.

A one-storey farmhouse where the ghost's family lived. Eight torn pages of her diary
lie about the rooms; with all eight the front door opens and the painting ending
runs. Behind the study's bookcase is a room the family never left: walking in shows
the secret paper, the player is turned to face them, and tapping the paper runs the
family ending. The baby crawls the house over its own seven waypoints and strikes a
player it reaches. Pieces shared with the other houses come from house_kit.py; the
player rig is the house's own with the hunted player's health (tools write
content/prefabs/scen2_player.json from play_player.json).

    python3 tools/make_scen2.py

Plan (metres; +X east, +Z north, +Y up). The family ending places the player at a
fixed world spot (133.76, 1.46, 80.60), so the house stands around it: footprint
x 110..140, z 60..84, floor top at 0.46 (the player's pivot is 1 m above his feet).
  South row (z 60..68):  living room (west), hall with the front door, kitchen (east).
  Corridor (z 68..71):   the whole length.
  North row (z 71..84):  nursery (west), parents' bedroom, study, hidden room (east),
                         entered only from the study through the gap behind its bookcase.
Rooms open on the corridor through doorless frames: the family took the doors off.
Only the cellar door at the corridor's west end is left, and it slams by itself.

The ghost's appearances lie on the way to the pages, one or two a room: she walks
past and runs off down the corridor, stands in the nursery's doorway, her mother
springs from beside the cot, she turns round and later looks from the corner in the
kitchen, leans out by the living room's fireplace, reaches round the bedroom's
wardrobe, looks up from the study's desk and then crawls at him there; the mother's
head rises beside the parents' bed. The family (models from tools/models/family.py)
waits in the hidden room: the mother from the start, the father and the child when
the ending stands him before them.
"""
import json
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from house_kit import (FLICKER, C_CLOTH, C_DARK, C_WOOD, SLAB_T, WOOD, Level, hunted_player_health,  # noqa: E402
                       hunted_player_prefab, monster_sound_holders, monster_steps, r3, synth, write_scene)

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
OUT = os.path.join(ROOT, "content", "scenes", "Scen2.json")
PREFABS = os.path.join(ROOT, "content", "prefabs")

F = 0.46        # floor top
H = 3.0         # wall height
X0, X1, Z0, Z1 = 110.0, 140.0, 60.0, 84.0
CS, CN = 68.0, 71.0  # the corridor's south and north walls
DOOR_W, DOOR_H = 1.1, 2.2
HIDDEN_X = 133.0     # the partition between the study and the hidden room
GAP_Z = 72.2         # the gap in it, behind the bookcase

C_PAPER_WALL = [0.5, 0.44, 0.38]
C_NURSERY = [0.52, 0.47, 0.5]
C_HIDDEN = [0.32, 0.22, 0.2]
C_PAGE = [0.86, 0.8, 0.66]
C_FRAME = [0.3, 0.2, 0.12]

kit = Level(tag="House")
objects, house = kit.objects, kit.house
wall_run, slab, furniture, place, light = kit.wall_run, kit.slab, kit.furniture, kit.place, kit.light



# --- the shell -------------------------------------------------------------------
slab("Floor", X0, X1, Z0, Z1, F, [0.45, 0.34, 0.24], WOOD)
house.append({"name": "Ceiling", "static": True, "position": r3([(X0 + X1) / 2, F + H + SLAB_T / 2, (Z0 + Z1) / 2]),
              "scale": [X1 - X0, SLAB_T, Z1 - Z0], "components": [{"type": "MeshRenderer", "color": [0.3, 0.28, 0.26]}]})

FRONT_X = 127.0  # the front door, in the hall's south wall
wall_run("South Wall", (X0, Z0), (X1, Z0), F, H, [(FRONT_X - X0, 1.2, 2.3)], color=C_PAPER_WALL)
wall_run("North Wall", (X0, Z1), (X1, Z1), F, H, color=C_PAPER_WALL)
CELLAR_Z = 69.4  # the cellar door's opening, at the corridor's west end
wall_run("West Wall", (X0, Z0), (X0, Z1), F, H, [(CELLAR_Z - Z0, 1.9, DOOR_H)], color=C_PAPER_WALL)
wall_run("East Wall", (X1, Z0), (X1, Z1), F, H, color=C_PAPER_WALL)

SOUTH_ROOMS = {"Living": 116.0, "Hall": 127.0, "Kitchen": 135.0}  # door x on the corridor
NORTH_ROOMS = {"Nursery": 114.5, "Bedroom": 121.0, "Study": 129.0}
wall_run("Corridor South Wall", (X0, CS), (X1, CS), F, H, [(x - X0, DOOR_W, DOOR_H) for x in SOUTH_ROOMS.values()],
         color=C_PAPER_WALL)
wall_run("Corridor North Wall", (X0, CN), (X1, CN), F, H, [(x - X0, DOOR_W, DOOR_H) for x in NORTH_ROOMS.values()],
         color=C_PAPER_WALL)
for x in (124.0, 131.0):
    wall_run(f"South Partition {x:.0f}", (x, Z0), (x, CS), F, H, color=C_PAPER_WALL)
wall_run("Nursery Wall", (118.0, CN), (118.0, Z1), F, H, color=C_NURSERY)
wall_run("Bedroom Wall", (125.0, CN), (125.0, Z1), F, H, color=C_PAPER_WALL)
# The hidden room's wall: a gap at its south end, behind the bookcase.
wall_run("Hidden Wall", (HIDDEN_X, CN), (HIDDEN_X, Z1), F, H, [(GAP_Z - CN, 1.2, 2.1)], color=C_HIDDEN)

# --- furniture ---------------------------------------------------------------------
# Living room: sofa, armchair, a table, the fireplace on the west wall.
furniture("Sofa", [115.0, F + 0.4, 61.2], [2.4, 0.8, 0.9], C_CLOTH)
furniture("Armchair", [112.0, F + 0.45, 64.5], [0.9, 0.9, 0.9], C_CLOTH)
furniture("Coffee Table", [115.0, F + 0.25, 63.6], [1.2, 0.5, 0.7], C_WOOD)
furniture("Fireplace", [110.4, F + 0.6, 64.0], [0.6, 1.2, 1.6], [0.25, 0.23, 0.22])
# Hall: a coat stand, a shoe bench.
furniture("Shoe Bench", [125.0, F + 0.22, 61.2], [1.2, 0.44, 0.4], C_WOOD)
furniture("Coat Stand", [129.8, F + 0.9, 61.0], [0.3, 1.8, 0.3], C_DARK)
# Kitchen: counters along the south wall, a table with chairs.
furniture("Kitchen Counter", [135.5, F + 0.45, 60.5], [8.0, 0.9, 0.8], [0.4, 0.38, 0.33])
furniture("Kitchen Table", [136.0, F + 0.38, 65.0], [1.6, 0.76, 1.0], C_WOOD)
for i, x in enumerate((135.2, 136.8)):
    furniture(f"Kitchen Chair {i + 1}", [x, F + 0.23, 66.0], [0.45, 0.46, 0.45], C_DARK)
# Nursery: the cot, a chest of toys, a rocking chair.
furniture("Cot", [112.0, F + 0.45, 82.6], [1.4, 0.9, 0.8], [0.55, 0.5, 0.45])
furniture("Toy Chest", [116.8, F + 0.3, 82.8], [1.0, 0.6, 0.6], C_WOOD)
furniture("Rocking Chair", [116.5, F + 0.5, 75.0], [0.7, 1.0, 0.8], C_DARK)
# Bedroom: the double bed, a wardrobe, a dressing table.
furniture("Double Bed", [121.5, F + 0.3, 82.0], [2.0, 0.6, 2.2], [0.5, 0.45, 0.42])
furniture("Bed Head", [121.5, F + 0.7, 83.85], [2.0, 1.4, 0.1], C_WOOD)
furniture("Wardrobe", [124.4, F + 1.1, 77.0], [0.9, 2.2, 1.4], C_DARK)
furniture("Dressing Table", [119.0, F + 0.4, 73.0], [0.5, 0.8, 1.2], C_WOOD)
# Study: a desk, the tall bookcase that hides the gap, a reading chair.
furniture("Study Desk", [129.0, F + 0.38, 82.5], [1.8, 0.76, 0.8], C_DARK)
furniture("Reading Chair", [126.5, F + 0.45, 78.0], [0.9, 0.9, 0.9], C_CLOTH)
furniture("Bookcase", [132.3, F + 1.1, 74.2], [0.5, 2.2, 2.0], C_WOOD)  # pushed aside: the gap shows south of it
furniture("Bookcase Books", [132.0, F + 1.2, 74.2], [0.1, 1.6, 1.8], [0.35, 0.12, 0.1])
# The hidden room: bare, a candle table, the family's portrait wall.
furniture("Candle Table", [138.8, F + 0.4, 82.8], [1.0, 0.8, 0.6], C_DARK)

objects.append({"name": "House", "children": house})

# --- lights ----------------------------------------------------------------------------
light("Moonlight", [125, 30, 72], "directional", (0.3, 0.36, 0.6), 0.08, 0, rotation=[60, -30, 0])
for i, x in enumerate((114.0, 123.0, 132.0)):
    flicker = FLICKER if i == 1 else None
    light(f"Corridor Lamp {i + 1}", [x, F + H - 0.3, 69.5], color=(1, 0.8, 0.55), intensity=0.3, rng=6, extra=flicker)
light("Hall Lamp", [127.0, F + H - 0.3, 63.5], color=(1, 0.78, 0.5), intensity=0.35, rng=6)
light("Kitchen Bulb", [136.0, F + H - 0.4, 64.5], color=(0.9, 0.95, 1.0), intensity=0.25, rng=6,
      extra=FLICKER)
light("Nursery Nightlight", [112.5, F + 0.6, 81.8], color=(0.6, 0.7, 1.0), intensity=0.25, rng=4)
light("Candles", [138.8, F + 1.1, 82.6], color=(1, 0.55, 0.25), intensity=0.6, rng=7,
      extra=FLICKER)

# --- carriers and start-up --------------------------------------------------------------
# The menu's carriers survive into this scene; these copies are the ones a run
# started here directly (tests, the checker) finds.
objects.append({"name": "DifficultyCarrier", "components": [{"type": "BetweenScenesValues"}]})
objects.append({"name": "SensitivityHolder", "components": [{"type": "saveSensitivityData", "sliderValue": 150}]})
objects.append({"name": "FarmAmbience", "components": [
    {"type": "AudioSource", "clip": "sounds/house_ambience.json", "loop": True, "playOnAwake": True, "volume": 0.35}]})
objects.append({"name": "FarmStart", "components": [{"type": "SetTargetFramerate"}, {"type": "PlayVideoAds"}]})


# The music the exit door fades and the baby's crawl loop it stops.
MUSIC = synth("FarmMusic", synth="drone", seconds=8, frequency=41, wobble=0.7, volume=0.5)
objects.append({"name": "FarmMusic", "components": [
    {"type": "AudioSource", "loop": True, "volume": 0.25, "playOnAwake": True, "spatialBlend": 0, "clip": MUSIC},
    {"type": "MusicFade", "backgroundMusic": MUSIC,
     "EndMusic": synth("FarmEndMusic", synth="drone", seconds=6, frequency=52, wobble=0.3, volume=0.5),
     "DiaryMusic": synth("FarmDiaryMusic", synth="drone", seconds=6, frequency=47, wobble=0.4, volume=0.5)}]})

# --- the ghost and her mother: figures the endings hide, standing off the house --------------
GHOST_MODEL = "models/ghost.glb"
GHOST_FACE_HEIGHT = 1.735


def ghost_figure(position, **figure):
    return {"name": "Figure", "model": GHOST_MODEL, "position": position,
            "components": [{"type": "Animation", "playAutomatically": False}, dict({"type": "GhostFigure"}, **figure)]}


# Hollowmay drifts through the rooms at her own height; parked east of the house, out of
# every line of sight. Her mother stands in the family's hidden room from the start.
# The family ending stands the player on this spot and turns his view from the paper
# (heading 160) up to them (heading 150); they stand along that turn, facing him.
ENDING_SPOT = (133.7577, 80.60207)


def before_him(heading, dist):
    """A floor point `dist` from the ending's spot along `heading`, and the turn that faces the spot."""
    a = math.radians(heading)
    return [ENDING_SPOT[0] + dist * math.sin(a), F, ENDING_SPOT[1] + dist * math.cos(a)], [0, heading + 180 - 360, 0]


MOTHER_AT, MOTHER_TURN = before_him(163, 2.3)
FATHER_AT, FATHER_TURN = before_him(140, 2.4)
CHILD_AT, CHILD_TURN = before_him(153, 1.8)
GHOST_Y = F + 0.95
GHOST_FEET = F - GHOST_Y
objects.append({"name": "Hollowmay", "tag": "hollowmay", "position": r3([121.0, GHOST_Y, 64.0]),
                "rotation": [0, -90, 0],
                "components": [
                    {"type": "Rigidbody", "mass": 60, "freezeRotation": True, "useGravity": False},
                    {"type": "CapsuleCollider", "radius": 0.35, "height": 1.9, "center": [0, GHOST_FEET + 0.95, 0]},
                    {"type": "WraithMovement", "target": "Player", "moveSpeed": 1.6, "turnSpeed": 2, "rotateSpeed": 90,
                     "minimumRange": 2, "middleRange": 6, "maximumRange": 14, "rayDistance": 1.0,
                     "teleportRepeating": 9, "killTime": 10, "hollowmayRight": "HollowmayRight",
                     "hollowmayLeft": "HollowmayLeft", "holdHeight": GHOST_Y, "teleportPositionXmin": 150,
                     "teleportPositionXmax": 156, "teleportPositionY": GHOST_Y, "teleportPositionZmin": 70,
                     "teleportPositionZmax": 76, "enemySightedSound": "sounds/house_ghost_sighted.json",
                     "enemySightedSoundFar": "sounds/house_ghost_sighted_far.json"}],
                "children": [
                    {"name": "HollowmayRight", "position": r3([0.3, GHOST_FEET + 1.55, 0])},
                    {"name": "HollowmayLeft", "position": r3([-0.3, GHOST_FEET + 1.55, 0])},
                    ghost_figure([0, GHOST_FEET, 0], mover={"object": "Hollowmay", "component": "WraithMovement"}),
                    {"name": "LookAt", "position": r3([0, GHOST_FEET + GHOST_FACE_HEIGHT, 0])}]})
objects.append({"name": "Mom", "position": r3(MOTHER_AT), "rotation": r3(MOTHER_TURN), "children": [
    {"name": "Figure", "model": "models/family_mother.glb",
     "components": [{"type": "Animation", "clip": "models/family_mother.glb#idle"}]}]})
# Her face over the player when he dies: rides on his camera, shown by the death sequence.
objects.append({"name": "HollowmayOverPlayer", "active": False, "parent": "Main Camera", "position": [0, 0.03, 0.5],
                "rotation": [12, 180, 0],
                "components": [{"type": "AudioSource", "clip": "sounds/play_death.json", "playOnAwake": True,
                                "volume": 1}],
                "children": [ghost_figure([0, -GHOST_FACE_HEIGHT, 0], appearClip="reach")]})

# --- the baby: it crawls the house over its own waypoints and strikes whom it reaches ------------
NAV = [(114.0, 64.0), (113.0, 78.0), (121.0, 76.0), (123.0, 69.5), (129.0, 77.0), (136.0, 64.5), (137.0, 69.5)]
for i, (x, z) in enumerate(NAV):
    objects.append({"name": f"Nav{i + 1}", "position": r3([x, F, z])})
BABY_START = [113.0, F, 80.0]
CRAWL = synth("BabyCrawl", synth="mix", seconds=4, volume=0.7, layers=[
    {"synth": "drone", "seconds": 4, "frequency": 62, "wobble": 5, "volume": 0.5},
    {"synth": "noise", "seconds": 4, "cutoff": 500, "volume": 0.3, "grit": 0.5}])
objects.append({"name": "Baby", "tag": "Enemy", "position": r3(BABY_START), "rotation": [0, 90, 0],
                "components": [
                    {"type": "NavMeshAgent", "speed": 2.2, "acceleration": 8, "angularSpeed": 300,
                     "stoppingDistance": 0.8, "radius": 0.35, "height": 1.0},
                    {"type": "CapsuleCollider", "center": [0, 0.45, 0], "radius": 0.35, "height": 0.9},
                    {"type": "AIfollow2", "hollowmay": "Hollowmay", "hollowmayBody": "Hollowmay/Figure",
                     "animationHolder": "BabyBody", "yellowRay1": "BabySight", "monsterAnimHandDoor": "BabyHand",
                     "roboteyeBack": "BabyEyes", "monsterHeadAnim": "BabyHead",
                     "followSoundHolder": "BabyChase", "roarSoundHolder": "BabyCry",
                     "FootstepSoundHolder": "BabySteps", "BreathingSoundHolder": "BabyBreath",
                     "seeRange": 9, "attackRange": 1.4}],
                "children": [
                    {"name": "BabyBody", "scale": [0.5, 0.5, 0.5], "components": [
                        {"type": "Animation", "playAutomatically": False, "clips": [
                            {"name": "walk", "length": 0.8, "wrap": "loop", "curves": [
                                {"property": "rotation", "keys": [[0, [0, 0, -6]], [0.4, [0, 0, 6]], [0.8, [0, 0, -6]]]}]},
                            {"name": "idle", "length": 2, "wrap": "loop", "curves": [
                                {"property": "position", "keys": [[0, [0, 0, 0]], [1, [0, 0.03, 0]], [2, [0, 0, 0]]]}]},
                            {"name": "attack", "length": 0.6, "curves": [
                                {"property": "position", "keys": [[0, [0, 0, 0]], [0.3, [0, 0.25, 0.4]], [0.6, [0, 0, 0]]]}]}]}],
                     "children": [
                         {"name": "BabyTorso", "position": [0, 0.6, 0], "scale": [0.9, 0.7, 1.3],
                          "components": [{"type": "MeshRenderer", "color": [0.62, 0.55, 0.52]}]},
                         {"name": "BabySkull", "position": [0, 1.15, 0.65], "scale": [0.8, 0.8, 0.8],
                          "components": [{"type": "MeshRenderer", "color": [0.7, 0.63, 0.6]}]}]},
                    {"name": "BabySight", "position": [0, 0.5, 0.3]},
                    {"name": "BabyHead", "position": [0, 0.6, 0.35],
                     "components": [{"type": "Animation", "playAutomatically": False, "clips": [
                         {"name": "MonsterHeadLook", "length": 1.2, "curves": [
                             {"property": "rotation", "keys": [[0, [0, 0, 0]], [0.4, [0, -50, 12]], [0.8, [0, 50, -12]],
                                                               [1.2, [0, 0, 0]]]}]}]}]},
                    {"name": "BabyEyes", "active": False, "position": [0, 0.62, 0.5],
                     "components": [{"type": "Light", "lightType": "point", "color": [1, 0.1, 0.05],
                                     "intensity": 0.5, "range": 2}]},
                    {"name": "BabyHand", "position": [0, 0.35, 0.5], "components": [
                        {"type": "Animation", "playAutomatically": False, "clips": [
                            {"name": "MonsterHitDoor", "length": 0.6, "curves": [
                                {"property": "position", "keys": [[0, [0, 0.35, 0.5]], [0.3, [0, 0.45, 0.95]],
                                                                  [0.6, [0, 0.35, 0.5]]]}]}]}],
                     "children": [
                         {"name": "BabyClawHit", "tag": "monsterHand",
                          "components": [{"type": "SphereCollider", "radius": 0.25, "isTrigger": True}]},
                         {"name": "BabyClawDoor", "tag": "monsterHandDoor",
                          "components": [{"type": "SphereCollider", "radius": 0.25, "isTrigger": True}]}]},
                ] + monster_sound_holders(
                    chase=("BabyChase", CRAWL),
                    roar=("BabyCry",
                          synth("BabyScream", synth="mix", seconds=1.4, volume=0.9, layers=[
                              {"synth": "sweep", "seconds": 1.3, "frequency": 900, "to": 520, "wave": "saw",
                               "volume": 0.5, "vibrato": 9, "vibratoRate": 14},
                              {"synth": "noise", "seconds": 1.2, "cutoff": 3000, "volume": 0.3, "grit": 0.5}]),
                          synth("BabyWail", synth="mix", seconds=1.0, volume=0.8, layers=[
                              {"synth": "sweep", "seconds": 0.9, "frequency": 700, "to": 980, "wave": "triangle",
                               "volume": 0.5, "vibrato": 12, "vibratoRate": 9}])),
                    steps=("BabySteps", monster_steps("BabyPat", 0.9, 0.6, 0.25, (90, 85), 900, 31, 0.45),
                           monster_steps("BabyScramble", 0.5, 0.7, 0.2, (95, 88), 1000, 33, 0.25)),
                    breath=("BabyBreath",
                            synth("BabyGurgle", synth="noise", seconds=2.5, cutoff=700, volume=0.35, attack=0.6,
                                  release=1.2),
                            synth("BabyPant", synth="noise", seconds=1.0, cutoff=1100, volume=0.5, attack=0.15,
                                  release=0.5)))})

# --- the player --------------------------------------------------------------------------------
# Four strikes of the baby kill; looking at the ghost drains 10 a second. Death: the
# collapse, her face at time scale 0.7, then black and the menu.
PLAYER_HEALTH = hunted_player_health("Hollowmay", "HollowmayOverPlayer", "DeathEnd")
# The family ending turns the player's view with this clip on his camera.
END_ROTATION = {"name": "EndRotation", "length": 3.0, "curves": [
    {"property": "rotation", "keys": [[0, [50, 160, 0]], [1.5, [20, 155, 0]], [3.0, [4, 150, 0]]]}]}
hunted_player_prefab(os.path.join(PREFABS, "scen2_player.json"), PLAYER_HEALTH,
                     "Written by tools/make_scen2.py from play_player.json: the same player with the hunted "
                     "player's health and the family ending's turn of his camera.",
                     camera_clips=[END_ROTATION],
                     extra_components=[{"type": "SeeHollowmayMom", "target": "NurseryMom/NurseryMomFace",
                                        "hollowmayMomPopUp": "sounds/scen2_mom_popup.json"}])

SPAWN = [127.0, F + 1.0, 62.0]
objects.append({"name": "PlayerSpawn", "position": r3(SPAWN), "rotation": [0, 0, 0]})
objects.append({"prefab": "scen2_player", "name": "Player", "position": r3(SPAWN)})
objects.append({"prefab": "play_hud", "name": "HUD",
                "overrides": {"FuseCount:active": False, "KeyCount:active": False, "StartFade:active": False}})
objects.append({"name": "HealthMeter", "components": [
    {"type": "HealthMeter", "playerHealth": "Player", "healthSlider": "HUD/HealthSlider",
     "bloodScreen": "HUD/BloodScreen"}]})
objects.append({"name": "Heartbeat", "components": [
    {"type": "AudioSource", "clip": "sounds/house_heartbeat.json", "loop": True, "playOnAwake": True, "volume": 0.5,
     "spatialBlend": 0},
    {"type": "HeartBeat", "player": "Player", "healthPerBeat": 10}]})
objects.append({"prefab": "play_flow", "name": "PlayFlow",
                "overrides": {"BackKey:PressBackButton.triggerInStair": None, "Fuses:active": False}})
# What the death sequence switches on at its end: black, then the menu.
objects.append({"name": "DeathEnd", "active": False, "components": [
    {"type": "TheEndAds", "blackScreen": "EndBlack"},
    {"type": "Animation", "clips": [{"name": "DeathEndWait", "length": 3,
                                     "events": [{"time": 3, "call": "readyToMainMenu"}]}]}]})


def hud_text(name, text, y, size=64, color=(0.92, 0.9, 0.86, 1), active=False, h=200, extra=None, parent="HUD"):
    o = {"name": name, "parent": parent, "active": active, "components": [
        {"type": "UiRect", "anchoredPosition": [0, y], "sizeDelta": [1000, h]},
        {"type": "Text", "text": text, "fontSize": size, "alignment": "middleCenter", "color": list(color),
         "raycastTarget": False}] + (extra or [])}
    objects.append(o)
    return o


def notice(name, text):
    """A notice that slides down and goes (TextInactivate)."""
    objects.append({"name": name, "parent": "HUD", "active": False, "components": [
        {"type": "UiRect", "anchoredPosition": [0, 120], "sizeDelta": [900, 120]},
        {"type": "Image", "color": [0, 0, 0, 0.6], "raycastTarget": False},
        {"type": "TextInactivate"}], "children": [
        {"name": "Label", "components": [
            {"type": "UiRect", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
            {"type": "Text", "text": text, "fontSize": 46, "alignment": "middleCenter", "color": [1, 0.9, 0.85, 1],
             "raycastTarget": False}]}]})


notice("NotExitYet", "Locked. Eight pages of her diary are still in the house.")
notice("HeadToExitDoor", "All eight pages. Go to the front door.")
hud_text("PagesPlate", "DIARY PAGES", 860, size=40, active=True, h=60, color=(0.8, 0.76, 0.7, 0.8))

# --- the pages ------------------------------------------------------------------------------------
objects.append({"name": "Pages", "components": [
    {"type": "countBookPages", "NowHeadToExitDoorSkylt": "HeadToExitDoor"}]})
PAGES = [  # where each page lies, and its turn on the floor or the furniture
    ([115.4, F + 0.51, 63.5], 20), ([111.9, F + 0.91, 64.6], -35), ([137.0, F + 0.77, 65.2], 60),
    ([116.6, F + 0.61, 82.7], 10), ([121.0, F + 0.61, 81.3], -70), ([129.4, F + 0.77, 82.4], 35),
    ([123.0, F + 0.01, 69.7], 80), ([118.9, F + 0.81, 73.3], -15)]
for i, (pos, yaw) in enumerate(PAGES):
    # Taken, a page shrinks into nothing and drops under the floor, out of the taps' way.
    taken = {"name": "PageTaken", "length": 0.4, "curves": [
        {"property": "scale", "keys": [[0, [0.21, 0.005, 0.3]], [0.4, [0.001, 0.001, 0.001]]]},
        {"property": "position", "keys": [[0, r3(pos)], [0.39, r3(pos)], [0.4, r3([pos[0], F - 1.0, pos[2]])]]}]}
    page = {"name": f"Page{i + 1}", "position": r3(pos), "rotation": [0, yaw, 0], "scale": [0.21, 0.005, 0.3],
            "components": [{"type": "BoxCollider"}, {"type": "MeshRenderer", "color": C_PAGE},
                           {"type": "Animation", "playAutomatically": False, "clips": [taken]}]}
    # One tap counts the page and shrinks it away; the shrunk page cannot be tapped again.
    page["components"] += [
        {"type": "OnTap", "target": {"object": "Pages", "component": "countBookPages"}, "op": "countUpBookPages"},
        {"type": "OnTap", "target": {"object": f"Page{i + 1}", "component": "Animation"}, "op": "play",
         "arg": "PageTaken"}]
    objects.append(page)

# --- the front door and the painting ending -----------------------------------------------------------
objects.append({"name": "FrontDoor", "tag": "exitdoor", "position": r3([FRONT_X, F + 1.15, Z0 + 0.05]),
                "scale": [1.2, 2.3, 0.08],
                "components": [{"type": "BoxCollider"}, {"type": "MeshRenderer", "color": [0.22, 0.14, 0.09],
                                                          "mainTexture": WOOD}]})
objects.append({"name": "ExitDoor", "position": r3([FRONT_X, F + 1.2, Z0 + 0.4]), "components": [
    {"type": "ClickExitDoor", "pages": "Pages", "NotExitYetSkylt": "NotExitYet", "headDoorLocked": "sounds/play_door_locked.json",
     "hollowmay": "Hollowmay", "mom": "Mom", "baby": "Baby", "joystick": "MoveStick", "joystickRing": "MoveStick/MoveReach",
     "swipeArea": "LookStick", "optionButton": "OptionButton", "healthBar": "HUD/HealthSlider",
     "keyTexture": "HUD/KeyCount", "pagesTexture": "PagesPlate", "blackScreen": "HUD/BlackScreen", "player": "Head",
     "screenSoundHolder": "ScreenSound", "screenSoundHolder2": "FarmMusic", "screenSoundHolder3": "Baby/BabyChase",
     "endTextSkylt": "EndText", "doorCollider": "FrontDoor"}]})

# The paintings in the hall: the ghost's and her mother's. They fall at the end.
def painting(name, x, clip, tilt):
    return {"name": name, "position": r3([x, F + 1.9, CS - 0.12]), "scale": [0.7, 0.9, 0.05], "components": [
        {"type": "MeshRenderer", "color": [0.5, 0.45, 0.42], "mainTexture": "textures/house_school_photo.json"},
        {"type": "Animation", "playAutomatically": False, "clips": [
            {"name": clip, "length": 1.2, "curves": [
                {"property": "position", "keys": [[0, [x, F + 1.9, CS - 0.12]], [0.6, [x, F + 1.2, CS - 0.35]],
                                                  [1.2, [x, F + 0.05, CS - 0.6]]]},
                {"property": "rotation", "keys": [[0, [0, 0, 0]], [1.2, [-85, 0, tilt]]]}]}]}]}


objects.append(painting("HollowmayTavla", 125.8, "HollowmayTavla", 8))
objects.append(painting("HollowmayMomTavla", 128.2, "HollowmayMomTavla", -12))
objects.append({"name": "EndCamera", "active": False, "position": r3([127.0, F + 1.5, 62.6]), "rotation": [-8, 0, 0],
                "components": [{"type": "Camera", "fieldOfView": 60}, {"type": "AudioListener"}]})
# The baby sits under the paintings when the end camera shows it.
objects.append({"name": "EndBaby", "active": False, "position": r3([127.0, F, 66.8]), "rotation": [0, 180, 0],
                "scale": [0.5, 0.5, 0.5], "children": [
                    {"name": "EndBabyTorso", "position": [0, 0.6, 0], "scale": [0.9, 0.7, 1.3],
                     "components": [{"type": "MeshRenderer", "color": [0.62, 0.55, 0.52]}]},
                    {"name": "EndBabySkull", "position": [0, 1.15, 0.65], "scale": [0.8, 0.8, 0.8],
                     "components": [{"type": "MeshRenderer", "color": [0.7, 0.63, 0.6]}]}]})
objects.append({"name": "PaintingSounds", "position": r3([127.0, F + 1.5, 67.0]), "components": [
    {"type": "AudioSource", "playOnAwake": False},
    {"type": "soundEffectCam2",
     "tavlorFalls": synth("PaintingsFall", synth="mix", seconds=1.5, volume=0.9, layers=[
         {"synth": "noise", "seconds": 0.6, "cutoff": 2500, "volume": 0.8, "attack": 0.001, "release": 0.5},
         {"synth": "noise", "seconds": 0.6, "cutoff": 1800, "volume": 0.8, "attack": 0.001, "release": 0.5,
          "delay": 0.5},
         {"synth": "tone", "seconds": 0.5, "frequency": 60, "to": 40, "wave": "sine", "volume": 0.6, "delay": 0.5}]),
     "theEnd": synth("TheEndSound", synth="mix", seconds=4, volume=0.8, layers=[
         {"synth": "drone", "seconds": 4, "frequency": 49, "wobble": 0.4, "volume": 0.6, "attack": 0.2, "release": 2.5},
         {"synth": "sweep", "seconds": 3, "frequency": 330, "to": 196, "wave": "triangle", "volume": 0.3}])}]})
end_text = hud_text("EndText", "You found her diary.\n\nThe door is open.", 0, size=70)
end_text["components"].append(
        {"type": "endTextFade", "headCamera": "Main Camera", "endCamera": "EndCamera", "blackScreen": "HUD/BlackScreen",
         "baby": "EndBaby", "hollowmayTavla": "HollowmayTavla", "hollowmayMomTavla": "HollowmayMomTavla",
         "tavlorSoundHolder": "PaintingSounds", "theEndText": "TheEnd"})
hud_text("TheEnd", "THE END", 0, size=150, color=(0.75, 0.04, 0.04, 1))

# --- the hidden room and the family ending ----------------------------------------------------------
# Walking in past the bookcase shows the secret paper on the candle table; its own sequence
# then stands the player before the family.
objects.append({"name": "HiddenRoomTrigger", "layer": "Ignore Raycast", "position": r3([134.2, F + 1.0, GAP_Z]),
                "components": [{"type": "BoxCollider", "isTrigger": True, "size": [1.2, 2.0, 1.6]},
                               {"type": "HollowmayStartScript", "hollowmayActive": "SecretPaper",
                                "hollowmayVisible": "HiddenRoomCold"},
                               # the ghost and the baby leave him to his family
                               {"type": "DeactivateHollowmay", "hollowmay": "Hollowmay", "player": "Player",
                                "soundEffect": "FamilyEnd", "parkingPoint": [153, GHOST_Y, 73]},
                               {"type": "DeactivateWraith", "wraith": "Baby", "player": "Player",
                                "soundEffect": "FamilyEnd", "parkingPoint": [153, F, 80]}]})
objects.append({"name": "HiddenRoomCold", "active": False, "position": r3([136.0, F + 2.4, 78.0]),
                "components": [{"type": "Light", "lightType": "point", "color": [0.55, 0.65, 1.0], "intensity": 0.5,
                                "range": 6}]})
PAPER_AT = [134.2, F + 0.82, 79.4]  # on the stool before him, in the middle of his lowered view
furniture("Paper Stool", [134.2, F + 0.39, 79.4], [0.45, 0.78, 0.45], C_DARK)
paper = {"name": "SecretPaper", "active": False, "position": r3(PAPER_AT), "rotation": [-80, -20, 0],
         "scale": [0.3, 0.4, 0.01],
         "components": [{"type": "BoxCollider"}, {"type": "MeshRenderer", "color": [0.8, 0.72, 0.55]},
                        {"type": "Animation", "playAutomatically": False, "clips": [
                            {"name": "SecretPaperExitAnim", "length": 1.0, "curves": [
                                {"property": "position", "keys": [[0, r3(PAPER_AT)],
                                                                  [1.0, r3([PAPER_AT[0], PAPER_AT[1] + 0.6, PAPER_AT[2]])]]},
                                {"property": "scale", "keys": [[0, [0.3, 0.4, 0.01]], [1.0, [0.05, 0.07, 0.01]]]}]}]}]}
paper["components"] += [
        {"type": "SetPlayerPosAndRot", "player": "Player", "family": "Family", "blackScreen": "HUD/BlackScreen",
         "congratulationsText": "Congratulations", "theEndText": "TheEnd", "touchText": "TouchText",
         "seeFamilyLjud": synth("SeeFamily", synth="mix", seconds=3, volume=1.0, layers=[
             {"synth": "sweep", "seconds": 2.5, "frequency": 140, "to": 55, "wave": "saw", "volume": 0.6,
              "vibrato": 5, "vibratoRate": 7},
             {"synth": "noise", "seconds": 2.5, "cutoff": 1600, "volume": 0.5, "grit": 0.7, "attack": 0.01,
              "release": 1.5}]),
         "optionButton": "OptionButton", "mapButton": "HUD/OptionMenu/MapButton", "scriptHolder": "FamilyEnd"}]
paper["components"].append(
    {"type": "OnTap", "target": {"object": "SecretPaper", "component": "SetPlayerPosAndRot"},
     "op": "clickPaperAnim", "whileTagged": "secretPaperClick", "reach": 4})
objects.append(paper)
# The family: the father and the child join the mother when the player stands before them.
family = []
for name, model, at, turn in (("FamilyFather", "family_father", FATHER_AT, FATHER_TURN),
                              ("FamilyChild", "family_child", CHILD_AT, CHILD_TURN)):
    family.append({"name": name, "model": f"models/{model}.glb", "position": r3(at), "rotation": r3(turn),
                   "components": [{"type": "Animation", "clip": f"models/{model}.glb#idle"}]})
objects.append({"name": "Family", "active": False, "children": family})
objects.append({"name": "FamilyEnd", "components": [
    {"type": "AudioSource", "clip": "sounds/play_screen_sound.json", "loop": True, "volume": 0, "playOnAwake": True,
     "spatialBlend": 0},
    {"type": "PlayMusic"},
    {"type": "LookAtHollowmayFamily", "health": 100, "healthDecayRate": 25, "screenSoundHolder": "FamilyEnd"}]})
# The overlays: quads just before the camera, clear until the ending thickens them.
for name, color in (("EndScreenEffectBlood", [0.45, 0.0, 0.0, 0.0]), ("EndScreenEffectBrus", [0.6, 0.6, 0.6, 0.0])):
    objects.append({"name": name, "parent": "Main Camera", "position": [0, 0, 0.35 if "Blood" in name else 0.34],
                    "scale": [0.8, 0.5, 0.01], "components": [
                        {"type": "MeshRenderer", "primitive": "quad", "color": color,
                         **({"mainTexture": "textures/menu_vignette.json"} if "Brus" in name else {})}]})
hud_text("TouchText", "touch the paper", -250, size=60, color=(0.9, 0.85, 0.8, 1))
hud_text("Congratulations", "Congratulations.\n\nYou found her family.\nThey will keep you now.", 0, size=70)

# --- the ghost's short appearances along the way ----------------------------------------------------
# Each fires once, the first time the player walks into its volume; her figure plays its
# clip and is gone. The scare sounds come from one bank.
# The house's scare bank (on the player's head) with this house's four appearance sounds
# and the cellar door's slam.
with open(os.path.join(PREFABS, "play_player.json")) as f:
    HOUSE_SCARES = next(c for c in json.load(f)["children"][0]["components"] if c["type"] == "PlaySounds")
objects.append({"name": "CameoSounds", "components": [
    {"type": "AudioSource", "playOnAwake": False, "spatialBlend": 0},
    dict(HOUSE_SCARES, standHollowmay="sounds/scen2_stand.json", walkSound="sounds/scen2_walk_past.json",
         seeSound="sounds/scen2_in_door.json", tavlaHead="sounds/scen2_arm.json",
         doorSlam="sounds/scare_door_slam.json")]})


def cameo_figure(name, pos, yaw, clip=None, active=True):
    anim = {"type": "Animation", "playAutomatically": False}
    if clip:
        anim["clip"] = f"{GHOST_MODEL}#{clip}"
    o = {"name": name, "model": GHOST_MODEL, "position": r3(pos), "rotation": [0, yaw, 0], "components": [anim]}
    if not active:
        o["active"] = False
    objects.append(o)
    return o


def cameo_volume(name, center, size, comp):
    objects.append({"name": name, "layer": "Ignore Raycast", "position": r3(center),
                    "components": [{"type": "BoxCollider", "isTrigger": True, "size": r3(size)}, comp]})


# Out of the hall: at the west end of the corridor she walks across and is gone.
cameo_figure("CorridorWalker", [116.8, F, 69.5], 90)
cameo_volume("CorridorWalkTrigger", [127.0, F + 1.0, 69.0], [1.6, 2.0, 1.2],
             {"type": "HollowmayWalk", "animationHolder": "CorridorWalker", "soundHolder": "CameoSounds"})
# Along the corridor to the west: she stands in the nursery's doorway, reaching out.
cameo_figure("NurseryDoorway", [114.5, F, 71.5], 180, clip="reach")
cameo_volume("NurseryDoorTrigger", [118.5, F + 1.0, 69.5], [1.0, 2.0, 2.8],
             {"type": "HollowmayDoor", "animationHolder": "NurseryDoorway", "soundHolder": "CameoSounds"})
# In the kitchen she stands with her back to the door and turns round; her face, close.
cameo_figure("KitchenStander", [137.6, F, 63.2], 0)
objects.append({"name": "KitchenFace", "active": False, "parent": "Main Camera", "position": [0, 0, 0.45],
                "rotation": [8, 180, 0], "children": [
                    {"name": "Face", "model": GHOST_MODEL, "position": [0, -GHOST_FACE_HEIGHT, 0],
                     "components": [{"type": "Animation", "playAutomatically": False}]}]})
cameo_volume("KitchenTrigger", [135.0, F + 1.0, 66.8], [1.6, 2.0, 1.4],
             {"type": "HollowmayStandScript", "animationHolder": "KitchenStander", "soundHolder": "CameoSounds",
              "face": "KitchenFace"})
# In the bedroom her arm comes round the wardrobe.
cameo_figure("WardrobeArm", [124.3, F, 75.6], -90, clip="reach")
cameo_volume("BedroomTrigger", [121.0, F + 1.0, 72.4], [1.6, 2.0, 1.6],
             {"type": "HollowmayArm", "animationHolder": "WardrobeArm", "soundHolder": "CameoSounds"})
# In the study she crouches by the desk and looks up at him.
cameo_figure("StudyLooker", [127.6, F, 81.6], 180)
cameo_volume("StudyTrigger", [129.0, F + 1.0, 72.6], [1.6, 2.0, 1.4],
             {"type": "GhostLookUp", "ghostanimation": "StudyLooker", "Ghostljud": "sounds/scen2_ghost_lookup.json"})

# In the living room she leans out from beside the fireplace, and is gone.
cameo_figure("FireplaceHead", [110.9, F, 66.2], 90, active=False)
cameo_volume("LivingTrigger", [116.0, F + 1.0, 66.9], [1.6, 2.0, 1.4],
             {"type": "HollowmayTriggerScript", "animationHolder": "FireplaceHead", "trigger": "LivingTrigger"})
# At the corridor's east end she stands facing him; when he comes near the middle she
# turns and runs off, through the end wall.
cameo_figure("CorridorRunner", [132.5, F, 69.5], -90)
cameo_volume("CorridorRunTrigger", [124.4, F + 1.0, 69.5], [1.0, 2.0, 2.8],
             {"type": "GhostRunScript", "ghostObject": "CorridorRunner", "Ghostljud": "sounds/scen2_ghost_run.json"})
# In the nursery her mother springs at him from beside the cot, and he is turned to her
# (SeeHollowmayMom on the player).
objects.append({"name": "NurseryMom", "active": False, "model": GHOST_MODEL, "position": r3([112.7, F, 77.2]),
                "rotation": [0, 157, 0], "scale": [1.08, 1.08, 1.08],
                "components": [{"type": "Animation", "clip": f"{GHOST_MODEL}#Take 001"}],
                "children": [{"name": "NurseryMomFace", "position": [0, GHOST_FACE_HEIGHT, 0.3]}]})
cameo_volume("NurseryMomTrigger", [114.5, F + 1.0, 73.2], [1.6, 2.0, 1.4],
             {"type": "HollowmayMomAttack", "hollowmayMom": "NurseryMom", "playerScript": "Player"})
# At the kitchen table: a ghost in the far corner looks up, turns to him and stands
# suddenly closer; she is gone 5 s later.
objects.append({"name": "KitchenLooker", "active": False, "model": GHOST_MODEL, "position": r3([139.3, F, 61.0]),
                "rotation": [0, -45, 0], "components": [
                    {"type": "Animation", "clip": f"{GHOST_MODEL}#Ghostlook"},
                    {"type": "GhostHaveLook", "ghost": "KitchenLooker", "Player": "Player",
                     "closerPlayer": "KitchenLookerCloser", "obj": "KitchenLooker"}]})
objects.append({"name": "KitchenLookerCloser", "position": r3([138.7, F, 62.6])})
cameo_volume("KitchenLookTrigger", [137.2, F + 1.0, 66.6], [2.4, 2.0, 1.2],
             {"type": "TriggerGhostManSit", "ghostMan": "KitchenLooker"})
# Further into the study she is gone from the desk: she crawls at him from the far wall,
# and where he meets her, her face fills the view; he cannot move for 4 s, a black flash,
# and he has his legs back (HollowmayCrawlAttackEnd). Never met, she rises and stands.
cameo_volume("StudyCrawlStart", [129.0, F + 1.0, 75.6], [7.4, 2.0, 0.8],
             {"type": "TriggerCrawlMan", "crawlMan": "StudyCrawl", "stopHollowmay": "StudyLooker"})
CRAWL_AT = [129.0, F + 1.0, 79.2]
objects.append({"name": "StudyCrawl", "active": False, "children": [
    {"name": "StudyCrawlTrigger", "layer": "Ignore Raycast", "position": r3(CRAWL_AT), "components": [
        {"type": "BoxCollider", "isTrigger": True, "size": [7.4, 2.0, 1.2]},
        {"type": "TriggerCrawlHollowmay", "stopHollowmay": "StudyCrawlRisen", "EndCrawl": "CrawlAttackEnd",
         "crawlAnimation": "StudyCrawler"}],
     # local to the volume: by the far wall, facing the door
     "children": [{"name": "StudyCrawler", "model": GHOST_MODEL, "position": r3([1.2, F - CRAWL_AT[1], 2.6]),
                   "rotation": [0, 180, 0], "components": [{"type": "Animation", "clip": f"{GHOST_MODEL}#Crawling"}]}]}]})
objects.append({"name": "StudyCrawlRisen", "active": False, "model": GHOST_MODEL, "position": r3([130.2, F, 81.8]),
                "rotation": [0, 180, 0], "components": [{"type": "Animation", "clip": f"{GHOST_MODEL}#idle"}]})
objects.append({"name": "CrawlAttackEnd", "position": r3(CRAWL_AT), "components": [
    {"type": "HollowmayCrawlAttackEnd", "hollowmayCrawlAttack": "CrawlAttack", "blackScreen": "HUD/BlackScreen",
     "hollowmayCrawlFace": "CrawlAttack/CrawlFace", "hollowmay": "Hollowmay", "stopMovement": "Player",
     "touchArea": "LookStick", "crawlSound": "sounds/scen2_crawl_attack.json"}]})
objects.append({"name": "CrawlAttack", "active": False, "parent": "Main Camera", "position": [0, -0.1, 0.42],
                "rotation": [25, 180, 0], "children": [
                    {"name": "CrawlFace", "model": GHOST_MODEL, "position": [0, -GHOST_FACE_HEIGHT, 0],
                     "components": [{"type": "Animation", "clip": f"{GHOST_MODEL}#Attack"}]}]})

# --- the two scares of the trigger family -----------------------------------------------------------
# In the parents' bedroom, by the bed he takes a page from, the mother's head rises
# over the bed's side and stares at him (the model's origin is the edge she rises over).
objects.append({"name": "MomHead", "active": False, "model": "models/mom_head.glb",
                "position": r3([120.3, F + 0.6, 81.6]), "rotation": [0, 165, 0],
                "components": [{"type": "Animation", "playAutomatically": False}]})
cameo_volume("MomHeadTrigger", [121.0, F + 1.0, 79.0], [3.0, 2.0, 1.2],
             {"type": "triggerMomHead", "animationHolder": "MomHead", "activateHead": "MomHead"})
# At the corridor's west end the cellar door stands open against the wall; when he
# passes the nursery it slams shut by itself. Nothing he needs lies behind it.
SLAM_HINGE = [X0 + 0.05, F, CELLAR_Z - 0.95]
for name, a, b in (("Cellar Back", (X0 - 1.0, CELLAR_Z - 1.1), (X0 - 1.0, CELLAR_Z + 1.1)),
                   ("Cellar South", (X0 - 1.0, CELLAR_Z - 1.1), (X0, CELLAR_Z - 1.1)),
                   ("Cellar North", (X0 - 1.0, CELLAR_Z + 1.1), (X0, CELLAR_Z + 1.1))):
    wall_run(name, a, b, F, H, color=C_DARK)
slab("Cellar Floor", X0 - 1.0, X0, CELLAR_Z - 1.1, CELLAR_Z + 1.1, F, C_DARK)
furniture("Cellar Top", [X0 - 0.5, F + H + SLAB_T / 2, CELLAR_Z], [1.0, SLAB_T, 2.2], C_DARK)
objects.append({"name": "CellarDoor", "position": r3(SLAM_HINGE), "rotation": [0, 90, 0], "components": [
    {"type": "Animation", "playAutomatically": False, "clips": [
        {"name": "DoorSlam", "length": 0.35, "curves": [
            {"property": "rotation", "keys": [[0, [0, 90, 0]], [0.25, [0, -4, 0]], [0.3, [0, 2, 0]], [0.35, [0, 0, 0]]]}]}]}],
    "children": [{"name": "CellarDoorLeaf", "position": [0, 1.05, 1.0], "scale": [0.05, 2.1, 1.9],
                  "components": [{"type": "MeshRenderer", "color": [0.25, 0.17, 0.11], "mainTexture": WOOD}]}]})
cameo_volume("CellarDoorSlamTrigger", [115.2, F + 1.0, 69.5], [0.8, 2.0, 2.8],
             {"type": "TriggerDoorSlam", "animationHolder": "CellarDoor", "soundHolder": "CameoSounds"})

scene = {
    "name": "Scen2",
    "ambient": [0.03, 0.028, 0.03],
    "navigation": {"agentRadius": 0.35, "agentHeight": 1.8, "maxClimb": 0.35, "maxSlope": 40, "cellSize": 0.15,
                   "cellHeight": 0.1},
    "objects": objects,
}
write_scene(OUT, scene)
print(f"wrote {OUT}: {len(objects)} top-level objects, {len(house)} pieces of the house")
