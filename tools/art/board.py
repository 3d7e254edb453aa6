#!/usr/bin/env python3
"""Writes the board's sprites (tiles, specials, slots, board kinds, backs and frames, the goals'
board objects, the tutorial pieces, the power-up icons and figures) as SVG files under
content/Art/. Run from anywhere: python3 tools/art/board.py"""

import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from svgkit import (Svg, f, f2, pts, light, dark, mix, outline_of, poly_d, circle_pts, star_pts, curve_d, HEART,  # noqa: E402
                    DROP, circle_d, rrect_d, shaded, facets, soft_glow, sparkle, digits, stroke2)

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "content", "Art")

COLORS = {
    "Red": "#EB3246", "Orange": "#FF961E", "Purple": "#A555E1", "Green": "#46C85A", "Blue": "#328CF0",
    "White": "#F0F0FA",
}
REAL = ["Orange", "Red", "Purple", "Green", "Blue"]
GOLD, GOLD_RIM = "#F2C14E", "#B9832A"
CREAM, CREAM_RIM = "#FFF3D6", "#D9A441"
WOOD, NIGHT, ROSE, LEAF = "#7A5230", "#23306B", "#F27BA8", "#4E9A3A"

written = []


def save(svg):
    written.append(svg.write(ROOT))


# ---- the six tile silhouettes ---------------------------------------------------------------

def tile_shape(svg, color, cx, cy, s, sw=None):
    """The tile of a colour at centre cx, cy with half size s; returns its clip path."""
    base = COLORS[color]
    sw = sw if sw is not None else max(2.5, s * 0.075)
    bev = s * 0.06
    stroke = "#8C8CAA" if color == "White" else outline_of(base)
    if color == "White":
        outer = star_pts(cx, cy + s * 0.06, s * 0.98, inner=0.5)
        d_at = lambda dx, dy: poly_d([(x + dx, y + dy) for x, y in outer])  # noqa: E731
        cl = shaded(svg, d_at, "#E4E4F4", stroke=stroke, sw=sw, bevel=0, top=0.6, bottom=0.22)
        # each point split into a lit and a shaded half
        inner_c = [(cx, cy + s * 0.06)] * len(outer)
        facets(svg, outer, inner_c, "#B8B8D8", strength=0.7, clip=cl)
        svg.add('<path d="%s" fill="none" stroke="%s" stroke-width="%s" stroke-linejoin="round"/>' % (
            d_at(0, 0), stroke, f(sw)))
        gloss(svg, cx - s * 0.2, cy - s * 0.28, s * 0.22, s * 0.12, -35, cl)
    elif color == "Orange":
        d_at = lambda dx, dy: circle_d(cx + dx, cy + dy, s * 0.9)  # noqa: E731
        cl = shaded(svg, d_at, base, sw=sw, bevel=bev, top=0.35)
        # a pearl: a soft inner ring
        svg.add('<circle cx="%s" cy="%s" r="%s" fill="none" stroke="%s" stroke-width="%s" opacity="0.5"/>' % (
            f(cx + s * 0.03), f(cy + s * 0.03), f(s * 0.56), light(base, 0.45), f(s * 0.05)))
        gloss(svg, cx - s * 0.3, cy - s * 0.42, s * 0.36, s * 0.2, -35, cl)
    elif color == "Red":
        d_at = lambda dx, dy: curve_d(HEART, cx + dx, cy + s * 0.02 + dy, s * 0.95, s * 0.95)  # noqa: E731
        cl = shaded(svg, d_at, base, sw=sw, bevel=bev, top=0.3)
        gloss(svg, cx - s * 0.45, cy - s * 0.45, s * 0.3, s * 0.17, -40, cl)
    elif color == "Purple":
        outer = [(cx, cy - s * 0.97), (cx + s * 0.86, cy), (cx, cy + s * 0.97), (cx - s * 0.86, cy)]
        inner = [(x * 0.52 + cx * 0.48, y * 0.52 + cy * 0.48) for x, y in outer]
        d_at = lambda dx, dy: poly_d([(x + dx, y + dy) for x, y in outer])  # noqa: E731
        cl = shaded(svg, d_at, base, sw=0, bevel=0, top=0.35)
        facets(svg, outer, inner, base, strength=0.9, clip=cl)
        svg.add('<path d="%s" fill="none" stroke="%s" stroke-width="%s" stroke-linejoin="round"/>' % (
            d_at(0, 0), stroke, f(sw)))
        gloss(svg, cx - s * 0.22, cy - s * 0.34, s * 0.2, s * 0.1, -50, cl)
    elif color == "Green":
        outer = circle_pts(cx, cy, s * 0.97, 6, 0, ry=s * 0.97 * 0.92)
        # clockwise on screen from the right point
        inner = [(x * 0.62 + cx * 0.38, y * 0.62 + cy * 0.38) for x, y in outer]
        d_at = lambda dx, dy: poly_d([(x + dx, y + dy) for x, y in outer])  # noqa: E731
        cl = shaded(svg, d_at, base, sw=0, bevel=0, top=0.35)
        facets(svg, outer, inner, base, strength=0.9, clip=cl)
        svg.add('<path d="%s" fill="none" stroke="%s" stroke-width="%s" stroke-linejoin="round"/>' % (
            d_at(0, 0), stroke, f(sw)))
        gloss(svg, cx - s * 0.25, cy - s * 0.36, s * 0.26, s * 0.1, -20, cl)
    elif color == "Blue":
        d_at = lambda dx, dy: curve_d(DROP, cx + dx, cy + dy, s * 0.95 * 1.05, s * 0.97)  # noqa: E731
        cl = shaded(svg, d_at, base, sw=sw, bevel=bev, top=0.35)
        gloss(svg, cx - s * 0.3, cy + s * 0.05, s * 0.16, s * 0.32, 20, cl)
        svg.add('<circle cx="%s" cy="%s" r="%s" fill="#FFFFFF" opacity="0.6"/>' % (f(cx - s * 0.32), f(cy - s * 0.3),
                                                                                f(s * 0.06)))
    return cl


