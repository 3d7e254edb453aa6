#!/usr/bin/env python3
"""Writes the map art: the chapter grounds, the scenery pieces the map composes, the level
icons and their stars, the avatar, the creatures, the saga bar and chapter strip, the glass
slipper, the title logos and intro pieces, and the anniversary party.

    python3 tools/art/maps.py            # writes content/Art/...

The prize icons and the bar's dust bag reuse the power-ups' board icons and the store's dust
bag and heart (content/Art/Hud/Power*.svg, store_*.svg) when those files exist, so a prize looks
the same everywhere; $ART_BORROW names extra folders to look in.

Pieces the code tints (the scenery pieces, glows) are drawn white to grey so the tint reads;
everything else carries its own colours. Light comes from the upper left.
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from svgkit import (Svg, Rng, circle, ellipse, rect, path, poly, num, pts, shade, light, mix, rgb,  # noqa: E402
                    rounded_poly_d, star_d, star_points, heart_d, drop_d, hexagon_points)

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "content", "Art")
OUT = []

GOLD, GOLD_RIM = "#f2c14e", "#b9832a"
CREAM, CREAM_RIM = "#fff3d6", "#d9a441"
NIGHT = "#23306b"
WOOD = "#7a5230"


def save(name, svg):
    OUT.append(svg.write(ROOT, name))


def gloss(s, cx, cy, rx, ry, op=0.35, rot=-20):
    return ellipse(cx, cy, rx, ry, fill="#ffffff", op=op, extra=f'transform="rotate({rot} {num(cx)} {num(cy)})"')


def body_grad(s, c, top=0.28, bottom=0.82):
    return s.lin([(0, light(c, top)), (0.55, c), (1, shade(c, bottom))])


def neutral_grad(s, top="#ffffff", bottom="#c4c4c4"):
    return s.lin([(0, top), (1, bottom)], 0, 0, 0.35, 1)


# ================================================================ level icons and stars

def level_icon(name, size, face, rim, locked=False, current=False):
    s = Svg(size, size)
    cx, cy = size / 2, size / 2 - 4
    R = size / 2 - 8
    depth = 7
    # Depth under the coin, then the rim, then the face.
    s.add(circle(cx, cy + depth, R, fill=shade(face, 0.55), stroke=shade(face, 0.4), sw=4))
    s.add(circle(cx, cy, R, fill=s.lin([(0, "#ffffff"), (0.6, rim), (1, shade(rim, 0.8))]), stroke=shade(face, 0.42), sw=4))
    fr = R * 0.8
    s.add(circle(cx, cy + 3, fr, fill=shade(face, 0.7), op=0.6))
    s.add(circle(cx, cy, fr, fill=s.lin([(0, light(face, 0.42)), (0.5, face), (1, shade(face, 0.8))]), stroke=shade(face, 0.72), sw=3))
    # A soft lighter band under the number, and the gloss.
    s.add(ellipse(cx, cy + fr * 0.45, fr * 0.62, fr * 0.3, fill=shade(face, 0.88), op=0.45))
    s.add(gloss(s, cx - fr * 0.32, cy - fr * 0.52, fr * 0.5, fr * 0.24, 0.45))
    s.add(circle(cx - R * 0.62, cy - R * 0.56, R * 0.07, fill="#ffffff", op=0.8))
    if current:
        for a, rr in ((-40, 0.16), (150, 0.11), (60, 0.09)):
            x = cx + math.cos(math.radians(a)) * R * 0.98
            y = cy + math.sin(math.radians(a)) * R * 0.98
            s.add(path(star_d(x, y, R * rr * 1.4, 0.32, 4, 1), fill="#ffffff", stroke=shade(rim, 0.7), sw=2))
    save(name, s)


def star_path(cx, cy, r, rnd=None):
    return star_d(cx, cy, r, 0.48, 5, rnd if rnd is not None else r * 0.12)


def gold_star(s, cx, cy, r, fill=GOLD, rim=GOLD_RIM, sw=None):
    sw = sw or max(2.5, r * 0.14)
    out = [path(star_path(cx, cy + r * 0.08, r), fill=shade(rim, 0.8), op=0.5),
           path(star_path(cx, cy, r), fill=s.lin([(0, light(fill, 0.45)), (0.6, fill), (1, shade(fill, 0.85))]), stroke=rim, sw=sw),
           path(star_d(cx - r * 0.05, cy - r * 0.05, r * 0.5, 0.48, 5, r * 0.05), fill="#ffffff", op=0.3),
           gloss(s, cx - r * 0.2, cy - r * 0.35, r * 0.28, r * 0.14, 0.5)]
    return "".join(out)


def stars_pill(n):
    w = [80, 125, 170][n - 1]
    s = Svg(w, 55)
    s.add(rect(2, 2, w - 4, 51, 25.5, fill="#463060", op=0.62, stroke="#2a1c3c", sw=2.5))
    s.add(rect(5, 5, w - 10, 20, 10, fill="#ffffff", op=0.1))
    for i in range(n):
        cx = w / 2 + (i - (n - 1) / 2) * 43
        s.add(gold_star(s, cx, 29, 21, "#ffd628"))
    save(f"Saga/Stars{n}", s)


# ================================================================ tinted scenery pieces

# The road's band pieces: length along the path (a step and the overlap at both ends) and width,
# in world units, in this many turns over half a circle (a band turned half round is the same).
ROAD_BAND = (0.51, 1.3)
ROAD_TURNS = 24


def road_band_box(k):
    a = math.radians(k * 180 / ROAD_TURNS)
    c, sn = abs(math.cos(a)), abs(math.sin(a))
    L, W = ROAD_BAND
    return round(L * c + W * sn + 0.02, 2), round(L * sn + W * c + 0.02, 2)


def scenery_pieces():
    # Blob: hills, road stones, pond highlights; soft edge, no outline.
    s = Svg(100, 100)
    s.add(circle(50, 50, 49, fill=s.rad([(0, "#ffffff"), (0.72, "#f6f6f6"), (0.93, "#e2e2e2"), (1, "#d0d0d0")], 0.42, 0.4, 0.6)))
    save("Map/Blob", s)
    # Road/BandNN: one piece of the road's ribbon, turned NN x 7.5 degrees (counter-clockwise on
    # screen) inside a box of its own, so the map lays it upright, as a plain copy: a bed lighter
    # along its middle between two darker edges. The pieces overlap at their ends along the path.
    # Tinted by the chapter's road colour.
    for k in range(ROAD_TURNS):
        w, h = road_band_box(k)
        s = Svg(w * 100, h * 100)
        L, W = ROAD_BAND[0] * 100, ROAD_BAND[1] * 100
        x0, y0 = -L / 2, -W / 2
        parts = [rect(x0, y0, L, W, fill="#8a8a8a"), rect(x0, y0 + 4, L, W - 8, fill="#6e6e6e"),
                 rect(x0, y0 + 13, L, W - 26, fill=s.lin([(0, "#e4e4e4"), (0.18, "#f7f7f7"), (0.5, "#ffffff"),
                                                          (0.82, "#f7f7f7"), (1, "#e4e4e4")])),
                 rect(x0, y0 + 14, L, 3, fill="#ffffff", op=0.7), rect(x0, y0 + W - 17, L, 3, fill="#000000", op=0.07)]
        s.add('<g transform="translate(%s %s) rotate(%s)">%s</g>' % (num(w * 50), num(h * 50), num(-k * 180 / ROAD_TURNS),
                                                                    "".join(parts)))
        save("Map/Road/Band%02d" % k, s)
    # RoadStone: a pebble set in the road, lit from the upper left. Tinted by the road's light colour.
    s = Svg(30, 24)
    d = "M4,13 C3,6 9,2 16,2.5 C23,3 27.5,7 27,13 C26.5,19 21,22 14.5,21.5 C8,21 4.5,18.5 4,13 Z"
    s.add(path(d, fill=s.lin([(0, "#ffffff"), (1, "#c4c4c4")], 0.2, 0, 0.8, 1), stroke="#7a7a7a", sw=2.2))
    s.add(ellipse(12.5, 8.5, 5.5, 2.6, fill="#ffffff", op=0.75, extra='transform="rotate(-15 12.5 8.5)"'))
    save("Map/RoadStone", s)
    # BlobSheen: canopies, ponds, puffs: shaded ball with a light cap and an outline.
    s = Svg(100, 100)
    s.add(circle(50, 50, 46, fill=s.rad([(0, "#ffffff"), (0.5, "#f2f2f2"), (0.85, "#cdcdcd"), (1, "#b0b0b0")], 0.4, 0.36, 0.68), stroke="#8c8c8c", sw=4))
    s.add(ellipse(40, 34, 24, 15, fill="#ffffff", op=0.6, extra='transform="rotate(-25 40 34)"'))
    save("Map/BlobSheen", s)
    # Cone: pines, mountains, snow caps: two facets, lit from the left.
    s = Svg(100, 100)
    tri = [(50, 4), (96, 92), (4, 92)]
    d = rounded_poly_d(tri, 9)
    clip = s.clip(f'<path d="{d}"/>')
    s.add(path(d, fill="#f4f4f4"))
    s.add(f'<g clip-path="{clip}">' + poly([(50, 0), (100, 0), (100, 100), (58, 100)], fill="#c8c8c8") +
          path("M0,80 Q25,74 50,82 Q75,90 100,80 L100,100 L0,100 Z", fill="#b4b4b4", op=0.6) + "</g>")
    s.add(path(d, stroke="#8c8c8c", sw=4))
    save("Map/Cone", s)
    # Gem: crystals: a diamond cut into facets.
    s = Svg(100, 100)
    s.add(poly([(50, 3), (96, 50), (50, 97), (4, 50)], fill="#e8e8e8"))
    s.add(poly([(50, 3), (50, 97), (4, 50)], fill="#ffffff"))
    s.add(poly([(50, 3), (96, 50), (50, 97)], fill="#c4c4c4"))
    s.add(poly([(50, 24), (74, 50), (50, 76), (26, 50)], fill="#f2f2f2", op=0.7))
    s.add(poly([(50, 3), (96, 50), (50, 97), (4, 50)], stroke="#8c8c8c", sw=4))
    s.add(poly([(36, 22), (44, 14), (32, 42), (24, 44)], fill="#ffffff", op=0.9))
    save("Map/Gem", s)
    # Leaf: palm leaves: a drop with a midrib and a darker side.
    s = Svg(100, 100)
    d = drop_d(8, 4, 84, 92)
    clip = s.clip(f'<path d="{d}"/>')
    s.add(path(d, fill="#f0f0f0"))
    s.add(f'<g clip-path="{clip}">' + rect(50, 0, 50, 100, fill="#c8c8c8") + "</g>")
    s.add(path("M50,94 Q48,50 50,10", stroke="#9a9a9a", sw=3.5))
    for y in (30, 48, 66):
        s.add(path(f"M50,{y + 10} L28,{y}", stroke="#b0b0b0", sw=2.5))
        s.add(path(f"M50,{y + 10} L72,{y}", stroke="#a0a0a0", sw=2.5))
    s.add(path(d, stroke="#8c8c8c", sw=4))
    save("Map/Leaf", s)
    # Petal: flowers: five round petals round a lighter heart; no outline.
    s = Svg(100, 100)
    for i in range(5):
        a = math.radians(-90 + i * 72)
        x, y = 50 + math.cos(a) * 25, 52 + math.sin(a) * 25
        s.add(circle(x, y, 21, fill=s.rad([(0, "#ffffff"), (1, "#d6d6d6")], 0.4, 0.35, 0.65)))
    s.add(circle(50, 52, 14, fill="#9c9c9c"))
    s.add(circle(50, 52, 10, fill="#c8c8c8"))
    s.add(circle(46, 48, 4, fill="#ffffff", op=0.8))
    save("Map/Petal", s)
    # Pill: trunks, road dashes, cacti, wheat, coral. Sliced, so a stretched pill keeps round
    # ends and an even outline.
    s = Svg(100, 100, (48, 48, 48, 48))
    s.add(rect(4, 4, 92, 92, 46, fill=s.lin([(0, "#ffffff"), (0.6, "#ececec"), (1, "#bdbdbd")], 0, 0, 1, 0.2), stroke="#8c8c8c", sw=4))
    save("Map/Pill", s)
    # PillSheen: hedges: a leafy roll with a light top.
    s = Svg(100, 100, (48, 48, 48, 48))
    s.add(rect(4, 4, 92, 92, 46, fill=s.lin([(0, "#ffffff"), (0.5, "#ebebeb"), (1, "#b0b0b0")]), stroke="#8c8c8c", sw=4))
    s.add(rect(16, 12, 56, 22, 11, fill="#ffffff", op=0.55))
    save("Map/PillSheen", s)
    # Ripple: water rings and lollipop swirls.
    s = Svg(100, 100)
    s.add(circle(50, 50, 45, stroke="#ffffff", sw=9))
    s.add(path("M14,38 A38,38 0 0 1 38,13", stroke="#ffffff", sw=4, op=0.9))
    s.add(circle(50, 50, 45, stroke="#d8d8d8", sw=2, op=0.7, extra='stroke-dasharray="30 40"'))
    save("Map/Ripple", s)
    # Rock: a boulder with a lit top facet.
    s = Svg(100, 100)
    out = [(8, 62), (20, 26), (46, 10), (78, 16), (95, 48), (86, 84), (50, 94), (16, 86)]
    d = rounded_poly_d(out, 8)
    clip = s.clip(f'<path d="{d}"/>')
    s.add(path(d, fill="#d8d8d8"))
    s.add(f'<g clip-path="{clip}">' + poly([(0, 55), (30, 40), (62, 46), (100, 36), (100, 100), (0, 100)], fill="#b2b2b2") +
          poly([(20, 26), (46, 10), (78, 16), (62, 46), (30, 40)], fill="#f4f4f4") + "</g>")
    s.add(path(d, stroke="#858585", sw=4))
    s.add(path("M62,46 L70,70", stroke="#9a9a9a", sw=3))
    save("Map/Rock", s)
    # Sparkle: a four-point twinkle; particles and night flowers; no outline.
    s = Svg(100, 100)
    s.add(circle(50, 50, 22, fill=s.rad([(0, "#ffffff", 0.9), (1, "#ffffff", 0)])))
    s.add(path(star_d(50, 50, 48, 0.28, 4, 0), fill=s.rad([(0, "#ffffff"), (0.7, "#f4f4f4"), (1, "#cfcfcf")])))
    s.add(circle(50, 50, 8, fill="#ffffff"))
    save("Map/Sparkle", s)


# ================================================================ chapter grounds

# The ground's texture by chapter (the chapter's own scenery stands on top of it).
GROUND_KIND = {0: "grass", 1: "grass", 2: "grass", 3: "autumn", 4: "sand", 5: "snow", 6: "candy", 7: "dusk",
               8: "grass", 9: "sand", 10: "grass", 11: "blossom", 12: "grass", 13: "lavender", 14: "cave",
               15: "wheat", 16: "mist", 17: "reef", 18: "night", 19: "rainbow", 20: "cloud"}


def tuft(x, y, k, col, sw):
    return path(f"M{num(x - 9 * k)},{num(y - 12 * k)} Q{num(x - 5 * k)},{num(y - 3 * k)} {num(x - 2 * k)},{num(y)} "
                f"M{num(x + 1 * k)},{num(y - 17 * k)} Q{num(x + 1 * k)},{num(y - 6 * k)} {num(x + 1 * k)},{num(y)} "
                f"M{num(x + 11 * k)},{num(y - 11 * k)} Q{num(x + 6 * k)},{num(y - 3 * k)} {num(x + 4 * k)},{num(y)}",
                stroke=col, sw=sw)


def ground(name, fill, kind, seed):
    W = 2078
    s = Svg(W, W)
    rng = Rng(seed)
    s.add(rect(0, 0, W, W, fill=fill))
    dark, lite = shade(fill, 0.9), light(fill, 0.16)
    if kind in ("night", "cave", "dusk"):
        lite = light(fill, 0.1)
    M = 120   # nothing reaches the edges, so the halves and chapters join without a seam

    def spot():
        return rng.range(M, W - M), rng.range(M, W - M)

    # Broad soft patches of lighter and darker ground.
    for i in range(16):
        x, y = rng.range(280, W - 280), rng.range(280, W - 280)
        rx, ry = rng.range(110, 160), rng.range(60, 110)
        s.add(ellipse(x, y, rx, ry, fill=lite if i % 2 else dark, op=0.3, extra=f'transform="rotate({num(rng.range(-30, 30))} {num(x)} {num(y)})"'))
    items = []
    tufts = {"grass": 70, "autumn": 50, "blossom": 60, "lavender": 60, "wheat": 60, "mist": 55, "dusk": 55,
             "night": 40, "rainbow": 65, "party": 0, "sand": 0, "snow": 0, "candy": 0, "cave": 0, "reef": 0, "cloud": 0}[kind]
    for _ in range(tufts):
        x, y = spot()
        k = rng.range(1.6, 2.4)
        items.append(tuft(x, y, k, shade(fill, 0.78) if kind not in ("night", "dusk") else shade(fill, 0.7), 4.5))
        if rng.next() < 0.4:
            items.append(tuft(x + 30, y + 6, k * 0.7, light(fill, 0.25), 3.5))
    # Little dots: daisies, pebbles, sparkles, sprinkles, by kind.
    if kind in ("grass", "rainbow", "blossom", "lavender"):
        dot = {"grass": "#ffffff", "rainbow": "#fff07a", "blossom": "#ffd6e8", "lavender": "#b48ee6"}[kind]
        for _ in range(28):
            x, y = spot()
            r = rng.range(5, 7)
            for i in range(5):
                a = math.radians(i * 72 + 18)
                items.append(circle(x + math.cos(a) * r, y + math.sin(a) * r, r * 0.75, fill=dot, op=0.9))
            items.append(circle(x, y, r * 0.6, fill="#ffd84a" if kind != "lavender" else "#ffffff"))
    if kind == "autumn":
        for _ in range(45):
            x, y = spot()
            c = ["#e8792a", "#cc4a2a", "#f2b23a"][int(rng.next() * 3)]
            items.append(ellipse(x, y, 11, 6, fill=c, op=0.8, extra=f'transform="rotate({num(rng.range(0, 180))} {num(x)} {num(y)})"'))
    if kind in ("sand", "wheat", "reef"):
        for _ in range(34):
            x, y = spot()
            w = rng.range(70, 130)
            c = shade(fill, 0.86) if kind != "reef" else light(fill, 0.25)
            items.append(path(f"M{num(x - w / 2)},{num(y)} Q{num(x - w / 4)},{num(y - 10)} {num(x)},{num(y)} T{num(x + w / 2)},{num(y)}",
                              stroke=c, sw=5, op=0.7))
        for _ in range(40):
            x, y = spot()
            items.append(circle(x, y, rng.range(3, 6), fill=shade(fill, 0.8) if kind != "reef" else light(fill, 0.4), op=0.7))
    if kind == "reef":
        for _ in range(24):
            x, y = spot()
            r = rng.range(6, 14)
            items.append(circle(x, y, r, stroke="#ffffff", sw=3, op=0.55))
            items.append(circle(x - r * 0.35, y - r * 0.35, r * 0.25, fill="#ffffff", op=0.6))
    if kind == "snow":
        for _ in range(30):
            x, y = spot()
            items.append(ellipse(x, y, rng.range(50, 90), rng.range(14, 22), fill="#c8dcf0", op=0.5))
        for _ in range(50):
            x, y = spot()
            items.append(path(star_d(x, y, rng.range(8, 13), 0.3, 4, 0), fill="#ffffff"))
    if kind == "candy":
        cols = ["#ff6fa8", "#7cc8ff", "#ffe36a", "#a98cff", "#8fe39a", "#ffffff"]
        for _ in range(110):
            x, y = spot()
            c = cols[int(rng.next() * len(cols))]
            items.append(rect(x - 12, y - 4, 24, 8, 4, fill=c, op=0.9, extra=f'transform="rotate({num(rng.range(0, 180))} {num(x)} {num(y)})"'))
    if kind in ("night", "dusk", "cave"):
        for _ in range(55 if kind != "cave" else 30):
            x, y = spot()
            items.append(path(star_d(x, y, rng.range(6, 11), 0.3, 4, 0), fill="#fff4b0", op=rng.range(0.5, 0.9)))
    if kind == "cave":
        for _ in range(22):
            x, y = spot()
            items.append(path(f"M{num(x)},{num(y)} l{num(rng.range(20, 40))},{num(rng.range(-20, 20))} l{num(rng.range(15, 35))},{num(rng.range(-10, 25))}",
                              stroke=shade(fill, 0.7), sw=5))
        for _ in range(40):
            x, y = spot()
            items.append(ellipse(x, y, rng.range(8, 16), rng.range(6, 10), fill=light(fill, 0.2), op=0.7))
    if kind == "mist":
        for _ in range(14):
            x, y = rng.range(300, W - 300), rng.range(300, W - 300)
            rx, ry = rng.range(120, 200), rng.range(24, 40)
            for f in (1.0, 0.75, 0.5):
                items.append(ellipse(x, y, rx * f, ry * f, fill="#ffffff", op=0.12))
    if kind == "cloud":
        for _ in range(18):
            x, y = rng.range(260, W - 260), rng.range(260, W - 260)
            k = rng.range(0.8, 1.5)
            for dx, dy, r in ((-50, 10, 38), (0, -8, 52), (52, 8, 40), (0, 22, 44)):
                items.append(circle(x + dx * k, y + dy * k, r * k, fill="#ffffff", op=0.5))
        for _ in range(30):
            x, y = spot()
            items.append(path(star_d(x, y, 9, 0.3, 4, 0), fill="#ffffff", op=0.9))
    if kind == "party":
        cols = ["#ff5a8c", "#ffd24a", "#7cc8ff", "#8fe39a", "#ffffff", "#ff9a3c"]
        for _ in range(90):
            x, y = spot()
            c = cols[int(rng.next() * len(cols))]
            if rng.next() < 0.5:
                items.append(rect(x - 10, y - 5, 20, 10, 2, fill=c, op=0.85, extra=f'transform="rotate({num(rng.range(0, 180))} {num(x)} {num(y)})"'))
            else:
                items.append(circle(x, y, 6, fill=c, op=0.85))
        for _ in range(16):
            x, y = spot()
            c = cols[int(rng.next() * len(cols))]
            items.append(path(f"M{num(x)},{num(y)} q15,-20 30,0 t30,0 t30,0", stroke=c, sw=6, op=0.8))
    s.add("<g>" + "".join(items) + "</g>")
    save(name, s)


def grounds():
    import json
    looks = json.load(open(os.path.join(ROOT, "..", "Looks", "MapScenery.json")))["sprites"]
    for c in range(21):
        for half in ("Top", "Bottom"):
            n = f"Map/Chapter{c:02d}_{half}"
            ground(n, looks[n]["fill"], GROUND_KIND[c], c * 2 + (half == "Top") + 7)
    # the party map's two halves meet across the middle of the screen: one ground colour for both
    ground("Map/Anniversary_Top", "#be90e1", "party", 91)
    ground("Map/Anniversary_Bottom", "#be90e1", "party", 92)


# ================================================================ the map's own pieces

def glow(name, w, h, color, alpha):
    s = Svg(w, h)
    a = alpha
    s.add(ellipse(w / 2, h / 2, w / 2, h / 2, fill=s.rad([(0, color, a), (0.25, color, a * 0.56), (0.5, color, a * 0.25),
                                                         (0.75, color, a * 0.06), (1, color, 0)])))
    save(name, s)


def question_mark(cx, cy, k, col, sw):
    return (path(f"M{num(cx - 16 * k)},{num(cy - 14 * k)} C{num(cx - 16 * k)},{num(cy - 36 * k)} {num(cx + 18 * k)},{num(cy - 36 * k)} "
                 f"{num(cx + 18 * k)},{num(cy - 15 * k)} C{num(cx + 18 * k)},{num(cy - 2 * k)} {num(cx)},{num(cy - 2 * k)} {num(cx)},{num(cy + 12 * k)}",
                 stroke=col, sw=sw) + circle(cx, cy + 28 * k, sw * 0.62, fill=col))


def map_pieces():
    # The avatar: a rose map pin, a white frame round the bird.
    s = Svg(56, 72)
    d = drop_d(4, 3, 48, 66)
    s.add(path(d, fill=s.lin([(0, "#ff8ab4"), (0.6, "#ff5a96"), (1, "#d8336f")]), stroke="#ffffff", sw=4))
    s.add(circle(28, 26, 15, fill="#ffffff", op=0.9))
    s.add(gloss(s, 17, 14, 8, 4, 0.45))
    save("Saga/AvatarPin", s)
    s = Svg(60, 60)
    s.add(circle(30, 30, 24, stroke="#d9a441", sw=12))
    s.add(circle(30, 30, 24, stroke=s.lin([(0, "#ffffff"), (1, "#e4e4ee")]), sw=8))
    s.add(path("M12,22 A20,20 0 0 1 26,9", stroke="#ffffff", sw=3))
    save("Saga/AvatarFrame", s)
    # The bird on the avatar, in parts the template puts together.
    s = Svg(32, 28)
    s.add(ellipse(16, 14, 14, 12, fill=s.lin([(0, "#a8dcff"), (0.6, "#78c8ff"), (1, "#4a9ee0")]), stroke="#2f6fae", sw=2))
    s.add(ellipse(19, 18, 8, 6, fill="#e8f6ff"))
    s.add(ellipse(11, 8, 5, 2.5, fill="#ffffff", op=0.5))
    save("Saga/BirdBody", s)
    s = Svg(12, 20)
    s.add(path(drop_d(1.5, 1.5, 9, 17), fill=s.lin([(0, "#6fb0f0"), (1, "#2f6fc0")]), stroke="#234f8c", sw=1.6))
    s.add(path("M6,5 L6,14", stroke="#9fd0ff", sw=1.2))
    save("Saga/BirdWing", s)
    s = Svg(6, 6)
    s.add(circle(3, 3, 2.7, fill="#1e1e32"))
    s.add(circle(2.2, 2.1, 0.9, fill="#ffffff"))
    save("Saga/BirdEye", s)
    s = Svg(10, 10)
    s.add(path(rounded_poly_d([(5, 1), (9, 9), (1, 9)], 1.2), fill=s.lin([(0, "#ffd060"), (1, "#f08a18")]), stroke="#b0600c", sw=1.2))
    save("Saga/BirdBeak", s)
    # The padlock of a locked level.
    s = Svg(62, 50)
    s.add(rect(3, 3, 56, 44, 10, fill=s.lin([(0, "#ffe27a"), (0.55, "#fac83c"), (1, "#d99a1e")]), stroke="#96641e", sw=3))
    s.add(rect(8, 7, 40, 9, 4.5, fill="#ffffff", op=0.4))
    s.add(path("M31,18 m-6,0 a6,6 0 1 1 12,0 a6,6 0 0 1 -3,5.2 l1.5,10 h-9 l1.5,-10 a6,6 0 0 1 -3,-5.2 Z", fill="#6b4514"))
    save("Saga/PadlockBody", s)
    s = Svg(42, 52)
    d = "M8,50 L8,22 A13,13 0 0 1 34,22 L34,50"
    s.add(path(d, stroke="#3e4050", sw=11))
    s.add(path(d, stroke=s.lin([(0, "#c8cad8"), (1, "#7c7f94")], 0, 0, 1, 0), sw=6))
    s.add(path("M11,24 A10,10 0 0 1 19,12", stroke="#ffffff", sw=2, op=0.8))
    save("Saga/PadlockShackle", s)
    # Coming soon: a pumpkin with a question mark in a warm glow.
    s = Svg(190, 170)
    s.add(path("M92,30 C90,18 96,8 108,6 L112,14 C104,16 101,22 102,32 Z", fill="#5a9a34", stroke="#2f5e1a", sw=4))
    body = s.lin([(0, "#ffb45a"), (0.55, "#ff8c1e"), (1, "#d9650c")])
    for cx, rx in ((52, 44), (138, 44), (72, 44), (118, 44), (95, 46)):
        s.add(ellipse(cx, 98, rx, 66, fill=body, stroke="#96460a", sw=4))
    s.add(path("M95,36 Q86,98 95,160 M95,36 Q104,98 95,160", stroke="#c25a0c", sw=3, op=0.7))
    s.add(gloss(s, 62, 62, 18, 9, 0.35, -50))
    s.add(question_mark(95, 96, 1.35, "#96460a", 20))
    s.add(question_mark(95, 92, 1.35, "#fff6c8", 14))
    save("Saga/ComingSoonPumpkin", s)
    glow("Saga/ComingSoonGlow", 320, 320, "#ffe678", 0.67)
    glow("Saga/FlashGlow", 100, 100, "#ffffff", 1)
    glow("Saga/SlipperGlow", 280, 280, "#dff3ff", 0.8)
    # A road waypoint (editor marker; level icons stand over it).
    s = Svg(40, 40)
    s.add(circle(20, 20, 16, fill="#ffffff", op=0.35, stroke="#ffffff", sw=3))
    save("Saga/ControlPoint", s)
    # The arrow that points at the player's place. The map turns it half round to point down,
    # so it is drawn pointing down, lit from the upper left, and stored turned over.
    s = Svg(100, 110)
    d = rounded_poly_d([(50, 105), (95, 52), (68, 52), (68, 6), (32, 6), (32, 52), (5, 52)], 6)
    arrow = [path(d, fill=s.lin([(0, "#ff8a7a"), (0.5, "#ff5050"), (1, "#c82a3a")]), stroke="#ffffff", sw=6),
             rect(38, 12, 10, 40, 5, fill="#ffffff", op=0.35),
             path(rounded_poly_d([(24, 60), (48, 60), (48, 86)], 4), fill="#ffffff", op=0.25)]
    s.add('<g transform="rotate(180 50 55)">' + "".join(arrow) + "</g>")
    save("Saga/TSYArrow", s)
    slipper()


def slipper():
    s = Svg(120, 160)
    shoe = ("M6,92 C4,70 36,54 70,46 C98,48 132,42 154,26 C160,38 158,54 152,64 "
            "L147,104 C147,108 139,108 139,104 L136,72 C112,74 82,100 50,102 C30,103 10,102 6,92 Z")
    hole = "M70,46 C98,38 132,28 154,26 C134,46 100,56 70,46 Z"
    glass = s.lin([(0, "#f4fcff"), (0.4, "#b4e0ff"), (1, "#5aa6e0")])
    bow = [path("M44,58 C34,44 24,52 30,62 C34,68 40,64 44,58 Z M44,58 C56,46 64,56 56,64 C52,68 46,64 44,58 Z",
                fill=s.lin([(0, "#fff0a8"), (1, "#f2b83a")]), stroke="#b9832a", sw=2.5),
           circle(44, 59, 5, fill="#f2c14e", stroke="#b9832a", sw=2),
           circle(42.5, 57.5, 1.6, fill="#ffffff")]
    g = [path(shoe, stroke="#3a78bc", sw=9),
         path(shoe, fill=glass, stroke="#ffffff", sw=4),
         path(hole, fill=s.lin([(0, "#4f8fcc"), (1, "#9ed2f4")]), stroke="#ffffff", sw=3),
         path("M16,88 C20,76 34,68 50,64", stroke="#ffffff", sw=5, op=0.9),
         path("M62,94 C84,90 112,78 130,76", stroke="#ffffff", sw=3.5, op=0.6),
         path("M150,36 C152,46 150,56 146,62", stroke="#ffffff", sw=3.5, op=0.8),
         path("M143,76 L142,100", stroke="#ffffff", sw=2.5, op=0.7)] + bow + [
         path(star_d(110, 58, 8, 0.3, 4, 0), fill="#ffffff"),
         path(star_d(20, 80, 5, 0.3, 4, 0), fill="#ffffff", op=0.9)]
    # Side view, toe to the left; the spinner turns it.
    s.add('<g transform="translate(60 80) rotate(-6) scale(0.75) translate(-81 -66)">' + "".join(g) + "</g>")
    save("Saga/Slipper", s)


# ================================================================ the saga bar and the chapter strip

def round_button(s, cx, cy, r, fill, rim, depth=6):
    """A glossy round button: depth under it, a rimmed face, a gloss."""
    out = [circle(cx, cy + depth, r, fill=shade(fill, 0.6), stroke=rim, sw=4),
           circle(cx, cy, r, fill=s.lin([(0, light(fill, 0.4)), (0.55, fill), (1, shade(fill, 0.82))]), stroke=rim, sw=4),
           circle(cx, cy, r * 0.8, stroke=light(fill, 0.3), sw=max(2, r * 0.05), op=0.6),
           gloss(s, cx - r * 0.3, cy - r * 0.5, r * 0.5, r * 0.22, 0.45)]
    return "".join(out)


def dust_bag(s, cx, cy, k):
    """A little purple pouch of fairy dust, tied, with sparkles over it."""
    bag = (f"M{num(cx - 14 * k)},{num(cy - 20 * k)} C{num(cx - 40 * k)},{num(cy - 8 * k)} {num(cx - 40 * k)},{num(cy + 30 * k)} "
           f"{num(cx)},{num(cy + 30 * k)} C{num(cx + 40 * k)},{num(cy + 30 * k)} {num(cx + 40 * k)},{num(cy - 8 * k)} {num(cx + 14 * k)},{num(cy - 20 * k)} Z")
    out = [path(bag, fill=s.lin([(0, "#f3e2ff"), (0.5, "#d7b4ff"), (1, "#9e6fdc")]), stroke="#5f32a0", sw=3.5 * k),
           path(f"M{num(cx - 16 * k)},{num(cy - 22 * k)} L{num(cx - 22 * k)},{num(cy - 34 * k)} Q{num(cx)},{num(cy - 28 * k)} {num(cx + 22 * k)},{num(cy - 34 * k)} L{num(cx + 16 * k)},{num(cy - 22 * k)} Z",
                fill="#e9d6ff", stroke="#5f32a0", sw=3 * k),
           path(f"M{num(cx - 17 * k)},{num(cy - 20 * k)} Q{num(cx)},{num(cy - 14 * k)} {num(cx + 17 * k)},{num(cy - 20 * k)}", stroke="#f2c14e", sw=5 * k),
           path(star_d(cx, cy + 6 * k, 13 * k, 0.4, 4, 0), fill="#ffffff"),
           path(star_d(cx + 26 * k, cy - 32 * k, 8 * k, 0.35, 4, 0), fill="#fff4b0"),
           path(star_d(cx - 28 * k, cy - 30 * k, 5 * k, 0.35, 4, 0), fill="#ffffff"),
           ellipse(cx - 14 * k, cy - 4 * k, 8 * k, 5 * k, fill="#ffffff", op=0.45)]
    return "".join(out)


def saga_menu():
    # Lives: a big glossy heart (the count is written on it).
    s = Svg(150, 150)
    s.add(path(heart_d(6, 14, 138, 130), fill="#8c1e37", op=0.6))
    s.add(path(heart_d(6, 6, 138, 130), fill=s.lin([(0, "#ff8a9c"), (0.5, "#f0506e"), (1, "#c22a48")]), stroke="#8c1e37", sw=5))
    s.add(path(heart_d(22, 20, 106, 100), stroke="#ff9aae", sw=3, op=0.6))
    s.add(gloss(s, 42, 38, 20, 11, 0.5, -35))
    save("SagaMenu/Lives", s)
    # Fairy dust: a purple button with the dust pouch.
    s = Svg(150, 150)
    s.add(round_button(s, 75, 71, 64, "#b978f5", "#5f32a0"))
    bag = borrowed("store_dust_bag", "b")
    if bag:
        s.add(circle(75, 71, 48, fill=s.lin([(0, "#f6eeff"), (1, "#d9c2fa")]), stroke="#8a55cc", sw=3))
        nest(s, bag, 27, 14, 96, 112)
    else:
        s.add(dust_bag(s, 75, 76, 1.25))
    save("SagaMenu/Dust", s)
    # The stars button and the round offer buttons (a star or a glyph is laid on them).
    s = Svg(150, 150)
    s.add(round_button(s, 75, 71, 64, "#ffe15a", "#b48214"))
    s.add(circle(75, 71, 44, fill="#e0a624", op=0.45))
    save("SagaMenu/Stars", s)
    s = Svg(150, 150)
    s.add(round_button(s, 75, 71, 64, "#fcc83c", "#aa6914"))
    s.add(circle(75, 73, 46, fill=s.lin([(0, "#e88a1e"), (1, "#f6a935")]), stroke="#c27418", sw=3))
    s.add(gloss(s, 58, 40, 28, 10, 0.3))
    save("SagaMenu/Round", s)
    # The daily wheel's button: a little wheel of gold and purple slices with its pointer.
    s = Svg(150, 150)
    s.add(round_button(s, 75, 71, 64, "#fcc83c", "#aa6914"))
    cx, cy, r = 75, 74, 44
    for i in range(8):
        a0, a1 = math.radians(i * 45 - 90 - 22.5), math.radians(i * 45 - 90 + 22.5)
        d = (f"M{num(cx)},{num(cy)} L{num(cx + r * math.cos(a0))},{num(cy + r * math.sin(a0))} "
             f"A{num(r)},{num(r)} 0 0 1 {num(cx + r * math.cos(a1))},{num(cy + r * math.sin(a1))} Z")
        s.add(path(d, fill="#ffc446" if i % 2 == 0 else "#7850c8"))
    s.add(circle(cx, cy, r, stroke="#a05a14", sw=5))
    s.add(circle(cx, cy, 11, fill=s.lin([(0, "#fff0b4"), (1, "#e0a624")]), stroke="#a05a14", sw=3))
    s.add(path(f"M{num(cx - 10)},{num(cy - r - 10)} L{num(cx + 10)},{num(cy - r - 10)} L{num(cx)},{num(cy - r + 8)} Z",
               fill="#e8404a", stroke="#8a1a22", sw=3))
    s.add(gloss(s, 58, 40, 28, 10, 0.3))
    save("SagaMenu/Spin", s)
    # The counter pill beside the dust button.
    s = Svg(260, 90, (44, 40, 44, 40))
    s.add(rect(3, 3, 254, 84, 42, fill="#232850", op=0.8))
    s.add(rect(3, 3, 254, 84, 42, stroke="#ffd778", sw=5))
    s.add(rect(14, 10, 232, 22, 11, fill="#ffffff", op=0.12))
    save("SagaMenu/Pill", s)
    # The chapter strip behind the chapter buttons.
    s = Svg(1290, 135, (64, 60, 64, 60))
    s.add(rect(4, 4, 1282, 127, 60, fill=s.lin([(0, "#2c2c56"), (1, "#15152c")]), op=0.72))
    s.add(rect(4, 4, 1282, 127, 60, stroke="#ffd778", sw=5, op=0.85))
    s.add(rect(12, 12, 1266, 111, 54, stroke="#ffffff", sw=2, op=0.15))
    save("SagaMenu/Strip", s)
    # The same strip standing upright, for the bar's side column.
    s = Svg(290, 730, (64, 60, 64, 60))
    s.add(rect(4, 4, 282, 722, 60, fill=s.lin([(0, "#2c2c56"), (1, "#15152c")]), op=0.72))
    s.add(rect(4, 4, 282, 722, 60, stroke="#ffd778", sw=5, op=0.85))
    s.add(rect(12, 12, 266, 706, 54, stroke="#ffffff", sw=2, op=0.15))
    save("SagaMenu/StripTall", s)
    # The chapter buttons.
    for name, fill, rim in (("Chapter", "#fcc83c", "#aa6914"), ("ChapterLocked", "#969baf", "#5d6276"),
                            ("ChapterSelected", "#ff78b4", "#a83a6e"), ("ChapterLockedSelected", "#be96c8", "#76508a")):
        # Drawn on a 90 grid, shown at 72: the selected disc grows by a third at run time and
        # still keeps clear of its neighbours and inside the strip.
        s = Svg(72, 72)
        s.add('<g transform="scale(0.8)">')
        sel = "Selected" in name
        if sel:
            s.add(circle(45, 44, 43, fill="#fff08c"))
        r = 36 if sel else 38
        s.add(circle(45, 48, r, fill=shade(fill, 0.6), stroke=rim, sw=3.5))
        s.add(circle(45, 44, r, fill=s.lin([(0, light(fill, 0.4)), (0.55, fill), (1, shade(fill, 0.82))]), stroke=rim, sw=3.5))
        s.add(gloss(s, 34, 28, 17, 7, 0.45))
        if "Locked" in name:
            # A small padlock tucked at the lower right.
            s.add(path("M62,66 L62,60 A6,6 0 0 1 74,60 L74,66", stroke="#4a4e60", sw=4))
            s.add(rect(58, 64, 20, 16, 4, fill="#e8e8f0", stroke="#4a4e60", sw=2.5))
        s.add("</g>")
        save("SagaMenu/" + name, s)
    # The saga switches: wide glossy buttons, a label on top.
    for name, fill, rim in (("Switch", "#5aa5f0", "#2355a0"), ("SwitchBall", "#f08cc8", "#8c326e"),
                            ("SwitchOther", "#f08cc8", "#8c326e"), ("SwitchMain", "#78c846", "#37781e")):
        s = Svg(340, 110, (50, 48, 50, 48))
        s.add(rect(4, 12, 332, 94, 47, fill=shade(fill, 0.6), stroke=rim, sw=4))
        s.add(rect(4, 4, 332, 94, 47, fill=s.lin([(0, light(fill, 0.35)), (0.55, fill), (1, shade(fill, 0.85))]), stroke=rim, sw=4))
        s.add(rect(24, 10, 292, 30, 15, fill="#ffffff", op=0.35))
        save("SagaMenu/" + name, s)
    # The dust tutorial: an arrow and a glow behind the counter.
    s = Svg(90, 80)
    d = rounded_poly_d([(45, 4), (86, 74), (4, 74)], 8)
    s.add(path(d, fill=s.lin([(0, "#fff1a0"), (0.5, "#ffd746"), (1, "#e8a81c")]), stroke="#40200c", sw=4, op=1))
    s.add(path(rounded_poly_d([(45, 16), (66, 54), (24, 54)], 5), fill="#ffffff", op=0.3))
    save("SagaMenu/TutorialArrow", s)
    glow("SagaMenu/TutorialGlow", 340, 130, "#fff299", 0.85)


# ================================================================ the title and the intro

def logos():
    # The big title plaque: gold, ribboned, a cream face for the brown title.
    s = Svg(1000, 240)
    for side in (-1, 1):
        x0 = 500 + side * 420
        tail = [(x0, 82), (x0 + side * 75, 76), (x0 + side * 48, 128), (x0 + side * 75, 182), (x0, 176)]
        s.add(path(rounded_poly_d(tail, 6), fill=s.lin([(0, "#e0683a"), (1, "#a83a22")]), stroke="#7a2a16", sw=6))
    s.add(rect(70, 38, 860, 196, 98, fill="#7a4a16", op=0.5))
    s.add(rect(70, 28, 860, 196, 98, fill=s.lin([(0, "#ffe9a0"), (0.5, "#face60"), (1, "#d89a2a")]), stroke="#965c1e", sw=8))
    s.add(rect(100, 52, 800, 146, 73, fill=s.lin([(0, "#fff8e4"), (1, "#ffe9b8")]), stroke="#c98a30", sw=5))
    s.add(rect(130, 60, 740, 38, 19, fill="#ffffff", op=0.55))
    for x in (160, 840):
        s.add(path(star_d(x, 125, 26, 0.42, 5, 4), fill=s.lin([(0, "#fff3b0"), (1, "#f2c14e")]), stroke="#b9832a", sw=4))
    # A little crown on the top rim.
    crown = [(424, 62), (410, 10), (454, 36), (500, 3), (546, 36), (590, 10), (576, 62)]
    s.add(path(rounded_poly_d(crown, 4), fill=s.lin([(0, "#fff0a8"), (1, "#f2b83a")]), stroke="#965c1e", sw=5))
    for x, y, c in ((411, 12, "#eb3246"), (500, 8, "#328cf0"), (589, 12, "#46c85a")):
        s.add(circle(x, y, 8, fill=c, stroke="#965c1e", sw=2.5))
    s.add(rect(436, 42, 128, 9, 4.5, fill="#ffffff", op=0.45))
    for x, y, r in ((300, 30, 12), (700, 30, 12), (86, 56, 10), (914, 206, 12)):
        s.add(path(star_d(x, y, r, 0.3, 4, 0), fill="#ffffff", stroke="#f2c14e", sw=2))
    s.add(gloss(s, 240, 44, 110, 9, 0.4, -2))
    big = s
    s = Svg(640, 150)
    s.add(rect(14, 16, 612, 128, 64, fill="#1a3f78", op=0.5))
    s.add(rect(14, 8, 612, 128, 64, fill=s.lin([(0, "#b8e6ff"), (0.5, "#78c8f0"), (1, "#3f8ad0")]), stroke="#285aa0", sw=6))
    s.add(rect(36, 26, 568, 92, 46, fill=s.lin([(0, "#4d9be0"), (1, "#2f6fba")]), stroke="#9fd6ff", sw=3))
    s.add(rect(60, 30, 520, 26, 13, fill="#ffffff", op=0.25))
    for x in (62, 578):
        s.add(path(star_d(x, 72, 14, 0.4, 5, 2), fill="#fff3b0", stroke="#b9832a", sw=2.5))
    small = s
    for loc in ("de_DE", "en_US", "es_ES", "es_LA", "fr_FR", "it_IT", "ja_JP", "ko_KR", "pt_BR", "ru_RU", "zh_CN", "zh_TW"):
        save(f"TitleSprites/Logo_{loc}", big)
        save(f"TitleSprites/Small_logo_{loc}", small)


def cut_gem(name, fill, size=110):
    s = Svg(size, size)
    c = size / 2
    outer = hexagon_points(c, c, 50, 46)
    inner = hexagon_points(c, c - 2, 27, 24)
    rim = shade(fill, 0.55)
    s.add(path(rounded_poly_d(hexagon_points(c, c + 4, 50, 46), 6), fill=shade(fill, 0.45), op=0.5))
    s.add(path(rounded_poly_d(outer, 6), fill=fill))
    # Facets between the outer edge and the table, lit from the upper left.
    tones = [0.78, 0.62, 0.72, 1.0, 1.25, 1.12]   # by edge: right-lower, bottom, left-lower, left-upper, top, right-upper
    for i in range(6):
        a, b = outer[i], outer[(i + 1) % 6]
        ia, ib = inner[i], inner[(i + 1) % 6]
        t = tones[i]
        col = shade(fill, t) if t <= 1 else light(fill, t - 1)
        s.add(poly([a, b, ib, ia], fill=col))
    s.add(poly(inner, fill=s.lin([(0, light(fill, 0.45)), (1, fill)])))
    s.add(path(rounded_poly_d(outer, 6), stroke=rim, sw=4.5))
    s.add(poly([(c - 20, c - 20), (c - 6, c - 24), (c - 16, c - 10)], fill="#ffffff", op=0.8))
    s.add(path(star_d(c + 24, c - 26, 8, 0.3, 4, 0), fill="#ffffff"))
    save(name, s)


def intro_pieces():
    for i, col in enumerate(("#ff9628", "#eb3c46", "#a05adc", "#50c85a", "#3c96f0")):
        cut_gem(f"intro_gem_{i}", col)
    s = Svg(50, 50)
    s.add(path(heart_d(3, 3, 44, 44), fill=s.lin([(0, "#ffe0f7"), (0.6, "#ffbef0"), (1, "#f08ad8")]), stroke="#be5aaa", sw=2.5))
    s.add(path(heart_d(12, 10, 26, 26), fill="#fff4fc", op=0.6))
    s.add(path("M25,45 L25,20 M25,30 L14,16 M25,30 L36,16", stroke="#d86ac4", sw=2, op=0.8))
    save("intro_butterfly_wing", s)
    glow("intro_glow", 900, 600, "#9980ff", 0.35)
    glow("intro_wand_trail", 80, 80, "#fff2b2", 0.8)
    s = Svg(30, 30)
    s.add(path(star_d(15, 15, 14, 0.3, 4, 0), fill=s.rad([(0, "#ffffff"), (1, "#fff6c0")]), op=0.9))
    s.add(circle(15, 15, 3, fill="#ffffff"))
    save("intro_star", s)
    # The maker's badge: a white medal with a violet V.
    s = Svg(130, 130)
    s.add(circle(65, 69, 58, fill="#3e2f70", op=0.4))
    s.add(circle(65, 65, 58, fill=s.lin([(0, "#ffffff"), (1, "#dcd6f0")]), stroke="#6e5aaa", sw=5))
    s.add(circle(65, 65, 46, stroke="#b8aee0", sw=3))
    v = "M38,38 L65,96 L92,38"
    s.add(path(v, stroke="#4a3a86", sw=20))
    s.add(path(v, stroke="#8a74d6", sw=12))
    s.add(gloss(s, 48, 32, 24, 9, 0.5))
    save("intro_maker_logo", s)
    s = Svg(16, 220)
    s.add(rect(2, 2, 12, 216, 6, fill=s.lin([(0, "#8a6ab8"), (0.5, "#5a3c82"), (1, "#3a2458")], 0, 0, 1, 0), stroke="#321e50", sw=2))
    for y in (14, 200):
        s.add(rect(1, y, 14, 10, 3, fill="#f2c14e", stroke="#b9832a", sw=1.5))
    s.add(rect(4, 28, 3, 160, 1.5, fill="#ffffff", op=0.35))
    save("intro_wand_stick", s)
    s = Svg(60, 60)
    s.add(gold_star(s, 30, 31, 27, "#ffe66e", "#c89628", 3))
    save("intro_wand_tip", s)


# ================================================================ the title's key art

# The heroine's parts as the board's figure places them (figure units, feet at the origin, y up):
# part, centre, look size, turn (degrees counter-clockwise), in drawing order.
def heroine_parts(wave):
    arm = lambda x, turn: (x, 2.55, turn)  # noqa: E731  shoulder pivot; the picture hangs 0.58 below it
    return [("Shadow", (0, 0.05), (2.0, 0.45), None), ("Hair", (0, 3.4), (2.1, 2.3), None),
            ("Body", (0, 1.35), (2.2, 2.7), None), ("Head", (0, 3.47), (1.7, 1.8), None),
            ("Eyes", (0, 3.43), (0.95, 0.34), None), ("ArmLeft", arm(-0.72, -8), (0.42, 1.3), "arm"),
            ("ArmRight", arm(0.72, wave), (0.42, 1.3), "arm")]


def key_heroine(name="Child", wave=150):
    """The heroine waving, from her board figure's own parts, on a soft light with sparkles."""
    W, H, x0, top = 3.4, 5.2, -1.5, 4.85   # the box in figure units: left edge x0, top edge `top`
    k = 100
    s = Svg(W * k, H * k)
    X = lambda x: (x - x0) * k  # noqa: E731
    Y = lambda y: (top - y) * k  # noqa: E731
    s.add(ellipse(X(0), Y(2.3), 1.6 * k, 2.4 * k, fill=s.rad([(0, "#fff6d8", 0.55), (0.6, "#c8b4ff", 0.18), (1, "#9980ff", 0)])))
    for part, at, size, kind in heroine_parts(wave):
        pic = borrowed("Characters/%s/%s" % (name, part), "k%s" % part.lower())
        if not pic:
            continue
        w, h = size[0] * k, size[1] * k
        if kind == "arm":
            px, py, turn = at
            inner = []
            vb, body = pic
            inner.append('<svg x="%s" y="%s" width="%s" height="%s" viewBox="%s">%s</svg>' % (
                num(-w / 2), num(0.58 * k - h / 2), num(w), num(h), vb, body))
            s.add('<g transform="translate(%s %s) rotate(%s)">%s</g>' % (num(X(px)), num(Y(py)), num(-turn), "".join(inner)))
        else:
            nest(s, pic, X(at[0]) - w / 2, Y(at[1]) - h / 2, w, h)
    for x, y, r in ((-1.2, 4.3, 0.16), (1.25, 4.6, 0.12), (1.45, 2.2, 0.1), (-1.35, 1.4, 0.12)):
        s.add(path(star_d(X(x), Y(y), r * k, 0.3, 4, 0), fill="#fff6c0"))
    save("intro_key_heroine", s)


