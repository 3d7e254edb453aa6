"""The one kit the art generators write the game's SVG sprites with: number formatting, colours,
the document (defs, body, nine-slice border, writing), shapes as path data and as elements, and
the shared shading (light from the upper left, an outline of the fill's own hue, a gloss on the
upper left, a shade on the lower right).

Coordinates are viewBox units (100 units = 1 world unit), rounded to one decimal so the written
files stay readable. Everything is plain SVG 1.1 that librsvg draws: no text elements, no
external references."""

import colorsys
import math
import os
import re

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
ART = os.path.join(ROOT, "content", "Art")


def num(x):
    """A number rounded to one decimal, without a trailing '.0'."""
    v = round(float(x), 1)
    if v == 0:
        v = 0.0
    s = ("%.1f" % v)
    return s[:-2] if s.endswith(".0") else s


def num2(x, places=2):
    """A number rounded to two decimals (gradient geometry, opacities, scales), without trailing zeros."""
    v = round(float(x), places)
    s = ("%.*f" % (places, v)).rstrip("0").rstrip(".")
    return "0" if s in ("", "-0") else s


def pts(points):
    """Points as a polygon's points attribute."""
    return " ".join(num(x) + "," + num(y) for x, y in points)


# ---- colours -------------------------------------------------------------------------------

def rgb(c):
    c = c.lstrip("#")
    return tuple(int(c[i:i + 2], 16) for i in (0, 2, 4))


def hexc(t):
    return "#%02X%02X%02X" % tuple(max(0, min(255, int(round(v)))) for v in t)


def mix(a, b, t):
    ra, rb = rgb(a), rgb(b)
    return hexc(tuple(ra[i] + (rb[i] - ra[i]) * t for i in range(3)))


def light(c, t):
    """Lighter: a mix towards white by t (0..1)."""
    return mix(c, "#FFFFFF", t)


def dark(c, t):
    """Darker: a mix towards black by t (0..1)."""
    return mix(c, "#000000", t)


def shade(c, k):
    """Darker by scaling the channels by k (k < 1): dark(c, 1 - k)."""
    return hexc(tuple(v * k for v in rgb(c)))


def deepen(c, k):
    """A deeper shade of the same hue: less value, a little more saturation; yellows lean to amber
    rather than olive, as a painter would shade them."""
    r, g, b = (v / 255 for v in rgb(c))
    h, s, v = colorsys.rgb_to_hsv(r, g, b)
    deg = h * 360
    if 30 < deg < 100 and s > 0.2:
        deg -= min(deg - 28, 30 * k / 0.5)
    s2 = min(1.0, s + (1 - s) * 0.25 * k) if s > 0.08 else s
    r, g, b = colorsys.hsv_to_rgb((deg % 360) / 360, s2, v * (1 - k))
    return hexc((r * 255, g * 255, b * 255))


def gray(c):
    r, g, b = rgb(c)
    y = 0.3 * r + 0.59 * g + 0.11 * b
    return hexc((y, y, y))


def outline_of(c):
    """The outline colour of a fill: its own hue, much darker."""
    return dark(c, 0.5)


# ---- the document --------------------------------------------------------------------------