def gloss(svg, gx, gy, rx, ry, ang, cl):
    gl = svg.lin([(0, "#FFFFFF", 0.8), (1, "#FFFFFF", 0.1)])
    svg.add('<ellipse cx="%s" cy="%s" rx="%s" ry="%s" transform="rotate(%s %s %s)" fill="%s" clip-path="%s"/>' % (
        f(gx), f(gy), f(rx), f(ry), f(ang), f(gx), f(gy), gl, cl))


def tiles():
    for c in COLORS:
        svg = Svg("Board/Tile" + c, (1.42, 1.42))
        tile_shape(svg, c, 71, 71, 67)
        save(svg)
        svg = Svg("Demo/" + c, (1.2, 1.2))
        if c == "White":
            # the demo's colourless tile: a pale card with a question mark
            demo_white(svg)
        else:
            tile_shape(svg, c, 60, 60, 56)
        save(svg)


def demo_white(svg):
    d_at = lambda dx, dy: rrect_d(6 + dx, 6 + dy, 108, 108, 24)  # noqa: E731
    shaded(svg, d_at, "#F5F5FA", stroke="#8C8CAA", sw=4.5, bevel=4, top=0.5, bottom=0.15)
    question(svg, 60, 60, 70, "#5A5A78", "#FFFFFF")


def question(svg, cx, cy, h, color, outline):
    k = h / 16.0
    d = "M-3.2,-3.6 C-3.2,-6.4 -1.6,-7.6 0.2,-7.6 C2.4,-7.6 3.6,-6 3.6,-4.2 C3.6,-1.6 0.2,-1.2 0.2,1.8"
    tr = ' transform="translate(%s %s) scale(%s)"' % (f(cx), f(cy), f2(k))
    svg.add('<g%s fill="none" stroke-linecap="round" stroke-linejoin="round">'
            '<path d="%s" stroke="%s" stroke-width="4.6"/><circle cx="0.2" cy="6" r="2.3" fill="%s"/>'
            '<path d="%s" stroke="%s" stroke-width="2.6"/><circle cx="0.2" cy="6" r="1.35" fill="%s"/></g>' % (
                tr, d, outline, outline, d, color, color))




# ---- special tiles --------------------------------------------------------------------------

def link_symbol(svg, cx, cy, s, color="#FFFFFF", outline="#2A2A40"):
    """Two chain links hooked into each other."""
    lw, lh, r = s * 0.34, s * 0.7, s * 0.17
    sw = s * 0.1
    rings = []
    for dx in (-0.17, 0.17):
        x, y = cx + dx * s, cy - dx * s
        rings.append('<rect x="%s" y="%s" width="%s" height="%s" rx="%s" transform="rotate(45 %s %s)"/>' % (
            f(x - lw / 2), f(y - lh / 2), f(lw), f(lh), f(r), f(x), f(y)))
    a, b = rings
    svg.add('<g fill="none" stroke-linejoin="round"><g stroke="%s" stroke-width="%s">%s%s</g>'
            '<g stroke="%s" stroke-width="%s">%s</g><g stroke="%s" stroke-width="%s">%s</g>'
            '<g stroke="%s" stroke-width="%s">%s</g></g>' % (
                outline, f(sw * 2.0), a, b, color, f(sw), a, outline, f(sw * 2.0), b, color, f(sw), b))


