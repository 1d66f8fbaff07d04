#!/usr/bin/env python3
"""Writes assets/art/controls.json: the on-screen action buttons and the joystick.

They are drawn on the same grid as the world: a 38x38 button fills its 152-pixel
rect at 4 screen pixels per art pixel, the joystick's base (56) and knob (24) the
circles the joystick draws for a radius of 90. Every button has the six looks the
action buttons switch between; the icon sits one pixel lower while pressed.
"""
import json
import os

SIZE = 38
C = SIZE / 2  # the face's centre, between two pixels
LOOKS = ["normal", "pressed", "disabled", "loading", "cooldown", "enabled"]
FACE = {"normal": "sky", "pressed": "blue", "disabled": "grey", "loading": "slate",
        "cooldown": "slate", "enabled": "green"}


def moved(shape, dy):
    s = dict(shape)
    for key in ("rect", "circle"):
        if key in s:
            v = list(s[key])
            v[1] += dy
            s[key] = v
    if "line" in s:
        v = list(s["line"])
        v[1] += dy
        v[3] += dy
        s["line"] = v
    if "poly" in s:
        s["poly"] = [[x, y + dy] for x, y in s["poly"]]
    return s


def icon_with_shadow(shapes, dy):
    """The icon in its colours over an ink copy one pixel lower, so it reads on any face."""
    out = []
    for s in shapes:
        shadow = moved(s, dy + 1)
        shadow["color"] = "ink"
        shadow["shade"] = False
        out.append(shadow)
    out += [moved(s, dy) for s in shapes]
    return out


def face(look):
    colour = FACE[look]
    sunk = look == "pressed"
    s = [{"circle": [C, C, 17], "color": colour + ".dark", "shade": False},
         {"circle": [C, C - (0 if sunk else 1.5), 15.5], "color": colour, "shade": False}]
    if not sunk:  # a glint on the upper left of the rim
        s += [{"rect": [10, 6, 4, 1], "color": "white", "shade": False},
              {"rect": [8, 7, 2, 2], "color": "white", "shade": False}]
    return s


def bar(look):
    # Waiting looks: a charge bar under the icon, full while loading, half on cooldown.
    if look == "loading":
        return [{"rect": [10, 29, 18, 2], "color": "cyan", "shade": False}]
    if look == "cooldown":
        return [{"rect": [10, 29, 18, 2], "color": "ink", "shade": False},
                {"rect": [10, 29, 9, 2], "color": "orange", "shade": False}]
    return []


def dimmed(shapes, look):
    if look != "disabled":
        return shapes
    out = []
    for s in shapes:
        d = dict(s)
        d["color"] = "grey.dark" if s["color"] != "ink" else "ink"
        out.append(d)
    return out


def button(name, icon):
    frames = []
    for look in LOOKS:
        dy = 1 if look == "pressed" else 0
        frames.append(face(look) + icon_with_shadow(dimmed(icon, look), dy) + bar(look))
    return {"name": name, "size": [SIZE, SIZE], "frames": frames, "frameNames": LOOKS}


# Icons, drawn for the 38-pixel face.
HOP = [  # a short arrow up from the ground: the mini-jump
    {"poly": [[19, 8], [27, 17], [22, 17], [22, 24], [16, 24], [16, 17], [11, 17]],
     "color": "white", "shade": False},
    {"rect": [11, 27, 16, 2], "color": "white", "shade": False},
]
FLAME = [  # the jetpack's flame: hold to fly
    {"poly": [[19, 6], [26, 17], [25, 24], [19, 30], [13, 24], [12, 17]], "color": "orange",
     "shade": False},
    {"poly": [[19, 13], [23, 20], [22, 25], [19, 28], [16, 25], [15, 20]], "color": "yellow",
     "shade": False},
    {"rect": [18, 22, 2, 4], "color": "white", "shade": False},
]
GLIDER = [  # spread wings: the glide
    {"poly": [[5, 21], [19, 11], [33, 21], [33, 24], [19, 17], [5, 24]], "color": "white",
     "shade": False},
    {"rect": [17, 17, 4, 9], "color": "white", "shade": False},
]
DASH = [  # an arrow with speed lines: the dash
    {"poly": [[17, 10], [31, 19], [17, 28], [20, 19]], "color": "white", "shade": False},
    {"rect": [6, 14, 8, 2], "color": "white", "shade": False},
    {"rect": [8, 18, 9, 2], "color": "white", "shade": False},
    {"rect": [6, 22, 8, 2], "color": "white", "shade": False},
]
SIGHT = [  # a red sight with white ticks: shoot
    {"circle": [C, C, 7], "color": "red", "shade": False},
    {"circle": [C, C, 3], "color": "white", "shade": False},
    {"rect": [18, 5, 2, 5], "color": "white", "shade": False},
    {"rect": [18, 28, 2, 5], "color": "white", "shade": False},
    {"rect": [5, 18, 5, 2], "color": "white", "shade": False},
    {"rect": [28, 18, 5, 2], "color": "white", "shade": False},
]


def joystick_base():
    n, c = 56, 28
    s = [{"circle": [c, c, 27], "color": "grey.dark", "shade": False},
         {"circle": [c, c, 25], "color": "slate", "shade": False},
         {"circle": [c, c, 21], "color": "slate.dark", "shade": False}]
    for poly in ([[c, 5], [c + 4, 10], [c - 4, 10]], [[c, n - 5], [c + 4, n - 10], [c - 4, n - 10]],
                 [[5, c], [10, c - 4], [10, c + 4]], [[n - 5, c], [n - 10, c - 4], [n - 10, c + 4]]):
        s.append({"poly": poly, "color": "grey", "shade": False})
    return {"name": "ui/joystick_base", "size": [n, n], "frames": [s]}


def joystick_knob():
    c = 12
    s = [{"circle": [c, c, 11], "color": "grey"},
         {"circle": [c, c - 1, 8], "color": "grey", "shade": False},
         {"rect": [7, 6, 4, 2], "color": "white", "shade": False},
         {"rect": [6, 8, 2, 2], "color": "white", "shade": False}]
    return {"name": "ui/joystick_knob", "size": [24, 24], "frames": [s]}


def main():
    sheets = [button("ui/btn_minijump", HOP), button("ui/btn_jump", FLAME),
              button("ui/btn_push", GLIDER), button("ui/btn_dash", DASH),
              button("ui/btn_shoot", SIGHT), joystick_base(), joystick_knob()]
    here = os.path.dirname(os.path.abspath(__file__))
    with open(os.path.join(here, "..", "..", "assets", "art", "controls.json"), "w") as f:
        json.dump({"version": 1, "sheets": sheets}, f, separators=(",", ":"))
        f.write("\n")


if __name__ == "__main__":
    main()
