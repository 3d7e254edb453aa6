#!/usr/bin/env python3
"""Writes the art of the heads-up display, the windows, level end, scroll lists, the loading overlay,
the store and the wheel: content/Art/<sprite name>.svg, one file per sprite.

    python3 tools/art/ui.py [--borrow-from OTHER/content/Art]

The sizes are the looks' sizes times 100. Light comes from the upper left (a radial fill lit there,
a white gloss, a darker rim of the fill's own hue); panels, insets, banners, ribbons, buttons and bars
carry a nine-slice border (data-slice) so they stretch without bending their corners.

Goal icons and boosters that stand for a board piece or a power-up show that sprite's own picture
(SAME_PICTURE below): the file is nested whole, ids renamed. When the piece has no art yet the drawing
made here stands, so run this again after the board and power-up art changes.
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
import ui_symbols as S  # noqa: E402
from svgkit import (ART, BORROW_ROOTS, borrowed, nest, Svg, num, light, deepen, gray, mix, rrect_d, ellipse_d, star,  # noqa: E402
                    rounded_star, heart, drop, diamond, hexagon, gem, place, poly_d)

GOLD, GOLD_RIM = "#f2c14e", "#b9832a"
CREAM, CREAM_RIM = "#fff3d6", "#d9a441"
WOOD = "#7a5230"
NIGHT = "#23306b"

written = []

# Goal and booster pictures that are the same thing as a board piece or a power-up button show that
# sprite's own picture (nested, ids renamed) once it has art; until then the drawing made here stands.
SAME_PICTURE = {}
for _c, _tile in (("Red", "Red"), ("Orange", "Orange"), ("Purple", "Purple"), ("Green", "Green"), ("Blue", "Blue")):
    SAME_PICTURE["Hud/Icon" + _c] = SAME_PICTURE["end_goal_" + _c.lower()] = "Board/Tile" + _tile
SAME_PICTURE["Hud/IconNeutral"] = "Board/TileWhite"
for _hud, _end, _board in (("Pumpkin", "pumpkin", "Board/Pumpkin1"), ("Spider", "spider", "Board/Spider1"),
                           ("Cloth", "cloth", "Board/Cloth"), ("Coach", "coach", "Board/CoachBody"),
                           ("Goal", "drop", "Board/Goal"), ("Stag", "stag", "Board/Deer"),
                           ("Spreader", "pawprint", "Board/Spreader"), ("LinkSlot", "link", "Board/LinkSlot"),
                           ("ColorSlot", "colorslot", "Board/ColorSlotRed"), ("SpreadSlot", "spread", "Board/SpreadableSlot"),
                           ("BreakBlocker", "orinth", "Board/Stone3"), ("Break", "soot", "Board/SootSlot"),
                           ("Prince", "prince", "Board/Prince")):
    SAME_PICTURE["Hud/Icon" + _hud] = SAME_PICTURE["end_goal_" + _end] = _board
SAME_PICTURE["Hud/IconTavvy"] = "Board/Tavvy"
SAME_PICTURE["Hud/IconWishMagic"] = SAME_PICTURE["end_goal_wish"] = "Hud/PowerWishMagic"
for _mine, _power in (("store_icon_mouse", "Mibbet"), ("Wheel/Icons/mibbet", "Mibbet"),
                      ("store_icon_wand", "WishMagic"), ("Wheel/Icons/wand", "WishMagic"),
                      ("store_icon_butterfly", "Butterfly"), ("Wheel/Icons/butterfly", "Butterfly"),
                      ("store_icon_moves", "ExtraMoves"), ("end_add_moves", "ExtraMoves"),
                      ("store_icon_time", "ExtraTime"), ("end_add_time", "ExtraTime")):
    SAME_PICTURE[_mine] = "Hud/Power" + _power


def out(name, doc):
    src = SAME_PICTURE.get(name)
    text = borrowed(src) if src else None
    if text:
        shared = Svg(doc.w, doc.h)
        if nest(shared, text, 0, 0, doc.w, doc.h, "s"):
            doc = shared
    written.append(doc.write(ART, name))


def sw_for(w, h):
    m = min(w, h)
    return 2.5 if m < 40 else max(2.5, round(m * 0.04, 1))


# --- panels, insets, buttons, banners ----------------------------------------------------------

def framed_panel(name, w, h, r, face=(CREAM, "#fbe3b4"), band=(CREAM_RIM, "#a8741f"), edge="#6e4418",
                 band_w=None, face_alpha=1.0, studs=False, slice_extra=4, header=0.0):
    """A window panel: a dark edge, a gold band lit from above, a face with a soft inner shade."""
    d = Svg(w, h)
    band_w = band_w or max(6, min(w, h) * 0.03)
    e = max(2.5, band_w * 0.35)
    d.path(rrect_d(e / 2, e / 2, w - e, h - e, r), fill=d.lin([(0, band[0]), (1, band[1])]), stroke=edge, sw=e)
    d.path(rrect_d(e + 1, e + 1, w - 2 * e - 2, h - 2 * e - 2, r - e), fill="none", stroke=light(band[0], 0.45), sw=1.5,
           extra=' opacity="0.8"')
    i = e + band_w
    fr = max(2, r - i * 0.8)
    op = "" if face_alpha >= 1 else f' fill-opacity="{face_alpha}"'
    d.path(rrect_d(i, i, w - 2 * i, h - 2 * i, fr), fill=d.lin([(0, face[0]), (1, face[1])]), stroke=deepen(band[1], 0.25),
           sw=max(1.5, e * 0.6), extra=op)
    # a soft shade under the band's upper edge, a lighter rim at the bottom
    sh = min(h * 0.08, 22)
    d.path(rrect_d(i, i, w - 2 * i, sh * 2, fr), fill=d.lin([(0, deepen(face[1], 0.35), 0.22), (0.5, face[1], 0)]))
    if header:
        # a deeper band across the top for a counter's title, parted from the number by a gilt rule
        hy = h * header
        c = d.clip(rrect_d(i, i, w - 2 * i, h - 2 * i, fr))
        d.add(f'<rect x="0" y="0" width="{num(w)}" height="{num(hy)}" fill="{d.lin([(0, mix(face[1], band[0], 0.35)), (1, mix(face[1], band[0], 0.2))])}" '
              f'clip-path="{c}"/>')
        d.path(f"M{num(i + 4)} {num(hy)} H{num(w - i - 4)}", stroke=band[1], sw=2.5, extra=' opacity="0.7"')
        d.path(f"M{num(i + 4)} {num(hy + 2.5)} H{num(w - i - 4)}", stroke="#ffffff", sw=2, extra=' opacity="0.7"')
    if studs:
        g = i + max(8, band_w * 0.9)
        d.path(rrect_d(g, g, w - 2 * g, h - 2 * g, max(2, fr - g + i)), stroke=band[0], sw=2, extra=' opacity="0.55"')
        for cx, cy in ((i + fr * 0.45, i + fr * 0.45), (w - i - fr * 0.45, i + fr * 0.45),
                       (i + fr * 0.45, h - i - fr * 0.45), (w - i - fr * 0.45, h - i - fr * 0.45)):
            rr = max(3, band_w * 0.45)
            d.add(f'<circle cx="{num(cx)}" cy="{num(cy)}" r="{num(rr)}" fill="{GOLD}" stroke="{GOLD_RIM}" stroke-width="1.5"/>')
    b = num(max(r, i + fr) + slice_extra)
    d.slice = f"{b} {b} {b} {b}"
    out(name, d)


def inset(name, w, h, r, fill="#fffcf2", rim="#e1c896", sw=3, slice=True):
    """A well inside a panel: pressed in, a shade along the top, a light lip along the bottom, its
    face warm at the edges and lightest across the middle, and a gilt curl in each corner (the
    corners keep their size when the well stretches). Dark or white outlined words read on it."""
    d = Svg(w, h)
    d.path(rrect_d(sw / 2, sw / 2, w - sw, h - sw, r),
           fill=d.lin([(0, mix(fill, rim, 0.3)), (0.1, mix(fill, rim, 0.08)), (0.45, fill), (0.8, light(fill, 0.3)),
                       (1, mix(fill, rim, 0.18))]),
           stroke=rim, sw=sw)
    c = d.clip(rrect_d(sw / 2, sw / 2, w - sw, h - sw, r))
    # warmth along the sides, fading toward the middle
    d.add(f'<rect x="0" y="0" width="{num(w)}" height="{num(h)}" clip-path="{c}" '
          f'fill="{d.lin([(0, rim, 0.22), (0.06, rim, 0), (0.94, rim, 0), (1, rim, 0.22)], 0, 0, 1, 0)}"/>')
    d.add(f'<path d="{rrect_d(sw / 2, sw / 2 - 6, w - sw, h - sw + 6, r)}" fill="none" stroke="{deepen(rim, 0.3)}" '
          f'stroke-width="6" opacity="0.25" clip-path="{c}"/>')
    d.path(f"M{num(r)} {num(h - sw - 1.5)} H{num(w - r)}", stroke="#ffffff", sw=2, extra=' opacity="0.8"')
    # a gilt curl in each corner, inside the corner's own square
    k = r * 0.7
    curl = (f"M{num(-k)},{num(-k * 0.15)} C{num(-k * 0.9)},{num(-k * 0.8)} {num(-k * 0.35)},{num(-k)} {num(k * 0.1)},{num(-k)} "
            f"M{num(-k * 0.55)},{num(-k * 0.25)} C{num(-k * 0.5)},{num(-k * 0.55)} {num(-k * 0.3)},{num(-k * 0.62)} "
            f"{num(-k * 0.12)},{num(-k * 0.6)}")
    o = sw + r * 1.05
    for cx, cy, sx, sy in ((o, o, -1, -1), (w - o, o, 1, -1), (o, h - o, -1, 1), (w - o, h - o, 1, 1)):
        d.add(f'<path d="{curl}" transform="translate({num(cx)} {num(cy)}) scale({-sx} {-sy})" fill="none" '
              f'stroke="{deepen(rim, 0.2)}" stroke-width="{num(max(2.5, sw * 1.1))}" stroke-linecap="round" opacity="0.75"/>')
        d.add(f'<circle cx="{num(cx + sx * k * 0.95)}" cy="{num(cy + sy * k * 0.95)}" r="{num(max(2.5, sw * 1.2))}" fill="{deepen(rim, 0.2)}" opacity="0.75"/>')
    if slice:
        b = num(r + sw + 3)
        d.slice = f"{b} {b} {b} {b}"
    out(name, d)


def button(name, w, h, color, rim):
    """A glossy pill button with a lip underneath: the face lit from above, a dark rim of its hue."""
    d = Svg(w, h)
    sw = max(3, round(h * 0.045, 1))
    r = min(h / 2, 0.45 * h)
    lip = h * 0.1
    d.path(rrect_d(sw / 2, sw / 2 + lip, w - sw, h - sw - lip, r), fill=deepen(color, 0.35), stroke=rim, sw=sw)
    d.path(rrect_d(sw / 2, sw / 2, w - sw, h - sw - lip, r),
           fill=d.lin([(0, light(color, 0.35)), (0.5, color), (1, deepen(color, 0.12))]), stroke=rim, sw=sw)
    gi = sw + h * 0.06
    d.path(rrect_d(gi + r * 0.2, gi, w - 2 * gi - r * 0.4, (h - lip) * 0.36, (h - lip) * 0.18),
           fill=d.lin([(0, "#ffffff", 0.6), (1, "#ffffff", 0.12)]))
    d.path(f"M{num(r * 0.9)} {num(h - lip - sw * 1.4)} H{num(w - r * 0.9)}", stroke=deepen(color, 0.25), sw=2, extra=' opacity="0.5"')
    d.add(f'<circle cx="{num(r * 0.55)}" cy="{num(h * 0.3)}" r="{num(h * 0.05)}" fill="#ffffff" opacity="0.8"/>')
    b = num(r + 2)
    d.slice = f"{b} {b} {b} {b}"
    out(name, d)


def banner(name, w, h, r, color, rim, glow=None, rays=False):
    d = Svg(w, h)
    sw = max(4, min(w, h) * 0.035)
    d.path(rrect_d(sw / 2, sw / 2, w - sw, h - sw, r), fill=d.lin([(0, light(color, 0.18)), (1, deepen(color, 0.3))]),
           stroke=deepen(rim, 0.35), sw=sw)
    d.path(rrect_d(sw * 1.6, sw * 1.6, w - sw * 3.2, h - sw * 3.2, max(2, r - sw * 1.2)), stroke=rim, sw=sw * 0.8)
    if rays:
        c = d.clip(rrect_d(sw, sw, w - 2 * sw, h - 2 * sw, r))
        g = ""
        for i in range(12):
            a = math.radians(i * 30)
            b = math.radians(i * 30 + 9)
            L = max(w, h)
            g += (f"M{num(w / 2)} {num(h / 2)} L{num(w / 2 + math.cos(a) * L)} {num(h / 2 + math.sin(a) * L)} "
                  f"L{num(w / 2 + math.cos(b) * L)} {num(h / 2 + math.sin(b) * L)} Z ")
        d.add(f'<path d="{g}" fill="#fff8d0" opacity="0.22" clip-path="{c}"/>')
    inner = d.clip(rrect_d(sw * 2, sw * 2, w - sw * 4, h - sw * 4, max(2, r - sw * 1.6)))
    d.add(f'<rect x="0" y="0" width="{num(w)}" height="{num(h * 0.45)}" fill="{d.lin([(0, "#ffffff", 0.32), (1, "#ffffff", 0)])}" '
          f'clip-path="{inner}"/>')
    b = r + sw * 2 + 2
    bh, bv = num(min(b, w / 2 - 4)), num(min(b, h / 2 - 4))
    d.slice = f"{bh} {bv} {bh} {bv}"
    out(name, d)


def ribbon(name, w, h, color, rim):
    """A title ribbon: a front band whose ends fold back into notched tails below it."""
    d = Svg(w, h)
    sw = max(3, h * 0.04)
    tail = h * 0.62
    x0 = tail * 0.72
    top, bot = h * 0.3, h - sw / 2
    band_h = h * 0.76
    back = deepen(color, 0.22)
    for k in (1, -1):
        X = (lambda v: v) if k == 1 else (lambda v: w - v)
        tail_pts = [(X(x0 + tail * 0.55), top), (X(sw / 2), top), (X(tail * 0.42), (top + bot) / 2),
                    (X(sw / 2), bot), (X(x0 + tail * 0.55), bot)]
        d.path(poly_d(tail_pts), fill=d.lin([(0, back), (1, deepen(color, 0.35))]), stroke=rim, sw=sw)
        fold = [(X(x0), band_h - sw), (X(x0 + tail * 0.55), band_h - sw), (X(x0 + tail * 0.55), bot)]
        d.path(poly_d(fold), fill=deepen(color, 0.5), stroke=rim, sw=sw)
    body = rrect_d(x0, sw / 2, w - 2 * x0, band_h - sw / 2, h * 0.12)
    d.path(body, fill=d.lin([(0, light(color, 0.35)), (0.55, color), (1, deepen(color, 0.12))]), stroke=rim, sw=sw)
    d.path(f"M{num(x0 + h * 0.18)} {num(sw * 2.4)} H{num(w - x0 - h * 0.18)}", stroke="#ffffff", sw=sw * 1.1,
           extra=' opacity="0.45"')
    d.path(f"M{num(x0 + h * 0.12)} {num(band_h - sw * 2.6)} H{num(w - x0 - h * 0.12)}", stroke=deepen(color, 0.3),
           sw=sw * 0.6, extra=' stroke-dasharray="7 6" opacity="0.55"')
    d.path(f"M{num(x0 + h * 0.12)} {num(sw * 4.4)} H{num(w - x0 - h * 0.12)}", stroke=light(color, 0.5),
           sw=sw * 0.6, extra=' stroke-dasharray="7 6" opacity="0.55"')
    b = num(x0 + tail * 0.7)
    d.slice = f"{b} {num(h * 0.4)} {b} {num(h * 0.4)}"
    out(name, d)


def glow(name, w, h, color, alpha=1.0, core=0.0):
    """A soft light: a radial falloff, no outline."""
    d = Svg(w, h)
    f = d.rad([(0, color, alpha), (max(0.01, core), color, alpha), (0.45, color, alpha * 0.45), (1, color, 0)])
    d.add(f'<ellipse cx="{num(w / 2)}" cy="{num(h / 2)}" rx="{num(w / 2)}" ry="{num(h / 2)}" fill="{f}"/>')
    out(name, d)


def flat(name, w, h, color, alpha):
    d = Svg(w, h)
    d.add(f'<rect x="0" y="0" width="{num(w)}" height="{num(h)}" fill="{color}" fill-opacity="{alpha}"/>')
    out(name, d)


def empty(name, w, h):
    """An invisible area (a text or scroll region): the file exists so the sprite has art."""
    out(name, Svg(w, h))


# --- icons -------------------------------------------------------------------------------------

def body_shape(kind, w, h, sw):
    m = sw / 2 + 1
    x, y, bw, bh = m, m, w - 2 * m, h - 2 * m
    cx, cy = w / 2, h / 2
    if kind == "circle":
        return ellipse_d(cx, cy, bw / 2, bh / 2), (x, y, bw, bh)
    if kind == "star":
        R = min(bw, bh) / 2 * 1.02
        return rounded_star(cx, cy + R * 0.06, R, R * 0.48, 5, -90, 0.14), (x, y, bw, bh)
    if kind == "heart":
        return heart(cx, cy, bw, bh * 0.92), (x, y, bw, bh)
    if kind == "drop":
        return drop(cx, cy, bw * 0.84, bh), (x, y, bw, bh)
    if kind == "diamond":
        return diamond(cx, cy, bw * 0.92, bh), (x, y, bw, bh)
    if kind == "hexagon":
        return hexagon(cx, cy, bw / 2, bh / 2 * 0.92), (x, y, bw, bh)
    if kind == "rounded":
        return rrect_d(x, y, bw, bh, min(bw, bh) * 0.22), (x, y, bw, bh)
    if kind == "ring":
        return ellipse_d(cx, cy, bw / 2, bh / 2), (x, y, bw, bh)
    raise ValueError(kind)


def icon(name, w, h, kind, color, symbol=None, sym_size=0.62, sym_dy=0.0, rim=None, gloss=True, sym_dx=0.0):
    d = Svg(w, h)
    sw = sw_for(w, h)
    path, box = body_shape(kind, w, h, sw)
    if gloss and kind in ("star", "heart", "diamond", "hexagon", "drop"):
        gloss = "shape"
    gem(d, path, color, sw, box, gloss=gloss, outline=rim)
    if symbol:
        s = min(w, h) * sym_size
        place(d, symbol, w / 2 + sym_dx * w, h / 2 + sym_dy * h, s)
    out(name, d)


def picture(name, w, h, symbol, size=0.96, dy=0.0, dx=0.0, halo=None):
    """An object drawn on its own (a bag, a chest), filling the box."""
    d = Svg(w, h)
    if halo:
        f = d.rad([(0, halo, 0.7), (1, halo, 0)])
        d.add(f'<ellipse cx="{num(w / 2)}" cy="{num(h / 2)}" rx="{num(w / 2)}" ry="{num(h / 2)}" fill="{f}"/>')
    place(d, symbol, w / 2 + dx * w, h / 2 + dy * h, min(w, h) * size)
    out(name, d)


def medallion(name, w, h, color, symbol, ring=GOLD, sym_size=0.6, sym_dy=0.0):
    """A character's round badge: a gold ring around a coloured disc with an emblem."""
    d = Svg(w, h)
    sw = sw_for(w, h)
    m = sw / 2 + 1
    cx, cy, R = w / 2, h / 2, min(w, h) / 2 - m
    d.add(f'<circle cx="{num(cx)}" cy="{num(cy)}" r="{num(R)}" fill="{d.lin([(0, light(ring, 0.3)), (1, deepen(ring, 0.25))])}" '
          f'stroke="{deepen(ring, 0.5)}" stroke-width="{num(sw)}"/>')
    r2 = R * 0.84
    gem(d, ellipse_d(cx, cy, r2, r2), color, sw * 0.6, (cx - r2, cy - r2, 2 * r2, 2 * r2), outline=deepen(ring, 0.4))
    place(d, symbol, cx, cy + sym_dy * h, min(w, h) * sym_size)
    out(name, d)