def special_tiles():
    for c in COLORS:
        base = COLORS[c]
        ol = "#4A4A68" if c == "White" else dark(base, 0.6)
        svg = Svg("Board/Link" + c, (1.42, 1.42))
        tile_shape(svg, c, 71, 71, 67)
        link_symbol(svg, 71, 76 if c in ("White", "Blue") else 71, 56, "#FFFFFF" if c != "White" else "#F6F6FF", ol)
        save(svg)
        svg = Svg("Board/Mystery" + c, (1.42, 1.42))
        tile_shape(svg, c, 71, 71, 67)
        question(svg, 71, 78 if c in ("White", "Blue") else 72, 64, "#FFFFFF" if c != "White" else "#6E6E8C",
                 ol if c != "White" else "#FFFFFF")
        save(svg)
        # the glow of the coach's colour behind the carriage
        svg = Svg("Board/Coach" + c, (1.42, 1.42))
        soft_glow(svg, 71, 71, 71, 71, light(base, 0.2), 0.9, 1.2)
        d_at = lambda dx, dy: rrect_d(14 + dx, 14 + dy, 114, 114, 30)  # noqa: E731
        shaded(svg, d_at, base, stroke="#FFFFFF" if c != "White" else "#B4B4CC", sw=4, bevel=5, top=0.35)
        save(svg)

    # colour bomb: a pearl with rays of the five colours and a twinkle at its heart
    svg = Svg("Board/ColorBomb", (1.42, 1.42))
    cl = shaded(svg, lambda dx, dy: circle_d(71 + dx, 71 + dy, 62), "#FAFAFF", stroke="#8C5AA8", sw=5, bevel=5,
                top=0.6, bottom=0.25)
    rays = []
    for i, c in enumerate(REAL * 2):
        a = -math.pi / 2 + i * 2 * math.pi / 10
        p = [(71 + 16 * math.cos(a - 0.28), 71 + 16 * math.sin(a - 0.28)), (71 + 56 * math.cos(a), 71 + 56 * math.sin(a)),
             (71 + 16 * math.cos(a + 0.28), 71 + 16 * math.sin(a + 0.28))]
        rays.append('<polygon points="%s" fill="%s" stroke="%s" stroke-width="2" stroke-linejoin="round"/>' % (
            pts(p), COLORS[c], dark(COLORS[c], 0.35)))
    svg.add('<g clip-path="%s">%s</g>' % (cl, "".join(rays)))
    svg.add('<circle cx="71" cy="71" r="20" fill="#FFFFFF" stroke="#C83CC8" stroke-width="4"/>')
    sparkle(svg, 71, 71, 17, "#C83CC8", 1)
    gloss(svg, 48, 40, 22, 12, -35, cl)
    save(svg)

    # goal: a gold star with cut facets
    svg = Svg("Board/Goal", (1.42, 1.42))
    star(svg, 71, 75, 66, GOLD, GOLD_RIM, 5)
    save(svg)
    svg = Svg("Demo/Star", (0.9, 0.9))
    star(svg, 45, 47, 42, GOLD, GOLD_RIM, 3.5)
    save(svg)


def star(svg, cx, cy, r, base, rim, sw, inner=0.5, gloss_on=True):
    outer = star_pts(cx, cy, r, inner=inner)
    d_at = lambda dx, dy: poly_d([(x + dx, y + dy) for x, y in outer])  # noqa: E731
    cl = shaded(svg, d_at, base, stroke=rim, sw=0, bevel=0, top=0.45)
    facets(svg, outer, [(cx, cy)] * 10, base, strength=0.8, clip=cl)
    svg.add('<path d="%s" fill="none" stroke="%s" stroke-width="%s" stroke-linejoin="round"/>' % (d_at(0, 0), rim, f(sw)))
    if gloss_on:
        gloss(svg, cx - r * 0.22, cy - r * 0.3, r * 0.22, r * 0.11, -35, cl)
    return cl


# ---- slots and the grid -----------------------------------------------------------------------

CELL = (1.64, 1.64)


