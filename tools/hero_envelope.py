#!/usr/bin/env python3
"""Measures the hero's movement envelope from headless dumps.

For each player level it plays the moves on a long flat strip (the hero test
scene widened and emptied, with the level set on the hero) and prints a Markdown table of
heights, distances and times. With --plot it also draws the climbs and the
glide as a PNG through ImageMagick.

    tools/hero_envelope.py [--jetbolt build/jetbolt] [--levels 1,2,4,6,9]
                           [--plot docs/hero_envelope.png] [--boss-dash]
"""
import argparse
import json
import os
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
# The hazards level brings the hero as the levels have him, with the HUD and the controls.
FIXTURE = os.path.join(ROOT, "assets", "scenes", "test", "hazards.tmj")
KEEP = {"AudioManager", "HUD", "Controls", "Player", "CameraRig", "GameManager"}
DT = 1.0 / 60
START = 90  # frames; every cooldown has passed
WIDTH = 400  # tiles of flat ground
STEP_AT = 30  # where the step of the step test begins


def scene_for(level, tmp, step=0, boss=False):
    with open(FIXTURE) as f:
        doc = json.load(f)
    old_w, h = doc["width"], doc["height"]
    for layer in doc["layers"]:
        if layer["type"] == "tilelayer":
            rows = [layer["data"][r * old_w:(r + 1) * old_w] for r in range(h)]
            # No step at the start: the strip is flat, the floor row carries on.
            data = []
            for r, row in enumerate(rows):
                fill = row[-1]
                floor = r >= h - 2
                # An optional wall of `step` tiles from column STEP_AT on.
                wall = r >= h - 2 - step
                data += [fill if floor or (wall and c >= STEP_AT) else 0 for c in range(WIDTH)]
            layer["data"], layer["width"] = data, WIDTH
        else:
            layer["objects"] = [o for o in layer["objects"] if o["name"] in KEEP]
            for o in layer["objects"]:
                if o["name"] == "Player":
                    props = [p for p in o["properties"] if p["name"] not in
                             ("PlayerMovement.level", "PlayerMovement.maxHealth",
                              "CharacterController2D.bossLevel")]
                    props.append({"name": "PlayerMovement.level", "type": "int", "value": level})
                    props.append({"name": "CharacterController2D.bossLevel", "type": "bool",
                                  "value": boss})
                    o["properties"] = props
    doc["width"] = WIDTH
    for ts in doc.get("tilesets", []):
        if "image" in ts:  # relative to the fixture, not to the temporary copy
            ts["image"] = os.path.normpath(os.path.join(os.path.dirname(FIXTURE), ts["image"]))
    path = os.path.join(tmp, "hero_l%d_s%d%s.tmj" % (level, step, "_boss" if boss else ""))
    with open(path, "w") as f:
        json.dump(doc, f)
    return path


def run(jetbolt, scene, events, frames, tmp):
    script = os.path.join(tmp, "moves.txt")
    with open(script, "w") as f:
        for when, line in events:
            f.write("%d %s\n" % (when, line))
        for n in range(1, frames + 1):
            f.write("%d dump\n" % n)
    out = os.path.join(tmp, "dump.jsonl")
    subprocess.run([jetbolt, "--headless", "--scene", scene, "--script", script,
                    "--frames", str(frames), "--dump", out], check=True,
                   stdout=subprocess.DEVNULL)
    track = []
    with open(out) as f:
        for line in f:
            d = json.loads(line)
            for o in d["objects"]:
                if o["name"] == "Player" and o["tag"] == "Player":
                    track.append((d["frame"], o["position"][0], o["position"][1] - 1))
                    break
    return track[:frames]


def airborne(track, since, ground):
    """Peak height, time to peak and landing time after frame `since`."""
    after = [t for t in track if t[0] >= since]
    top = max(after, key=lambda t: t[2])
    land = next((t for t in after if t[0] > top[0] and t[2] <= ground + 0.01), after[-1])
    return top[2] - ground, (top[0] - since) * DT, (land[0] - since) * DT, land


