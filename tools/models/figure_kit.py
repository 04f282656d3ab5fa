"""Shared pieces of the figure scripts in this folder (run inside Blender 3.4):
an empty scene, meshes from lists, vertex colours, painted textures written as PNG,
an armature from a bone table, skin weights from rules, actions keyed from pose
functions and the .glb export.

Axes are Blender's: Z up, the figure faces -Y, her left is +X (bones ".L").
The glTF exporter turns that into +Y up, facing +Z. Everything here is
deterministic: the same script writes the same bytes.
"""
import math
import os
import random
import struct
import zlib

import bpy
from mathutils import Matrix, Quaternion, Vector

FPS = 24


def empty_scene():
    bpy.ops.wm.read_factory_settings(use_empty=True)
    scene = bpy.context.scene
    scene.render.fps = FPS
    scene.frame_start = 0
    return scene


def lerp(a, b, t):
    return a + (b - a) * t


def clamp01(t):
    return max(0.0, min(1.0, t))


def smoothstep(a, b, x):
    t = clamp01((x - a) / (b - a)) if b != a else (1.0 if x >= a else 0.0)
    return t * t * (3 - 2 * t)


# --- pictures ------------------------------------------------------------------------

def write_png(path, width, height, pixel):
    """pixel(x, y) -> (r, g, b) floats 0..1; y = 0 is the top row."""
    rows = []
    for y in range(height):
        row = bytearray(b"\x00")
        for x in range(width):
            r, g, b = pixel(x, y)
            row += bytes(int(round(clamp01(c) * 255)) for c in (r, g, b))
        rows.append(bytes(row))

    def chunk(tag, data):
        return struct.pack(">I", len(data)) + tag + data + struct.pack(">I", zlib.crc32(tag + data) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)
    data = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(b"".join(rows), 9)) + \
        chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(data)


# --- meshes ----------------------------------------------------------------------------

def mesh_object(name, verts, faces, uvs=None, colors=None, face_materials=None):
    """A mesh object from lists. uvs / colors: one value per face corner, in the
    order of the faces' vertices (colors as (r, g, b)); face_materials: a material
    slot index per face."""
    me = bpy.data.meshes.new(name)
    me.from_pydata([tuple(v) for v in verts], [], [tuple(f) for f in faces])
    me.update()
    if uvs is not None:
        layer = me.uv_layers.new(name="UVMap")
        for i, uv in enumerate(uvs):
            layer.data[i].uv = uv
    if colors is not None:
        # Stored per vertex (a vertex takes its last corner's colour): Blender 3.4's
        # exporter reads corner colours by vertex index and would scramble them.
        per_vertex = [(1.0, 1.0, 1.0)] * len(verts)
        corner = 0
        for f in faces:
            for v in f:
                per_vertex[v] = colors[corner]
                corner += 1
        attr = me.color_attributes.new("Col", 'BYTE_COLOR', 'POINT')
        for i, c in enumerate(per_vertex):
            attr.data[i].color = (c[0], c[1], c[2], 1.0)
    for p in me.polygons:
        p.use_smooth = True
        if face_materials is not None:
            p.material_index = face_materials[p.index]
    # Normals worked out here, in a fixed order, and stored as custom normals: Blender
    # sums vertex normals on several threads, which changes their last bits run to run.
    me.use_auto_smooth = True
    me.auto_smooth_angle = math.pi
    me.normals_split_custom_set_from_vertices(vertex_normals(verts, faces))
    ob = bpy.data.objects.new(name, me)
    bpy.context.scene.collection.objects.link(ob)
    return ob


def vertex_normals(verts, faces):
    """Area-weighted vertex normals (Newell's method per face)."""
    acc = [[0.0, 0.0, 0.0] for _ in verts]
    for f in faces:
        n = [0.0, 0.0, 0.0]
        for a, b in zip(f, f[1:] + f[:1]):
            (x0, y0, z0), (x1, y1, z1) = verts[a], verts[b]
            n[0] += (y0 - y1) * (z0 + z1)
            n[1] += (z0 - z1) * (x0 + x1)
            n[2] += (x0 - x1) * (y0 + y1)
        for v in f:
            for k in range(3):
                acc[v][k] += n[k]
    out = []
    for n in acc:
        length = math.sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2])
        out.append((n[0] / length, n[1] / length, n[2] / length) if length > 0 else (0.0, 0.0, 1.0))
    return out