def slot_base(svg, fill, alpha, rim, rim_alpha=0.5, r=22, inset=3):
    """A cell sunk into the board: a dark shade along the upper-left inner edge, light below right."""
    x, w = inset, 164 - 2 * inset
    d_at = lambda dx, dy: rrect_d(x + dx, x + dy, w, w, r)  # noqa: E731
    d = d_at(0, 0)
    g = svg.lin([(0, dark(fill, 0.15), alpha), (1, light(fill, 0.08), alpha)])
    svg.add('<path d="%s" fill="%s"/>' % (d, g))
    cl = svg.clip('<path d="%s"/>' % d)
    big = "M-999,-999 H999 V999 H-999 Z "
    svg.add('<g clip-path="%s"><path d="%s%s" fill="#000000" fill-rule="evenodd" opacity="0.3"/>'
            '<path d="%s%s" fill="#FFFFFF" fill-rule="evenodd" opacity="0.1"/></g>' % (
                cl, big, d_at(5, 5), big, d_at(-3, -3)))
    svg.add('<path d="%s" fill="none" stroke="%s" stroke-width="3" stroke-opacity="%s"/>' % (d, rim, f2(rim_alpha)))
    return cl


def slots():
    svg = Svg("Board/Slot", CELL)
    slot_base(svg, "#1A1F47", 0.74, "#FFFFFF", 0.22)
    save(svg)

    svg = Svg("Board/Grid", CELL)
    svg.add('<path d="%s" fill="none" stroke="#FFFFFF" stroke-opacity="0.14" stroke-width="3"/>' % rrect_d(3, 3, 158, 158, 22))
    save(svg)
    svg = Svg("Board/GridLit", CELL)
    g = svg.rad([(0.6, "#FFF2A0", 0), (1, "#FFF2A0", 0.45)], r=0.72)
    svg.add('<path d="%s" fill="%s"/>' % (rrect_d(3, 3, 158, 158, 22), g))
    svg.add('<path d="%s" fill="none" stroke="#FFE98A" stroke-opacity="0.95" stroke-width="5"/>' % rrect_d(4, 4, 156, 156, 21))
    svg.add('<path d="%s" fill="none" stroke="#FFFFFF" stroke-opacity="0.6" stroke-width="1.5"/>' % rrect_d(8, 8, 148, 148, 18))
    save(svg)

    for c in COLORS:
        base = COLORS[c]
        svg = Svg("Board/ColorSlot" + c, CELL)
        cl = slot_base(svg, dark(base, 0.55), 0.85, base, 1.0)
        g = svg.rad([(0, light(base, 0.3), 0.75), (0.7, base, 0.35), (1, base, 0.05)], cx=0.5, cy=0.5, r=0.6)
        svg.add('<path d="%s" fill="%s"/>' % (rrect_d(3, 3, 158, 158, 22), g))
        svg.add('<path d="%s" fill="none" stroke="%s" stroke-width="5"/>' % (rrect_d(5, 5, 154, 154, 20), base))
        svg.add('<path d="%s" fill="none" stroke="%s" stroke-width="1.5" stroke-opacity="0.7"/>' % (
            rrect_d(10, 10, 144, 144, 16), light(base, 0.6)))
        for x, y, r in ((34, 36, 9), (128, 44, 7), (42, 126, 7), (124, 124, 10), (84, 24, 5)):
            sparkle(svg, x, y, r, light(base, 0.7), 0.9)
        save(svg)

    # the stag's path: packed earth with pebbles; a hoof print on the path's own slots
    for name, hoof in (("Board/DeerPathGround", False), ("Board/DeerPathSlot", True)):
        svg = Svg(name, CELL)
        cl = slot_base(svg, "#805C33", 0.9, "#E6C080", 0.7, r=22)
        peb = []
        for x, y, rx in ((30, 40, 6), (120, 30, 5), (136, 100, 7), (44, 130, 5), (96, 140, 4), (72, 56, 3), (20, 90, 4)):
            peb.append('<ellipse cx="%d" cy="%d" rx="%d" ry="%s" fill="#A07A4A"/><ellipse cx="%s" cy="%s" rx="%s" ry="%s" '
                       'fill="#C9A46E" opacity="0.8"/>' % (x, y, rx, f(rx * 0.7), f(x - rx * 0.25), f(y - rx * 0.2),
                                                           f(rx * 0.5), f(rx * 0.3)))
        svg.add('<g clip-path="%s">%s</g>' % (cl, "".join(peb)))
        if hoof:
            for dx in (-9, 9):
                svg.add('<path d="M%s,66 C%s,60 %s,60 %s,70 L%s,96 C%s,102 %s,102 %s,96 Z" fill="#4E3418" opacity="0.85"/>' % (
                    f(82 + dx - 6 * (1 if dx < 0 else -1) * 0), f(82 + dx - 8), f(82 + dx + 8), f(82 + dx + 7),
                    f(82 + dx + 6), f(82 + dx + 4), f(82 + dx - 6), f(82 + dx - 7)))
        save(svg)

    # hiding slot: a dark pool under the frost covers
    svg = Svg("Board/HidingSlot", CELL)
    slot_base(svg, "#1F4050", 0.85, "#BFE6F2", 0.45)
    save(svg)
    for n, alpha in ((1, 0.62), (2, 0.78), (3, 0.92)):
        svg = Svg("Board/HidingFront%d" % n, (1.5, 1.5))
        base = "#8CBFD9"
        d_at = lambda dx, dy: rrect_d(5 + dx, 5 + dy, 140, 140, 24)  # noqa: E731
        cl = shaded(svg, d_at, base, stroke="#FFFFFF", sw=4, bevel=6, top=0.5, bottom=0.1, opacity=alpha)
        frost = []
        for x1, y1, x2, y2 in ((22, 40, 56, 20), (96, 132, 130, 104), (24, 110, 40, 126), (110, 24, 128, 38)):
            frost.append('<path d="M%d,%d L%d,%d" stroke="#FFFFFF" stroke-width="3" stroke-linecap="round" opacity="0.6"/>' % (
                x1, y1, x2, y2))
        svg.add('<g clip-path="%s">%s</g>' % (cl, "".join(frost)))
        gloss(svg, 48, 34, 30, 12, -30, cl)
        # one pip for each cover left
        xs = {1: [75], 2: [60, 90], 3: [45, 75, 105]}[n]
        for x in xs:
            svg.add('<rect x="%s" y="62" width="26" height="26" rx="5" transform="rotate(45 %s 75)" fill="#FFFFFF" '
                    'stroke="#3E7C9C" stroke-width="4"/>' % (f(x - 13), f(x)))
        save(svg)

    # sew slot: a patch of cloth with a stitched seam and a pair of scissors
    svg = Svg("Board/LinkSlot", CELL)
    cl = slot_base(svg, "#5A3373", 0.88, "#F2CCFF", 0.8)
    svg.add('<path d="%s" fill="none" stroke="#F2CCFF" stroke-width="4" stroke-dasharray="10 8" stroke-linecap="round" '
            'opacity="0.85"/>' % rrect_d(17, 17, 130, 130, 14))
    scissors(svg, 82, 82, 48)
    save(svg)

    # soot slot: a cell smudged with soot
    svg = Svg("Board/SootSlot", CELL)
    cl = slot_base(svg, "#38302B", 0.95, "#998C80", 0.7)
    puffs = []
    for x, y, r in ((62, 70, 30), (100, 64, 26), (82, 100, 32), (50, 108, 20), (112, 104, 20)):
        g = svg.rad([(0, "#15110F", 0.9), (0.75, "#241E1A", 0.7), (1, "#241E1A", 0)])
        puffs.append('<circle cx="%d" cy="%d" r="%d" fill="%s"/>' % (x, y, r, g))
    svg.add('<g clip-path="%s">%s</g>' % (cl, "".join(puffs)))
    for x, y, r in ((58, 58, 4), (104, 54, 3), (96, 112, 3.5), (46, 100, 2.5), (120, 92, 2.5)):
        svg.add('<circle cx="%s" cy="%s" r="%s" fill="#6E6258"/>' % (f(x), f(y), f(r)))
    svg.add('<g stroke="#8A7C70" stroke-width="5" stroke-linecap="round">%s</g>' % "".join(
        '<path d="M%s,%s L%s,%s"/>' % (f(82 + 14 * math.cos(a)), f(82 + 14 * math.sin(a)), f(82 + 26 * math.cos(a)),
                                      f(82 + 26 * math.sin(a))) for a in [i * math.pi / 4 for i in range(8)]))
    save(svg)

    # spawner: the cell new tiles fall in from, lit from above
    svg = Svg("Board/SpawnerSlot", CELL)
    cl = slot_base(svg, "#265A4D", 0.85, "#99FFCC", 0.6)
    g = svg.lin([(0, "#99FFCC", 0.45), (0.6, "#99FFCC", 0)])
    svg.add('<path d="%s" fill="%s"/>' % (rrect_d(3, 3, 158, 158, 22), g))
    for y, op in ((50, 0.7), (82, 0.45)):
        svg.add('<path d="M58,%d L82,%d L106,%d" fill="none" stroke="#C8FFE4" stroke-width="8" stroke-linecap="round" '
                'stroke-linejoin="round" opacity="%s"/>' % (y, y + 22, y, f2(op)))
    save(svg)

    # spreadable slot: moss with a small flower
    svg = Svg("Board/SpreadableSlot", CELL)
    cl = slot_base(svg, "#598C33", 0.9, "#CCFF99", 0.7)
    blades = []
    for i, (x, y) in enumerate(((24, 140), (40, 132), (120, 140), (136, 128), (30, 52), (132, 48), (70, 146), (100, 138))):
        blades.append('<path d="M%d,%d Q%d,%d %d,%d" stroke="#8FD957" stroke-width="4" fill="none" stroke-linecap="round"/>' % (
            x, y, x + 4, y - 12, x + (6 if i % 2 else -4), y - 22))
    svg.add('<g clip-path="%s">%s</g>' % (cl, "".join(blades)))
    flower(svg, 82, 80, 32, "#FFFFFF", "#F2C14E", "#6E9A4A")
    save(svg)


