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
        self.UV = []   # per face corner, only for parts that carry a texture

    def add(self, verts, faces, colour, weight, uv=None):
        """colour(i, v) and weight(i, v) per vertex of the piece; faces index verts;
        uv(i, v) -> (u, v) per vertex for a textured part (v = 0 at the picture's
        bottom row, as Blender has it)."""
        base = len(self.V)
        cols = [colour(i, v) for i, v in enumerate(verts)]
        uvs = [uv(i, v) for i, v in enumerate(verts)] if uv else None
        for i, v in enumerate(verts):
            self.V.append(v)
            self.W.append(weight(i, v))
        for f in faces:
            self.F.append([base + i for i in f])
            self.COL.extend(cols[i] for i in f)
            if uvs:
                self.UV.extend(uvs[i] for i in f)
        return base

    def triangles(self):
        return sum(len(f) - 2 for f in self.F)

    def mesh(self, name, pivot, mat):
        """The part as a mesh object (no armature) with material `mat`."""
        verts = [shifted(v, pivot) for v in self.V]
        ob = mesh_object(name, verts, self.F, self.UV or None, self.COL)
        ob.data.materials.append(mat)
        return ob

    def skin(self, name, arm_ob, pivot, mat):
        """The part as a mesh object skinned to an armature already built."""
        ob = self.mesh(name, pivot, mat)
        skin_to(ob, arm_ob, self.W)
        return ob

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



# --- props: boxes and rods with flat faces ---------------------------------------------------

def box(centre, size, yaw=0.0, pitch=0.0):
    """A box (width x, depth y, height z) as six quads with vertices of their own, so
    each side shades flat; turned by yaw degrees about Z, then pitch about X."""
    cx, cy, cz = centre
    hx, hy, hz = (s / 2 for s in size)
    rot = Quaternion((0, 0, 1), math.radians(yaw)) @ Quaternion((1, 0, 0), math.radians(pitch))
    corners = [Vector((sx * hx, sy * hy, sz * hz)) for sz in (-1, 1) for sy in (-1, 1) for sx in (-1, 1)]
    corners = [tuple(c + o for c, o in zip(rot @ v, (cx, cy, cz))) for v in corners]
    quads = [(0, 2, 3, 1), (4, 5, 7, 6), (0, 1, 5, 4), (2, 6, 7, 3), (0, 4, 6, 2), (1, 3, 7, 5)]
    verts, faces = [], []
    for q in quads:
        faces.append([len(verts) + k for k in range(4)])
        verts.extend(corners[i] for i in q)
    return verts, faces


def rod(a, b, radius, segs=6, radius_b=None):
    """A closed tube from point a to point b (a table leg, a rope, a bar)."""
    a, b = Vector(a), Vector(b)
    axis = (b - a).normalized()
    side = axis.cross(Vector((0, 0, 1)) if abs(axis.z) < 0.9 else Vector((1, 0, 0))).normalized()
    up = axis.cross(side)
    rb = radius if radius_b is None else radius_b
    verts = []
    for end, r in ((a, radius), (b, rb)):
        for j in range(segs):
            th = 2 * math.pi * j / segs
            verts.append(tuple(end + (side * math.cos(th) + up * math.sin(th)) * r))
    faces = [[j, (j + 1) % segs, segs + (j + 1) % segs, segs + j] for j in range(segs)]
    faces.append(list(range(segs))[::-1])
    faces.append(list(range(segs, 2 * segs)))
    return verts, faces


def constant(value):
    """A Part colour or weight function that gives every vertex the same value."""
    return lambda i, v: value


# --- heads with painted faces ---------------------------------------------------------------

