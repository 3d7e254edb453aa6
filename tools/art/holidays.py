#!/usr/bin/env python3
"""Writes the holiday themes' decorations (the caps on buttons and on the board's frame, the
windows' garlands, the ornaments and the drifting particles) and the wheel's dust spark and
wand stick as SVG files under content/Art/. Run from anywhere: python3 tools/art/holidays.py"""

import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from svgkit import (Svg, num, num2, light, dark, rrect_d, circle_d, shaded, soft_glow, sparkle, blossom_s,  # noqa: E402
                    petal_d, leaf_d, leaf_s, flake_s)

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "content", "Art")
GOLD, GOLD_RIM, WOOD, LEAF, ROSE = "#F2C14E", "#B9832A", "#7A5230", "#4E9A3A", "#F27BA8"

# Spring: cherry blossom on soft greens.
PINK, PINK_RIM, SPRING = "#F7B6CF", "#C8507E", "#7CC46A"
# Autumn: leaves, acorns and pumpkins in warm oranges and browns.
AUTUMN = ("#FF961E", "#E0502A", "#F2C14E", "#C8642A")
BARK, BARK_RIM = "#8A5A2A", "#4A2A10"
# The turn of the year: snow, icicles, snowflakes and holly.
SNOW, SNOW_RIM, ICE, HOLLY, BERRY = "#F0F0FA", "#8FA8D8", "#CFE4FF", "#2E7A3A", "#EB3246"

written = []


def save(svg):
    written.append(svg.write(ROOT))


# ---- motifs with their shading ---------------------------------------------------------------

def blossom(svg, cx, cy, r, rot=0.0, sw=None):
    g = svg.rad([(0, "#FFFFFF"), (0.6, PINK), (1, light(ROSE, 0.1))], cx=0.5, cy=0.5, r=0.5)
    svg.add(blossom_s(cx, cy, r, g, PINK_RIM, GOLD, sw, rot))


def autumn_leaf(svg, cx, cy, ln, ang, c, sw):
    g = svg.lin([(0, light(c, 0.3)), (1, dark(c, 0.15))])
    svg.add(leaf_s(cx, cy, ln, ang, g, dark(c, 0.5), sw))


def acorn(svg, cx, cy, s, sw):
    """An acorn of height about 2 s centred on cx, cy: nut, scaly cap and stalk."""
    nut = svg.lin([(0, "#E8A860"), (0.5, "#C07830"), (1, "#7A4418")], x1=0, y1=0, x2=1, y2=0.4)
    svg.add('<path d="M%s,%s C%s,%s %s,%s %s,%s C%s,%s %s,%s %s,%s Z" fill="%s" stroke="%s" stroke-width="%s" '
            'stroke-linejoin="round"/>' % (
                num(cx - 0.62 * s), num(cy - 0.15 * s), num(cx - 0.66 * s), num(cy + 0.5 * s), num(cx - 0.2 * s), num(cy + 0.9 * s),
                num(cx), num(cy + 1.0 * s), num(cx + 0.2 * s), num(cy + 0.9 * s), num(cx + 0.66 * s), num(cy + 0.5 * s),
                num(cx + 0.62 * s), num(cy - 0.15 * s), nut, BARK_RIM, num(sw)))
    svg.add('<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="#FFFFFF" opacity="0.35" transform="rotate(-15 %s %s)"/>' % (
        num(cx - 0.3 * s), num(cy + 0.2 * s), num(0.1 * s), num(0.28 * s), num(cx - 0.3 * s), num(cy + 0.2 * s)))
    cap = svg.lin([(0, "#A87848"), (1, "#5A3A1A")])
    svg.add('<path d="M%s,%s C%s,%s %s,%s %s,%s C%s,%s %s,%s %s,%s Z" fill="%s" stroke="%s" stroke-width="%s" '
            'stroke-linejoin="round"/>' % (
                num(cx - 0.78 * s), num(cy - 0.1 * s), num(cx - 0.8 * s), num(cy - 0.75 * s), num(cx + 0.8 * s), num(cy - 0.75 * s),
                num(cx + 0.78 * s), num(cy - 0.1 * s), num(cx + 0.4 * s), num(cy + 0.06 * s), num(cx - 0.4 * s), num(cy + 0.06 * s),
                num(cx - 0.78 * s), num(cy - 0.1 * s), cap, BARK_RIM, num(sw)))
    svg.add('<path d="M%s,%s L%s,%s M%s,%s L%s,%s M%s,%s L%s,%s" stroke="%s" stroke-width="%s" stroke-linecap="round" '
            'opacity="0.6"/>' % (num(cx - 0.5 * s), num(cy - 0.4 * s), num(cx - 0.2 * s), num(cy - 0.05 * s), num(cx), num(cy - 0.5 * s),
                                 num(cx + 0.15 * s), num(cy - 0.05 * s), num(cx + 0.5 * s), num(cy - 0.4 * s), num(cx + 0.45 * s),
                                 num(cy - 0.05 * s), BARK_RIM, num(sw * 0.6)))
    svg.add('<path d="M%s,%s C%s,%s %s,%s %s,%s" stroke="%s" stroke-width="%s" fill="none" stroke-linecap="round"/>' % (
        num(cx), num(cy - 0.6 * s), num(cx), num(cy - 0.85 * s), num(cx + 0.1 * s), num(cy - 0.95 * s), num(cx + 0.25 * s),
        num(cy - 1.0 * s), BARK_RIM, num(sw * 1.4)))


