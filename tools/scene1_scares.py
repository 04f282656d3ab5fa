"""The house's scares: trigger volumes, the props and figures they act on, and the
clips those props play (written to content/clips/scare_*.json).

tools/make_scene1.py calls `add_scares(root, objects, hud)` once the house, the
ghost, the player and the HUD are laid out. A player who walks the house meets them
roughly in this order:

  Hall          the ghost is armed a few steps from the spawn; a painting flies off
                the wall; dust trickles from the ceiling under the lamp
  Living room   the television shows a face; a bookcase tips over, then falls
  Kitchen       a dead man sits at the table
  Stair room    the cupboard under the stairs slams; the ghost stands at the top of
                the flight and is gone
  Cellar        she does not follow past the steel door; a huge head looms at the
                foot of the cellar stairs; the spider mother waits over the boiler
  Upstairs      dust and a notice at the top of the stairs; a closet shuts by itself
                in the bedroom, someone lies in a bed that was not there and the
                portrait's face changes; the mother's head rises by the bed; she
                crawls down the corridor at the player; in the child's room the baby
                jumps in its cot, the heads on the floor move and the baby's head
                waits at the door

Figures whose model exists under content/models/ are that model; until then a
figure is a stand-in of primitives with clips of the same names (its own files), so
the scares fire and read in the dark either way. Sounds likewise: a scare sound of
content/sounds/ once it exists, else the nearest existing one.
"""
import json
import math
import os

from house_kit import r3
from pngfile import write_rgb

GROUND, UPPER, CELLAR = 0.0, 3.2, -3.0
SOUND_HOLDER = "Player/Head"  # the scene's PlaySounds bank rides on the player's head

_root = None


def _content(relative):
    return os.path.join(_root, "content", relative)


def sound(name, fallback):
    """The scare sound `name` once it exists, else `fallback` (both sounds/ names)."""
    return f"sounds/{name}.json" if os.path.exists(_content(f"sounds/{name}.json")) else f"sounds/{fallback}.json"



def door_clips():
    """The clips of the room door prefab's leaf (a door placed here adds to them)."""
    with open(_content("prefabs/world_room_door.json")) as f:
        door = json.load(f)
    leaf = next(c for c in door["children"] if c["name"] == "Leaf")
    return next(c for c in leaf["components"] if c["type"] == "Animation")["clips"]


def clip(file, name, length, curves, wrap="once", events=None):
    """Writes clips/scare_<file>.json and returns its path."""
    relative = f"clips/scare_{file}.json"
    body = {"name": name, "length": length, "wrap": wrap, "curves": curves}
    if events:
        body["events"] = events
    with open(_content(relative), "w") as f:
        json.dump(body, f, indent=1)
        f.write("\n")
    return relative


def curve(prop, keys, path=None, step=False):
    c = {"property": prop, "keys": [[round(t, 3), v] for t, v in keys]}
    if path:
        c["path"] = path
    if step:
        c["interpolation"] = "step"
    return c


def part(name, pos, scale, color, shape=None, rot=None, texture=None):
    mr = {"type": "MeshRenderer", "color": color}
    if shape:
        mr["primitive"] = shape
    if texture:
        mr["mainTexture"] = texture
    o = {"name": name, "position": r3(pos), "scale": r3(scale), "components": [mr]}
    if rot:
        o["rotation"] = r3(rot)
    return o


def volume(name, center, size, component, yaw=0, active=None):
    """An invisible trigger volume carrying one scare component."""
    o = {"name": name, "position": r3(center), "components": [
        {"type": "BoxCollider", "isTrigger": True, "size": r3(size)}, component]}
    if yaw:
        o["rotation"] = [0, yaw, 0]
    if active is not None:
        o["active"] = active
    return o


def glow(name, pos, color, intensity, rng):
    return {"name": name, "position": r3(pos), "components": [
        {"type": "Light", "lightType": "point", "color": list(color), "intensity": intensity, "range": rng}]}


def one_shot_sound(name, clip_path, volume=1.0, pos=(0, 0, 0)):
    """A child that plays its clip when shown (for a prop's clip to switch on)."""
    return {"name": name, "active": False, "position": list(pos), "components": [
        {"type": "AudioSource", "clip": clip_path, "playOnAwake": True, "volume": volume}]}


# --- textures the scares paint on screens and portraits ---------------------------------

def _face_png(path, w, h, skin, eye, mouth, bg, grain=0, seed=1, smile=False):
    """A face filling a small picture: an oval of skin, two dark eyes and a mouth."""
    import random
    rnd = random.Random(seed)
    rows = []
    for y in range(h):
        row = []
        for x in range(w):
            u, v = (x + 0.5) / w * 2 - 1, (y + 0.5) / h * 2 - 1
            c = bg
            if (u / 0.62) ** 2 + (v / 0.86) ** 2 < 1:
                c = skin
                for ex in (-0.26, 0.26):
                    if ((u - ex) / 0.15) ** 2 + ((v + 0.18) / 0.12) ** 2 < 1:
                        c = eye
                my = 0.42 if not smile else 0.38
                if (u / (0.18 if not smile else 0.26)) ** 2 + ((v - my) / (0.16 if not smile else 0.05)) ** 2 < 1:
                    c = mouth
            if grain:
                n = rnd.randint(-grain, grain)
                c = tuple(max(0, min(255, ch + n)) for ch in c)
            row.append(c)
        rows.append(row)
    write_rgb(path, w, h, rows)


def _static_png(path, w, h, level, seed):
    import random
    rnd = random.Random(seed)
    rows = [[(lambda g: (g, g, g + 4))(max(0, min(255, level + rnd.randint(-level, level)))) for _ in range(w)]
            for _ in range(h)]
    write_rgb(path, w, h, rows)