class FaceHead:
    """A head: a shaped sphere (th from the front about Z, ph from the top) with eye
    sockets, a nose, cheek hollows and a mouth pressed into it, and its face painted
    on a texture mapped by (th, ph). Sizes follow the radii, so one recipe serves a
    baby's head and a head a metre high.

    eyes: "pits" (dark hollows, the ghost's) or "white" (pale eyeballs with small
    dark pupils, `look` = (th, ph) offset of the pupils). mouth: (half-width, half-
    height) of the open mouth in radians of the sphere; blood: 0..1 of dark red
    running from the eyes and mouth; bald: no hair painted."""

    def __init__(self, centre, radii, seed, skin=(0.72, 0.73, 0.75), hair=(0.035, 0.03, 0.03), eyes="pits",
                 look=(0.0, 0.0), mouth=(0.13, 0.085), blood=0.0, bald=False, eye_th=0.36, eye_ph=1.49,
                 nose_ph=1.80, mouth_ph=2.2, jaw=0.26, eye_size=1.0):
        self.c, self.r = centre, radii
        self.seed, self.skin, self.hair, self.eyes, self.look = seed, skin, hair, eyes, look
        self.mouth, self.blood, self.bald = mouth, blood, bald
        self.eye_th, self.eye_ph, self.nose_ph, self.mouth_ph, self.jaw = eye_th, eye_ph, nose_ph, mouth_ph, jaw
        self.k = radii[2] / 0.118   # depths below are for a grown woman's head
        self.eye_size = eye_size     # scales the sockets and eyes on the face

    @staticmethod
    def bump(th, ph, th0, ph0, sth, sph):
        return math.exp(-((th - th0) / sth) ** 2 - ((ph - ph0) / sph) ** 2)

    def hairline(self, th):
        return 0.95 + (1.75 - 0.95) * smoothstep(0.45, 1.25, abs(th))

    def point(self, th, ph, extra=0.0):
        bump, k = self.bump, self.k
        sx = self.r[0] * (1 - self.jaw * max(0.0, -math.cos(ph)) ** 1.5)   # narrower jaw and chin
        sy = self.r[1] * (1 - 0.10 * max(0.0, math.cos(th)) ** 4)          # a flatter face
        d = 0.0
        if math.cos(th) > 0:
            et, ep = self.eye_th, self.eye_ph
            d -= 0.013 * k * (bump(th, ph, et, ep, 0.2, 0.14) + bump(th, ph, -et, ep, 0.2, 0.14))
            d += 0.012 * k * bump(th, ph, 0, self.nose_ph, 0.11, 0.16)
            d -= 0.012 * k * (self.mouth[1] / 0.085) * bump(th, ph, 0, self.mouth_ph, self.mouth[0], self.mouth[1])
            d -= 0.009 * k * (bump(th, ph, 0.65, 1.97, 0.2, 0.2) + bump(th, ph, -0.65, 1.97, 0.2, 0.2))
        d += extra * k
        n = (math.sin(ph) * math.sin(th), -math.sin(ph) * math.cos(th), math.cos(ph))
        return (self.c[0] + (sx + d) * n[0], self.c[1] + (sy + d) * n[1], self.c[2] + (self.r[2] + d) * n[2])

    def add(self, part, weight, segs=28, rings=18, ph_end=math.pi):
        """The head as a grid into `part` with UVs (a seam down the back); ph_end
        below pi leaves the neck open (a cut) at that angle from the top."""
        rows = []
        for i in range(rings + 1):
            ph = ph_end * i / rings
            rows.append([(self.point(-math.pi + 2 * math.pi * j / segs, ph), (j / segs, 1 - ph / math.pi))
                         for j in range(segs + 1)])
        n = segs + 1
        verts = [p for row in rows for p, _ in row]
        uvs = [uv for row in rows for _, uv in row]
        faces = [[r * n + c, (r + 1) * n + c, (r + 1) * n + c + 1, r * n + c + 1]
                 for r in range(rings) for c in range(segs)]
        return part.add(verts, faces, constant((1.0, 1.0, 1.0)), weight, uv=lambda i, v: uvs[i])

    def paint(self, path, size=256):
        """The face texture: pixel (x, y) shows th = (x / size - 0.5) 2 pi, ph = y / size pi."""
        noise = value_noise(self.seed)
        blood_noise = value_noise(self.seed + 1)
        et, ep, es = self.eye_th, self.eye_ph, self.eye_size

        def ell(th, ph, th0, ph0, rth, rph):
            return math.sqrt(((th - th0) / rth) ** 2 + ((ph - ph0) / rph) ** 2)

        def mix(c, d, t):
            return tuple(lerp(a, b, t) for a, b in zip(c, d))

        def pixel(x, y):
            u, v = (x + 0.5) / size, (y + 0.5) / size
            th, ph = (u - 0.5) * 2 * math.pi, v * math.pi
            c = tuple(ch * (1 + 0.08 * noise((u * 3, v * 3, 0.5))) for ch in self.skin)
            c = mix(c, tuple(ch * 0.75 for ch in self.skin), 0.4 * smoothstep(2.5, 2.9, ph))   # under the chin
            for s in (1, -1):
                # hollow cheeks, dark sockets
                c = mix(c, tuple(ch * 0.7 for ch in self.skin), 0.5 * (1 - smoothstep(0.3, 1.0, ell(th, ph, 0.62 * s, 1.97, 0.24, 0.22))))
                socket = ell(th, ph, et * s, ep - 0.01, 0.3 * es, 0.21 * es)
                c = mix(c, (0.12, 0.08, 0.1), 0.9 * (1 - smoothstep(0.3, 1.0, socket)))
                if self.eyes == "pits":
                    pit = ell(th, ph, et * s, ep + 0.01, 0.18 * es, 0.11 * es)
                    c = mix(c, (0.005, 0.0, 0.003), 1 - smoothstep(0.5, 1.0, pit))
                else:
                    ball = ell(th, ph, et * s, ep + 0.01, 0.2 * es, 0.1 * es)
                    c = mix(c, (0.78, 0.76, 0.68), 1 - smoothstep(0.7, 1.0, ball))
                    pupil = ell(th, ph, et * s + self.look[0], ep + 0.01 + self.look[1], 0.055, 0.055)
                    c = mix(c, (0.02, 0.01, 0.01), 1 - smoothstep(0.6, 1.0, pupil))
                streak = (1 - smoothstep(0.3, 1.0, abs(th - (et - 0.03) * s) / 0.035)) * \
                    smoothstep(ep + 0.05, ep + 0.12, ph) * (1 - smoothstep(ep + 0.3, ep + 0.75, ph))
                c = mix(c, (0.16, 0.13, 0.15), 0.5 * streak)
                c = mix(c, (0.28, 0.02, 0.02), self.blood * streak * (0.6 + 0.4 * blood_noise((u, v, 0))))
                nostril = ell(th, ph, 0.055 * s, self.nose_ph + 0.09, 0.035, 0.025)
                c = mix(c, (0.3, 0.27, 0.3), 0.8 * (1 - smoothstep(0.5, 1.0, nostril)))
            mw, mh = self.mouth
            lips = ell(th, ph, 0, self.mouth_ph, mw + 0.07, mh + 0.035)
            c = mix(c, (0.36, 0.3, 0.34), 0.75 * (1 - smoothstep(0.55, 1.0, lips)))
            mouth = ell(th, ph, 0, self.mouth_ph + 0.01, mw, mh)
            c = mix(c, (0.04, 0.0, 0.01), 1 - smoothstep(0.75, 1.0, mouth))
            drip = (1 - smoothstep(0.4, 1.0, abs(th) / (mw * 0.8))) * smoothstep(self.mouth_ph, self.mouth_ph + 0.1, ph)
            c = mix(c, (0.3, 0.02, 0.02), self.blood * drip * (0.5 + 0.5 * blood_noise((u * 2, v * 2, 1))))
            if not self.bald:
                hair = max(1 - smoothstep(0.85, 0.97, ph) if abs(th) < 0.8 else 0.0,
                           smoothstep(0.92, 1.0, self.hairline(th) / max(ph, 1e-3)) if abs(th) >= 0.8 else 0.0,
                           smoothstep(1.3, 1.6, abs(th)))
                c = mix(c, tuple(ch * (1 + 0.3 * noise((u * 9, v * 2, 2))) for ch in self.hair), hair)
            return c

        write_png(path, size, size, pixel)

    def hang_hair(self, part, weight, to_z, th_from=0.75, segs=20, rows=8, flare=0.04, seed=0,
                  colour=None):
        """Long hair falling from the hairline round the sides and back down to the
        height to_z: a two-sided sheet of `segs` columns from th_from round the back
        to -th_from, flaring out and wavy."""
        wave = value_noise(self.seed + 7 + seed)
        base = colour or self.hair
        cols = []
        for j in range(segs + 1):
            th = th_from + (2 * math.pi - 2 * th_from) * j / segs
            th = th if th <= math.pi else th - 2 * math.pi
            top = self.point(th, self.hairline(th) - 0.05, extra=0.006)
            out = Vector((top[0] - self.c[0], top[1] - self.c[1], 0)).normalized()
            col = []
            for i in range(rows + 1):
                t = i / rows
                z = lerp(top[2], to_z, t)
                # hug the skull down to its widest point, then fall and flare
                ph = lerp(self.hairline(th), math.pi * 0.55, min(1.0, t * 3))
                hug = self.point(th, ph, extra=0.008)
                fall = Vector((hug[0], hug[1], z)) + out * (flare * t + 0.01 * wave((th, t * 3, 0)) * self.k)
                p = Vector(hug) if t * 3 < 1 else fall
                col.append(tuple(p) if p.z <= top[2] else top)
            cols.append(col)
        grid = [[cols[j][i] for j in range(segs + 1)] for i in range(rows + 1)]

        def colour_fn(i, v):
            return tuple(ch * (1 + 0.4 * wave((v[0] * 20, v[1] * 20, v[2]))) for ch in base)
        part.add_grid(grid, colour_fn, weight, two_sided=True, back_shade=0.7)


