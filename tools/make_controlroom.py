#!/usr/bin/env python3
"""Writes content/scenes/ControlRoom.json: a lit room for trying the other control
set-ups and the footstep floors.

    python3 tools/make_controlroom.py
    hollowmay --scene ControlRoom

One body carries them all: the two-finger touch scheme (a thumb in the bottom-left
area walks, another finger turns and tilts, a tap walks to the floor point), the
keyboard mover (arrows / WASD walk, space jumps) and two footstep players: the floor
under the feet picks the step sound ("Island" grass, "golv" wood, "havsbotten" the
sea floor, "concrete"), and holding a shift key runs to quicker steps. A lamp rides
with the camera. A low wall stands across the wood so a tap beyond it shows the walk
giving up; a crate on the concrete is there to jump onto.

Plan (metres; +X east, +Z north): the room is x -8..8, z -6..6, floors at y 0 in
four quarters: grass north-west, wood north-east, sea floor south-west, concrete
south-east. The body starts in the middle of the south wall looking north.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from house_kit import C_CELLAR, C_WALL, C_WOOD, CONCRETE, WOOD, Level, box, write_scene  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
OUT = os.path.join(ROOT, "content", "scenes", "ControlRoom.json")

X0, X1, Z0, Z1 = -8.0, 8.0, -6.0, 6.0
HEIGHT = 3.5
GROUND_LAYER = 8  # where a two-finger tap finds the floor

kit = Level()
objects, room = kit.objects, kit.house

# The four floors, each tagged for the footstep player.
FLOORS = [
    ("Grass", "Island", X0, 0.0, 0.0, Z1, [0.28, 0.45, 0.22], None),
    ("Wood", "golv", 0.0, X1, 0.0, Z1, [0.62, 0.47, 0.32], WOOD),
    ("Sea Floor", "havsbotten", X0, 0.0, Z0, 0.0, [0.25, 0.42, 0.5], None),
    ("Concrete", "concrete", 0.0, X1, Z0, 0.0, [0.55, 0.55, 0.53], CONCRETE),
]
for name, tag, xa, xb, za, zb, color, texture in FLOORS:
    kit.slab(f"{name} Floor", xa, xb, za, zb, 0.0, color, texture, tag=tag)
    room[-1]["layer"] = GROUND_LAYER

for name, a, b in (("South Wall", (X0, Z0), (X1, Z0)), ("North Wall", (X0, Z1), (X1, Z1)),
                   ("West Wall", (X0, Z0), (X0, Z1)), ("East Wall", (X1, Z0), (X1, Z1))):
    kit.wall_run(name, a, b, 0.0, HEIGHT, color=C_WALL)
room.append(box("Ceiling", [0, HEIGHT + 0.1, 0], [X1 - X0, 0.2, Z1 - Z0], [0.5, 0.5, 0.48]))
# A low wall across the wood (the camera sees the floor beyond it) and a crate.
room.append(box("Low Wall", [4.0, 0.3, 3.0], [5.0, 0.6, 0.3], C_WOOD, texture=WOOD))
room.append(box("Crate", [5.5, 0.4, -3.5], [1.2, 0.8, 1.2], C_CELLAR, texture=CONCRETE))

objects.append({"name": "Room", "static": True, "children": room})

# Bright enough to see the whole room: a soft sky light, a lamp over each floor.
objects.append({"name": "Sky", "rotation": [55, 30, 0], "components": [
    {"type": "Light", "lightType": "directional", "color": [0.85, 0.88, 1.0], "intensity": 0.5}]})
for i, (x, z) in enumerate(((-4, 3), (4, 3), (-4, -3), (4, -3))):
    kit.light(f"Lamp {i + 1}", [x, HEIGHT - 0.6, z], color=(1, 0.9, 0.75), intensity=1.8, rng=12)


def step_sound(name):
    return f"sounds/{name}.json"


SWIM = {"synth": "noise", "name": "Swim", "seconds": 1.1, "cutoff": 700, "highpass": 120, "volume": 0.35,
        "attack": 0.25, "release": 0.6, "seed": 11}

objects.append({"name": "Player", "tag": "Player", "position": [0, 1.0, -4.5], "components": [
    {"type": "CharacterController", "height": 1.8, "radius": 0.35, "stepOffset": 0.35},
    {"type": "AudioSource", "playOnAwake": False, "volume": 0.8},
    {"type": "TwoFingerControl"},
    {"type": "PlayerController"},
    {"type": "FootStepScript2", "FootStepGrass": step_sound("step_carpet_1"), "FootStepWood": step_sound("step_wood_1"),
     "FootStepConcrete": step_sound("step_concrete_1"), "SwimmingSound": SWIM},
    # Walking steps come from the floor above; a shift key runs to quicker steps.
    {"type": "PlayerRunAndFootsteps", "walkSounds": [],
     "runSounds": [step_sound(f"step_concrete_{i}") for i in (2, 3, 4, 5)]},
    {"type": "SwipeDetector"}],
    "children": [
        {"name": "Main Camera", "position": [0, 0.6, 0], "components": [
            {"type": "Camera", "fieldOfView": 62, "nearClipPlane": 0.05, "farClipPlane": 40},
            {"type": "AudioListener"}]}]})
# A lamp that follows the camera and faces where it looks.
objects.append({"name": "Head Lamp", "components": [
    {"type": "Light", "lightType": "spot", "spotAngle": 70, "range": 10, "intensity": 1.2, "color": [1, 0.95, 0.85]},
    {"type": "FollowTransform", "targetTransform": "Player/Main Camera", "faceForward": True}]})


def text(name, anchor, pos, size, words, font=24, color=(0.95, 0.93, 0.88, 1), align="middleCenter"):
    return {"name": name, "components": [
        {"type": "UiRect", "anchorMin": anchor, "anchorMax": anchor, "pivot": anchor, "anchoredPosition": pos,
         "sizeDelta": size},
        {"type": "Text", "text": words, "fontSize": font, "alignment": align, "color": list(color),
         "raycastTarget": False}]}


# The thumb area the two-finger scheme uses (2 % in from the corner, a fifth of the
# screen each way), and what each control does.
objects.append({"name": "HUD", "components": [
    {"type": "Canvas", "scaleMode": "scaleWithScreenSize", "referenceResolution": [1280, 720],
     "matchWidthOrHeight": 1}],
    "children": [
        {"name": "ThumbArea", "components": [
            {"type": "UiRect", "anchorMin": [0.02, 0.02], "anchorMax": [0.22, 0.22], "sizeDelta": [0, 0]},
            {"type": "Image", "color": [1, 1, 1, 0.12], "raycastTarget": False}]},
        text("ThumbLabel", [0.02, 0.22], [8, 8], [300, 30], "THUMB: WALK", 20, align="middleLeft"),
        text("Title", [0.5, 1], [0, -16], [900, 40], "CONTROL ROOM", 32),
        text("Help", [0.5, 1], [0, -56], [1200, 30],
             "Drag elsewhere to turn, tap the floor to walk there. Keys: WASD / arrows walk, space jumps, "
             "shift runs", 18, (0.8, 0.8, 0.8, 1)),
        text("Floors", [0.5, 1], [0, -84], [1200, 30],
             "Floors: grass (north-west), wood (north-east), sea floor (south-west), concrete (south-east)", 18,
             (0.8, 0.8, 0.8, 1))]})

scene = {"name": "ControlRoom", "ambient": [0.4, 0.4, 0.43], "objects": objects}
write_scene(OUT, scene)
print(f"wrote {OUT}: {len(objects)} top-level objects, {len(room)} pieces of room")
