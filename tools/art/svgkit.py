"""Small helpers for writing the game's SVG sprites: number formatting, colours, gradients,
clip paths and the shared shading (light from the upper left, outline of the fill's own hue,
a gloss on the upper left, a shade on the lower right)."""

import math
import os


def f(x):
    """A number rounded to one decimal, without a trailing '.0'."""
    v = round(float(x), 1)
    if v == 0:
        v = 0.0
    s = ("%.1f" % v)
    return s[:-2] if s.endswith(".0") else s


def pts(points):
    return " ".join(f(x) + "," + f(y) for x, y in points)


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
    return mix(c, "#FFFFFF", t)


def dark(c, t):
    return mix(c, "#000000", t)


def outline_of(c):
    """The outline colour of a fill: its own hue, much darker."""
    return dark(c, 0.5)


# ---- the document --------------------------------------------------------------------------

class Svg:
    def __init__(self, name, size, slice_=None):
        self.name = name
        self.w = round(size[0] * 100)
        self.h = round(size[1] * 100)
        self.slice = slice_
        self.defs = []
        self.body = []
        self.n = 0

    # ids are short and unique inside one file
    def uid(self, prefix):
        self.n += 1
        return "%s%d" % (prefix, self.n)

    def add(self, s):
        self.body.append(s)

    def lin(self, stops, x1=0, y1=0, x2=0, y2=1, units=None):
        i = self.uid("g")
        u = ' gradientUnits="userSpaceOnUse"' if units == "user" else ""
        st = "".join('\n      <stop offset="%s" stop-color="%s"%s/>' % (
            f(o), c, "" if a >= 1 else ' stop-opacity="%s"' % f2(a)) for o, c, a in _stops(stops))
        self.defs.append('    <linearGradient id="%s" x1="%s" y1="%s" x2="%s" y2="%s"%s>%s\n    </linearGradient>' % (
            i, f2(x1), f2(y1), f2(x2), f2(y2), u, st))
        return "url(#%s)" % i

    def rad(self, stops, cx=0.5, cy=0.5, r=0.5, fx=None, fy=None, units=None):
        i = self.uid("r")
        u = ' gradientUnits="userSpaceOnUse"' if units == "user" else ""
        fxy = ""
        if fx is not None:
            fxy = ' fx="%s" fy="%s"' % (f2(fx), f2(fy))
        st = "".join('\n      <stop offset="%s" stop-color="%s"%s/>' % (
            f(o), c, "" if a >= 1 else ' stop-opacity="%s"' % f2(a)) for o, c, a in _stops(stops))
        self.defs.append('    <radialGradient id="%s" cx="%s" cy="%s" r="%s"%s%s>%s\n    </radialGradient>' % (
            i, f2(cx), f2(cy), f2(r), fxy, u, st))
        return "url(#%s)" % i

    def clip(self, inner):
        i = self.uid("c")
        self.defs.append('    <clipPath id="%s">%s</clipPath>' % (i, inner))
        return "url(#%s)" % i

    def blur(self, dev):
        i = self.uid("b")
        self.defs.append('    <filter id="%s" x="-50%%" y="-50%%" width="200%%" height="200%%">'
                         '<feGaussianBlur stdDeviation="%s"/></filter>' % (i, f(dev)))
        return "url(#%s)" % i

    def text(self):
        sl = ' data-slice="%s"' % " ".join(f(v) for v in self.slice) if self.slice else ""
        out = ['<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 %d %d" width="%d" height="%d"%s>' % (
            self.w, self.h, self.w, self.h, sl)]
        if self.defs:
            out.append("  <defs>")
            out.extend(self.defs)
            out.append("  </defs>")
        for b in self.body:
            out.append("  " + b)
        out.append("</svg>\n")
        return "\n".join(out)

    def write(self, root):
        path = os.path.join(root, self.name + ".svg")
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w") as fh:
            fh.write(self.text())
        return path


def f2(x):
    v = round(float(x), 2)
    s = ("%.2f" % v).rstrip("0").rstrip(".")
    return "0" if s in ("", "-0") else s


def _stops(stops):
    for s in stops:
        if len(s) == 2:
            yield s[0], s[1], 1.0
        else:
            yield s


# ---- shape outlines (centre cx, cy; half size s) ---------------------------------------------

def poly_d(points):
    return "M" + " L".join(f(x) + "," + f(y) for x, y in points) + " Z"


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
        coords = [f(cx + v[i] * sx) + "," + f(cy + v[i + 1] * sy) for i in range(0, len(v), 2)]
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
        f(cx - r), f(cy), f(r), f(ry), f(cx + r), f(cy), f(r), f(ry), f(cx - r), f(cy))


