"""The store's icons, bundles and plates, and the wheel of fortune's slices, rim and prizes.

Called by ui.py, whose panel, icon and glow helpers it shares.
"""
import math

import ui_symbols as S
from svgkit import Svg, num, light, deepen, rrect_d, ellipse_d, star, rounded_star, diamond, gem, place, poly_d

RADIUS = 3.3          # the wheel's radius in world units
SLICES = 8


def bags(count):
    """One, two or three dust bags grouped, the front one largest."""
    if count == 1:
        return S.dust_bag()
    if count == 2:
        return (f'<g transform="translate(16 4) scale(0.78)">{S.dust_bag()}</g>'
                f'<g transform="translate(-14 8) scale(0.86)">{S.dust_bag()}</g>')
    return (f'<g transform="translate(-20 -2) scale(0.66)">{S.dust_bag()}</g>'
            f'<g transform="translate(22 -2) scale(0.66)">{S.dust_bag()}</g>'
            f'<g transform="translate(0 12) scale(0.78)">{S.dust_bag()}</g>')


def dust_heap(count):
    """The store's dust packs, growing from one bag to a chest brimming with dust."""
    if count <= 3:
        return bags(count)
    if count == 4:
        return (f'<g transform="translate(0 14) scale(0.9)">{S.chest(wood="#8a4aa8", rim="#3a1a4e")}</g>'
                f'<g transform="translate(-24 -22) scale(0.5)">{S.dust_bag()}</g>'
                f'<g transform="translate(24 -22) scale(0.5)">{S.dust_bag()}</g>')
    return (f'<g transform="translate(0 14) scale(0.92)">{S.chest(wood="#8a4aa8", rim="#3a1a4e")}</g>'
            f'<g transform="translate(-28 -22) scale(0.48)">{S.dust_bag()}</g>'
            f'<g transform="translate(0 -30) scale(0.52)">{S.dust_bag()}</g>'
            f'<g transform="translate(28 -22) scale(0.48)">{S.dust_bag()}</g>')


def plate(ui, name, w, h, color="#fae8c3", rim="#c8964a"):
    """A store shelf plate: raised, a light top edge, a darker foot."""
    d = Svg(w, h)
    sw = max(3, min(w, h) * 0.02)
    r = min(w, h) * 0.14
    d.path(rrect_d(sw / 2, sw * 2, w - sw, h - sw * 2.5, r), fill=deepen(color, 0.28))
    d.path(rrect_d(sw / 2, sw / 2, w - sw, h - sw * 3, r), fill=d.lin([(0, light(color, 0.45)), (1, deepen(color, 0.06))]),
           stroke=rim, sw=sw)
    d.path(rrect_d(sw * 3, sw * 3, w - sw * 6, h - sw * 9, r * 0.7), stroke="#ffffff", sw=sw * 0.7,
           extra=' opacity="0.6"')
    b = num(r + sw * 3)
    d.slice = f"{b} {b} {b} {b}"
    ui.out(name, d)


