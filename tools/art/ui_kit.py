"""Small helpers for writing the game's SVG sprites: colours, gradients, shapes and the file frame.

Everything here is plain SVG 1.1 that librsvg draws; no text elements, no external references.
Coordinates are rounded to one decimal so the files stay readable.
"""
import math
import os

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", ".."))
ART = os.path.join(ROOT, "content", "Art")


def n(v):
    """A number with at most one decimal, without trailing zeros."""
    s = f"{v:.1f}"
    if s.endswith(".0"):
        s = s[:-2]
    if s == "-0":
        s = "0"
    return s


# --- colours ---------------------------------------------------------------------------------

def rgb(c):
    c = c.lstrip("#")
    return tuple(int(c[i:i + 2], 16) for i in (0, 2, 4))


def hexc(t):
    return "#%02x%02x%02x" % tuple(max(0, min(255, int(round(v)))) for v in t)


def mix(a, b, k):
    ra, rb = rgb(a), rgb(b)
    return hexc(tuple(x + (y - x) * k for x, y in zip(ra, rb)))


def light(c, k):
    return mix(c, "#ffffff", k)


def dark(c, k):
    """A deeper shade of the same hue: less value, a little more saturation; yellows lean to amber
    rather than olive, as a painter would shade them."""
    import colorsys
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


# --- shapes (path data) ----------------------------------------------------------------------

def pts(points):
    return "M" + " L".join(f"{n(x)} {n(y)}" for x, y in points) + " Z"


def rrect(x, y, w, h, r):
    r = max(0.0, min(r, w / 2, h / 2))
    if r <= 0:
        return f"M{n(x)} {n(y)} H{n(x + w)} V{n(y + h)} H{n(x)} Z"
    return (f"M{n(x + r)} {n(y)} H{n(x + w - r)} A{n(r)} {n(r)} 0 0 1 {n(x + w)} {n(y + r)} "
            f"V{n(y + h - r)} A{n(r)} {n(r)} 0 0 1 {n(x + w - r)} {n(y + h)} H{n(x + r)} "
            f"A{n(r)} {n(r)} 0 0 1 {n(x)} {n(y + h - r)} V{n(y + r)} A{n(r)} {n(r)} 0 0 1 {n(x + r)} {n(y)} Z")


def ellipse(cx, cy, rx, ry):
    return (f"M{n(cx - rx)} {n(cy)} A{n(rx)} {n(ry)} 0 1 1 {n(cx + rx)} {n(cy)} "
            f"A{n(rx)} {n(ry)} 0 1 1 {n(cx - rx)} {n(cy)} Z")


def star(cx, cy, R, ri, k=5, rot=-90, ry=None):
    ry = R if ry is None else ry
    out = []
    for i in range(2 * k):
        a = math.radians(rot + i * 180 / k)
        r = 1 if i % 2 == 0 else ri / R
        out.append((cx + math.cos(a) * R * r, cy + math.sin(a) * ry * r))
    return pts(out)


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
        d += ("M" if i == 0 else " L") + f"{n(a[0])} {n(a[1])} Q{n(p1[0])} {n(p1[1])} {n(b[0])} {n(b[1])}"
    return d + " Z"


def heart(cx, cy, w, h):
    x0, y0 = cx - w / 2, cy - h / 2
    X = lambda u: n(x0 + u * w)
    Y = lambda v: n(y0 + v * h)
    return (f"M{X(0.5)} {Y(0.24)} C{X(0.6)} {Y(0.02)} {X(0.98)} {Y(-0.02)} {X(1)} {Y(0.3)} "
            f"C{X(1.01)} {Y(0.56)} {X(0.72)} {Y(0.78)} {X(0.5)} {Y(1)} "
            f"C{X(0.28)} {Y(0.78)} {X(-0.01)} {Y(0.56)} {X(0)} {Y(0.3)} "
            f"C{X(0.02)} {Y(-0.02)} {X(0.4)} {Y(0.02)} {X(0.5)} {Y(0.24)} Z")


def drop(cx, cy, w, h):
    """A water drop, point up."""
    x0, y0 = cx - w / 2, cy - h / 2
    X = lambda u: n(x0 + u * w)
    Y = lambda v: n(y0 + v * h)
    return (f"M{X(0.5)} {Y(0)} C{X(0.62)} {Y(0.2)} {X(1)} {Y(0.44)} {X(1)} {Y(0.67)} "
            f"C{X(1)} {Y(0.86)} {X(0.78)} {Y(1)} {X(0.5)} {Y(1)} "
            f"C{X(0.22)} {Y(1)} {X(0)} {Y(0.86)} {X(0)} {Y(0.67)} "
            f"C{X(0)} {Y(0.44)} {X(0.38)} {Y(0.2)} {X(0.5)} {Y(0)} Z")


def diamond(cx, cy, w, h):
    return pts([(cx, cy - h / 2), (cx + w / 2, cy), (cx, cy + h / 2), (cx - w / 2, cy)])


def hexagon(cx, cy, rx, ry):
    return pts([(cx + math.cos(math.radians(a)) * rx, cy + math.sin(math.radians(a)) * ry)
                for a in range(0, 360, 60)])


