#!/usr/bin/env python3
"""Starts new Jetbolt maps (assets/scenes/*.tmj) and the boss level's stage prefabs
(assets/prefabs/levels/boss_*.json) from the compact descriptions below.

    python3 tools/make_levels.py [NAME...]

The maps are the source: once a map exists it is edited in Tiled, and this script
never writes it again (it prints "kept"). Delete a map to start it afresh. Only the
hero copy, assets/prefabs/levels/hero.json, follows hero/hero.json on every run.

A terrain is a list of runs (width, height): `height` solid tiles counted from the
bottom of the map (0 is a pit that drops into the kill zone). Floating ledges are
(x, top, width). Objects are (prefab, name, x, dy, props): `x` in tiles from the
left edge, `dy` above the ground surface at that column (or an absolute height
with "y" in props).
"""
import json
import os
import sys

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
SCENES = os.path.join(ROOT, "assets", "scenes")
PREFABS = os.path.join(ROOT, "assets", "prefabs", "levels")

H = 30          # map height in tiles
GRASS, DIRT, METAL, BLOCK = 1, 2, 5, 6
# Tilesets are PNGs beside the maps, written by `jetbolt-levels tilesets`.
TILESET_IMAGE = "%stilesets/%s.png"


class Ref:
    """A reference to another object of the same map, by name (written as a Tiled object id)."""
    def __init__(self, name):
        self.name = name


class Map:
    def __init__(self, runs, ledges=(), wall_left=True, wall_right=True, theme="meadow",
                 player_level=1):
        self.theme = theme
        self.player_level = player_level
        self.heights = []
        for w, h in runs:
            self.heights += [h] * w
        self.width = len(self.heights)
        if wall_left:
            self.heights[0] = H - 2
        if wall_right:
            self.heights[-1] = H - 2
        self.ledges = list(ledges)
        self.objects = []
        self.prefix = ""  # path from the map's folder to assets/scenes

    def ground(self, x):
        return self.heights[max(0, min(self.width - 1, int(x)))]

    def add(self, prefab, name, x, dy=0.0, props=None):
        props = dict(props or {})
        y = props.pop("y") if "y" in props else self.ground(x) + dy
        self.objects.append((prefab, name, float(x), float(y), props))

    def tiles(self):
        data = [0] * (self.width * H)
        for x, h in enumerate(self.heights):
            for k in range(h):
                row = H - 1 - k
                data[row * self.width + x] = GRASS if k == h - 1 else DIRT
        for x, top, w in self.ledges:
            row = H - top
            for i in range(w):
                data[row * self.width + x + i] = METAL
        return data

    def tmj(self):
        ids = {}
        for i, o in enumerate(self.objects):
            if o[1] in ids:
                raise SystemExit("duplicate object name " + o[1])
            ids[o[1]] = i + 1
        objs = []
        for i, (prefab, name, x, y, props) in enumerate(self.objects):
            plist = []
            for k, v in props.items():
                if isinstance(v, Ref):
                    plist.append({"name": k, "type": "object", "value": ids[v.name]})
                elif isinstance(v, bool):
                    plist.append({"name": k, "type": "bool", "value": v})
                elif isinstance(v, int):
                    plist.append({"name": k, "type": "int", "value": v})
                elif isinstance(v, float):
                    plist.append({"name": k, "type": "float", "value": v})
                elif isinstance(v, str):
                    plist.append({"name": k, "type": "string", "value": v})
                else:
                    plist.append({"name": k, "type": "string", "value": json.dumps(v)})
            o = {"id": i + 1, "name": name, "type": prefab, "x": round(x * 16, 3),
                 "y": round((H - y) * 16, 3), "width": 0, "height": 0,
                 # falling spikes hang point down; their trip ray looks below them
                 "rotation": 180 if prefab == "enemies/falling_spike" else 0,
                 "visible": True, "point": True}
            if plist:
                o["properties"] = plist
            objs.append(o)
        return {
            "type": "map", "version": "1.8", "tiledversion": "1.8.2",
            "orientation": "orthogonal", "renderorder": "right-down",
            "width": self.width, "height": H, "tilewidth": 16, "tileheight": 16,
            "infinite": False, "nextlayerid": 3, "nextobjectid": len(objs) + 1,
            "properties": [{"name": "version", "type": "int", "value": 1},
                           {"name": "playerLevel", "type": "int", "value": self.player_level}],
            "tilesets": [{"firstgid": 1, "name": self.theme, "tilewidth": 16, "tileheight": 16,
                          "tilecount": 16, "columns": 4,
                          "image": TILESET_IMAGE % (self.prefix, self.theme),
                          "imagewidth": 64, "imageheight": 64, "margin": 0, "spacing": 0}],
            "layers": [
                {"id": 1, "name": "Ground", "type": "tilelayer", "width": self.width,
                 "height": H, "x": 0, "y": 0, "opacity": 1, "visible": True,
                 "properties": [{"name": "collides", "type": "bool", "value": True}],
                 "data": self.tiles()},
                {"id": 2, "name": "Objects", "type": "objectgroup", "draworder": "topdown",
                 "x": 0, "y": 0, "opacity": 1, "visible": True, "objects": objs},
            ],
        }


