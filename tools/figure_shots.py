#!/usr/bin/env python3
"""Pictures of the figures in content/models as a player meets them: in a dark room
(the house's ambient light), lit only by a flashlight held at the viewer's eye.
Each shot is a small scene written over the test room GhostRoom in a copy of the
content and rendered
offscreen with --screenshot.

    python3 tools/figure_shots.py [GAME] [OUT_DIR] [SHOT...]
        GAME     the game binary (default build/release/hollowmay)
        OUT_DIR  where the PNGs go (default /tmp/figure_shots)
        SHOT     names from SHOTS below (default all)

A shot names the figure's parts (a model, where it sits, the clip it plays, the
node it hangs from), the viewer's distance and height, and the frames to run.
"""
import json
import os
import shutil
import subprocess
import sys
import tempfile

ROOT = os.path.abspath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
AMBIENT = [0.035, 0.035, 0.042]   # the house's


def part(name, model, clip=None, parent=None, position=(0, 0, 0), rotation=(0, 0, 0), speed=None):
    return {"name": name, "model": model, "clip": clip, "parent": parent, "position": list(position),
            "rotation": list(rotation), "speed": speed}


def hunter(clip="idle", head="MonsterHeadLook", hand=None, at=(0, 0, 0), yaw=180, prefix="Hunter"):
    return [
        part(prefix + "Figure", "models/hunter_body.glb", clip, position=at, rotation=(0, yaw, 0)),
        part(prefix + "HeadPart", "models/hunter_head.glb", head, parent="HunterHeadMount"),
        part(prefix + "HandPart", "models/hunter_hand.glb", hand, parent="HunterArmMount"),
        part(prefix + "EyePart", "models/hunter_eye.glb", None, parent="HunterEyeSocket"),
    ]


# name: (parts, viewer position, viewer pitch (degrees, + looks down), frames)
SHOTS = {
    "hunter": (hunter("idle"), (0.35, 1.6, -3.6), 2, 150),
    "hunter_walk": (hunter("walk"), (0.0, 1.6, -4.0), 0, 130),
    "hunter_attack": (hunter("attack"), (0.0, 1.6, -3.2), 0, 40),
    "hunter_hit": (hunter("idle", hand="MonsterHitDoor", yaw=120), (0.0, 1.6, -3.4), 0, 32),
    "hunter_far": (hunter("walk"), (0.0, 1.6, -8.0), 0, 130),
    "hunter_side": (hunter("walk", yaw=90), (0.0, 1.4, -4.2), 0, 100),
    "hunter_face": (hunter("idle", head=None), (0.0, 1.95, -1.6), 0, 60),
    "hunter_dark": (hunter("idle", at=(1.6, 0, 0)), (0.0, 1.6, -5.0), 0, 150),
    "wraith": ([part("WraithFigure", "models/wraith.glb", "idle", rotation=(0, 180, 0))], (0.0, 1.6, -3.2), 0, 90),
    "wraith_walk": ([part("WraithFigure", "models/wraith.glb", "walk", rotation=(0, 180, 0))], (0.0, 1.6, -3.6), 0, 70),
    "spider": ([part("SpiderFigure", "models/spider.glb", "walk", rotation=(0, 180, 0))], (0.0, 1.2, -2.4), 25, 50),
    "spider_rest": ([part("SpiderFigure", "models/spider.glb", None, rotation=(0, 150, 0))], (0.0, 1.2, -2.4), 25, 10),
    "spider_move": ([part("SpiderFigure", "models/spider.glb", "SpiderMove", rotation=(0, 140, 0))],
                    (0.0, 1.2, -2.4), 25, 50),
    "golem": ([part("GolemFigure", "models/golem.glb", "idle", rotation=(0, 180, 0))], (0.0, 1.5, -3.4), -8, 90),
    "golem_loom": ([part("GolemFigure", "models/golem.glb", "loom", rotation=(0, 180, 0))], (0.0, 1.5, -2.6), -12, 90),
    # the scares' figures and props
    "baby_bed": ([part("BabyBedFigure", "models/baby_bed.glb", "Idle", rotation=(0, 200, 0))], (0.0, 1.6, -2.4), 20, 90),
    "baby_jump": ([part("BabyBedFigure", "models/baby_bed.glb", "Jumpforward", rotation=(0, 180, 0))],
                  (0.0, 1.6, -2.6), 15, 38),
    "head": ([part("HeadProp", "models/head.glb", rotation=(0, 170, 0))], (0.0, 1.6, -1.1), 50, 10),
    "mom_head": ([part("MomHeadFigure", "models/mom_head.glb", "HeadAnim2", position=(0, 0.9, 0), rotation=(0, 180, 0))],
                 (0.0, 1.5, -1.6), 12, 170),
    "cellar_head": ([part("CellarHeadFigure", "models/cellar_head.glb", "HollowmayHeadCellar", rotation=(0, 180, 0))],
                    (0.0, 1.5, -2.2), 0, 110),
    "painting": ([part("PaintingFigure", "models/painting_head.glb", None, position=(0, 1.7, 3.8), rotation=(0, 180, 0))],
                 (0.3, 1.6, 2.5), 0, 10),
    "painting_turned": ([part("PaintingFigure", "models/painting_head.glb", "HeadTavla", position=(0, 1.7, 3.8),
                              rotation=(0, 180, 0))], (0.3, 1.6, 2.5), 0, 110),
    "cockroaches": ([part("Roach%d" % k, "models/cockroach.glb", clip, position=(0.3 * k - 0.45, 0, -0.4 * k),
                          rotation=(0, 180 + 25 * k, 0)) for k, clip in enumerate(
                              ["KackerlackaAnim", "KackerlackaAnim2", "KackerlackaAnim3", "KackerlackaAnim4"])],
                    (0.0, 1.5, -2.8), 38, 30),
    "hanging_girl": ([part("GirlFigure", "models/hanging_girl.glb", "Gunga", position=(0, 3.0, 0), rotation=(0, 180, 0))],
                     (0.0, 1.6, -2.6), -8, 60),
    "girl_see": ([part("GirlFigure", "models/hanging_girl.glb", "GirlSee", position=(0, 3.0, 0), rotation=(0, 180, 0))],
                 (0.0, 1.6, -2.2), -10, 115),
    "crawl_man": ([part("CrawlFigure", "models/crawl_man.glb", "Crawl", rotation=(0, 180, 0))], (0.0, 1.6, -2.4), 30, 50),
    "ghost_man_sit": ([part("SitFigure", "models/ghost_man_sit.glb", "Sit", rotation=(0, 200, 0))],
                      (0.0, 1.6, -2.2), 18, 60),
    "spider_run": ([part("SpiderFigure", "models/spider.glb", "SpiderWalk2", rotation=(0, 180, 0))],
                   (0.0, 1.2, -2.0), 20, 80),
    "spider_mom": ([part("SpiderMomFigure", "models/spider_mom.glb", "walk", position=(0, 0, 1.0), rotation=(0, 180, 0))],
                   (0.0, 1.6, -3.2), 5, 50),
    "bookcase": ([part("BookcaseProp", "models/bookcase.glb", "BokhyllaFalls", position=(0, 0, 1.5), rotation=(0, 180, 0))],
                 (0.6, 1.6, -1.6), 5, 100),
    "bookcase_down": ([part("BookcaseProp", "models/bookcase.glb", "BokhyllaFalls2", position=(0, 0, 1.5),
                            rotation=(0, 180, 0))], (0.0, 1.7, -2.6), 30, 100),
    "tv": ([part("TVProp", "models/tv.glb", rotation=(0, 200, 0))], (0.0, 1.5, -1.8), 22, 10),
    "computer": ([part("ComputerProp", "models/computer.glb", position=(0, 0.75, 0), rotation=(0, 160, 0))],
                 (0.0, 1.5, -1.2), 28, 10),
}


