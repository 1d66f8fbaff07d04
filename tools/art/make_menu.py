#!/usr/bin/env python3
"""Writes assets/art/menu.json: the logo, the button face, the panel frame and the gift.

The logo's letters are a 5x7 block alphabet, each block 4x4 art pixels, drawn in
yellow with an orange drop shadow and the usual ink outline.
"""
import json
import os

GLYPHS = {
    "J": ["..###", "....#", "....#", "....#", "#...#", "#...#", ".###."],
    "E": ["#####", "#....", "#....", "####.", "#....", "#....", "#####"],
    "T": ["#####", "..#..", "..#..", "..#..", "..#..", "..#..", "..#.."],
    "B": ["####.", "#...#", "#...#", "####.", "#...#", "#...#", "####."],
    "O": [".###.", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."],
    "L": ["#....", "#....", "#....", "#....", "#....", "#....", "#####"],
}
BLOCK = 4


def letter(ch, x0, y0, colour, shade=True):
    """colour is one name, or a list of one per block row (a gradient down the letter)."""
    shapes = []
    for j, row in enumerate(GLYPHS[ch]):
        c = colour[j] if isinstance(colour, list) else colour
        i = 0
        while i < 5:  # one rect per run of blocks
            if row[i] != "#":
                i += 1
                continue
            k = i
            while k < 5 and row[k] == "#":
                k += 1
            s = {"rect": [x0 + i * BLOCK, y0 + j * BLOCK, (k - i) * BLOCK, BLOCK], "color": c}
            if not shade:
                s["shade"] = False
            shapes.append(s)
            i = k
    return shapes


def logo():
    word = "JETBOLT"
    step = 5 * BLOCK + 3
    x, y = 2, 1
    shapes = []
    for n, ch in enumerate(word):  # shadow first, then the face over it
        shapes += letter(ch, x + n * step + 2, y + 2, "orange.dark", shade=False)
    for n, ch in enumerate(word):
        shapes += letter(ch, x + n * step, y, ["yellow"] * 4 + ["yellow.dark"] + ["orange"] * 2,
                         shade=False)
    # A bolt after the word, in the jet's white-hot core colours.
    bx = x + len(word) * step + 2
    shapes += [{"poly": [[bx + 10, 1], [bx + 2, 16], [bx + 8, 16], [bx + 4, 29], [bx + 16, 11],
                         [bx + 10, 11], [bx + 16, 1]], "color": "cyan"},
               {"poly": [[bx + 11, 3], [bx + 5, 14], [bx + 10, 14], [bx + 8, 21], [bx + 13, 13],
                         [bx + 8, 13], [bx + 13, 3]], "color": "white", "shade": False}]
    width = bx + 19
    return {"name": "ui/logo", "size": [width, 32], "frames": [shapes]}


def face():
    # A button's face: drawn white so an Image colour tints it to any palette colour;
    # the bottom band is the shadow shade, the rim ink. Pressed sinks by a pixel.
    def frame(pressed):
        s = [{"rect": [0, 0, 12, 12], "color": "ink", "shade": False}]
        for cx, cy in [(0, 0), (11, 0), (0, 11), (11, 11)]:
            s.append({"rect": [cx, cy, 1, 1], "color": "clear"})
        if pressed:
            s += [{"rect": [1, 1, 10, 10], "color": "white.dark", "shade": False},
                  {"rect": [1, 2, 10, 9], "color": "white", "shade": False}]
        else:
            s += [{"rect": [1, 1, 10, 10], "color": "white", "shade": False},
                  {"rect": [1, 9, 10, 2], "color": "white.dark", "shade": False},
                  {"rect": [2, 2, 2, 1], "color": "white", "shade": False}]
        return s
    return {"name": "ui/face", "size": [12, 12], "slice": 4, "outline": False,
            "frames": [frame(False), frame(True)], "frameNames": ["normal", "pressed"]}


def panel():
    # Opaque slate with an ink rim, a grey bevel and rivets in the corners.
    s = [{"rect": [0, 0, 16, 16], "color": "ink", "shade": False},
         {"rect": [1, 1, 14, 14], "color": "grey", "shade": False},
         {"rect": [2, 2, 12, 12], "color": "grey.dark", "shade": False},
         {"rect": [3, 3, 10, 10], "color": "slate", "shade": False}]
    for cx, cy in [(2, 2), (13, 2), (2, 13), (13, 13)]:
        s.append({"rect": [cx, cy, 1, 1], "color": "white", "shade": False})
    return {"name": "ui/frame_panel", "size": [16, 16], "slice": 5, "outline": False,
            "frames": [s]}


def gift():
    # A red present with a yellow ribbon and bow, for the title's timed gift.
    s = [{"rect": [2, 7, 12, 8], "color": "red"},
         {"rect": [1, 4, 14, 4], "color": "red"},
         {"rect": [1, 7, 14, 1], "color": "red.dark", "shade": False},
         {"rect": [7, 4, 2, 11], "color": "yellow"},
         {"rect": [4, 1, 3, 3], "color": "yellow"},
         {"rect": [9, 1, 3, 3], "color": "yellow"},
         {"rect": [5, 2, 1, 1], "color": "yellow.dark", "shade": False},
         {"rect": [10, 2, 1, 1], "color": "yellow.dark", "shade": False},
         {"rect": [7, 3, 2, 1], "color": "yellow.dark", "shade": False},
         {"rect": [3, 9, 1, 3], "color": "white", "shade": False}]
    return {"name": "ui/gift", "size": [16, 16], "outline": True, "frames": [s]}


def main():
    doc = {"version": 1, "sheets": [logo(), face(), panel(), gift()]}
    here = os.path.dirname(os.path.abspath(__file__))
    with open(os.path.join(here, "..", "..", "assets", "art", "menu.json"), "w") as f:
        json.dump(doc, f, separators=(",", ":"))
        f.write("\n")


if __name__ == "__main__":
    main()
