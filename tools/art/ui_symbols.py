"""Symbols and small objects drawn in a -50..50 box (y down); svgkit.place() puts them on a sprite.

Each returns an SVG fragment. Bold shapes with a dark outline so they read at 40 px.
"""
from svgkit import deepen, light, rrect_d, ellipse_d, star, rounded_star, heart, drop, num

INK = "#3a2416"


def _p(d, fill, stroke=None, sw=0, extra=""):
    st = f' stroke="{stroke}" stroke-width="{num(sw)}" stroke-linejoin="round" stroke-linecap="round"' if stroke else ""
    return f'<path d="{d}" fill="{fill}"{st}{extra}/>'


def _line(d, color, sw, extra=""):
    return (f'<path d="{d}" fill="none" stroke="{color}" stroke-width="{num(sw)}" '
            f'stroke-linecap="round" stroke-linejoin="round"{extra}/>')


def shadowed(frag_dark, frag):
    """A fragment over a soft dark copy shifted down-right, for a symbol laid on a coloured body."""
    return f'<g transform="translate(2.5 3.5)" opacity="0.28">{frag_dark}</g>{frag}'


# --- marks ---

def check(color="#ffffff", rim="#1e6b2a"):
    d = "M-30 2 L-9 23 L31 -22"
    return _line(d, rim, 26) + _line(d, color, 14)


def cross(color="#ffffff", rim="#8a2318"):
    d = "M-22 -22 L22 22 M22 -22 L-22 22"
    return _line(d, rim, 26) + _line(d, color, 15)


def plus(color="#ffffff", rim="#1e5a22", s=1.0):
    d = f"M0 {num(-26 * s)} V{num(26 * s)} M{num(-26 * s)} 0 H{num(26 * s)}"
    return _line(d, rim, 24) + _line(d, color, 13)


def pause(color="#ffffff", rim="#3c2466"):
    a = rrect_d(-24, -28, 17, 56, 6) + " " + rrect_d(7, -28, 17, 56, 6)
    return _p(a, color, rim, 7)


# Digits as strokes on a 20 x 32 cell (origin at the cell's centre).
_DIGITS = {
    "1": "M-5 -10 L2 -16 V16",
    "5": "M8 -16 H-6 L-7 -2 C-2 -5 9 -5 9 5 C9 14 1 17 -8 13",
    "3": "M-8 -14 C-2 -18 9 -17 8 -8 C7 -2 0 -1 -3 -1 C2 -1 9 1 9 8 C9 16 -3 18 -9 13",
}


def digits(text, color="#ffffff", rim="#1e5a22", w=28):
    """Bold stroked characters ('+' and digits), centred."""
    under, over = "", ""
    x = -(len(text) - 1) * w / 2
    for ch in text:
        d = "M0 -11 V11 M-11 0 H11" if ch == "+" else _DIGITS[ch]
        g = f'<g transform="translate({num(x)} 0)">'
        under += g + _line(d, rim, 17) + "</g>"
        over += g + _line(d, color, 8) + "</g>"
        x += w
    return under + over


def arrow_down(color, rim):
    d = "M-16 -40 H16 V-2 H36 L0 40 L-36 -2 H-16 Z"
    return _p(d, color, rim, 6)


def sparkle(color="#ffffff", rim=None, sw=5, s=1.0):
    k = s
    d = (f"M0 {num(-48 * k)} C{num(6 * k)} {num(-10 * k)} {num(10 * k)} {num(-6 * k)} {num(48 * k)} 0 "
         f"C{num(10 * k)} {num(6 * k)} {num(6 * k)} {num(10 * k)} 0 {num(48 * k)} "
         f"C{num(-6 * k)} {num(10 * k)} {num(-10 * k)} {num(6 * k)} {num(-48 * k)} 0 "
         f"C{num(-10 * k)} {num(-6 * k)} {num(-6 * k)} {num(-10 * k)} 0 {num(-48 * k)} Z")
    return _p(d, color, rim, sw) if rim else _p(d, color)