def scene_for(parts, viewer, pitch):
    objects = [
        {"name": "Room", "static": True, "children": [
            {"name": "Floor", "position": [0, -0.5, 0], "scale": [20, 1, 20], "components": [
                {"type": "BoxCollider"},
                {"type": "MeshRenderer", "color": [0.35, 0.3, 0.27],
                 "mainTexture": {"generate": "checker", "width": 64, "height": 64,
                                 "colors": ["#6a6055", "#4a4239"], "cells": 16}}]},
            {"name": "Back Wall", "position": [0, 1.5, 4], "scale": [20, 3, 0.4], "components": [
                {"type": "MeshRenderer", "color": [0.5, 0.47, 0.42]}]},
            {"name": "Ceiling", "position": [0, 3.2, 0], "scale": [20, 0.4, 20], "components": [
                {"type": "MeshRenderer", "color": [0.4, 0.38, 0.36]}]},
        ]},
        {"name": "Viewer", "position": list(viewer), "rotation": [pitch, 0, 0], "components": [
            {"type": "Camera", "fieldOfView": 62, "nearClipPlane": 0.05, "farClipPlane": 60,
             "clearColor": [0, 0, 0, 1]}],
         "children": [{"name": "Flashlight", "position": [0.12, -0.12, 0], "components": [
             {"type": "Light", "lightType": "spot", "spotAngle": 50, "range": 18, "intensity": 3,
              "color": [1, 0.94, 0.8]}]}]},
    ]
    for p in parts:
        o = {"name": p["name"], "model": p["model"], "position": p["position"], "rotation": p["rotation"]}
        anim = {"type": "Animation", "playAutomatically": bool(p["clip"])}
        if p["clip"]:
            anim["clip"] = p["model"] + "#" + p["clip"]
        o["components"] = [anim]
        if p["parent"]:
            o["parent"] = p["parent"]
        objects.append(o)
    return {"name": "GhostRoom", "ambient": AMBIENT, "objects": objects}


def main():
    game = os.path.abspath(sys.argv[1]) if len(sys.argv) > 1 else os.path.join(ROOT, "build", "release", "hollowmay")
    out_dir = os.path.abspath(sys.argv[2]) if len(sys.argv) > 2 else "/tmp/figure_shots"
    wanted = sys.argv[3:] or list(SHOTS)
    os.makedirs(out_dir, exist_ok=True)
    env = dict(os.environ, SDL_VIDEODRIVER="offscreen")
    with tempfile.TemporaryDirectory() as tmp:
        content = os.path.join(tmp, "content")
        shutil.copytree(os.path.join(ROOT, "content"), content)
        for name in wanted:
            parts, viewer, pitch, frames = SHOTS[name]
            with open(os.path.join(content, "scenes", "GhostRoom.json"), "w") as f:
                json.dump(scene_for(parts, viewer, pitch), f, indent=1)
            png = os.path.join(out_dir, f"{name}.png")
            subprocess.run([game, "--content", content, "--scene", "GhostRoom", "--seed", "1", "--frames", str(frames),
                            "--screenshot", png], check=True, env=env)
            print(png)


main()
