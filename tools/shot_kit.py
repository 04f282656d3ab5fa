"""Renders README pictures from copies of the shipped content: each shot edits one
scene of its copy (placing a figure, the player, an object shown) and takes the
picture offscreen with --screenshot. Used by ghost_shots.py and school_shots.py."""
import json
import os
import shutil
import subprocess
import sys
import tempfile

ROOT = os.path.abspath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))


def take_shots(scene_name, shots, edited_scene, png_name, size=None):
    """shots: name -> (frames, what edited_scene(scene, *rest) needs). Reads the game
    binary, the output folder and the wanted shots from the command line. `size`
    ("WxH") renders smaller pictures than the game's default window."""
    game = os.path.abspath(sys.argv[1]) if len(sys.argv) > 1 else os.path.join(ROOT, "build", "release", "hollowmay")
    out_dir = os.path.abspath(sys.argv[2]) if len(sys.argv) > 2 else os.path.join(ROOT, "docs")
    wanted = sys.argv[3:] or list(shots)
    with open(os.path.join(ROOT, "content", "scenes", f"{scene_name}.json")) as f:
        scene = json.load(f)
    env = dict(os.environ, SDL_VIDEODRIVER="offscreen")
    with tempfile.TemporaryDirectory() as tmp:
        for name in wanted:
            frames, *rest = shots[name]
            content = os.path.join(tmp, name)
            shutil.copytree(os.path.join(ROOT, "content"), content)
            with open(os.path.join(content, "scenes", f"{scene_name}.json"), "w") as f:
                json.dump(edited_scene(scene, *rest), f)
            png = os.path.join(out_dir, png_name(name))
            subprocess.run([game, "--content", content, "--scene", scene_name, "--seed", "1", "--frames", str(frames),
                            "--screenshot", png] + (["--window", size] if size else []), check=True, env=env)
            print(png)