def sparkles3(color="#ffffff", rim=None):
    """A big sparkle with two small ones: magic."""
    out = f'<g transform="translate(-6 4)">{sparkle(color, rim, 6, 0.8)}</g>'
    out += f'<g transform="translate(28 -26)">{sparkle(color, rim, 5, 0.32)}</g>'
    out += f'<g transform="translate(-32 -28)">{sparkle(color, rim, 5, 0.22)}</g>'
    return out


# --- crowns and emblems ---

def crown(gold="#f2c14e", rim="#8a5a16", gem="#eb3246"):
    body = "M-38 20 L-42 -16 L-20 2 L0 -30 L20 2 L42 -16 L38 20 Z"
    band = rrect_d(-40, 16, 80, 16, 5)
    out = _p(body, gold, rim, 6)
    out += _p(band, deepen(gold, 0.12), rim, 6)
    for x, y in ((-42, -16), (0, -30), (42, -16)):
        out += f'<circle cx="{x}" cy="{y}" r="7" fill="{gold}" stroke="{rim}" stroke-width="5"/>'
    out += f'<circle cx="0" cy="24" r="5" fill="{gem}" stroke="{rim}" stroke-width="3"/>'
    out += f'<path d="M-30 12 L-31 -4 L-18 8 Z" fill="#ffffff" opacity="0.4"/>'
    return out


def tiara(gold="#f2c14e", rim="#8a5a16", gem="#3cc8e6"):
    body = "M-40 22 C-40 6 -36 -6 -30 -12 L-20 0 L-10 -22 L0 -6 L10 -22 L20 0 L30 -12 C36 -6 40 6 40 22 Z"
    out = _p(body, gold, rim, 6)
    out += _p(rrect_d(-42, 16, 84, 14, 6), deepen(gold, 0.12), rim, 6)
    for x, y in ((-30, -12), (-10, -22), (10, -22), (30, -12)):
        out += f'<circle cx="{x}" cy="{y}" r="5.5" fill="{gold}" stroke="{rim}" stroke-width="4"/>'
    out += _p("M0 -4 L7 6 L0 16 L-7 6 Z", gem, rim, 3.5)
    return out


def flower(petal="#ffffff", rim="#b04880", heart_c="#ffd23c", k=5):
    out = ""
    for i in range(k):
        a = i * 360 / k
        out += f'<ellipse cx="0" cy="-22" rx="15" ry="21" transform="rotate({num(a)})" fill="{petal}" stroke="{rim}" stroke-width="5"/>'
    out += f'<circle cx="0" cy="0" r="13" fill="{heart_c}" stroke="{deepen(heart_c, 0.4)}" stroke-width="5"/>'
    out += f'<circle cx="-4" cy="-4" r="4.5" fill="#ffffff" opacity="0.6"/>'
    return out


def paw(color="#ffffff", rim="#4a2e18"):
    out = _p("M0 2 C16 2 28 16 26 28 C24 38 12 36 0 36 C-12 36 -24 38 -26 28 C-28 16 -16 2 0 2 Z", color, rim, 5)
    for x, y, r in ((-30, -8, 10), (-12, -26, 10.5), (12, -26, 10.5), (30, -8, 10)):
        out += f'<ellipse cx="{x}" cy="{y}" rx="{num(r * 0.85)}" ry="{r}" fill="{color}" stroke="{rim}" stroke-width="5"/>'
    return out