def store(ui):
    pic = ui.picture
    pic("store_icon_bundle", 170, 170, S.chest(), 0.96)
    pic("store_icon_dust", 170, 170, S.dust_bag(), 0.96)
    pic("store_icon_heart", 170, 170, S.heart_shape("#eb3246", "#7a1420", 5), 0.92)
    pic("store_icon_mouse", 170, 170, S.mouse(), 0.94)
    pic("store_icon_wand", 170, 170, S.wand(), 0.94)
    pic("store_icon_butterfly", 170, 170, S.butterfly(), 0.94)
    ui.icon("store_icon_moves", 170, 170, "circle", "#6ec85a", S.digits("+5", rim="#24601e"), 0.6)
    ui.icon("store_icon_time", 170, 170, "circle", "#5a96e6", S.clock(), 0.62)
    ui.icon("store_icon_tsy", 170, 170, "circle", "#faaac8", S.flower("#ffffff", "#b04880"), 0.62, rim="#a0406e")
    d = Svg(210, 210)
    f = d.rad([(0, "#fffbea"), (0.7, "#fff1cc"), (1, "#f2d494")])
    d.add(f'<circle cx="105" cy="105" r="101" fill="{f}" stroke="#d9a441" stroke-width="6"/>')
    d.add('<circle cx="105" cy="105" r="86" fill="none" stroke="#ffffff" stroke-width="4" opacity="0.7"/>')
    ui.out("store_icon_back", d)
    for i in range(5):
        w, h = 120 + 15 * i, 140 + 15 * i
        pic(f"store_dust_{i + 1}", w, h, dust_heap(i + 1), 1.0)
    pic("store_dust_bag", 60, 70, S.dust_bag(), 1.0)
    d = Svg(220, 55)
    d.path(rrect_d(2, 2, 216, 51, 12), fill=d.lin([(0, "#ff7a6e"), (0.5, "#e63c3c"), (1, "#b0242a")]), stroke="#7a1418", sw=3)
    d.path(rrect_d(7, 6, 206, 14, 7), fill="#ffffff", extra=' opacity="0.3"')
    d.path("M10 46 H210", stroke=ui.GOLD, sw=2, extra=' opacity="0.7"')
    d.slice = "16 16 16 16"
    ui.out("store_badge", d)
    d = Svg(200, 190)
    d.path(rrect_d(3, 3, 194, 184, 36), fill=d.lin([(0, "#fff3d6"), (1, "#f0d29a")]), stroke="#a8741f", sw=5)
    d.path(rrect_d(12, 12, 176, 166, 28), stroke="#ffffff", sw=3, extra=' opacity="0.7"')
    d.slice = "42 42 42 42"
    ui.out("store_tab", d)
    plate(ui, "store_slot", 340, 315)
    plate(ui, "store_slot_small", 250, 300)
    plate(ui, "store_bundle_back", 730, 390)
    d = Svg(60, 35)
    d.path("M30 3 L57 31 C58 32 57 33 55 33 H5 C3 33 2 32 3 31 Z", fill=d.lin([(0, "#e6b070"), (1, "#b0742e")]),
           stroke="#7a4a18", sw=2.5)
    ui.out("store_mask_up", d)
    d = Svg(45, 35)
    gem(d, diamond(22.5, 17.5, 41, 31), "#c88c46", 2.5, (2, 2, 41, 31), outline="#7a4a18", gloss="shape")
    ui.out("store_mask_down", d)
    ui.framed_panel("store_panel", 780, 1100, 62, studs=True)
    ui.framed_panel("store_powerup_panel", 860, 680, 54, studs=True)
    d = Svg(35, 35)
    d.path(star(17.5, 17.5, 17, 5, 4, -90), fill="#fff6b0")
    d.add('<circle cx="17.5" cy="17.5" r="5" fill="#ffffff"/>')
    ui.out("store_spark", d)


def slice_face(ui, name, color, rim):
    """One wedge of the wheel. Its picture stands apex up: the game turns it over, the apex at the hub."""
    half = math.pi / SLICES
    w = 2 * RADIUS * math.sin(half) * 100
    h = RADIUS * math.cos(half) / 0.9 * 100
    R = RADIUS * 100
    cx = w / 2
    yc = R * math.cos(half)
    d = Svg(round(w, 1), round(h, 1))
    wedge = f"M{num(cx)} 0 L{num(w)} {num(yc)} A{num(R)} {num(R)} 0 0 1 0 {num(yc)} Z"
    fill = d.rad([(0, deepen(color, 0.25)), (0.55, color), (0.9, light(color, 0.3)), (1, light(color, 0.15))],
                 cx=0.5, cy=0, r=1.0)
    d.path(wedge, fill=fill, stroke=rim, sw=4)
    c = d.clip(wedge)
    # a lighter band near the rim and a sheen along the left edge
    d.add(f'<g clip-path="{c}"><path d="M0 {num(yc - 18)} A{num(R)} {num(R)} 0 0 0 {num(w)} {num(yc - 18)}" fill="none" '
          f'stroke="#ffffff" stroke-width="16" opacity="0.22"/></g>')
    d.add(f'<path d="M{num(cx)} 0 L3 {num(yc)}" stroke="#ffffff" stroke-width="10" opacity="0.25" clip-path="{c}"/>')
    d.add(f'<path d="M{num(cx)} 0 L{num(w - 3)} {num(yc)}" stroke="{deepen(color, 0.4)}" stroke-width="8" opacity="0.3" clip-path="{c}"/>')
    ui.out(name, d)