def write_json(path, doc):
    with open(path, "w") as f:
        json.dump(doc, f, indent=1)
        f.write("\n")


# ---------------------------------------------------------------- common pieces

def common(m, hero_x, boss=False, stage_hud=False, timer=False, hero_props=None,
           sweeping=False):
    """Audio, camera, run manager, HUD, controls, hero and the kill zone."""
    m.add("hero/audio", "AudioManager", 0, 0, {"y": 0.0})
    # The jetpack lift on the jump button drives the hero's body. The controls come first:
    # UI draws and takes pointers in creation order, so the pause menu lies above them.
    m.add("hud/controls", "Controls", 0, 0,
          {"y": 0.0, "JumpButton:DetectFly.physicsBody": Ref("Player"),
           "JumpButton:DetectFly.playerAnimator": Ref("Player")})
    if timer:
        m.add("hud/level_timer", "LevelTimer", 0, 0, {"y": 0.0})
    if stage_hud:
        m.add("hud/stage_text", "StageText", 0, 0, {"y": 0.0})
    m.add("hud/hud", "HUD", 0, 0, {"y": 0.0})
    hp = {"CharacterController2D.bossLevel": boss}
    hp.update(hero_props or {})
    m.add("levels/hero", "Player", hero_x, 1.05, hp)
    m.add("levels/camera_rig", "CameraRig", hero_x, 0, {"y": 0.0})
    m.add("levels/game_manager", "GameManager", 0, 0, {"y": 0.0, "manager.bossLevel": boss})
    if not sweeping:
        # The run ends when the hero leaves this box: through a pit or far above the map.
        m.add("enemies/dead_zone", "KillZone", m.width / 2, 0,
              {"y": (H + 17) / 2, "BoxCollider2D.size": [m.width + 20, H + 23]})


def pickup(m, kind, name, x, dy=0.6, y=None):
    prefab = {"drink": "runflow/energy_drink", "ammo": "runflow/ammo_box"}[kind]
    comp = {"drink": "EnergyDrink", "ammo": "bulletsDrop"}[kind]
    props = {"Rigidbody2D.gravityScale": 0, comp + ".bossLevel": False}
    if y is not None:
        props["y"] = float(y)
    m.add(prefab, name, x, dy, props)


# ---------------------------------------------------------------- platform levels

# One layout for every platform level: it steps down from left to right, so a
# level-1 hero (runs and mini-jumps, no flight) can finish it. Gaps are 2 tiles
# wide with the far side one tile lower. The checkpoints sit on flat ground.
PLATFORM_RUNS = [
    (35, 12), (2, 0), (19, 11), (15, 10), (2, 0), (23, 10), (2, 0), (25, 9),
    (2, 0), (18, 8), (2, 0), (23, 7), (2, 0), (32, 6),
]
PLATFORM_LEDGES = [(84, 15, 8), (150, 11, 5)]
CHECKPOINTS = {1: 30, 2: 101, 3: 146, 4: 180}
DOOR_X = 186

# Hazards by level: (prefab, x, dy, extra props). Level n gets every list up to n.
H_SPIDER = [("enemies/spider", 48, 0.6, {}), ("enemies/spider", 110, 0.6, {"flipped": True}),
            ("enemies/spider", 160, 0.6, {})]
