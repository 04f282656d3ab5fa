"""The house's floors: which one the player is on, and the map of it.

Called once from tools/make_scene1.py (`add_floors(...)`) after the house, the ghost
and the HUD are laid out. It adds:

- the map holder ("MapHolder", MapScript): floor 1 ground, 2 upper, 3 cellar, and the
  three map pictures it switches between (one picture per floor, drawn here from the
  house's walls into content/textures/house_map_<floor>.png), with the map's red dot
  on them; the map dialog (HUD/MapView) shows the picture of the player's floor;
- the floor triggers: at the foot and the top of the main stairs (GoDownStairs,
  GoUpstairs, which also tell the ghost), at the top and the bottom of the cellar
  flight (UpCellar, DownCellar);
- the safe-fall zones (SafeFallScript) that park the ghost when she falls where she
  has no business: the hollow under the main flight and the hollow under the cellar
  flight.

The stairs are found from the house's own step boxes ("Main Stairs Step N",
"Cellar Stairs Step N"), so the triggers follow the flights if they move.
"""
import os

from pngfile import write_rgb

MAP_PX_PER_M = 32
MAP_MARGIN = 16  # px of paper round the plan
FLOOR_FILES = {1: "house_map_ground.png", 2: "house_map_upper.png", 3: "house_map_cellar.png"}
PICTURE_NAMES = {1: "MapPictureGround", 2: "MapPictureUpper", 3: "MapPictureCellar"}
MAP_FLOORS = [3, 1, 2]  # the floor of each MapMarker entry: cellar, ground, upper (lowest first)
PLAYER, GHOST_TAG = "Player", "hollowmay"

PAPER, INK, FAINT, STAIR, EARTH = (196, 184, 150), (40, 32, 24), (150, 138, 110), (110, 92, 70), (92, 84, 70)


def r3(v):
    return [round(x, 4) for x in v]


def flight(house, name):
    """A flight of stairs from its step boxes: x centre, width, and its low and high
    ends as (z, y at the walking surface)."""
    steps = [o for o in house if o["name"].startswith(name + " Step ")]
    assert steps, f"no steps of {name!r} in the house"
    low = min(steps, key=lambda o: o["position"][1])
    high = max(steps, key=lambda o: o["position"][1])
    half = low["scale"][2] / 2
    south = low["position"][2] < high["position"][2]  # the flight climbs northwards
    sign = 1 if south else -1
    return {"x": low["position"][0], "width": low["scale"][0],
            "low": (low["position"][2] - sign * half, low["position"][1] - low["scale"][1] / 2),
            "high": (high["position"][2] + sign * half, high["position"][1] + high["scale"][1] / 2),
            "sign": sign, "steps": steps}


def volume(name, center, size, component):
    return {"name": name, "position": r3(center),
            "components": [{"type": "BoxCollider", "isTrigger": True, "size": r3(size)}, component]}


def floor_triggers(main, cellar, upper_y, cellar_y):
    """The four floor triggers at the ends of the two flights."""
    w = main["width"] + 0.2
    foot_z, foot_y = main["low"]
    top_z, top_y = main["high"]
    s = main["sign"]
    stairs = {"ghostGirl": "Hollowmay", "mapHolder": "MapHolder"}
    out = [
        # From in front of the foot to the lowest third of the flight, which the player
        # can step off sideways: whoever comes down is on the ground floor.
        volume("StairsFoot", [main["x"], foot_y + 1.1, foot_z + s * 0.3], [w, 2.2, 2.0],
               dict({"type": "GoDownStairs"}, **stairs)),
        # The top step and the landing beyond it.
        volume("StairsTop", [main["x"], top_y + 0.9, top_z + s * 0.3], [w, 2.2, 1.2],
               dict({"type": "GoUpstairs"}, **stairs)),
    ]
    c_top_z, c_top_y = cellar["high"]
    c_low_z, c_low_y = cellar["low"]
    cs = cellar["sign"]
    out += [
        # The landing behind the steel door, at the head of the cellar flight.
        volume("CellarTop", [cellar["x"], c_top_y + 1.0, c_top_z + cs * 0.32], [w, 2.0, 0.6],
               {"type": "UpCellar", "mapHolder": "MapHolder"}),
        # The foot of the cellar flight and its last metre and a half, which is low
        # enough to step off sideways.
        volume("CellarBottom", [cellar["x"], cellar_y + 1.1, c_low_z + cs * 0.1], [w, 2.2, 1.6],
               {"type": "DownCellar", "mapHolder": "MapHolder"}),
    ]
    return out


def safe_fall_zones(main, cellar, ground_y, cellar_y):
    """Under each flight, clear of the ghost walking on it. (Below the house her own
    fall guard, HollowmayGone, puts her back.)"""
    park = {"type": "SafeFallScript", "hollowmayScript": {"object": "Hollowmay", "component": "NPCMovement"}}
    w = main["width"] + 0.1

    def under(f, floor_y, name):
        (za, ya), (zb, yb) = f["low"], f["high"]
        # Where the walking surface is at least 1.3 m up, down to the floor below.
        z_from = za + (zb - za) * (1.3 / (yb - ya))
        z_to = zb - f["sign"] * 0.1
        lo, hi = sorted((z_from, z_to))
        return volume(name, [f["x"], floor_y + 0.4, (lo + hi) / 2], [w, 0.7, hi - lo], dict(park))

    return [under(main, ground_y, "SafeFallStairwell"), under(cellar, cellar_y, "SafeFallCellarRamp")]


