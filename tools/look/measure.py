#!/usr/bin/env python3
"""Measures screenshots of the game (reads pixels through ImageMagick's convert).

  measure.py contrast SHOT.png X Y W H TEXT_COLOUR [NAME]
      The contrast (WCAG 2 ratio) of a label's letters against the pixels that touch
      them, inside the region: with an outline that is the rim, without one the scene.
  measure.py pixels SHOT.png X Y W H
      The runs of equal colour along the rows of a region: their greatest common
      divisor is the size of one art pixel in screen pixels.
  measure.py colour SHOT.png HEX [HEX...]
      How many pixels of the screenshot have these colours (e.g. ff00ff, the placeholder).
"""
import math
import subprocess
import sys
from collections import Counter


def read(path, x=None, y=None, w=None, h=None):
    args = ["convert", path]
    if w is not None:
        args += ["-crop", "%dx%d+%d+%d" % (w, h, x, y), "+repage"]
    size = subprocess.run(["identify", "-format", "%w %h", path], check=True,
                          capture_output=True, text=True).stdout.split()
    W, H = (w, h) if w is not None else (int(size[0]), int(size[1]))
    raw = subprocess.run(args + ["-depth", "8", "rgb:-"], check=True, capture_output=True).stdout
    px = [tuple(raw[i:i + 3]) for i in range(0, len(raw), 3)]
    return W, H, px


def lum(c):
    def ch(v):
        v /= 255
        return v / 12.92 if v <= 0.03928 else ((v + 0.055) / 1.055) ** 2.4
    r, g, b = (ch(v) for v in c)
    return 0.2126 * r + 0.7152 * g + 0.0722 * b


def ratio(a, b):
    la, lb = sorted((lum(a), lum(b)), reverse=True)
    return (la + 0.05) / (lb + 0.05)


def hexc(s):
    s = s.lstrip("#")
    return tuple(int(s[i:i + 2], 16) for i in (0, 2, 4))


def near(a, b, tol=24):
    return all(abs(p - q) <= tol for p, q in zip(a, b))


def contrast(path, x, y, w, h, text, name):
    W, H, px = read(path, x, y, w, h)
    t = hexc(text)
    glyph = [near(p, t) for p in px]
    rim = Counter()
    for j in range(H):
        for i in range(W):
            if not glyph[j * W + i]:
                continue
            for dj in (-1, 0, 1):
                for di in (-1, 0, 1):
                    ii, jj = i + di, j + dj
                    if 0 <= ii < W and 0 <= jj < H and not glyph[jj * W + ii]:
                        rim[px[jj * W + ii]] += 1
    if not rim:
        print("%s: no pixels of %s in the region" % (name, text))
        return False
    total = sum(rim.values())
    main, count = rim.most_common(1)[0]
    # Anti-aliased edges blend text and rim; the rim colour that touches most decides.
    worst = min(ratio(t, c) for c, n in rim.items() if n >= total * 0.05)
    r = ratio(t, main)
    print("%s: text #%02x%02x%02x on #%02x%02x%02x (%d%% of what touches it): %.1f:1, "
          "worst common neighbour %.1f:1" % ((name,) + t + main + (100 * count // total, r, worst)))
    return worst >= 4.5


def pixels(path, x, y, w, h):
    W, H, px = read(path, x, y, w, h)
    runs = Counter()
    for j in range(H):
        row = px[j * W:(j + 1) * W]
        start = 0
        for i in range(1, W + 1):
            if i == W or row[i] != row[start]:
                if start > 0 and i < W:  # runs cut by the region's edge say nothing
                    runs[i - start] += 1
                start = i
    g = 0
    for n in runs:
        g = math.gcd(g, n)
    print("runs (length: count): %s" % ", ".join("%d: %d" % kv for kv in sorted(runs.items())[:12]))
    print("art pixel: %d screen pixels (gcd of %d runs)" % (g, sum(runs.values())))
    return g


def colour(path, hexes):
    W, H, px = read(path)
    want = [hexc(h) for h in hexes]
    n = sum(1 for p in px if p in want)
    print("%s: %d pixels of %s" % (path, n, " ".join(hexes)))
    return n


def main(argv):
    if len(argv) >= 8 and argv[1] == "contrast":
        x, y, w, h = map(int, argv[3:7])
        ok = contrast(argv[2], x, y, w, h, argv[7], argv[8] if len(argv) > 8 else argv[7])
        return 0 if ok else 1
    if len(argv) == 7 and argv[1] == "pixels":
        pixels(argv[2], *map(int, argv[3:7]))
        return 0
    if len(argv) >= 4 and argv[1] == "colour":
        return 1 if colour(argv[2], argv[3:]) else 0
    print(__doc__, file=sys.stderr)
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv))
