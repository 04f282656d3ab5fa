"""Pieces the level scripts share: boxes, wall runs with openings, floor slabs,
ramps, furniture, hollow cabinets, prefab placement, item layouts and lights.

A `Level` collects what a script lays out: `house` holds the static geometry (the
children of the level's "House" object), `objects` the scene's top-level objects.
The scripts write the scene file themselves.
"""
import json
import os
import math

WALL_T = 0.2
SLAB_T = 0.2

# --- materials -------------------------------------------------------------
WALLPAPER = "textures/house_wallpaper.json"
WOOD = "textures/house_floorboards.json"
CONCRETE = "textures/house_concrete.json"
TILES = "textures/house_tiles.json"
C_WALL = [0.62, 0.58, 0.52]
C_WALL_UP = [0.55, 0.6, 0.58]
C_CELLAR = [0.45, 0.45, 0.44]
C_FLOOR = [0.55, 0.42, 0.3]
C_CEIL = [0.5, 0.5, 0.48]
C_WOOD = [0.36, 0.24, 0.15]
C_DARK = [0.22, 0.18, 0.15]
C_CLOTH = [0.35, 0.2, 0.22]


def r3(v):
    return [round(x, 4) for x in v]


def box(name, center, size, color, tag="Terrain", collider=True, texture=None, rotation=None,
        uv=None):
    comps = []
    if collider:
        comps.append({"type": "BoxCollider"})
    mr = {"type": "MeshRenderer", "color": color}
    if texture:
        mr["mainTexture"] = texture
    if uv:
        mr["textureScale"] = uv
    comps.append(mr)
    o = {"name": name, "tag": tag, "static": True, "position": r3(center), "scale": r3(size),
         "components": comps}
    if rotation:
        o["rotation"] = r3(rotation)
    return o


def group(name, items, active=False):
    """A layout: an inactive parent whose children are the items (world positions)."""
    return {"name": name, "active": active, "children": items}


def item(prefab, name, pos, yaw=0.0):
    return {"prefab": prefab, "name": name, "position": r3(pos), "rotation": [0, yaw, 0]}


# What a lamp that flickers carries: the flicker named as its clip, so that it plays
# from the start (a clip only listed among the Animation's clips never plays).
FLICKER = [{"type": "Animation", "clip": "clips/house_lamp_flicker.json"}]


def synth(name, **kw):
    """An inline synthesised sound description."""
    return dict({"name": name}, **kw)


def monster_steps(name, seconds, volume, step, frequencies, cutoff, seed, delay):
    """A monster's two-footed step loop: two footsteps `delay` apart, each of its own pitch."""
    first, second = frequencies
    return synth(name, synth="mix", seconds=seconds, volume=volume, layers=[
        {"synth": "footstep", "seconds": step, "frequency": first, "cutoff": cutoff, "volume": volume, "seed": seed},
        {"synth": "footstep", "seconds": step, "frequency": second, "cutoff": cutoff, "volume": volume,
         "seed": seed + 1, "delay": delay}])


def monster_sound_holders(chase, roar, steps, breath):
    """The four sound holders a hunter's rig carries, each (name, clip...) :
    chase (name, loop) for PlayBackgroundSound, roar (name, roar, roar2) for
    PLaySoundeffects, steps (name, walk, hunt) for FootstepSoundMonster and breath
    (name, walk, hunt) for monsterBreathing."""
    looping = {"type": "AudioSource", "loop": True, "playOnAwake": False}
    return [
        {"name": chase[0], "components": [
            {"type": "AudioSource", "loop": True, "volume": 0, "playOnAwake": False, "spatialBlend": 0},
            {"type": "PlayBackgroundSound", "monsterHunting": chase[1]}]},
        {"name": roar[0], "components": [
            {"type": "AudioSource", "playOnAwake": False},
            {"type": "PLaySoundeffects", "monsterRoarLjud": roar[1], "monsterRoarLjud2": roar[2]}]},
        {"name": steps[0], "components": [
            dict(looping), {"type": "FootstepSoundMonster", "footstepwalk": steps[1], "footstepHunt": steps[2]}]},
        {"name": breath[0], "components": [
            dict(looping), {"type": "monsterBreathing", "walkBreath": breath[1], "huntBreath": breath[2]}]}]


def write_scene(path, scene):
    with open(path, "w") as f:
        json.dump(scene, f, indent=1)
        f.write("\n")