def draw_floor(path, house, level, levels, extent, flights):
    """One floor's plan from above: its walls in ink, its furniture faint, its stairs
    hatched, and (in the cellar) the ground it is dug into."""
    ground_y, upper_y, cellar_y = levels
    x0, x1, z0, z1 = extent
    m = MAP_MARGIN
    width, height = int((x1 - x0) * MAP_PX_PER_M) + 2 * m, int((z1 - z0) * MAP_PX_PER_M) + 2 * m
    img = [[PAPER for _ in range(width)] for _ in range(height)]

    def fill(xa, xb, za, zb, color):
        pa, pb = sorted((m + (xa - x0) * MAP_PX_PER_M, m + (xb - x0) * MAP_PX_PER_M))
        qa, qb = sorted((m + (za - z0) * MAP_PX_PER_M, m + (zb - z0) * MAP_PX_PER_M))
        for py in range(max(0, int(qa)), min(height, int(qb) + 1)):
            row = img[height - 1 - py]
            for px in range(max(0, int(pa)), min(width, int(pb) + 1)):
                row[px] = color

    def level_of(y):
        return cellar_y if y < ground_y else (upper_y if y > upper_y else ground_y)

    if level == cellar_y:
        fill(x0, x1, z0, z1, EARTH)  # the cellar is dug under part of the house only
        for o in house:
            if o["name"].startswith("Cellar Floor"):
                (x, _, z), (sx, _, sz) = o["position"], o["scale"]
                fill(x - sx / 2, x + sx / 2, z - sz / 2, z + sz / 2, PAPER)
    for f, on in flights:
        if level in on:
            for step in f["steps"]:
                (x, _, z), (sx, _, sz) = step["position"], step["scale"]
                fill(x - sx / 2, x + sx / 2, z - sz * 0.2, z + sz * 0.2, STAIR)
    for o in house:
        if "rotation" in o or "scale" not in o or "Step" in o["name"]:
            continue
        (x, y, z), (sx, sy, sz) = o["position"], o["scale"]
        if sy < 0.5 or level_of(y) != level:
            continue
        wall = min(sx, sz) <= 0.25 and sy > 1.5
        fill(x - sx / 2, x + sx / 2, z - sz / 2, z + sz / 2, INK if wall else FAINT)
    write_rgb(path, width, height, img)
    return width, height


def add_floors(root, objects, house, levels, extent):
    """levels: the ground, upper and cellar floor heights; extent: x0, x1, z0, z1 of the
    house. Adds the map holder, the map pictures, the floor triggers and the safe-fall
    zones to `objects`, and turns the HUD's map to the per-floor pictures."""
    ground_y, upper_y, cellar_y = levels
    main, cellar = flight(house, "Main Stairs"), flight(house, "Cellar Stairs")
    on_floors = {1: ground_y, 2: upper_y, 3: cellar_y}
    size = None
    for floor, y in on_floors.items():
        size = draw_floor(os.path.join(root, "content", "textures", FLOOR_FILES[floor]), house, y, levels, extent,
                          [(main, (ground_y, upper_y)), (cellar, (ground_y, cellar_y))])
    width, height = size

    # The pictures sit where the single map picture sat, at the plan's own proportions.
    shown_w = 700
    shown_h = round(shown_w * height / width)
    pictures = [{"name": PICTURE_NAMES[f], "active": f == 1, "components": [
        {"type": "UiRect", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
        {"type": "Image", "texture": f"textures/{FLOOR_FILES[f]}", "color": [1, 1, 1, 1], "raycastTarget": False}]}
        for f in (1, 2, 3)]
    dot = {"name": "MapFloorDot", "active": False, "components": [
        {"type": "UiRect", "sizeDelta": [30, 30]},
        {"type": "Image", "color": [0.75, 0.02, 0.02, 1], "raycastTarget": False}],
        "children": [{"name": "MapFloorDotCore", "components": [
            {"type": "UiRect", "sizeDelta": [12, 12]},
            {"type": "Image", "color": [1, 0.85, 0.6, 1], "raycastTarget": False}]}]}
    objects.append({"name": "MapFloors", "parent": "HUD/MapView", "components": [
        {"type": "UiRect", "anchoredPosition": [0, 30], "sizeDelta": [shown_w, shown_h]}],
        "children": pictures + [dot]})
    objects.append({"name": "MapHolder", "components": [
        {"type": "MapScript", "floor": 1, "Mapfloor1": PICTURE_NAMES[1], "Mapfloor2": PICTURE_NAMES[2],
         "MapCellar": PICTURE_NAMES[3]}]})

    hud = next(o for o in objects if o.get("name") == "HUD")
    plan = [round(MAP_MARGIN / width, 4), round(MAP_MARGIN / height, 4),
            round(1 - MAP_MARGIN / width, 4), round(1 - MAP_MARGIN / height, 4)]
    hud["overrides"].update({
        "MapView/MapImage:active": False,  # the three-panel picture gives way to the floor's own
        "MapView:MapMarker.marker": {"object": "MapFloorDot", "component": "UiRect"},
        "MapView:MapMarker.floorPlans": [plan, plan, plan],
        "MapView:MapMarker.mapHolder": "MapHolder",
        "MapView:MapMarker.mapFloors": MAP_FLOORS,
    })

    objects.append({"name": "FloorTriggers", "children":
                    floor_triggers(main, cellar, upper_y, cellar_y) +
                    safe_fall_zones(main, cellar, ground_y, cellar_y)})