def rrect_d(x, y, w, h, r):
    r = min(r, w / 2, h / 2)
    return ("M%s,%s H%s A%s,%s 0 0 1 %s,%s V%s A%s,%s 0 0 1 %s,%s H%s A%s,%s 0 0 1 %s,%s V%s A%s,%s 0 0 1 %s,%s Z" % (
        f(x + r), f(y), f(x + w - r), f(r), f(r), f(x + w), f(y + r), f(y + h - r), f(r), f(r), f(x + w - r), f(y + h),
        f(x + r), f(r), f(r), f(x), f(y + h - r), f(y + r), f(r), f(r), f(x + r), f(y)))


# ---- the shared shading ----------------------------------------------------------------------

def shaded(svg, d_at, base, stroke=None, sw=5.0, bevel=4.0, gloss=None, top=0.3, bottom=0.2, shade=True,
           opacity=None):
    """A filled shape with the game's light: d_at(dx, dy) gives the outline path moved by dx, dy.
    A vertical gradient, a bright rim on the upper left, a shade on the lower right, an outline of
    the fill's own hue and an optional gloss ellipse (cx, cy, rx, ry, angle)."""
    d = d_at(0, 0)
    fill = svg.lin([(0, light(base, top)), (0.55, base), (1, dark(base, bottom))])
    stroke = stroke or outline_of(base)
    op = ' opacity="%s"' % f2(opacity) if opacity is not None else ""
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
            f(gx), f(gy), f(rx), f(ry), f(ang), f(gx), f(gy), gl, cl))
    if sw:
        parts.append('  <path d="%s" fill="none" stroke="%s" stroke-width="%s" stroke-linejoin="round"/>' % (d, stroke, f(sw)))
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
        out.append('<polygon points="%s" fill="%s" opacity="%s"/>' % (pts([a, b, c, dd]), col, f2(op)))
    cl = ' clip-path="%s"' % clip if clip else ""
    svg.add('<g%s>\n    %s\n  </g>' % (cl, "\n    ".join(out)))


def soft_glow(svg, cx, cy, rx, ry, color, alpha=1.0, falloff=2.0):
    """A round glow whose alpha falls off softly from the centre to nothing at the rim."""
    stops = []
    for i in range(7):
        t = i / 6
        stops.append((t, color, alpha * (1 - t) ** falloff))
    g = svg.rad(stops)
    svg.add('<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="%s"/>' % (f(cx), f(cy), f(rx), f(ry), g))


def sparkle(svg, cx, cy, r, color="#FFFFFF", opacity=0.95, thin=0.22):
    """A four-pointed twinkle."""
    q = r * thin
    d = "M%s,%s Q%s,%s %s,%s Q%s,%s %s,%s Q%s,%s %s,%s Q%s,%s %s,%s Z" % (
        f(cx), f(cy - r), f(cx + q), f(cy - q), f(cx + r), f(cy), f(cx + q), f(cy + q), f(cx), f(cy + r),
        f(cx - q), f(cy + q), f(cx - r), f(cy), f(cx - q), f(cy - q), f(cx), f(cy - r))
    svg.add('<path d="%s" fill="%s" opacity="%s"/>' % (d, color, f2(opacity)))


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
        groups.append('<path d="%s" transform="translate(%s %s) scale(%s)"/>' % (d, f(x0 + i * adv * k), f(y0), f2(k)))
    inner = "".join(groups)
    w_in = weight * 16
    svg.add('<g fill="none" stroke-linecap="round" stroke-linejoin="round">'
            '<g stroke="%s" stroke-width="%s">%s</g><g stroke="%s" stroke-width="%s">%s</g></g>' % (
                outline, f2(w_in * 1.9), inner, color, f2(w_in), inner))


def stroke2(svg, d, color, outline, width, extra=None, cap="round"):
    """A stroked symbol with a darker outline around it."""
    ow = width + (extra if extra is not None else max(2.0, width * 0.6))
    svg.add('<g fill="none" stroke-linecap="%s" stroke-linejoin="round"><path d="%s" stroke="%s" stroke-width="%s"/>'
            '<path d="%s" stroke="%s" stroke-width="%s"/></g>' % (cap, d, outline, f(ow), d, color, f(width)))


# ---- small seasonal motifs (returned as SVG text, so they can be repeated and wrapped) ----------

