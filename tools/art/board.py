#!/usr/bin/env python3
"""Writes the board's sprites (tiles, specials, slots, board kinds, backs and frames, the goals'
board objects, the tutorial pieces, the power-up icons and figures) as SVG files under
content/Art/. Run from anywhere: python3 tools/art/board.py"""

import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from svgkit import (Svg, num, num2, pts, light, dark, mix, outline_of, poly_d, circle_pts, star_pts, curve_d, HEART,  # noqa: E402
                    DROP, circle_d, rrect_d, shaded, facets, soft_glow, sparkle, digits, stroke2, blossom_s, petal_d,
                    leaf_s, flake_s)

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
    """The tile of a colour at centre cx, cy with half size s, drawn as a cut gem lit from the
    upper left: a body darker toward the lower right, crown facets around a lighter table, a rim
    light of reflected colour inside the lower right edge, a dark outline of its own hue, a gloss
    and a glint. Each colour keeps its own silhouette; returns the silhouette's clip path."""
    base = COLORS[color]
    sw = sw if sw is not None else max(2.5, s * 0.075)
    white = color == "White"
    body = "#E4E4F4" if white else base
    stroke = "#7C7C9E" if white else outline_of(base)
    fc = (cx, cy)              # where the facets meet
    if white:
        fc = (cx, cy + s * 0.06)
        outer = star_pts(cx, cy + s * 0.06, s * 0.98, inner=0.5)
        d_at = lambda dx, dy: poly_d([(x + dx, y + dy) for x, y in outer])  # noqa: E731
        table = [(x * 0.42 + fc[0] * 0.58, y * 0.42 + fc[1] * 0.58) for x, y in outer]
    elif color == "Orange":
        # a round brilliant: sixteen facets around an octagonal table
        d_at = lambda dx, dy: circle_d(cx + dx, cy + dy, s * 0.9)  # noqa: E731
        outer = circle_pts(cx, cy, s * 0.9, 16, math.pi / 16)
        octagon = circle_pts(cx, cy, s * 0.48, 8, math.pi / 8)
        table = []
        for i in range(8):
            a, b = octagon[i - 1], octagon[i]
            table += [((a[0] + b[0]) / 2, (a[1] + b[1]) / 2), b]
    elif color == "Red":
        d_at = lambda dx, dy: curve_d(HEART, cx + dx, cy + s * 0.02 + dy, s * 0.95, s * 0.95)  # noqa: E731
        fc = (cx, cy - s * 0.05)
        outer = [(cx + s * 1.6 * math.cos(a), fc[1] + s * 1.6 * math.sin(a))
                 for a in [math.radians(-90 + i * 36) for i in range(10)]]
        table = None
    elif color == "Purple":
        outer = [(cx, cy - s * 0.98), (cx + s * 0.92, cy), (cx, cy + s * 0.98), (cx - s * 0.92, cy)]
        d_at = lambda dx, dy: poly_d([(x + dx, y + dy) for x, y in outer])  # noqa: E731
        table = [(x * 0.5 + cx * 0.5, y * 0.5 + cy * 0.5) for x, y in outer]
    elif color == "Green":
        outer = circle_pts(cx, cy, s * 0.97, 6, 0, ry=s * 0.97 * 0.92)
        d_at = lambda dx, dy: poly_d([(x + dx, y + dy) for x, y in outer])  # noqa: E731
        table = [(x * 0.56 + cx * 0.44, y * 0.56 + cy * 0.44) for x, y in outer]
    else:  # Blue: a pear cut
        d_at = lambda dx, dy: curve_d(DROP, cx + dx, cy + dy, s * 0.95 * 1.05, s * 0.97)  # noqa: E731
        fc = (cx, cy + s * 0.22)
        outer = [(cx + s * 1.6 * math.cos(a), fc[1] + s * 1.6 * math.sin(a))
                 for a in [math.radians(-90 + i * 40) for i in range(9)]]
        table = None
    d = d_at(0, 0)
    drop_shadow(svg, d_at, s)
    cl = svg.clip(d)
    # the body: light upper left, deep lower right
    fill = svg.rad([(0, light(body, 0.42 if not white else 0.7)), (0.5, body), (1, dark(body, 0.4 if not white else 0.25))],
                   cx=0.34, cy=0.28, r=0.85, fx=0.3, fy=0.22)
    svg.add('<path d="%s" fill="%s"/>' % (d, fill))
    # crown facets: each lit or shaded by how it faces the light
    if table is None:
        facets(svg, outer, [fc] * len(outer), body, strength=0.95, clip=cl)
        # a table of the silhouette's own shape, smaller, up and to the left
        k = 0.5
        tx, ty = fc[0] * (1 - k) - s * 0.06, fc[1] * (1 - k) - s * 0.08
        tab = svg.lin([(0, light(body, 0.5), 0.85), (1, body, 0.35)])
        svg.add('<path d="%s" transform="translate(%s %s) scale(%s)" fill="%s" stroke="%s" stroke-width="%s" '
                'stroke-opacity="0.55" clip-path="%s"/>' % (d, num(tx), num(ty), num2(k), tab, light(body, 0.6),
                                                            num(sw * 0.9), cl))
    else:
        facets(svg, outer, table, body, strength=0.95 if not white else 0.8, clip=cl)
        tab = svg.lin([(0, light(body, 0.45 if not white else 0.8)), (1, body if not white else "#D4D4EA")])
        svg.add('<path d="%s" fill="%s" stroke="%s" stroke-width="%s" stroke-opacity="0.6" stroke-linejoin="round"/>' % (
            poly_d(table if color != "Orange" else octagon), tab, light(body, 0.55), num(sw * 0.5)))
    # rim light: reflected colour along the inside of the lower right edge
    rim = svg.lin([(0, "#FFFFFF", 0), (0.55, "#FFFFFF", 0), (1, light(body, 0.75), 0.95)], x1=0.2, y1=0.15, x2=0.85, y2=1)
    svg.add('<path d="%s" fill="none" stroke="%s" stroke-width="%s" stroke-linejoin="round" clip-path="%s"/>' % (
        d_at(-s * 0.05, -s * 0.05), rim, num(sw * 1.5), cl))
    # the outline of its own hue
    svg.add('<path d="%s" fill="none" stroke="%s" stroke-width="%s" stroke-linejoin="round"/>' % (d, stroke, num(sw)))
    # gloss and glint, upper left
    gloss(svg, cx - s * 0.34, cy - s * 0.4, s * 0.3, s * 0.14, -38, cl)
    sparkle(svg, cx - s * 0.46, cy - s * 0.28, s * 0.17, opacity=0.95)
    return cl


def drop_shadow(svg, d_at, s):
    """A soft-edged shadow below right, inside the sprite's box, that lifts a tile off its slot."""
    svg.add('<path d="%s" fill="#000000" opacity="0.22"/>' % d_at(s * 0.03, s * 0.06))


def gloss(svg, gx, gy, rx, ry, ang, cl):
    gl = svg.lin([(0, "#FFFFFF", 0.85), (1, "#FFFFFF", 0.12)])
    svg.add('<ellipse cx="%s" cy="%s" rx="%s" ry="%s" transform="rotate(%s %s %s)" fill="%s" clip-path="%s"/>' % (
        num(gx), num(gy), num(rx), num(ry), num(ang), num(gx), num(gy), gl, cl))


def tiles():
    for c in COLORS:
        svg = Svg.sized("Board/Tile" + c, (1.42, 1.42))
        tile_shape(svg, c, 71, 71, 67)
        save(svg)
        svg = Svg.sized("Demo/" + c, (1.2, 1.2))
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
    tr = ' transform="translate(%s %s) scale(%s)"' % (num(cx), num(cy), num2(k))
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
            num(x - lw / 2), num(y - lh / 2), num(lw), num(lh), num(r), num(x), num(y)))
    a, b = rings
    svg.add('<g fill="none" stroke-linejoin="round"><g stroke="%s" stroke-width="%s">%s%s</g>'
            '<g stroke="%s" stroke-width="%s">%s</g><g stroke="%s" stroke-width="%s">%s</g>'
            '<g stroke="%s" stroke-width="%s">%s</g></g>' % (
                outline, num(sw * 2.0), a, b, color, num(sw), a, outline, num(sw * 2.0), b, color, num(sw), b))


def special_tiles():
    for c in COLORS:
        base = COLORS[c]
        ol = "#4A4A68" if c == "White" else dark(base, 0.6)
        svg = Svg.sized("Board/Link" + c, (1.42, 1.42))
        tile_shape(svg, c, 71, 71, 67)
        link_symbol(svg, 71, 76 if c in ("White", "Blue") else 71, 56, "#FFFFFF" if c != "White" else "#F6F6FF", ol)
        save(svg)
        svg = Svg.sized("Board/Mystery" + c, (1.42, 1.42))
        tile_shape(svg, c, 71, 71, 67)
        question(svg, 71, 78 if c in ("White", "Blue") else 72, 64, "#FFFFFF" if c != "White" else "#6E6E8C",
                 ol if c != "White" else "#FFFFFF")
        save(svg)
        # the glow of the coach's colour behind the carriage
        svg = Svg.sized("Board/Coach" + c, (1.42, 1.42))
        soft_glow(svg, 71, 71, 71, 71, light(base, 0.25), 0.95, 1.1)
        d_at = lambda dx, dy: circle_d(71 + dx, 71 + dy, 54)  # noqa: E731
        shaded(svg, d_at, base, stroke="#FFFFFF" if c != "White" else "#B4B4CC", sw=4, bevel=5, top=0.35)
        svg.add('<circle cx="71" cy="71" r="44" fill="none" stroke="%s" stroke-width="2.5" opacity="0.6"/>' % light(base, 0.5))
        save(svg)

    # colour bomb: a pearl with rays of the five colours and a twinkle at its heart
    svg = Svg.sized("Board/ColorBomb", (1.42, 1.42))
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
    svg = Svg.sized("Board/Goal", (1.42, 1.42))
    star(svg, 71, 75, 66, GOLD, GOLD_RIM, 5)
    save(svg)
    svg = Svg.sized("Demo/Star", (0.9, 0.9))
    star(svg, 45, 47, 42, GOLD, GOLD_RIM, 3.5)
    save(svg)


def star(svg, cx, cy, r, base, rim, sw, inner=0.5, gloss_on=True):
    outer = star_pts(cx, cy, r, inner=inner)
    d_at = lambda dx, dy: poly_d([(x + dx, y + dy) for x, y in outer])  # noqa: E731
    cl = shaded(svg, d_at, base, stroke=rim, sw=0, bevel=0, top=0.45)
    facets(svg, outer, [(cx, cy)] * 10, base, strength=0.8, clip=cl)
    svg.add('<path d="%s" fill="none" stroke="%s" stroke-width="%s" stroke-linejoin="round"/>' % (d_at(0, 0), rim, num(sw)))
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
    svg.add('<path d="%s" fill="none" stroke="%s" stroke-width="3" stroke-opacity="%s"/>' % (d, rim, num2(rim_alpha)))
    return cl