def spider(body="#2d2837", rim="#0e0c14", eye="#ffffff"):
    legs = ""
    for sgn in (-1, 1):
        for (a, b, c) in (((18, -6), (34, -26), (44, -18)), ((20, 2), (40, -6), (48, 4)),
                          ((20, 8), (40, 16), (46, 30)), ((16, 14), (30, 32), (32, 44))):
            legs += f"M{sgn * a[0]} {a[1]} Q{sgn * b[0]} {b[1]} {sgn * c[0]} {c[1]} "
    out = _line(legs, rim, 8) + _line(legs, light(body, 0.25), 4)
    out += f'<ellipse cx="0" cy="10" rx="20" ry="22" fill="{body}" stroke="{rim}" stroke-width="5"/>'
    out += f'<circle cx="0" cy="-14" r="14" fill="{body}" stroke="{rim}" stroke-width="5"/>'
    out += f'<ellipse cx="-6" cy="2" rx="6" ry="8" fill="#ffffff" opacity="0.18"/>'
    for x in (-6, 6):
        out += f'<circle cx="{x}" cy="-16" r="5" fill="{eye}"/><circle cx="{x + 1}" cy="-15" r="2.5" fill="#14101c"/>'
    return out


def stag(color="#ffffff", rim="#4a2a12", face="#c88a52"):
    antler = ("M-10 -14 C-16 -26 -22 -34 -20 -46 M-16 -28 C-26 -30 -32 -36 -36 -44 M-14 -22 C-28 -18 -38 -22 -44 -28 "
              "M10 -14 C16 -26 22 -34 20 -46 M16 -28 C26 -30 32 -36 36 -44 M14 -22 C28 -18 38 -22 44 -28")
    out = _line(antler, rim, 12) + _line(antler, color, 6)
    headd = "M-18 -14 C-10 -20 10 -20 18 -14 C22 2 14 30 0 40 C-14 30 -22 2 -18 -14 Z"
    out += _p("M-18 -8 L-36 -14 C-34 -4 -26 2 -18 2 Z M18 -8 L36 -14 C34 -4 26 2 18 2 Z", face, rim, 5)
    out += _p(headd, face, rim, 5)
    out += f'<ellipse cx="0" cy="30" rx="8" ry="6" fill="{deepen(face, 0.5)}"/>'
    out += f'<circle cx="-8" cy="4" r="4" fill="#21130a"/><circle cx="8" cy="4" r="4" fill="#21130a"/>'
    out += f'<ellipse cx="0" cy="18" rx="7" ry="10" fill="{light(face, 0.35)}" opacity="0.8"/>'
    return out


def pumpkin(color="#f07814", rim="#7a3206", stem="#4e9a3a"):
    out = _p("M-2 -24 C-4 -34 0 -42 8 -44 L12 -38 C6 -36 4 -30 5 -24 Z", deepen(stem, 0.15), deepen(stem, 0.5), 4)
    out += _p("M6 -36 C16 -46 30 -44 34 -36 C24 -30 14 -30 6 -36 Z", stem, deepen(stem, 0.5), 4)
    lobes = ""
    for cx, rx in ((-22, 20), (22, 20), (-10, 18), (10, 18), (0, 16)):
        lobes += f'<ellipse cx="{cx}" cy="6" rx="{rx}" ry="32" fill="{color}" stroke="{rim}" stroke-width="5"/>'
    out += lobes
    out += f'<ellipse cx="-12" cy="-10" rx="5" ry="12" fill="#ffffff" opacity="0.35" transform="rotate(20 -12 -10)"/>'
    return out


def coach(body="#f2c14e", rim="#7a4a12", wheel="#7a5230"):
    out = ""
    for x in (-26, 26):
        out += f'<circle cx="{x}" cy="26" r="15" fill="{light(wheel, 0.2)}" stroke="{deepen(wheel, 0.5)}" stroke-width="5"/>'
        out += _line(f"M{x - 10} 26 H{x + 10} M{x} 16 V36", deepen(wheel, 0.45), 3.5)
    out += _p("M-40 14 C-44 -16 -24 -34 0 -34 C24 -34 44 -16 40 14 C30 22 -30 22 -40 14 Z", body, rim, 6)
    out += _p(rrect_d(-14, -22, 28, 22, 8), "#bfe6ff", rim, 4.5)
    out += _line("M0 -22 V0", rim, 3.5)
    out += _p("M-8 -44 L0 -36 L8 -44 L8 -34 H-8 Z", body, rim, 4)
    out += f'<ellipse cx="-22" cy="-12" rx="6" ry="11" fill="#ffffff" opacity="0.4" transform="rotate(30 -22 -12)"/>'
    return out


