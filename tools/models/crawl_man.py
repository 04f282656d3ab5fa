"""A man crawling on the floor on his belly: grey skin, a torn dark shirt and
trousers, his chest propped on his arms, his bald head raised to look ahead with
white dead eyes and a gaping bloody mouth; he claws at the floor and drags his legs.

    blender -b -P tools/models/crawl_man.py [-- OUT.glb]    (default content/models/crawl_man.glb)

He lies along glTF +Z, head first: the origin is on the floor under his hips; his
hands reach ~1.0 m in front of it, his feet ~0.95 m behind; his head is ~0.55 m up.
Every node is named "CrawlMan...".

Clip:
  Crawl  2 s loop  one pull with each arm (reach, claw, drag) while the body heaves
                   forward ~0.08 m and back: he crawls on the spot, so that a level
                   may move him along at ~0.3 m/s or leave him where he is
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import figure_kit as kit  # noqa: E402

OUT = kit.out_path("crawl_man")
P = "CrawlMan"
SKIN = (0.5, 0.53, 0.5)
CLOTH = (0.13, 0.12, 0.11)
DIRT = kit.value_noise(4801)

PTS = {"hips": (0, 0.0, 0.15), "spine": (0, -0.22, 0.19), "chest": (0, -0.45, 0.26), "neck": (0, -0.58, 0.32),
       "skull": (0, -0.62, 0.36), "crown": (0, -0.66, 0.56)}
for _s, _x in (("L", 1), ("R", -1)):
    PTS.update({f"shoulder.{_s}": (0.19 * _x, -0.5, 0.3), f"elbow.{_s}": (0.3 * _x, -0.68, 0.1),
                f"wrist.{_s}": (0.22 * _x, -0.86, 0.03), f"fingers.{_s}": (0.2 * _x, -0.97, 0.012),
                f"hip.{_s}": (0.1 * _x, 0.05, 0.13), f"knee.{_s}": (0.13 * _x, 0.48, 0.09),
                f"ankle.{_s}": (0.14 * _x, 0.88, 0.07), f"toe.{_s}": (0.14 * _x, 0.96, 0.015)})
PERSON = kit.Person(P, PTS, thick=1.15)
BONES = PERSON.bones
HEAD = PERSON.head(big=1.05, seed=4802, skin=SKIN, eyes="white", look=(0.0, -0.02), mouth=(0.19, 0.16), blood=0.8,
                   bald=True)


def colour(v):
    x, y, z = v
    head = y < -0.57 and abs(x) < 0.1 and z > 0.22
    hands = y < -0.82
    clothed = not head and not hands and y < 0.86   # torn sleeves and trousers down to the feet
    torn = DIRT((x * 9, y * 9, z * 9)) > 0.45
    c = CLOTH if clothed and not torn else SKIN
    return tuple(ch * (1 + 0.3 * DIRT((x * 5, y * 5, z * 5))) for ch in c)


def crawl(t):
    w = 2 * math.pi * t / 2.0
    pose = {"offset": (0, -0.04 * math.sin(w * 2 - 0.8), 0.015 * max(0.0, math.sin(w * 2))),
            P + "Hips": (0, 4 * math.sin(w), 3 * math.sin(w)),
            P + "Spine": (0, -3 * math.sin(w), 0), P + "Chest": (-3 * max(0.0, math.sin(2 * w)), 6 * math.sin(w), 0),
            P + "Head": (-6 + 4 * math.sin(2 * w + 1), -5 * math.sin(w), 4 * math.sin(w + 0.4))}
    for s, sx, ph in (("L", 1, 0.0), ("R", -1, math.pi)):
        reach = max(0.0, math.sin(w + ph))       # this arm lifts and reaches while the other pulls
        pull = max(0.0, -math.sin(w + ph))
        pose[P + f"UpperArm.{s}"] = (-28 * reach + 12 * pull, 0, sx * 10 * pull)
        pose[P + f"Forearm.{s}"] = (-10 * reach + 18 * pull, 0, 0)
        pose[P + f"Hand.{s}"] = (25 * reach - 10 * pull, 0, 0)
        pose[P + f"Thigh.{s}"] = (0, 0, -sx * 4 * math.sin(w + ph))
        pose[P + f"Shin.{s}"] = (-12 * max(0.0, math.sin(w + ph + 1)), 0, 0)
    return pose


CLIPS = [("Crawl", 2.0, crawl, True)]


def main():
    kit.empty_scene()
    face, body = kit.Part(), kit.Part()
    HEAD.add(face, kit.constant({P + "Head": 1.0}), segs=24, rings=16)
    PERSON.body(body, colour)
    kit.finish_face_figure(OUT, P, BONES, HEAD, face, body, CLIPS)


main()