def measure(jetbolt, level, tmp):
    scene = scene_for(level, tmp)
    row = {"level": level}
    base = run(jetbolt, scene, [], START, tmp)
    ground = base[-1][2]

    t = run(jetbolt, scene, [(START, "tap Jump")], START + 120, tmp)
    row["hop"], row["hop_peak_t"], row["hop_air"], _ = airborne(t, START, ground)
    row["hop_track"] = t

    t = run(jetbolt, scene, [(30, "axis Horizontal 1")], START + 60, tmp)
    row["run"] = (t[-1][1] - t[-31][1]) / (30 * DT)

    # The highest step a running hop clears, pressing at the best moment.
    row["step"] = 0
    runner = run(jetbolt, scene, [(30, "axis Horizontal 1")], 400, tmp)
    reach = next(f for f, x, _ in runner if x >= STEP_AT - 4)  # four units before the step
    for step in (1, 2):
        wall = scene_for(level, tmp, step)
        cleared = False
        for press in range(reach - 10, reach + 30, 2):
            t = run(jetbolt, wall, [(30, "axis Horizontal 1"), (press, "tap Jump")], press + 90,
                    tmp)
            if t[-1][2] >= ground + step - 0.05:
                cleared = True
                break
        if not cleared:
            break
        row["step"] = step

    if level >= 2:
        press = START + 20  # the jump button has recharged
        ev = [(START, "tap Jump"), (press, "press Jump"), (press + 60, "release Jump")]
        t = run(jetbolt, scene, ev, START + 300, tmp)
        row["fly"], row["fly_peak_t"], row["fly_air"], _ = airborne(t, START, ground)
        row["fly_track"] = t
        tap = [(START, "tap Jump"), (press, "press Jump"), (press + 9, "release Jump")]
        t2 = run(jetbolt, scene, tap, START + 300, tmp)
        row["fly_tap"] = airborne(t2, START, ground)[0]
        if level >= 6:
            glide_at = press + 86  # the push button shows 1.405 s after the jump press
            ev = ev + [(glide_at, "tap Jump"), (30, "axis Horizontal 1")]
            t = run(jetbolt, scene, sorted(ev), START + 420, tmp)
            at = next(p for p in t if p[0] == glide_at)
            peak, _, air, land = airborne(t, glide_at, ground)
            row["glide_rise"] = peak - (at[2] - ground)
            row["glide_air"] = air
            row["glide_dist"] = land[1] - at[1]
            row["glide_track"] = t
            row["glide_from"] = glide_at
    if level >= 4:
        ev = [(30, "axis Horizontal 1"), (START, "tap Push")]
        t = run(jetbolt, scene, ev, START + 60, tmp)
        ref = run(jetbolt, scene, [(30, "axis Horizontal 1")], START + 60, tmp)
        row["dash"] = (t[-1][1] - t[START - 1][1]) - (ref[-1][1] - ref[START - 1][1])
        row["dash_lift"] = max(p[2] for p in t[START - 1:]) - ground
    return row


def boss_dash(jetbolt, tmp):
    """How much farther the boss level's dash carries the hero in a second than running."""
    scene = scene_for(4, tmp, boss=True)
    t = run(jetbolt, scene, [(30, "axis Horizontal 1"), (START, "tap Push")], START + 60, tmp)
    ref = run(jetbolt, scene, [(30, "axis Horizontal 1")], START + 60, tmp)
    return (t[-1][1] - t[START - 1][1]) - (ref[-1][1] - ref[START - 1][1])


def fmt(v, unit=""):
    return "—" if v is None else ("%.2f%s" % (v, unit))