def write_textures():
    t = _content("textures")
    _face_png(os.path.join(t, "scare_tv_face.png"), 64, 48, (215, 220, 225), (5, 5, 8), (20, 0, 0), (30, 34, 38),
              grain=28, seed=3)
    _static_png(os.path.join(t, "scare_tv_static.png"), 64, 48, 22, 5)
    _face_png(os.path.join(t, "scare_portrait.png"), 48, 64, (196, 160, 130), (60, 40, 30), (150, 70, 60),
              (70, 60, 45), grain=6, seed=7, smile=True)
    _face_png(os.path.join(t, "scare_portrait_dead.png"), 48, 64, (200, 205, 200), (0, 0, 0), (10, 0, 0),
              (25, 22, 18), grain=10, seed=9)
    _static_png(os.path.join(t, "scare_screen_black.png"), 16, 12, 4, 11)
    return {"tvFace": "textures/scare_tv_face.png", "tvStatic": "textures/scare_tv_static.png",
            "black": "textures/scare_screen_black.png",
            "portrait": "textures/scare_portrait.png", "portraitDead": "textures/scare_portrait_dead.png"}


def falling_dust(name, file, top, count, spread, seconds=3.0, drop=2.85):
    """Motes of dust and plaster falling from the ceiling at `top`, each on its own
    beat, over and over, with a faint light to catch them (shown by a scare)."""
    motes, keys = [], []
    for i in range(count):
        x, z = ((i * 37) % 9) / 9 * spread - spread / 2, ((i * 53) % 7) / 7 * spread * 0.8 - spread * 0.4
        size = 0.025 + (i % 3) * 0.012
        motes.append(part(f"Mote {i + 1}", [x, 0, z], [size, size * 0.5, size], [0.78, 0.75, 0.68]))
        t0 = round((i * 0.29) % seconds, 3)  # when this mote leaves the ceiling
        at0 = -drop * ((seconds - t0) % seconds) / seconds  # where it is when the clip starts
        k = [(0, [x, at0, z])]
        if t0 > 0:
            k += [(t0 - 0.001, [x, -drop, z]), (t0, [x, 0, z])]
        k.append((seconds, [x, at0 if t0 > 0 else -drop, z]))
        keys.append(curve("position", k, path=f"Mote {i + 1}"))
    return {"name": name, "active": False, "position": r3(top),
            "components": [{"type": "Animation", "clip": clip(file, name, seconds, keys, wrap="loop")}],
            "children": motes + [glow(f"{name}Glint", [0, -0.8, 0], (0.9, 0.85, 0.7), 0.35, 2.5)]}


# --- figures -------------------------------------------------------------------------------

PALE, HAIR, DEAD = [0.85, 0.86, 0.88], [0.05, 0.04, 0.04], [0.62, 0.64, 0.6]


def head_parts(size=1.0, skin=PALE):
    s = size
    return [part("Skull", [0, 0, 0], [0.2 * s, 0.26 * s, 0.22 * s], skin, "sphere"),
            part("Eye Left", [-0.045 * s, 0.02 * s, 0.1 * s], [0.045 * s, 0.03 * s, 0.02 * s], [0, 0, 0]),
            part("Eye Right", [0.045 * s, 0.02 * s, 0.1 * s], [0.045 * s, 0.03 * s, 0.02 * s], [0, 0, 0]),
            part("Mouth", [0, -0.07 * s, 0.1 * s], [0.05 * s, 0.06 * s, 0.02 * s], [0.06, 0, 0]),
            part("Hair", [0, 0.06 * s, -0.04 * s], [0.23 * s, 0.26 * s, 0.22 * s], HAIR, "sphere")]


def looping(name, model_path, clip_name, position=(0, 0, 0), scale=None, yaw=0):
    """A model that plays one of its clips over and over while shown."""
    o = {"name": name, "model": model_path, "position": r3(position), "components": [
        {"type": "Animation", "playAutomatically": False},
        {"type": "GhostFigure", "appearClip": clip_name, "restClip": clip_name}]}
    if scale:
        o["scale"] = [scale] * 3
    if yaw:
        o["rotation"] = [0, yaw, 0]
    return o


def small_spider(name, position, yaw, clip_path, extra=None):
    """A spider the size of a hand on the floor, moved by its own clip (`clip_path`),
    its legs walking all the while."""
    return {"name": name, "position": r3(position), "rotation": [0, yaw, 0],
            "components": [{"type": "Animation", "playAutomatically": False, "clips": [clip_path]}] + (extra or []),
            "children": [looping("Spider", "models/spider.glb", "walk", scale=0.22)]}


def ghost(name, position, yaw=0, active=None, **fig):
    """The ghost's own model (always there) showing one of its clips."""
    o = {"name": name, "position": r3(position), "children": [
        {"name": "Figure", "model": "models/ghost.glb", "components": [
            {"type": "Animation", "playAutomatically": False}, dict({"type": "GhostFigure"}, **fig)]}]}
    if yaw:
        o["rotation"] = [0, yaw, 0]
    if active is not None:
        o["active"] = active
    return o


# --- the scares, room by room ------------------------------------------------------------