class Level:
    def __init__(self, tag="Terrain"):
        self.objects = []
        self.house = []
        self.tag = tag  # of floors, walls and furniture

    def wall_run(self, name, a, b, y0, height, openings=(), color=C_WALL, texture=WALLPAPER):
        """A straight wall from a to b (x,z), axis-aligned, with door openings.

        openings: (offset along the run from a, width, height) — a gap with a lintel above.
        """
        (ax, az), (bx, bz) = a, b
        along_x = abs(bz - az) < 1e-6
        length = abs(bx - ax) if along_x else abs(bz - az)
        sign = 1 if (bx - ax if along_x else bz - az) > 0 else -1
        cuts = sorted(openings)
        pieces = []  # (start, end, bottom, top)
        cursor = 0.0
        for off, width, h in cuts:
            if off - width / 2 > cursor:
                pieces.append((cursor, off - width / 2, 0, height))
            if h < height:
                pieces.append((off - width / 2, off + width / 2, h, height))
            cursor = off + width / 2
        if cursor < length:
            pieces.append((cursor, length, 0, height))
        for i, (s, e, bot, top) in enumerate(pieces):
            mid = (s + e) / 2 * sign
            seg = e - s
            cy = y0 + (bot + top) / 2
            if along_x:
                c, size = [ax + mid, cy, az], [seg, top - bot, WALL_T]
            else:
                c, size = [ax, cy, az + mid], [WALL_T, top - bot, seg]
            uv = [max(1, round(seg / 2)), max(1, round((top - bot) / 2))]
            self.house.append(box(f"{name} {i + 1}", c, size, color, tag=self.tag, texture=texture, uv=uv))

    def slab(self, name, x0, x1, z0, z1, top, color, texture=None, tag=None):
        uv = [max(1, round((x1 - x0) / 2)), max(1, round((z1 - z0) / 2))]
        self.house.append(box(name, [(x0 + x1) / 2, top - SLAB_T / 2, (z0 + z1) / 2], [x1 - x0, SLAB_T, z1 - z0],
                              color, tag=tag or self.tag, texture=texture, uv=uv))

    def ramp(self, name, x0, x1, z_a, y_a, z_b, y_b, steps, color=C_WOOD):
        """A walkable slope (one tilted box) from (z_a, y_a) to (z_b, y_b), with steps
        drawn on it (renderers only: the slope is what the feet and the navmesh use)."""
        if z_b < z_a:
            z_a, y_a, z_b, y_b = z_b, y_b, z_a, y_a
        run, rise = z_b - z_a, y_b - y_a
        length = math.hypot(run, rise)
        tilt = math.degrees(math.atan2(-rise, run))  # about X: forward (0,0,1) -> (0,-sin,cos)
        up = (0.0, run / length, -rise / length)     # the box's up after the tilt
        cx = (x0 + x1) / 2
        cy = (y_a + y_b) / 2 - up[1] * SLAB_T / 2
        cz = (z_a + z_b) / 2 - up[2] * SLAB_T / 2
        self.house.append({"name": name, "tag": self.tag, "static": True, "position": r3([cx, cy, cz]),
                           "rotation": r3([tilt, 0, 0]), "scale": r3([x1 - x0, SLAB_T, length + 0.02]),
                           "components": [{"type": "BoxCollider"}, {"type": "MeshRenderer", "color": C_DARK}]})
        # Steps climb the same way the slope does.
        for i in range(steps):
            z = z_a + run * (i + 0.5) / steps
            top = y_a + rise * (i + 1) / steps if rise > 0 else y_a + rise * i / steps
            h = abs(rise) / steps
            self.house.append(box(f"{name} Step {i + 1}", [cx, top - h / 2, z], [x1 - x0, h, run / steps + 0.01],
                                  color, tag=self.tag, collider=False, texture=WOOD))

    def furniture(self, name, center, size, color=C_WOOD, texture=None):
        self.house.append(box(name, center, size, color, tag=self.tag, texture=texture))

    def cabinet(self, name, front, facing, width, height, depth, color=C_WOOD):
        """A hollow carcass (back, top, bottom, sides) whose open front is closed by
        cupboard doors placed separately, so what lies inside can be seen and tapped
        once a door is open. `front` is the centre of the open face; facing is "+x" or "+z"."""
        t = 0.03
        fx, fy, fz = front
        if facing == "+x":
            back = fx - depth
            parts = [("Back", [back + t / 2, fy, fz], [t, height, width]),
                     ("Top", [fx - depth / 2, fy + height / 2 - t / 2, fz], [depth, t, width]),
                     ("Bottom", [fx - depth / 2, fy - height / 2 + t / 2, fz], [depth, t, width]),
                     ("Side 1", [fx - depth / 2, fy, fz - width / 2 + t / 2], [depth, height, t]),
                     ("Side 2", [fx - depth / 2, fy, fz + width / 2 - t / 2], [depth, height, t])]
        else:
            back = fz - depth
            parts = [("Back", [fx, fy, back + t / 2], [width, height, t]),
                     ("Top", [fx, fy + height / 2 - t / 2, fz - depth / 2], [width, t, depth]),
                     ("Bottom", [fx, fy - height / 2 + t / 2, fz - depth / 2], [width, t, depth]),
                     ("Side 1", [fx - width / 2 + t / 2, fy, fz - depth / 2], [t, height, depth]),
                     ("Side 2", [fx + width / 2 - t / 2, fy, fz - depth / 2], [t, height, depth])]
        for part, c, size in parts:
            self.house.append(box(f"{name} {part}", c, size, color, tag=self.tag))

    def place(self, prefab, name, pos, yaw=0.0, overrides=None, active=None):
        o = {"prefab": prefab, "name": name, "position": r3(pos), "rotation": [0, yaw, 0]}
        if overrides:
            o["overrides"] = overrides
        if active is not None:
            o["active"] = active
        self.objects.append(o)
        return o

    def light(self, name, pos, kind="point", color=(1, 0.85, 0.6), intensity=0.6, rng=6.0, extra=None,
              rotation=None):
        comps = [{"type": "Light", "lightType": kind, "color": list(color), "intensity": intensity, "range": rng}]
        if extra:
            comps += extra
        o = {"name": name, "position": r3(pos), "components": comps}
        if rotation:
            o["rotation"] = rotation
        self.objects.append(o)
        return o