# --- the sprites -------------------------------------------------------------------------------

def white_sym(fn, rim, **kw):
    return fn(color="#ffffff", rim=rim, **kw)


def tile_icons(prefix_map, w, h):
    """The five tile colours and the white star, each with its board silhouette."""
    for name, (kind, color) in prefix_map.items():
        icon(name, w, h, kind, color, rim=deepen(color, 0.45) if color != "#f0f0fa" else "#8c8ca8")


def hud():
    framed_panel("Hud/GoalsPanel", 780, 250, 50, face=("#2e3c82", "#1c2558"), band=(GOLD, "#a8741f"), edge="#4a2e0c",
                 band_w=9)
    # the title sits 0.72 above the centre, the number 0.32 below: the header band holds the title
    framed_panel("Hud/MovesPanel", 350, 260, 52, band=(CREAM_RIM, "#9a6a2a"), band_w=9, header=0.36)
    framed_panel("Hud/ScorePanel", 390, 260, 52, band=(CREAM_RIM, "#9a6a2a"), band_w=9, header=0.36)
    banner("Hud/Banner", 100, 100, 30, "#78286e", GOLD)

    # progress bar: a dark groove in a wooden rim, a gold fill with a gloss
    d = Svg(630, 75)
    d.path(rrect_d(2, 2, 626, 71, 34), fill=d.lin([(0, "#b8864a"), (1, "#6e4a22")]), stroke="#4a2e12", sw=4)
    d.path(rrect_d(8, 8, 614, 59, 28), fill=d.lin([(0, "#16100e"), (0.4, "#2d201c"), (1, "#3e2e26")]), stroke="#24180e", sw=2)
    d.path(f"M30 62 H600", stroke="#ffffff", sw=1.5, extra=' opacity="0.15"')
    d.slice = "38 36 38 36"
    out("Hud/BarRail", d)
    d = Svg(600, 50)
    d.add(f'<rect x="0" y="0" width="600" height="50" fill="{d.lin([(0, "#fff0a0"), (0.35, "#ffcd46"), (1, "#d08a1c")])}"/>')
    d.add('<rect x="0" y="7" width="600" height="11" fill="#ffffff" opacity="0.45"/>')
    d.add('<rect x="0" y="44" width="600" height="6" fill="#a0600e" opacity="0.5"/>')
    out("Hud/BarFill", d)
    d = Svg(620, 30)
    d.path(rrect_d(1.5, 1.5, 617, 27, 13), fill=d.lin([(0, "#1a1210"), (1, "#3a2c26")]), stroke="#966937", sw=3)
    d.slice = "16 14 16 14"
    out("Hud/GoalRail", d)
    d = Svg(600, 20)
    d.add(f'<rect x="0" y="0" width="600" height="20" fill="{d.lin([(0, "#ffb4d4"), (0.4, "#e678aa"), (1, "#b8487e")])}"/>')
    d.add('<rect x="0" y="3" width="600" height="5" fill="#ffffff" opacity="0.5"/>')
    out("Hud/GoalRailFill", d)

    icon("Hud/Check", 85, 85, "circle", "#3cb950", S.check(rim="#1c6a2a"), 0.56)
    picture("Hud/Dust", 115, 115, S.dust_bag())
    icon("Hud/Pause", 170, 170, "rounded", "#7850aa", S.pause(rim="#3c2466"), 0.56)
    glow("Hud/Puff", 115, 115, "#ffffff", 0.9, 0.15)

    d = Svg(115, 115)
    d.path(rounded_star(57.5, 61, 52, 25, 5, -90, 0.14), fill=d.lin([(0, "#3a3230"), (1, "#5f5550")]), stroke="#d2bea0", sw=4,
           extra=' fill-opacity="0.92"')
    d.path(rounded_star(57.5, 61, 40, 19, 5, -90, 0.14), stroke="#000000", sw=3, extra=' opacity="0.25"')
    out("Hud/StarEmpty", d)
    star_full("Hud/StarFull", 115, 115)

    tile_icons({"Hud/IconBlue": ("drop", "#328cf0"), "Hud/IconGreen": ("hexagon", "#46c85a"),
                "Hud/IconOrange": ("circle", "#ff961e"), "Hud/IconPurple": ("diamond", "#a555e1"),
                "Hud/IconRed": ("heart", "#eb3246"), "Hud/IconNeutral": ("star", "#f0f0fa")}, 115, 115)
    goal_icons("Hud/Icon", 115, 115)