H_SPIKES = [("enemies/spikes", 62, 0.25, {}), ("enemies/spikes", 135, 0.25, {})]
H_LV2 = [("enemies/spider_lurking", 88, 0.6, {}), ("enemies/bomber", 120, 7, {}),
         ("enemies/spike_trap", 76, 0.4, {}), ("enemies/falling_spike", 170, 7, {})]
H_LV3 = [("enemies/turret", 92, 0.5, {"flipped": True}), ("enemies/cannon", 139, 0.5, {}),
         ("enemies/flames", 66, 1.5, {}), ("enemies/spider", 175, 0.6, {})]
H_LV4 = [("enemies/mortar", 117, 0.5, {}), ("enemies/hammer", 128, 4.5, {}),
         ("enemies/hell_floor", 58, 0.3, {}), ("enemies/falling_spike", 52, 7, {})]
H_LV5 = [("enemies/bomber", 64, 7, {}), ("enemies/bomb_deploy", 155, 8, {}),
         ("enemies/barrel", 106, 0.6, {}), ("enemies/turret", 172, 0.5, {"flipped": True}),
         ("enemies/spike_trap", 150, 0.4, {})]
H_LV6 = [("enemies/hammer", 80, 4.5, {}), ("enemies/mortar", 163, 0.5, {}),
         ("enemies/cannon", 98, 0.5, {}), ("enemies/flames", 148, 1.5, {}),
         ("enemies/hell_floor_moving", 130, 0.3, {}), ("enemies/bomber", 176, 7, {})]
HAZARDS = [H_SPIDER + H_SPIKES, H_LV2, H_LV3, H_LV4, H_LV5, H_LV6]


def platform_level(level, tutorial=False):
    m = Map(PLATFORM_RUNS, PLATFORM_LEDGES)
    hero = {}
    if tutorial:
        hero["PlayerMovement.isTutorial"] = True
    hero.update({"PlayerPos.checkpoint1": Ref("Checkpoint1"),
                 "PlayerPos.checkpoint2": Ref("Checkpoint2"),
                 "PlayerPos.checkpoint3": Ref("Checkpoint3")})
    common(m, 4, timer=True, hero_props=hero)
    door = {"Door.isTutorial": True} if tutorial else {}
    m.add("runflow/door", "ExitDoor", DOOR_X, 1.5, door)
    for n, x in CHECKPOINTS.items():
        p = {"Checkpoint.number": n, "Checkpoint.playerMovement": Ref("Player"),
             "Checkpoint.timer": Ref("LevelTimer"), "Checkpoint.doorAnimator": Ref("ExitDoor")}
        if tutorial:
            p.update({"Checkpoint.isTutorial": True,
                      "Checkpoint.myButtonJump": "#Controls/JumpButton",
                      "Checkpoint.myButtonPush": "#Controls/PushButton",
                      "Checkpoint.myButtonDash": "#Controls/DashButton"})
        m.add("runflow/checkpoint", "Checkpoint%d" % n, x, 1.5, p)
    # A lift up to the first ledge with a drink and ammunition on it.
    m.add("runflow/moving_platform", "Lift", 82, 0,
          {"y": 12.75, "PlatformMovement.isHorizontal": False,
           "PlatformMovement.amplitud": 5.0, "PlatformMovement.velocidad": 1.5})
    pickup(m, "drink", "LedgeDrink", 87, y=15.8)
    pickup(m, "ammo", "LedgeAmmo", 90, y=15.8)
    # A platform frozen above the ground, released by shooting the switch.
    m.add("runflow/interruptor", "Switch", 126, 1.3,
          {"Interruptor.activado": Ref("SwitchOn"), "Interruptor.plataforma": Ref("FrozenPlatform")})
    m.add("runflow/switch_on", "SwitchOn", 126, 1.3, {"active": False})
    m.add("runflow/frozen_platform", "FrozenPlatform", 131, 4.5)
    pickup(m, "drink", "PlatformDrink", 131, y=8 + 5.3)
    # Pickups along the way.
    for i, (kind, x) in enumerate([("ammo", 20), ("drink", 44), ("ammo", 70), ("drink", 104),
                                   ("ammo", 138), ("drink", 152), ("ammo", 166), ("drink", 178)]):
        pickup(m, kind, "Pickup%d" % (i + 1), x)
    if not tutorial:
        n = 0
        for lv in range(min(level, 6)):
            for prefab, x, dy, props in HAZARDS[lv]:
                n += 1
                m.add(prefab, "%s%d" % (prefab.split("/")[1].title().replace("_", ""), n),
                      x, dy, props)
    else:
        for x in (62, 135):
            m.add("enemies/spikes", "Spikes%d" % x, x, 0.25)
        m.add("enemies/spider", "Spider1", 110, 0.6, {"flipped": True})
    return m