def chain(color="#ffffff", rim="#4a2a66"):
    a = rrect_d(-40, -15, 48, 30, 15)
    b = rrect_d(-8, -15, 48, 30, 15)
    left = f'<path d="{a}" fill="none" stroke="{rim}" stroke-width="17" transform="rotate(-30 -16 0)"/>' \
           f'<path d="{a}" fill="none" stroke="{color}" stroke-width="8" transform="rotate(-30 -16 0)"/>'
    right = f'<path d="{b}" fill="none" stroke="{rim}" stroke-width="17" transform="rotate(-30 16 0)"/>' \
            f'<path d="{b}" fill="none" stroke="{color}" stroke-width="8" transform="rotate(-30 16 0)"/>'
    return left + right


def grid_bars(color="#dfe3ee", rim="#3c4050"):
    d = "M-18 -36 V36 M18 -36 V36 M-36 -18 H36 M-36 18 H36"
    return _line(d, rim, 15) + _line(d, color, 7) + "".join(
        f'<circle cx="{x}" cy="{y}" r="5" fill="{light(color, 0.3)}" stroke="{rim}" stroke-width="3"/>'
        for x in (-18, 18) for y in (-18, 18))


def web(color="#e8e8f4", rim="#4a4a66"):
    """A spider web: spokes and three rings."""
    import math
    spokes, rings = "", ""
    for i in range(8):
        a = math.radians(i * 45 + 10)
        spokes += f"M0 0 L{num(math.cos(a) * 46)} {num(math.sin(a) * 46)} "
    for r in (16, 30, 44):
        p = [(math.cos(math.radians(i * 45 + 10)) * r, math.sin(math.radians(i * 45 + 10)) * r) for i in range(8)]
        rings += "M" + " L".join(f"{num(x)} {num(y)}" for x, y in p) + " Z "
    d = spokes + rings
    return _line(d, rim, 6, ' opacity="0.5"') + _line(d, color, 2.8)


def crack(color="#2a2530", sw=6):
    d = "M-6 -40 L4 -18 L-10 -2 L6 16 L-2 40 M4 -18 L24 -24 M-10 -2 L-30 6 M6 16 L26 22"
    return _line(d, color, sw)


def soot(body="#2a2428", rim="#100c0e"):
    puffs = [(0, 4, 30), (-24, -6, 14), (22, -10, 15), (-22, 20, 14), (24, 18, 14), (0, -24, 14), (-10, 30, 12), (12, 30, 12)]
    out = ""
    for x, y, r in puffs:
        out += f'<circle cx="{x}" cy="{y}" r="{r + 3}" fill="{rim}"/>'
    for x, y, r in puffs:
        out += f'<circle cx="{x}" cy="{y}" r="{r}" fill="{body}"/>'
    out += f'<circle cx="-10" cy="-10" r="10" fill="{light(body, 0.2)}" opacity="0.7"/>'
    for x in (-10, 10):
        out += f'<ellipse cx="{x}" cy="2" rx="7.5" ry="9" fill="#ffffff"/><circle cx="{x + 1.5}" cy="4" r="4" fill="#141014"/>'
    return out


def clock(face="#ffffff", rim="#1f4f8a", hand="#2a2a40"):
    out = _p(rrect_d(-9, -46, 18, 12, 4), light(rim, 0.4), rim, 4)
    out += _line("M-30 -30 L-38 -38 M30 -30 L38 -38", rim, 9)
    out += f'<circle cx="0" cy="4" r="38" fill="{face}" stroke="{rim}" stroke-width="7"/>'
    for i in range(12):
        r1 = 30 if i % 3 == 0 else 32
        out += f'<path d="M0 {-r1} V-34" stroke="{rim}" stroke-width="4" stroke-linecap="round" transform="translate(0 4) rotate({i * 30})"/>'
    out += _line("M0 4 V-20 M0 4 L16 12", hand, 6.5)
    out += f'<circle cx="0" cy="4" r="5" fill="#eb3246"/>'
    out += f'<path d="M-26 -14 A30 30 0 0 1 -8 -26" fill="none" stroke="#ffffff" stroke-width="5" stroke-linecap="round" opacity="0.7"/>'
    return out


