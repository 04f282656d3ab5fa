#!/usr/bin/env python3
"""Takes the README's pictures of the farmhouse from the game as it ships: each from a
copy of the content in which the player is put where the picture needs it and the
moment shown from the start, rendered offscreen with --screenshot.

    python3 tools/farm_shots.py [GAME] [OUT_DIR] [SHOT...]
        GAME     the game binary (default build/release/hollowmay)
        OUT_DIR  where the PNGs go (default docs)
        SHOT     cameo, family (default both)

cameo   in the nursery door: her mother springs from beside the cot
family  the family ending: he stands before them, the paper on the stool
"""
import copy
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from shot_kit import take_shots  # noqa: E402

F = 0.46  # the farmhouse's floor
OUT_OF_PLAY = {"Hollowmay": {"active": False}, "Baby": {"active": False}}

# name: (frames, edits by object name)
def stand(position, heading, pitch):
    """The player and his spawn point there (the start-up puts him on the spawn)."""
    return {"Player": {"position": position, "rotation": [0, heading, 0], "overrides": {"Head:rotation": [pitch, 0, 0]}},
            "PlayerSpawn": {"position": position, "rotation": [0, heading, 0]}}


SHOTS = {
    "cameo": (52, dict(OUT_OF_PLAY, **{
        **stand([114.3, F + 1.0, 73.6], -22, 2), "NurseryMom": {"active": True}})),
    "family": (50, dict(OUT_OF_PLAY, **{
        **stand([133.7577, 1.461456, 80.60207], 152, 12), "Family": {"active": True}, "SecretPaper": {"active": True}, "TouchText": {"active": True},
        "PagesPlate": {"active": False}})),
}


def edited_scene(scene, edits):
    out = copy.deepcopy(scene)
    for o in out["objects"]:
        for k, v in edits.get(o.get("name"), {}).items():
            if k == "overrides":
                o.setdefault("overrides", {}).update(v)
            else:
                o[k] = v
    return out


take_shots("Scen2", SHOTS, edited_scene, lambda name: f"farm_{name}.png", size="800x450")