def slots():
    svg = Svg.sized("Board/Slot", CELL)
    slot_base(svg, "#1A1F47", 0.74, "#FFFFFF", 0.22)
    save(svg)

    svg = Svg.sized("Board/Grid", CELL)
    svg.add('<path d="%s" fill="none" stroke="#FFFFFF" stroke-opacity="0.14" stroke-width="3"/>' % rrect_d(3, 3, 158, 158, 22))
    save(svg)
    svg = Svg.sized("Board/GridLit", CELL)
    g = svg.rad([(0.6, "#FFF2A0", 0), (1, "#FFF2A0", 0.45)], r=0.72)
    svg.add('<path d="%s" fill="%s"/>' % (rrect_d(3, 3, 158, 158, 22), g))
    svg.add('<path d="%s" fill="none" stroke="#FFE98A" stroke-opacity="0.95" stroke-width="5"/>' % rrect_d(4, 4, 156, 156, 21))
    svg.add('<path d="%s" fill="none" stroke="#FFFFFF" stroke-opacity="0.6" stroke-width="1.5"/>' % rrect_d(8, 8, 148, 148, 18))
    save(svg)

    for c in COLORS:
        base = COLORS[c]
        svg = Svg.sized("Board/ColorSlot" + c, CELL)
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
        svg = Svg.sized(name, CELL)
        cl = slot_base(svg, "#805C33", 0.9, "#E6C080", 0.7, r=22)
        peb = []
        for x, y, rx in ((30, 40, 6), (120, 30, 5), (136, 100, 7), (44, 130, 5), (96, 140, 4), (72, 56, 3), (20, 90, 4)):
            peb.append('<ellipse cx="%d" cy="%d" rx="%d" ry="%s" fill="#A07A4A"/><ellipse cx="%s" cy="%s" rx="%s" ry="%s" '
                       'fill="#C9A46E" opacity="0.8"/>' % (x, y, rx, num(rx * 0.7), num(x - rx * 0.25), num(y - rx * 0.2),
                                                           num(rx * 0.5), num(rx * 0.3)))
        svg.add('<g clip-path="%s">%s</g>' % (cl, "".join(peb)))
        if hoof:
            for dx in (-9, 9):
                svg.add('<path d="M%s,66 C%s,60 %s,60 %s,70 L%s,96 C%s,102 %s,102 %s,96 Z" fill="#4E3418" opacity="0.85"/>' % (
                    num(82 + dx - 6 * (1 if dx < 0 else -1) * 0), num(82 + dx - 8), num(82 + dx + 8), num(82 + dx + 7),
                    num(82 + dx + 6), num(82 + dx + 4), num(82 + dx - 6), num(82 + dx - 7)))
        save(svg)

    # hiding slot: a dark pool under the frost covers
    svg = Svg.sized("Board/HidingSlot", CELL)
    slot_base(svg, "#1F4050", 0.85, "#BFE6F2", 0.45)
    save(svg)
    for n, alpha in ((1, 0.62), (2, 0.78), (3, 0.92)):
        svg = Svg.sized("Board/HidingFront%d" % n, (1.5, 1.5))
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
                    'stroke="#3E7C9C" stroke-width="4"/>' % (num(x - 13), num(x)))
        save(svg)

    # sew slot: a patch of cloth with a stitched seam and a pair of scissors
    svg = Svg.sized("Board/LinkSlot", CELL)
    cl = slot_base(svg, "#5A3373", 0.88, "#F2CCFF", 0.8)
    svg.add('<path d="%s" fill="none" stroke="#F2CCFF" stroke-width="4" stroke-dasharray="10 8" stroke-linecap="round" '
            'opacity="0.85"/>' % rrect_d(17, 17, 130, 130, 14))
    scissors(svg, 82, 84, 64)
    save(svg)

    # soot slot: a cell smudged with soot. A tile covers its middle, so the soot shows where the
    # tile leaves the cell free: an ash-pale rim broken by black clumps at the corners, with embers.
    svg = Svg.sized("Board/SootSlot", CELL)
    cl = slot_base(svg, "#3A302A", 0.95, "#D8CCBE", 0.95)
    svg.add('<path d="%s" fill="none" stroke="#D8CCBE" stroke-width="7" stroke-opacity="0.85" clip-path="%s"/>' % (
        rrect_d(3, 3, 158, 158, 22), cl))
    puffs = []
    for x, y, r in ((62, 70, 30), (100, 64, 26), (82, 100, 32), (50, 108, 20), (112, 104, 20)):
        g = svg.rad([(0, "#15110F", 0.9), (0.75, "#241E1A", 0.7), (1, "#241E1A", 0)])
        puffs.append('<circle cx="%d" cy="%d" r="%d" fill="%s"/>' % (x, y, r, g))
    svg.add('<g clip-path="%s">%s</g>' % (cl, "".join(puffs)))
    # clumps at the corners and edge middles, over the rim
    lit = svg.lin([(0, "#6A5D54"), (0.45, "#231C18"), (1, "#0E0B0A")])
    clumps = []
    for (qx, qy) in ((1, 1), (-1, 1), (1, -1), (-1, -1)):
        ox, oy = (16 if qx > 0 else 148), (16 if qy > 0 else 148)
        for dx, dy, r in ((0, 0, 15), (qx * 17, qy * 2, 10), (qx * 2, qy * 17, 10), (qx * 12, qy * 12, 8)):
            clumps.append('<circle cx="%s" cy="%s" r="%s"/>' % (num(ox + dx), num(oy + dy), num(r)))
    for x, y, r in ((82, 8, 9), (94, 10, 6), (8, 84, 8), (156, 78, 8), (74, 156, 8), (86, 157, 6)):
        clumps.append('<circle cx="%s" cy="%s" r="%s"/>' % (num(x), num(y), num(r)))
    svg.add('<g fill="%s" stroke="#0A0807" stroke-width="2">%s</g>' % (lit, "".join(clumps)))
    # embers glowing in the soot
    for x, y, r in ((22, 24, 3.2), (140, 28, 2.6), (26, 140, 2.6), (142, 138, 3.2), (88, 9, 2), (156, 82, 2)):
        svg.add('<circle cx="%s" cy="%s" r="%s" fill="#FF9A3C"/>' % (num(x), num(y), num(r)))
        svg.add('<circle cx="%s" cy="%s" r="%s" fill="#FFE3A0"/>' % (num(x - r * 0.3), num(y - r * 0.3), num(r * 0.45)))
    svg.add('<g stroke="#8A7C70" stroke-width="5" stroke-linecap="round">%s</g>' % "".join(
        '<path d="M%s,%s L%s,%s"/>' % (num(82 + 14 * math.cos(a)), num(82 + 14 * math.sin(a)), num(82 + 26 * math.cos(a)),
                                      num(82 + 26 * math.sin(a))) for a in [i * math.pi / 4 for i in range(8)]))
    save(svg)

    # spawner: the cell new tiles fall in from, lit from above
    svg = Svg.sized("Board/SpawnerSlot", CELL)
    cl = slot_base(svg, "#265A4D", 0.85, "#99FFCC", 0.6)
    g = svg.lin([(0, "#99FFCC", 0.45), (0.6, "#99FFCC", 0)])
    svg.add('<path d="%s" fill="%s"/>' % (rrect_d(3, 3, 158, 158, 22), g))
    for y, op in ((50, 0.7), (82, 0.45)):
        svg.add('<path d="M58,%d L82,%d L106,%d" fill="none" stroke="#C8FFE4" stroke-width="8" stroke-linecap="round" '
                'stroke-linejoin="round" opacity="%s"/>' % (y, y + 22, y, num2(op)))
    save(svg)

    # spreadable slot: moss with a small flower
    svg = Svg.sized("Board/SpreadableSlot", CELL)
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
            num(x), num(y), num(r * 0.36), num(r * 0.5), num(math.degrees(a) + 90), num(x), num(y)))
    svg.add('<g fill="%s" stroke="%s" stroke-width="%s">%s</g>' % (petal, rim, num(max(2, r * 0.1)), "".join(ps)))
    svg.add('<circle cx="%s" cy="%s" r="%s" fill="%s" stroke="%s" stroke-width="%s"/>' % (
        num(cx), num(cy), num(r * 0.3), heart, dark(heart, 0.4), num(max(1.5, r * 0.08))))


def scissors(svg, cx, cy, s):
    k = s / 48.0
    tr = 'transform="translate(%s %s) scale(%s)"' % (num(cx), num(cy), num2(k))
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
    # the holiday themes: spring, autumn and the turn of the year
    "Blossom": ("#4E7040", "#F27BA8", "#3E5A33"),
    "Harvest": ("#7A4A22", "#FF961E", "#623A1A"),
    "Snowfall": ("#3A4F8A", "#F0F0FA", "#2E3F70"),
}
AUTUMN = ("#FF961E", "#E0502A", "#F2C14E", "#C8642A")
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
                num(o), num(o + w), num(w), num(o + w), num(o), num(w), light(fill, 0.35)))
        for x, y in ((0, 0), (w, 0), (0, w), (w, w), (w / 2, w / 2)):
            out.append('<circle cx="%s" cy="%s" r="5" fill="#FFD75A" stroke="#8A6420" stroke-width="1.5"/>' % (num(x), num(y)))
    elif kind == "Wood":
        for i, y in enumerate((0, 42, 84, 126)):
            out.append('<rect x="0" y="%d" width="%s" height="42" fill="%s" opacity="0.5"/>' % (
                y, num(w), light(fill, 0.08) if i % 2 else dark(fill, 0.06)))
            out.append('<path d="M0,%d H%s" stroke="%s" stroke-width="3"/>' % (y, num(w), dark(fill, 0.4)))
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
            out.append('<circle cx="%s" cy="%s" r="%s" fill="#FFFFFF" opacity="0.7"/>' % (num(x), num(y), num(r)))
        out.append('<path d="M0,110 C40,96 90,128 168,104" stroke="#E6F5FF" stroke-width="3" fill="none" opacity="0.35"/>')
        out.append('<path d="M0,44 C50,60 110,30 168,48" stroke="#E6F5FF" stroke-width="2" fill="none" opacity="0.3"/>')
    elif kind == "Blossom":
        # fallen cherry blossoms and loose petals on spring grass; copies across the sides keep it seamless
        for x, y, r, rot in ((28, 34, 13, 10), (118, 96, 15, 40), (72, 152, 11, 25)):
            out.append(wrap(w, x, y, lambda X, Y: blossom_s(X, Y, r, light(ROSE, 0.45), dark(ROSE, 0.25), GOLD, 1.5, rot,
                                                            opacity=0.5)))
        for x, y, ang in ((96, 30, 120), (150, 150, 200), (40, 100, 300), (160, 52, 60), (10, 160, 30)):
            out.append(wrap(w, x, y, lambda X, Y: '<path d="%s" fill="%s" opacity="0.45"/>' % (
                petal_d(X, Y, 10, ang), light(ROSE, 0.35))))
        for x, y in ((60, 70), (140, 20), (16, 70), (100, 128)):
            out.append(wrap(w, x, y, lambda X, Y: '<path d="M%s,%s q3,-8 7,-11 M%s,%s q-1,-7 -5,-10" stroke="%s" '
                                                  'stroke-width="2" fill="none" stroke-linecap="round" opacity="0.5"/>' % (
                                                      num(X), num(Y), num(X + 3), num(Y), light(fill, 0.3))))
    elif kind == "Harvest":
        # autumn leaves scattered on the ground
        for i, (x, y, ang) in enumerate(((30, 36, 30), (122, 26, 200), (84, 92, 110), (20, 128, 260), (138, 130, 330),
                                         (70, 160, 70), (160, 80, 160))):
            c = AUTUMN[i % len(AUTUMN)]
            out.append(wrap(w, x, y, lambda X, Y: leaf_s(X, Y, 22, ang, c, dark(c, 0.4), 1.5, opacity=0.45)))
        for x, y in ((60, 60), (110, 150), (150, 40)):
            out.append(wrap(w, x, y, lambda X, Y: '<circle cx="%s" cy="%s" r="3" fill="%s" opacity="0.5"/>' % (
                num(X), num(Y), light(fill, 0.25))))
    elif kind == "Snowfall":
        # snowflakes drifting over a night sky, with soft drifts of snow
        for x, y, r, rot in ((30, 32, 11, 0), (124, 60, 14, 15), (66, 118, 9, 30), (150, 150, 8, 10), (12, 150, 7, 20)):
            out.append(wrap(w, x, y, lambda X, Y: flake_s(X, Y, r, "#FFFFFF", 2, rot, opacity=0.45)))
        for x, y, r in ((90, 20, 2.5), (60, 70, 2), (110, 104, 3), (20, 90, 2), (160, 110, 2), (100, 160, 2.5)):
            out.append(wrap(w, x, y, lambda X, Y: '<circle cx="%s" cy="%s" r="%s" fill="#FFFFFF" opacity="0.6"/>' % (
                num(X), num(Y), num(r))))
        out.append('<path d="M0,132 C40,118 100,146 168,126" stroke="#F0F0FA" stroke-width="3" fill="none" opacity="0.25"/>')
    else:
        # plain earth: a few worn specks
        for x, y, r in ((34, 40, 4), (120, 36, 3), (90, 110, 5), (36, 130, 3), (140, 140, 3)):
            out.append('<circle cx="%s" cy="%s" r="%s" fill="%s" opacity="0.6"/>' % (num(x), num(y), num(r), light(fill, 0.15)))
    svg.add('<g clip-path="%s">%s</g>' % (cl, "".join(out)))


def back_piece(name, kind, edges):
    fill, rim, edge_fill = KINDS[kind]
    fill = edge_fill if edges else fill
    svg = Svg.sized(name, (1.68, 1.68))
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
    for kind in ("Gold", "Wood", "Stone", "Winter", "Blossom", "Harvest", "Snowfall"):
        fill, rim, _ = KINDS[kind]
        svg = Svg.sized("Board/Frame" + kind, (15.82, 15.82))
        w = 1582
        inner = {"Gold": "#483618", "Wood": "#422A18", "Stone": "#36363C", "Winter": "#485A72", "Blossom": "#3B5C38",
                 "Harvest": "#5C331A", "Snowfall": "#23306B"}[kind]
        g = svg.lin([(0, light(inner, 0.08), 0.96), (1, dark(inner, 0.15), 0.96)])
        svg.add('<path d="%s" fill="%s"/>' % (rrect_d(6, 6, w - 12, w - 12, 60), g))
        # the rim: a moulding lit from the upper left
        rg = svg.lin([(0, light(rim, 0.35)), (0.5, rim), (1, dark(rim, 0.35))], x1=0, y1=0, x2=1, y2=1)
        svg.add('<path d="%s %s" fill="%s" fill-rule="evenodd"/>' % (
            rrect_d(6, 6, w - 12, w - 12, 60), rrect_d(40, 40, w - 80, w - 80, 36), rg))
        svg.add('<path d="%s" fill="none" stroke="%s" stroke-width="6"/>' % (rrect_d(6, 6, w - 12, w - 12, 60), dark(rim, 0.5)))
        svg.add('<path d="%s" fill="none" stroke="%s" stroke-width="5"/>' % (rrect_d(40, 40, w - 80, w - 80, 36), dark(rim, 0.55)))
        svg.add('<path d="%s" fill="none" stroke="#FFFFFF" stroke-width="4" opacity="0.45"/>' % rrect_d(16, 16, w - 32, w - 32, 52))
        if kind in ("Blossom", "Harvest", "Snowfall"):
            frame_motifs(svg, kind, rim, w)
            save(svg)
            continue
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


