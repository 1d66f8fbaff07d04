#!/usr/bin/env python3
"""Writes assets/art/hero.json: the hero drawn from a few parts (helmet with
visor, suit, jetpack, arms, legs, boots, flame) posed per frame.

Frames are 32x32 art pixels facing right, feet on the bottom row when he
stands, so a pivot at [16, 32] is his feet. Run it after changing a pose:
    tools/art/make_hero.py && build/jetbolt-art --scale 6 /tmp/hero.png hero/idle ...
"""
import json
import os

W = H = 32


def rect(x, y, w, h, c, shade=True):
    s = {"rect": [x, y, w, h], "color": c}
    if not shade:
        s["shade"] = False
    return s


def line(x0, y0, x1, y1, c, width=1):
    # Pixel centres, so a line from pixel to pixel covers both.
    return {"line": [x0 + 0.5, y0 + 0.5, x1 + 0.5, y1 + 0.5], "color": c, "width": width}


def circle(cx, cy, r, c, shade=True):
    s = {"circle": [cx, cy, r], "color": c}
    if not shade:
        s["shade"] = False
    return s


def poly(points, c, shade=True):
    s = {"poly": [list(p) for p in points], "color": c}
    if not shade:
        s["shade"] = False
    return s


def limb(a, b, c, width=3):
    """A limb with its own ink rim, so it reads over the suit."""
    return [line(*a, *b, "ink", width + 2), line(*a, *b, c, width)]