def pumpkin(svg, cx, cy, s, sw):
    base, ol = "#F07814", "#7A3A08"
    for dx, rx, sh in ((-0.45, 0.5, 0.08), (0.45, 0.5, 0.15), (0, 0.5, -0.05)):
        g = svg.lin([(0, light(base, 0.3 - sh)), (1, dark(base, 0.2 + sh))])
        svg.add('<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="%s" stroke="%s" stroke-width="%s"/>' % (
            num(cx + dx * s), num(cy), num(rx * s), num(0.72 * s), g, ol, num(sw)))
    svg.add('<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="#FFFFFF" opacity="0.35"/>' % (
        num(cx - 0.4 * s), num(cy - 0.3 * s), num(0.1 * s), num(0.2 * s)))
    svg.add('<path d="M%s,%s L%s,%s" stroke="#5E7A2A" stroke-width="%s" stroke-linecap="round"/>' % (
        num(cx), num(cy - 0.6 * s), num(cx + 0.12 * s), num(cy - 0.95 * s), num(sw * 2)))


def holly(svg, cx, cy, s, sw):
    """Two spiky holly leaves with three red berries."""
    for ang in (-60, 60):
        a = math.radians(ang)
        ux, uy = math.sin(a), -math.cos(a)
        vx, vy = -uy, ux
        p = []
        for t, w in ((0, 0), (0.2, 0.32), (0.35, 0.2), (0.5, 0.36), (0.65, 0.2), (0.8, 0.3), (1, 0), (0.8, -0.3),
                     (0.65, -0.2), (0.5, -0.36), (0.35, -0.2), (0.2, -0.32)):
            p.append((cx + ux * s * t + vx * s * w, cy + uy * s * t + vy * s * w))
        g = svg.lin([(0, light(HOLLY, 0.3)), (1, dark(HOLLY, 0.2))])
        svg.add('<path d="M%s Z" fill="%s" stroke="%s" stroke-width="%s" stroke-linejoin="round"/>' % (
            " L".join(num(x) + "," + num(y) for x, y in p), g, dark(HOLLY, 0.5), num(sw)))
        svg.add('<path d="M%s,%s L%s,%s" stroke="%s" stroke-width="%s" stroke-linecap="round" opacity="0.7"/>' % (
            num(cx), num(cy), num(cx + ux * s * 0.85), num(cy + uy * s * 0.85), light(HOLLY, 0.4), num(sw * 0.6)))
    for dx, dy in ((-0.16, 0.1), (0.16, 0.1), (0, -0.08)):
        x, y, r = cx + dx * s, cy + dy * s, s * 0.17
        g = svg.rad([(0, light(BERRY, 0.4)), (1, dark(BERRY, 0.2))], cx=0.35, cy=0.35, r=0.7)
        svg.add('<circle cx="%s" cy="%s" r="%s" fill="%s" stroke="%s" stroke-width="%s"/>' % (
            num(x), num(y), num(r), g, dark(BERRY, 0.5), num(sw * 0.8)))
        svg.add('<circle cx="%s" cy="%s" r="%s" fill="#FFFFFF" opacity="0.7"/>' % (num(x - r * 0.35), num(y - r * 0.35),
                                                                                num(r * 0.3)))