def flower(svg, cx, cy, r, petal, heart, rim):
    ps = []
    for i in range(5):
        a = -math.pi / 2 + i * 2 * math.pi / 5
        x, y = cx + r * 0.55 * math.cos(a), cy + r * 0.55 * math.sin(a)
        ps.append('<ellipse cx="%s" cy="%s" rx="%s" ry="%s" transform="rotate(%s %s %s)"/>' % (
            f(x), f(y), f(r * 0.36), f(r * 0.5), f(math.degrees(a) + 90), f(x), f(y)))
    svg.add('<g fill="%s" stroke="%s" stroke-width="%s">%s</g>' % (petal, rim, f(max(2, r * 0.1)), "".join(ps)))
    svg.add('<circle cx="%s" cy="%s" r="%s" fill="%s" stroke="%s" stroke-width="%s"/>' % (
        f(cx), f(cy), f(r * 0.3), heart, dark(heart, 0.4), f(max(1.5, r * 0.08))))


def scissors(svg, cx, cy, s):
    k = s / 48.0
    tr = 'transform="translate(%s %s) scale(%s)"' % (f(cx), f(cy), f2(k))
    blades = "M-4,6 L20,-22 M4,6 L-20,-22"
    svg.add('<g %s fill="none" stroke-linecap="round">'
            '<path d="%s" stroke="#3B1F4D" stroke-width="11"/><path d="%s" stroke="#F4F0FA" stroke-width="6"/>'
            '<circle cx="-11" cy="15" r="9" stroke="#3B1F4D" stroke-width="9"/><circle cx="11" cy="15" r="9" '
            'stroke="#3B1F4D" stroke-width="9"/>'
            '<circle cx="-11" cy="15" r="9" stroke="#F27BA8" stroke-width="4.5"/><circle cx="11" cy="15" r="9" '
            'stroke="#F27BA8" stroke-width="4.5"/><circle cx="0" cy="2" r="2.5" fill="#3B1F4D"/></g>' % (tr, blades, blades))


