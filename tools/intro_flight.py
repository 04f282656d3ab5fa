"""The intro of a play scene: a camera flight along keys, a spider crawling where the
flight passes, the skip control, and the controls that start hidden until the flight
ends or is skipped (StartCameraAnimation, ClickSkipButton).

The player and "Main Camera" stay active through it: the ghost, the start-up and the
health components find them by name on their first frame. The flight's camera draws
above the player's (a higher depth) and carries its own light. `add_intro` writes the
two clips under content/clips/ and appends the objects to the level's list.
"""
import json
import math
import os

from house_kit import r3

FLIGHT_CLIP_NAME = "StartCameraAnim"  # what StartCameraAnimation plays
SPIDER_SECONDS = 9  # how long the intro shows the spider
SPIDER_MODEL, SPIDER_SCALE = "models/spider.glb", 0.2
# StartCameraAnimation's control fields and the HUD prefab's objects they hide.
CONTROLS = {"optionButton": "OptionButton", "keyPlate": "KeyCount", "healthMeter": "HealthSlider",
            "joystick": "MoveStick", "joystickRing": "LookStick", "keyCounter": "FuseCount"}


def write_clip(root, relative, clip):
    with open(os.path.join(root, "content", relative), "w") as f:
        json.dump(clip, f, indent=1)
        f.write("\n")


def spider(name, start, end, clip):
    """A dark spider on a wall facing -X (its inner face), crawling from `start` to
    `end` (both on the wall) belly to it, facing the way it goes."""
    # Turned 90 degrees about Z its up is the wall's normal (-X) and its local X is
    # world up, so its heading in the wall's plane is atan2(rise, run along Z).
    heading = round(math.degrees(math.atan2(end[1] - start[1], end[2] - start[2])), 2)
    # The spider model (1.6 m across its legs) at the size of a hand, walking all the way.
    legs = {"name": "Spider", "model": SPIDER_MODEL, "scale": [SPIDER_SCALE] * 3, "components": [
        {"type": "Animation", "playAutomatically": False},
        {"type": "GhostFigure", "appearClip": "walk", "restClip": "walk"}]}
    return {"name": name, "active": False, "position": r3(start), "rotation": [0, 0, 90],
            "components": [{"type": "Animation", "clip": clip}],
            "children": [{"name": "Body", "rotation": [0, heading, 0], "children": [legs]}]}


def add_intro(root, objects, hud, keys, spider_from, spider_to, prefix, fade_black_speed=0.5):
    """The intro of a scene whose HUD prefab instance is `hud` (its dict in `objects`).
    keys: (time, position, [pitch, yaw, roll]) of the flight, from 0 to its end;
    prefix: of the clip files, e.g. "house_intro" for clips/house_intro_camera.json."""
    flight_clip, spider_clip = f"clips/{prefix}_camera.json", f"clips/{prefix}_spider.json"
    write_clip(root, flight_clip, {
        "name": FLIGHT_CLIP_NAME, "length": keys[-1][0], "wrap": "once",
        "curves": [{"property": "position", "keys": [[t, r3(p)] for t, p, _ in keys]},
                   {"property": "rotation", "keys": [[t, r] for t, _, r in keys]}]})
    write_clip(root, spider_clip, {
        "name": "SpiderCrawl", "length": SPIDER_SECONDS, "wrap": "once",
        "curves": [{"property": "position", "keys": [[0, r3(spider_from)], [SPIDER_SECONDS, r3(spider_to)]]}]})
    hud_name = hud["name"]
    objects.append({"name": "IntroCamera", "position": r3(keys[0][1]), "rotation": keys[0][2], "components": [
        {"type": "Camera", "fieldOfView": 62, "nearClipPlane": 0.05, "farClipPlane": 60, "depth": 1,
         "clearColor": [0, 0, 0, 1]},
        {"type": "Animation", "playAutomatically": False, "clips": [flight_clip]}],
        "children": [{"name": "IntroLight", "components": [
            {"type": "Light", "lightType": "spot", "spotAngle": 60, "range": 14, "intensity": 2.2,
             "color": [0.85, 0.9, 1.0]}]}]})
    objects.append(spider("IntroSpider", spider_from, spider_to, spider_clip))
    intro = {"type": "StartCameraAnimation", "fadeBlackSpeed": fade_black_speed, "cameraAnim": "IntroCamera",
             "spider": "IntroSpider", "player": "Player", "skipButton": f"{hud_name}/SkipButton",
             "viewSpeed": 10, "viewSpeed2": 10}
    for field, control in CONTROLS.items():
        intro[field] = f"{hud_name}/{control}"
        hud.setdefault("overrides", {})[f"{control}:active"] = False
    objects.append({"name": "IntroController", "components": [intro]})
    # Any touch while it shows skips; it shows from the end of the opening delay.
    objects.append({"name": "SkipButton", "parent": hud_name, "active": False, "components": [
        {"type": "UiRect", "anchorMin": [1, 0], "anchorMax": [1, 0], "pivot": [1, 0], "anchoredPosition": [-40, 40],
         "sizeDelta": [230, 96]},
        {"type": "Image", "color": [0.08, 0.08, 0.08, 0.55]},
        {"type": "ClickSkipButton", "gameController": "IntroController", "blackScreenStart": f"{hud_name}/StartFade",
         "skipButton": f"{hud_name}/SkipButton"}],
        "children": [{"name": "SkipLabel", "components": [
            {"type": "UiRect", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
            {"type": "Text", "text": "SKIP", "fontSize": 44, "alignment": "middleCenter", "color": [1, 1, 1, 0.9],
             "raycastTarget": False}]}]})