def key_tiles():
    """The game's tiles in a tumbling heap, big and lit, with a few twinkles."""
    s = Svg(380, 440)
    s.add(ellipse(190, 230, 180, 200, fill=s.rad([(0, "#fff6d8", 0.45), (0.6, "#c8b4ff", 0.15), (1, "#9980ff", 0)])))
    heap = (("Blue", 250, 120, 120, 12), ("Purple", 110, 150, 115, -10), ("White", 215, 235, 100, 8),
            ("Green", 95, 290, 125, 6), ("Red", 265, 330, 135, -8), ("Orange", 170, 385, 95, 0))
    for c, x, y, size, turn in heap:
        pic = borrowed("Board/Tile" + c, "t%s" % c.lower())
        if not pic:
            continue
        vb, body = pic
        s.add('<g transform="rotate(%s %s %s)"><svg x="%s" y="%s" width="%s" height="%s" viewBox="%s">%s</svg></g>' % (
            num(-turn), num(x), num(y), num(x - size / 2), num(y - size / 2), num(size), num(size), vb, body))
    for x, y, r in ((40, 60, 14), (345, 210, 11), (40, 400, 10), (330, 420, 13), (170, 40, 9)):
        s.add(path(star_d(x, y, r, 0.3, 4, 0), fill="#fff6c0"))
    save("intro_key_tiles", s)