def icicle(svg, x, y, wid, ln, sw):
    g = svg.lin([(0, "#FFFFFF"), (1, ICE)])
    svg.add('<path d="M%s,%s Q%s,%s %s,%s Q%s,%s %s,%s Z" fill="%s" stroke="%s" stroke-width="%s" stroke-linejoin="round"/>' % (
        num(x - wid / 2), num(y), num(x - wid * 0.15), num(y + ln * 0.6), num(x), num(y + ln), num(x + wid * 0.15), num(y + ln * 0.6),
        num(x + wid / 2), num(y), g, SNOW_RIM, num(sw)))


# ---- caps: a strip of the season laid on a button's top or the board frame's top -------------------

def snow_strip(svg, w, h, n_drips, sw):
    """A drift of snow along the top of its box, lumpy below, with icicles hanging from it."""
    base = h * 0.62
    for i in range(n_drips):
        x = w * (i + 0.5) / n_drips + (w / n_drips) * 0.18 * (1 if i % 2 else -1)
        icicle(svg, x, base - h * 0.1, h * 0.22, h * (0.5 if i % 3 == 1 else 0.36), sw * 0.8)
    # lumpy lower edge: one bulge per drip
    d = "M%s,%s C%s,%s %s,%s %s,%s" % (num(sw), num(base), num(sw), num(h * 0.1), num(w * 0.08), num(sw), num(w * 0.16), num(sw))
    d += " L%s,%s C%s,%s %s,%s %s,%s" % (num(w * 0.84), num(sw), num(w * 0.92), num(sw), num(w - sw), num(h * 0.1), num(w - sw), num(base))
    k = n_drips * 2
    for i in range(k, 0, -1):
        x0, x1 = w * i / k, w * (i - 1) / k
        x0 = min(x0, w - sw)
        x1 = max(x1, sw)
        d += " Q%s,%s %s,%s" % (num((x0 + x1) / 2), num(base + h * (0.22 if i % 2 else 0.12)), num(x1), num(base))
    d += " Z"
    fill = svg.lin([(0, "#FFFFFF"), (0.6, SNOW), (1, ICE)])
    svg.add('<path d="%s" fill="%s" stroke="%s" stroke-width="%s" stroke-linejoin="round"/>' % (d, fill, SNOW_RIM, num(sw)))
    svg.add('<path d="M%s,%s H%s" stroke="#FFFFFF" stroke-width="%s" stroke-linecap="round" opacity="0.9"/>' % (
        num(w * 0.12), num(h * 0.2), num(w * 0.5), num(max(1.5, h * 0.08))))
    for i in range(max(2, n_drips // 2)):
        x = w * (i + 0.7) / max(2, n_drips // 2)
        sparkle(svg, x - w * 0.1, base * 0.55, h * 0.14, "#FFFFFF", 0.9)


def band(svg, w, h, base, sw):
    """The season's rounded band under the motifs, shaded like the game's other pieces."""
    d_at = lambda dx, dy: rrect_d(sw + dx, h * 0.22 + dy, w - 2 * sw, h * 0.56, h * 0.28)  # noqa: E731
    shaded(svg, d_at, base, sw=sw, bevel=max(1.0, h * 0.05), top=0.35, shade=False)


def blossom_strip(svg, w, h, step, sw):
    band(svg, w, h, SPRING, sw)
    n = max(2, int(round(w / step)))
    for i in range(n):
        x = w * (i + 0.5) / n
        for s in (-1, 1):
            spring_leaf(svg, x + s * step * 0.25, h * 0.5, h * 0.42, 90 * s + (20 if i % 2 else -20), sw * 0.7)
    for i in range(n):
        x = w * (i + 0.5) / n
        blossom(svg, x, h * 0.48, h * (0.44 if i % 2 == 0 else 0.36), i * 17, sw * 0.7)


def spring_leaf(svg, cx, cy, ln, ang, sw):
    g = svg.lin([(0, light(SPRING, 0.25)), (1, dark(SPRING, 0.15))])
    svg.add(leaf_s(cx, cy, ln, ang, g, dark(LEAF, 0.3), sw))


def leaf_strip(svg, w, h, step, sw, acorns=True):
    band(svg, w, h, "#9A6A3A", sw)
    n = max(2, int(round(w / step)))
    for i in range(n):
        x = w * (i + 0.5) / n
        for k, ang in enumerate((-70, 70, 0)):
            c = AUTUMN[(i + k) % len(AUTUMN)]
            autumn_leaf(svg, x + (k - 1) * step * 0.22, h * 0.56, h * 0.5, ang + (i % 2) * 15, c, sw * 0.7)
    if acorns:
        for i in range(n - 1):
            x = w * (i + 1) / n
            if i % 2 == 0:
                acorn(svg, x, h * 0.5, h * 0.3, sw * 0.6)
            else:
                pumpkin(svg, x, h * 0.52, h * 0.34, sw * 0.6)


def caps():
    for theme, strip in (("Snow", None), ("Blossom", blossom_strip), ("Leaf", leaf_strip)):
        # on buttons: stretched to the button's width, its ends kept
        svg = Svg.sized("Holidays/%sCap" % theme, (2.0, 0.34), slice_=(44, 0, 44, 0))
        if theme == "Snow":
            snow_strip(svg, 200, 34, 6, 2.5)
        else:
            strip(svg, 200, 34, 40, 2.5)
        save(svg)
        # on the board frame's top rim
        svg = Svg.sized("Holidays/%sFrameCap" % theme, (15.8, 0.55))
        if theme == "Snow":
            snow_strip(svg, 1580, 55, 30, 3.5)
        else:
            strip(svg, 1580, 55, 66, 3.5)
        save(svg)


# ---- garlands: swags hung across a window's top ----------------------------------------------

HANG_X, HANG_Y, SAG = 24, 16, 14


def swag_points(w, h, hangs, n):
    """Points along the swags between hang points: (x, y, is_hang)."""
    out = []
    seg = (w - 2 * HANG_X) / (hangs - 1)
    for j in range(hangs - 1):
        x0 = HANG_X + j * seg
        for i in range(n):
            t = i / n
            out.append((x0 + seg * t, HANG_Y + SAG * 4 * t * (1 - t), i == 0))
    out.append((w - HANG_X, HANG_Y, True))
    return out


def garlands():
    w, h, hangs = 1000, 50, 4
    seg = (w - 2 * HANG_X) / (hangs - 1)
    cord = "M%d,%d" % (HANG_X, HANG_Y) + "".join(" Q%s,%s %s,%s" % (
        num(HANG_X + seg * (j + 0.5)), num(HANG_Y + 2 * SAG), num(HANG_X + seg * (j + 1)), num(HANG_Y)) for j in range(hangs - 1))
    for theme in ("Blossom", "Leaf", "Snow"):
        svg = Svg.sized("Holidays/%sGarland" % theme, (10.0, 0.5))
        col = {"Blossom": dark(SPRING, 0.35), "Leaf": BARK, "Snow": "#FFFFFF"}[theme]
        svg.add('<path d="%s" fill="none" stroke="%s" stroke-width="8" stroke-linecap="round"/>' % (
            cord, dark(col, 0.45) if theme != "Snow" else SNOW_RIM))
        svg.add('<path d="%s" fill="none" stroke="%s" stroke-width="4.5" stroke-linecap="round"/>' % (cord, col))
        for k, (x, y, hang) in enumerate(swag_points(w, h, hangs, 8)):
            if theme == "Blossom":
                if hang:
                    spring_leaf(svg, x - 6, y + 2, 17, -110, 2)
                    spring_leaf(svg, x + 6, y + 2, 17, 110, 2)
                    blossom(svg, x, y + 2, 15, k * 13, 2.5)
                else:
                    spring_leaf(svg, x, y, 14, 160 if k % 2 else 200, 1.5)
                    blossom(svg, x, y + 2, 11, k * 29, 2)
            elif theme == "Leaf":
                if hang:
                    for i, ang in enumerate((-120, 120, 180)):
                        autumn_leaf(svg, x, y, 20, ang, AUTUMN[i], 2)
                    acorn(svg, x, y + 2, 11, 2)
                else:
                    c = AUTUMN[k % len(AUTUMN)]
                    autumn_leaf(svg, x, y, 18, 180 + (25 if k % 2 else -25), c, 2)
            else:
                if hang:
                    holly(svg, x, y + 4, 20, 2)
                else:
                    r = 7 if k % 2 else 5.5
                    svg.add('<path d="M%s,%s V%s" stroke="%s" stroke-width="1.5"/>' % (num(x), num(y), num(y + 4), SNOW_RIM))
                    svg.add(flake_s(x, y + 4 + r, r, "#FFFFFF", 2, k * 10, outline=SNOW_RIM))
        save(svg)


# ---- ornaments and particles ---------------------------------------------------------------------

def ornaments():
    svg = Svg.sized("Holidays/BlossomOrnament", (0.7, 0.7))
    for ang in (-140, 140):
        spring_leaf(svg, 35, 35, 33, ang, 2.5)
    blossom(svg, 35, 33, 27, 0, 3)
    svg.add('<ellipse cx="26" cy="20" rx="6" ry="3.5" transform="rotate(-35 26 20)" fill="#FFFFFF" opacity="0.45"/>')
    save(svg)

    svg = Svg.sized("Holidays/LeafOrnament", (0.5, 0.7))
    autumn_leaf(svg, 25, 16, 24, -60, AUTUMN[1], 2)
    autumn_leaf(svg, 25, 16, 22, 55, AUTUMN[2], 2)
    acorn(svg, 25, 40, 22, 2.5)
    save(svg)

    svg = Svg.sized("Holidays/SnowOrnament", (0.7, 0.7))
    soft_glow(svg, 35, 35, 34, 34, "#CFE4FF", 0.6, 1.5)
    svg.add(flake_s(35, 35, 30, "#FFFFFF", 5, 0, outline="#5A7AB8"))
    g = svg.lin([(0, "#FFFFFF"), (1, ICE)])
    svg.add('<polygon points="%s" fill="%s" stroke="#5A7AB8" stroke-width="2.5" stroke-linejoin="round"/>' % (
        " ".join(num(35 + 8 * math.sin(i * math.pi / 3)) + "," + num(35 - 8 * math.cos(i * math.pi / 3)) for i in range(6)), g))
    save(svg)


def particles():
    # petals, leaves and flakes drift in front of the sky: soft colours, no outline
    svg = Svg.sized("Holidays/BlossomParticle", (0.24, 0.22))
    g = svg.lin([(0, "#FFFFFF"), (0.5, PINK), (1, ROSE)])
    svg.add('<path d="%s" fill="%s"/>' % (petal_d(12, 21, 20, 0, 0.9), g))
    svg.add('<path d="M12,19 L12,9" stroke="%s" stroke-width="1.2" stroke-linecap="round" opacity="0.5"/>' % ROSE)
    save(svg)

    svg = Svg.sized("Holidays/LeafParticle", (0.26, 0.34))
    g = svg.lin([(0, "#FFC05A"), (0.5, AUTUMN[0]), (1, "#C8502A")], x1=0, y1=0, x2=1, y2=1)
    svg.add('<path d="%s" fill="%s"/>' % (leaf_d(13, 33, 31, 0, 0.41), g))
    svg.add('<path d="M13,34 L13,10" stroke="#8A4418" stroke-width="1.5" stroke-linecap="round" opacity="0.6"/>')
    save(svg)

    svg = Svg.sized("Holidays/SnowParticle", (0.18, 0.18))
    soft_glow(svg, 9, 9, 9, 9, "#FFFFFF", 1.0, 1.2)
    svg.add(flake_s(9, 9, 6, "#FFFFFF", 1.4, 0, opacity=0.9))
    save(svg)


def wheel():
    svg = Svg.sized("Wheel/DustSpark", (0.55, 0.55))
    soft_glow(svg, 27.5, 27.5, 27.5, 27.5, "#C8AAFF", 0.9, 1.6)
    sparkle(svg, 27.5, 27.5, 25, "#B48CFF", 0.9, 0.26)
    sparkle(svg, 27.5, 27.5, 17, "#FFFFFF", 1, 0.26)
    svg.add('<circle cx="27.5" cy="27.5" r="4" fill="#FFFFFF"/>')
    save(svg)

    svg = Svg.sized("Wheel/WandStick", (0.22, 2.2))
    g = svg.lin([(0, light(WOOD, 0.35)), (0.5, WOOD), (1, dark(WOOD, 0.3))], x1=0, y1=0, x2=1, y2=0)
    svg.add('<path d="%s" fill="%s" stroke="%s" stroke-width="2.5"/>' % (rrect_d(3, 3, 16, 214, 8), g, dark(WOOD, 0.5)))
    svg.add('<path d="M8,14 V206" stroke="#FFFFFF" stroke-width="2.5" stroke-linecap="round" opacity="0.35"/>')
    gg = svg.lin([(0, "#FFE79A"), (0.5, GOLD), (1, GOLD_RIM)], x1=0, y1=0, x2=1, y2=0)
    for y, hh in ((4, 20), (60, 8), (190, 26)):
        svg.add('<rect x="2.5" y="%s" width="17" height="%s" rx="4" fill="%s" stroke="%s" stroke-width="2"/>' % (
            num(y), num(hh), gg, dark(GOLD_RIM, 0.35)))
    save(svg)


STEPS = [caps, garlands, ornaments, particles, wheel]

if __name__ == "__main__":
    for step in STEPS:
        step()
    print("wrote %d files" % len(written))