class Svg:
    """One sprite's file: a viewBox of w x h units, its defs and body, and the nine-slice border
    (`slice_`: four numbers L T R B, or their text)."""

    def __init__(self, w, h, slice_=None, name=None):
        self.w, self.h = w, h
        self.slice = slice_
        self.name = name
        self.defs = []
        self.body = []
        self.n = 0

    @classmethod
    def sized(cls, name, size, slice_=None):
        """The file of the sprite `name` whose look is `size` (w, h) world units across."""
        return cls(round(size[0] * 100), round(size[1] * 100), slice_, name)

    # ids are short and unique inside one file
    def uid(self, prefix):
        self.n += 1
        return "%s%d" % (prefix, self.n)

    def add(self, s):
        self.body.append(s)

    def group(self, items, **attrs):
        a = "".join(' %s="%s"' % (k.replace("_", "-"), v) for k, v in attrs.items())
        return "<g%s>" % a + "".join(items) + "</g>"

    def path(self, d, fill="none", stroke=None, sw=0, extra=""):
        st = ' stroke="%s" stroke-width="%s" stroke-linejoin="round" stroke-linecap="round"' % (
            stroke, num(sw)) if stroke else ""
        self.add('<path d="%s" fill="%s"%s%s/>' % (d, fill, st, extra))

    @staticmethod
    def _stops(stops):
        out = []
        for s in stops:
            o, c = s[0], s[1]
            a = s[2] if len(s) > 2 else 1.0
            out.append('<stop offset="%s" stop-color="%s"%s/>' % (
                num2(o, 3), c, "" if a >= 1 else ' stop-opacity="%s"' % num2(a)))
        return "".join(out)

    def lin(self, stops, x1=0, y1=0, x2=0, y2=1, units=None):
        """A linear gradient (over the shape's box, or in user space with units="user"); stops are
        (offset, colour[, opacity])."""
        i = self.uid("g")
        u = ' gradientUnits="userSpaceOnUse"' if units == "user" else ""
        p = 1 if units == "user" else 3
        self.defs.append('<linearGradient id="%s" x1="%s" y1="%s" x2="%s" y2="%s"%s>%s</linearGradient>' % (
            i, num2(x1, p), num2(y1, p), num2(x2, p), num2(y2, p), u, self._stops(stops)))
        return "url(#%s)" % i

    def rad(self, stops, cx=0.5, cy=0.5, r=0.5, fx=None, fy=None, units=None):
        i = self.uid("r")
        u = ' gradientUnits="userSpaceOnUse"' if units == "user" else ""
        p = 1 if units == "user" else 3
        fxy = "" if fx is None else ' fx="%s" fy="%s"' % (num2(fx, p), num2(fy, p))
        self.defs.append('<radialGradient id="%s" cx="%s" cy="%s" r="%s"%s%s>%s</radialGradient>' % (
            i, num2(cx, p), num2(cy, p), num2(r, p), fxy, u, self._stops(stops)))
        return "url(#%s)" % i

    def clip(self, shape):
        """A clip path from a shape element ("<path .../>", "<circle .../>") or from path data."""
        i = self.uid("c")
        inner = shape if shape.lstrip().startswith("<") else '<path d="%s"/>' % shape
        self.defs.append('<clipPath id="%s">%s</clipPath>' % (i, inner))
        return "url(#%s)" % i

    def blur(self, dev):
        i = self.uid("b")
        self.defs.append('<filter id="%s" x="-50%%" y="-50%%" width="200%%" height="200%%">'
                         '<feGaussianBlur stdDeviation="%s"/></filter>' % (i, num(dev)))
        return "url(#%s)" % i

    def text(self):
        sl = ""
        if self.slice:
            s = self.slice if isinstance(self.slice, str) else " ".join(num(v) for v in self.slice)
            sl = ' data-slice="%s"' % s
        out = ['<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 %s %s" width="%s" height="%s"%s>' % (
            num(self.w), num(self.h), num(self.w), num(self.h), sl)]
        if self.defs:
            out.append("  <defs>")
            out += ["    " + d for d in self.defs]
            out.append("  </defs>")
        out += ["  " + b for b in self.body]
        out.append("</svg>")
        return "\n".join(out) + "\n"

    def write(self, root=ART, name=None):
        """Writes the file under root (content/Art by default) as <name>.svg; returns its path."""
        path = os.path.join(root, (name or self.name) + ".svg")
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w") as fh:
            fh.write(self.text())
        return path


# ---- shape outlines (centre cx, cy; half size s) ---------------------------------------------

def poly_d(points):
    return "M" + " L".join(num(x) + "," + num(y) for x, y in points) + " Z"


def circle_pts(cx, cy, r, n=6, a0=0.0, ry=None):
    ry = r if ry is None else ry
    return [(cx + r * math.cos(a0 + i * 2 * math.pi / n), cy + ry * math.sin(a0 + i * 2 * math.pi / n)) for i in range(n)]


def star_pts(cx, cy, r, inner=0.5, n=5, a0=-math.pi / 2):
    out = []
    for i in range(n * 2):
        a = a0 + i * math.pi / n
        rr = r if i % 2 == 0 else r * inner
        out.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
    return out


def curve_d(cmds, cx, cy, sx, sy=None):
    """A path from unit commands: ('M', x, y), ('C', x1, y1, x2, y2, x, y), ('L', x, y), ('Z',)."""
    sy = sx if sy is None else sy
    out = []
    for c in cmds:
        op, v = c[0], c[1:]
        coords = [num(cx + v[i] * sx) + "," + num(cy + v[i + 1] * sy) for i in range(0, len(v), 2)]
        out.append(op + " ".join(coords))
    return " ".join(out)


