#!/usr/bin/env python3
"""Spectrograms of the game's key sounds, for docs/sound/ (run by hand; needs sox).

Renders the ghost sting, a door opening and a footstep on wood with
`hollowmay --render-sound` and draws each with sox into
docs/sound/<sound>_<label>.png, e.g. `tools/sound_spectrograms.py after`.

  tools/sound_spectrograms.py LABEL [--binary build/release/hollowmay] [--content content]
  tools/sound_spectrograms.py LABEL --sounds scare_scream scare_baby_laugh ...

With --sounds it draws those files of content/sounds/ instead, each as
docs/sound/<name>_<label>.png.

The footstep is the first wood step of the player prefab (an inline description) unless
content/sounds/ has a file whose name starts with "step_wood".
"""
import argparse
import json
import pathlib
import subprocess
import sys
import tempfile

ROOT = pathlib.Path(__file__).resolve().parent.parent


def wood_step(content: pathlib.Path) -> str:
    files = sorted((content / "sounds").glob("step_wood*.json"))
    if files:
        return files[0].stem
    player = json.loads((content / "prefabs" / "play_player.json").read_text())

    def find(node):
        if isinstance(node, dict):
            if isinstance(node.get("footstepWood"), list) and node["footstepWood"]:
                first = node["footstepWood"][0]
                return first if isinstance(first, str) else json.dumps(first)
            for v in node.values():
                if (r := find(v)) is not None:
                    return r
        elif isinstance(node, list):
            for v in node:
                if (r := find(v)) is not None:
                    return r
        return None

    step = find(player)
    if step is None:
        sys.exit("no wood footstep in the player prefab")
    return step


def main() -> None:
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("label", help="before, after, ...: the end of each file name")
    ap.add_argument("--binary", default=str(ROOT / "build" / "release" / "hollowmay"))
    ap.add_argument("--content", default=str(ROOT / "content"))
    ap.add_argument("--sounds", nargs="+", help="files of content/sounds/ (without .json) to draw instead")
    args = ap.parse_args()
    if not args.label.replace("_", "").isalnum():
        sys.exit("the label is letters, digits and _")
    content = pathlib.Path(args.content)
    if args.sounds:
        for name in args.sounds:
            if not (content / "sounds" / f"{name}.json").is_file():
                sys.exit(f"no sound {name} in {content / 'sounds'}")
        sounds = {name: name for name in args.sounds}
    else:
        sounds = {"sting": "house_ghost_sighted", "door": "play_door_open", "step": wood_step(content)}
    out = ROOT / "docs" / "sound"
    out.mkdir(parents=True, exist_ok=True)
    with tempfile.TemporaryDirectory() as tmp:
        for key, name in sounds.items():
            wav = pathlib.Path(tmp) / f"{key}.wav"
            subprocess.run([args.binary, "--content", str(content), "--render-sound", name, "--audio-out", str(wav)],
                           check=True)
            png = out / f"{key}_{args.label}.png"
            subprocess.run(["sox", str(wav), "-n", "remix", "-", "rate", "24k", "spectrogram", "-x", "800", "-y", "257",
                            "-z", "90", "-t", f"{key} ({args.label})", "-o", str(png)], check=True)
            print(png.relative_to(ROOT))


if __name__ == "__main__":
    main()