def hall(objects, sounds):
    # A few steps from the spawn, once the intro has run: the ghost starts to roam and
    # the baby is in its cot upstairs.
    objects.append(volume("ScareStartMonsters", [0, GROUND + 1, -5.0], [4.6, 2, 0.6],
                          {"type": "TriggerStartMonsters", "hollowmay": "Hollowmay", "baby": "BabyInBed"}))
    # A painting on the west wall flies across the hall at the player and crashes down.
    fly = clip("painting_flies", "TavlaFlyger", 1.1, [
        curve("position", [(0, [-2.36, 1.7, -1.5]), (0.15, [-2.0, 1.85, -1.6]), (0.45, [-0.9, 1.9, -2.0]),
                           (0.75, [0.7, 1.3, -2.1]), (1.0, [1.7, 0.12, -1.6]), (1.1, [1.75, 0.05, -1.55])]),
        curve("rotation", [(0, [0, 90, 0]), (0.3, [-10, 150, 15]), (0.6, [-30, 200, 40]), (0.9, [-80, 240, 80]),
                           (1.1, [-90, 250, 90])]),
        curve("active", [(0, 0), (0.98, 1)], path="Crash", step=True)])
    objects.append({"name": "FlyingPainting", "position": [-2.36, 1.7, -1.5], "rotation": [0, 90, 0],
                    "components": [{"type": "Animation", "playAutomatically": False, "clips": [fly]}],
                    "children": [
                        part("Frame", [0, 0, 0], [0.7, 0.55, 0.04], [0.3, 0.2, 0.08]),
                        part("Canvas", [0, 0, 0.022], [0.6, 0.45, 0.01], [0.9, 0.9, 0.9], texture=sounds["portrait"]),
                        one_shot_sound("Crash", sound("scare_painting_fall", "play_drawer_close"), 1.0)]})
    objects.append(volume("ScarePaintingFlies", [0, GROUND + 1, -2.3], [4.6, 2, 0.6],
                          {"type": "TriggerTavlaFalls", "bokhyllaAnim": "FlyingPainting"}))
    # Dust and flakes of plaster trickle from the ceiling under the hall lamp.
    dust = falling_dust("CeilingDust", "ceiling_dust", [0, GROUND + 2.9, 3.0], 14, 1.2)
    dust["components"].append({"type": "AudioSource", "clip": sound("scare_creak_1", "play_drawer_open"),
                               "playOnAwake": True, "volume": 0.6})
    objects.append(dust)
    objects.append(volume("ScareDust", [0, GROUND + 1, 2.6], [4.6, 2, 0.6],
                          {"type": "TriggerActivateDust", "dustParticles": "CeilingDust"}))
    objects.append(volume("ScareHallCreak", [0, GROUND + 1, 6.4], [4.6, 2, 0.6],
                          {"type": "KnarrIHus", "knarrLjud": sound("scare_creak_2", "play_drawer_open")}))
    # Through the arch into the stair room: her face, for a twelfth of a second.
    objects.append({"name": "FaceFlash", "active": False, "parent": "Main Camera", "position": [0, 0.02, 0.42],
                    "rotation": [5, 180, 0], "children": [
                        {"name": "Face", "position": [0, -1.735, 0], "model": "models/ghost.glb",
                         "components": [{"type": "Animation", "playAutomatically": False}],
                         "children": [glow("FaceLight", [0, 1.735, -0.5], (0.85, 0.9, 1.0), 1.3, 1.5)]}]})
    objects.append(volume("ScareFaceFlash", [3.2, GROUND + 1, 1.3], [0.8, 2, 1.6],
                          {"type": "FaceScareTrigger", "hollowmayFace": "FaceFlash", "soundHolder": SOUND_HOLDER}))


def living_room(objects, tex):
    # The television on the sideboard faces the room: a face for a fifth of a second,
    # then snow.
    # The old television in the south-east corner faces the room: a face for a fifth of
    # a second on its "Screen", then snow.
    objects.append({"name": "Television", "model": "models/tv.glb", "position": [-2.95, GROUND, -7.6],
                    "children": [glow("ScreenGlow", [0, 0.65, 0.6], (0.6, 0.7, 0.8), 0.3, 2.0)]})
    objects.append(volume("ScareTelevision", [-4.0, GROUND + 1, -4.0], [1.0, 2, 1.6], {
        "type": "TriggerTVscreen", "Texture": tex["tvFace"], "Texture2": tex["tvStatic"],
        "soundHolder": SOUND_HOLDER, "screen": "Television/Screen"}))
    # A tall bookcase against the north wall tips towards the player, then falls flat.
    # It turns about its bottom front edge (the object's origin).
    tip = clip("bookcase_tips", "BokhyllaFalls", 0.9, [
        curve("rotation", [(0, [0, 0, 0]), (0.15, [-6, 0, 1]), (0.3, [-2, 0, 0]), (0.6, [-14, 0, -1]), (0.9, [-18, 0, 0])])])
    fall = clip("bookcase_falls", "BokhyllaFalls2", 0.8, [
        curve("rotation", [(0, [-18, 0, 0]), (0.5, [-70, 0, 2]), (0.65, [-88, 0, 0]), (0.72, [-84, 0, 0]),
                           (0.8, [-88, 0, 0])]),
        curve("active", [(0, 0), (0.6, 1)], path="Thud", step=True)])
    holder = {"name": "ToppleBookcase", "position": [-4.4, GROUND, -0.52],
              "components": [{"type": "Animation", "playAutomatically": False, "clips": [tip, fall]}],
              "children": [one_shot_sound("Thud", sound("scare_bookcase_fall", "play_bench_open"), 1.0, [0, 0.2, -1.8])]}
    # The model's foot lies 0.16 m behind the edge it tips over; its front faces the room.
    holder["children"].append({"name": "Bookcase", "model": "models/bookcase.glb", "position": [0, 0, 0.16],
                               "rotation": [0, 180, 0]})
    objects.append(holder)
    objects.append(volume("ScareBookcaseTips", [-4.6, GROUND + 1, -2.6], [2.2, 2, 0.8],
                          {"type": "TriggerBokhylla", "bokhylla": "ToppleBookcase"}))
    objects.append(volume("ScareBookcaseFalls", [-4.4, GROUND + 1, -1.5], [1.6, 2, 0.7],
                          {"type": "TriggerBokhyllaFallerEnd", "bokhyllaAnim": "ToppleBookcase"}))
    # From the kitchen's arch the bookcase only tips: the fall would come first there.
    objects.append(volume("ScareBookcaseSpared", [-8.0, GROUND + 1, -0.8], [1.6, 2, 0.6],
                          {"type": "TriggerDestroyer", "trigger": "ScareBookcaseFalls"}))