STEPS = [tiles, special_tiles, slots]


# ---- board backs and frames ------------------------------------------------------------------

KINDS = {
    # name: (fill, rim, edge fill)
    "": ("#5F462D", "#AA8250", "#4E3A25"),
    "Gold": ("#785A28", "#FFD75A", "#604820"),
    "Wood": ("#6E4628", "#C8965A", "#583820"),
    "Stone": ("#5A5A64", "#B4B4C3", "#484850"),
    "Winter": ("#7896BE", "#E6F5FF", "#607898"),
}
EDGES = {"Up": "t", "Down": "b", "Left": "l", "Right": "r", "LeftUp": "lt", "LeftDown": "lb", "RightUp": "rt",
         "RightDown": "rb"}


def back_texture(svg, kind, fill, w, cl):
    """The material of a board kind, seamless across neighbouring pieces."""
    out = []
    if kind == "Gold":
        # a quilted lattice with gold studs
        for k in range(-2, 3):
            o = k * w / 2
            out.append('<path d="M%s,0 L%s,%s M%s,0 L%s,%s" stroke="%s" stroke-width="3" opacity="0.55"/>' % (
                f(o), f(o + w), f(w), f(o + w), f(o), f(w), light(fill, 0.35)))
        for x, y in ((0, 0), (w, 0), (0, w), (w, w), (w / 2, w / 2)):
            out.append('<circle cx="%s" cy="%s" r="5" fill="#FFD75A" stroke="#8A6420" stroke-width="1.5"/>' % (f(x), f(y)))
    elif kind == "Wood":
        for i, y in enumerate((0, 42, 84, 126)):
            out.append('<rect x="0" y="%d" width="%s" height="42" fill="%s" opacity="0.5"/>' % (
                y, f(w), light(fill, 0.08) if i % 2 else dark(fill, 0.06)))
            out.append('<path d="M0,%d H%s" stroke="%s" stroke-width="3"/>' % (y, f(w), dark(fill, 0.4)))
            out.append('<path d="M10,%d C50,%d 90,%d 160,%d" stroke="%s" stroke-width="2" fill="none" opacity="0.5"/>' % (
                y + 20, y + 14, y + 28, y + 18, dark(fill, 0.25)))
        out.append('<ellipse cx="116" cy="104" rx="8" ry="4" fill="none" stroke="%s" stroke-width="2" opacity="0.6"/>' % dark(fill, 0.3))
    elif kind == "Stone":
        for x, y, ww, hh in ((-6, -6, 90, 60), (88, -6, 86, 60), (-40, 58, 80, 56), (44, 58, 84, 56), (132, 58, 60, 56),
                             (-6, 118, 70, 56), (68, 118, 104, 56)):
            out.append('<rect x="%d" y="%d" width="%d" height="%d" rx="12" fill="%s" stroke="%s" stroke-width="3"/>' % (
                x + 3, y + 3, ww - 6, hh - 6, light(fill, 0.06), dark(fill, 0.35)))
            out.append('<path d="M%d,%d H%d" stroke="%s" stroke-width="2.5" stroke-linecap="round" opacity="0.5"/>' % (
                x + 14, y + 10, x + ww - 18, light(fill, 0.4)))
    elif kind == "Winter":
        for x, y, r in ((30, 30, 3), (120, 20, 2.5), (84, 76, 3.5), (20, 120, 2.5), (140, 120, 3), (60, 150, 2), (150, 70, 2)):
            out.append('<circle cx="%s" cy="%s" r="%s" fill="#FFFFFF" opacity="0.7"/>' % (f(x), f(y), f(r)))
        out.append('<path d="M0,110 C40,96 90,128 168,104" stroke="#E6F5FF" stroke-width="3" fill="none" opacity="0.35"/>')
        out.append('<path d="M0,44 C50,60 110,30 168,48" stroke="#E6F5FF" stroke-width="2" fill="none" opacity="0.3"/>')
    else:
        # plain earth: a few worn specks
        for x, y, r in ((34, 40, 4), (120, 36, 3), (90, 110, 5), (36, 130, 3), (140, 140, 3)):
            out.append('<circle cx="%s" cy="%s" r="%s" fill="%s" opacity="0.6"/>' % (f(x), f(y), f(r), light(fill, 0.15)))
    svg.add('<g clip-path="%s">%s</g>' % (cl, "".join(out)))