def petal_d(cx, cy, ln, ang, wid=0.62):
    """A cherry petal from its base at cx, cy outwards along ang (degrees, 0 = up), notched at its tip."""
    a = math.radians(ang)
    ux, uy = math.sin(a), -math.cos(a)
    vx, vy = -uy, ux
    w = ln * wid / 2

    def p(t, s):
        return f(cx + ux * ln * t + vx * w * s) + "," + f(cy + uy * ln * t + vy * w * s)
    return ("M%s C%s %s %s L%s L%s C%s %s %s Z" % (
        p(0, 0), p(0.2, -1.1), p(0.85, -1.15), p(1, -0.45), p(0.86, 0), p(1, 0.45), p(0.85, 1.15), p(0.2, 1.1), p(0, 0)))


def blossom_s(cx, cy, r, petal="#F7B6CF", rim="#C8507E", heart="#F2C14E", sw=None, rot=0.0, opacity=None):
    """A five-petal cherry blossom of radius r with a gold heart."""
    sw = max(1.0, r * 0.09) if sw is None else sw
    ps = "".join('<path d="%s"/>' % petal_d(cx, cy, r, rot + i * 72) for i in range(5))
    op = ' opacity="%s"' % f2(opacity) if opacity is not None else ""
    out = '<g%s><g fill="%s" stroke="%s" stroke-width="%s" stroke-linejoin="round">%s</g>' % (op, petal, rim, f(sw), ps)
    if sw > 0:
        out += '<g stroke="%s" stroke-width="%s" stroke-linecap="round">%s</g>' % (
            rim, f(sw * 0.7), "".join('<path d="M%s,%s L%s,%s"/>' % (
                f(cx), f(cy), f(cx + r * 0.42 * math.sin(math.radians(rot + i * 72))),
                f(cy - r * 0.42 * math.cos(math.radians(rot + i * 72)))) for i in range(5)))
    out += '<circle cx="%s" cy="%s" r="%s" fill="%s"/></g>' % (f(cx), f(cy), f(r * 0.2), heart)
    return out


def leaf_d(cx, cy, ln, ang, wid=0.42):
    """A pointed leaf from its stem at cx, cy outwards along ang (degrees, 0 = up)."""
    a = math.radians(ang)
    ux, uy = math.sin(a), -math.cos(a)
    vx, vy = -uy, ux
    w = ln * wid

    def p(t, s):
        return f(cx + ux * ln * t + vx * w * s) + "," + f(cy + uy * ln * t + vy * w * s)
    return "M%s C%s %s %s C%s %s %s Z" % (p(0, 0), p(0.25, -1.1), p(0.75, -0.7), p(1, 0), p(0.75, 0.7), p(0.25, 1.1), p(0, 0))


def leaf_s(cx, cy, ln, ang, fill, rim, sw, vein=True, opacity=None):
    a = math.radians(ang)
    op = ' opacity="%s"' % f2(opacity) if opacity is not None else ""
    out = '<g%s><path d="%s" fill="%s" stroke="%s" stroke-width="%s" stroke-linejoin="round"/>' % (
        op, leaf_d(cx, cy, ln, ang), fill, rim, f(sw))
    if vein:
        out += '<path d="M%s,%s L%s,%s" stroke="%s" stroke-width="%s" stroke-linecap="round"/>' % (
            f(cx - math.sin(a) * ln * 0.12), f(cy + math.cos(a) * ln * 0.12), f(cx + math.sin(a) * ln * 0.8),
            f(cy - math.cos(a) * ln * 0.8), rim, f(max(0.8, sw * 0.7)))
    return out + "</g>"


def flake_d(cx, cy, r, rot=0.0):
    """A six-armed snowflake as open strokes (arms with a pair of twigs each)."""
    out = []
    for i in range(6):
        a = math.radians(rot + i * 60)
        ux, uy = math.sin(a), -math.cos(a)
        out.append("M%s,%s L%s,%s" % (f(cx), f(cy), f(cx + ux * r), f(cy + uy * r)))
        bx, by = cx + ux * r * 0.55, cy + uy * r * 0.55
        for s in (-1, 1):
            b = a + s * math.radians(45)
            out.append("M%s,%s L%s,%s" % (f(bx), f(by), f(bx + math.sin(b) * r * 0.32), f(by - math.cos(b) * r * 0.32)))
    return " ".join(out)


def flake_s(cx, cy, r, color="#FFFFFF", sw=None, rot=0.0, opacity=None, outline=None):
    sw = max(1.0, r * 0.16) if sw is None else sw
    d = flake_d(cx, cy, r, rot)
    op = ' opacity="%s"' % f2(opacity) if opacity is not None else ""
    out = '<g%s fill="none" stroke-linecap="round" stroke-linejoin="round">' % op
    if outline:
        out += '<path d="%s" stroke="%s" stroke-width="%s"/>' % (d, outline, f(sw * 1.9))
    return out + '<path d="%s" stroke="%s" stroke-width="%s"/></g>' % (d, color, f(sw))