# --- whole models --------------------------------------------------------------------------------

def key_clips(arm_ob, clips):
    """clips: (name, seconds, pose_at, loop) rows, each keyed onto its own track."""
    longest = 1
    for name, seconds, fn, loop in clips:
        frames = loop_frames(seconds) if loop else int(round(seconds * FPS))
        key_action(arm_ob, name, frames, fn, loop)
        longest = max(longest, frames)
    bpy.context.scene.frame_end = longest


def finish(path, clips=(), glows=None):
    """Exports the scene to `path`, marks the looping clips and brightens glowing materials."""
    export_glb(path)
    wraps = {name: "loop" for name, _, _, loop in clips if loop}
    if wraps:
        patch_glb(path, clip_extras(wraps=wraps))
    if glows:
        patch_glb(path, glow(glows))


def out_path(name):
    """The .glb a model script writes: the path after "--", or content/models/NAME.glb."""
    import sys
    root = os.path.abspath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
    argv = sys.argv[sys.argv.index("--") + 1:] if "--" in sys.argv else []
    return os.path.abspath(argv[0]) if argv else os.path.join(root, "content", "models", name + ".glb")


def texture_path(out, name):
    """A scratch PNG beside the output (packed into the .glb, removed afterwards)."""
    os.makedirs(os.path.dirname(out), exist_ok=True)
    return os.path.join(os.path.dirname(out), "." + name + ".png")