def star_full(name, w, h, color="#ffcd46", rim="#c07414"):
    d = Svg(w, h)
    sw = sw_for(w, h)
    R = min(w, h) / 2 - sw / 2 - 1
    p = rounded_star(w / 2, h / 2 + R * 0.06, R, R * 0.5, 5, -90, 0.14)
    gem(d, p, color, sw, (w / 2 - R, h / 2 - R, 2 * R, 2 * R), outline=rim, shade=0.18, gloss="shape")
    inner = rounded_star(w / 2, h / 2 + R * 0.06, R * 0.55, R * 0.28, 5, -90, 0.14)
    d.path(inner, fill="#ffffff", extra=' opacity="0.22"')
    out(name, d)


def star_empty(name, w, h, fill="#d7c8af", rim="#aa8c64"):
    d = Svg(w, h)
    sw = sw_for(w, h)
    R = min(w, h) / 2 - sw / 2 - 1
    p = rounded_star(w / 2, h / 2 + R * 0.06, R, R * 0.5, 5, -90, 0.14)
    d.path(p, fill=d.lin([(0, deepen(fill, 0.12)), (1, light(fill, 0.25))]), stroke=rim, sw=sw)
    d.path(rounded_star(w / 2, h / 2 + R * 0.1, R * 0.8, R * 0.4, 5, -90, 0.14), stroke=deepen(fill, 0.2), sw=sw * 0.6,
           extra=' opacity="0.5"')
    out(name, d)