def back_piece(name, kind, edges):
    fill, rim, edge_fill = KINDS[kind]
    fill = edge_fill if edges else fill
    svg = Svg(name, (1.68, 1.68))
    w = 168
    # round only the outer corner of a corner piece
    r = 34
    rt = {"lt": ("l", "t"), "rt": ("r", "t"), "lb": ("l", "b"), "rb": ("r", "b")}
    corners = {"tl": 0, "tr": 0, "br": 0, "bl": 0}
    if len(edges) == 2:
        corners[edges[1] + edges[0]] = r
    tl, tr, br, bl = corners["tl"], corners["tr"], corners["br"], corners["bl"]
    d = ("M%d,0 H%d A%d,%d 0 0 1 %d,%d V%d A%d,%d 0 0 1 %d,%d H%d A%d,%d 0 0 1 0,%d V%d A%d,%d 0 0 1 %d,0 Z" % (
        tl, w - tr, tr, tr, w, tr, w - br, br, br, w - br, w, bl, bl, bl, w - bl, tl, tl, tl, tl))
    g = svg.lin([(0, light(fill, 0.1), 0.94), (1, dark(fill, 0.1), 0.94)])
    svg.add('<path d="%s" fill="%s"/>' % (d, g))
    cl = svg.clip('<path d="%s"/>' % d)
    back_texture(svg, kind, fill, w, cl)
    # the board's rim along the outer sides
    band = 20
    parts = []
    for e in edges:
        x, y, ww, hh = {"t": (0, 0, w, band), "b": (0, w - band, w, band), "l": (0, 0, band, w),
                        "r": (w - band, 0, band, w)}[e]
        parts.append('<rect x="%d" y="%d" width="%d" height="%d" fill="%s"/>' % (x, y, ww, hh, rim))
        # the rim's own light: bright on its inner side when it faces up or left
        lx, ly, lw, lh = {"t": (0, band - 4, w, 4), "b": (0, w - band, w, 4), "l": (band - 4, 0, 4, w),
                          "r": (w - band, 0, 4, w)}[e]
        parts.append('<rect x="%d" y="%d" width="%d" height="%d" fill="%s"/>' % (lx, ly, lw, lh, dark(rim, 0.45)))
        hx, hy, hw, hh2 = {"t": (0, 3, w, 4), "b": (0, w - band + 6, w, 3), "l": (3, 0, 4, w), "r": (w - band + 6, 0, 3, w)}[e]
        parts.append('<rect x="%d" y="%d" width="%d" height="%d" fill="#FFFFFF" opacity="0.45"/>' % (hx, hy, hw, hh2))
    if parts:
        svg.add('<g clip-path="%s">%s</g>' % (cl, "".join(parts)))
        if len(edges) == 2:
            svg.add('<path d="%s" fill="none" stroke="%s" stroke-width="4"/>' % (d, dark(rim, 0.4)))
    save(svg)