# ---------------------------------------------------------------- arcade run

def arcade_run():
    # Flat or stepping down, so any player level can run it.
    runs = [(30, 8), (2, 0), (22, 8), (25, 7), (2, 0), (31, 7), (20, 6), (2, 0), (40, 6),
            (2, 0), (46, 5)]
    # Three tiles of headroom under each ledge: an upright hero runs beneath them.
    m = Map(runs, [(60, 11, 6), (120, 10, 6), (170, 10, 6)], wall_right=True)
    common(m, 8, boss=False, stage_hud=True, sweeping=True)
    # The run manager rains screws, nuts, drinks and ammunition here.
    m.objects = [o if o[1] != "GameManager" else
                 (o[0], o[1], o[2], o[3], dict(o[4], **{"manager.bossLevel": True}))
                 for o in m.objects]
    # The sweeping wall carries the kill zone: a box from the wall to far ahead of it.
    m.add("levels/barrido", "Barrido", -6, 0, {"y": 12.0, "BoxCollider2D.size": [2, 30]})
    xs = [60, 110, 160, 205]
    for i, x in enumerate(xs):
        p = {"MarcadoresArcade.levelText": "#StageText"}
        if i == len(xs) - 1:
            p.update({"MarcadoresArcade.finish": True,
                      "MarcadoresArcade.barridoObject": Ref("Barrido")})
        m.add("runflow/arcade_marker", "Marker%d" % (i + 1), x, 6)
        m.objects[-1][4].update(p)
    for i, x in enumerate([40, 90, 140, 185]):
        m.add("enemies/spikes", "Spikes%d" % (i + 1), x, 0.25)
    m.add("enemies/spider", "Spider1", 100, 0.6)
    m.add("enemies/barrel", "Barrel1", 150, 0.6)
    return m


# ---------------------------------------------------------------- boss level

SCENERY = {  # per stage: floating ledges (x, y, width) made of prefab platforms
    1: [(12, 7, 3), (28, 7, 3), (20, 10, 3)],
    2: [(10, 8, 3), (20, 6, 3), (30, 8, 3)],
    3: [(14, 9, 3), (26, 9, 3)],
    4: [(8, 7, 3), (18, 10, 3), (32, 7, 3)],
    5: [(20, 8, 6)],
}
STUFF = {  # per stage: props and hazards (prefab, x, y, props)
    1: [("runflow/ammo_box", 20, 11.2, {"Rigidbody2D.gravityScale": 0, "bulletsDrop.bossLevel": False})],
    2: [("enemies/spikes", 8, 3.25, {}), ("enemies/spikes", 34, 3.25, {})],
    3: [("enemies/turret", 3, 3.5, {}), ("enemies/flames", 20, 4.5, {})],
    4: [("enemies/spike_trap", 14, 3.4, {}), ("enemies/spike_trap", 28, 3.4, {}),
        ("enemies/falling_spike", 20, 14, {})],
    5: [("enemies/hell_floor_moving", 20, 3.3, {}), ("enemies/turret", 3, 3.5, {}),
        ("enemies/flames", 10, 4.5, {}), ("enemies/flames", 30, 4.5, {})],
}
ARENA_X = 6  # the arena starts at this tile