def goal_icons(prefix, w, h):
    """The goal pictures shared by the HUD's goal list and the level windows."""
    icon(prefix + "Goal", w, h, "star", "#ffd73c", S.sparkle("#ffffff", "#b07a10", 6), 0.36, 0.03, rim="#b07a10")
    icon(prefix + "WishMagic", w, h, "star", "#96c8ff", S.sparkle("#ffffff", "#3a64b0", 6), 0.36, 0.03, rim="#3a64b0")
    icon(prefix + "Prince", w, h, "circle", "#506edc", S.crown(), 0.62, -0.02)
    icon(prefix + "Tavvy", w, h, "circle", "#e678aa", S.tiara(), 0.62, -0.02)
    icon(prefix + "Pumpkin", w, h, "circle", "#2e6a2a", S.pumpkin(), 0.74, 0.02, rim="#1a3e18")
    icon(prefix + "Spider", w, h, "circle", "#8c7ca8", S.spider(), 0.78, 0.0, rim="#3a2e4e")
    icon(prefix + "Spreader", w, h, "circle", "#785032", S.paw(rim="#3a2412"), 0.6, 0.02)
    icon(prefix + "Stag", w, h, "circle", "#4e9a3a", S.stag(), 0.76, 0.03, rim="#24501a")
    icon(prefix + "Coach", w, h, "rounded", "#ff961e", S.coach(), 0.72, 0.02)
    trapped(prefix + "Trap", w, h, "#4a5078")
    icon(prefix + "Cloth", 71, 115, "rounded", "#e696c8", S.flower("#ffffff", "#a84884"), 0.7)
    # soot over a dark tile; a cracked stone; the slots as frames a piece drops into
    icon(prefix + "Break", w, h, "rounded", "#3a302c", S.soot(), 0.72, 0.0, rim="#9a8c80")
    d = Svg(w, h)
    sw = sw_for(w, h)
    p, box = body_shape("hexagon", w, h, sw)
    gem(d, p, "#a09aa6", sw, box, outline="#4e4a56", gloss="shape")
    place(d, S.crack("#4e4a56", 7), w / 2, h / 2, min(w, h) * 0.62)
    out(prefix + "BreakBlocker", d)
    slot(prefix + "ColorSlot", w, h, "#eb3246", 0.55, S.heart_shape("#ffffff", "#eb3246", 6), 0.42)
    slot(prefix + "LinkSlot", w, h, "#5a3373", 0.85, S.chain(rim="#3a1f52"), 0.72)
    slot(prefix + "SpreadSlot", w, h, "#598c33", 0.9, S.flower("#ffe6f2", "#4a7a2a"), 0.62)