# ================================================================ pictures shared with other areas

def borrowed(name, prefix):
    """Another area's picture of the same thing (a power-up's board icon, the store's heart), so
    a prize looks the same everywhere. Looked up in content/Art, then in the folders of
    $ART_BORROW (colon-separated); None when it is not there."""
    import re
    for d in [ROOT] + [x for x in os.environ.get("ART_BORROW", "").split(":") if x]:
        f = os.path.join(d, name + ".svg")
        if not os.path.exists(f):
            continue
        text = open(f).read()
        m = re.search(r'<svg[^>]*viewBox="([^"]+)"[^>]*>(.*)</svg>', text, re.S)
        if not m or "<text" in m.group(2) or "href" in m.group(2):
            return None
        inner = m.group(2)
        inner = re.sub(r'id="([^"]+)"', lambda k: f'id="{prefix}{k.group(1)}"', inner)
        inner = re.sub(r'url\(#([^)]+)\)', lambda k: f'url(#{prefix}{k.group(1)})', inner)
        return m.group(1), inner
    return None


def nest(s, pic, x, y, w, h):
    vb, inner = pic
    body = "\n".join("    " + ln.strip() for ln in inner.strip().splitlines() if ln.strip())
    s.add(f'<svg x="{num(x)}" y="{num(y)}" width="{num(w)}" height="{num(h)}" viewBox="{vb}">\n{body}\n  </svg>')