def play(color="#ffffff", rim="#1f4f8a"):
    return _p("M-14 -22 C-14 -26 -10 -28 -6 -26 L22 -4 C25 -2 25 2 22 4 L-6 26 C-10 28 -14 26 -14 22 Z", color, rim, 6)


def mouse(fur="#b4aab4", rim="#4a3c48", inner="#f5a0b8"):
    out = ""
    for x in (-24, 24):
        out += f'<circle cx="{x}" cy="-18" r="21" fill="{fur}" stroke="{rim}" stroke-width="5"/>'
        out += f'<circle cx="{x}" cy="-17" r="12" fill="{inner}"/>'
    out += _p("M0 -14 C24 -14 34 6 30 20 C26 34 12 40 0 40 C-12 40 -26 34 -30 20 C-34 6 -24 -14 0 -14 Z", fur, rim, 5)
    out += f'<ellipse cx="0" cy="22" rx="15" ry="11" fill="{light(fur, 0.5)}"/>'
    out += f'<circle cx="-11" cy="8" r="5" fill="#1e141c"/><circle cx="11" cy="8" r="5" fill="#1e141c"/>'
    out += f'<circle cx="-9.5" cy="6.5" r="1.8" fill="#ffffff"/><circle cx="12.5" cy="6.5" r="1.8" fill="#ffffff"/>'
    out += f'<ellipse cx="0" cy="18" rx="5" ry="4" fill="#e0607e"/>'
    out += _line("M6 22 L24 18 M6 25 L24 27 M-6 22 L-24 18 M-6 25 L-24 27", rim, 2)
    out += f'<ellipse cx="-12" cy="-6" rx="7" ry="4" fill="#ffffff" opacity="0.35" transform="rotate(-25 -12 -6)"/>'
    return out


def wand(gold="#f2c14e", rim="#8a5a16", stick="#7a5230"):
    out = _line("M-30 38 L8 -6", deepen(stick, 0.5), 13) + _line("M-30 38 L8 -6", light(stick, 0.3), 6)
    out += _line("M-22 29 L-17 23", "#ffffff", 6, ' opacity="0.9"')
    out += f'<g transform="translate(14 -14)">' + _p(rounded_star(0, 0, 30, 13, 5, -90, 0.12), gold, rim, 5) + \
           '<ellipse cx="-7" cy="-7" rx="7" ry="4" fill="#ffffff" opacity="0.45" transform="rotate(-30 -7 -7)"/></g>'
    out += f'<g transform="translate(-28 -26)">{sparkle("#ffffff", None, 0, 0.2)}</g>'
    out += f'<g transform="translate(38 22)">{sparkle("#ffffff", None, 0, 0.16)}</g>'
    return out


def butterfly(wing="#5abef0", rim="#1e5a8a", spot="#ffffff"):
    out = ""
    for s in (-1, 1):
        out += _p(f"M0 -4 C{s * 10} -30 {s * 40} -44 {s * 44} -22 C{s * 46} -8 {s * 24} 0 0 0 Z", wing, rim, 5)
        out += _p(f"M0 2 C{s * 22} 2 {s * 40} 12 {s * 34} 30 C{s * 28} 42 {s * 8} 32 0 6 Z", deepen(wing, 0.12), rim, 5)
        out += f'<circle cx="{s * 28}" cy="-20" r="6" fill="{spot}" opacity="0.8"/>'
        out += f'<circle cx="{s * 22}" cy="18" r="4.5" fill="{spot}" opacity="0.7"/>'
    out += f'<ellipse cx="0" cy="2" rx="5" ry="22" fill="{deepen(rim, 0.3)}"/>'
    out += _line("M-2 -18 C-6 -30 -12 -36 -16 -38 M2 -18 C6 -30 12 -36 16 -38", deepen(rim, 0.3), 3)
    return out


