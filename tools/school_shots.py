#!/usr/bin/env python3
"""Takes the README's pictures of the school from the game as it ships: each from a
copy of the content in which the player (and the hunter, or the lose screen) is put
where the picture needs it, rendered offscreen with --screenshot.

    python3 tools/school_shots.py [GAME] [OUT_DIR] [SHOT...]
        GAME     the game binary (default build/release/hollowmay)
        OUT_DIR  where the PNGs go (default docs)
        SHOT     hunter, lose (default both)

hunter  down the corridor, the hunter comes out of the dark towards the flashlight
lose    the lose screen once its plates are up
"""
import copy
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from shot_kit import take_shots  # noqa: E402

F = 4.4  # the school's floor

# name: (frames, edits by object name)
SHOTS = {
    "hunter": (50, {"Player": {"position": [-12.0, F + 1.0, 0.2], "rotation": [0, 90, 0]},
                    "PlayerSpawn": {"position": [-12.0, F + 1.0, 0.2], "rotation": [0, 90, 0]},
                    "Hunter": {"position": [-6.5, F, -0.2], "rotation": [0, -95, 0]}}),
    "lose": (340, {"LoseScreen": {"active": True}, "HUD": {"active": False}}),  # after a death the controls are gone
}


def edited_scene(scene, edits):
    out = copy.deepcopy(scene)
    for o in out["objects"]:
        if o.get("name") in edits:
            o.update(edits[o["name"]])
    return out


take_shots("Scen1", SHOTS, edited_scene, lambda name: f"school_{name}.png")