# ================================================================ the anniversary party

def digit5(x, y, k):
    return (f"M{num(x + 10 * k)},{num(y - 16 * k)} L{num(x - 8 * k)},{num(y - 16 * k)} L{num(x - 10 * k)},{num(y - 1 * k)} "
            f"C{num(x - 2 * k)},{num(y - 6 * k)} {num(x + 12 * k)},{num(y - 3 * k)} {num(x + 12 * k)},{num(y + 6 * k)} "
            f"C{num(x + 12 * k)},{num(y + 18 * k)} {num(x - 4 * k)},{num(y + 20 * k)} {num(x - 12 * k)},{num(y + 12 * k)}")


def inked(d, ink, col, sw):
    return path(d, stroke=ink, sw=sw + 6) + path(d, stroke=col, sw=sw)


def prize_disc(s, fill, rim="#ffffff"):
    s.add(circle(65, 69, 58, fill=shade(fill, 0.5), op=0.45))
    s.add(circle(65, 65, 58, fill=s.lin([(0, light(fill, 0.4)), (0.55, fill), (1, shade(fill, 0.8))]), stroke=rim, sw=5))
    s.add(circle(65, 65, 49, stroke=shade(fill, 0.75), sw=2.5, op=0.6))
    s.add(gloss(s, 46, 30, 26, 10, 0.4))


