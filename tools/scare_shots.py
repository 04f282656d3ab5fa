#!/usr/bin/env python3
"""Pictures of the house's scares as they fire: each from a copy of the content in
which the player stands inside the scare's trigger volume (so the game fires it
itself), facing what it shows, with the intro and the fade from black left out.

    python3 tools/scare_shots.py [GAME] [OUT_DIR] [SHOT...]
        GAME     the game binary (default build/release/hollowmay)
        OUT_DIR  where the PNGs go (default docs); files are scare_<shot>.png, 640x360
        SHOT     tv, painting, bookcase, man, cellar_head, spider_mom, bedroom, crawl, computer,
                 painting_head, cockroaches, spiders, girl, tub_spider, mom_head, tap_head, face_flash, baby
                 (default all)
"""
import copy
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from shot_kit import take_shots  # noqa: E402

# name: (frames after the load, the player's body (x, y, z), his yaw, his head's pitch
#        (negative looks up), objects to edit {name: {key: value}})
SHOTS = {
    "tv": (6, [-3.95, 1.0, -4.3], 176, 8, {}),
    "painting": (20, [0.4, 1.0, -2.9], -45, -4, {"ScarePaintingFlies": {"position": [0.4, 1.0, -2.9]}}),
    "bookcase": (24, [-7.4, 1.0, -3.6], 44, 0, {"ScareBookcaseFalls": {"position": [-7.4, 1.0, -3.6]}}),
    "man": (40, [-8.0, 1.0, 3.0], 58, 10, {}),
    "cellar_head": (78, [9.0, -2.0, -6.4], -75, -4, {}),
    "spider_mom": (40, [6.2, -2.0, -5.0], -80, 0, {}),
    "bedroom": (50, [-4.1, 4.2, -4.0], -84, 0, {}),
    "crawl": (210, [0.0, 4.2, 3.0], 180, 12, {"CrawlMan": {"active": True}}),
    "computer": (30, [5.0, 1.0, -6.1], 180, 0, {}),
    "painting_head": (70, [4.6, 1.0, -3.4], 90, 0, {}),
    "cockroaches": (40, [-7.6, 1.0, 4.6], -40, 0, {"ScareCockroaches": {"position": [-7.6, 1.0, 4.6]}}),
    "spiders": (40, [9.0, -1.6, -3.6], 180, 0, {"ScareSpidersRun": {"position": [9.0, -1.6, -3.6]}}),
    "girl": (70, [5.2, 4.2, 3.4], 180, 0, {}),
    "tub_spider": (40, [7.0, 4.2, -5.2], 120, 0, {}),
    "mom_head": (150, [-7.2, 4.2, -5.0], -147, 0, {}),
    "tap_head": (30, [6.0, 4.2, -3.2], 30, 0, {}),
    "face_flash": (3, [3.2, 1.0, 1.3], 90, 0, {}),
    "baby": (110, [-4.6, 4.2, 4.2], -90, 18, {"BabyInBed": {"active": True}, "BabyRoomTriggers": {"active": True}}),
}
LEFT_OUT = {"ScareStartMonsters"}  # the roaming ghost stays away
OFF = {"IntroController", "IntroCamera"}  # no intro flight: the player's own camera draws


def edited_scene(scene, player, yaw, pitch, extra):
    out = copy.deepcopy(scene)
    out["objects"] = [o for o in out["objects"] if o.get("name") not in LEFT_OUT]
    for o in out["objects"]:
        name = o.get("name")
        if name in ("Player", "PlayerSpawn"):
            o["position"], o["rotation"] = player, [0, yaw, 0]
            if name == "Player":
                o.setdefault("overrides", {})["Head:rotation"] = [pitch, 0, 0]
        if name == "HUD":
            o["overrides"]["StartFade:active"] = False
        if name in OFF:
            o["active"] = False
        if name in extra:
            o.update(extra[name])
    return out


take_shots("Scene1", SHOTS, edited_scene, lambda name: f"scare_{name}.png", size="640x360")