def boss_prefabs():
    for n, ledges in SCENERY.items():
        children = []
        for i, (x, y, w) in enumerate(ledges):
            children.append({"name": "Ledge%d" % (i + 1), "tag": "Ground", "layer": "Ground",
                             "position": [x + w / 2, y],
                             "components": [
                                 {"type": "BoxCollider2D", "fields": {"size": [w, 0.5]}},
                                 {"type": "SpriteRenderer", "fields": {"sprite": "level/platform"}}]})
        write_json_new(os.path.join(PREFABS, "boss_scenery%d.json" % n),
                   {"version": 1, "name": "Escenario%d" % n, "children": children})
    for n, items in STUFF.items():
        children = []
        for i, (prefab, x, y, props) in enumerate(items):
            c = {"prefab": prefab, "name": "%s%d" % (prefab.split("/")[1], i + 1),
                 "position": [x, y]}
            if props:
                c["overrides"] = props
            children.append(c)
        write_json_new(os.path.join(PREFABS, "boss_stuff%d.json" % n),
                   {"version": 1, "name": "Stuff%d" % n, "children": children})


def boss_level():
    m = Map([(52, 3)])
    common(m, 14, boss=True, stage_hud=True)
    m.objects = [o if o[1] != "GameManager" else
                 (o[0], o[1], o[2], o[3], dict(o[4], **{"manager.bossLevel": True}))
                 for o in m.objects]
    for n in range(1, 6):
        m.add("levels/boss_scenery%d" % n, "Escenario%d" % n, ARENA_X, 0,
              {"y": 0.0, "active": n == 1})
        m.add("levels/boss_stuff%d" % n, "Stuff%d" % n, ARENA_X, 0,
              {"y": 0.0, "active": n == 1})
    m.add("runflow/stage_marker", "StageMarker", 26, 1.5,
          {"checkPoint.levels": Ref("Levels"), "checkPoint.playerMovement": Ref("Player")})
    m.add("enemies/evil", "Evil", 40, 7, {"EvilMovementAI.checkPoint": Ref("StageMarker")})
    props = {"Levels.scoreText": "#StageText", "Levels.evilMovementAI": Ref("Evil")}
    for n in range(1, 6):
        props["Levels.escenario%d" % n] = Ref("Escenario%d" % n)
        props["Levels.stuff%d" % n] = Ref("Stuff%d" % n)
    m.add("levels/levels", "Levels", 0, 0, dict(props, y=0.0))
    for i, x in enumerate([10, 44]):
        pickup(m, "drink", "Drink%d" % (i + 1), x)
    return m


# ---------------------------------------------------------------- catalog

SCENE_FILES = {1: "arcade_run.tmj", 3: "level1.tmj", 4: "level2.tmj", 5: "level3.tmj",
               6: "level4.tmj", 7: "level5.tmj", 8: "level6.tmj", 9: "training.tmj",
               10: "boss.tmj", 11: "level_extra.tmj"}


HERO_WIRING = {
    "joystick": "#Controls/Joystick",
    "joystickObject": "#Controls/Joystick",
    "joystickFloatingObject": "#Controls/JoystickFloating",
    "myButtonMiniJump": "#Controls/MiniJumpButton",
    "myButtonJump": "#Controls/JumpButton",
    "myButtonPush": "#Controls/PushButton",
    "myButtonDash": "#Controls/DashButton",
    "btnJumpAnimator": "#Controls/JumpButton",
    "btnPushAnimator": "#Controls/PushButton",
    "btnDashAnimator": "#Controls/DashButton",
    "btnShootAnimator": "#Controls/ShootButton",
    "healthBar": "#HUD/EnergyBar",
    "bulletCounter": "#HUD/Ammo",
    "bulletTemplate": "prefab:player/bullet",
    "deathEffect": "prefab:player/death_effect",
}


def hero_prefab():
    """The play scenes' hero: a copy of hero/hero.json wired to the HUD and the controls.

    A copy rather than an instance, because the hero's collider children must carry the
    "Player" tag (trigger contacts compare the tag of the collider's own object) and an
    instance can only override component fields. PlayerPos and TimeControl are added.
    """
    with open(os.path.join(ROOT, "assets", "prefabs", "hero", "hero.json")) as f:
        hero = json.load(f)
    for child in hero["children"]:
        if any(c["type"].endswith("Collider2D") for c in child.get("components", [])):
            child["tag"] = "Player"
            child["layer"] = "Player"
    for c in hero["components"]:
        if c["type"] == "PlayerMovement":
            c["fields"].update(HERO_WIRING)
    # The kill zone ends the run when this leaves it.
    hero["children"].append({"name": "DeadZoneIndicator", "tag": "DeadZoneIndicator",
                             "layer": "Player", "components": [
                                 {"type": "BoxCollider2D",
                                  "fields": {"isTrigger": True, "size": [0.4, 0.4]}}]})
    hero["components"] += [{"type": "PlayerPos"},
                           {"type": "TimeControl", "fields": {"animator": "@"}}]
    write_json(os.path.join(PREFABS, "hero.json"), hero)