def mouse_head(s, cx, cy, k):
    out = []
    for side in (-1, 1):
        out.append(circle(cx + side * 22 * k, cy - 18 * k, 17 * k, fill="#b8b8c4", stroke="#5e5e6e", sw=3 * k))
        out.append(circle(cx + side * 22 * k, cy - 18 * k, 10 * k, fill="#ffb0c8"))
    out.append(ellipse(cx, cy + 4 * k, 26 * k, 23 * k, fill=s.lin([(0, "#e8e8f0"), (1, "#a8a8b8")]), stroke="#5e5e6e", sw=3 * k))
    out.append(circle(cx - 9 * k, cy, 4 * k, fill="#2a2a38"))
    out.append(circle(cx + 9 * k, cy, 4 * k, fill="#2a2a38"))
    out.append(circle(cx - 10 * k, cy - 1.5 * k, 1.4 * k, fill="#ffffff"))
    out.append(circle(cx + 8 * k, cy - 1.5 * k, 1.4 * k, fill="#ffffff"))
    out.append(ellipse(cx, cy + 12 * k, 5 * k, 4 * k, fill="#ff7aa0", stroke="#a84060", sw=1.5 * k))
    for side in (-1, 1):
        out.append(path(f"M{num(cx + side * 8 * k)},{num(cy + 14 * k)} l{num(side * 20 * k)},{num(-4 * k)} "
                        f"M{num(cx + side * 8 * k)},{num(cy + 17 * k)} l{num(side * 20 * k)},{num(3 * k)}", stroke="#5e5e6e", sw=1.8 * k))
    return "".join(out)