HEART = [("M", 0, 0.92), ("C", -0.3, 0.68, -1, 0.25, -1, -0.28), ("C", -1, -0.72, -0.66, -0.94, -0.34, -0.94),
         ("C", -0.14, -0.94, -0.03, -0.82, 0, -0.66), ("C", 0.03, -0.82, 0.14, -0.94, 0.34, -0.94),
         ("C", 0.66, -0.94, 1, -0.72, 1, -0.28), ("C", 1, 0.25, 0.3, 0.68, 0, 0.92), ("Z",)]

DROP = [("M", 0, -1), ("C", 0.22, -0.62, 0.8, -0.12, 0.8, 0.33), ("C", 0.8, 0.76, 0.44, 1, 0, 1),
        ("C", -0.44, 1, -0.8, 0.76, -0.8, 0.33), ("C", -0.8, -0.12, -0.22, -0.62, 0, -1), ("Z",)]


def circle_d(cx, cy, r, ry=None):
    ry = r if ry is None else ry
    return "M%s,%s A%s,%s 0 1 0 %s,%s A%s,%s 0 1 0 %s,%s Z" % (
        num(cx - r), num(cy), num(r), num(ry), num(cx + r), num(cy), num(r), num(ry), num(cx - r), num(cy))


def rrect_d(x, y, w, h, r):
    r = max(0.0, min(r, w / 2, h / 2))
    if r <= 0:
        return "M%s,%s H%s V%s H%s Z" % (num(x), num(y), num(x + w), num(y + h), num(x))
    return ("M%s,%s H%s A%s,%s 0 0 1 %s,%s V%s A%s,%s 0 0 1 %s,%s H%s A%s,%s 0 0 1 %s,%s V%s A%s,%s 0 0 1 %s,%s Z" % (
        num(x + r), num(y), num(x + w - r), num(r), num(r), num(x + w), num(y + r), num(y + h - r), num(r), num(r), num(x + w - r), num(y + h),
        num(x + r), num(r), num(r), num(x), num(y + h - r), num(y + r), num(r), num(r), num(x + r), num(y)))


# ---- the shared shading ----------------------------------------------------------------------

def shaded(svg, d_at, base, stroke=None, sw=5.0, bevel=4.0, gloss=None, top=0.3, bottom=0.2, shade=True,
           opacity=None):
    """A filled shape with the game's light: d_at(dx, dy) gives the outline path moved by dx, dy.
    A vertical gradient, a bright rim on the upper left, a shade on the lower right, an outline of
    the fill's own hue and an optional gloss ellipse (cx, cy, rx, ry, angle)."""
    d = d_at(0, 0)
    fill = svg.lin([(0, light(base, top)), (0.55, base), (1, dark(base, bottom))])
    stroke = stroke or outline_of(base)
    op = ' opacity="%s"' % num2(opacity) if opacity is not None else ""
    parts = ['<g%s>' % op, '  <path d="%s" fill="%s"/>' % (d, fill)]
    cl = svg.clip('<path d="%s"/>' % d)
    big = "M-9999,-9999 H9999 V9999 H-9999 Z "
    if shade:
        sh = svg.rad([(0.55, "#000000", 0), (1, "#000000", 0.22)], cx=0.36, cy=0.3, r=0.8)
        parts.append('  <path d="%s" fill="%s"/>' % (d, sh))
    if bevel:
        parts.append('  <g clip-path="%s">' % cl)
        parts.append('    <path d="%s%s" fill="#FFFFFF" fill-rule="evenodd" opacity="0.4"/>' % (big, d_at(bevel, bevel)))
        parts.append('    <path d="%s%s" fill="%s" fill-rule="evenodd" opacity="0.3"/>' % (big, d_at(-bevel, -bevel),
                                                                                            dark(base, 0.5)))
        parts.append('  </g>')
    if gloss:
        gx, gy, rx, ry, ang = gloss
        gl = svg.lin([(0, "#FFFFFF", 0.75), (1, "#FFFFFF", 0.08)])
        parts.append('  <ellipse cx="%s" cy="%s" rx="%s" ry="%s" transform="rotate(%s %s %s)" fill="%s" clip-path="%s"/>' % (
            num(gx), num(gy), num(rx), num(ry), num(ang), num(gx), num(gy), gl, cl))
    if sw:
        parts.append('  <path d="%s" fill="none" stroke="%s" stroke-width="%s" stroke-linejoin="round"/>' % (d, stroke, num(sw)))
    parts.append('</g>')
    svg.add("\n  ".join(parts))
    return cl