def leg(hip, foot, front):
    colour = "blue" if front else "blue.dark"
    fx, fy = foot
    knee = ((hip[0] + fx) // 2 + (1 if front else 0), (hip[1] + fy) // 2)
    shapes = limb(hip, knee, colour) + limb(knee, (fx, fy - 3), colour)
    # Boot: sole on row fy, toe forward.
    shapes += [rect(fx - 2, fy - 3, 5, 4, "ink"), rect(fx - 2, fy - 3, 5, 3, "slate"),
               rect(fx - 2, fy, 5, 1, "grey.dark", shade=False)]
    return shapes


def arm(shoulder, hand):
    return limb(shoulder, hand, "white") + [rect(hand[0] - 1, hand[1] - 1, 3, 3, "grey")]


def flame(x, y, length, sideways=False):
    """Jet flame out of the nozzle at (x, y): orange outside, yellow core, white tip."""
    if length <= 0:
        return []
    if sideways:  # backwards, to the left
        return [poly([(x, y - 2), (x, y + 2), (x - length, y + 1), (x - length - 1, y),
                      (x - length, y - 1)], "orange", shade=False),
                poly([(x, y - 1), (x, y + 1), (x - length + 2, y)], "yellow", shade=False)]
    return [poly([(x - 3, y), (x + 3, y), (x + 2, y + length - 2), (x, y + length + 1),
                  (x - 2, y + length - 2)], "orange", shade=False),
            poly([(x - 2, y), (x + 2, y), (x, y + max(3, length - 2))], "yellow", shade=False),
            rect(x - 1, y, 2, 2, "white", shade=False)]


def body(by=0, bx=0, visor="cyan", light="cyan", pack=True):
    """Jetpack, torso, belt and helmet, raised or lowered by (bx, by)."""
    s = []
    if pack:
        s += [rect(7 + bx, 12 + by, 6, 10, "grey"), rect(8 + bx, 11 + by, 4, 1, "slate"),
              rect(8 + bx, 22 + by, 4, 2, "slate"), rect(9 + bx, 14 + by, 2, 2, light, False)]
    s += [rect(12 + bx, 12 + by, 9, 9, "blue"), line(13 + bx, 12 + by, 13 + bx, 19 + by, "slate"),
          rect(12 + bx, 19 + by, 9, 2, "slate", shade=False),
          rect(16 + bx, 19 + by, 2, 2, "yellow", shade=False)]
    s += helmet(17.5 + bx, 7.5 + by, visor)
    return s


def helmet(cx, cy, visor="cyan"):
    x, y = int(cx), int(cy)
    return [circle(cx, cy, 5.2, "white"), rect(x - 5, y - 1, 2, 3, "grey", shade=False),
            rect(x + 1, y - 2, 5, 4, "ink", shade=False),
            rect(x + 1, y - 2, 4, 3, visor, shade=False),
            rect(x + 3, y - 2, 1, 1, "white", shade=False)]


def standing(by=0, hand=(17, 21), feet=((14, 30), (19, 30)), **kw):
    """Back leg, body, front leg, front arm: the order keeps the near side on top."""
    hips = ((14, 21 + by), (18, 21 + by))
    s = leg(hips[0], feet[0], front=False)
    s += body(by, **kw)
    s += leg(hips[1], feet[1], front=True)
    s += arm((17, 14 + by), (hand[0], hand[1] + by))
    return s


def sheet(name, frames, names=None):
    d = {"name": name, "size": [W, H], "frames": frames}
    if names:
        d["frameNames"] = names
    return d


def idle():
    # Breathing: the body sinks a pixel, the pack light blinks.
    return sheet("hero/idle", [standing(0), standing(0), standing(1), standing(1, light="slate")])


def run():
    # Contact, passing, contact, passing: the body bobs on the passing frames.
    f = [standing(0, hand=(13, 19), feet=((10, 30), (23, 30))),
         standing(1, hand=(17, 21), feet=((14, 27), (18, 30))),
         standing(0, hand=(22, 18), feet=((22, 30), (11, 29))),
         standing(1, hand=(17, 21), feet=((18, 30), (15, 27)))]
    return sheet("hero/run", f)


def crouch():
    # Tucked into the lower half (the crouching collider): knees up, head down.
    def frame(by):
        s = [rect(5, 18 + by, 6, 9, "grey"), rect(6, 27 + by, 4, 2, "slate"),
             rect(7, 20 + by, 2, 2, "cyan", False)]
        s += [rect(10, 21 + by, 10, 7, "blue"), rect(10, 26 + by, 10, 2, "slate", False)]
        s += limb((12, 27), (18, 25), "blue") + limb((18, 25), (19, 28), "blue")
        s += [rect(17, 27, 6, 4, "ink"), rect(17, 27, 6, 3, "slate"),
              rect(17, 30, 6, 1, "grey.dark", shade=False)]
        s += [rect(9, 27, 6, 4, "ink"), rect(9, 27, 6, 3, "slate")]
        s += helmet(17.5, 20.5 + by)
        s += arm((15, 23 + by), (21, 26 + by))
        return s
    return sheet("hero/crouch", [frame(0), frame(1)])


def jump():
    # The mini-jump and falls: knees tucked, arms up.
    f = [standing(-1, hand=(21, 10), feet=((11, 28), (21, 27))),
         standing(-1, hand=(22, 12), feet=((12, 29), (20, 28)))]
    return sheet("hero/jump", f)


def fall():
    f = [standing(-1, hand=(22, 9), feet=((12, 29), (20, 30))),
         standing(-1, hand=(21, 8), feet=((13, 30), (19, 29)))]
    return sheet("hero/fall", f)


def fly():
    # The climb: legs trail, the jet roars; four flame lengths so it flickers.
    out = []
    for n, length in enumerate([8, 6, 9, 7]):
        s = standing(-2, hand=(22, 13 + n % 2), feet=((16, 28), (20, 29)))
        s += flame(10, 22, length)
        out.append(s)
    return sheet("hero/fly", out)


def glide():
    # Arms spread like wings, legs together, the jet puffs.
    out = []
    for length in [3, 2]:
        s = leg((14, 20), (15, 29), front=False)
        s += body(-1)
        s += leg((18, 20), (19, 29), front=True)
        s += flame(10, 21, length)
        s += arm((15, 13), (6, 15)) + arm((18, 13), (28, 14))
        out.append(s)
    return sheet("hero/glide", out)


def dash():
    # Leaning into it, legs back, the jet fires sideways and the air streaks.
    out = []
    for n, length in enumerate([7, 5, 6]):
        s = [line(0, 10 + n, 5, 10 + n, "white"), line(1, 26 - n, 6, 26 - n, "white")]
        s += flame(9, 18, length, sideways=True)
        s += leg((15, 21), (9, 28), front=False)
        s += body(0, bx=2)
        s += leg((19, 21), (15, 30), front=True)
        s += arm((19, 14), (28, 16))
        out.append(s)
    return sheet("hero/dash", out)


def hurt():
    # Knocked back: leaning away, arm flung up, the visor flashes red.
    f = [standing(0, bx=-1, hand=(13, 6), feet=((13, 30), (21, 28)), visor="red"),
         standing(0, bx=-1, hand=(12, 7), feet=((13, 30), (21, 29)), visor="white")]
    return sheet("hero/hurt", f)


def death():
    # Flat on his back, visor dark, the pack smoking.
    def frame(puff):
        s = [rect(5, 23, 9, 6, "grey"), rect(14, 22, 9, 7, "blue"),
             rect(14, 27, 9, 2, "slate", False)]
        s += limb((22, 26), (27, 27), "blue") + [rect(27, 23, 4, 5, "slate")]
        s += [circle(8.5, 24.5, 5, "white"), rect(5, 20, 5, 3, "ink", False),
              rect(5, 20, 4, 2, "slate", False)]
        s += arm((16, 24), (20, 20))
        s += [circle(12 + puff, 16 - 2 * puff, 2 + puff, "grey", shade=False)]
        return s
    return sheet("hero/death", [frame(0), frame(1)])


def main():
    doc = {"version": 1, "sheets": [idle(), run(), jump(), fall(), crouch(), fly(), glide(),
                                    dash(), hurt(), death()]}
    here = os.path.dirname(os.path.abspath(__file__))
    out = os.path.join(here, "..", "..", "assets", "art", "hero.json")
    with open(out, "w") as f:
        json.dump(doc, f, separators=(",", ":"))
        f.write("\n")


if __name__ == "__main__":
    main()