# The house's props that the player's tap components name; a level without them drops
# those references.
HOUSE_ONLY_PROPS = {"TeddySparkle", "TeddyInPlace", "TeddyAura", "SchoolPhoto", "StairEnd", "FuseBox/FusesInPlace",
                    "FuseBox/Bolt", "SteelDoor/Leaf", "FuseBox/Lamps"}


def hunted_player_health(ghost, ghost_over_player, game_controller):
    """The hunted player's PlayerHealth: four blows kill, looking at `ghost` drains 10 a
    second; on death her face (`ghost_over_player`) at time scale 0.7, then black and
    `game_controller` takes over."""
    return {
        "type": "PlayerHealth", "differentHealtNumbers": 25, "healthDecayRateBlood": 10, "speed": 20,
        "playerHead": "Head", "hollowmayAnim": f"{ghost}/Figure", "screenSoundHolder": "ScreenSound",
        "stopWalk": "Player", "animationHolder": "Main Camera", "joystickMovement": "MoveStick",
        "joystickRing": "MoveStick/MoveReach", "swipeMovement": "LookStick", "OptionButton": "OptionButton",
        "hollowmay": ghost, "HollowmayOnFace": ghost_over_player, "fadeBlackSpeed": 0.5,
        "gameController": game_controller,
        "playerGethit": {"synth": "mix", "name": "PlayerHit", "seconds": 0.6, "volume": 0.9, "layers": [
            {"synth": "noise", "seconds": 0.35, "cutoff": 900, "volume": 0.8, "attack": 0.002, "release": 0.3},
            {"synth": "tone", "seconds": 0.4, "frequency": 70, "to": 45, "wave": "sine", "volume": 0.8,
             "attack": 0.002, "release": 0.35}]}}


def hunted_player_prefab(out_path, health, comment, camera_clips=(), camera_edit=None, prefabs_dir=None,
                         extra_components=()):
    """Writes a copy of the house's player (play_player.json) that carries `health` (the
    hunted player's PlayerHealth) instead of the ghost's, and `extra_components`, without
    the house's props, with `camera_clips` added to his camera's Animation and
    `camera_edit(camera)` run on his camera object."""
    prefabs_dir = prefabs_dir or os.path.dirname(out_path)
    with open(os.path.join(prefabs_dir, "play_player.json")) as f:
        player = json.load(f)
    player["comment"] = comment
    player["components"] = [c for c in player["components"] if c["type"] != "PlayerHealthOwn"] + [health] + \
        list(extra_components)

    def clear(o):
        for c in o.get("components", []):
            for k in [k for k, v in c.items() if isinstance(v, str) and v in HOUSE_ONLY_PROPS]:
                del c[k]
        for child in o.get("children", []):
            clear(child)
    clear(player)
    camera = player["children"][0]["children"][0]
    assert camera["name"] == "Main Camera"
    if camera_clips:
        anim = next(c for c in camera["components"] if c["type"] == "Animation")
        anim["clips"] = anim["clips"] + list(camera_clips)
    if camera_edit:
        camera_edit(camera)
    write_scene(out_path, player)
    return player