def runway():
    """The level tools' test runway: solid up to 24 for x < 60, a floor at 2 beyond."""
    m = Map([(60, 24), (70, 2)], wall_left=True, wall_right=True)
    m.prefix = "../"
    common(m, 40, timer=False)
    m.objects = [o for o in m.objects if o[1] != "KillZone"]
    return m


def door_out_of_reach():
    """Test fixture: four checkpoints on a floor, the door on a pillar no hop reaches."""
    m = Map([(40, 4), (6, 12), (6, 4)])
    m.prefix = "../"
    hero = {"PlayerPos.checkpoint1": Ref("Checkpoint1"), "PlayerPos.checkpoint2": Ref("Checkpoint2"),
            "PlayerPos.checkpoint3": Ref("Checkpoint3")}
    common(m, 3, timer=True, hero_props=hero)
    m.add("runflow/door", "ExitDoor", 43, 1.5)
    for n, x in {1: 8, 2: 16, 3: 24, 4: 32}.items():
        m.add("runflow/checkpoint", "Checkpoint%d" % n, x, 1.5,
              {"Checkpoint.number": n, "Checkpoint.playerMovement": Ref("Player"),
               "Checkpoint.timer": Ref("LevelTimer"), "Checkpoint.doorAnimator": Ref("ExitDoor")})
    m.add("enemies/spider", "Spider1", 20, 0.6)
    return m


def write_new(path, doc):
    """Maps are edited in Tiled once they exist: only a missing one is written."""
    if os.path.exists(path):
        print("kept", os.path.relpath(path, ROOT))
        return
    write_json(path, doc)
    print("wrote", os.path.relpath(path, ROOT))


def write_json_new(path, doc):
    if not os.path.exists(path):
        write_json(path, doc)


def main():
    os.makedirs(PREFABS, exist_ok=True)
    # The hero copy follows hero/hero.json, so it is always rewritten.
    hero_prefab()
    write_json_new(os.path.join(PREFABS, "levels.json"),
                   {"version": 1, "name": "Levels", "components": [{"type": "Levels"}]})
    boss_prefabs()
    write_json_new(os.path.join(PREFABS, "barrido.json"), {
        "version": 1, "prefab": "enemies/barrido", "name": "Barrido",
        "children": [{"prefab": "enemies/dead_zone", "name": "KillZone", "position": [201, 3],
                      "overrides": {"BoxCollider2D.size": [400, 50]}}]})
    maps = {1: arcade_run, 9: lambda: platform_level(1, tutorial=True), 10: boss_level,
            11: lambda: platform_level(3)}
    for lv in range(1, 7):
        maps[2 + lv] = (lambda lv=lv: platform_level(lv))
    wanted = set(sys.argv[1:])
    for index, make in maps.items():
        name = SCENE_FILES[index]
        if wanted and name not in wanted and name[:-4] not in wanted:
            continue
        write_new(os.path.join(SCENES, name), make().tmj())
    for name, make in (("runway", runway), ("door_out_of_reach", door_out_of_reach)):
        if not wanted or name in wanted:
            write_new(os.path.join(SCENES, "test", name + ".tmj"), make().tmj())
    cat_path = os.path.join(SCENES, "catalog.json")
    with open(cat_path) as f:
        cat = json.load(f)
    keep = [s for s in cat["scenes"] if s["index"] not in SCENE_FILES]
    cat["scenes"] = sorted(keep + [{"index": i, "file": f} for i, f in SCENE_FILES.items()],
                           key=lambda s: s["index"])
    with open(cat_path, "w") as f:
        f.write('{\n  "version": 1,\n  "scenes": [\n')
        f.write(",\n".join('    {"index": %d, "file": "%s"}' % (s["index"], s["file"])
                           for s in cat["scenes"]))
        f.write("\n  ]\n}\n")


if __name__ == "__main__":
    main()