# --- people ------------------------------------------------------------------------------------

def standing_points(height=1.75, reach=0.0):
    """The joints of a person standing, arms hanging a little out (facing -Y, feet on
    z = 0), scaled to `height`. A figure moves them into its own rest pose."""
    k = height / 1.75
    pts = {"hips": (0, 0, 0.95), "spine": (0, 0, 1.15), "chest": (0, 0, 1.35), "neck": (0, 0, 1.48),
           "skull": (0, 0, 1.56), "crown": (0, -0.01, 1.76)}
    for s, x in (("L", 1), ("R", -1)):
        pts.update({f"shoulder.{s}": (0.18 * x, 0, 1.42), f"elbow.{s}": (0.22 * x, 0.01, 1.13),
                    f"wrist.{s}": (0.24 * x, -0.01 - reach, 0.88), f"fingers.{s}": (0.25 * x, -0.02 - reach, 0.77),
                    f"hip.{s}": (0.1 * x, 0, 0.92), f"knee.{s}": (0.11 * x, -0.01, 0.5),
                    f"ankle.{s}": (0.11 * x, 0.01, 0.08), f"toe.{s}": (0.11 * x, -0.15, 0.03)})
    return {n: tuple(c * k for c in p) for n, p in pts.items()}


# bone suffix: (from joint, to joint, parent suffix)
PERSON_BONES = [("Hips", "hips", "spine", None), ("Spine", "spine", "chest", "Hips"),
                ("Chest", "chest", "neck", "Spine"), ("Neck", "neck", "skull", "Chest"),
                ("Head", "skull", "crown", "Neck")]