def frame_motifs(svg, kind, rim, w):
    """The holiday frames' moulding carries the season's motif along all four sides."""
    out = []
    n = 14
    for i in range(n + 1):
        t = 23 + (w - 46) * i / n
        for x, y, side in ((t, 23, 0), (t, w - 23, 1), (23, t, 2), (w - 23, t, 3)):
            corner = i in (0, n)
            if corner and side > 1:
                continue
            if kind == "Blossom":
                r = 30 if corner else 17
                out.append(blossom_s(x, y, r, light(ROSE, 0.55) if corner else "#FFFFFF", dark(ROSE, 0.45), GOLD,
                                     5 if corner else 3, (i * 23 + side * 11) % 72))
            elif kind == "Harvest":
                if corner:
                    for k, ang in enumerate((20, 140, 260)):
                        c = AUTUMN[k]
                        out.append(leaf_s(x, y, 34, ang, c, dark(c, 0.5), 4))
                    out.append('<circle cx="%s" cy="%s" r="9" fill="#8A5A2A" stroke="#4A2A10" stroke-width="3"/>' % (num(x), num(y)))
                else:
                    c = AUTUMN[(i + side) % len(AUTUMN)]
                    ang = 90 if side < 2 else 0
                    out.append(leaf_s(x - (11 if side < 2 else 0), y - (0 if side < 2 else 11), 22, ang, c, dark(c, 0.5), 3))
            else:
                out.append(flake_s(x, y, 28 if corner else 13, "#FFFFFF", 5 if corner else 3, 0 if side < 2 else 30,
                                   outline=dark(rim, 0.45)))
    svg.add('<g>%s</g>' % "".join(out))


STEPS += [backs, frames]


# ---- creatures and board objects ------------------------------------------------------------

def medallion(svg, cx, cy, r, base, rim=None, ring=True):
    d_at = lambda dx, dy: circle_d(cx + dx, cy + dy, r)  # noqa: E731
    cl = shaded(svg, d_at, base, stroke=rim or outline_of(base), sw=max(2.5, r * 0.08), bevel=r * 0.07, top=0.3)
    if ring:
        svg.add('<circle cx="%s" cy="%s" r="%s" fill="none" stroke="%s" stroke-width="%s" opacity="0.55"/>' % (
            num(cx), num(cy), num(r * 0.8), light(base, 0.4), num(r * 0.04)))
    return cl


def crown(svg, cx, cy, w, fill=GOLD, rim="#7A5418", queen=False):
    """A crown (or, for the heroine, a tiara) with its base centred at cx, cy; w wide."""
    k = w / 60.0
    if queen:
        d = "M-28,8 C-22,-2 -16,-10 -10,-12 L-6,-2 L0,-22 L6,-2 L10,-12 C16,-10 22,-2 28,8 C10,2 -10,2 -28,8 Z"
        gems = [(0, -22, 4.5, "#F27BA8"), (-10, -12, 3, "#FFFFFF"), (10, -12, 3, "#FFFFFF")]
    else:
        d = "M-26,8 L-28,-16 L-14,-4 L0,-24 L14,-4 L28,-16 L26,8 Z"
        gems = [(0, -24, 4.5, "#FFFFFF"), (-28, -16, 4, "#FFFFFF"), (28, -16, 4, "#FFFFFF"), (0, 1, 4, "#EB3246")]
    tr = 'transform="translate(%s %s) scale(%s)"' % (num(cx), num(cy), num2(k))
    g = svg.lin([(0, light(fill, 0.4)), (1, dark(fill, 0.15))])
    svg.add('<g %s stroke-linejoin="round"><path d="%s" fill="%s" stroke="%s" stroke-width="4"/>%s</g>' % (
        tr, d, g, rim, "".join('<circle cx="%s" cy="%s" r="%s" fill="%s" stroke="%s" stroke-width="2"/>' % (
            num(x), num(y), num(r), c, rim) for x, y, r, c in gems)))


def creatures():
    # the stag: a head with antlers on a medallion
    svg = Svg.sized("Board/Deer", (1.42, 1.42))
    medallion(svg, 71, 71, 65, "#A06432")
    ant = "M60,56 C56,44 50,36 40,28 M50,42 L38,42 M55,49 L46,54 M82,56 C86,44 92,36 102,28 M92,42 L104,42 M87,49 L96,54"
    stroke2(svg, ant, "#F5E3C0", "#4A2A12", 6, 5)
    for x, a in ((50, -35), (92, 35)):
        svg.add('<ellipse cx="%d" cy="64" rx="11" ry="6" transform="rotate(%d %d 64)" fill="#D9A46A" stroke="#4A2A12" '
                'stroke-width="3"/>' % (x, a, x))
    g = svg.lin([(0, "#E8B77C"), (1, "#B97A42")])
    svg.add('<path d="M71,110 C61,110 56,98 54,84 C52,68 60,56 71,56 C82,56 90,68 88,84 C86,98 81,110 71,110 Z" '
            'fill="%s" stroke="#4A2A12" stroke-width="3.5"/>' % g)
    svg.add('<ellipse cx="71" cy="100" rx="11" ry="8" fill="#F5E3C0"/><ellipse cx="71" cy="97" rx="5" ry="3.5" fill="#3A2010"/>')
    for x in (63, 79):
        svg.add('<circle cx="%d" cy="78" r="4.5" fill="#2A160A"/><circle cx="%s" cy="76.5" r="1.6" fill="#FFFFFF"/>' % (
            x, num(x - 1.3)))
    save(svg)

    # kestrow: a teal triangle stone with a gold clasp
    svg = Svg.sized("Board/Kestrow", (1.42, 1.42))
    outer = [(71, 6), (136, 126), (6, 126)]
    cen = (71, 86)
    inner = [(x * 0.55 + cen[0] * 0.45, y * 0.55 + cen[1] * 0.45) for x, y in outer]
    d_at = lambda dx, dy: poly_d([(x + dx, y + dy) for x, y in outer])  # noqa: E731
    cl = shaded(svg, d_at, "#28AAAA", sw=0, bevel=0, top=0.35)
    facets(svg, outer, inner, "#28AAAA", strength=0.9, clip=cl)
    svg.add('<path d="%s" fill="none" stroke="%s" stroke-width="6" stroke-linejoin="round"/>' % (d_at(0, 0),
                                                                                                outline_of("#28AAAA")))
    for dx, dy in ((0, -13), (13, 0), (0, 13), (-13, 0)):
        x, y = cen[0] + dx, cen[1] + dy
        svg.add('<polygon points="%s" fill="%s" stroke="%s" stroke-width="2.5" stroke-linejoin="round"/>' % (
            pts([(x, y - 9), (x + 9, y), (x, y + 9), (x - 9, y)]), GOLD, "#7A5418"))
    gloss(svg, 58, 44, 14, 6, -60, cl)
    save(svg)

    # the prince and the heroine
    svg = Svg.sized("Board/Prince", (1.42, 1.42))
    medallion(svg, 71, 71, 65, "#506EDC")
    crown(svg, 71, 84, 78)
    save(svg)
    svg = Svg.sized("Board/Tavvy", (1.42, 1.42))
    medallion(svg, 71, 71, 65, "#E678AA")
    crown(svg, 71, 84, 80, queen=True)
    save(svg)
    for c in REAL:
        svg = Svg.sized("Board/PrinceBack" + c, (1.6, 1.6))
        base = COLORS[c]
        g = svg.rad([(0, light(base, 0.35)), (0.7, base), (0.92, base, 0.8), (1, base, 0)])
        svg.add('<circle cx="80" cy="80" r="79" fill="%s"/>' % g)
        save(svg)
    svg = Svg.sized("Board/PrinceGlow", (2.0, 2.0))
    soft_glow(svg, 100, 100, 100, 100, "#FFFFFF", 0.8, 1.6)
    save(svg)
    svg = Svg.sized("Board/PrinceWin", (1.6, 1.6))
    tile_heart(svg, 80, 82, 76, "#F05082")
    crown(svg, 57, 78, 50)
    crown(svg, 104, 78, 50, queen=True)
    sparkle(svg, 80, 110, 12)
    save(svg)

    # the cart wheel (tinted gold when it is activated, so drawn light)
    svg = Svg.sized("Board/Wheel", (1.42, 1.42))
    wood, rim = "#E2C48A", "#6E4A22"
    svg.add('<g stroke-linecap="round">%s</g>' % "".join(
        '<path d="M71,71 L%s,%s" stroke="%s" stroke-width="11"/><path d="M71,71 L%s,%s" stroke="%s" stroke-width="6"/>' % (
            num(71 + 52 * math.cos(a)), num(71 + 52 * math.sin(a)), rim, num(71 + 52 * math.cos(a)), num(71 + 52 * math.sin(a)), wood)
        for a in [i * math.pi / 4 + math.pi / 8 for i in range(8)]))
    g = svg.lin([(0, light(wood, 0.4)), (1, dark(wood, 0.2))], x1=0, y1=0, x2=1, y2=1)
    svg.add('<path d="%s %s" fill="%s" fill-rule="evenodd" stroke="%s" stroke-width="4"/>' % (
        circle_d(71, 71, 64), circle_d(71, 71, 50), g, rim))
    for a in [i * math.pi / 4 + math.pi / 8 for i in range(8)]:
        svg.add('<circle cx="%s" cy="%s" r="3" fill="%s"/>' % (num(71 + 57 * math.cos(a)), num(71 + 57 * math.sin(a)), rim))
    svg.add('<path d="M20,44 A58,58 0 0 1 60,14" stroke="#FFFFFF" stroke-width="4" fill="none" opacity="0.55" '
            'stroke-linecap="round"/>')
    medallion(svg, 71, 71, 17, wood, rim, ring=False)
    save(svg)

    # the spreader: a paw that leaves prints
    svg = Svg.sized("Board/Spreader", (1.42, 1.42))
    medallion(svg, 71, 71, 65, "#785032")
    paw(svg, 71, 74, 46, "#F2DDB8", "#3A2412")
    save(svg)

    # spiders
    for name, body in (("Board/SpiderCalm", "#5F5578"), ("Board/SpiderAlert", "#8C4696"), ("Board/SpiderReady", "#C83246"),
                       ("Board/Spider1", "#2D2837"), ("Board/Spider2", "#2D2837"), ("Board/Spider3", "#2D2837")):
        svg = Svg.sized(name, (1.42, 1.42))
        spider(svg, 71, 74, 66, body, angry=name.endswith("Ready"))
        if name[-1].isdigit():
            plate(svg, 112, 112, 24, "#FFFFFF", "#6E6E8C")
            digits(svg, name[-1], 112, 112, 26, "#2D2837", "#FFFFFF", weight=0.16)
        save(svg)
    svg = Svg.sized("Board/SpiderPlate", (0.58, 0.58))
    plate(svg, 29, 29, 26, "#FFFFFF", "#6E6E8C")
    save(svg)
    # The coach's count: a pill wide enough for two digits, so they stay on the light face.
    svg = Svg.sized("Board/CoachPlate", (0.86, 0.5))
    g = svg.lin([(0, "#FFFFFF"), (1, mix("#FFFDF5", GOLD_RIM, 0.25))])
    svg.add('<rect x="2" y="2" width="82" height="46" rx="23" fill="%s" stroke="%s" stroke-width="3.5"/>' % (g, GOLD_RIM))
    save(svg)

    # pumpkins that grow with their stage; the stage carved into the rind
    for n in range(1, 6):
        size = 1.02 + 0.12 * (n - 1)
        svg = Svg.sized("Board/Pumpkin%d" % n, (size, size))
        w = svg.w
        pumpkin(svg, w / 2, w / 2 + w * 0.04, w * 0.47)
        digits(svg, str(n), w / 2, w / 2 + w * 0.1, w * 0.36, "#FFD76A", "#461E00", weight=0.18)
        save(svg)

    # stones: fewer hits left, more cracks
    for n in range(1, 6):
        svg = Svg.sized("Board/Stone%d" % n, (1.42, 1.42))
        base = mix("#827F8C", "#BFB3BF", (n - 1) / 4)
        outer = circle_pts(71, 71, 67, 6, 0, ry=67 * 0.92)
        inner = [(x * 0.7 + 71 * 0.3, y * 0.7 + 71 * 0.3) for x, y in outer]
        d_at = lambda dx, dy: poly_d([(x + dx, y + dy) for x, y in outer])  # noqa: E731
        cl = shaded(svg, d_at, base, sw=0, bevel=0, top=0.3)
        facets(svg, outer, inner, base, strength=0.8, clip=cl)
        cracks = ["M26,46 L44,58 L40,74", "M112,34 L100,52 L108,64", "M98,118 L92,100 L106,92", "M30,100 L48,96 L52,110"]
        for d in cracks[:5 - n]:
            svg.add('<path d="%s" fill="none" stroke="%s" stroke-width="3.5" stroke-linecap="round" stroke-linejoin="round"/>' % (
                d, dark(base, 0.55)))
        svg.add('<path d="%s" fill="none" stroke="%s" stroke-width="5.5" stroke-linejoin="round"/>' % (d_at(0, 0), dark(base, 0.5)))
        digits(svg, str(n), 73, 73, 50, light(base, 0.5), "#282832", weight=0.2)
        save(svg)

    # webs over trapped tiles: more threads for more hits
    for n, op in ((1, 0.55), (2, 0.7), (3, 0.85)):
        svg = Svg.sized("Board/Web%d" % n, (1.42, 1.42))
        threads = "".join('<path d="M71,71 L%s,%s"/>' % (num(71 + 68 * math.cos(a)), num(71 + 68 * math.sin(a)))
                          for a in [i * math.pi / 4 + 0.2 for i in range(8)])
        rings = []
        for k in range(n + 1):
            r = 66 - k * (44 / (n + 1))
            rings.append('<polygon points="%s"/>' % pts(
                [(71 + r * math.cos(a), 71 + r * math.sin(a)) for a in [i * math.pi / 4 + 0.2 for i in range(8)]]))
        svg.add('<g fill="none" stroke-linejoin="round" opacity="%s"><g stroke="#5A5A78" stroke-width="5" opacity="0.45">%s%s</g>'
                '<g stroke="#FFFFFF" stroke-width="2.6">%s%s</g></g>' % (num2(op), threads, "".join(rings), threads,
                                                                          "".join(rings)))
        for a in [i * math.pi / 2 + 0.6 for i in range(n + 1)]:
            svg.add('<circle cx="%s" cy="%s" r="2.5" fill="#FFFFFF"/>' % (num(71 + 50 * math.cos(a)), num(71 + 50 * math.sin(a))))
        save(svg)

    # mirrors
    for name, vertical in (("Board/MirrorH", False), ("Board/MirrorV", True)):
        svg = Svg.sized(name, (1.42, 1.42))
        d_at = lambda dx, dy: rrect_d(8 + dx, 8 + dy, 126, 126, 26)  # noqa: E731
        cl = shaded(svg, d_at, "#B4DCF0", stroke="#5C7A99", sw=5, bevel=9, top=0.5)
        svg.add('<path d="%s" fill="none" stroke="#E8EEF6" stroke-width="6"/>' % rrect_d(15, 15, 112, 112, 20))
        svg.add('<g clip-path="%s" fill="#FFFFFF" opacity="0.5"><polygon points="30,134 60,8 76,8 46,134"/>'
                '<polygon points="84,134 104,8 112,8 92,134"/></g>' % cl)
        d = "M38,71 L104,71 M52,55 L36,71 L52,87 M90,55 L106,71 L90,87"
        if vertical:
            d = "M71,38 L71,104 M55,52 L71,36 L87,52 M55,90 L71,106 L87,90"
        stroke2(svg, d, "#28466E", "#FFFFFF", 9, 7)
        save(svg)

    # portals: a swirl ring with the way in (down) or out (up)
    for name, base, up in (("Board/PortalIn", "#965AFF", False), ("Board/PortalOut", "#3CDCDC", True)):
        svg = Svg.sized(name, (1.42, 1.42))
        g = svg.rad([(0, dark(base, 0.7), 0.85), (0.55, dark(base, 0.4), 0.6), (0.72, base, 0.2), (1, base, 0)])
        svg.add('<circle cx="71" cy="71" r="66" fill="%s"/>' % g)
        rg = svg.lin([(0, light(base, 0.55)), (1, dark(base, 0.25))], x1=0, y1=0, x2=1, y2=1)
        svg.add('<path d="%s %s" fill="%s" fill-rule="evenodd" stroke="%s" stroke-width="4"/>' % (
            circle_d(71, 71, 66), circle_d(71, 71, 46), rg, outline_of(base)))
        for i in range(4):
            a = i * math.pi / 2 + (0.3 if up else -0.3)
            x1, y1 = 71 + 62 * math.cos(a), 71 + 62 * math.sin(a)
            x2, y2 = 71 + 50 * math.cos(a + 1.1), 71 + 50 * math.sin(a + 1.1)
            svg.add('<path d="M%s,%s A56,56 0 0 1 %s,%s" stroke="#FFFFFF" stroke-width="4" fill="none" opacity="0.7" '
                    'stroke-linecap="round"/>' % (num(x1), num(y1), num(x2), num(y2)))
        tri = [(71, 48), (96, 88), (46, 88)] if up else [(71, 94), (96, 54), (46, 54)]
        svg.add('<polygon points="%s" fill="#FFFFFF" stroke="%s" stroke-width="5" stroke-linejoin="round"/>' % (
            pts(tri), outline_of(base)))
        save(svg)

    # the butterfly marker on a tile
    svg = Svg.sized("Board/Butterfly", (0.6, 0.6))
    butterfly(svg, 30, 31, 28, "#FFD84D", "#8A5A10")
    save(svg)


