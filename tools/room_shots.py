#!/usr/bin/env python3
"""Takes one screenshot in each room of the house and prints its mean brightness.

    python3 tools/room_shots.py OUTDIR [--game build/release/hollowmay] [--ambient R G B] [--rooms hall,cellar]

For each room a copy of content/ is made in a temporary folder with the player
standing in that room (looking at its far side) and the ghost left out, then the
game runs 200 frames there (the lights-out scare zone left out) (SDL_VIDEODRIVER=offscreen) and writes OUTDIR/<room>.png.
--ambient replaces the scene's ambient colour in the copies (to see the house as a
scare leaves it, for example). Brightness is that of tools/png_brightness.py.
"""
import argparse
import json
import os
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from png_brightness import mean_brightness  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))

# room: (floor, position of the player's body, yaw in degrees)
ROOMS = {
    "hall": ("ground", [0, 1.0, -6.5], 0),
    "living room": ("ground", [-5.0, 1.0, -1.5], 200),
    "kitchen": ("ground", [-4.0, 1.0, 1.5], 330),
    "study": ("ground", [4.0, 1.0, -1.5], 160),
    "stair room": ("ground", [3.5, 1.0, 2.5], 60),
    "cellar": ("cellar", [5.0, -2.0, -1.5], 170),
    "corridor": ("upper", [0.0, 4.2, -6.0], 0),
    "bedroom": ("upper", [-4.0, 4.2, -1.5], 220),
    "child's room": ("upper", [-4.0, 4.2, 1.5], 320),
    "bathroom": ("upper", [4.0, 4.2, -1.5], 160),
    "landing": ("upper", [3.5, 4.2, 5.0], 80),
}


def shot(game, out_png, room, ambient):
    _, pos, yaw = ROOMS[room]
    with tempfile.TemporaryDirectory() as tmp:
        content = os.path.join(tmp, "content")
        shutil.copytree(os.path.join(ROOT, "content"), content)
        path = os.path.join(content, "scenes", "Scene1.json")
        with open(path) as f:
            scene = json.load(f)
        if ambient:
            scene["ambient"] = ambient
        kept = []
        for o in scene["objects"]:
            if o.get("name") in ("Player", "PlayerSpawn"):
                o["position"], o["rotation"] = pos, [0, yaw, 0]
            if o.get("name") == "Hollowmay":
                o["position"] = [0, -2.4, -12]  # on the parking pad, out of sight
                o["components"] = [c for c in o["components"] if c["type"] not in ("NPCMovement", "HollowmayGone")]
            if o.get("name") in ("FlashlightScareZone", "AmbientKeeper"):
                continue  # the scare (and what waits for it) would fire in the upstairs rooms
            kept.append(o)
        scene["objects"] = kept
        with open(path, "w") as f:
            json.dump(scene, f)
        env = dict(os.environ, SDL_VIDEODRIVER="offscreen")
        subprocess.run([game, "--content", content, "--scene", "Scene1", "--frames", "200", "--seed", "1",
                        "--screenshot", out_png], check=True, env=env, stdout=subprocess.DEVNULL)


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("outdir")
    ap.add_argument("--game", default=os.path.join(ROOT, "build", "release", "hollowmay"))
    ap.add_argument("--ambient", nargs=3, type=float, metavar=("R", "G", "B"))
    ap.add_argument("--rooms", help="comma-separated room names (default: all)")
    a = ap.parse_args()
    rooms = a.rooms.split(",") if a.rooms else list(ROOMS)
    for r in rooms:
        if r not in ROOMS:
            sys.exit(f"unknown room '{r}'; rooms: {', '.join(ROOMS)}")
    os.makedirs(a.outdir, exist_ok=True)
    by_floor = {}
    for r in rooms:
        png = os.path.join(a.outdir, r.replace(" ", "_").replace("'", "") + ".png")
        shot(a.game, png, r, a.ambient)
        b = mean_brightness(png)
        by_floor.setdefault(ROOMS[r][0], []).append(b)
        print(f"{ROOMS[r][0]:7} {r:13} {b:6.1f}  {png}", flush=True)
    for floor, values in by_floor.items():
        print(f"{floor:7} {'(mean)':13} {sum(values) / len(values):6.1f}")


if __name__ == "__main__":
    main()