def evaluated_copy(ob, name):
    """The object's mesh with its modifiers applied, as a new object (the old one goes)."""
    depsgraph = bpy.context.evaluated_depsgraph_get()
    me = bpy.data.meshes.new_from_object(ob.evaluated_get(depsgraph))
    me.name = name
    bpy.data.objects.remove(ob)
    out = bpy.data.objects.new(name, me)
    bpy.context.scene.collection.objects.link(out)
    return out


def corner_lists(ob):
    """(positions per vertex, faces as vertex index lists) of a mesh object."""
    me = ob.data
    verts = [tuple(v.co) for v in me.vertices]
    faces = [list(p.vertices) for p in me.polygons]
    return verts, faces


def material(name, color=(1, 1, 1), roughness=0.8, image_path=None, vertex_colors=False):
    """A Principled material; its base colour from an image, or the mesh's vertex
    colours (the exporter writes those as COLOR_0 either way)."""
    mat = bpy.data.materials.new(name)
    mat.use_nodes = True
    bsdf = mat.node_tree.nodes["Principled BSDF"]
    bsdf.inputs["Base Color"].default_value = (color[0], color[1], color[2], 1)
    bsdf.inputs["Roughness"].default_value = roughness
    bsdf.inputs["Specular"].default_value = 0.2
    if image_path:
        img = bpy.data.images.load(image_path)
        img.pack()
        tex = mat.node_tree.nodes.new("ShaderNodeTexImage")
        tex.image = img
        tex.interpolation = 'Linear'
        mat.node_tree.links.new(tex.outputs["Color"], bsdf.inputs["Base Color"])
    elif vertex_colors:
        col = mat.node_tree.nodes.new("ShaderNodeVertexColor")
        col.layer_name = "Col"
        mat.node_tree.links.new(col.outputs["Color"], bsdf.inputs["Base Color"])
    return mat


# --- armature ------------------------------------------------------------------------

def armature(name, bones):
    """bones: list of (name, parent or None, head, tail). Returns the armature object."""
    arm = bpy.data.armatures.new(name)
    ob = bpy.data.objects.new(name, arm)
    bpy.context.scene.collection.objects.link(ob)
    bpy.context.view_layer.objects.active = ob
    bpy.ops.object.mode_set(mode='EDIT')
    for bname, parent, head, tail in bones:
        eb = arm.edit_bones.new(bname)
        eb.head, eb.tail, eb.roll = Vector(head), Vector(tail), 0.0
        if parent:
            eb.parent = arm.edit_bones[parent]
            eb.use_connect = False
    bpy.ops.object.mode_set(mode='OBJECT')
    for pb in ob.pose.bones:
        pb.rotation_mode = 'QUATERNION'
    return ob


def skin_to(mesh_ob, arm_ob, weights):
    """weights: per vertex a dict bone -> weight; the four largest are kept, normalised."""
    groups = {b.name: mesh_ob.vertex_groups.new(name=b.name) for b in arm_ob.data.bones}
    for i, w in enumerate(weights):
        top = sorted(((v, k) for k, v in w.items() if v > 1e-4), key=lambda e: (-e[0], e[1]))[:4]
        total = sum(v for v, _ in top)
        for v, k in top:
            groups[k].add([i], v / total, 'REPLACE')
    mesh_ob.parent = arm_ob
    mod = mesh_ob.modifiers.new("Armature", 'ARMATURE')
    mod.object = arm_ob


def segment_distance(p, a, b):
    p, a, b = Vector(p), Vector(a), Vector(b)
    ab = b - a
    t = clamp01((p - a).dot(ab) / ab.length_squared)
    return (a + ab * t - p).length


def nearest_bone_weights(p, bones, candidates, power=4.0):
    """Weights by inverse distance to the bone segments named in candidates."""
    table = {b[0]: b for b in bones}
    raw = {}
    for name in candidates:
        _, _, head, tail = table[name]
        d = segment_distance(p, head, tail)
        raw[name] = 1.0 / (d ** power + 1e-7)
    return raw