def table(rows):
    out = ["| Level | Run speed | Mini-jump peak | Mini-jump air time | Step cleared running | Flight peak (held) "
           "| Flight peak (0.15 s press) | Flight air time | Climb above the hop | Glide rise "
           "| Glide air time | Glide distance | Dash extra distance |",
           "|---|---|---|---|---|---|---|---|---|---|---|---|---|"]
    for r in rows:
        climb = r["fly"] - r["hop"] if "fly" in r else None
        out.append("| %d | %s | %s | %s | %d tile%s | %s | %s | %s | %s | %s | %s | %s | %s |" % (
            r["level"], fmt(r["run"], " u/s"), fmt(r["hop"], " u"), fmt(r["hop_air"], " s"),
            r["step"], "" if r["step"] == 1 else "s",
            fmt(r.get("fly"), " u"), fmt(r.get("fly_tap"), " u"), fmt(r.get("fly_air"), " s"),
            fmt(climb, " u"), fmt(r.get("glide_rise"), " u"), fmt(r.get("glide_air"), " s"),
            fmt(r.get("glide_dist"), " u"), fmt(r.get("dash"), " u")))
    return "\n".join(out)


def plot(rows, path):
    """Height over time of the hop, the held flight and the glide flight."""
    w, h, m = 900, 420, 50
    tracks = []
    for r in rows:
        for key, colour in (("hop_track", "#3060c0"), ("fly_track", "#e05020"),
                            ("glide_track", "#20a040")):
            if key in r:
                tracks.append((r[key], colour))
    tmax = 5.0
    # Heights above the floor the hero stands on before the moves (he spawns in the air).
    ground = tracks[0][0][START - 1][2]
    hmax = max(max(p[2] for p in tr if p[0] >= START) for tr, _ in tracks) - ground + 0.5
    sx = (w - 2 * m) / tmax
    sy = (h - 2 * m) / hmax
    draw = ["-stroke", "#888888", "-draw", "line %d,%d %d,%d" % (m, h - m, w - m, h - m),
            "-draw", "line %d,%d %d,%d" % (m, m, m, h - m)]
    for k in range(int(hmax) + 1):
        y = h - m - k * sy
        draw += ["-stroke", "#dddddd", "-draw", "line %d,%d %d,%d" % (m + 1, y, w - m, y),
                 "-stroke", "none", "-fill", "#444444",
                 "-draw", "text %d,%d '%d u'" % (8, y + 4, k)]
    for s in range(int(tmax) + 1):
        x = m + s * sx
        draw += ["-stroke", "none", "-fill", "#444444",
                 "-draw", "text %d,%d '%d s'" % (x - 6, h - m + 18, s)]
    for tr, colour in tracks:
        pts = ["%.1f,%.1f" % (m + (f - START) * DT * sx, h - m - (y - ground) * sy)
               for f, _, y in tr if f >= START and (f - START) * DT <= tmax]
        draw += ["-fill", "none", "-stroke", colour, "-strokewidth", "2",
                 "-draw", "polyline " + " ".join(pts)]
    legend = [("mini-jump", "#3060c0"), ("mini-jump + held flight", "#e05020"),
              ("flight + glide (level 6+)", "#20a040")]
    for i, (name, colour) in enumerate(legend):
        y = m + 16 * i
        draw += ["-stroke", colour, "-strokewidth", "3",
                 "-draw", "line %d,%d %d,%d" % (w - 260, y, w - 235, y),
                 "-stroke", "none", "-fill", "#222222",
                 "-draw", "text %d,%d '%s'" % (w - 228, y + 4, name)]
    subprocess.run(["convert", "-size", "%dx%d" % (w, h), "xc:white", "-pointsize", "13"] +
                   draw + [path], check=True)


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--jetbolt", default=os.path.join(ROOT, "build", "jetbolt"))
    ap.add_argument("--levels", default="1,2,4,5,6,8,9")
    ap.add_argument("--plot")
    ap.add_argument("--boss-dash", action="store_true", help="also the boss level's dash")
    a = ap.parse_args()
    rows = []
    with tempfile.TemporaryDirectory() as tmp:
        for level in [int(x) for x in a.levels.split(",")]:
            rows.append(measure(a.jetbolt, level, tmp))
        if a.boss_dash:
            boss = boss_dash(a.jetbolt, tmp)
    print(table(rows))
    if a.boss_dash:
        print("\nBoss level dash extra distance: %.2f u" % boss)
    if a.plot:
        plot(rows, a.plot)
    return 0


if __name__ == "__main__":
    sys.exit(main())