for _s in ("L", "R"):
    PERSON_BONES += [(f"UpperArm.{_s}", f"shoulder.{_s}", f"elbow.{_s}", "Chest"),
                     (f"Forearm.{_s}", f"elbow.{_s}", f"wrist.{_s}", f"UpperArm.{_s}"),
                     (f"Hand.{_s}", f"wrist.{_s}", f"fingers.{_s}", f"Forearm.{_s}"),
                     (f"Thigh.{_s}", f"hip.{_s}", f"knee.{_s}", "Hips"),
                     (f"Shin.{_s}", f"knee.{_s}", f"ankle.{_s}", f"Thigh.{_s}"),
                     (f"Foot.{_s}", f"ankle.{_s}", f"toe.{_s}", f"Shin.{_s}")]


class Person:
    """A person as one skinned body: bones named prefix + Hips, Spine, Chest, Neck, Head,
    UpperArm/Forearm/Hand/Thigh/Shin/Foot + .L/.R, grown from joint points (see
    standing_points) by the skin modifier. `thick` scales the body's radii. The head
    is left to a FaceHead (see head())."""

    def __init__(self, prefix, points, thick=1.0):
        self.prefix, self.p, self.thick = prefix, points, thick
        self.bones = [(prefix + n, prefix + par if par else None, points[a], points[b])
                      for n, a, b, par in PERSON_BONES]

    def bone(self, suffix):
        return self.prefix + suffix

    def head(self, height=1.75, big=1.0, **kwargs):
        """A FaceHead on the skull joint, sized for the figure (times `big`)."""
        k = height / 1.75 * big
        s, c = self.p["skull"], self.p["crown"]
        centre = tuple(lerp(a, b, 0.42) for a, b in zip(s, c))
        return FaceHead(centre, (0.077 * k, 0.094 * k, 0.112 * k), **kwargs)

    def body(self, part, colour, hands=True, levels=1):
        """The body (without the head) into `part`; colour(v) per vertex."""
        p, t = self.p, self.thick
        sk = Skeleton()
        ids = {}

        def at(name, rx, ry=None, offset=(0, 0, 0)):
            co = tuple(a + b for a, b in zip(p[name], offset))
            ids[name] = sk.point(co, (rx * t, (ry if ry is not None else rx) * t))
            return ids[name]
        at("hips", 0.15, 0.11)
        belly = sk.point(tuple(lerp(a, b, 0.5) for a, b in zip(p["hips"], p["spine"])), (0.14 * t, 0.1 * t))
        at("spine", 0.13, 0.095)
        at("chest", 0.16, 0.1)
        at("neck", 0.05, 0.05)
        at("skull", 0.045, 0.045)
        sk.edges += [(ids["hips"], belly), (belly, ids["spine"]), (ids["spine"], ids["chest"]),
                     (ids["chest"], ids["neck"]), (ids["neck"], ids["skull"])]
        for s in ("L", "R"):
            at(f"shoulder.{s}", 0.055)
            at(f"elbow.{s}", 0.04)
            at(f"wrist.{s}", 0.03)
            at(f"hip.{s}", 0.085)
            at(f"knee.{s}", 0.055)
            at(f"ankle.{s}", 0.04)
            at(f"toe.{s}", 0.035, 0.025)
            chain = [ids["chest"], ids[f"shoulder.{s}"], ids[f"elbow.{s}"], ids[f"wrist.{s}"]]
            if hands:
                chain.append(at(f"fingers.{s}", 0.028, 0.015))
            chain2 = [ids["hips"], ids[f"hip.{s}"], ids[f"knee.{s}"], ids[f"ankle.{s}"], ids[f"toe.{s}"]]
            for c in (chain, chain2):
                sk.edges += list(zip(c, c[1:]))
        verts, faces = skin_skeleton(self.prefix + "Skeleton", sk.points, sk.radii, sk.edges, root=ids["chest"],
                                     levels=levels)
        names = [b[0] for b in self.bones if not b[0].endswith("Head")]
        part.add(verts, faces, lambda i, v: colour(v), bone_weights(self.bones, names))