def kitchen(objects):
    # A dead man sits at the end of the kitchen table, there when the player turns round.
    man = looping("GhostManSit", "models/ghost_man_sit.glb", "Sit", position=[-4.85, GROUND, 5.0], yaw=-90)
    man["active"] = False
    man["children"] = [glow("ManGlow", [0, 1.3, 0.8], (0.6, 0.65, 0.8), 0.25, 1.8)]
    objects.append(man)
    objects.append(volume("ScareGhostManSit", [-8.1, GROUND + 1, 4.0], [2.4, 2, 6.8],
                          {"type": "TriggerGhostManSit", "ghostMan": "GhostManSit"}))
    # Cockroaches under the stove scatter across the floor, and are gone 3 s later.
    # Two volumes (by the stove, by the counter's south end): the first one walked into
    # sets them off and removes both.
    names = []
    for i, (clip_name, pos, yaw) in enumerate((("KackerlackaAnim", [-9.1, 6.9], 95), ("KackerlackaAnim2", [-9.0, 7.05], 150),
                                               ("KackerlackaAnim3", [-9.15, 6.75], 60),
                                               ("KackerlackaAnim4", [-8.95, 6.85], 120))):
        names.append(f"Cockroach{i + 1}")
        objects.append({"name": names[-1], "model": "models/cockroach.glb", "position": r3([pos[0], GROUND, pos[1]]),
                        "rotation": [0, yaw, 0], "components": [{"type": "Animation", "playAutomatically": False}]})
    objects.append({"name": "CockroachCleaner", "active": False, "components": [
        dict({"type": "KAckerlackorDestroy"}, **{f"Kackerlacka{i + 1}": n for i, n in enumerate(names)})]})
    for name, c, other in (("ScareCockroaches", [-8.4, GROUND + 1, 6.6], "ScareCockroachesCounter"),
                           ("ScareCockroachesCounter", [-8.4, GROUND + 1, 1.4], "ScareCockroaches")):
        objects.append(volume(name, c, [1.8, 2, 1.4], dict(
            {"type": "KackerlackaTrigger", "destroyHolder": "CockroachCleaner",
             "kackerlackaLjud": sound("scare_cockroaches", "play_drawer_open"), "trigger1": name, "trigger2": other},
            **{f"kackerlacka{i + 1}": n for i, n in enumerate(names)})))


def stair_room(objects):
    # The cupboard under the stairs stands ajar; it slams as the player crosses the room.
    slam = clip("door_slams", "DoorSlam", 0.45, [
        curve("rotation", [(0, [0, 75, 0]), (0.18, [0, 0, 0]), (0.26, [0, 6, 0]), (0.34, [0, 0, 0]), (0.4, [0, 2, 0]),
                           (0.45, [0, 0, 0])])])
    objects.append({"name": "UnderStairsDoor", "position": [8.0, GROUND, 4.82], "rotation": [0, 75, 0],
                    "components": [{"type": "Animation", "playAutomatically": False, "clips": [slam]}],
                    "children": [
                        {"name": "Leaf", "position": [0, 0.88, 0.43], "scale": [0.04, 1.74, 0.84], "components": [
                            {"type": "BoxCollider"}, {"type": "MeshRenderer", "color": [0.3, 0.2, 0.13]}]},
                        part("Knob", [-0.04, 0.9, 0.76], [0.04, 0.04, 0.04], [0.7, 0.65, 0.4], "sphere")]})
    objects.append(volume("ScareDoorSlam", [6.2, GROUND + 1, 4.8], [2.6, 2, 2.6],
                          {"type": "TriggerDoorSlam", "animationHolder": "UnderStairsDoor", "soundHolder": SOUND_HOLDER}))
    # Going to the fuse box: she screams somewhere in the house.
    objects.append(volume("ScareScream", [6.6, GROUND + 1, 1.0], [1.4, 2, 1.2],
                          {"type": "SoundTriggerScream", "soundHolder": SOUND_HOLDER}))
    # At the foot of the flight: the ghost stands at the top, looking down, and is gone.
    spawn = clip("ghost_spawn", "GhostSpawn", 3.0, [curve("active", [(0, 1), (2.4, 0)], path="Figure", step=True),
                                                   curve("position.z", [(0, 0), (2.4, -0.4)], path="Figure")])
    template = ghost("SpawnedGhost", [0, -30, -20], appearClip="reach")
    template["components"] = [{"type": "Animation", "clip": spawn}]
    template["children"].append(glow("Glow", [0, 1.2, 0.8], (0.6, 0.7, 0.9), 0.7, 3.0))
    objects.append(template)
    objects.append({"name": "GhostSpawnPoint", "position": [9.0, UPPER + 0.02, 7.45]})
    objects.append(volume("ScareGhostSpawn", [9.0, GROUND + 1, 1.5], [1.6, 2, 0.8], {
        "type": "TriggerGhostScript", "ghostObject": "SpawnedGhost", "spawnPoint": "GhostSpawnPoint",
        "Ghostljud": sound("scare_ghost_spawn", "house_ghost_sighted")}, yaw=180))


def spider_mom(name, position, yaw, scale):
    """The spider mother (shown by a scare): her model (4.2 m across the legs) at
    `scale`, with her hiss and a faint light on her."""
    mom = {"name": name, "active": False, "position": r3(position), "rotation": [0, yaw, 0],
           "components": [{"type": "AudioSource", "clip": sound("scare_spider", "scen2_crawl_attack"),
                           "playOnAwake": True, "volume": 0.8}],
           "children": [looping("Figure", "models/spider_mom.glb", "walk", scale=scale),
                        glow("Glint", [0, 0.6, 1.1], (0.55, 0.5, 0.6), 0.8, 2.4)]}
    return mom