def tile_heart(svg, cx, cy, s, base):
    d_at = lambda dx, dy: curve_d(HEART, cx + dx, cy + dy, s * 0.95, s * 0.95)  # noqa: E731
    cl = shaded(svg, d_at, base, sw=max(2.5, s * 0.075), bevel=s * 0.06, top=0.3)
    gloss(svg, cx - s * 0.45, cy - s * 0.45, s * 0.3, s * 0.17, -40, cl)
    return cl


def plate(svg, cx, cy, r, fill, rim):
    g = svg.lin([(0, "#FFFFFF"), (1, mix(fill, rim, 0.25))])
    svg.add('<circle cx="%s" cy="%s" r="%s" fill="%s" stroke="%s" stroke-width="%s"/>' % (
        num(cx), num(cy), num(r - 2), g, rim, num(max(2.5, r * 0.14))))


def paw(svg, cx, cy, s, fill, rim):
    k = s / 46.0
    tr = 'transform="translate(%s %s) scale(%s)"' % (num(cx), num(cy), num2(k))
    svg.add('<g %s fill="%s" stroke="%s" stroke-width="3.5">'
            '<path d="M0,2 C12,2 22,14 20,24 C18,32 8,30 0,30 C-8,30 -18,32 -20,24 C-22,14 -12,2 0,2 Z"/>'
            '<ellipse cx="-24" cy="-6" rx="8" ry="10" transform="rotate(-20 -24 -6)"/>'
            '<ellipse cx="-9" cy="-20" rx="8" ry="11"/><ellipse cx="9" cy="-20" rx="8" ry="11"/>'
            '<ellipse cx="24" cy="-6" rx="8" ry="10" transform="rotate(20 24 -6)"/></g>' % (tr, fill, rim))


def spider(svg, cx, cy, s, body, angry=False):
    k = s / 66.0
    # a pale halo, so the dark body stands out from the dark slot
    soft_glow(svg, cx, cy - 3 * k, s, s * 0.98, "#E6DCFF", 0.55, 1.4)
    legs = []
    for side in (-1, 1):
        for i, (ay, ey) in enumerate(((-16, -44), (-4, -18), (8, 14), (18, 42))):
            x0 = cx + side * 14 * k
            y0 = cy + ay * k
            legs.append("M%s,%s Q%s,%s %s,%s" % (num(x0), num(y0), num(cx + side * 46 * k), num(cy + (ay - 20) * k),
                                                 num(cx + side * 62 * k), num(cy + ey * k)))
    stroke2(svg, " ".join(legs), light(body, 0.15), dark(body, 0.6), 6 * k, 4 * k)
    d_at = lambda dx, dy: circle_d(cx + dx, cy + 8 * k + dy, 34 * k, 36 * k)  # noqa: E731
    cl = shaded(svg, d_at, body, sw=4 * k, bevel=4 * k, top=0.35)
    gloss(svg, cx - 14 * k, cy - 14 * k, 12 * k, 7 * k, -35, cl)
    svg.add('<circle cx="%s" cy="%s" r="%s" fill="%s" stroke="%s" stroke-width="%s"/>' % (
        num(cx), num(cy - 26 * k), num(20 * k), light(body, 0.1), dark(body, 0.6), num(3.5 * k)))
    for dx in (-8, 8):
        svg.add('<circle cx="%s" cy="%s" r="%s" fill="#FFFFFF"/><circle cx="%s" cy="%s" r="%s" fill="#1A1420"/>' % (
            num(cx + dx * k), num(cy - 28 * k), num(6.5 * k), num(cx + dx * k + 1 * k), num(cy - 27 * k), num(3.2 * k)))
    if angry:
        svg.add('<path d="M%s,%s L%s,%s M%s,%s L%s,%s" stroke="#1A1420" stroke-width="%s" stroke-linecap="round"/>' % (
            num(cx - 15 * k), num(cy - 38 * k), num(cx - 3 * k), num(cy - 33 * k), num(cx + 15 * k), num(cy - 38 * k),
            num(cx + 3 * k), num(cy - 33 * k), num(3 * k)))
    # the mark on its back
    svg.add('<path d="M%s,%s L%s,%s L%s,%s L%s,%s Z" fill="%s" opacity="0.8"/>' % (
        num(cx), num(cy + 2 * k), num(cx + 8 * k), num(cy + 14 * k), num(cx), num(cy + 26 * k), num(cx - 8 * k), num(cy + 14 * k),
        light(body, 0.45)))


def pumpkin(svg, cx, cy, s):
    base = "#F07814"
    ol = "#7A3A08"
    sw = max(2.5, s * 0.07)
    for dx, rx, sh in ((-0.5, 0.5, 0.08), (0.5, 0.5, 0.15), (-0.25, 0.45, 0), (0.25, 0.45, 0.05), (0, 0.4, -0.05)):
        g = svg.lin([(0, light(base, 0.3 - sh)), (1, dark(base, 0.2 + sh))])
        svg.add('<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="%s" stroke="%s" stroke-width="%s"/>' % (
            num(cx + dx * s), num(cy + 0.08 * s), num(rx * s), num(0.78 * s), g, ol, num(sw)))
    svg.add('<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="#FFFFFF" opacity="0.35" transform="rotate(-20 %s %s)"/>' % (
        num(cx - 0.42 * s), num(cy - 0.3 * s), num(0.12 * s), num(0.24 * s), num(cx - 0.42 * s), num(cy - 0.3 * s)))
    svg.add('<path d="M%s,%s C%s,%s %s,%s %s,%s" stroke="#5E7A2A" stroke-width="%s" fill="none" stroke-linecap="round"/>' % (
        num(cx), num(cy - 0.62 * s), num(cx - 0.02 * s), num(cy - 0.8 * s), num(cx + 0.08 * s), num(cy - 0.92 * s), num(cx + 0.2 * s),
        num(cy - 0.95 * s), num(0.14 * s)))
    svg.add('<path d="M%s,%s C%s,%s %s,%s %s,%s C%s,%s %s,%s %s,%s Z" fill="%s" stroke="#2E4A12" stroke-width="%s"/>' % (
        num(cx + 0.04 * s), num(cy - 0.7 * s), num(cx - 0.2 * s), num(cy - 0.98 * s), num(cx - 0.45 * s), num(cy - 0.86 * s),
        num(cx - 0.5 * s), num(cy - 0.72 * s), num(cx - 0.34 * s), num(cy - 0.66 * s), num(cx - 0.16 * s), num(cy - 0.64 * s),
        num(cx + 0.04 * s), num(cy - 0.7 * s), LEAF, num(max(1.5, s * 0.04))))


def butterfly(svg, cx, cy, s, wing, rim):
    k = s / 28.0
    tr = 'transform="translate(%s %s) scale(%s)"' % (num(cx), num(cy), num2(k))
    g = svg.lin([(0, light(wing, 0.4)), (1, dark(wing, 0.15))])
    svg.add('<g %s stroke="%s" stroke-width="2.6" stroke-linejoin="round">'
            '<path d="M-2,-2 C-10,-24 -28,-26 -26,-10 C-25,-2 -14,2 -2,0 Z" fill="%s"/>'
            '<path d="M2,-2 C10,-24 28,-26 26,-10 C25,-2 14,2 2,0 Z" fill="%s"/>'
            '<path d="M-2,2 C-14,4 -22,14 -16,20 C-10,24 -4,14 -1,6 Z" fill="%s"/>'
            '<path d="M2,2 C14,4 22,14 16,20 C10,24 4,14 1,6 Z" fill="%s"/>'
            '<ellipse cx="0" cy="2" rx="3" ry="12" fill="%s"/>'
            '<path d="M-1,-9 C-3,-16 -7,-20 -10,-22 M1,-9 C3,-16 7,-20 10,-22" fill="none" stroke-linecap="round"/>'
            '</g>' % (tr, rim, g, g, g, g, dark(rim, 0.3)))
    svg.add('<g %s fill="#FFFFFF" opacity="0.7"><circle cx="-15" cy="-13" r="3.5"/><circle cx="15" cy="-13" r="3.5"/></g>' % tr)


STEPS += [creatures]


# ---- the goals' board objects, the story kinds' props ------------------------------------------

def cpath(nums, close=""):
    """An outline of cubic curves (a start point, then six numbers a curve) that can be moved."""
    def d_at(dx, dy):
        p = [num(v + (dx if i % 2 == 0 else dy)) for i, v in enumerate(nums)]
        out = "M%s,%s" % (p[0], p[1])
        for i in range(2, len(p), 6):
            out += " C%s,%s %s,%s %s,%s" % tuple(p[i:i + 6])
        return out + (" " + close.replace("12,70", "%s,%s" % (num(12 + dx), num(70 + dy))) if close else "") + " Z"
    return d_at