def facets(svg, outer, inner, base, strength=0.5, clip=None):
    """Side facets of a cut stone between an outer and an inner polygon, lit from the upper left."""
    lx, ly = -0.6, -0.8
    n = len(outer)
    out = []
    for i in range(n):
        a, b = outer[i], outer[(i + 1) % n]
        c, dd = inner[(i + 1) % n], inner[i]
        ex, ey = b[0] - a[0], b[1] - a[1]
        # outward normal for a clockwise polygon on screen (y down)
        nx, ny = ey, -ex
        ln = math.hypot(nx, ny) or 1
        nx, ny = nx / ln, ny / ln
        k = nx * lx + ny * ly
        if k >= 0:
            col, op = "#FFFFFF", 0.45 * k * strength
        else:
            col, op = dark(base, 0.55), 0.6 * -k * strength
        if op < 0.02:
            continue
        out.append('<polygon points="%s" fill="%s" opacity="%s"/>' % (pts([a, b, c, dd]), col, num2(op)))
    cl = ' clip-path="%s"' % clip if clip else ""
    svg.add('<g%s>\n    %s\n  </g>' % (cl, "\n    ".join(out)))


def soft_glow(svg, cx, cy, rx, ry, color, alpha=1.0, falloff=2.0):
    """A round glow whose alpha falls off softly from the centre to nothing at the rim."""
    stops = []
    for i in range(7):
        t = i / 6
        stops.append((t, color, alpha * (1 - t) ** falloff))
    g = svg.rad(stops)
    svg.add('<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="%s"/>' % (num(cx), num(cy), num(rx), num(ry), g))


def sparkle(svg, cx, cy, r, color="#FFFFFF", opacity=0.95, thin=0.22):
    """A four-pointed twinkle."""
    q = r * thin
    d = "M%s,%s Q%s,%s %s,%s Q%s,%s %s,%s Q%s,%s %s,%s Q%s,%s %s,%s Z" % (
        num(cx), num(cy - r), num(cx + q), num(cy - q), num(cx + r), num(cy), num(cx + q), num(cy + q), num(cx), num(cy + r),
        num(cx - q), num(cy + q), num(cx - r), num(cy), num(cx - q), num(cy - q), num(cx), num(cy - r))
    svg.add('<path d="%s" fill="%s" opacity="%s"/>' % (d, color, num2(opacity)))


# ---- symbols drawn with round strokes ----------------------------------------------------------

# Digits on a 10 x 16 grid, drawn as strokes.
DIGITS = {
    "0": "M5,1.5 C1.5,1.5 1,5 1,8 C1,11 1.5,14.5 5,14.5 C8.5,14.5 9,11 9,8 C9,5 8.5,1.5 5,1.5 Z",
    "1": "M2.5,4.2 L6,1.6 L6,14.4",
    "2": "M1.6,4.8 C1.8,2.4 3.4,1.5 5.2,1.5 C7.4,1.5 8.8,3 8.8,4.9 C8.8,8.2 2,10.6 1.4,14.4 L9,14.4",
    "3": "M1.8,3.2 C2.8,2 4,1.5 5.2,1.5 C7.4,1.5 8.6,2.8 8.6,4.5 C8.6,6.5 7,7.7 4.6,7.7 C7.4,7.7 9,9 9,11 "
         "C9,13.2 7.4,14.5 5,14.5 C3.4,14.5 2.2,13.9 1.3,12.8",
    "4": "M7.2,14.4 L7.2,1.6 L1,10.6 L9.6,10.6",
    "5": "M8.8,1.6 L2.6,1.6 L1.9,7.4 C2.9,6.6 4,6.3 5.1,6.3 C7.5,6.3 9,8 9,10.3 C9,12.8 7.3,14.5 4.9,14.5 "
         "C3.3,14.5 2,13.8 1.2,12.7",
    "+": "M1,8 L9,8 M5,4 L5,12",
}


def digits(svg, text, cx, cy, height, color="#FFFFFF", outline="#3A2410", weight=0.17):
    """Bold digits (and '+') as strokes with a dark outline, centred on cx, cy."""
    k = height / 16.0
    adv = 10.5
    width = adv * len(text) - 0.5
    x0 = cx - width * k / 2
    y0 = cy - 8 * k
    groups = []
    for i, ch in enumerate(text):
        d = DIGITS[ch]
        groups.append('<path d="%s" transform="translate(%s %s) scale(%s)"/>' % (d, num(x0 + i * adv * k), num(y0), num2(k)))
    inner = "".join(groups)
    w_in = weight * 16
    svg.add('<g fill="none" stroke-linecap="round" stroke-linejoin="round">'
            '<g stroke="%s" stroke-width="%s">%s</g><g stroke="%s" stroke-width="%s">%s</g></g>' % (
                outline, num2(w_in * 1.9), inner, color, num2(w_in), inner))