def study(objects, tex):
    # The computer on the desk: as the player comes to the desk its screen shows her
    # face for a second, flickers and goes black for good.
    objects.append({"name": "Computer", "model": "models/computer.glb", "position": [5.0, GROUND + 0.76, -7.55]})
    # The face is a quad just in front of its glass; it carries the volume (its size in
    # the quad's own units) and is gone with it once the flash is over.
    sx, sy = 0.3, 0.23
    objects.append({"name": "ComputerFace", "position": [5.0, GROUND + 0.76 + 0.325, -7.55 + 0.095], "rotation": [0, 180, 0],
                    "scale": [sx, sy, 1], "components": [
                        {"type": "MeshRenderer", "primitive": "quad", "color": [0.9, 0.92, 0.95], "mainTexture": tex["black"]},
                        {"type": "BoxCollider", "isTrigger": True, "center": [0, -0.3 / sy, -1.2],
                         "size": r3([2.4 / sx, 2.0 / sy, 1.6])},
                        {"type": "DatorTriggerScript", "soundHolder": SOUND_HOLDER, "screen": tex["tvFace"],
                         "black": tex["black"], "trigger": "ComputerFace"}]})
    # The portrait on the east wall: her head in it turns to stare at the player.
    objects.append({"name": "PaintingHead", "model": "models/painting_head.glb", "position": [7.9, GROUND + 1.6, -3.4],
                    "rotation": [0, -90, 0], "components": [{"type": "Animation", "playAutomatically": False}],
                    "children": [glow("PaintingGlow", [0, 0, 0.8], (0.7, 0.75, 0.9), 0.4, 1.8)]})
    objects.append(volume("ScarePaintingHead", [5.4, GROUND + 1, -3.4], [1.2, 2, 3.0],
                          {"type": "HeadTavlaTrigger", "animationHolder": "PaintingHead", "soundHolder": SOUND_HOLDER}))


def cellar(objects):
    # She does not follow into the cellar: the steel door's landing hides her, the stair
    # room side of it shows her again (both fire on every pass).
    objects.append(volume("ScareGhostStaysUp", [9.0, GROUND + 1, -0.5], [1.8, 2, 0.5],
                          {"type": "TriggerHollowmayInActive", "hollowmay": "Hollowmay"}))
    objects.append(volume("ScareGhostComesBack", [9.0, GROUND + 1, 0.9], [1.8, 2, 0.5],
                          {"type": "TriggerHollowmayActive", "hollowmay": "Hollowmay"}))
    # At the foot of the cellar stairs her huge head looms out of the dark at the player
    # (the model's origin is the floor under the face where it stops), then is gone.
    objects.append({"name": "CellarHead", "model": "models/cellar_head.glb", "position": [7.2, CELLAR, -6.3],
                    "rotation": [0, 95, 0], "components": [{"type": "Animation", "playAutomatically": False}],
                    "children": [glow("HeadGlow", [0, 1.45, 1.1], (0.7, 0.8, 1.0), 0.9, 3.0)]})
    # Half-way down: two spiders at the foot of the stairs run off into the cellar.
    run = clip("spider_runs_off", "SpiderWalk2", 1.4, [curve("position", [(0, [9.1, CELLAR + 0.02, -7.1]),
                                                                        (1.4, [6.4, CELLAR + 0.02, -6.7])])])
    run2 = clip("spider_runs_off_2", "walk", 1.7, [curve("position", [(0, [8.6, CELLAR + 0.02, -7.5]),
                                                                    (1.7, [5.8, CELLAR + 0.02, -7.4])])])
    objects.append(small_spider("RunawaySpider", [9.1, CELLAR + 0.02, -7.1], -82, run, [{"type": "DestroySpider"}]))
    objects.append(small_spider("RunawaySpider2", [8.6, CELLAR + 0.02, -7.5], -88, run2))
    objects.append(volume("ScareSpidersRun", [9.0, -1.0, -3.4], [1.8, 2, 0.6],
                          {"type": "SpiderRunAway", "spiderAnim": "RunawaySpider", "spiderAnim2": "RunawaySpider2"}))
    objects.append(volume("ScareCellarHead", [9.0, CELLAR + 1, -6.4], [1.8, 2, 1.0],
                          {"type": "TriggerHollowmayHead", "animationHolder": "CellarHead"}))
    # The spider mother, there when the player goes to the bench.
    # On the workbench by the west wall, facing the bench the player goes to.
    objects.append(spider_mom("SpiderMom", [3.6, CELLAR + 0.9, -4.0], 90, scale=0.45))
    objects.append(volume("ScareSpiderMom", [6.2, CELLAR + 1, -5.0], [1.6, 2, 2.4],
                          {"type": "TriggerSpiderMom", "spiderMom": "SpiderMom"}))