def dust_bag(cloth="#a555e1", rim="#4a1f78", tie="#f2c14e", sparkle_c="#fff3b0", open_top=True):
    """A round fairy-dust sack tied at the neck, its dust glinting at the mouth."""
    out = ""
    if open_top:
        out += f'<ellipse cx="0" cy="-30" rx="20" ry="9" fill="{light(cloth, 0.2)}" stroke="{rim}" stroke-width="5"/>'
        out += f'<ellipse cx="0" cy="-31" rx="13" ry="5" fill="{sparkle_c}"/>'
    out += _p("M-12 -24 C-14 -18 -16 -14 -24 -8 C-44 6 -42 42 -14 46 C-4 47 4 47 14 46 C42 42 44 6 24 -8 "
              "C16 -14 14 -18 12 -24 Z", cloth, rim, 5.5)
    out += _p("M-16 -24 C-8 -18 8 -18 16 -24 L18 -16 C8 -10 -8 -10 -18 -16 Z", tie, deepen(tie, 0.45), 4)
    out += f'<ellipse cx="-14" cy="8" rx="9" ry="14" fill="#ffffff" opacity="0.3" transform="rotate(25 -14 8)"/>'
    out += f'<g transform="translate(6 20)">{sparkle(sparkle_c, deepen(tie, 0.35), 4, 0.36)}</g>'
    out += f'<g transform="translate(-4 -44)">{sparkle("#ffffff", None, 0, 0.14)}</g>'
    out += f'<g transform="translate(14 -40)">{sparkle("#ffffff", None, 0, 0.1)}</g>'
    return out


def chest(wood="#a0642e", rim="#4a2a10", gold="#f2c14e"):
    """A treasure chest bound in gold, a star on its lock plate."""
    grim = deepen(gold, 0.45)
    out = _p("M-44 -6 H44 V36 C44 40 40 44 36 44 H-36 C-40 44 -44 40 -44 36 Z", deepen(wood, 0.08), rim, 5)
    out += _line("M-42 10 H42 M-42 26 H42", deepen(wood, 0.4), 2.5, ' opacity="0.7"')
    out += _p("M-44 -6 C-44 -30 -30 -40 0 -40 C30 -40 44 -30 44 -6 Z", light(wood, 0.14), rim, 5)
    out += _line("M-40 -20 C-20 -26 20 -26 40 -20", deepen(wood, 0.35), 2.5, ' opacity="0.6"')
    for x in (-32, 24):
        out += _p(rrect_d(x, -38, 8, 82, 3), gold, grim, 3.5)
    out += _p(rrect_d(-46, -10, 92, 9, 3), gold, grim, 3.5)
    out += _p(rrect_d(-12, -14, 24, 28, 6), gold, grim, 4)
    out += _p(rounded_star(0, 0, 9, 4, 5, -90, 0.12), light(gold, 0.6), grim, 2.5)
    out += f'<ellipse cx="-18" cy="-27" rx="14" ry="5" fill="#ffffff" opacity="0.35" transform="rotate(-10 -18 -27)"/>'
    out += f'<g transform="translate(36 -36)">{sparkle("#ffffff", None, 0, 0.24)}</g>'
    return out


def heart_shape(color, rim, sw=5):
    return _p(heart(0, 2, 88, 80), color, rim, sw) + \
        '<ellipse cx="-18" cy="-14" rx="12" ry="8" fill="#ffffff" opacity="0.45" transform="rotate(-30 -18 -14)"/>'


def star_shape(color, rim, sw=5):
    return _p(rounded_star(0, 4, 48, 21, 5, -90, 0.12), color, rim, sw) + \
        '<ellipse cx="-8" cy="-8" rx="11" ry="6" fill="#ffffff" opacity="0.4" transform="rotate(-30 -8 -8)"/>'