def stroke2(svg, d, color, outline, width, extra=None, cap="round"):
    """A stroked symbol with a darker outline around it."""
    ow = width + (extra if extra is not None else max(2.0, width * 0.6))
    svg.add('<g fill="none" stroke-linecap="%s" stroke-linejoin="round"><path d="%s" stroke="%s" stroke-width="%s"/>'
            '<path d="%s" stroke="%s" stroke-width="%s"/></g>' % (cap, d, outline, num(ow), d, color, num(width)))


# ---- small seasonal motifs (returned as SVG text, so they can be repeated and wrapped) ----------

def petal_d(cx, cy, ln, ang, wid=0.62):
    """A cherry petal from its base at cx, cy outwards along ang (degrees, 0 = up), notched at its tip."""
    a = math.radians(ang)
    ux, uy = math.sin(a), -math.cos(a)
    vx, vy = -uy, ux
    w = ln * wid / 2

    def p(t, s):
        return num(cx + ux * ln * t + vx * w * s) + "," + num(cy + uy * ln * t + vy * w * s)
    return ("M%s C%s %s %s L%s L%s C%s %s %s Z" % (
        p(0, 0), p(0.2, -1.1), p(0.85, -1.15), p(1, -0.45), p(0.86, 0), p(1, 0.45), p(0.85, 1.15), p(0.2, 1.1), p(0, 0)))


def blossom_s(cx, cy, r, petal="#F7B6CF", rim="#C8507E", heart="#F2C14E", sw=None, rot=0.0, opacity=None):
    """A five-petal cherry blossom of radius r with a gold heart."""
    sw = max(1.0, r * 0.09) if sw is None else sw
    ps = "".join('<path d="%s"/>' % petal_d(cx, cy, r, rot + i * 72) for i in range(5))
    op = ' opacity="%s"' % num2(opacity) if opacity is not None else ""
    out = '<g%s><g fill="%s" stroke="%s" stroke-width="%s" stroke-linejoin="round">%s</g>' % (op, petal, rim, num(sw), ps)
    if sw > 0:
        out += '<g stroke="%s" stroke-width="%s" stroke-linecap="round">%s</g>' % (
            rim, num(sw * 0.7), "".join('<path d="M%s,%s L%s,%s"/>' % (
                num(cx), num(cy), num(cx + r * 0.42 * math.sin(math.radians(rot + i * 72))),
                num(cy - r * 0.42 * math.cos(math.radians(rot + i * 72)))) for i in range(5)))
    out += '<circle cx="%s" cy="%s" r="%s" fill="%s"/></g>' % (num(cx), num(cy), num(r * 0.2), heart)
    return out


def leaf_d(cx, cy, ln, ang, wid=0.42):
    """A pointed leaf from its stem at cx, cy outwards along ang (degrees, 0 = up)."""
    a = math.radians(ang)
    ux, uy = math.sin(a), -math.cos(a)
    vx, vy = -uy, ux
    w = ln * wid

    def p(t, s):
        return num(cx + ux * ln * t + vx * w * s) + "," + num(cy + uy * ln * t + vy * w * s)
    return "M%s C%s %s %s C%s %s %s Z" % (p(0, 0), p(0.25, -1.1), p(0.75, -0.7), p(1, 0), p(0.75, 0.7), p(0.25, 1.1), p(0, 0))


def leaf_s(cx, cy, ln, ang, fill, rim, sw, vein=True, opacity=None):
    a = math.radians(ang)
    op = ' opacity="%s"' % num2(opacity) if opacity is not None else ""
    out = '<g%s><path d="%s" fill="%s" stroke="%s" stroke-width="%s" stroke-linejoin="round"/>' % (
        op, leaf_d(cx, cy, ln, ang), fill, rim, num(sw))
    if vein:
        out += '<path d="M%s,%s L%s,%s" stroke="%s" stroke-width="%s" stroke-linecap="round"/>' % (
            num(cx - math.sin(a) * ln * 0.12), num(cy + math.cos(a) * ln * 0.12), num(cx + math.sin(a) * ln * 0.8),
            num(cy - math.cos(a) * ln * 0.8), rim, num(max(0.8, sw * 0.7)))
    return out + "</g>"