def butterfly(s, cx, cy, k, a="#ffb02e", b="#ff6a3a"):
    out = []
    for side in (-1, 1):
        out.append(path(f"M{num(cx)},{num(cy - 2 * k)} C{num(cx + side * 14 * k)},{num(cy - 36 * k)} {num(cx + side * 44 * k)},{num(cy - 30 * k)} "
                        f"{num(cx + side * 38 * k)},{num(cy - 6 * k)} C{num(cx + side * 34 * k)},{num(cy + 4 * k)} {num(cx + side * 14 * k)},{num(cy + 4 * k)} {num(cx)},{num(cy)} Z",
                        fill=s.lin([(0, light(a, 0.4)), (1, a)]), stroke="#8a3a10", sw=3 * k))
        out.append(path(f"M{num(cx)},{num(cy + 2 * k)} C{num(cx + side * 26 * k)},{num(cy + 2 * k)} {num(cx + side * 32 * k)},{num(cy + 26 * k)} "
                        f"{num(cx + side * 16 * k)},{num(cy + 28 * k)} C{num(cx + side * 6 * k)},{num(cy + 28 * k)} {num(cx + side * 2 * k)},{num(cy + 14 * k)} {num(cx)},{num(cy + 4 * k)} Z",
                        fill=b, stroke="#8a3a10", sw=3 * k))
        out.append(circle(cx + side * 26 * k, cy - 16 * k, 5 * k, fill="#ffffff", op=0.8))
    out.append(ellipse(cx, cy + 4 * k, 4 * k, 18 * k, fill="#5a2a10"))
    out.append(path(f"M{num(cx - 2 * k)},{num(cy - 12 * k)} q{num(-6 * k)},{num(-10 * k)} {num(-12 * k)},{num(-12 * k)} "
                    f"M{num(cx + 2 * k)},{num(cy - 12 * k)} q{num(6 * k)},{num(-10 * k)} {num(12 * k)},{num(-12 * k)}", stroke="#5a2a10", sw=2.5 * k))
    return "".join(out)


