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
import json
import os
import shutil
import subprocess
import sys
import tempfile

ROOT = os.path.abspath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))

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


def main():
    game = os.path.abspath(sys.argv[1]) if len(sys.argv) > 1 else os.path.join(ROOT, "build", "release", "hollowmay")
    out_dir = os.path.abspath(sys.argv[2]) if len(sys.argv) > 2 else os.path.join(ROOT, "docs")
    wanted = sys.argv[3:] or list(SHOTS)
    with open(os.path.join(ROOT, "content", "scenes", "Scene1.json")) as f:
        scene = json.load(f)
    env = dict(os.environ, SDL_VIDEODRIVER="offscreen")
    with tempfile.TemporaryDirectory() as tmp:
        for name in wanted:
            frames, ghost, player, extra = SHOTS[name]
            content = os.path.join(tmp, name)
            shutil.copytree(os.path.join(ROOT, "content"), content)
            with open(os.path.join(content, "scenes", "Scene1.json"), "w") as f:
                json.dump(edited_scene(scene, ghost, player, extra), f)
            png = os.path.join(out_dir, f"ghost_{name}.png")
            subprocess.run([game, "--content", content, "--scene", "Scene1", "--seed", "1", "--frames", str(frames),
                            "--screenshot", png], check=True, env=env)
            print(png)


main()