def flake_d(cx, cy, r, rot=0.0):
    """A six-armed snowflake as open strokes (arms with a pair of twigs each)."""
    out = []
    for i in range(6):
        a = math.radians(rot + i * 60)
        ux, uy = math.sin(a), -math.cos(a)
        out.append("M%s,%s L%s,%s" % (num(cx), num(cy), num(cx + ux * r), num(cy + uy * r)))
        bx, by = cx + ux * r * 0.55, cy + uy * r * 0.55
        for s in (-1, 1):
            b = a + s * math.radians(45)
            out.append("M%s,%s L%s,%s" % (num(bx), num(by), num(bx + math.sin(b) * r * 0.32), num(by - math.cos(b) * r * 0.32)))
    return " ".join(out)


def flake_s(cx, cy, r, color="#FFFFFF", sw=None, rot=0.0, opacity=None, outline=None):
    sw = max(1.0, r * 0.16) if sw is None else sw
    d = flake_d(cx, cy, r, rot)
    op = ' opacity="%s"' % num2(opacity) if opacity is not None else ""
    out = '<g%s fill="none" stroke-linecap="round" stroke-linejoin="round">' % op
    if outline:
        out += '<path d="%s" stroke="%s" stroke-width="%s"/>' % (d, outline, num(sw * 1.9))
    return out + '<path d="%s" stroke="%s" stroke-width="%s"/></g>' % (d, color, num(sw))


# ---- shapes as elements, with their paint ------------------------------------------------------

def attrs(fill=None, stroke=None, sw=None, op=None, extra=""):
    a = []
    a.append(f'fill="{fill}"' if fill else 'fill="none"')
    if stroke:
        a.append(f'stroke="{stroke}" stroke-width="{num(sw)}" stroke-linejoin="round" stroke-linecap="round"')
    if op is not None and op != 1:
        # A single paint takes its own opacity: cheaper to draw than a group opacity.
        if fill and not stroke:
            a.append(f'fill-opacity="{round(op, 2)}"')
        elif stroke and not fill:
            a.append(f'stroke-opacity="{round(op, 2)}"')
        else:
            a.append(f'opacity="{round(op, 2)}"')
    if extra:
        a.append(extra)
    return " ".join(a)


# --- shapes (path data) ----------------------------------------------------------------

def ellipse(cx, cy, rx, ry, **kw):
    return f'<ellipse cx="{num(cx)}" cy="{num(cy)}" rx="{num(rx)}" ry="{num(ry)}" {attrs(**kw)}/>'


def circle(cx, cy, r, **kw):
    return f'<circle cx="{num(cx)}" cy="{num(cy)}" r="{num(r)}" {attrs(**kw)}/>'


def rect(x, y, w, h, rx=0, **kw):
    rr = f' rx="{num(rx)}"' if rx else ""
    return f'<rect x="{num(x)}" y="{num(y)}" width="{num(w)}" height="{num(h)}"{rr} {attrs(**kw)}/>'


def path(d, **kw):
    return f'<path d="{d}" {attrs(**kw)}/>'


def poly(points, **kw):
    return f'<polygon points="{pts(points)}" {attrs(**kw)}/>'


def rounded_poly_d(points, r):
    """A closed path through the points with every corner rounded by about r."""
    n = len(points)
    segs = []
    for i in range(n):
        p0 = points[i - 1]
        p1 = points[i]
        p2 = points[(i + 1) % n]
        def towards(a, b, d):
            dx, dy = b[0] - a[0], b[1] - a[1]
            ln = math.hypot(dx, dy) or 1
            d = min(d, ln / 2)
            return (a[0] + dx / ln * d, a[1] + dy / ln * d)
        a = towards(p1, p0, r)
        b = towards(p1, p2, r)
        segs.append((a, p1, b))
    d = f"M{num(segs[0][2][0])},{num(segs[0][2][1])}"
    for i in range(1, n + 1):
        a, c, b = segs[i % n]
        d += f" L{num(a[0])},{num(a[1])} Q{num(c[0])},{num(c[1])} {num(b[0])},{num(b[1])}"
    return d + " Z"


def star_points(cx, cy, r, inner, n=5, rot=-90, sy=1.0):
    out = []
    for i in range(n * 2):
        a = math.radians(rot + i * 180 / n)
        rr = r if i % 2 == 0 else r * inner
        out.append((cx + math.cos(a) * rr, cy + math.sin(a) * rr * sy))
    return out


def star_d(cx, cy, r, inner=0.5, n=5, round_=0.0, rot=-90):
    p = star_points(cx, cy, r, inner, n, rot)
    if round_:
        return rounded_poly_d(p, round_)
    return "M" + " L".join(f"{num(x)},{num(y)}" for x, y in p) + " Z"