# --- actions ----------------------------------------------------------------------------

def rest_rotation(arm_ob, bone):
    return arm_ob.data.bones[bone].matrix_local.to_quaternion()


def world_rot(rx=0.0, ry=0.0, rz=0.0):
    """A rotation in the armature's rest axes, degrees about X, then Y, then Z."""
    q = Quaternion((1, 0, 0), math.radians(rx))
    q = Quaternion((0, 1, 0), math.radians(ry)) @ q
    q = Quaternion((0, 0, 1), math.radians(rz)) @ q
    return q


def loop_frames(seconds):
    """The frames of a loop `seconds` long; a loop must be whole frames, or its last
    key would not lead smoothly into its first."""
    frames = seconds * FPS
    if abs(frames - round(frames)) > 1e-6:
        raise ValueError(f"a {seconds} s loop is {frames} frames at {FPS} fps; make it whole frames")
    return int(round(frames))


def key_action(arm_ob, name, frames, pose_at, loop):
    """Keys every bone on every frame 0..frames from pose_at(t seconds) -> dict
    bone -> (rx, ry, rz) degrees in rest axes, plus an optional "offset" of the
    root bone in armature space. Pushed onto its own NLA track, so the exporter
    writes it as its own animation under that name."""
    act = bpy.data.actions.new(name)
    act.use_fake_user = True
    arm_ob.animation_data_create()
    arm_ob.animation_data.action = act
    root = arm_ob.pose.bones[0].name
    rest = {pb.name: rest_rotation(arm_ob, pb.name) for pb in arm_ob.pose.bones}
    for f in range(frames + 1):
        t = (f % frames if loop else f) / FPS
        pose = pose_at(t)
        for pb in arm_ob.pose.bones:
            r = rest[pb.name]
            q = r.inverted() @ world_rot(*pose.get(pb.name, (0, 0, 0))) @ r
            pb.rotation_quaternion = q
            pb.keyframe_insert("rotation_quaternion", frame=f, group=pb.name)
            if pb.name == root:
                off = Vector(pose.get("offset", (0, 0, 0)))
                pb.location = r.inverted() @ off
                pb.keyframe_insert("location", frame=f, group=pb.name)
    for fc in act.fcurves:
        for kp in fc.keyframe_points:
            kp.interpolation = 'LINEAR'
    track = arm_ob.animation_data.nla_tracks.new()
    track.name = name
    track.strips.new(name, 0, act)
    arm_ob.animation_data.action = None
    return act


def export_glb(path):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    bpy.ops.export_scene.gltf(filepath=path, export_format='GLB', export_animations=True,
                              export_nla_strips=True, export_force_sampling=True, export_skins=True,
                              export_all_influences=False, export_colors=True, export_texcoords=True,
                              export_normals=True, export_materials='EXPORT', export_yup=True,
                              export_apply=False, export_def_bones=False, export_current_frame=False,
                              export_reset_pose_bones=True, export_optimize_animation_size=False,
                              export_image_format='AUTO', check_existing=False)


# --- shapes --------------------------------------------------------------------------

def profile_at(profile, z):
    """(rx, ry) at height z of a lathe profile given as (z, rx, ry) rows from the top
    down, linear between rows and clamped to its ends."""
    if z >= profile[0][0]:
        return profile[0][1:]
    for (z0, a0, b0), (z1, a1, b1) in zip(profile, profile[1:]):
        if z1 <= z <= z0:
            t = (z0 - z) / (z0 - z1)
            return lerp(a0, a1, t), lerp(b0, b1, t)
    return profile[-1][1:]


class Skeleton:
    """The points, radii and edges of a stick skeleton, grown one point at a time
    (`point` returns the new point's index, for the edges)."""

    def __init__(self):
        self.points, self.radii, self.edges = [], [], []

    def point(self, co, r):
        self.points.append(co)
        self.radii.append(r)
        return len(self.points) - 1