def wand(s, cx, cy, k):
    out = [path(f"M{num(cx - 30 * k)},{num(cy + 32 * k)} L{num(cx + 8 * k)},{num(cy - 6 * k)}", stroke="#321e50", sw=12 * k),
           path(f"M{num(cx - 30 * k)},{num(cy + 32 * k)} L{num(cx + 8 * k)},{num(cy - 6 * k)}", stroke="#8a6ab8", sw=7 * k),
           gold_star(s, cx + 14 * k, cy - 14 * k, 24 * k, "#ffe66e", "#c89628", 3 * k),
           path(star_d(cx - 22 * k, cy - 24 * k, 7 * k, 0.3, 4, 0), fill="#ffffff"),
           path(star_d(cx + 34 * k, cy + 16 * k, 6 * k, 0.3, 4, 0), fill="#ffffff")]
    return "".join(out)


def anniversary():
    # A party balloon with its knot and string.
    s = Svg(120, 160)
    s.add(path("M60,124 C52,134 68,142 58,152 C54,156 58,158 60,160", stroke="#ffffff", sw=2.5, op=0.9))
    s.add(path(drop_d(10, 4, 100, 118), fill=s.lin([(0, "#ff9ab8"), (0.55, "#ff5a8c"), (1, "#d02a62")]), stroke="#ffffff", sw=4))
    s.add(path("M52,128 L68,128 L60,118 Z", fill="#d02a62", stroke="#ffffff", sw=2))
    s.add(gloss(s, 38, 34, 14, 22, 0.45, 20))
    s.add(circle(30, 58, 4, fill="#ffffff", op=0.6))
    save("Anniversary/Balloon", s)
    # The birthday cake: two tiers, icing drips, candles.
    s = Svg(180, 150)
    s.add(ellipse(90, 140, 84, 9, fill="#7a3a5a", op=0.3))
    s.add(rect(14, 84, 152, 54, 10, fill=s.lin([(0, "#fff0f5"), (1, "#f4c6d8")]), stroke="#e07aa0", sw=4))
    s.add(rect(40, 46, 100, 44, 10, fill=s.lin([(0, "#fff7fa"), (1, "#f8d2e2")]), stroke="#e07aa0", sw=4))
    s.add(path("M16,90 L164,90 L164,100 Q156,114 147,100 Q138,108 128,100 Q118,116 108,100 Q98,108 88,100 Q78,116 68,100 Q58,108 48,100 Q38,116 28,100 Q22,108 16,100 Z",
               fill="#ff7aa8", stroke="#d0507e", sw=3))
    s.add(path("M42,54 L138,54 L138,60 Q130,72 122,60 Q112,68 102,60 Q92,74 82,60 Q72,68 62,60 Q52,72 42,60 Z", fill="#ff7aa8", stroke="#d0507e", sw=3))
    for x, c in ((66, "#7cc8ff"), (90, "#ffd24a"), (114, "#8fe39a")):
        s.add(rect(x - 5, 22, 10, 28, 3, fill=c, stroke=shade(c, 0.6), sw=2))
        s.add(path(f"M{x},4 C{x + 8},12 {x + 5},20 {x},20 C{x - 5},20 {x - 8},12 {x},4 Z", fill="#ffb43a", stroke="#e0702a", sw=1.5))
        s.add(ellipse(x, 15, 2.5, 4, fill="#fff6c0"))
    for x, y, c in ((40, 120, "#ffd24a"), (70, 126, "#7cc8ff"), (110, 122, "#ffffff"), (140, 126, "#8fe39a"), (96, 74, "#ffd24a"), (62, 78, "#7cc8ff")):
        s.add(circle(x, y, 4, fill=c))
    s.add(rect(48, 64, 30, 6, 3, fill="#ffffff", op=0.6))
    save("Anniversary/Cake", s)
    # Confetti: a gold star with ribbons and bits around it.
    s = Svg(80, 80)
    for x, y, c, a in ((10, 14, "#ff5a8c", 30), (68, 12, "#7cc8ff", -30), (8, 64, "#8fe39a", 60), (70, 66, "#ff9a3c", -60)):
        s.add(rect(x - 6, y - 3, 12, 6, 2, fill=c, extra=f'transform="rotate({a} {x} {y})"'))
    s.add(gold_star(s, 40, 41, 30, "#ffd24a", "#f08a24", 3))
    save("Anniversary/Confetti", s)
    # The mystery gift of a prize row.
    s = Svg(130, 130)
    s.add(rect(14, 58, 102, 66, 8, fill=s.lin([(0, "#ffb070"), (1, "#e8681e")]), stroke="#ffffff", sw=4))
    s.add(rect(8, 40, 114, 26, 8, fill=s.lin([(0, "#ffc48a"), (1, "#ff8a3c")]), stroke="#ffffff", sw=4))
    s.add(rect(56, 40, 18, 84, 2, fill="#ff4a78", stroke="#ffffff", sw=2))
    s.add(path("M65,40 C40,10 20,30 40,40 Z M65,40 C90,10 110,30 90,40 Z", fill="#ff4a78", stroke="#ffffff", sw=3))
    s.add(question_mark(65, 88, 0.62, "#9a3a10", 14))
    s.add(question_mark(65, 86, 0.62, "#ffffff", 9))
    s.add(gloss(s, 36, 46, 18, 5, 0.45, 0))
    save("Anniversary/Gift", s)
    glow("Anniversary/Glow", 170, 170, "#fff299", 0.5)
    s = Svg(145, 145, (26, 26, 26, 26))
    s.add(rect(5, 5, 135, 135, 24, stroke="#b9832a", sw=10))
    s.add(rect(5, 5, 135, 135, 24, stroke=s.lin([(0, "#fff0b8"), (1, "#e2b96a")]), sw=6))
    save("Anniversary/Frame", s)
    s = Svg(80, 80)
    s.add(circle(40, 40, 36, fill=s.lin([(0, "#6cd06c"), (1, "#2c8a2c")]), stroke="#ffffff", sw=5))
    s.add(inked("M40,22 L40,58 M22,40 L58,40", "#1e5a1e", "#ffffff", 9))
    save("Anniversary/Badge", s)
    # The prizes: the power-up's own board icon, the store's dust and heart, when those are drawn.
    prizes = (("Dust", ("store_icon_dust", "Hud/Dust")), ("Moves", ("Hud/PowerExtraMoves",)), ("Mouse", ("Hud/PowerMibbet",)),
              ("Butterflies", ("Hud/PowerButterfly",)), ("Wand", ("Hud/PowerWishMagic",)), ("Heart", ("store_icon_heart",)))
    for prize, sources in prizes:
        pic = next((p for p in (borrowed(n, "b") for n in sources) if p), None)
        s = Svg(130, 130)
        if pic:
            nest(s, pic, 1, 1, 128, 128)
        else:
            own_prize(s, prize)
        save("Anniversary/" + prize, s)


