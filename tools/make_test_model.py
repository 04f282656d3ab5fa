#!/usr/bin/env python3
"""Writes the importer's test model: a skinned bar with two joints, two clips,
a texture and a marker on the model's left, as bar.gltf (with bar.bin and bar.png
beside it) and as bar.glb (everything inside).

    python3 tools/make_test_model.py [OUT_DIR]     (default tests/fixtures/models)

The bar stands 2 m tall on the origin, 0.2 m across, in glTF's own space (+Y up,
the model facing +Z, its left at +X). Joint "Root" sits at the foot, joint "Tip"
1 m up as its child; the lower half follows Root, the upper half Tip, the middle
ring both equally. "LeftMarker" (a small green box) is at glTF +X = the model's
left. Clips: "bend" turns Tip about Z by 0, 45, 90 degrees at 0, 0.5, 1 s (linear,
so the top leans towards the model's right); "hop" steps Root up 0.5 m at 0.5 s
and down again at 1 s, and calls "landed" (argument 2) at 0.5 s: clip events
ride in an animation's extras, as in clip files.

The texture is 4 x 4: its top row red, the rest pale blue (170, 190, 255); glTF's v = 0 is the top of
the picture and the bar's top has v = 0, so the top of the bar is red.
Only the standard library is used.
"""
import json
import math
import os
import struct
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from pngfile import encode as png_bytes  # noqa: E402


class Blob:
    """One buffer, its views and accessors."""

    def __init__(self):
        self.data = bytearray()
        self.views = []
        self.accessors = []

    def view(self, payload, target=None):
        while len(self.data) % 4:
            self.data.append(0)
        v = {"buffer": 0, "byteOffset": len(self.data), "byteLength": len(payload)}
        if target:
            v["target"] = target
        self.data += payload
        self.views.append(v)
        return len(self.views) - 1

    def accessor(self, fmt, ctype, kind, rows, normalized=False, bounds=False, target=None):
        payload = b"".join(struct.pack("<" + fmt, *r) for r in rows)
        a = {"bufferView": self.view(payload, target), "componentType": ctype, "count": len(rows), "type": kind}
        if normalized:
            a["normalized"] = True
        if bounds:
            a["min"] = [min(r[i] for r in rows) for i in range(len(rows[0]))]
            a["max"] = [max(r[i] for r in rows) for i in range(len(rows[0]))]
        self.accessors.append(a)
        return len(self.accessors) - 1


FLOAT, UBYTE, USHORT = 5126, 5121, 5123
ARRAY, ELEMENTS = 34962, 34963


def bar_geometry():
    half, rings = 0.1, [0.0, 0.5, 1.0, 1.5, 2.0]
    # The four sides, each with its own corners (flat normals), counter-clockwise
    # seen from outside as glTF wants.
    sides = [((1, 0, 0), (0, 0, -1)), ((0, 0, 1), (1, 0, 0)), ((-1, 0, 0), (0, 0, 1)), ((0, 0, -1), (-1, 0, 0))]
    pos, nrm, uv, col, jnt, wgt, idx = [], [], [], [], [], [], []

    def weights(y):
        if y <= 0.5:
            return (1.0, 0.0, 0.0, 0.0)
        if y >= 1.5:
            return (0.0, 1.0, 0.0, 0.0)
        return (0.5, 0.5, 0.0, 0.0)

    for n, t in sides:
        base = len(pos)
        for y in rings:
            for s in (-1, 1):
                pos.append((n[0] * half + t[0] * half * s, y, n[2] * half + t[2] * half * s))
                nrm.append(n)
                uv.append(((s + 1) / 2, 1 - y / 2))
                col.append((1.0, y / 2, 0.0, 1.0))  # red at the foot to yellow at the top
                jnt.append((0, 1, 0, 0))
                wgt.append(weights(y))
        for r in range(len(rings) - 1):
            a, b, c, d = base + 2 * r, base + 2 * r + 1, base + 2 * r + 3, base + 2 * r + 2
            # a (left, low), b (right, low), c (right, high), d (left, high): CCW from outside.
            idx += [a, b, c, a, c, d]
    for y, ny in ((0.0, -1), (2.0, 1)):
        base = len(pos)
        corners = [(-half, -half), (half, -half), (half, half), (-half, half)]
        for x, z in corners:
            pos.append((x, y, z))
            nrm.append((0, ny, 0))
            uv.append((0.5, 1 - y / 2))
            col.append((1.0, y / 2, 0.0, 1.0))
            jnt.append((0, 1, 0, 0))
            wgt.append(weights(y))
        if ny > 0:
            idx += [base, base + 3, base + 2, base, base + 2, base + 1]
        else:
            idx += [base, base + 1, base + 2, base, base + 2, base + 3]
    return pos, nrm, uv, col, jnt, wgt, idx


def box_geometry(size):
    h = size / 2
    pos, nrm, idx = [], [], []
    for axis in range(3):
        for sign in (-1, 1):
            n = [0, 0, 0]
            n[axis] = sign
            u = [0, 0, 0]
            u[(axis + 1) % 3] = 1
            v = [0, 0, 0]
            v[(axis + 2) % 3] = 1
            base = len(pos)
            for a, b in ((-1, -1), (1, -1), (1, 1), (-1, 1)):
                pos.append(tuple(n[i] * h + u[i] * h * a + v[i] * h * b for i in range(3)))
                nrm.append(tuple(n))
            quad = [base, base + 1, base + 2, base, base + 2, base + 3]
            idx += quad if sign > 0 else [quad[0], quad[2], quad[1], quad[3], quad[5], quad[4]]
    return pos, nrm, idx


def quat_z(degrees):
    r = math.radians(degrees) / 2
    return (0.0, 0.0, math.sin(r), math.cos(r))