def story_objects():
    # dress fragments: a piece of cloth, a ribbon and a spool of thread
    svg = Svg.sized("Board/Cloth", (2.6, 4.2))
    base = "#E696C8"
    d = ("M18,14 C70,4 190,4 242,14 C250,80 236,150 246,210 C256,280 238,350 242,406 C180,416 80,416 18,406 "
         "C24,350 8,280 16,210 C24,150 10,80 18,14 Z")
    d_at = lambda dx, dy: d if dx == 0 and dy == 0 else d  # noqa: E731
    g = svg.lin([(0, light(base, 0.3)), (0.5, base), (1, dark(base, 0.2))], x1=0, y1=0, x2=1, y2=1)
    svg.add('<path d="%s" fill="%s"/>' % (d, g))
    cl = svg.clip('<path d="%s"/>' % d)
    folds = []
    for x in (70, 130, 190):
        folds.append('<path d="M%d,10 C%d,140 %d,280 %d,410" stroke="%s" stroke-width="14" fill="none" opacity="0.35"/>' % (
            x, x - 14, x + 14, x - 6, dark(base, 0.25)))
        folds.append('<path d="M%d,10 C%d,140 %d,280 %d,410" stroke="#FFFFFF" stroke-width="6" fill="none" opacity="0.3"/>' % (
            x - 14, x - 28, x, x - 20))
    svg.add('<g clip-path="%s">%s</g>' % (cl, "".join(folds)))
    for x, y, r in ((70, 90, 24), (180, 150, 20), (90, 250, 22), (190, 320, 24), (60, 370, 14), (150, 60, 14)):
        flower(svg, x, y, r, "#FFF3F9", "#F2C14E", dark(base, 0.3))
    svg.add('<path d="M30,26 C80,18 180,18 230,26 M30,394 C80,402 180,402 230,394" stroke="#FFFFFF" stroke-width="4" '
            'stroke-dasharray="10 8" fill="none" stroke-linecap="round" opacity="0.9"/>')
    svg.add('<path d="%s" fill="none" stroke="%s" stroke-width="7" stroke-linejoin="round"/>' % (d, dark(base, 0.45)))
    save(svg)

    svg = Svg.sized("Board/Ribbon", (1.0, 2.6))
    base = "#F05078"
    d = "M28,30 C40,20 60,20 72,30 L78,240 L50,222 L22,240 Z"
    g = svg.lin([(0, light(base, 0.35)), (0.5, base), (1, dark(base, 0.2))], x1=0, y1=0, x2=1, y2=0)
    svg.add('<path d="%s" fill="%s" stroke="%s" stroke-width="4.5" stroke-linejoin="round"/>' % (d, g, dark(base, 0.45)))
    svg.add('<path d="M40,36 L44,220" stroke="#FFFFFF" stroke-width="5" opacity="0.45" stroke-linecap="round"/>')
    svg.add('<path d="M34,40 L38,224 M66,40 L70,224" stroke="#FFFFFF" stroke-width="2" stroke-dasharray="6 5" opacity="0.8"/>')
    # the bow at the top
    for sx in (-1, 1):
        svg.add('<path d="M50,44 C%s,14 %s,10 %s,30 C%s,50 %s,60 50,44 Z" fill="%s" stroke="%s" stroke-width="4" '
                'stroke-linejoin="round"/>' % (num(50 + sx * 20), num(50 + sx * 44), num(50 + sx * 46), num(50 + sx * 46),
                                               num(50 + sx * 24), light(base, 0.15), dark(base, 0.45)))
    svg.add('<circle cx="50" cy="44" r="9" fill="%s" stroke="%s" stroke-width="4"/>' % (light(base, 0.25), dark(base, 0.45)))
    flower(svg, 50, 140, 20, "#FFF3F9", "#F2C14E", dark(base, 0.3))
    save(svg)

    svg = Svg.sized("Board/Spool", (2.6, 2.6))
    thread = "#E678AA"
    g = svg.lin([(0, light(thread, 0.2)), (0.5, thread), (1, dark(thread, 0.25))], x1=0, y1=0, x2=1, y2=0)
    svg.add('<rect x="48" y="46" width="164" height="168" fill="%s" stroke="%s" stroke-width="6"/>' % (g, dark(thread, 0.45)))
    cl = svg.clip('<rect x="48" y="46" width="164" height="168"/>')
    lines = "".join('<path d="M40,%d L220,%d" stroke="%s" stroke-width="3" opacity="0.55"/>' % (y, y - 10, dark(thread, 0.3))
                    for y in range(56, 230, 12))
    svg.add('<g clip-path="%s">%s<rect x="70" y="46" width="26" height="168" fill="#FFFFFF" opacity="0.3"/></g>' % (cl, lines))
    wg = svg.lin([(0, "#D9A46A"), (1, "#8A5A2E")])
    for y in (20, 206):
        svg.add('<rect x="16" y="%d" width="228" height="34" rx="14" fill="%s" stroke="#4A2A12" stroke-width="6"/>' % (y, wg))
        svg.add('<rect x="30" y="%d" width="190" height="6" rx="3" fill="#FFFFFF" opacity="0.4"/>' % (y + 6))
    flower(svg, 130, 130, 36, "#FFF3F9", "#F2C14E", dark(thread, 0.4))
    svg.add('<path d="M212,160 C240,170 246,200 236,230" stroke="%s" stroke-width="5" fill="none" stroke-linecap="round"/>' % thread)
    save(svg)

    svg = Svg.sized("Board/DressGlow", (3.0, 3.0))
    soft_glow(svg, 150, 150, 150, 150, "#FFFFD9", 1.0, 1.6)
    save(svg)

    # the egg a chain leaves
    svg = Svg.sized("Board/Egg", (1.2, 1.42))
    d_at = cpath((60, 6, 92, 6, 114, 60, 114, 90, 114, 120, 90, 138, 60, 138, 30, 138, 6, 120, 6, 90, 6, 60, 28, 6, 60, 6))
    cl = shaded(svg, d_at, "#FAF0D7", stroke="#B39A6E", sw=4.5, bevel=5, top=0.5, bottom=0.15)
    for x, y, r in ((44, 60, 5), (78, 46, 4), (86, 92, 6), (40, 104, 4), (66, 120, 3.5), (96, 118, 3)):
        svg.add('<circle cx="%s" cy="%s" r="%s" fill="#D9B98A"/>' % (num(x), num(y), num(r)))
    gloss(svg, 40, 40, 16, 24, 20, cl)
    sparkle(svg, 64, 78, 20, "#F2C14E", 1)
    save(svg)

    # the coach: a carriage with a crown, gold wheels and a window
    svg = Svg.sized("Board/CoachBody", (1.05, 0.95))
    cream = "#FAECC8"
    for x in (26, 79):
        svg.add('<circle cx="%d" cy="78" r="14" fill="%s" stroke="#7A5418" stroke-width="4"/>' % (x, GOLD))
        svg.add('<circle cx="%d" cy="78" r="4" fill="#7A5418"/>' % x)
    d_at = cpath((12, 70, 4, 40, 24, 24, 52, 24, 82, 24, 102, 40, 94, 70), close="L12,70 ")
    cl = shaded(svg, d_at, cream, stroke="#7A5418", sw=4, bevel=4, top=0.5)
    svg.add('<path d="M40,66 L40,40 C40,34 64,34 64,40 L64,66 Z" fill="#8FC7F0" stroke="#7A5418" stroke-width="3.5"/>')
    svg.add('<path d="M44,44 L54,44 L46,60 Z" fill="#FFFFFF" opacity="0.6"/>')
    svg.add('<path d="M12,70 H94" stroke="%s" stroke-width="6" stroke-linecap="round"/>' % GOLD)
    crown(svg, 52, 24, 34)
    save(svg)

    # the glass slipper
    svg = Svg.sized("Board/Slipper", (0.9, 0.9))
    glass = "#BEE6FF"
    d = "M8,62 C10,50 22,46 34,48 C46,50 54,58 64,46 L74,22 C76,16 84,16 84,24 L82,48 L78,80 L72,80 L72,62 C60,72 44,78 24,76 C12,75 6,70 8,62 Z"
    g = svg.lin([(0, "#FFFFFF", 0.95), (0.5, glass, 0.85), (1, "#5A8CDC", 0.9)], x1=0, y1=0, x2=1, y2=1)
    svg.add('<path d="%s" fill="%s" stroke="#3A6EC0" stroke-width="3.5" stroke-linejoin="round"/>' % (d, g))
    svg.add('<path d="M16,62 C26,56 40,58 52,62" stroke="#FFFFFF" stroke-width="3" fill="none" stroke-linecap="round" opacity="0.9"/>')
    svg.add('<path d="M76,26 L72,44" stroke="#FFFFFF" stroke-width="3" stroke-linecap="round" opacity="0.8"/>')
    sparkle(svg, 36, 34, 12, "#FFFFFF", 1)
    sparkle(svg, 62, 66, 7, "#5A8CDC", 0.9)
    save(svg)
    svg = Svg.sized("Board/SlipperMask", (1.6, 1.6))
    soft_glow(svg, 80, 80, 80, 80, "#FFF2BF", 0.85, 1.5)
    save(svg)

    # the stag's path pieces, over the ground: straight (left to right), corner (right and down),
    # end (open to the left); and the tree at the end
    sand, edge = "#EBCD96", "#B08A52"
    def band(svg, d):
        svg.add('<path d="%s" fill="none" stroke="%s" stroke-width="62" stroke-linecap="butt" stroke-linejoin="round" '
                'opacity="0.95"/>' % (d, edge))
        svg.add('<path d="%s" fill="none" stroke="%s" stroke-width="52" stroke-linecap="butt" stroke-linejoin="round"/>' % (d, sand))
        svg.add('<path d="%s" fill="none" stroke="#FFF3D6" stroke-width="6" stroke-dasharray="4 18" stroke-linecap="round" '
                'opacity="0.9"/>' % d)
    svg = Svg.sized("Board/DeerPathLine", CELL)
    band(svg, "M0,82 H164")
    save(svg)
    svg = Svg.sized("Board/DeerPathCorner", CELL)
    band(svg, "M164,82 H112 C94,82 82,94 82,112 V164")
    save(svg)
    svg = Svg.sized("Board/DeerPathEnd", CELL)
    band(svg, "M0,82 H70")
    svg.add('<circle cx="74" cy="82" r="31" fill="%s"/><circle cx="74" cy="82" r="26" fill="%s"/>' % (edge, sand))
    svg.add('<rect x="0" y="56" width="74" height="52" fill="%s"/>' % sand)
    save(svg)
    svg = Svg.sized("Board/DeerTree", (0.8, 0.9))
    svg.add('<rect x="34" y="70" width="12" height="18" rx="3" fill="#7A5230" stroke="#3E2812" stroke-width="3"/>')
    for y0, w, h in ((48, 36, 28), (30, 28, 26), (12, 20, 24)):
        pt = [(40, y0 - 8), (40 + w, y0 + h - 4), (40 - w, y0 + h - 4)]
        g = svg.lin([(0, light("#3C9646", 0.3)), (1, dark("#3C9646", 0.2))])
        svg.add('<polygon points="%s" fill="%s" stroke="#1E4A22" stroke-width="3.5" stroke-linejoin="round"/>' % (pts(pt), g))
    svg.add('<path d="M34,20 L24,34" stroke="#FFFFFF" stroke-width="3" opacity="0.5" stroke-linecap="round"/>')
    save(svg)


# ---- glows, arrows and markers -----------------------------------------------------------------