def wheel(ui):
    slice_face(ui, "Wheel/SliceA", "#ffc446", "#a05a14")
    slice_face(ui, "Wheel/SliceB", "#7850c8", "#3c2378")
    # the rim: a wooden ring bound in gold, studded with lights
    size = (2 * RADIUS + 0.6) * 100
    c = size / 2
    d = Svg(size, size)
    d.add(f'<circle cx="{num(c)}" cy="{num(c)}" r="{num(c - 3)}" fill="{d.lin([(0, "#ffe27a"), (1, "#b9832a")])}" stroke="#6e4414" stroke-width="6"/>')
    d.add(f'<circle cx="{num(c)}" cy="{num(c)}" r="{num(c - 16)}" fill="{d.lin([(0, "#9a6a3c"), (1, "#5a3a1c")])}" stroke="#4a2e12" stroke-width="4"/>')
    d.add(f'<circle cx="{num(c)}" cy="{num(c)}" r="{num(RADIUS * 100 + 2)}" fill="#3a2410" stroke="#f2c14e" stroke-width="4"/>')
    for i in range(16):
        a = math.radians(i * 360 / 16 + 11.25)
        rr = c - 10
        x, y = c + math.cos(a) * rr, c + math.sin(a) * rr
        d.add(f'<circle cx="{num(x)}" cy="{num(y)}" r="9" fill="#fff8d0" stroke="#b9832a" stroke-width="2.5"/>')
        d.add(f'<circle cx="{num(x - 2.5)}" cy="{num(y - 2.5)}" r="3" fill="#ffffff"/>')
    d.add(f'<path d="M{num(c - c * 0.75)} {num(c - c * 0.6)} A{num(c - 6)} {num(c - 6)} 0 0 1 {num(c - c * 0.1)} {num(8)}" fill="none" '
          f'stroke="#ffffff" stroke-width="5" stroke-linecap="round" opacity="0.5"/>')
    ui.out("Wheel/Rim", d)
    for name, color, sym in (("Wheel/Hub", "#ffe68c", None), ("Wheel/HubVideo", "#8cdcff", S.play(rim="#28649a"))):
        d = Svg(110, 110)
        d.add(f'<circle cx="55" cy="55" r="52" fill="{d.lin([(0, "#ffe27a"), (1, "#b9832a")])}" stroke="#6e4414" stroke-width="4"/>')
        gem(d, ellipse_d(55, 55, 40, 40), color, 3, (15, 15, 80, 80), outline=deepen(color, 0.5))
        if sym:
            place(d, sym, 57, 55, 50)
        else:
            place(d, S.star_shape("#fff2b0", "#b9832a", 6), 55, 54, 46)
        ui.out(name, d)
    # the pointer: a red gem arrow; drawn apex up, the game turns it to point at the wheel
    d = Svg(90, 90)
    p = "M45 4 C48 4 50 6 52 10 L82 66 C86 74 80 84 70 84 H20 C10 84 4 74 8 66 L38 10 C40 6 42 4 45 4 Z"
    gem(d, p, "#f03c46", 4, (6, 4, 78, 80), outline="#78141e", gloss="shape")
    d.add('<circle cx="45" cy="60" r="9" fill="#ffe27a" stroke="#8a5a16" stroke-width="3"/>')
    ui.out("Wheel/Pointer", d)
    ui.glow("Wheel/Glow", 900, 900, "#fff0aa", 0.8, 0.3)
    # the winning slice's border: a glowing wedge outline; the sprite stands outward (up) from the hub,
    # its centre at 0.55 of the radius, so the hub lies just below the picture
    d = Svg(240, 340)
    hub_y = 170 + RADIUS * 0.55 * 100
    R, half = 318.0, math.radians(21)
    p0 = (120 - math.sin(half) * R, hub_y - math.cos(half) * R)
    p1 = (120 + math.sin(half) * R, hub_y - math.cos(half) * R)
    wedge = (f"M120 {num(hub_y - 24)} L{num(p0[0])} {num(p0[1])} A{num(R)} {num(R)} 0 0 1 {num(p1[0])} {num(p1[1])} Z")
    blur = d.blur(6)
    d.add(f'<path d="{wedge}" fill="#fff6b0" fill-opacity="0.28" stroke="#ffef8a" stroke-width="22" '
          f'stroke-linejoin="round" filter="{blur}"/>')
    d.add(f'<path d="{wedge}" fill="none" stroke="#fffbe6" stroke-width="4" stroke-linejoin="round"/>')
    ui.out("Wheel/Border", d)
    d = Svg(70, 70)
    f = d.rad([(0, "#ffffff"), (0.25, "#fffad2", 0.9), (1, "#fffad2", 0)])
    d.add(f'<circle cx="35" cy="35" r="35" fill="{f}"/>')
    d.path(star(35, 35, 33, 5, 4, -90), fill="#ffffff", extra=' opacity="0.9"')
    ui.out("Wheel/Spark", d)
    ui.glow("Wheel/DayGlow", 80, 80, "#ffeb96", 0.9, 0.2)
    ui.picture("Wheel/DustBag", 40, 52, S.dust_bag(open_top=False), 1.0)
    d = Svg(62, 62)
    d.add(f'<circle cx="31" cy="31" r="29" fill="{d.lin([(0, "#fff0a8"), (1, "#e0a83a")])}" stroke="#a0641a" stroke-width="2.5"/>')
    d.add('<circle cx="31" cy="31" r="23" fill="none" stroke="#ffffff" stroke-width="2" opacity="0.55"/>')
    ui.out("Wheel/Day", d)
    # the empty place of a day still to come: pale parchment, the same gold rim
    d = Svg(62, 62)
    d.add(f'<circle cx="31" cy="31" r="29" fill="{d.lin([(0, "#f6efe0"), (1, "#d8ccb2")])}" stroke="#a0641a" stroke-width="2.5"/>')
    d.add('<circle cx="31" cy="31" r="23" fill="none" stroke="#ffffff" stroke-width="2" opacity="0.45"/>')
    ui.out("Wheel/DaySlot", d)
    # a golden laurel leaf, its stalk at the bottom where it meets the branch
    d = Svg(45, 80)
    leaf = "M22.5 3 C35 14 41 30 40 46 C39 60 31 70 22.5 77 C14 70 6 60 5 46 C4 30 10 14 22.5 3 Z"
    d.path(leaf, fill=d.lin([(0, "#fff0a0"), (0.5, "#fac850"), (1, "#c08a1e")]), stroke="#8a5e14", sw=2.5)
    d.path("M22.5 10 V76 M22.5 28 L31 21 M22.5 42 L14 35 M22.5 56 L31 49", stroke="#a0701a", sw=1.8)
    d.add('<ellipse cx="14" cy="30" rx="4" ry="12" fill="#ffffff" opacity="0.4"/>')
    ui.out("Wheel/Leaf", d)
    ui.icon("Wheel/Check", 50, 50, "circle", "#78d25a", S.check(rim="#28701e"), 0.62, rim="#28701e")
    d = Svg(650, 160)
    d.path(rrect_d(3, 3, 644, 154, 40), fill=d.lin([(0, "#3a2e78"), (1, "#1e1640")]), stroke="#ffd778", sw=5,
           extra=' fill-opacity="0.92"')
    d.path(rrect_d(11, 11, 628, 138, 32), stroke="#b9832a", sw=2, extra=' opacity="0.8"')
    d.path("M48 20 H602", stroke="#ffffff", sw=3, extra=' opacity="0.25"')
    d.slice = "46 46 46 46"
    ui.out("Wheel/Panel", d)
    ui.framed_panel("Wheel/PrizePanel", 550, 360, 44, face=("#fff8e1", "#f6e2b4"), band=("#e6b25a", "#aa6e28"))
    icons = {
        "magic": bags(1), "magic2": bags(2), "magic3": bags(3),
        "heart": S.heart_shape("#f05070", "#7a1426", 5),
        "mibbet": S.mouse(), "wand": S.wand(), "butterfly": S.butterfly(),
    }
    for key, sym in icons.items():
        ui.picture("Wheel/Icons/" + key, 90, 90, sym, 0.98)
    ui.icon("Wheel/Icons/moves", 90, 90, "circle", "#6ec86e", S.plus(rim="#24601e"), 0.56)
    ui.icon("Wheel/Icons/time", 90, 90, "circle", "#6eaaf0", S.clock(), 0.66)


def build(ui):
    store(ui)
    wheel(ui)
