#!/usr/bin/env python3
"""Starts new Jetbolt maps (assets/scenes/*.tmj) and the boss level's stage prefabs
(assets/prefabs/levels/boss_*.json) from the compact descriptions below.

    python3 tools/make_levels.py [NAME...]
    python3 tools/make_levels.py --self-test   (checks the descriptions, writes nothing)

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
                 player_level=1, level_charged=0):
        self.level_charged = level_charged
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
        self.ceilings = []  # (x, width, bottom): rock from the top of the map down to `bottom`
        self.blocks = []    # (x, bottom, width, height): solid boxes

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
        for x, h in enumerate(self.heights):
            # Pit edges drawn with their dark side, so a drop reads as one.
            if 0 < h < H - 2:
                row = H - h
                if x > 0 and self.heights[x - 1] < h:
                    data[row * self.width + x] = 3
                elif x + 1 < self.width and self.heights[x + 1] < h:
                    data[row * self.width + x] = 4
        for x, top, w in self.ledges:
            row = H - top
            for i in range(w):
                data[row * self.width + x + i] = METAL
        for x, w, bottom in self.ceilings:
            for i in range(w):
                for row in range(0, H - bottom):
                    data[row * self.width + x + i] = DIRT if row < H - bottom - 1 else 10
        for x, bottom, w, hgt in self.blocks:
            for i in range(w):
                for k in range(hgt):
                    data[(H - 1 - bottom - k) * self.width + x + i] = BLOCK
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
                           {"name": "playerLevel", "type": "int", "value": self.player_level}] +
                          ([{"name": "levelCharged", "type": "int", "value": self.level_charged}]
                           if self.level_charged else []),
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
    door = {"Door.isTutorial": True,
            "Door.completeBanner": "prefab:hud/training_complete"} if tutorial else {}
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


# ---------------------------------------------------------------- platform levels

def level_frame(m, cps, door_x, hero_x=4, tutorial=False):
    """Hero, timer, checkpoints 1-4 and the exit door. Checkpoint 4's trigger is a
    gate from the floor to the top of the map: no way to the door goes round it."""
    hero = {"PlayerPos.checkpoint1": Ref("Checkpoint1"), "PlayerPos.checkpoint2": Ref("Checkpoint2"),
            "PlayerPos.checkpoint3": Ref("Checkpoint3")}
    if tutorial:
        hero["PlayerMovement.isTutorial"] = True
    common(m, hero_x, timer=True, hero_props=hero)
    m.add("runflow/door", "ExitDoor", door_x, 1.5,
          {"Door.isTutorial": True, "Door.completeBanner": "prefab:hud/training_complete"}
          if tutorial else {})
    for n, x in enumerate(cps, 1):
        p = {"Checkpoint.number": n, "Checkpoint.playerMovement": Ref("Player"),
             "Checkpoint.timer": Ref("LevelTimer"), "Checkpoint.doorAnimator": Ref("ExitDoor")}
        if n == 4:
            top = H + 4 - (m.ground(x) + 1.5)
            p.update({"BoxCollider2D.size": [1, 2 * top], "BoxCollider2D.offset": [0, top - 1.5]})
        if tutorial:
            p.update({"Checkpoint.isTutorial": True,
                      "Checkpoint.myButtonJump": "#Controls/JumpButton",
                      "Checkpoint.myButtonPush": "#Controls/PushButton",
                      "Checkpoint.myButtonDash": "#Controls/DashButton"})
        m.add("runflow/checkpoint", "Checkpoint%d" % n, x, 1.5, p)


class Namer:
    def __init__(self, m):
        self.m, self.n = m, {}

    def __call__(self, prefab, x, dy=0.0, props=None):
        base = prefab.split("/")[1].title().replace("_", "")
        self.n[base] = self.n.get(base, 0) + 1
        name = "%s%d" % (base, self.n[base])
        self.m.add(prefab, name, x, dy, props)
        return name


# A placed screw floats where it is put and stays: without bossLevel off it would go in 3 s.
PLACED_SCREW = {"Rigidbody2D.gravityScale": 0, "drop.bossLevel": False}


def screws(m, put, xs, y):
    for x in xs:
        put("runflow/tornillo", x, 0, dict(PLACED_SCREW, y=float(y)))


def lift(put, x, bottom, top, speed=1.5):
    """A vertical moving platform whose top travels from `bottom` to `top`."""
    mid = (bottom + top) / 2 - 0.25
    return put("runflow/moving_platform", x, 0,
               {"y": mid, "PlatformMovement.isHorizontal": False,
                "PlatformMovement.amplitud": float(top - bottom),
                "PlatformMovement.velocidad": speed})


def level1():
    """Meadow: steps and pits. Hop over narrow pits, up single steps, over spikes."""
    runs = [(30, 8), (2, 0), (14, 8), (6, 9), (6, 10), (3, 0), (15, 10), (10, 9), (10, 8),
            (2, 0), (18, 8), (2, 0), (13, 9), (6, 10), (3, 0), (16, 10), (3, 0), (26, 9)]
    m = Map(runs, ledges=[(48, 14, 8), (118, 14, 6)], theme="meadow", player_level=1, level_charged=1)
    put = Namer(m)
    level_frame(m, [24, 100, 150, 172], 177)
    put("enemies/spikes", 40, 0.25)
    put("enemies/spider", 70, 0.6)
    put("enemies/spikes", 88, 0.25)
    put("enemies/spider", 108, 0.6, {"flipped": True})
    put("enemies/spikes", 146, 0.25)
    put("enemies/spider", 162, 0.6)
    # A crate hangs on a rope over the second spikes: a swipe cuts it and it covers them.
    m.blocks = [(87, 15, 2, 1)]
    m.add("runflow/swipe", "Swipe", 0, 0, {"y": 0.0})
    m.add("sandbox/crate", "RopeCrate", 88, 0, {"y": 12.4})
    m.add("runflow/rope", "Rope", 88, 0, {"y": 14.95, "Chain.linkCount": 4,
                                          "Chain.weight": Ref("RopeCrate")})
    # Above the first steps, for a hero who can fly: screws and a drink.
    screws(m, put, [49, 51, 53], 15.6)
    pickup(m, "drink", "LedgeDrink", 55, y=15.6)
    pickup(m, "ammo", "LedgeAmmo", 121, y=15.6)
    for i, (kind, x) in enumerate([("drink", 60), ("ammo", 96), ("drink", 130)]):
        pickup(m, kind, "Pickup%d" % (i + 1), x)
    return m


def level2():
    """Meadow: the climb. Steps up the hillside, a lift up the cliff, a falling spike."""
    runs = [(20, 4), (6, 5), (6, 6), (3, 0), (10, 6), (6, 7), (10, 8), (4, 6), (22, 13),
            (3, 0), (8, 13), (6, 14), (6, 15), (4, 0), (12, 15), (6, 16), (28, 17)]
    m = Map(runs, ledges=[(30, 12, 5), (96, 21, 7)], theme="meadow", player_level=2, level_charged=2)
    put = Namer(m)
    level_frame(m, [16, 58, 100, 150], 156)
    lift(put, 62.5, 8, 13.4)
    put("enemies/falling_spike", 54, 7, {"FallingSpike.restartTime": 3.0})
    put("enemies/spider", 44, 0.6)
    put("enemies/bomber", 84, 7)
    put("enemies/spikes", 118, 0.25)
    put("enemies/spider_lurking", 132, 0.6)
    put("enemies/falling_spike", 140, 7, {"FallingSpike.restartTime": 3.0})
    screws(m, put, [31, 33], 13.6)
    screws(m, put, [97, 99, 101], 22.6)
    pickup(m, "drink", "SkyDrink", 102, y=22.6)
    for i, (kind, x) in enumerate([("ammo", 40), ("drink", 80), ("ammo", 126)]):
        pickup(m, kind, "Pickup%d" % (i + 1), x)
    return m


def level3():
    """Caves: down the shaft. Drop from ledge to ledge, left and right, under hanging
    spikes, then a low tunnel: a lurking spider and a blinking block over a chasm."""
    runs = [(34, 22), (22, 0), (44, 4), (8, 0), (30, 4), (3, 0), (41, 4)]
    m = Map(runs, ledges=[(36, 19, 6), (43, 16, 6), (36, 13, 6), (44, 10, 8)],
            theme="caves", player_level=3, level_charged=3)
    m.ceilings = [(0, 34, 27), (62, 120, 10)]
    put = Namer(m)
    level_frame(m, [28, 70, 124, 170], 176)
    put("enemies/falling_spike", 38, 0, {"y": 26.5, "FallingSpike.restartTime": 3.0})
    put("enemies/falling_spike", 47, 0, {"y": 26.5, "FallingSpike.restartTime": 3.0})
    put("enemies/spider_lurking", 84, 0.6)
    put("enemies/falling_spike", 94, 0, {"y": 9.5, "FallingSpike.restartTime": 2.5})
    # Across the chasm: a block that comes and goes.
    put("runflow/blinking_block", 104, 0, {"y": 3.75, "SwitchOnOff.startTime": 1.5,
                                             "SwitchOnOff.activeTime": 3.0})
    put("enemies/spikes", 116, 0.25)
    put("enemies/spider", 140, 0.6)
    put("enemies/falling_spike", 150, 0, {"y": 9.5, "FallingSpike.restartTime": 2.5})
    screws(m, put, [20, 22, 24], 23.6)
    pickup(m, "drink", "ShaftDrink", 48, y=10.6)
    for i, (kind, x) in enumerate([("ammo", 64), ("drink", 112), ("ammo", 146)]):
        pickup(m, kind, "Pickup%d" % (i + 1), x)
    return m


def level4():
    """Factory: pistons over the burning floor. Lifts bob over a pit of fire; a
    turret and a hammer guard the floors between."""
    runs = [(26, 6), (24, 2), (16, 6), (20, 2), (14, 7), (22, 7), (20, 2), (30, 8)]
    m = Map(runs, ledges=[(30, 12, 4), (120, 14, 6)], theme="factory", player_level=4, level_charged=4)
    put = Namer(m)
    level_frame(m, [20, 58, 116, 160], 166)
    for x0, w in ((26, 24), (66, 20), (122, 20)):
        put("enemies/hell_floor", x0 + w / 2, 0.25, {"BoxCollider2D.size": [w, 0.5]})
    # The pistons of one pit move together, so hopping along them is hopping on the level.
    for x, lo, hi in ((30, 3.5, 7), (35.5, 3.5, 7), (41, 3.5, 7), (46.5, 3.5, 7),
                      (70, 3.5, 7.6), (75.5, 3.5, 7.6), (81, 3.5, 7.6),
                      (126, 4, 8.6), (131.5, 4, 8.6), (137, 4, 8.6)):
        lift(put, x, lo, hi, 2.0)
    put("enemies/turret", 90, 0.5, {"flipped": True})
    put("enemies/hammer", 106, 4.5)
    put("enemies/spike_trap", 98, 0.4)
    screws(m, put, [31, 33], 13.6)
    screws(m, put, [121, 123, 125], 15.6)
    for i, (kind, x) in enumerate([("drink", 56), ("ammo", 94), ("drink", 150)]):
        pickup(m, kind, "Pickup%d" % (i + 1), x)
    return m


def level5():
    """Caves: bridges that blink. Chasms crossed on blocks that come and go, flames
    in the ledges, falling spikes over the landings, a switch to shoot for a drink."""
    runs = [(24, 8), (9, 0), (16, 8), (2, 0), (15, 9), (10, 0), (18, 9), (3, 0), (13, 9),
            (9, 0), (24, 9), (3, 0), (30, 9)]
    m = Map(runs, ledges=[(60, 15, 6), (128, 16, 6)], theme="caves", player_level=5, level_charged=5)
    m.ceilings = [(0, 176, 22)]
    put = Namer(m)
    level_frame(m, [20, 64, 128, 158], 166)
    # Each chasm: blocks that take turns, so the way over is a matter of timing.
    # Same rhythm for both blocks of a chasm; the far one shows a little later.
    for x, y, off, on in ((27, 7.75, 1.0, 3.0), (30, 7.75, 1.3, 2.7),
                          (68.5, 8.75, 1.0, 3.0), (72.5, 8.75, 1.3, 2.7),
                          (112, 8.75, 1.0, 3.0), (115.5, 8.75, 1.3, 2.7)):
        put("runflow/blinking_block", x, 0, {"y": y, "SwitchOnOff.startTime": off,
                                             "SwitchOnOff.activeTime": on})
    put("enemies/falling_spike", 38, 0, {"y": 21.5, "FallingSpike.restartTime": 2.5})
    put("enemies/flames", 46, 1.5)
    put("enemies/spider", 80, 0.6)
    put("enemies/falling_spike", 84, 0, {"y": 21.5, "FallingSpike.restartTime": 2.5})
    put("enemies/spike_trap", 100, 0.4)
    put("enemies/bomber", 124, 7)
    put("enemies/flames", 138, 1.5)
    put("enemies/falling_spike", 150, 0, {"y": 21.5, "FallingSpike.restartTime": 2.5})
    # Shoot the switch: the platform it holds drops with its drink.
    put("runflow/interruptor", 90, 1.3, {"Interruptor.activado": Ref("SwitchOn"),
                                         "Interruptor.plataforma": Ref("FrozenPlatform")})
    m.add("runflow/switch_on", "SwitchOn", 90, 1.3, {"active": False})
    m.add("runflow/frozen_platform", "FrozenPlatform", 94, 6)
    pickup(m, "drink", "PlatformDrink", 94, y=9 + 6.8)
    screws(m, put, [61, 63, 65], 16.6)
    screws(m, put, [129, 131, 133], 17.6)
    for i, (kind, x) in enumerate([("ammo", 14), ("drink", 56), ("ammo", 104), ("drink", 146)]):
        pickup(m, kind, "Pickup%d" % (i + 1), x)
    return m


def level6():
    """Factory: the gauntlet. Pistons over fire, a hammer over the landing, a spike
    ball in the tunnel, mortar and cannon fire across the last floors."""
    runs = [(22, 7), (18, 3), (20, 7), (24, 8), (3, 0), (20, 8), (16, 3), (14, 9), (3, 0),
            (36, 9)]
    m = Map(runs, ledges=[(44, 14, 6), (140, 16, 6)], theme="factory", player_level=6, level_charged=6)
    m.ceilings = [(66, 26, 12)]
    put = Namer(m)
    level_frame(m, [18, 56, 104, 150], 170)
    put("enemies/hell_floor_moving", 31, 0.25, {"BoxCollider2D.size": [18, 0.5]})
    put("enemies/hell_floor", 115, 0.25, {"BoxCollider2D.size": [16, 0.5]})
    for x in (26, 31.5, 37):
        lift(put, x, 5, 8.6, 2.0)
    for x in (110.5, 115, 119.5):
        lift(put, x, 6, 9.6, 2.2)
    put("enemies/hammer", 48, 4.5)
    put("enemies/turret", 60, 0.5)
    # In the tunnel: passing under drops a door behind and a spiked ball ahead.
    put("enemies/spike_ball", 80, 0, {"y": 11.0, "SpikeBall.distancePatrol": 4.0})
    put("enemies/mortar", 96, 0.5)
    put("enemies/cannon", 138, 0.5, {"flipped": True})
    put("enemies/bomber", 146, 7)
    put("enemies/flames", 160, 1.5)
    put("enemies/spike_trap", 134, 0.4)
    screws(m, put, [45, 47, 49], 15.6)
    screws(m, put, [141, 143, 145], 17.6)
    for i, (kind, x) in enumerate([("ammo", 12), ("drink", 52), ("ammo", 92), ("drink", 108),
                                   ("ammo", 154)]):
        pickup(m, kind, "Pickup%d" % (i + 1), x)
    return m


def level_extra():
    """Meadow hills: rolling ground, long pits and ledges to choose between."""
    runs = [(18, 10), (4, 11), (4, 12), (3, 0), (10, 12), (4, 11), (4, 10), (4, 9), (3, 0),
            (12, 9), (4, 10), (4, 11), (4, 12), (3, 0), (8, 12), (6, 11), (10, 10), (3, 0),
            (14, 10), (4, 9), (4, 8), (3, 0), (30, 8)]
    m = Map(runs, ledges=[(40, 17, 5), (86, 18, 5), (128, 15, 6)], theme="meadow",
            player_level=1)
    put = Namer(m)
    level_frame(m, [14, 58, 110, 150], 156)
    put("enemies/spider", 34, 0.6)
    put("enemies/spikes", 48, 0.25)
    put("enemies/bomber", 70, 7)
    put("enemies/spider_lurking", 94, 0.6)
    put("enemies/spikes", 122, 0.25)
    put("enemies/turret", 140, 0.5, {"flipped": True})
    screws(m, put, [41, 43], 18.6)
    screws(m, put, [87, 89], 19.6)
    pickup(m, "drink", "LedgeDrink", 130, y=16.6)
    for i, (kind, x) in enumerate([("ammo", 26), ("drink", 80), ("ammo", 116)]):
        pickup(m, kind, "Pickup%d" % (i + 1), x)
    return m


def training():
    """Training: one move at a time, and nothing that kills. Hop a step and a ditch;
    from checkpoint 1 (flight) a wall; from checkpoint 2 (dash) a wide ditch; from
    checkpoint 3 (glide) a long drop over a ditch. The door goes home."""
    runs = [(20, 6), (6, 7), (8, 6), (2, 5), (16, 6), (4, 10), (18, 6), (10, 4), (18, 6),
            (20, 10), (12, 3), (20, 6)]
    m = Map(runs, theme="meadow", player_level=1)
    put = Namer(m)
    level_frame(m, [44, 66, 92, 138], 146, tutorial=True)
    # The help texts live in their own prefab, so any layout of this map keeps them.
    m.add("hud/training_help", "TrainingHelp", 0, 0, {"y": 0.0})
    put("enemies/spider", 88, 0.6, {"flipped": True})
    screws(m, put, [52, 53], 10.6)  # on the wall, below the HUD while he comes up to it
    screws(m, put, [124, 126, 128], 8.6)
    for i, (kind, x) in enumerate([("drink", 30), ("ammo", 84), ("drink", 110)]):
        pickup(m, kind, "Pickup%d" % (i + 1), x)
    return m


# ---------------------------------------------------------------- arcade run

def arcade_run():
    """The chase: the sweeping wall starts just off screen behind the hero and speeds
    up at every marker; pits, spikes, barrels and a spider to hop or shoot, screws
    and nuts raining on the way."""
    runs = [(36, 8), (2, 0), (14, 8), (6, 9), (14, 9), (3, 0), (16, 9), (8, 8), (12, 8),
            (2, 0), (22, 8), (6, 9), (6, 10), (3, 0), (20, 10), (8, 9), (14, 9), (2, 0),
            (40, 9)]
    m = Map(runs, [(44, 13, 6), (96, 13, 8), (150, 15, 6)], theme="meadow", player_level=1)
    common(m, 8, boss=False, stage_hud=True, sweeping=True)
    # The run manager rains screws, nuts, drinks and ammunition here, often.
    m.objects = [o if o[1] != "GameManager" else
                 (o[0], o[1], o[2], o[3], dict(o[4], **{"manager.bossLevel": True,
                                                          "manager.startTimeBtwDrop": 0.7}))
                 for o in m.objects]
    # The sweeping wall carries the kill zone: a box from the wall to far ahead of it.
    m.add("levels/barrido", "Barrido", -8, 0,
          {"y": 12.0, "BoxCollider2D.size": [2, 30], "Barrido.speed": 5.0,
           "Barrido.increaseSpeed": 1.12})
    xs = [60, 112, 164, 216]
    for i, x in enumerate(xs):
        p = {"MarcadoresArcade.levelText": "#StageText", "BoxCollider2D.size": [1, 30],
             "BoxCollider2D.offset": [0, 9]}
        if i == len(xs) - 1:
            p.update({"MarcadoresArcade.finish": True,
                      "MarcadoresArcade.barridoObject": Ref("Barrido")})
        m.add("runflow/arcade_marker", "Marker%d" % (i + 1), x, 6, p)
    put = Namer(m)
    put("enemies/spikes", 28, 0.25)
    put("enemies/barrel", 48, 0.5)
    put("enemies/spikes", 74, 0.25)
    put("enemies/spider", 90, 0.6)
    put("enemies/barrel", 124, 0.5)
    put("enemies/spikes", 140, 0.25)
    put("enemies/spider", 178, 0.6)
    put("enemies/barrel", 196, 0.5)
    # A wreck parked on the high ledge: the road runs beneath it.
    m.add("runflow/car", "Car", 152.5, 0, {"y": 15.7})
    screws(m, put, [45, 47, 49], 14.6)
    screws(m, put, [97, 99, 101, 103], 14.6)
    return m


# ---------------------------------------------------------------- boss level

# The boss stages, in world units (x from the map's left edge, tops of ledges): each
# has its stairs up to ledges level with the chaser's flight, from which he can be
# hit, its own threats and cover. Ledges are 3 wide.
# Stairs of one step up to walkways that join the perches, so no ledge leaves a
# pocket under it; nothing lower than 5.5 over the start (x 23) or the marker (x 26).
TWIN_STAIRS = [(17, 4), (14, 5), (11, 6), (8, 6), (5, 6),
               (32, 4), (35, 5), (38, 6), (41, 6), (44, 6)]
BOSS_LEDGES = {
    1: TWIN_STAIRS,
    2: [(17, 4), (14, 5), (11, 6), (8, 6), (5, 6), (41, 4), (44, 5)],  # and a stair to the right perch
    3: [(21, 4), (18, 5), (15, 6), (12, 6), (9, 6), (6, 6),           # two bridges high over the marker
        (28, 4), (31, 5), (34, 6), (37, 6), (40, 6), (43, 6)],
    4: TWIN_STAIRS,  # under falling spikes
    5: TWIN_STAIRS,  # over the burning floor
}
BOSS_CRATES = {2: [24, 28], 5: [29]}  # cover on the floor (x)
BOSS_STUFF = {  # per stage: props and hazards (prefab, world x, y)
    1: [("runflow/ammo_box", 12.5, 6.9), ("runflow/ammo_box", 39.5, 6.9),
        ("runflow/ammo_box", 7, 6.9)],
    2: [("enemies/spikes", 31, 3.25), ("enemies/spikes", 36, 3.25),
        ("runflow/ammo_box", 12.5, 6.9), ("runflow/ammo_box", 49, 6.9),
        ("runflow/ammo_box", 7, 6.9)],
    3: [("enemies/bomber", 26, 14), ("enemies/flames", 10, 7.5), ("enemies/flames", 41, 7.5),
        ("runflow/ammo_box", 16.5, 6.9), ("runflow/ammo_box", 35.5, 6.9),
        ("runflow/ammo_box", 46, 6.9)],
    4: [("enemies/spike_trap", 20, 3.4), ("enemies/spike_trap", 32, 3.4),
        ("enemies/falling_spike", 12.5, 14), ("enemies/falling_spike", 39.5, 14),
        ("runflow/ammo_box", 12.5, 6.9), ("runflow/ammo_box", 39.5, 6.9),
        ("runflow/ammo_box", 7, 6.9)],
    5: [("enemies/hell_floor_moving", 26, 3.3), ("enemies/turret", 3, 6.5),
        ("enemies/flames", 9, 7.5), ("enemies/flames", 43, 7.5),
        ("runflow/ammo_box", 12.5, 6.9), ("runflow/ammo_box", 39.5, 6.9)],
}
# Placed ammunition floats where it is put and stays.
PLACED_AMMO = {"Rigidbody2D.gravityScale": 0, "bulletsDrop.bossLevel": False}
PLACED_DRINK = {"Rigidbody2D.gravityScale": 0, "EnergyDrink.bossLevel": False}
for _n, _x in ((1, 9), (2, 9), (3, 44), (4, 9), (5, 44)):  # a drink on a walkway per stage
    BOSS_STUFF[_n].append(("runflow/energy_drink", _x, 6.9))
ARENA_X = 6  # the arena starts at this tile


def boss_prefabs():
    for n, ledges in BOSS_LEDGES.items():
        children = []
        for i, (x, top) in enumerate(ledges):
            children.append({"name": "Ledge%d" % (i + 1), "tag": "Ground", "layer": "Ground",
                             "position": [x - ARENA_X + 1.5, top - 0.25],
                             "components": [
                                 {"type": "BoxCollider2D", "fields": {"size": [3, 0.5]}},
                                 {"type": "SpriteRenderer", "fields": {"sprite": "level/platform"}}]})
        for i, x in enumerate(BOSS_CRATES.get(n, [])):
            children.append({"name": "Crate%d" % (i + 1), "tag": "Ground", "layer": "Ground",
                             "position": [x - ARENA_X + 0.5, 3.5],
                             "components": [
                                 {"type": "BoxCollider2D", "fields": {"size": [1, 1]}},
                                 {"type": "SpriteRenderer", "fields": {"sprite": "props/crate"}}]})
        write_json_new(os.path.join(PREFABS, "boss_scenery%d.json" % n),
                   {"version": 1, "name": "Escenario%d" % n, "children": children})
    for n, items in BOSS_STUFF.items():
        children = []
        for i, (prefab, x, y) in enumerate(items):
            c = {"prefab": prefab, "name": "%s%d" % (prefab.split("/")[1], i + 1),
                 "position": [x - ARENA_X, y]}
            if prefab == "runflow/ammo_box":
                c["overrides"] = PLACED_AMMO
            if prefab == "runflow/energy_drink":
                c["overrides"] = PLACED_DRINK
            children.append(c)
        write_json_new(os.path.join(PREFABS, "boss_stuff%d.json" % n),
                   {"version": 1, "name": "Stuff%d" % n, "children": children})


def boss_level():
    """The boss's arena: raised perches at both ends and two low walls to duck
    behind from the chaser's shots; each stage brings its own ledges and threats."""
    m = Map([(5, 6), (42, 3), (5, 6)], theme="boss", player_level=6)
    m.blocks = [(17, 3, 1, 1), (34, 3, 1, 1)]
    common(m, 23, boss=True, stage_hud=True)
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
    # A shot every 3 s: time to climb, aim and take cover between them.
    m.add("enemies/evil", "Evil", 40, 5, {"EvilMovementAI.checkPoint": Ref("StageMarker"),
                                          "EvilMovementAI.startTimeBtwShots": 3.0})
    props = {"Levels.scoreText": "#StageText", "Levels.evilMovementAI": Ref("Evil")}
    for n in range(1, 6):
        props["Levels.escenario%d" % n] = Ref("Escenario%d" % n)
        props["Levels.stuff%d" % n] = Ref("Stuff%d" % n)
    m.add("levels/levels", "Levels", 0, 0, dict(props, y=0.0))
    # On the perches: every stage's ledges leave the floor under them closed.
    for i, x in enumerate([1.5, 49.5]):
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


