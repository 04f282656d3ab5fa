"""The mother of the spiders: the house's spider (spider.py) grown to 2.6 times its
size, 4.2 m across the legs, its body nearly a metre off the floor, its eyes glowing
brighter.

    blender -b -P tools/models/spider_mom.py [-- OUT.glb]   (default content/models/spider_mom.glb)

Feet on the origin's floor, facing glTF +Z; the top of the abdomen ~1.8 m up. Every
node is named "SpiderMom...".

Clip:
  walk  0.75 s loop  the spider's gait at her size: 1.95 m/s at speed 1 (at 0.5 it is
                     a slow, heavy stalk)
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import figure_kit as kit  # noqa: E402
import spider  # noqa: E402

OUT = kit.out_path("spider_mom")
SCALE = 2.6


def grown(doc):
    """Her names and size: every "Spider..." name becomes "SpiderMom...", and the root
    node (the armature) is scaled, which scales the skinned body and the clip's steps."""
    for key in ("nodes", "meshes", "materials", "skins", "images"):
        for item in doc.get(key, []):
            if item.get("name", "").startswith("Spider"):
                item["name"] = "SpiderMom" + item["name"][len("Spider"):]
    for root in doc["scenes"][doc.get("scene", 0)]["nodes"]:
        node = doc["nodes"][root]
        if "children" in node:
            node["scale"] = [SCALE, SCALE, SCALE]


def main():
    clips = [c for c in spider.CLIPS if c[0] == "walk"]
    part, eyes = spider.build_spider(clips)
    kit.finish(OUT, clips, glows={"SpiderEyeGlow": 10.0})
    kit.patch_glb(OUT, grown)
    print(f"spider_mom: {len(part.V) + len(eyes.V)} vertices, {part.triangles() + eyes.triangles()} triangles -> {OUT}")


main()