def effects():
    svg = Svg.sized("Board/Glow", (1.9, 1.9))
    soft_glow(svg, 95, 95, 95, 95, "#FFFFCC", 0.85, 1.3)
    save(svg)
    for name, col, a in (("Board/Shine", "#FFFFD9", 0.75), ("Board/HintShine", "#FFFFD9", 0.75)):
        svg = Svg.sized(name, (1.9, 1.9))
        soft_glow(svg, 95, 95, 95, 95, col, a, 2.0)
        save(svg)
    svg = Svg.sized("Board/SweepHead", (1.2, 1.2))
    soft_glow(svg, 60, 60, 60, 60, "#FFF2B3", 0.9, 1.6)
    sparkle(svg, 60, 60, 34, "#FFFFFF", 0.95, thin=0.18)
    save(svg)
    svg = Svg.sized("Board/Substitution", (1.5, 1.5))
    g = svg.rad([(0.6, "#FFFFFF", 0), (0.82, "#FFFFFF", 0.6), (0.9, "#FFFFFF", 0.55), (1, "#FFFFFF", 0)])
    svg.add('<circle cx="75" cy="75" r="75" fill="%s"/>' % g)
    for i in range(6):
        a = i * math.pi / 3
        sparkle(svg, 75 + 64 * math.cos(a), 75 + 64 * math.sin(a), 8, "#FFFFFF", 0.8)
    save(svg)

    # the colour bomb's arrows: a comet of its colour pointing up
    for c in REAL:
        base = COLORS[c]
        svg = Svg.sized("Board/BombArrow" + c, (0.45, 0.8))
        tail = svg.lin([(0, base, 0.95), (1, base, 0)])
        svg.add('<path d="M12,34 L33,34 L27,78 L18,78 Z" fill="%s"/>' % tail)
        d_at = lambda dx, dy: poly_d([(22.5 + dx, 3 + dy), (42 + dx, 40 + dy), (22.5 + dx, 32 + dy), (3 + dx, 40 + dy)])  # noqa
        shaded(svg, d_at, base, sw=3, bevel=2, top=0.4)
        svg.add('<path d="M22.5,9 L16,30" stroke="#FFFFFF" stroke-width="2.5" stroke-linecap="round" opacity="0.7"/>')
        save(svg)

    # the arrow over a spawning slot (flipped there to point down)
    svg = Svg.sized("Board/Arrow", (0.5, 0.35))
    d_at = lambda dx, dy: "M%s,%s L%s,%s L%s,%s L%s,%s Z" % (  # noqa: E731
        num(25 + dx), num(3 + dy), num(47 + dx), num(31 + dy), num(25 + dx), num(23 + dy), num(3 + dx), num(31 + dy))
    shaded(svg, d_at, "#FFE14D", stroke="#B9832A", sw=3, bevel=2, top=0.5)
    save(svg)
    for name, d in (("Board/ArrowH", "M14,27.5 L41,27.5 M20,20 L12,27.5 L20,35 M35,20 L43,27.5 L35,35"),
                    ("Board/ArrowV", "M27.5,14 L27.5,41 M20,20 L27.5,12 L35,20 M20,35 L27.5,43 L35,35")):
        svg = Svg.sized(name, (0.55, 0.55))
        shaded(svg, lambda dx, dy: circle_d(27.5 + dx, 27.5 + dy, 25), "#FFFFFF", stroke="#C8C8DC", sw=2.5, bevel=2,
               top=0.0, bottom=0.12)
        svg.add('<path d="%s" fill="none" stroke="#C82828" stroke-width="5" stroke-linecap="round" stroke-linejoin="round"/>' % d)
        save(svg)

    # the chain's line: a glowing cord along x, seamless end to end
    for c, col in (("Blue", "#6EB9FF"), ("Green", "#78EB82"), ("Orange", "#FFB950"), ("Purple", "#CD8CFF"), ("Red", "#FF6978"),
                   ("Special", "#FFF096")):
        svg = Svg.sized("Chain/" + c, (1, 1))
        g = svg.lin([(0, col, 0), (0.18, dark(col, 0.2), 0.9), (0.35, col), (0.5, light(col, 0.75)), (0.65, col),
                     (0.82, dark(col, 0.2), 0.9), (1, col, 0)])
        svg.add('<rect x="0" y="0" width="100" height="100" fill="%s"/>' % g)
        for x in (25, 75):
            svg.add('<ellipse cx="%d" cy="50" rx="14" ry="7" fill="#FFFFFF" opacity="0.55"/>' % x)
        save(svg)

    # the selection hint's markers
    hint_ol = "#40200D"
    svg = Svg.sized("Hint/Arrow", (0.55, 0.45))
    d_at = lambda dx, dy: "M%s,%s L%s,%s L%s,%s Z" % (num(27.5 + dx), num(4 + dy), num(51 + dx), num(41 + dy), num(4 + dx), num(41 + dy))  # noqa
    shaded(svg, d_at, "#FFD746", stroke=hint_ol, sw=4, bevel=2.5, top=0.4)
    save(svg)
    svg = Svg.sized("Hint/Circle", (1.6, 1.6))
    rg = svg.lin([(0, "#FFF0A0"), (1, "#E8A820")], x1=0, y1=0, x2=1, y2=1)
    svg.add('<path d="%s %s" fill="%s" fill-rule="evenodd" stroke="%s" stroke-width="5"/>' % (
        circle_d(80, 80, 76), circle_d(80, 80, 64), rg, hint_ol))
    svg.add('<path d="M22,52 A64,64 0 0 1 52,22" stroke="#FFFFFF" stroke-width="4" fill="none" stroke-linecap="round" opacity="0.7"/>')
    save(svg)
    svg = Svg.sized("Hint/Heart", (1, 1))
    d_at = lambda dx, dy: curve_d(HEART, 50 + dx, 51 + dy, 46, 46)  # noqa: E731
    cl = shaded(svg, d_at, "#FF6EA0", stroke=hint_ol, sw=5, bevel=4, top=0.35)
    gloss(svg, 30, 30, 14, 8, -40, cl)
    save(svg)
    svg = Svg.sized("Hint/CoatOfArms", (1, 1))
    outer = circle_pts(50, 50, 46, 6, 0, ry=46 * 0.92)
    d_at = lambda dx, dy: poly_d([(x + dx, y + dy) for x, y in outer])  # noqa: E731
    shaded(svg, d_at, "#FFD746", stroke=hint_ol, sw=5, bevel=4, top=0.4)
    fleur(svg, 50, 52, 30, "#C83C3C", hint_ol)
    save(svg)


def fleur(svg, cx, cy, s, fill, rim):
    """A fleur-de-lis."""
    k = s / 30.0
    tr = 'transform="translate(%s %s) scale(%s)"' % (num(cx), num(cy), num2(k))
    svg.add('<g %s fill="%s" stroke="%s" stroke-width="3" stroke-linejoin="round">'
            '<path d="M0,-28 C10,-16 10,-4 0,8 C-10,-4 -10,-16 0,-28 Z"/>'
            '<path d="M-3,6 C-10,-6 -26,-10 -26,2 C-26,10 -18,12 -14,6 C-16,14 -8,16 -3,12 Z"/>'
            '<path d="M3,6 C10,-6 26,-10 26,2 C26,10 18,12 14,6 C16,14 8,16 3,12 Z"/>'
            '<rect x="-14" y="8" width="28" height="7" rx="3"/><path d="M-5,15 L0,26 L5,15 Z"/></g>' % (tr, fill, rim))


STEPS += [story_objects, effects]


# ---- power-ups: the buttons' icons and the figures on the board --------------------------------

def mouse_head(svg, cx, cy, s, fur, ear_in="#F7B2C8", emblem=None):
    k = s / 50.0
    ol = dark(fur, 0.55)
    sw = num(max(2.5, 3.5 * k))
    for sx in (-1, 1):
        ex, ey = cx + sx * 30 * k, cy - 24 * k
        svg.add('<circle cx="%s" cy="%s" r="%s" fill="%s" stroke="%s" stroke-width="%s"/>' % (num(ex), num(ey), num(20 * k),
                                                                                             light(fur, 0.1), ol, sw))
        svg.add('<circle cx="%s" cy="%s" r="%s" fill="%s"/>' % (num(ex + sx * 1 * k), num(ey + 1 * k), num(12 * k), ear_in))
    g = svg.lin([(0, light(fur, 0.3)), (1, dark(fur, 0.12))])
    svg.add('<path d="M%s,%s C%s,%s %s,%s %s,%s C%s,%s %s,%s %s,%s C%s,%s %s,%s %s,%s Z" fill="%s" stroke="%s" '
            'stroke-width="%s"/>' % (
                num(cx), num(cy - 30 * k), num(cx + 28 * k), num(cy - 30 * k), num(cx + 34 * k), num(cy + 2 * k), num(cx + 18 * k),
                num(cy + 22 * k), num(cx + 8 * k), num(cy + 32 * k), num(cx - 8 * k), num(cy + 32 * k), num(cx - 18 * k), num(cy + 22 * k),
                num(cx - 34 * k), num(cy + 2 * k), num(cx - 28 * k), num(cy - 30 * k), num(cx), num(cy - 30 * k), g, ol, sw))
    svg.add('<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="%s"/>' % (num(cx), num(cy + 14 * k), num(15 * k), num(11 * k),
                                                                       light(fur, 0.55)))
    svg.add('<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="#3A1E22"/>' % (num(cx), num(cy + 8 * k), num(6 * k), num(4.5 * k)))
    svg.add('<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="#FFFFFF" opacity="0.7"/>' % (num(cx - 1.5 * k), num(cy + 6.5 * k),
                                                                                        num(2 * k), num(1.3 * k)))
    for sx in (-1, 1):
        x = cx + sx * 12 * k
        svg.add('<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="#1E1218"/><circle cx="%s" cy="%s" r="%s" fill="#FFFFFF"/>' % (
            num(x), num(cy - 6 * k), num(4.8 * k), num(6 * k), num(x - 1.5 * k), num(cy - 8 * k), num(1.8 * k)))
        svg.add('<path d="M%s,%s L%s,%s M%s,%s L%s,%s" stroke="%s" stroke-width="%s" stroke-linecap="round" opacity="0.7"/>' % (
            num(cx + sx * 12 * k), num(cy + 12 * k), num(cx + sx * 34 * k), num(cy + 8 * k), num(cx + sx * 12 * k), num(cy + 16 * k),
            num(cx + sx * 33 * k), num(cy + 18 * k), ol, num(1.6 * k)))
    if emblem == "clover":
        for dx, dy in ((-5, -4), (5, -4), (0, 4)):
            svg.add('<circle cx="%s" cy="%s" r="%s" fill="%s" stroke="#1E4A22" stroke-width="%s"/>' % (
                num(cx + (dx + 30) * k), num(cy + (dy - 28) * k), num(5.5 * k), LEAF, num(1.6 * k)))
    elif emblem == "flower":
        flower(svg, cx + 30 * k, cy - 28 * k, 12 * k, "#FFFFFF", GOLD, "#B04A7A")
    elif emblem == "wave":
        svg.add('<path d="%s" fill="#78C8FF" stroke="#1E5A96" stroke-width="%s"/>' % (
            curve_d(DROP, cx + 30 * k, cy - 28 * k, 9 * k, 11 * k), num(1.8 * k)))


def teddy_head(svg, cx, cy, s, fur="#AA643C"):
    k = s / 50.0
    ol = dark(fur, 0.55)
    sw = num(max(2.5, 3.5 * k))
    for sx in (-1, 1):
        svg.add('<circle cx="%s" cy="%s" r="%s" fill="%s" stroke="%s" stroke-width="%s"/><circle cx="%s" cy="%s" r="%s" '
                'fill="%s"/>' % (num(cx + sx * 28 * k), num(cy - 26 * k), num(13 * k), fur, ol, sw, num(cx + sx * 28 * k),
                                 num(cy - 25 * k), num(7 * k), light(fur, 0.45)))
    g = svg.lin([(0, light(fur, 0.3)), (1, dark(fur, 0.1))])
    svg.add('<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="%s" stroke="%s" stroke-width="%s"/>' % (
        num(cx), num(cy), num(36 * k), num(32 * k), g, ol, sw))
    svg.add('<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="%s"/>' % (num(cx), num(cy + 11 * k), num(15 * k), num(12 * k),
                                                                       light(fur, 0.5)))
    svg.add('<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="#2A140A"/>' % (num(cx), num(cy + 6 * k), num(6 * k), num(4.5 * k)))
    svg.add('<path d="M%s,%s Q%s,%s %s,%s" stroke="#2A140A" stroke-width="%s" fill="none" stroke-linecap="round"/>' % (
        num(cx - 6 * k), num(cy + 15 * k), num(cx), num(cy + 20 * k), num(cx + 6 * k), num(cy + 15 * k), num(2 * k)))
    for sx in (-1, 1):
        svg.add('<circle cx="%s" cy="%s" r="%s" fill="#1E1010"/><circle cx="%s" cy="%s" r="%s" fill="#FFFFFF"/>' % (
            num(cx + sx * 13 * k), num(cy - 6 * k), num(4.5 * k), num(cx + sx * 13 * k - 1.4 * k), num(cy - 7.5 * k), num(1.6 * k)))


def sword_d(cx, cy, s, ang):
    """A sword pointing along ang (degrees, 0 = up) as blade, guard and grip paths."""
    return ('<g transform="translate(%s %s) rotate(%s) scale(%s)">'
            '<path d="M0,-46 L7,-36 L7,14 L-7,14 L-7,-36 Z" fill="#E8ECF6" stroke="#3C4660" stroke-width="3.5" '
            'stroke-linejoin="round"/><path d="M0,-42 L0,10" stroke="#A8B0C8" stroke-width="3"/>'
            '<rect x="-20" y="13" width="40" height="9" rx="4" fill="%s" stroke="#7A5418" stroke-width="3"/>'
            '<rect x="-5" y="21" width="10" height="20" rx="3" fill="#7A3A20" stroke="#3E1E10" stroke-width="3"/>'
            '<circle cx="0" cy="44" r="6" fill="%s" stroke="#7A5418" stroke-width="3"/></g>' % (
                num(cx), num(cy), num(ang), num2(s / 50.0), GOLD, GOLD))


def arrow_d(cx, cy, s, ang, shaft="#F5E3C0", head="#E8ECF6", feather="#EB3246"):
    return ('<g transform="translate(%s %s) rotate(%s) scale(%s)" stroke="#2A2A40" stroke-width="3.5" stroke-linejoin="round">'
            '<rect x="-3.5" y="-30" width="7" height="66" rx="3" fill="%s"/>'
            '<path d="M0,-48 L12,-28 L-12,-28 Z" fill="%s"/>'
            '<path d="M-3,26 L-14,40 L-14,26 L-3,14 Z M3,26 L14,40 L14,26 L3,14 Z" fill="%s"/></g>' % (
                num(cx), num(cy), num(ang), num2(s / 50.0), shaft, head, feather))