def heart_d(x, y, w, h):
    """A heart filling the box (x, y, w, h)."""
    def P(u, v):
        return f"{num(x + u * w / 100)},{num(y + v * h / 100)}"
    return (f"M{P(50, 96)} C{P(22, 76)} {P(2, 58)} {P(2, 34)} C{P(2, 15)} {P(15, 4)} {P(29, 4)} "
            f"C{P(39, 4)} {P(46, 10)} {P(50, 19)} C{P(54, 10)} {P(61, 4)} {P(71, 4)} "
            f"C{P(85, 4)} {P(98, 15)} {P(98, 34)} C{P(98, 58)} {P(78, 76)} {P(50, 96)} Z")


def drop_d(x, y, w, h):
    """Round on top, pointed at the bottom (as a map pin or a balloon)."""
    def P(u, v):
        return f"{num(x + u * w / 100)},{num(y + v * h / 100)}"
    return (f"M{P(50, 100)} C{P(36, 80)} {P(0, 64)} {P(0, 38)} C{P(0, 15)} {P(22, 0)} {P(50, 0)} "
            f"C{P(78, 0)} {P(100, 15)} {P(100, 38)} C{P(100, 64)} {P(64, 80)} {P(50, 100)} Z")


def hexagon_points(cx, cy, rx, ry):
    return [(cx + math.cos(math.radians(a)) * rx, cy + math.sin(math.radians(a)) * ry) for a in range(0, 360, 60)]


class Rng:
    """A small seeded generator so a re-run writes the same files."""
    def __init__(self, seed):
        self.s = (seed * 747796405 + 2891336453) & 0xFFFFFFFF

    def next(self):
        self.s = (self.s * 1664525 + 1013904223) & 0xFFFFFFFF
        return (self.s >> 8) / 16777216.0

    def range(self, lo, hi):
        return lo + (hi - lo) * self.next()


# ---- more outlines as path data (centre cx, cy; full width and height) --------------------------

def ellipse_d(cx, cy, rx, ry):
    return (f"M{num(cx - rx)} {num(cy)} A{num(rx)} {num(ry)} 0 1 1 {num(cx + rx)} {num(cy)} "
            f"A{num(rx)} {num(ry)} 0 1 1 {num(cx - rx)} {num(cy)} Z")


def star(cx, cy, R, ri, k=5, rot=-90, ry=None):
    ry = R if ry is None else ry
    out = []
    for i in range(2 * k):
        a = math.radians(rot + i * 180 / k)
        r = 1 if i % 2 == 0 else ri / R
        out.append((cx + math.cos(a) * R * r, cy + math.sin(a) * ry * r))
    return poly_d(out)


def rounded_star(cx, cy, R, ri, k=5, rot=-90, round_k=0.18):
    """A star whose points and valleys are softened with quadratic curves."""
    P = []
    for i in range(2 * k):
        a = math.radians(rot + i * 180 / k)
        r = R if i % 2 == 0 else ri
        P.append((cx + math.cos(a) * r, cy + math.sin(a) * r))
    m = len(P)
    d = ""
    for i in range(m):
        p0, p1, p2 = P[i - 1], P[i], P[(i + 1) % m]
        a = (p1[0] + (p0[0] - p1[0]) * round_k, p1[1] + (p0[1] - p1[1]) * round_k)
        b = (p1[0] + (p2[0] - p1[0]) * round_k, p1[1] + (p2[1] - p1[1]) * round_k)
        d += ("M" if i == 0 else " L") + f"{num(a[0])} {num(a[1])} Q{num(p1[0])} {num(p1[1])} {num(b[0])} {num(b[1])}"
    return d + " Z"


def unit_curves(cx, cy, w, h, start, curves):
    """A closed path of cubic curves whose points are given in a w x h box centred on (cx, cy),
    as fractions of its width and height from its top-left corner."""
    x0, y0 = cx - w / 2, cy - h / 2
    at = lambda u, v: f"{num(x0 + u * w)} {num(y0 + v * h)}"
    d = "M" + at(*start)
    for c in curves:
        d += " C" + " ".join(at(c[i], c[i + 1]) for i in (0, 2, 4))
    return d + " Z"


def heart(cx, cy, w, h):
    return unit_curves(cx, cy, w, h, (0.5, 0.24),
                       [(0.6, 0.02, 0.98, -0.02, 1, 0.3), (1.01, 0.56, 0.72, 0.78, 0.5, 1),
                        (0.28, 0.78, -0.01, 0.56, 0, 0.3), (0.02, -0.02, 0.4, 0.02, 0.5, 0.24)])