def build():
    blob = Blob()
    pos, nrm, uv, col, jnt, wgt, idx = bar_geometry()
    bar = {
        "attributes": {
            "POSITION": blob.accessor("3f", FLOAT, "VEC3", pos, bounds=True, target=ARRAY),
            "NORMAL": blob.accessor("3f", FLOAT, "VEC3", nrm, target=ARRAY),
            "TEXCOORD_0": blob.accessor("2f", FLOAT, "VEC2", uv, target=ARRAY),
            "COLOR_0": blob.accessor("4f", FLOAT, "VEC4", col, target=ARRAY),
            "JOINTS_0": blob.accessor("4B", UBYTE, "VEC4", jnt, target=ARRAY),
            "WEIGHTS_0": blob.accessor("4f", FLOAT, "VEC4", wgt, target=ARRAY),
        },
        "indices": blob.accessor("H", USHORT, "SCALAR", [(i,) for i in idx], target=ELEMENTS),
        "material": 0,
    }
    bpos, bnrm, bidx = box_geometry(0.1)
    marker = {
        "attributes": {
            "POSITION": blob.accessor("3f", FLOAT, "VEC3", bpos, bounds=True, target=ARRAY),
            "NORMAL": blob.accessor("3f", FLOAT, "VEC3", bnrm, target=ARRAY),
        },
        "indices": blob.accessor("H", USHORT, "SCALAR", [(i,) for i in bidx], target=ELEMENTS),
        "material": 1,
    }
    identity = (1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1)
    tip_inverse = (1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, -1, 0, 1)  # column-major: translate(0, -1, 0)
    ibm = blob.accessor("16f", FLOAT, "MAT4", [identity, tip_inverse])
    times = blob.accessor("f", FLOAT, "SCALAR", [(0.0,), (0.5,), (1.0,)], bounds=True)
    bend = blob.accessor("4f", FLOAT, "VEC4", [quat_z(0), quat_z(45), quat_z(90)])
    hop = blob.accessor("3f", FLOAT, "VEC3", [(0, 0, 0), (0, 0.5, 0), (0, 0, 0)])
    picture = png_bytes(4, 4, [[(255, 0, 0, 255)] * 4] + [[(170, 190, 255, 255)] * 4] * 3, alpha=True)

    doc = {
        "asset": {"version": "2.0", "generator": "tools/make_test_model.py"},
        "scene": 0,
        "scenes": [{"name": "Scene", "nodes": [0, 3, 4]}],
        "nodes": [
            {"name": "Armature", "children": [1]},
            {"name": "Root", "children": [2]},
            {"name": "Tip", "translation": [0, 1, 0]},
            {"name": "Bar", "mesh": 0, "skin": 0},
            {"name": "LeftMarker", "mesh": 1, "translation": [0.5, 0.1, 0]},
        ],
        "meshes": [{"name": "Bar", "primitives": [bar]}, {"name": "Marker", "primitives": [marker]}],
        "skins": [{"name": "BarSkin", "joints": [1, 2], "inverseBindMatrices": ibm}],
        "materials": [
            {"name": "Checker", "pbrMetallicRoughness": {"baseColorFactor": [1, 1, 1, 1], "baseColorTexture": {"index": 0}}},
            {"name": "Green", "pbrMetallicRoughness": {"baseColorFactor": [0, 1, 0, 1]}},
        ],
        "textures": [{"source": 0, "sampler": 0}],
        "samplers": [{"magFilter": 9728, "minFilter": 9728, "wrapS": 33071, "wrapT": 33071}],
        "animations": [
            {"name": "bend", "channels": [{"sampler": 0, "target": {"node": 2, "path": "rotation"}}],
             "samplers": [{"input": times, "output": bend, "interpolation": "LINEAR"}]},
            {"name": "hop", "extras": {"events": [{"time": 0.5, "call": "landed", "arg": 2}]},
             "channels": [{"sampler": 0, "target": {"node": 1, "path": "translation"}}],
             "samplers": [{"input": times, "output": hop, "interpolation": "STEP"}]},
        ],
        "accessors": blob.accessors,
        "bufferViews": blob.views,
    }
    return doc, blob, picture


def write(out_dir):
    os.makedirs(out_dir, exist_ok=True)
    doc, blob, picture = build()

    text = dict(doc)
    text["buffers"] = [{"uri": "bar.bin", "byteLength": len(blob.data)}]
    text["images"] = [{"name": "checker", "uri": "bar.png"}]
    with open(os.path.join(out_dir, "bar.gltf"), "w") as f:
        json.dump(text, f, indent=1)
        f.write("\n")
    with open(os.path.join(out_dir, "bar.bin"), "wb") as f:
        f.write(blob.data)
    with open(os.path.join(out_dir, "bar.png"), "wb") as f:
        f.write(picture)

    binary = dict(doc)
    image_view = blob.view(picture)
    binary["bufferViews"] = blob.views
    binary["images"] = [{"name": "checker", "bufferView": image_view, "mimeType": "image/png"}]
    while len(blob.data) % 4:
        blob.data.append(0)
    binary["buffers"] = [{"byteLength": len(blob.data)}]
    js = json.dumps(binary, separators=(",", ":")).encode()
    js += b" " * (-len(js) % 4)
    body = struct.pack("<II", len(js), 0x4E4F534A) + js + struct.pack("<II", len(blob.data), 0x004E4942) + bytes(blob.data)
    with open(os.path.join(out_dir, "bar.glb"), "wb") as f:
        f.write(struct.pack("<III", 0x46546C67, 2, 12 + len(body)) + body)


if __name__ == "__main__":
    write(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "tests", "fixtures", "models"))