def shield(svg, cx, cy, s, fill, rim, rook=None):
    k = s / 50.0
    d = "M%s,%s C%s,%s %s,%s %s,%s L%s,%s C%s,%s %s,%s %s,%s C%s,%s %s,%s %s,%s L%s,%s C%s,%s %s,%s %s,%s Z" % (
        num(cx), num(cy - 46 * k), num(cx + 14 * k), num(cy - 38 * k), num(cx + 30 * k), num(cy - 38 * k), num(cx + 40 * k),
        num(cy - 40 * k), num(cx + 40 * k), num(cy - 6 * k), num(cx + 40 * k), num(cy + 22 * k), num(cx + 20 * k), num(cy + 38 * k),
        num(cx), num(cy + 48 * k), num(cx - 20 * k), num(cy + 38 * k), num(cx - 40 * k), num(cy + 22 * k), num(cx - 40 * k),
        num(cy - 6 * k), num(cx - 40 * k), num(cy - 40 * k), num(cx - 30 * k), num(cy - 38 * k), num(cx - 14 * k), num(cy - 38 * k),
        num(cx), num(cy - 46 * k))
    cl = shaded(svg, lambda dx, dy: d, fill, stroke=rim, sw=4 * k, bevel=0, top=0.4)
    if rook:
        r = ("M-14,22 L14,22 L14,16 L9,12 L9,-8 L14,-12 L14,-24 L8,-24 L8,-18 L3,-18 L3,-24 L-3,-24 L-3,-18 L-8,-18 "
             "L-8,-24 L-14,-24 L-14,-12 L-9,-8 L-9,12 L-14,16 Z")
        svg.add('<path d="%s" transform="translate(%s %s) scale(%s)" fill="%s" stroke="%s" stroke-width="3" '
                'stroke-linejoin="round"/>' % (r, num(cx), num(cy + 2 * k), num2(k), rook, dark(rook, 0.5)))
    svg.add('<path d="M%s,%s C%s,%s %s,%s %s,%s" stroke="#FFFFFF" stroke-width="%s" fill="none" stroke-linecap="round" '
            'opacity="0.6"/>' % (num(cx - 32 * k), num(cy - 30 * k), num(cx - 32 * k), num(cy - 10 * k), num(cx - 30 * k),
                                num(cy + 10 * k), num(cx - 22 * k), num(cy + 24 * k), num(3 * k)))
    return cl


ICONS = {
    "Arrows": "#5AAAA0", "Butterfly": "#F0B43C", "CoatOfArms": "#C83C3C", "ExtraMoves": "#46AA5A",
    "ExtraTime": "#3C96C8", "Mibbet": "#BE8246", "Pimsey": "#E678AA", "Pumpkin": "#F08C1E", "Sword": "#96A0B4",
    "Teddy": "#AA643C", "WishMagic": "#7896F0", "Wrenlowe": "#826E5A",
}


def wand(svg, cx, cy, s, ang=-35):
    k = s / 50.0
    svg.add('<g transform="translate(%s %s) rotate(%s) scale(%s)"><rect x="-4" y="-10" width="8" height="58" rx="4" '
            'fill="#3A2A60" stroke="#1A1030" stroke-width="3"/><rect x="-4" y="36" width="8" height="10" rx="3" fill="%s"/>'
            '</g>' % (num(cx), num(cy), num(ang), num2(k), GOLD))
    tx = cx + math.sin(math.radians(ang)) * -10 * k
    ty = cy - math.cos(math.radians(ang)) * 10 * k
    star(svg, tx, ty, 22 * k, "#FFE680", GOLD_RIM, 3 * k, inner=0.45, gloss_on=False)


def icon_symbol(svg, name, cx, cy, s):
    base = ICONS[name]
    ol = dark(base, 0.6)
    if name == "Arrows":
        svg.add(arrow_d(cx, cy, s * 0.95, 45))
        svg.add(arrow_d(cx, cy, s * 0.95, -45))
    elif name == "Butterfly":
        butterfly(svg, cx, cy, s * 0.85, ROSE, "#7A2A4A")
    elif name == "CoatOfArms":
        shield(svg, cx, cy + s * 0.02, s * 1.0, "#F2F2FA", "#4A1A1A", rook=base)
    elif name == "ExtraMoves":
        digits(svg, "+5", cx, cy + s * 0.02, s * 0.95, "#FFFFFF", ol, weight=0.19)
    elif name == "ExtraTime":
        svg.add('<circle cx="%s" cy="%s" r="%s" fill="#FFFFFF" opacity="0.25"/>' % (num(cx), num(cy + s * 0.05), num(s * 0.72)))
        svg.add('<rect x="%s" y="%s" width="%s" height="%s" rx="3" fill="#FFFFFF" opacity="0.4"/>' % (
            num(cx - s * 0.12), num(cy - s * 0.84), num(s * 0.24), num(s * 0.14)))
        digits(svg, "+15", cx, cy + s * 0.05, s * 0.7, "#FFFFFF", ol, weight=0.19)
    elif name == "Mibbet":
        mouse_head(svg, cx, cy + s * 0.1, s * 0.85, "#C89A6A", emblem="clover")
    elif name == "Pimsey":
        mouse_head(svg, cx, cy + s * 0.1, s * 0.85, "#E8C8D8", emblem="flower")
    elif name == "Wrenlowe":
        mouse_head(svg, cx, cy + s * 0.1, s * 0.85, "#A8A098", emblem="wave")
    elif name == "Teddy":
        teddy_head(svg, cx, cy + s * 0.04, s * 0.85, "#C88250")
        tile_heart(svg, cx + s * 0.5, cy + s * 0.5, s * 0.26, "#EB3246")
    elif name == "Pumpkin":
        pumpkin(svg, cx, cy + s * 0.05, s * 0.8)
        svg.add('<g fill="#FFD76A" stroke="#461E00" stroke-width="%s" stroke-linejoin="round">'
                '<polygon points="%s"/><polygon points="%s"/><path d="%s"/></g>' % (
                    num(s * 0.04), pts([(cx - 0.34 * s, cy - 0.02 * s), (cx - 0.12 * s, cy - 0.02 * s), (cx - 0.23 * s, cy - 0.22 * s)]),
                    pts([(cx + 0.34 * s, cy - 0.02 * s), (cx + 0.12 * s, cy - 0.02 * s), (cx + 0.23 * s, cy - 0.22 * s)]),
                    "M%s,%s Q%s,%s %s,%s Q%s,%s %s,%s Z" % (num(cx - 0.4 * s), num(cy + 0.16 * s), num(cx), num(cy + 0.3 * s),
                                                         num(cx + 0.4 * s), num(cy + 0.16 * s), num(cx), num(cy + 0.62 * s),
                                                         num(cx - 0.4 * s), num(cy + 0.16 * s))))
    elif name == "Sword":
        svg.add(sword_d(cx, cy, s * 0.9, 40))
        svg.add(sword_d(cx, cy, s * 0.9, -40))
    elif name == "WishMagic":
        wand(svg, cx + s * 0.08, cy + s * 0.14, s * 1.15)
        sparkle(svg, cx - s * 0.45, cy - s * 0.3, s * 0.18)
        sparkle(svg, cx + s * 0.45, cy + s * 0.1, s * 0.14)
        sparkle(svg, cx - s * 0.2, cy + s * 0.5, s * 0.1)


def powerups():
    for name, base in ICONS.items():
        svg = Svg.sized("Hud/Power" + name, (1.7, 1.7))
        cl = shaded(svg, lambda dx, dy: circle_d(85 + dx, 85 + dy, 80), base, stroke=dark(base, 0.5), sw=5, bevel=6, top=0.35)
        svg.add('<circle cx="85" cy="85" r="72" fill="none" stroke="#FFFFFF" stroke-width="5" opacity="0.95"/>')
        icon_symbol(svg, name, 85, 85, 56)
        gloss(svg, 58, 42, 30, 14, -35, cl)
        save(svg)

    svg = Svg.sized("Hud/PowerBadge", (0.8, 0.8))
    shaded(svg, lambda dx, dy: circle_d(40 + dx, 40 + dy, 34), "#EB3C46", stroke="#FFFFFF", sw=6, bevel=3, top=0.3)
    svg.add('<circle cx="40" cy="40" r="37.5" fill="none" stroke="#8A1E24" stroke-width="2.5"/>')
    save(svg)
    svg = Svg.sized("Hud/PowerCircle", (2.1, 2.1))
    g = svg.rad([(0, "#3A3570", 0.9), (1, "#1A1640", 0.9)], cx=0.4, cy=0.35, r=0.7)
    svg.add('<circle cx="105" cy="105" r="100" fill="%s"/>' % g)
    rg = svg.lin([(0, "#FFE79A"), (0.5, "#FFCD46"), (1, "#B9832A")], x1=0, y1=0, x2=1, y2=1)
    svg.add('<path d="%s %s" fill="%s" fill-rule="evenodd"/>' % (circle_d(105, 105, 102), circle_d(105, 105, 93), rg))
    svg.add('<circle cx="105" cy="105" r="102" fill="none" stroke="#7A5418" stroke-width="2.5"/>')
    save(svg)
    svg = Svg.sized("Hud/PowerGlow", (2.8, 2.8))
    soft_glow(svg, 140, 140, 140, 140, "#FFE680", 0.9, 1.6)
    save(svg)

    # the figures that act on the board
    for name, fur, emblem, size in (("Mibbet", "#C89A6A", "clover", 1.6), ("Wrenlowe", "#A8A098", "wave", 1.6),
                                    ("Pimsey", "#E8C8D8", "flower", 1.6)):
        svg = Svg.sized("PowerupArt/" + name, (size, size))
        mouse_figure(svg, 80, 80, fur, emblem)
        save(svg)
    svg = Svg.sized("PowerupArt/Teddy", (1.8, 1.8))
    ol = dark("#C88250", 0.55)
    g = svg.lin([(0, light("#C88250", 0.2)), (1, dark("#C88250", 0.15))])
    for sx in (-1, 1):
        svg.add('<ellipse cx="%d" cy="150" rx="22" ry="16" fill="%s" stroke="%s" stroke-width="4"/>' % (90 + sx * 30, g, ol))
        svg.add('<ellipse cx="%d" cy="104" rx="14" ry="24" transform="rotate(%d %d 104)" fill="%s" stroke="%s" '
                'stroke-width="4"/>' % (90 + sx * 42, -sx * 30, 90 + sx * 42, g, ol))
    svg.add('<ellipse cx="90" cy="118" rx="40" ry="40" fill="%s" stroke="%s" stroke-width="4"/>' % (g, ol))
    svg.add('<ellipse cx="90" cy="124" rx="24" ry="24" fill="%s"/>' % light("#C88250", 0.45))
    tile_heart(svg, 90, 122, 18, "#EB3246")
    teddy_head(svg, 90, 56, 46, "#C88250")
    save(svg)

    svg = Svg.sized("PowerupArt/Wand", (1.4, 1.4))
    wand(svg, 74, 74, 62)
    sparkle(svg, 34, 46, 12)
    sparkle(svg, 116, 30, 9)
    save(svg)
    svg = Svg.sized("PowerupArt/Arrow", (0.6, 1.4))
    svg.add(arrow_d(30, 70, 70, 0, head="#E8ECF6", feather="#5AAAA0"))
    save(svg)
    svg = Svg.sized("PowerupArt/Crack", (1.2, 1.2))
    spikes = []
    for i in range(14):
        a = i * 2 * math.pi / 14
        r = 58 if i % 2 == 0 else 22 + (i * 7) % 12
        spikes.append((60 + r * math.cos(a), 60 + r * math.sin(a)))
    g = svg.rad([(0, "#FFFFFF", 0.95), (0.6, "#FFFFFF", 0.8), (1, "#FFFFFF", 0.2)])
    svg.add('<polygon points="%s" fill="%s" stroke-linejoin="round"/>' % (pts(spikes), g))
    svg.add('<g stroke="#FFFFFF" stroke-width="3" stroke-linecap="round" fill="none">'
            '<path d="M60,60 L30,24 M60,60 L100,34 M60,60 L94,100 M60,60 L22,88"/></g>')
    save(svg)
    svg = Svg.sized("PowerupArt/Sword", (0.7, 1.8))
    svg.add(sword_d(35, 90, 88, 0))
    save(svg)
    svg = Svg.sized("PowerupArt/Star", (1.3, 1.3))
    star(svg, 65, 69, 60, "#FFE15A", GOLD_RIM, 5)
    save(svg)
    svg = Svg.sized("PowerupArt/Coat", (0.9, 0.9))
    shield(svg, 45, 44, 44, "#DC4646", "#5A1414", rook="#F2C14E")
    save(svg)
    svg = Svg.sized("PowerupArt/Wave", (0.8, 0.8))
    g = svg.lin([(0, "#D8F0FF"), (0.5, "#78C8FF"), (1, "#2E7CC8")])
    svg.add('<path d="M6,70 C6,40 24,10 52,10 C70,10 78,24 72,36 C66,46 52,40 52,32 C40,34 34,48 40,60 C48,72 66,72 74,66 '
            'L74,74 L6,74 Z" fill="%s" stroke="#1E5A96" stroke-width="3.5" stroke-linejoin="round"/>' % g)
    svg.add('<path d="M16,58 C18,40 30,24 46,20" stroke="#FFFFFF" stroke-width="3.5" fill="none" stroke-linecap="round" '
            'opacity="0.8"/>')
    for x, y, r in ((66, 20, 3), (74, 48, 2.5), (58, 52, 2)):
        svg.add('<circle cx="%s" cy="%s" r="%s" fill="#FFFFFF"/>' % (num(x), num(y), num(r)))
    save(svg)
    svg = Svg.sized("PowerupArt/Flag", (1.2, 0.8))
    svg.add('<rect x="6" y="4" width="6" height="74" rx="3" fill="#7A5230" stroke="#3E2812" stroke-width="2.5"/>')
    svg.add('<circle cx="9" cy="5" r="5" fill="%s" stroke="#7A5418" stroke-width="2"/>' % GOLD)
    d = "M12,10 C40,2 70,18 112,8 L104,36 L112,64 C70,74 40,58 12,66 Z"
    g = svg.lin([(0, light("#C82832", 0.25)), (1, dark("#C82832", 0.2))])
    svg.add('<path d="%s" fill="%s" stroke="#5A1014" stroke-width="3.5" stroke-linejoin="round"/>' % (d, g))
    svg.add('<path d="M16,18 C40,10 64,24 100,16" stroke="#FFFFFF" stroke-width="3" fill="none" opacity="0.45"/>')
    fleur(svg, 58, 38, 20, GOLD, "#7A5418")
    save(svg)
    for c in REAL:
        svg = Svg.sized("PowerupArt/Fake" + c, (1.5, 1.5))
        tile_shape(svg, c, 75, 75, 71)
        save(svg)