def drop(cx, cy, w, h):
    """A water drop, point up."""
    return unit_curves(cx, cy, w, h, (0.5, 0),
                       [(0.62, 0.2, 1, 0.44, 1, 0.67), (1, 0.86, 0.78, 1, 0.5, 1),
                        (0.22, 1, 0, 0.86, 0, 0.67), (0, 0.44, 0.38, 0.2, 0.5, 0)])


def diamond(cx, cy, w, h):
    return poly_d([(cx, cy - h / 2), (cx + w / 2, cy), (cx, cy + h / 2), (cx - w / 2, cy)])


def hexagon(cx, cy, rx, ry):
    return poly_d([(cx + math.cos(math.radians(a)) * rx, cy + math.sin(math.radians(a)) * ry)
                for a in range(0, 360, 60)])


# --- a document --------------------------------------------------------------------------------


# ---- shaded bodies -------------------------------------------------------------------------------

def gem(doc, d, color, sw, box, gloss=True, outline=None, shade=0.28):
    """A filled shape lit from the upper left: a radial fill, a darker rim of its own hue, a gloss."""
    x, y, w, h = box
    fill = doc.rad([(0, light(color, 0.38)), (0.55, color), (1, deepen(color, shade))],
                   cx=0.38, cy=0.32, r=0.78, fx=0.3, fy=0.24)
    rim = outline or deepen(color, 0.45)
    doc.path(d, fill=fill, stroke=rim, sw=sw)
    if gloss == "shape":
        # a smaller copy of the silhouette, up and to the left, fading downwards
        c = doc.clip(d)
        g = doc.lin([(0, "#ffffff", 0.6), (0.55, "#ffffff", 0.08), (1, "#ffffff", 0)])
        cx, cy = x + w / 2, y + h / 2
        k = 0.72
        tx, ty = cx - w * 0.07 - cx * k, cy - h * 0.1 - cy * k
        doc.add(f'<g clip-path="{c}"><path d="{d}" fill="{g}" transform="translate({num(tx)} {num(ty)}) scale({k})"/></g>')
    elif gloss:
        c = doc.clip(d)
        doc.add(f'<g clip-path="{c}"><ellipse cx="{num(x + w * 0.36)}" cy="{num(y + h * 0.27)}" rx="{num(w * 0.27)}" '
                f'ry="{num(h * 0.16)}" fill="#ffffff" opacity="0.35" '
                f'transform="rotate(-25 {num(x + w * 0.36)} {num(y + h * 0.27)})"/></g>')


def place(doc, design, cx, cy, size, rot=0):
    """Places a symbol drawn in a -50..50 box, scaled to size units across."""
    s = size / 100
    r = f" rotate({num(rot)})" if rot else ""
    sc = f"{s:.3f}".rstrip("0").rstrip(".")
    doc.add(f'<g transform="translate({num(cx)} {num(cy)}) scale({sc}){r}">{design}</g>')


# ---- pictures shared with other areas ------------------------------------------------------------

# Where borrowed pictures are looked for: this tree's content/Art first, then any folders given on
# the command line (for drawing against a sibling branch's art before it is merged).
BORROW_ROOTS = [ART]


def borrowed(rel):
    """The text of another sprite's SVG (by sprite name), or None when it has no art yet."""
    for root in BORROW_ROOTS:
        p = os.path.join(root, rel + ".svg")
        if os.path.isfile(p):
            with open(p) as f:
                return f.read()
    return None


def nest(doc, svg_text, x, y, w, h, prefix):
    """Places a whole SVG picture into the box, its ids renamed so they stay unique."""
    m = re.search(r"<svg\b([^>]*)>(.*)</svg>", svg_text, re.S)
    if not m:
        return False
    vb = re.search(r'viewBox="([^"]+)"', m.group(1))
    if not vb:
        return False
    inner = m.group(2)
    ids = set(re.findall(r'\bid="([^"]+)"', inner))
    for i in sorted(ids, key=len, reverse=True):
        inner = re.sub(r'\bid="%s"' % re.escape(i), f'id="{prefix}{i}"', inner)
        inner = re.sub(r"url\(#%s\)" % re.escape(i), f"url(#{prefix}{i})", inner)
        inner = re.sub(r'href="#%s"' % re.escape(i), f'href="#{prefix}{i}"', inner)
    lines = [ln.rstrip() for ln in inner.strip("\n").split("\n") if ln.strip()]
    body = "\n    ".join(lines)
    doc.add(f'<svg x="{num(x)}" y="{num(y)}" width="{num(w)}" height="{num(h)}" viewBox="{vb.group(1)}">\n    {body}\n  </svg>')
    return True