def backs():
    for kind in KINDS:
        back_piece("Board/Back" + kind, kind, "")
        if kind:
            for e, code in EDGES.items():
                back_piece("Board/Back" + kind + e, kind, code)


def frames():
    for kind in ("Gold", "Wood", "Stone", "Winter"):
        fill, rim, _ = KINDS[kind]
        svg = Svg("Board/Frame" + kind, (15.82, 15.82))
        w = 1582
        inner = {"Gold": "#483618", "Wood": "#422A18", "Stone": "#36363C", "Winter": "#485A72"}[kind]
        g = svg.lin([(0, light(inner, 0.08), 0.96), (1, dark(inner, 0.15), 0.96)])
        svg.add('<path d="%s" fill="%s"/>' % (rrect_d(6, 6, w - 12, w - 12, 60), g))
        # the rim: a moulding lit from the upper left
        rg = svg.lin([(0, light(rim, 0.35)), (0.5, rim), (1, dark(rim, 0.35))], x1=0, y1=0, x2=1, y2=1)
        svg.add('<path d="%s %s" fill="%s" fill-rule="evenodd"/>' % (
            rrect_d(6, 6, w - 12, w - 12, 60), rrect_d(40, 40, w - 80, w - 80, 36), rg))
        svg.add('<path d="%s" fill="none" stroke="%s" stroke-width="6"/>' % (rrect_d(6, 6, w - 12, w - 12, 60), dark(rim, 0.5)))
        svg.add('<path d="%s" fill="none" stroke="%s" stroke-width="5"/>' % (rrect_d(40, 40, w - 80, w - 80, 36), dark(rim, 0.55)))
        svg.add('<path d="%s" fill="none" stroke="#FFFFFF" stroke-width="4" opacity="0.45"/>' % rrect_d(16, 16, w - 32, w - 32, 52))
        # corner ornaments
        for cx, cy in ((23, 23), (w - 23, 23), (23, w - 23), (w - 23, w - 23)):
            if kind == "Winter":
                sparkle(svg, cx, cy, 30, "#FFFFFF", 1)
            elif kind == "Stone":
                svg.add('<circle cx="%d" cy="%d" r="20" fill="%s" stroke="%s" stroke-width="5"/>' % (cx, cy, light(rim, 0.2),
                                                                                                 dark(rim, 0.5)))
            else:
                svg.add('<polygon points="%s" fill="%s" stroke="%s" stroke-width="5" stroke-linejoin="round"/>' % (
                    pts([(cx, cy - 26), (cx + 26, cy), (cx, cy + 26), (cx - 26, cy)]), light(rim, 0.3), dark(rim, 0.5)))
        save(svg)


STEPS += [backs, frames]


if __name__ == "__main__":
    for step in STEPS:
        step()
    print("wrote %d files" % len(written))