# --- a document --------------------------------------------------------------------------------

class Doc:
    def __init__(self, w, h):
        self.w, self.h = w, h
        self.defs = []
        self.body = []
        self.count = 0
        self.slice = None

    def uid(self, p):
        self.count += 1
        return f"{p}{self.count}"

    def lin(self, stops, x1=0, y1=0, x2=0, y2=1):
        i = self.uid("g")
        s = "".join(self._stop(st) for st in stops)
        self.defs.append(f'<linearGradient id="{i}" x1="{n(x1)}" y1="{n(y1)}" x2="{n(x2)}" y2="{n(y2)}">{s}</linearGradient>')
        return f"url(#{i})"

    def rad(self, stops, cx=0.5, cy=0.5, r=0.5, fx=None, fy=None):
        i = self.uid("r")
        s = "".join(self._stop(st) for st in stops)
        f = "" if fx is None else f' fx="{n(fx)}" fy="{n(fy)}"'
        self.defs.append(f'<radialGradient id="{i}" cx="{cx}" cy="{cy}" r="{r}"{f}>{s}</radialGradient>')
        return f"url(#{i})"

    @staticmethod
    def _stop(st):
        off, col = st[0], st[1]
        op = st[2] if len(st) > 2 else 1
        o = "" if op == 1 else f' stop-opacity="{round(op, 2)}"'
        return f'<stop offset="{round(off, 2)}" stop-color="{col}"{o}/>'

    def clip(self, d):
        i = self.uid("c")
        self.defs.append(f'<clipPath id="{i}"><path d="{d}"/></clipPath>')
        return f"url(#{i})"

    def blur(self, sd):
        i = self.uid("b")
        self.defs.append(f'<filter id="{i}" x="-50%" y="-50%" width="200%" height="200%">'
                         f'<feGaussianBlur stdDeviation="{n(sd)}"/></filter>')
        return f"url(#{i})"

    def add(self, s):
        self.body.append(s)

    def path(self, d, fill="none", stroke=None, sw=0, extra=""):
        st = f' stroke="{stroke}" stroke-width="{n(sw)}" stroke-linejoin="round" stroke-linecap="round"' if stroke else ""
        self.add(f'<path d="{d}" fill="{fill}"{st}{extra}/>')

    def text(self):
        w, h = n(self.w), n(self.h)
        sl = f' data-slice="{self.slice}"' if self.slice else ""
        out = [f'<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 {w} {h}" width="{w}" height="{h}"{sl}>']
        if self.defs:
            out.append("  <defs>")
            out += ["    " + d for d in self.defs]
            out.append("  </defs>")
        out += ["  " + b for b in self.body]
        out.append("</svg>")
        return "\n".join(out) + "\n"


def write(name, doc):
    path = os.path.join(ART, name + ".svg")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        f.write(doc.text())
    return path


# --- shaded bodies ---------------------------------------------------------------------------

def gem(doc, d, color, sw, box, gloss=True, outline=None, shade=0.28):
    """A filled shape lit from the upper left: a radial fill, a darker rim of its own hue, a gloss."""
    x, y, w, h = box
    fill = doc.rad([(0, light(color, 0.38)), (0.55, color), (1, dark(color, shade))],
                   cx=0.38, cy=0.32, r=0.78, fx=0.3, fy=0.24)
    rim = outline or dark(color, 0.45)
    doc.path(d, fill=fill, stroke=rim, sw=sw)
    if gloss == "shape":
        # a smaller copy of the silhouette, up and to the left, fading downwards
        c = doc.clip(d)
        g = doc.lin([(0, "#ffffff", 0.6), (0.55, "#ffffff", 0.08), (1, "#ffffff", 0)])
        cx, cy = x + w / 2, y + h / 2
        k = 0.72
        tx, ty = cx - w * 0.07 - cx * k, cy - h * 0.1 - cy * k
        doc.add(f'<g clip-path="{c}"><path d="{d}" fill="{g}" transform="translate({n(tx)} {n(ty)}) scale({k})"/></g>')
    elif gloss:
        c = doc.clip(d)
        doc.add(f'<g clip-path="{c}"><ellipse cx="{n(x + w * 0.36)}" cy="{n(y + h * 0.27)}" rx="{n(w * 0.27)}" '
                f'ry="{n(h * 0.16)}" fill="#ffffff" opacity="0.35" '
                f'transform="rotate(-25 {n(x + w * 0.36)} {n(y + h * 0.27)})"/></g>')


def place(doc, design, cx, cy, size, rot=0):
    """Places a symbol drawn in a -50..50 box, scaled to size units across."""
    s = size / 100
    r = f" rotate({n(rot)})" if rot else ""
    sc = f"{s:.3f}".rstrip("0").rstrip(".")
    doc.add(f'<g transform="translate({n(cx)} {n(cy)}) scale({sc}){r}">{design}</g>')


# --- pictures shared with other areas ----------------------------------------------------------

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
    import re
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
    doc.add(f'<svg x="{n(x)}" y="{n(y)}" width="{n(w)}" height="{n(h)}" viewBox="{vb.group(1)}">\n    {body}\n  </svg>')
    return True