# --- screens ---------------------------------------------------------------------------------

def crt_screen(part, centre, width, height, bulge, weight, cols=8, rows=6):
    """A picture tube's glass facing -Y: a grid bulging out by `bulge` at its middle,
    mapped 0..1 across (u to the right as seen from the front, v up), so a picture
    swapped onto it fills it the right way up."""
    cx, cy, cz = centre
    grid = []
    for i in range(rows + 1):
        v = i / rows
        row = []
        for j in range(cols + 1):
            u = j / cols
            x, z = (u - 0.5) * width, (v - 0.5) * height   # seen from the front (-y), +x is to the right
            out = bulge * (1 - (2 * u - 1) ** 2) * (1 - (2 * v - 1) ** 2)
            row.append(((cx + x, cy - out, cz + z), (u, v)))
        grid.append(row)
    n = cols + 1
    verts = [p for row in grid for p, _ in row]
    uvs = [uv for row in grid for _, uv in row]
    faces = [[r * n + c, r * n + c + 1, (r + 1) * n + c + 1, (r + 1) * n + c] for r in range(rows) for c in range(cols)]
    return part.add(verts, faces, constant((1.0, 1.0, 1.0)), weight, uv=lambda i, v: uvs[i])


def dead_screen_texture(path, size=(64, 48)):
    """A switched-off picture tube: dark grey-green glass, darker at the rim, a faint
    sheen across its upper left."""
    w, h = size

    def pixel(x, y):
        u, v = (x + 0.5) / w, (y + 0.5) / h
        rim = smoothstep(0.3, 0.5, max(abs(u - 0.5), abs(v - 0.5)))
        sheen = 0.05 * (1 - smoothstep(0.0, 0.25, abs((u - 0.35) + (v - 0.3) * 0.8))) * (1 - smoothstep(0.1, 0.6, v))
        base = 0.055 * (1 - 0.6 * rim) + sheen
        return (base * 0.85, base, base * 0.9)
    write_png(path, w, h, pixel)


def static_mesh(name, part, mat):
    """A part as a mesh object of its own (a static prop's node)."""
    return part.mesh(name, (0, 0, 0), mat)


def finish_face_figure(out, prefix, bones, head, face, body, clips, pivot=(0, 0, 0), tex_size=256,
                       face_name="Face", body_name="Body", face_rough=0.6, body_rough=0.85):
    """The common end of a figure script: paints the head's face, builds the armature
    `prefix` from `bones` (moved by minus `pivot`, with the parts), skins the face part
    (textured) and the body part (vertex colours) to it, keys the clips and exports."""
    tex = texture_path(out, prefix + "Face")
    head.paint(tex, size=tex_size)
    arm = armature(prefix, [(b, p, shifted(h, pivot), shifted(t, pivot)) for b, p, h, t in bones])
    face.skin(prefix + face_name, arm, pivot, material(prefix + face_name, roughness=face_rough, image_path=tex))
    body.skin(prefix + body_name, arm, pivot, material(prefix + body_name, roughness=body_rough, vertex_colors=True))
    key_clips(arm, clips)
    finish(out, clips)
    os.remove(tex)
    print(f"{prefix}: {len(face.V) + len(body.V)} vertices, {face.triangles() + body.triangles()} triangles, "
          f"{len(bones)} joints -> {out}")


def finish_screen_prop(out, name, body, glass, body_rough=0.6):
    """The common end of a prop with a picture tube: the body as node `name`, the glass
    as node "Screen" with material "Screen" showing a dead picture; exported static."""
    tex = texture_path(out, name + "Screen")
    dead_screen_texture(tex)
    static_mesh(name, body, material(name, roughness=body_rough, vertex_colors=True))
    static_mesh("Screen", glass, material("Screen", roughness=0.15, image_path=tex))
    finish(out)
    os.remove(tex)
    print(f"{name}: {len(body.V) + len(glass.V)} vertices, {body.triangles() + glass.triangles()} triangles -> {out}")