def mouse_figure(svg, cx, cy, fur, emblem):
    ol = dark(fur, 0.55)
    g = svg.lin([(0, light(fur, 0.25)), (1, dark(fur, 0.15))])
    svg.add('<path d="M%s,%s C%s,%s %s,%s %s,%s" stroke="%s" stroke-width="5" fill="none" stroke-linecap="round"/>' % (
        num(cx + 30), num(cy + 60), num(cx + 66), num(cy + 64), num(cx + 70), num(cy + 30), num(cx + 56), num(cy + 20), ol))
    for sx in (-1, 1):
        svg.add('<ellipse cx="%s" cy="%s" rx="16" ry="9" fill="%s" stroke="%s" stroke-width="4"/>' % (
            num(cx + sx * 20), num(cy + 70), light(fur, 0.1), ol))
    svg.add('<ellipse cx="%s" cy="%s" rx="34" ry="32" fill="%s" stroke="%s" stroke-width="4"/>' % (num(cx), num(cy + 40), g, ol))
    svg.add('<ellipse cx="%s" cy="%s" rx="20" ry="20" fill="%s"/>' % (num(cx), num(cy + 46), light(fur, 0.5)))
    for sx in (-1, 1):
        svg.add('<ellipse cx="%s" cy="%s" rx="9" ry="16" transform="rotate(%d %s %s)" fill="%s" stroke="%s" stroke-width="4"/>' % (
            num(cx + sx * 34), num(cy + 36), -sx * 35, num(cx + sx * 34), num(cy + 36), light(fur, 0.1), ol))
    mouse_head(svg, cx, cy - 18, 46, fur, emblem=emblem)


STEPS += [powerups]


# ---- the tutorial's pieces and the demo's frames -------------------------------------------------

def tutorial():
    # the dim over the board: flat, tinted by the code for its fade
    svg = Svg.sized("Tutorial/Dim", (1, 1))
    svg.add('<rect width="100" height="100" fill="#050514"/>')
    save(svg)
    # the frame of an opening: a warm glowing rim; stretched to the opening, corners kept
    svg = Svg.sized("Tutorial/Hole", (1, 1), slice_=(34, 34, 34, 34))
    g = svg.lin([(0, "#FFF4C2"), (1, "#FFD75A")])
    svg.add('<path d="%s" fill="none" stroke="#FFE07A" stroke-width="9" stroke-opacity="0.35"/>' % rrect_d(5, 5, 90, 90, 26))
    svg.add('<path d="%s" fill="none" stroke="%s" stroke-width="5"/>' % (rrect_d(5, 5, 90, 90, 26), g))
    svg.add('<path d="%s" fill="none" stroke="#FFFFFF" stroke-width="1.5" stroke-opacity="0.8"/>' % rrect_d(9, 9, 82, 82, 22))
    save(svg)
    # rounds the opening's corners into the dim: the dim's colour outside a rounded opening
    svg = Svg.sized("Tutorial/HoleMask", (1, 1), slice_=(34, 34, 34, 34))
    svg.add('<path d="M0,0 H100 V100 H0 Z %s" fill="#050514" fill-rule="evenodd"/>' % rrect_d(8, 8, 84, 84, 26))
    save(svg)
    # the pointing hand
    svg = Svg.sized("Tutorial/Hand", (1.1, 1.1))
    skin, ol = "#FFEDD1", "#59331A"
    g = svg.lin([(0, "#FFFFFF"), (1, "#F5D2A8")], x1=0, y1=0, x2=1, y2=1)
    d = ("M46,10 C52,10 56,14 56,20 L56,50 C58,46 70,46 72,52 C76,48 86,50 86,58 C90,56 98,60 98,66 L98,80 "
         "C98,96 88,106 72,106 L58,106 C46,106 40,100 34,92 L18,72 C14,66 20,58 28,62 L36,70 L36,20 C36,14 40,10 46,10 Z")
    svg.add('<path d="%s" fill="%s" stroke="%s" stroke-width="5" stroke-linejoin="round"/>' % (d, g, ol))
    svg.add('<path d="M56,50 L56,66 M72,52 L72,68 M86,58 L86,70" stroke="%s" stroke-width="3.5" stroke-linecap="round"/>' % ol)
    svg.add('<path d="M40,18 C40,16 42,14 44,14" stroke="#FFFFFF" stroke-width="3" fill="none" stroke-linecap="round"/>')
    svg.add('<rect x="40" y="14" width="12" height="9" rx="4" fill="#FFFFFF" opacity="0.6"/>')
    save(svg)
    # the speech bubble behind the tutorial's words
    svg = Svg.sized("Tutorial/Bubble", (1, 1), slice_=(32, 32, 32, 32))
    d_at = lambda dx, dy: rrect_d(3 + dx, 3 + dy, 94, 94, 28)  # noqa: E731
    cl = shaded(svg, d_at, "#FFF7E0", stroke="#8C5926", sw=4, bevel=3, top=0.5, bottom=0.06, shade=False)
    svg.add('<path d="M20,10 H80" stroke="#FFFFFF" stroke-width="3" stroke-linecap="round" opacity="0.8"/>')
    save(svg)


def demo():
    # sizes of the demo bar are in screen units: 200 x 56
    svg = Svg.sized("Demo/Bar", (200, 56), slice_=(1800, 1800, 1800, 1800))
    d_at = lambda dx, dy: rrect_d(120 + dx, 120 + dy, 19760, 5360, 1680)  # noqa: E731
    g = svg.lin([(0, "#2E2E5A", 0.9), (1, "#14142E", 0.9)])
    svg.add('<path d="%s" fill="%s" stroke="#FFD73C" stroke-width="220"/>' % (d_at(0, 0), g))
    svg.add('<path d="%s" fill="none" stroke="#FFFFFF" stroke-width="70" stroke-opacity="0.35"/>' % rrect_d(360, 360, 19280, 4880, 1440))
    save(svg)
    svg = Svg.sized("Demo/Panel", (5, 3.4), slice_=(44, 44, 44, 44))
    g = svg.lin([(0, "#FFFFFF", 0.18), (1, "#FFFFFF", 0.08)])
    svg.add('<path d="%s" fill="%s" stroke="#FFFFFF" stroke-opacity="0.45" stroke-width="4"/>' % (rrect_d(3, 3, 494, 334, 40), g))
    svg.add('<path d="M40,12 H460" stroke="#FFFFFF" stroke-opacity="0.35" stroke-width="3" stroke-linecap="round"/>')
    save(svg)
    svg = Svg.sized("Demo/Ring", (1.8, 1.8))
    svg.add('<circle cx="90" cy="90" r="85" fill="none" stroke="#FFFFFF" stroke-opacity="0.8" stroke-width="9"/>')
    svg.add('<circle cx="90" cy="90" r="85" fill="none" stroke="#FFFFFF" stroke-opacity="0.25" stroke-width="3" '
            'transform="translate(0 0)" stroke-dasharray="2 20"/>')
    save(svg)


STEPS += [tutorial, demo]


# ---- the tiling demo's ground: seamless squares ----------------------------------------------------

def wrap(w, x, y, make):
    """Draws make(x, y) and its copies across the edges, so the square tiles without seams."""
    out = []
    for dx in (-w, 0, w):
        for dy in (-w, 0, w):
            out.append(make(x + dx, y + dy))
    return "".join(out)


def grounds():
    w = 1024
    ground_colours = {"Grass": "#5AA046", "Water": "#3C78C8", "Brick": "#AA503C", "Sandstone": "#DCBE78", "Unset": "#3C3C3C"}
    for name, base in ground_colours.items():
        svg = Svg.sized("Demo/" + name, (10.24, 10.24))
        g = svg.lin([(0, light(base, 0.06)), (1, dark(base, 0.06))])
        svg.add('<rect width="%d" height="%d" fill="%s"/>' % (w, w, g))
        cl = svg.clip('<rect width="%d" height="%d"/>' % (w, w))
        body = []
        if name == "Grass":
            for i, (x, y) in enumerate(((120, 140), (420, 80), (760, 200), (260, 460), (620, 520), (900, 640), (140, 780),
                                        (480, 860), (820, 940), (40, 420))):
                body.append(wrap(w, x, y, lambda X, Y: '<path d="M%s,%s q10,-40 30,-60 M%s,%s q-4,-36 -22,-52 M%s,%s q16,-30 50,-36" '
                                 'stroke="%s" stroke-width="10" fill="none" stroke-linecap="round"/>' % (
                                     num(X), num(Y), num(X + 12), num(Y), num(X + 24), num(Y), light(base, 0.3))))
            for x, y in ((300, 240), (700, 380), (200, 620), (860, 820), (560, 700)):
                body.append(wrap(w, x, y, lambda X, Y: "".join(
                    '<circle cx="%s" cy="%s" r="16" fill="#FFFFFF"/>' % (num(X + 20 * math.cos(a)), num(Y + 20 * math.sin(a)))
                    for a in [i * 2 * math.pi / 5 for i in range(5)]) + '<circle cx="%s" cy="%s" r="12" fill="%s"/>' % (
                        num(X), num(Y), GOLD)))
        elif name == "Water":
            for y in range(64, w, 128):
                off = (y // 128) % 2 * 128
                d = "M%d,%d " % (-256 + off, y) + " ".join("q64,-36 128,0 q64,36 128,0" for _ in range(6))
                body.append('<path d="%s" stroke="%s" stroke-width="10" fill="none" stroke-linecap="round" opacity="0.45"/>' % (
                    d, light(base, 0.45)))
            for x, y in ((200, 180), (640, 420), (380, 760), (860, 880)):
                body.append(wrap(w, x, y, lambda X, Y: '<ellipse cx="%s" cy="%s" rx="40" ry="12" fill="#FFFFFF" opacity="0.4"/>' % (
                    num(X), num(Y))))
        elif name == "Brick":
            bh, bw = 128, 256
            for r in range(w // bh):
                off = (r % 2) * bw / 2
                for c in range(-1, w // bw + 1):
                    x = c * bw + off
                    body.append('<rect x="%s" y="%d" width="%d" height="%d" rx="14" fill="%s" stroke="%s" stroke-width="12"/>' % (
                        num(x + 6), r * bh + 6, bw - 12, bh - 12, light(base, 0.05 if (r + c) % 2 else 0), dark(base, 0.4)))
                    body.append('<path d="M%s,%d H%s" stroke="#FFFFFF" stroke-width="8" opacity="0.25" stroke-linecap="round"/>' % (
                        num(x + 30), r * bh + 28, num(x + bw - 40)))
        elif name == "Sandstone":
            for r in range(4):
                for c in range(4):
                    x, y = c * 256 + 128, r * 256 + 128
                    body.append('<polygon points="%s" fill="none" stroke="%s" stroke-width="10" opacity="0.6"/>' % (
                        pts([(x, y - 80), (x + 80, y), (x, y + 80), (x - 80, y)]), dark(base, 0.25)))
                    body.append('<circle cx="%d" cy="%d" r="10" fill="%s" opacity="0.6"/>' % (x, y, light(base, 0.5)))
            for k in range(0, w + 1, 256):
                body.append('<path d="M%d,0 V%d M0,%d H%d" stroke="%s" stroke-width="6" opacity="0.35"/>' % (
                    k, w, k, w, dark(base, 0.3)))
        else:
            for r in range(0, w, 128):
                body.append('<path d="M0,%d H%d M%d,0 V%d" stroke="#FFFFFF" stroke-width="4" opacity="0.08"/>' % (r, w, r, w))
        svg.add('<g clip-path="%s">%s</g>' % (cl, "".join(body)))
        if name == "Unset":
            question(svg, 512, 512, 380, "#8A8A8A", "#2A2A2A")
        svg.add('<rect x="2" y="2" width="%d" height="%d" fill="none" stroke="#000000" stroke-opacity="0.25" stroke-width="4"/>' % (
            w - 4, w - 4))
        save(svg)


STEPS += [grounds]


if __name__ == "__main__":
    for step in STEPS:
        step()
    print("wrote %d files" % len(written))