def trapped(name, w, h, color):
    """A trapped tile: a tile held in a spider's web, on a slate plate. The tile and the web are the
    board's own pictures once they have art."""
    d = Svg(w, h)
    sw = sw_for(w, h)
    p, box = body_shape("rounded", w, h, sw)
    gem(d, p, color, sw, box)
    tile, web = borrowed("Board/TileRed"), borrowed("Board/Web3")
    m = w * 0.12
    if not (tile and nest(d, tile, m, m, w - 2 * m, h - 2 * m, "t")):
        place(d, S.heart_shape("#eb3246", "#7a1420", 5), w / 2, h / 2, w * 0.62)
    if not (web and nest(d, web, 0, 0, w, h, "w")):
        place(d, S.web(), w / 2, h / 2, w * 0.9)
    out(name, d)


def slot(name, w, h, color, alpha, symbol, size):
    d = Svg(w, h)
    sw = 3
    r = min(w, h) * 0.16
    d.path(rrect_d(sw / 2 + 1, sw / 2 + 1, w - sw - 2, h - sw - 2, r),
           fill=d.lin([(0, deepen(color, 0.25)), (1, color)]), stroke=light(color, 0.45), sw=sw,
           extra=f' fill-opacity="{alpha}"')
    d.path(rrect_d(sw + 6, sw + 6, w - 2 * sw - 12, h - 2 * sw - 12, r * 0.6), stroke="#ffffff", sw=2.5,
           extra=' stroke-dasharray="7 6" opacity="0.6"')
    place(d, symbol, w / 2, h / 2, min(w, h) * size)
    out(name, d)


