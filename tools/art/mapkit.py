"""Small helpers shared by the map art generators: an SVG document with gradient defs,
colour shading and the path shapes the sprites are built from.

Coordinates are viewBox units (100 units = 1 world unit). Every number is rounded to
one decimal so the written files stay readable.
"""
import math
import os


def num(v):
    v = round(float(v), 1)
    if v == int(v):
        return str(int(v))
    return f"{v:.1f}"


def pts(points):
    return " ".join(f"{num(x)},{num(y)}" for x, y in points)


# --- colours -----------------------------------------------------------------------

def rgb(c):
    c = c.lstrip("#")
    return tuple(int(c[i:i + 2], 16) for i in (0, 2, 4))


def hexc(r, g, b):
    cl = lambda v: max(0, min(255, int(round(v))))
    return f"#{cl(r):02x}{cl(g):02x}{cl(b):02x}"


def shade(c, f):
    """Darker (f < 1) by scaling the channels."""
    r, g, b = rgb(c)
    return hexc(r * f, g * f, b * f)


def light(c, f):
    """Lighter: a mix towards white by f (0..1)."""
    r, g, b = rgb(c)
    return hexc(r + (255 - r) * f, g + (255 - g) * f, b + (255 - b) * f)


def mix(a, b, t):
    ra, ga, ba = rgb(a)
    rb, gb, bb = rgb(b)
    return hexc(ra + (rb - ra) * t, ga + (gb - ga) * t, ba + (bb - ba) * t)


# --- the document --------------------------------------------------------------------

class Svg:
    def __init__(self, w, h, slice_=None):
        self.w, self.h = w, h
        self.slice = slice_
        self.defs = []
        self.body = []
        self.n = 0

    def uid(self, prefix):
        self.n += 1
        return f"{prefix}{self.n}"

    def lin(self, stops, x1=0, y1=0, x2=0, y2=1):
        """A linear gradient over the shape's box; stops are (offset, colour[, opacity])."""
        gid = self.uid("g")
        s = "".join(self._stop(st) for st in stops)
        self.defs.append(f'<linearGradient id="{gid}" x1="{num(x1)}" y1="{num(y1)}" x2="{num(x2)}" y2="{num(y2)}">{s}</linearGradient>')
        return f"url(#{gid})"

    def rad(self, stops, cx=0.5, cy=0.5, r=0.5, fx=None, fy=None):
        gid = self.uid("r")
        s = "".join(self._stop(st) for st in stops)
        f = ""
        if fx is not None:
            f = f' fx="{num(fx * 100)}%" fy="{num(fy * 100)}%"'
        self.defs.append(f'<radialGradient id="{gid}" cx="{num(cx * 100)}%" cy="{num(cy * 100)}%" r="{num(r * 100)}%"{f}>{s}</radialGradient>')
        return f"url(#{gid})"

    @staticmethod
    def _stop(st):
        off, col = st[0], st[1]
        op = f' stop-opacity="{round(st[2], 2)}"' if len(st) > 2 and st[2] != 1 else ""
        return f'<stop offset="{num(off * 100)}%" stop-color="{col}"{op}/>'

    def clip(self, shape_xml):
        cid = self.uid("c")
        self.defs.append(f'<clipPath id="{cid}">{shape_xml}</clipPath>')
        return f"url(#{cid})"

    def blur(self, sd):
        fid = self.uid("f")
        self.defs.append(f'<filter id="{fid}" x="-50%" y="-50%" width="200%" height="200%"><feGaussianBlur stdDeviation="{num(sd)}"/></filter>')
        return f"url(#{fid})"

    def add(self, xml):
        self.body.append(xml)

    def group(self, items, **attrs):
        a = "".join(f' {k.replace("_", "-")}="{v}"' for k, v in attrs.items())
        return f"<g{a}>" + "".join(items) + "</g>"

    def text(self):
        sl = f' data-slice="{" ".join(num(v) for v in self.slice)}"' if self.slice else ""
        out = [f'<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 {num(self.w)} {num(self.h)}" width="{num(self.w)}" height="{num(self.h)}"{sl}>']
        if self.defs:
            out.append("  <defs>")
            out += ["    " + d for d in self.defs]
            out.append("  </defs>")
        out += ["  " + b for b in self.body]
        out.append("</svg>")
        return "\n".join(out) + "\n"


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


def write(root, name, svg):
    p = os.path.join(root, name + ".svg")
    os.makedirs(os.path.dirname(p), exist_ok=True)
    with open(p, "w") as f:
        f.write(svg.text())
    return p


class Rng:
    """A small seeded generator so a re-run writes the same files."""
    def __init__(self, seed):
        self.s = (seed * 747796405 + 2891336453) & 0xFFFFFFFF

    def next(self):
        self.s = (self.s * 1664525 + 1013904223) & 0xFFFFFFFF
        return (self.s >> 8) / 16777216.0

    def range(self, lo, hi):
        return lo + (hi - lo) * self.next()