# Each pickup prefab and the component whose bossLevel flag keeps a placed copy.
PICKUP_KEEPER = {"runflow/tornillo": "drop", "runflow/tuerca": "drop",
                 "runflow/energy_drink": "EnergyDrink", "runflow/ammo_box": "bulletsDrop"}


def self_test():
    """Every map built here (nothing is written) places only pickups that stay."""
    maps = (arcade_run, level1, level2, level3, level4, level5, level6, training, boss_level,
            level_extra, runway, door_out_of_reach)
    faults = []
    for make in maps:
        for prefab, name, _x, _y, props in make().objects:
            keeper = PICKUP_KEEPER.get(prefab)
            if keeper and props.get(keeper + ".bossLevel") is not False:
                faults.append("%s: %s (%s) lacks %s.bossLevel false" %
                              (make.__name__, name, prefab, keeper))
    probe = Map([(10, 5)])
    screws(probe, Namer(probe), [3], 8)
    if probe.objects[0][4].get("drop.bossLevel") is not False:
        faults.append("screws() writes no drop.bossLevel false")
    for f in faults:
        print(f)
    print("make_levels self-test: %s" % ("FAILED" if faults else "ok"))
    return 1 if faults else 0


def main():
    if sys.argv[1:] == ["--self-test"]:
        sys.exit(self_test())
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
    maps = {1: arcade_run, 3: level1, 4: level2, 5: level3, 6: level4,
            7: level5, 8: level6, 9: training, 10: boss_level, 11: level_extra}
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