def skin_skeleton(name, points, radii, edges, root=0, levels=1, smoothing=0.5):
    """A closed body grown round a stick skeleton by the skin modifier, subdivided
    `levels` times. points: positions; radii: (rx, ry) per point; edges: index pairs
    (separate pieces are fine; `root` is the main piece's root point). Returns
    (verts, faces) as lists."""
    me = bpy.data.meshes.new(name)
    me.from_pydata([tuple(p) for p in points], [tuple(e) for e in edges], [])
    ob = bpy.data.objects.new(name, me)
    bpy.context.scene.collection.objects.link(ob)
    skin = ob.modifiers.new("Skin", 'SKIN')
    skin.branch_smoothing = smoothing
    # Each separate piece needs a root of its own, or the modifier drops it.
    island = list(range(len(points)))

    def find(i):
        while island[i] != i:
            island[i] = island[island[i]]
            i = island[i]
        return i
    for a, b in edges:
        island[find(a)] = find(b)
    roots = {find(root): root}
    for i in range(len(points)):
        roots.setdefault(find(i), i)
    for i, r in enumerate(radii):
        me.skin_vertices[0].data[i].radius = r
        me.skin_vertices[0].data[i].use_root = i in roots.values()
    if levels:
        sub = ob.modifiers.new("Subdivision", 'SUBSURF')
        sub.levels = levels
        sub.render_levels = levels
    ob = evaluated_copy(ob, name)
    verts, faces = corner_lists(ob)
    bpy.data.objects.remove(ob)
    return verts, faces


# --- parts, noise, poses ------------------------------------------------------------

def shifted(p, by):
    return (p[0] - by[0], p[1] - by[1], p[2] - by[2])


def value_noise(seed):
    """A smooth value noise in -1..1 over space (a few octaves of lattice noise)."""
    r = random.Random(seed)
    table = [r.uniform(-1, 1) for _ in range(4096)]

    def lattice(i, j, k):
        return table[(i * 73856093 ^ j * 19349663 ^ k * 83492791) & 4095]

    def noise(p, scale):
        x, y, z = (c * scale for c in p)
        i, j, k = math.floor(x), math.floor(y), math.floor(z)
        fx, fy, fz = x - i, y - j, z - k
        fx, fy, fz = (f * f * (3 - 2 * f) for f in (fx, fy, fz))
        out = 0.0
        for di in (0, 1):
            for dj in (0, 1):
                for dk in (0, 1):
                    w = (fx if di else 1 - fx) * (fy if dj else 1 - fy) * (fz if dk else 1 - fz)
                    out += w * lattice(i + di, j + dj, k + dk)
        return out

    return lambda p: 0.6 * noise(p, 9.0) + 0.4 * noise(p, 23.0)


class Part:
    """One model's mesh under construction: vertices, faces, colours, weights."""

    def __init__(self):
        self.V, self.F, self.COL, self.W = [], [], [], []

    def add(self, verts, faces, colour, weight):
        """colour(i, v) and weight(i, v) per vertex of the piece; faces index verts."""
        base = len(self.V)
        cols = [colour(i, v) for i, v in enumerate(verts)]
        for i, v in enumerate(verts):
            self.V.append(v)
            self.W.append(weight(i, v))
        for f in faces:
            self.F.append([base + i for i in f])
            self.COL.extend(cols[i] for i in f)
        return base

    def add_grid(self, rows, colour, weight, two_sided=True, back_shade=0.6, wrap=False):
        """A sheet through rows of points (each row a list of positions, all rows the
        same length); wrap joins each row's last point to its first (a tube). With
        two_sided the back gets vertices of its own (its own normals) and faces wound
        the other way, coloured back_shade darker: the renderer culls back faces."""
        n = len(rows[0])
        flat = [p for row in rows for p in row]
        cols = len(rows[0]) if wrap else len(rows[0]) - 1
        faces = []
        for r in range(len(rows) - 1):
            for c in range(cols):
                k = (c + 1) % n
                faces.append([r * n + c, (r + 1) * n + c, (r + 1) * n + k, r * n + k])
        self.add(flat, faces, colour, weight)
        if two_sided:
            def dark(i, v):
                return tuple(ch * back_shade for ch in colour(i, v))
            self.add(flat, [f[::-1] for f in faces], dark, weight)

    def build(self, name, bones, pivot, mat_name):
        verts = [shifted(v, pivot) for v in self.V]
        ob = mesh_object(name, verts, self.F, None, self.COL)
        ob.data.materials.append(material(mat_name, roughness=0.85, vertex_colors=True))
        arm = armature(name + "Rig", [(b, p, shifted(h, pivot), shifted(t, pivot)) for b, p, h, t in bones])
        skin_to(ob, arm, self.W)
        return ob, arm