def upstairs(objects, hud, tex):
    # The top of the flight: dust from the ceiling, and the notice that she knows.
    objects.append(falling_dust("LandingDust", "landing_dust", [9.0, UPPER + 2.9, 7.4], 10, 1.0))
    objects.append({"name": "SheKnowsText", "parent": hud["name"], "active": False, "components": [
        {"type": "UiRect", "anchoredPosition": [0, 180], "sizeDelta": [900, 90]},
        {"type": "Image", "color": [0, 0, 0, 0.6], "raycastTarget": False}, {"type": "TextInactivate"}],
        "children": [{"name": "Label", "components": [
            {"type": "UiRect", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
            {"type": "Text", "text": "She knows you are here", "fontSize": 46, "alignment": "middleCenter",
             "color": [0.85, 0.1, 0.08, 1], "raycastTarget": False}]}]})
    objects.append(volume("ScareLandingDust", [9.0, UPPER + 1, 7.5], [1.8, 2, 0.8], {
        "type": "TriggerActivateDustAndText", "dustParticles": "LandingDust", "sheIsPissedText": "SheKnowsText"}))
    bedroom(objects, tex)
    corridor(objects)
    child_room(objects)
    landing(objects)
    bathroom(objects, hud)


def bedroom(objects, tex):
    # A closet in the bedroom's north-east corner stands open. As the player comes in it
    # shuts by itself for good; a bed that was not there holds someone under the sheet,
    # and the portrait over it turns into a dead face.
    for name, c, s in (("Closet Side", [-4.0, UPPER + 1.1, -0.7], [0.1, 2.2, 1.2]),
                       ("Closet Front West", [-3.78, UPPER + 1.1, -1.3], [0.34, 2.2, 0.08]),
                       ("Closet Front East", [-2.66, UPPER + 1.1, -1.3], [0.12, 2.2, 0.08]),
                       ("Closet Lintel", [-3.2, UPPER + 2.1, -1.3], [0.8, 0.2, 0.08])):
        objects.append({"name": name, "tag": "Terrain", "static": True, "position": r3(c), "scale": r3(s),
                        "components": [{"type": "BoxCollider"}, {"type": "MeshRenderer", "color": [0.3, 0.22, 0.16]}]})
    objects.append({"name": "Closet Top", "tag": "Terrain", "static": True, "position": r3([-3.3, UPPER + 2.24, -0.7]),
                    "scale": [1.4, 0.08, 1.2], "components": [{"type": "BoxCollider"},
                                                             {"type": "MeshRenderer", "color": [0.3, 0.22, 0.16]}]})
    # A real room door, open: the player may shut and open it until it shuts itself.
    closed = clip("closet_shuts", "DoorClosed", 0.5, [curve("rotation", [(0, [0, -95, 0]), (0.3, [0, 0, 0]),
                                                                         (0.38, [0, -4, 0]), (0.5, [0, 0, 0])])])
    objects.append({"prefab": "world_room_door", "name": "ClosetDoor", "position": r3([-2.8, UPPER + 0.95, -1.3]),
                    "rotation": [0, 180, 0],
                    "overrides": {"Leaf:tag": "dooropen", "Leaf:rotation": [0, -95, 0],
                                  "Leaf:Animation.clips": door_clips() + [closed]}})
    MOM_BED = [-8.9, UPPER, -3.2]
    sheet = [part("Frame", [0, 0.25, 0], [2.0, 0.08, 0.9], [0.12, 0.1, 0.1]),
             part("Head Rail", [-1.0, 0.5, 0], [0.05, 1.0, 0.9], [0.12, 0.1, 0.1]),
             part("Mattress", [0, 0.36, 0], [1.9, 0.14, 0.85], [0.5, 0.48, 0.44]),
             part("Sheet Lump", [0.1, 0.5, 0], [1.5, 0.28, 0.6], [0.8, 0.8, 0.76], "sphere"),
             {"name": "Head", "position": [-0.72, 0.54, 0], "rotation": [0, 90, -80], "children": head_parts(1.0, DEAD)}]
    objects.append({"name": "MomBed", "active": False, "position": MOM_BED, "children": sheet})
    objects.append({"name": "Portrait", "position": [-9.88, UPPER + 1.7, -3.2], "rotation": [0, 90, 0], "children": [
        part("Frame", [0, 0, 0], [0.6, 0.76, 0.04], [0.28, 0.2, 0.08]),
        {"name": "Face", "position": [0, 0, 0.022], "scale": [0.48, 0.64, 0.01],
         "components": [{"type": "MeshRenderer", "color": [0.9, 0.9, 0.9], "mainTexture": tex["portrait"]}]}]})
    objects.append(volume("ScareClosetShuts", [-4.1, UPPER + 1, -4.0], [1.0, 2, 1.6], {
        "type": "TriggerHead", "animationHolder": "ClosetDoor/Leaf",
        "doorClosedLjud": sound("scare_door_closed", "play_door_close"), "door": "ClosetDoor/Leaf",
        "momBed": "MomBed", "Texture": tex["portraitDead"], "wenmoraFace": "Portrait/Face"}))
    # By the bed the mother's head rises over its far edge (the model's origin is the
    # edge; it starts out of sight below it), and is gone 4 s later.
    objects.append({"name": "MomHead", "active": False, "position": [-8.4, UPPER + 0.6, -6.85], "rotation": [0, 42, 0],
                    "components": [{"type": "DestroyHead", "head": "MomHead"}],
                    "children": [{"name": "Rising", "model": "models/mom_head.glb",
                                  "components": [{"type": "Animation", "playAutomatically": False}]},
                                 glow("HeadGlow", [0, 0.2, 0.7], (0.7, 0.75, 0.9), 0.5, 1.8)]})
    objects.append(volume("ScareMomHead", [-7.0, UPPER + 1, -5.2], [1.2, 2, 2.0], {
        "type": "triggerMomHead", "animationHolder": "MomHead/Rising", "activateHead": "MomHead"}))


def corridor(objects):
    # From the landing's arch: at the far end of the corridor a man drags himself along
    # the floor, and she crawls up the corridor at the player on all fours. Caught, she
    # is on him (the crawl attack); kept away for 7 s she stops at the end.
    crawl = clip("crawl_comes", "CrawlComes", 7.5, [
        curve("position", [(0, [0, 0, 0]), (7.0, [0, 0, 11.2])]),
        curve("active", [(0, 1), (6.9, 0)], path="CrawlingGhost", step=True)],
        events=[{"time": 7.4, "call": "destroyGate"}])  # she clears herself away once she is through
    crawler = {"name": "Crawler", "components": [{"type": "Animation", "clip": crawl}, {"type": "DestroyGate"}],
               "children": [ghost("CrawlingGhost", [0, 0, 0], appearClip="Crawling", restClip="Crawling"),
                            glow("CrawlGlow", [0, 0.8, 0.9], (0.6, 0.7, 0.9), 0.6, 2.5),
                            volume("ScareCrawlAttack", [0, 1, 0.3], [2.6, 2, 0.8], {
                                "type": "TriggerCrawlHollowmay", "stopHollowmay": "CrawlStop", "EndCrawl": "CrawlAttackEnd",
                                "crawlAnimation": "CrawlMan/Crawler/CrawlingGhost/Figure"})]}
    man = looping("CrawlingMan", "models/crawl_man.glb", "Crawl", position=[1.3, 0, 0.6], yaw=-20)
    objects.append({"name": "CrawlMan", "active": False, "position": [0, UPPER, -7.0],
                    "children": [man, glow("ManGlow", [1.1, 0.9, 1.8], (0.6, 0.65, 0.8), 0.4, 2.2), crawler]})
    stop = ghost("CrawlStop", [0, UPPER, 4.3], active=False, appearClip="GhostCrawlEnd")
    stop["components"] = [{"type": "DestroyMonsterHeads"}]  # she is gone 2 s after she stopped
    objects.append(stop)
    objects.append(volume("ScareCrawlMan", [2.0, UPPER + 1, 5.0], [1.0, 2, 1.6],
                          {"type": "TriggerCrawlMan", "crawlMan": "CrawlMan", "stopHollowmay": "CrawlStop"}))
    # Her attack: her face over the camera, the controls taken for 4 s, a black flash.
    objects.append({"name": "HollowmayCrawlAttack", "active": False, "parent": "Main Camera",
                    "position": [0, -0.05, 0.45], "rotation": [8, 180, 0], "children": [
                        {"name": "CrawlFace", "position": [0, -1.735, 0], "model": "models/ghost.glb", "components": [
                            {"type": "Animation", "playAutomatically": False},
                            {"type": "GhostFigure", "appearClip": "reach"}],
                         "children": [glow("FaceLight", [0, 1.735, -0.5], (0.8, 0.9, 1.0), 1.0, 1.5)]}]})
    objects.append({"name": "CrawlAttackEnd", "components": [{
        "type": "HollowmayCrawlAttackEnd", "hollowmayCrawlAttack": "HollowmayCrawlAttack", "blackScreen": "HUD/BlackScreen",
        "hollowmayCrawlFace": "HollowmayCrawlAttack/CrawlFace", "hollowmay": "Hollowmay", "stopMovement": "Player",
        "touchArea": "HUD/LookStick", "crawlSound": "sounds/scen2_crawl_attack.json"}]})


def landing(objects):
    # A girl hangs from the landing's ceiling, swinging slowly, her back to the stairs.
    # Coming close she swings round to face the player, cries out, and is gone.
    girl = {"name": "HangingGirl", "model": "models/hanging_girl.glb", "position": [5.2, UPPER + 3.0, 1.9],
            "components": [{"type": "Animation", "playAutomatically": False}, {"type": "PlayGirlHangRope"},
                           {"type": "HorrorGirl"}],
            "children": [glow("GirlGlow", [0, -1.0, 0.9], (0.6, 0.65, 0.8), 0.3, 1.8)]}
    objects.append(girl)
    # The volume counts the player's "girlhang" sense (a small sphere inside his body, on
    # the layer taps pass through, or it would catch his taps at things below his eyes).
    objects.append({"name": "GirlSense", "parent": "Player", "tag": "girlhang", "layer": "Ignore Raycast",
                    "position": [0, 0.2, 0],
                    "components": [{"type": "SphereCollider", "radius": 0.3}]})
    objects.append(volume("ScareGirlSees", [5.2, UPPER + 1, 3.2], [2.2, 2, 1.2], {
        "type": "GirlSee", "girlLjud": sound("scare_girl", "house_ghost_sighted"), "animationHolder": "HangingGirl"}))
    objects.append(volume("ScareLandingCreak", [4.0, UPPER + 1, 6.0], [1.6, 2, 2.0],
                          {"type": "KnarrIHus", "knarrLjud": sound("scare_creak_3", "play_drawer_open")}))


def bathroom(objects, hud):
    # A head lies on the bathroom floor. Tapped, it is gone, and a dead face fills the
    # view inside a red border for 2 s.
    floor_head = severed_head("FloorHead", [6.6, UPPER, -2.1], 200,
                              extra=[{"type": "BoxCollider", "center": [0, 0.15, 0], "size": [0.3, 0.32, 0.3]}])
    floor_head["tag"] = "Head"
    objects.append(floor_head)
    objects.append({"name": "HeadFace", "active": False, "parent": "Main Camera", "position": [0, -0.16, 0.32],
                    "rotation": [0, 180, 0], "children": [severed_head("Face", [0, 0, 0], 0),
                                                          glow("FaceLight", [0, 0.16, -0.4], (0.9, 0.85, 0.8), 1.2, 1.2)]})
    edge = [("Top", [0, 1], [1, 1], [0, -40]), ("Bottom", [0, 0], [1, 0], [0, 40]),
            ("Left", [0, 0], [0, 1], [40, 0]), ("Right", [1, 0], [1, 1], [-40, 0])]
    objects.append({"name": "ScreenBorder", "parent": hud["name"], "active": False, "components": [
        {"type": "UiRect", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}],
        "children": [{"name": f"Border {n}", "components": [
            {"type": "UiRect", "anchorMin": a, "anchorMax": b, "pivot": [0.5, 0.5],
             "sizeDelta": [abs(d[0]) * 2 if d[0] else 0, abs(d[1]) * 2 if d[1] else 0]},
            {"type": "Image", "color": [0.45, 0.0, 0.0, 0.85], "raycastTarget": False}]} for n, a, b, d in edge]})
    objects.append({"name": "HeadTap", "components": [
        {"type": "TapHead", "headFloor": "FloorHead", "headFace": "HeadFace", "ScreenBorder": "ScreenBorder"}]})
    # In the bathtub: another spider mother.
    objects.append(spider_mom("TubSpiderMom", [8.9, UPPER + 0.62, -6.7], -90, scale=0.42))
    objects.append(volume("ScareTubSpider", [7.2, UPPER + 1, -5.6], [1.4, 2, 2.4],
                          {"type": "SpiderMomScript", "spiderMom": "TubSpiderMom"}))


def severed_head(name, position, yaw, active=None, extra=None):
    """The severed head (its stump on `position`, the face towards `yaw`)."""
    o = {"name": name, "model": "models/head.glb", "position": r3(position), "rotation": [0, yaw, 0],
         "components": extra or []}
    if active is not None:
        o["active"] = active
    return o


def child_room(objects):
    # The baby's cot stands in the middle of the child's room, its front (the model's
    # +Z) towards the door; facing the door its left is north. It rocks at the rail from
    # the moment it is shown (the rocker, a child, starts it and lets go once the baby
    # has jumped); after a jump it crouches on the floor where it landed.
    objects.append({"name": "BabyInBed", "active": False, "model": "models/baby_bed.glb",
                    "position": [-6.0, UPPER, 4.2], "rotation": [0, 90, 0],
                    "components": [{"type": "Animation", "playAutomatically": False}],
                    "children": [{"name": "Rocker", "components": [{"type": "DestroyBabyBed", "babyInBed": "BabyInBed"}]}]})
    objects.append({"name": "BabyLaughter", "position": [-6.0, UPPER + 0.8, 4.2], "components": [
        {"type": "AudioSource", "clip": sound("scare_baby_laugh", "house_ghost_sighted"), "playOnAwake": False,
         "volume": 0.9},
        {"type": "StartLaughingBaby"}]})
    bed = "BabyInBed"
    # The look from the door arms the room's other triggers.
    objects.append(volume("ScareBabyLook", [-3.2, UPPER + 1, 4.0], [0.8, 2, 1.0],
                          {"type": "TriggerBabyLook", "triggerParent": "BabyRoomTriggers"}))
    objects.append({"name": "HeadsByTheCot", "children": [
        severed_head("Head 1", [-6.9, UPPER, 3.2], 60), severed_head("Head 2", [-5.2, UPPER, 5.4], 120)]})
    # The baby's head on the floor at the door on the way out, and the view swims.
    objects.append(severed_head("BabyHead", [-3.0, UPPER, 4.0], -90, active=False))
    objects.append({"name": "HeadsAtTheDoor", "active": False, "children": [
        severed_head("Head 1", [-3.4, UPPER, 3.1], -110), severed_head("Head 2", [-3.4, UPPER, 4.9], -70),
        glow("DoorGlow", [-3.6, UPPER + 1.0, 4.0], (0.7, 0.75, 0.9), 0.5, 2.0),
        volume("ScareBabyHeadEnd", [-3.9, UPPER + 1, 4.0], [0.8, 2, 2.0], {
            "type": "TriggerBabyHeadEnd", "babyHead": "BabyHead", "gameController": "IntroController"})]})
    t = "BabyRoomTriggers/"
    objects.append({"name": "BabyRoomTriggers", "active": False, "children": [
        volume("ScareBabyJumpsForward", [-4.6, UPPER + 1, 4.2], [0.7, 2, 1.4],
               {"type": "TriggerBabyBedForward", "babyInBed": bed, "triggerLeft": t + "ScareBabyJumpsLeft",
                "triggerRight": t + "ScareBabyJumpsRight"}),
        volume("ScareBabyJumpsLeft", [-6.0, UPPER + 1, 5.3], [1.6, 2, 0.7],
               {"type": "triggerBabyBedLeft", "babyInBed": bed, "triggerForward": t + "ScareBabyJumpsForward",
                "triggerRight": t + "ScareBabyJumpsRight"}),
        volume("ScareBabyJumpsRight", [-6.0, UPPER + 1, 3.1], [1.6, 2, 0.7],
               {"type": "TriggerBabyBedRight", "babyInBed": bed, "triggerLeft": t + "ScareBabyJumpsLeft",
                "triggerForward": t + "ScareBabyJumpsForward"}),
        # Deeper in, on either side, the heads by the cot are gone and lie at the door.
        volume("ScareBabyFloorSouth", [-8.3, UPPER + 1, 2.6], [2.4, 2, 2.2],
               {"type": "TriggerBabyFloor", "Heads2": "HeadsByTheCot", "Heads1": "HeadsAtTheDoor",
                "trigger2": t + "ScareBabyFloorNorth"}),
        volume("ScareBabyFloorNorth", [-8.3, UPPER + 1, 5.6], [2.4, 2, 2.2],
               {"type": "TriggerBabyFloor", "Heads2": "HeadsByTheCot", "Heads1": "HeadsAtTheDoor",
                "trigger2": t + "ScareBabyFloorSouth"}),
        # By the little bed under the window the baby laughs.
        volume("ScareBabyLaugh", [-8.6, UPPER + 1, 7.3], [2.0, 2, 1.2],
               {"type": "TriggerBabyLaugh", "soundHolder": "BabyLaughter"})]})


def add_scares(root, objects, hud):
    """Appends every scare of the house to `objects` (the HUD instance is `hud`)."""
    global _root
    _root = root
    tex = write_textures()
    hall(objects, tex)
    living_room(objects, tex)
    kitchen(objects)
    stair_room(objects)
    study(objects, tex)
    cellar(objects)
    upstairs(objects, hud, tex)
    # The roaming ghost waits until the player has taken his first steps.
    ghost_obj = next(o for o in objects if o.get("name") == "Hollowmay")
    ghost_obj["active"] = False