def level_end():
    icon("end_add_moves", 190, 190, "circle", "#5abe50", S.digits("+5", rim="#24601e"), 0.6)
    icon("end_add_time", 190, 190, "circle", "#4696e6", S.clock(), 0.62, 0.0)
    d = Svg(80, 70)
    place(d, S.arrow_down("#ff7828", "#9a3a0a"), 40, 35, 70)
    out("end_arrow_down", d)
    icon("end_badge_disc", 85, 85, "circle", "#e1463c")
    d = Svg(270, 270)
    d.add(f'<circle cx="135" cy="135" r="129" fill="{d.lin([(0, "#ffe2a0"), (1, "#d9a441")])}" stroke="#9a6a2a" stroke-width="6"/>')
    d.add(f'<circle cx="135" cy="135" r="112" fill="{d.lin([(0, "#f2dcb0"), (1, "#fff6e0")])}" stroke="#c8964a" stroke-width="3"/>')
    d.add('<ellipse cx="100" cy="70" rx="50" ry="22" fill="#ffffff" opacity="0.35" transform="rotate(-25 100 70)"/>')
    out("end_badge_plate", d)
    bubble("end_bubble", 230, 130, "#aa8250", 3)
    thought("end_bubble_small", 360, 140, "#aa8250", 4)
    glow("end_companion_glow", 300, 300, "#fff29a", 0.85, 0.1)
    d = Svg(215, 215)
    d.add(f'<circle cx="107.5" cy="107.5" r="103" fill="{d.lin([(0, "#fff6dc"), (1, "#f2d49a")])}" stroke="#c8964a" stroke-width="5"/>')
    d.add('<circle cx="107.5" cy="107.5" r="88" fill="none" stroke="#ffffff" stroke-width="3" opacity="0.7"/>')
    out("end_companion_plate", d)
    d = Svg(235, 235)
    d.add(f'<circle cx="117.5" cy="117.5" r="108" fill="none" stroke="#8a5a10" stroke-width="19"/>')
    d.add(f'<circle cx="117.5" cy="117.5" r="108" fill="none" stroke="{d.lin([(0, "#ffe58a"), (1, "#e0a020")])}" stroke-width="12"/>')
    d.add('<path d="M40 80 A90 90 0 0 1 90 30" fill="none" stroke="#ffffff" stroke-width="4" stroke-linecap="round" opacity="0.6"/>')
    out("end_companion_ring", d)
    grey = dict(gold="#d8d8d8", rim="#5a5a5a", gem="#a0a0a0")
    companions = (("heroine", "#eb78aa", S.tiara(), S.tiara(**grey)),
                  ("prince", "#5078e1", S.crown(), S.crown(**grey)),
                  ("tsy", "#3cbeaa", S.flower("#ffffff", "#1e7a6a"), S.flower("#e6e6e6", "#5a5a5a", "#b0b0b0")))
    for key, color, sym, gsym in companions:
        medallion(f"end_companion_{key}", 170, 170, color, sym, sym_size=0.56, sym_dy=-0.01)
        medallion(f"end_companion_{key}_gray", 170, 170, gray(color), gsym, ring="#b4b4b4", sym_size=0.56, sym_dy=-0.01)
    scroll_banner("end_deeds_scroll", 840, 200)
    d = Svg(260, 260)
    sw = sw_for(260, 260)
    p, box = body_shape("star", 260, 260, sw)
    gem(d, p, "#cd82f5", sw, box, outline="#6a2a9a", gloss="shape")
    place(d, S.dust_bag(), 130, 146, 118)
    out("end_dust_pin", d)
    picture("end_fairy_dust", 160, 190, S.dust_bag(), 1.0, 0.02)
    goal_set = {"end_goal_blue": ("drop", "#328cf0"), "end_goal_green": ("hexagon", "#46c85a"),
                "end_goal_orange": ("circle", "#ff961e"), "end_goal_purple": ("diamond", "#a555e1"),
                "end_goal_red": ("heart", "#eb3246")}
    tile_icons(goal_set, 145, 145)
    w = h = 145
    icon("end_goal_cloth", w, h, "rounded", "#e696c8", S.flower("#ffffff", "#a84884"), 0.66)
    icon("end_goal_coach", w, h, "rounded", "#f0c85a", S.coach(body="#ff961e", rim="#7a3a0a"), 0.72, 0.02, rim="#8a6414")
    slot("end_goal_colorslot", w, h, "#f08cc8", 0.9, S.heart_shape("#ffffff", "#b0407e", 6), 0.44)
    icon("end_goal_drop", w, h, "star", "#ffd73c", S.sparkle("#ffffff", "#b07a10", 6), 0.36, 0.03, rim="#b07a10")
    slot("end_goal_link", w, h, "#8250aa", 1.0, S.chain(rim="#3a1f52"), 0.72)
    d = Svg(w, h)
    sw = sw_for(w, h)
    p, box = body_shape("hexagon", w, h, sw)
    gem(d, p, "#9696a5", sw, box, outline="#4a4a58", gloss="shape")
    place(d, S.crack("#4a4a58", 7), w / 2, h / 2, min(w, h) * 0.62)
    out("end_goal_orinth", d)
    icon("end_goal_pawprint", w, h, "circle", "#785032", S.paw(rim="#3a2412"), 0.6, 0.02)
    icon("end_goal_prince", w, h, "circle", "#506edc", S.crown(), 0.62, -0.02)
    icon("end_goal_pumpkin", w, h, "circle", "#2e6a2a", S.pumpkin(), 0.74, 0.02, rim="#1a3e18")
    icon("end_goal_soot", w, h, "rounded", "#463c37", S.soot(), 0.72, 0.0, rim="#9a8c80")
    icon("end_goal_spider", w, h, "circle", "#8c7ca8", S.spider(), 0.78, 0.0, rim="#3a2e4e")
    slot("end_goal_spread", w, h, "#6eaa3c", 1.0, S.flower("#ffe6f2", "#4a7a2a"), 0.62)
    icon("end_goal_stag", w, h, "circle", "#4e9a3a", S.stag(), 0.76, 0.03, rim="#24501a")
    trapped("end_goal_trap", w, h, "#4a5078")
    icon("end_goal_wish", w, h, "star", "#be78ff", S.sparkle("#ffffff", "#5a2a9a", 6), 0.36, 0.03, rim="#5a2a9a")
    icon("end_heart", 100, 90, "heart", "#ff6996", rim="#b02a58")
    d = Svg(230, 210)
    sw = sw_for(230, 210)
    p, box = body_shape("heart", 230, 210, sw)
    gem(d, p, "#e13c50", sw, box, outline="#7a1420", gloss="shape")
    d.path("M118 40 L100 88 L128 112 L104 168", stroke="#5a0e18", sw=13)
    d.path("M118 40 L100 88 L128 112 L104 168", stroke="#fff0f0", sw=5)
    out("end_heart_broken", d)
    d = Svg(45, 45)
    gem(d, diamond(22.5, 22.5, 40, 42), "#f0aa3c", 2.5, (2, 2, 41, 41), outline="#9a6414", gloss="shape")
    out("end_ornament", d)
    d = Svg(850, 8)
    d.add(f'<rect x="0" y="1" width="850" height="6" rx="3" fill="{d.lin([(0, "#c89650", 0), (0.15, "#c89650"), (0.5, "#e8c27a"), (0.85, "#c89650"), (1, "#c89650", 0)], 0, 0, 1, 0)}"/>')
    d.add('<rect x="120" y="2" width="610" height="1.5" fill="#ffffff" opacity="0.5"/>')
    out("end_separator", d)
    star_full("end_star_full", 100, 100, "#ffd232", "#c87814")
    star_empty("end_star_empty", 100, 100)


def bubble(name, w, h, rim, sw):
    """A speech bubble whose tail points left, at the picture beside it; one outline round both."""
    d = Svg(w, h)
    tail = w * 0.08
    x0, y0 = tail + sw / 2, sw / 2
    x1, y1 = w - sw / 2, h - sw / 2
    r = min(x1 - x0, y1 - y0) * 0.3
    cy = h * 0.55
    p = (f"M{num(x0 + r)} {num(y0)} H{num(x1 - r)} A{num(r)} {num(r)} 0 0 1 {num(x1)} {num(y0 + r)} V{num(y1 - r)} "
         f"A{num(r)} {num(r)} 0 0 1 {num(x1 - r)} {num(y1)} H{num(x0 + r)} A{num(r)} {num(r)} 0 0 1 {num(x0)} {num(y1 - r)} "
         f"V{num(cy + h * 0.1)} L{num(sw / 2)} {num(cy + h * 0.14)} L{num(x0)} {num(cy - h * 0.1)} "
         f"V{num(y0 + r)} A{num(r)} {num(r)} 0 0 1 {num(x0 + r)} {num(y0)} Z")
    d.path(p, fill=d.lin([(0, "#ffffff"), (1, "#f3ebdc")]), stroke=rim, sw=sw)
    d.path(f"M{num(x0 + r)} {num(sw * 3)} H{num(x1 - r)}", stroke="#ffffff", sw=sw * 1.5, extra=' opacity="0.9"')
    out(name, d)