def bone_weights(bones, names):
    """A Part weight function: inverse-distance weights over the named bones."""
    shifted_bones = [b for b in bones if b[0] in names]

    def weight(_, p):
        return nearest_bone_weights(p, shifted_bones, names)
    return weight


def ease(t):
    t = clamp01(t)
    return t * t * (3 - 2 * t)


def blend(a, b, t):
    out = {}
    for k in set(a) | set(b):
        va, vb = a.get(k, (0, 0, 0)), b.get(k, (0, 0, 0))
        out[k] = tuple(lerp(x, y, t) for x, y in zip(va, vb))
    return out



# --- after the export -----------------------------------------------------------------

def patch_glb(path, edit):
    """Rewrites the JSON chunk of a .glb: edit(doc) changes the parsed document in
    place (what the exporter cannot write: a material's colour factor above 1 for a
    part that glows, a clip's wrap mode and events in its extras)."""
    import json
    with open(path, "rb") as f:
        data = f.read()
    magic, version, _ = struct.unpack_from("<III", data, 0)
    assert magic == 0x46546C67 and version == 2, path
    json_len, json_type = struct.unpack_from("<II", data, 12)
    assert json_type == 0x4E4F534A, path
    doc = json.loads(data[20:20 + json_len].decode("utf-8"))
    rest = data[20 + json_len:]
    edit(doc)
    text = json.dumps(doc, separators=(",", ":"), sort_keys=True).encode("utf-8")
    text += b" " * ((4 - len(text) % 4) % 4)
    out = struct.pack("<III", magic, version, 12 + 8 + len(text) + len(rest)) + \
        struct.pack("<II", len(text), json_type) + text + rest
    with open(path, "wb") as f:
        f.write(out)


def clip_extras(wraps=None, events=None):
    """An edit for patch_glb: animations by name get {"wrap": ...} and {"events": [...]}."""
    wraps, events = wraps or {}, events or {}

    def edit(doc):
        for anim in doc.get("animations", []):
            extras = anim.setdefault("extras", {})
            if anim["name"] in wraps:
                extras["wrap"] = wraps[anim["name"]]
            if anim["name"] in events:
                extras["events"] = events[anim["name"]]
            if not extras:
                del anim["extras"]
    return edit


def glow(materials):
    """An edit for patch_glb: the named materials' base colour factors are scaled, so
    that the part reads bright even in a dark room (the renderer has no emission)."""
    def edit(doc):
        for m in doc.get("materials", []):
            if m.get("name") in materials:
                pbr = m.setdefault("pbrMetallicRoughness", {})
                factor = pbr.get("baseColorFactor", [1, 1, 1, 1])
                k = materials[m["name"]]
                pbr["baseColorFactor"] = [round(c * k, 4) for c in factor[:3]] + [factor[3]]
    return edit


def sphere(centre, radii, segs=16, rings=10):
    """A closed ellipsoid: (verts, faces), poles shared, faces wound outwards."""
    cx, cy, cz = centre
    rx, ry, rz = radii
    verts = [(cx, cy, cz + rz)]
    for i in range(1, rings):
        ph = math.pi * i / rings
        for j in range(segs):
            th = 2 * math.pi * j / segs
            verts.append((cx + rx * math.sin(ph) * math.cos(th), cy + ry * math.sin(ph) * math.sin(th),
                          cz + rz * math.cos(ph)))
    verts.append((cx, cy, cz - rz))
    last = len(verts) - 1

    def at(i, j):
        return 1 + (i - 1) * segs + j % segs
    faces = []
    for j in range(segs):
        faces.append([0, at(1, j), at(1, j + 1)])
        faces.append([last, at(rings - 1, j + 1), at(rings - 1, j)])
    for i in range(1, rings - 1):
        for j in range(segs):
            faces.append([at(i, j), at(i + 1, j), at(i + 1, j + 1), at(i, j + 1)])
    return verts, faces

