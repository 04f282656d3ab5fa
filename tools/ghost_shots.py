#!/usr/bin/env python3
"""Takes the README's pictures of the ghost from the game as it ships: each from a
copy of the content in which she (or the player) is placed where the picture needs
her, rendered offscreen with --screenshot.

    python3 tools/ghost_shots.py [GAME] [OUT_DIR] [SHOT...]
        GAME     the game binary (default build/release/hollowmay)
        OUT_DIR  where the PNGs go (default docs)
        SHOT     walk, seen, death, stair (default all)

walk   she walks towards the player at the edge of his view (not looked at, so she moves)
seen   he looks at her in the hall: she stops, lifts her face to him, the blood creeps in
death  the close-up after she has drained him: her face over him
stair  the stair ending: he lies at the foot of the flight, she stands at its top
"""
import copy
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from shot_kit import take_shots  # noqa: E402

# name: (frames, where the ghost stands (x, y, z) or None, where the player starts or None, extra edits)
# The start fade from black takes the first 4 s.
SHOTS = {
    "walk": (232, [0.0, 1.1, 7.4], None, {"Player": {"rotation": [0, -39, 0]}, "PlayerSpawn": {"rotation": [0, -39, 0]}}),
    "seen": (320, [0.3, 1.1, -2.2], None, {}),
    "death": (1060, [0.2, 1.1, -3.6], None, {}),
    "stair": (900, None, [9.0, 1.25, 1.3], {"StairEnd": {"active": True}}),
}


def edited_scene(scene, ghost, player, extra):
    out = copy.deepcopy(scene)
    for o in out["objects"]:
        name = o.get("name")
        if ghost and name == "Hollowmay":
            o["position"] = ghost
        if player and name in ("Player", "PlayerSpawn"):
            o["position"] = player
        if name in extra:
            o.update(extra[name])
    return out


take_shots("Scene1", SHOTS, edited_scene, lambda name: f"ghost_{name}.png")