def own_prize(s, prize):
    if prize == "Dust":
        prize_disc(s, "#b4a0ff")
        s.add(dust_bag(s, 65, 70, 1.15))
    elif prize == "Moves":
        prize_disc(s, "#5abe50")
        s.add(inked("M26,66 L50,66 M38,54 L38,78", "#2a6a22", "#ffffff", 8))
        s.add(inked(digit5(80, 66, 1.5), "#2a6a22", "#ffffff", 9))
    elif prize == "Mouse":
        prize_disc(s, "#c8c8c8")
        s.add(mouse_head(s, 65, 70, 1.3))
    elif prize == "Butterflies":
        prize_disc(s, "#ffd84c")
        s.add(butterfly(s, 65, 64, 1.15, "#7cc8ff", "#a070e8"))
    elif prize == "Wand":
        prize_disc(s, "#5a78e6")
        s.add(wand(s, 62, 68, 1.2))
    else:
        s.add(path(heart_d(6, 12, 118, 112), fill="#7a1a28", op=0.45))
        s.add(path(heart_d(6, 6, 118, 112), fill=s.lin([(0, "#ff7a8a"), (0.55, "#e63c50"), (1, "#b42234")]), stroke="#ffffff", sw=5))
        s.add(gloss(s, 38, 34, 18, 10, 0.5, -35))


# ================================================================ the map's creatures

def deer_svg(size, fill, dark, antlers):
    s = Svg(size, size)
    k = size / 140
    g = []
    belly = light(fill, 0.55)
    hoof = shade(dark, 0.7)
    body = s.lin([(0, light(fill, 0.2)), (1, shade(fill, 0.85))])
    # Far legs first, a shade darker.
    for x in (44, 80):
        g.append(rect(x, 88, 9, 44, 4.5, fill=shade(fill, 0.8), stroke=dark, sw=3))
        g.append(rect(x, 126, 9, 8, 3, fill=hoof))
    g.append(ellipse(26, 70, 9, 7, fill="#ffffff", stroke=dark, sw=3))
    g.append(ellipse(62, 82, 38, 22, fill=body, stroke=dark, sw=3.5))
    g.append(ellipse(64, 94, 26, 8, fill=belly, op=0.9))
    for x in (34, 70):
        g.append(rect(x, 90, 10, 44, 5, fill=fill, stroke=dark, sw=3))
        g.append(rect(x, 127, 10, 8, 3, fill=hoof))
    # Neck and head, looking to the right.
    g.append(path("M84,76 C88,60 92,50 98,40 L114,46 C108,58 104,70 100,84 Z", fill=fill, stroke=dark, sw=3.5))
    if antlers:
        for side, x0 in ((-1, 100), (1, 112)):
            a = (f"M{x0},{28} C{x0 + side * 4},{16} {x0 + side * 2},{8} {x0 + side * 8},{0 + 2} "
                 f"M{x0 + side * 3},{16} L{x0 + side * 14},{12} M{x0 + side * 5},{8} L{x0 - side * 4},{2}")
            g.append(path(a, stroke=shade(dark, 0.8), sw=7))
            g.append(path(a, stroke="#f0dcb4", sw=4))
    g.append(path("M96,30 C84,18 80,26 86,34 C88,38 92,38 98,36 Z", fill=fill, stroke=dark, sw=3))
    g.append(path("M92,31 C88,27 86,30 89,33 Z", fill="#f6c6b0"))
    g.append(ellipse(108, 40, 16, 13, fill=fill, stroke=dark, sw=3.5))
    g.append(ellipse(122, 46, 10, 8, fill=belly, stroke=dark, sw=3))
    g.append(ellipse(129, 44, 3.5, 3, fill="#2a1a10"))
    g.append(circle(110, 36, 4, fill="#2a1a10"))
    g.append(circle(108.7, 34.7, 1.4, fill="#ffffff"))
    g.append(ellipse(102, 30, 6, 3, fill="#ffffff", op=0.35, extra='transform="rotate(-20 102 30)"'))
    if not antlers:
        for x, y in ((50, 70), (62, 66), (74, 70), (56, 78), (70, 78)):
            g.append(circle(x, y, 3.2, fill="#fff6e8", op=0.9))
    g.append(ellipse(50, 68, 16, 6, fill="#ffffff", op=0.3, extra='transform="rotate(-10 50 68)"'))
    s.add(f'<g transform="scale({num(k * 100) if False else round(k, 3)})">' + "".join(g) + "</g>")
    return s


def creatures():
    save("Saga/Deer", deer_svg(140, "#be8250", "#5a371e", False))
    save("Saga/Stag", deer_svg(160, "#8c552d", "#4a2a12", True))


# ================================================================ the endless map

def endless_pieces():
    # The endless map stretches a ground over a whole band (about 21 x 48) and a road piece
    # along each leg, so the grounds carry only soft shading and the road is sliced.
    for i, fill in enumerate(("#84cc56", "#d6b862", "#e2eef8", "#7a80c6")):
        s = Svg(100, 100)
        s.add(rect(0, 0, 100, 100, fill=fill))
        s.add(ellipse(30, 30, 22, 18, fill=light(fill, 0.12), op=0.5))
        s.add(ellipse(70, 72, 24, 18, fill=shade(fill, 0.94), op=0.6))
        save(f"EndlessSaga/Ground{i}", s)
    s = Svg(100, 100, (30, 30, 30, 30))
    s.add(rect(4, 4, 92, 92, 24, fill=s.lin([(0, "#fbf0cc"), (1, "#e8d49c")]), stroke="#c8aa78", sw=4))
    save("EndlessSaga/Road", s)
    s = Svg(140, 140)
    s.add(rect(62, 88, 16, 46, 6, fill="#82583a", stroke="#4e321e", sw=4))
    canopy = ((48, 70, 34), (92, 70, 34), (70, 46, 40))
    for cx, cy, r in canopy:
        s.add(circle(cx, cy, r, fill="#28643a", stroke="#28643a", sw=8))
    leaf = s.lin([(0, "#6cc46c"), (1, "#2c8a3c")])
    for cx, cy, r in canopy:
        s.add(circle(cx, cy, r, fill=leaf))
    s.add(path("M30,80 Q48,96 66,84 M78,84 Q96,96 112,80", stroke="#2c7a3a", sw=3, op=0.7))
    s.add(ellipse(58, 34, 16, 9, fill="#ffffff", op=0.35, extra='transform="rotate(-25 58 34)"'))
    save("EndlessSaga/Tree", s)
    s = Svg(90, 80)
    puffs = ((28, 50, 24), (62, 50, 24), (45, 34, 28))
    for cx, cy, r in puffs:
        s.add(circle(cx, cy, r, fill="#3c7a32", stroke="#3c7a32", sw=7))
    leaf = s.lin([(0, "#8ed466"), (1, "#4e9a3a")])
    for cx, cy, r in puffs:
        s.add(circle(cx, cy, r, fill=leaf))
    s.add(circle(36, 26, 5, fill="#ff78aa"))
    s.add(circle(60, 40, 4, fill="#ffffff"))
    save("EndlessSaga/Bush", s)
    s = Svg(60, 60)
    for i in range(5):
        a = math.radians(-90 + i * 72)
        s.add(circle(30 + math.cos(a) * 14, 31 + math.sin(a) * 14, 12, fill=s.lin([(0, "#ffb0cc"), (1, "#ff5a96")]), stroke="#c8467a", sw=2.5))
    s.add(circle(30, 31, 8, fill="#ffd84a", stroke="#d8a030", sw=2))
    save("EndlessSaga/Flower", s)
    s = Svg(80, 70)
    d = rounded_poly_d([(6, 46), (16, 20), (38, 6), (62, 10), (76, 36), (70, 62), (40, 66), (12, 62)], 7)
    s.add(path(d, fill=s.lin([(0, "#d2d2c8"), (1, "#8e8e84")]), stroke="#6e6e66", sw=3.5))
    s.add(path("M18,22 L38,10 L60,14 L48,32 L24,32 Z", fill="#ffffff", op=0.3))
    save("EndlessSaga/Rock", s)
    s = Svg(220, 140)
    s.add(ellipse(110, 72, 104, 64, fill="#8ad07a", stroke="#4e9a3a", sw=5))
    s.add(ellipse(110, 72, 92, 54, fill=s.lin([(0, "#8ad6ff"), (1, "#3a8ad8")]), stroke="#3278be", sw=4))
    s.add(ellipse(84, 56, 40, 16, fill="#ffffff", op=0.35))
    s.add(ellipse(140, 90, 18, 7, stroke="#ffffff", sw=3, op=0.7))
    save("EndlessSaga/Pond", s)


def main():
    scenery_pieces()
    level_icon("Saga/LevelIcon", 190, "#ffc440", "#ffffff")
    level_icon("Saga/LevelIconLocked", 190, "#9ea8bc", "#e2e6f0", locked=True)
    level_icon("Saga/LevelIconCurrent", 210, "#ff70b0", "#ffec78", current=True)
    for n in (1, 2, 3):
        stars_pill(n)
    map_pieces()
    saga_menu()
    logos()
    intro_pieces()
    key_heroine()
    key_tiles()
    anniversary()
    creatures()
    endless_pieces()
    grounds()
    print(f"wrote {len(OUT)} files")


if __name__ == "__main__":
    main()