def thought(name, w, h, rim, sw):
    """A thought bubble: a soft cloud with two small puffs trailing down to whoever thinks it."""
    d = Svg(w, h)
    bh = h * 0.8
    m = sw
    shapes = [f'<rect x="{num(m + bh * 0.25)}" y="{num(bh * 0.22)}" width="{num(w - 2 * m - bh * 0.5)}" height="{num(bh * 0.62)}" rx="{num(bh * 0.3)}"']
    k = max(3, int((w - 2 * m) / (bh * 0.62)))
    for i in range(k):
        cx = m + bh * 0.36 + (w - 2 * m - bh * 0.72) * i / (k - 1)
        top = i % 2 == 0
        r = bh * (0.34 if top else 0.3)
        shapes.append(f'<circle cx="{num(cx)}" cy="{num(m + r if top else m + bh * 0.1 + r)}" r="{num(r)}"')
        if 0 < i < k - 1:
            rb = bh * 0.26
            shapes.append(f'<circle cx="{num(cx + bh * 0.2)}" cy="{num(bh - m - rb + sw / 2)}" r="{num(rb)}"')
    for cx, cy, r in ((w * 0.12 + m, bh * 0.55, bh * 0.3), (w * 0.88 - m, bh * 0.55, bh * 0.3)):
        shapes.append(f'<circle cx="{num(cx)}" cy="{num(cy)}" r="{num(r)}"')
    # the outline pass, then the fill pass: their union reads as one cloud with one outline
    for s in shapes:
        d.add(f'{s} fill="{rim}" stroke="{rim}" stroke-width="{num(sw * 2)}"/>')
    d.add("<g>" + "".join(f'{s} fill="#fffdf8"/>' for s in shapes) + "</g>")
    d.add(f'<ellipse cx="{num(w * 0.3)}" cy="{num(bh * 0.3)}" rx="{num(w * 0.14)}" ry="{num(bh * 0.1)}" fill="#ffffff"/>')
    for cx, cy, r in ((w * 0.42, bh + h * 0.06, h * 0.065), (w * 0.37, h - h * 0.055, h * 0.04)):
        d.add(f'<circle cx="{num(cx)}" cy="{num(cy)}" r="{num(r)}" fill="#ffffff" stroke="{rim}" stroke-width="{num(sw)}"/>')
    out(name, d)


def scroll_banner(name, w, h):
    """A parchment scroll rolled at both ends."""
    d = Svg(w, h)
    roll = h * 0.16
    paper = d.lin([(0, "#fbeccb"), (0.5, "#f5e1b4"), (1, "#e2c48a")])
    d.path(rrect_d(roll, h * 0.08, w - 2 * roll, h * 0.84, 10), fill=paper, stroke="#be965a", sw=5)
    for x in (roll, w - roll):
        d.add(f'<rect x="{num(x - roll)}" y="3" width="{num(roll * 2)}" height="{num(h - 6)}" rx="{num(roll)}" '
              f'fill="{d.lin([(0, "#e8cc94"), (0.5, "#fff2d4"), (1, "#c8a060")], 0, 0, 1, 0)}" stroke="#9a7040" stroke-width="5"/>')
        d.add(f'<ellipse cx="{num(x)}" cy="{num(h / 2)}" rx="{num(roll * 0.35)}" ry="{num(h * 0.38)}" fill="#c8a060" opacity="0.35"/>')
    d.path(f"M{num(roll * 2.4)} {num(h * 0.2)} H{num(w - roll * 2.4)}", stroke="#ffffff", sw=4, extra=' opacity="0.5"')
    d.path(f"M{num(roll * 2.4)} {num(h * 0.8)} H{num(w - roll * 2.4)}", stroke="#be965a", sw=2.5, extra=' opacity="0.5"')
    b = num(roll * 2 + 10)
    d.slice = f"{b} 40 {b} 40"
    out(name, d)


def window_look():
    button("blue_button", 440, 150, "#5aa5f0", "#2355a0")
    button("golden_button", 440, 150, "#fcc83c", "#aa6914")
    button("golden_button_smaller", 340, 125, "#fcc83c", "#aa6914")
    button("green_button", 440, 150, "#78c846", "#37781e")
    button("store_button", 440, 150, "#eb6ec8", "#82286e")
    banner("ui_banner_back", 900, 320, 96, "#2d1e55", "#ffd75a")
    banner("ui_banner_round", 900, 320, 144, "#195078", "#82e1ff")
    banner("ui_banner_win", 900, 320, 144, "#ffcd46", "#af640f", rays=True)
    d = Svg(950, 370)
    d.path(rrect_d(6, 6, 938, 358, 112), stroke="#a8741f", sw=12, extra=' opacity="0.7"')
    d.path(rrect_d(6, 6, 938, 358, 112), stroke="#ffe178", sw=7)
    d.path(rrect_d(6, 6, 938, 358, 112), stroke="#fffbe0", sw=2)
    for x, y in ((60, 40), (890, 40), (60, 330), (890, 330), (475, 6), (475, 364)):
        d.add(f'<g transform="translate({x} {y})">{S.sparkle("#fffbe0", "#c89420", 3, 0.2)}</g>')
    d.slice = "125 125 125 125"
    out("ui_banner_frame", d)
    glow("ui_button_shine", 380, 70, "#fffff0", 0.6, 0.2)
    glow("ui_button_shine_small", 290, 55, "#fffff0", 0.6, 0.2)
    d = Svg(115, 115)
    d.add('<circle cx="57.5" cy="57.5" r="54" fill="#fff5e6" stroke="#b08a60" stroke-width="3"/>')
    gem(d, ellipse_d(57.5, 57.5, 44, 44), "#e15546", 3.5, (13.5, 13.5, 88, 88), outline="#8a2318")
    place(d, S.cross(rim="#8a2318"), 57.5, 57.5, 62)
    out("ui_close_button", d)
    flat("ui_dim_mask", 400, 400, "#08051a", 0.6)
    button("ui_fill_segment", 120, 60, "#78c846", "#37781e")
    inset("ui_inset_large", 1080, 660, 66, sw=4)
    inset("ui_inset_medium", 1030, 460, 55, sw=4)
    inset("ui_inset_small", 980, 340, 48, sw=4)
    inset("ui_inset_tall", 900, 680, 54, sw=4)
    framed_panel("ui_panel_large", 1200, 1060, 74, studs=True)
    framed_panel("ui_panel_medium", 1150, 840, 67, studs=True)
    framed_panel("ui_panel_small", 1100, 700, 70, studs=True)
    framed_panel("ui_panel_tall", 1040, 1080, 73, studs=True)
    d = Svg(35, 620)
    d.path(rrect_d(2, 2, 31, 616, 15.5), fill=d.lin([(0, "#c8b088"), (0.5, "#e6d2aa"), (1, "#f4e6c8")], 0, 0, 1, 0),
           stroke="#aa8246", sw=3)
    d.slice = "16 17 16 17"
    out("ui_scroll_bar", d)
    icon("ui_scroll_bubble", 70, 70, "circle", "#f0962d", rim="#965014")
    star_full("ui_star", 100, 100, "#ffdc3c", "#c88a14")
    ribbon("ui_title_ribbon", 760, 145, "#f0962d", "#965014")


def small_windows():
    empty("ui_text_area", 598.6, 457.7)
    empty("scroll_area", 626.8, 633.8)
    d = Svg(30, 860)
    d.path(rrect_d(2, 2, 26, 856, 13), fill=d.lin([(0, "#c8b088"), (0.5, "#e1cdaa"), (1, "#f0e2c4")], 0, 0, 1, 0),
           stroke="#b49466", sw=2.5)
    d.slice = "14 15 14 15"
    out("scroll_bar", d)
    icon("scroll_bubble", 55, 55, "circle", "#be823c", rim="#784619")
    d = Svg(50, 50)
    d.path(star(25, 25, 23, 9, 4, -90), fill=d.lin([(0, "#ffd27a"), (1, "#d08a2a")]), stroke="#966428", sw=2.5)
    d.add('<circle cx="25" cy="25" r="3" fill="#fff6d0"/>')
    out("scroll_ornament", d)
    d = Svg(700, 6)
    d.add(f'<rect x="0" y="1" width="700" height="4" rx="2" fill="{d.lin([(0, "#cdaa78", 0), (0.2, "#cdaa78"), (0.8, "#cdaa78"), (1, "#cdaa78", 0)], 0, 0, 1, 0)}"/>')
    out("scroll_rule", d)
    inset("scroll_well", 920, 930, 55, fill="#fffaec", rim="#cdaa78", sw=3)


def loading_overlay():
    d = Svg(42, 42)
    for i in range(5):
        d.add(f'<ellipse cx="21" cy="11" rx="7" ry="9.5" transform="rotate({i * 72} 21 21)" fill="#ff96cd" stroke="#c85096" stroke-width="2"/>')
    d.add('<circle cx="21" cy="21" r="5" fill="#ffe066" stroke="#c89420" stroke-width="1.5"/>')
    d.add('<circle cx="15" cy="10" r="2.5" fill="#ffffff" opacity="0.55"/>')
    out("branch_flower", d)
    # the stalk end is at the bottom: the branch turns each leaf so its stalk meets the stem
    d = Svg(34, 46)
    leaf = "M17 2 C27 10 32 20 31 28 C30 36 24 40 17 44 C10 40 4 36 3 28 C2 20 7 10 17 2 Z"
    d.path(leaf, fill=d.lin([(0, "#8ad66e"), (1, "#3e9a3e")]), stroke="#286e32", sw=2)
    d.path("M17 7 V43", stroke="#286e32", sw=1.5, extra=' opacity="0.7"')
    d.path("M17 20 L24 15 M17 30 L10 25", stroke="#286e32", sw=1.2, extra=' opacity="0.5"')
    d.add('<ellipse cx="11" cy="20" rx="3" ry="7" fill="#ffffff" opacity="0.35" transform="rotate(15 11 20)"/>')
    out("branch_leaf", d)
    d = Svg(122, 26)
    d.path(rrect_d(1.5, 3, 119, 20, 10), fill=d.lin([(0, "#9a7248"), (1, "#5e3e22")]), stroke="#462e1a", sw=2.5)
    d.path("M10 9 H70 M80 16 H112", stroke="#b8905e", sw=2, extra=' opacity="0.7"')
    out("branch_piece", d)
    flat("overlay_backdrop", 1100, 1100, "#0a081f", 0.72)
    d = Svg(500, 300)
    f = d.rad([(0, "#d0c4ff", 0.3), (0.6, "#bfb3ff", 0.16), (1, "#bfb3ff", 0)])
    for cx, cy, rx, ry in ((250, 170, 250, 130), (170, 130, 130, 100), (320, 120, 140, 110)):
        d.add(f'<ellipse cx="{cx}" cy="{cy}" rx="{rx}" ry="{ry}" fill="{f}"/>')
    out("overlay_cloud", d)
    d = Svg(800, 160)
    d.path(rrect_d(3, 3, 794, 154, 40), fill=d.lin([(0, "#fff8ea"), (1, "#f2e2c0")]), stroke="#966e46", sw=5)
    d.path(rrect_d(12, 12, 776, 136, 32), stroke="#d9a441", sw=2.5, extra=' opacity="0.8"')
    d.path("M50 22 H750", stroke="#ffffff", sw=4, extra=' opacity="0.7"')
    d.slice = "46 46 46 46"
    out("overlay_hint", d)
    d = Svg(36, 36)
    gem(d, diamond(18, 18, 32, 33), "#fad66e", 2, (2, 2, 32, 32), outline="#aa7828", gloss="shape")
    out("overlay_ornament", d)
    d = Svg(6400, 6400)
    d.add(f'<rect x="0" y="0" width="6400" height="6400" fill="{d.lin([(0, "#1a1440"), (0.5, "#261c52"), (1, "#3a2a6a")])}"/>')
    out("overlay_sky", d)
    d = Svg(30, 30)
    d.path(star(15, 15, 14.5, 4, 4, -90), fill="#fff6c8")
    d.add('<circle cx="15" cy="15" r="4" fill="#ffffff"/>')
    out("overlay_sparkle", d)


if __name__ == "__main__":
    # --borrow-from DIR: also look for shared pictures under DIR (another branch's content/Art)
    args = sys.argv[1:]
    while args:
        if args[0] == "--borrow-from" and len(args) > 1:
            BORROW_ROOTS.append(os.path.abspath(args[1]))
            args = args[2:]
        else:
            sys.exit(f"unknown argument {args[0]}")
    import ui_wheel_store as wheel_store  # noqa: E402
    hud()
    level_end()
    window_look()
    small_windows()
    loading_overlay()
    wheel_store.build(sys.modules[__name__])
    print(f"{len(written)} files")
