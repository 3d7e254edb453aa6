#!/usr/bin/env python3
"""Writes the heroine models' part pictures: content/Art/Characters/<Name>/<Part>.svg.

Each character is the same figure of parts (the board's heroine template moves them):
Shadow, Hair (behind the head), Body (dress or tunic, legs and feet), Head (face, fringe and
headwear), Eyes (blinked and moved on their own), ArmLeft and ArmRight (hanging from the
shoulder at the top of the picture, the hand at the bottom). Sizes are the looks' sizes in
content/Looks/Characters.json times 100. Light comes from the upper left.

Run from the repository root: python3 tools/art/characters.py
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from svgkit import ART, Svg  # noqa: E402

SIZES = {
    "Shadow": (200, 45),
    "Hair": (210, 230),
    "Body": (220, 270),
    "Head": (170, 180),
    "Eyes": (95, 34),
    "ArmLeft": (42, 130),
    "ArmRight": (42, 130),
}

SKIN, SKIN_RIM, CHEEK = "#F8D5B8", "#C9987A", "#F27BA8"
GOLD, GOLD_RIM = "#F2C14E", "#B9832A"

CHARACTERS = {
    # The heroine as a young girl: a blue dress with a white collar, golden hair with a bow.
    "Child": dict(dress="#328CF0", dress_light="#6FB1F7", dress_rim="#1C5FB0", sleeve="#5AA6F5",
                  hair="#E8B04A", hair_light="#F6D27E", hair_rim="#A8772A", eyes="#2E5FA8",
                  trim="#FFFFFF", shoes="#23306B", style="girl", hairdo="long", headwear="bow", bow="#F27BA8"),
    # The heroine at her chores: a plain brown dress with a patch, a cream apron, a head scarf.
    "Poor2": dict(dress="#9C7A5B", dress_light="#B99A7A", dress_rim="#6B5038", sleeve="#B8A07E",
                  hair="#8A5A2B", hair_light="#A8743F", hair_rim="#5C3A18", eyes="#4E9A3A",
                  trim="#FFF3D6", shoes="#7A5230", style="apron", hairdo="bun", headwear="scarf", bow="#D9A441"),
    # The prince: a night-blue tunic with a gold belt, a red cape, boots and a crown.
    "Prince": dict(dress="#23306B", dress_light="#3D4E9C", dress_rim="#141C45", sleeve="#3A4A9A",
                   hair="#4A2E1A", hair_light="#6B4428", hair_rim="#2C1A0C", eyes="#3A2A30",
                   trim=GOLD, shoes="#5A3A1E", style="tunic", hairdo="short", headwear="crown", bow="#EB3246"),
    # Tessaly, the pumpkin fairy: a purple gown with orange trim, wings, red hair, a star wand.
    "Tessaly": dict(dress="#A555E1", dress_light="#C487EE", dress_rim="#6E2FA0", sleeve="#FF961E",
                    hair="#C8502A", hair_light="#E27A4E", hair_rim="#8A3214", eyes="#46C85A",
                    trim="#FF961E", shoes="#6E2FA0", style="fairy", hairdo="long", headwear="tiara", bow="#FF961E"),
}


def darker(hex_color, f=0.7):
    h = hex_color.lstrip("#")
    r, g, b = (int(h[i:i + 2], 16) for i in (0, 2, 4))
    return "#%02X%02X%02X" % (int(r * f), int(g * f), int(b * f))


def svg(w, h, defs, body):
    """A part's picture; its ids are fixed by hand (one part a file)."""
    s = Svg(w, h)
    s.defs, s.body = list(defs), list(body)
    return s


def vgrad(gid, top, bottom):
    return ('<linearGradient id="%s" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="%s"/>'
            '<stop offset="1" stop-color="%s"/></linearGradient>' % (gid, top, bottom))


def shadow(c):
    defs = ['<radialGradient id="s" cx="0.5" cy="0.5" r="0.5"><stop offset="0" stop-color="#000000" stop-opacity="0.4"/>'
            '<stop offset="0.7" stop-color="#000000" stop-opacity="0.18"/>'
            '<stop offset="1" stop-color="#000000" stop-opacity="0"/></radialGradient>']
    return svg(200, 45, defs, ['<ellipse cx="100" cy="22.5" rx="98" ry="21" fill="url(#s)"/>'])


def hair(c):
    w, h = SIZES["Hair"]
    defs = [vgrad("h", c["hair_light"], c["hair"])]
    rim = c["hair_rim"]
    body = []
    if c["hairdo"] == "long":
        # Falls behind the shoulders, with two soft waves at the ends.
        d = ("M105,8 C52,8 22,44 22,96 C22,140 14,176 8,206 C30,222 58,214 70,200 C78,214 96,220 105,210 "
             "C114,220 132,214 140,200 C152,214 180,222 202,206 C196,176 188,140 188,96 C188,44 158,8 105,8 Z")
    elif c["hairdo"] == "bun":
        # Tied up: a round bun at the back of the head and a short fall at the nape.
        d = ("M105,6 C78,6 66,20 66,34 C40,44 26,70 26,100 C26,134 36,160 54,176 C74,186 136,186 156,176 "
             "C174,160 184,134 184,100 C184,70 170,44 144,34 C144,20 132,6 105,6 Z")
    else:
        # Short: just round the head, over the ears.
        d = ("M105,22 C58,22 34,54 34,98 C34,124 40,144 50,158 C70,150 140,150 160,158 "
             "C170,144 176,124 176,98 C176,54 152,22 105,22 Z")
    body.append('<path d="%s" fill="url(#h)" stroke="%s" stroke-width="7" stroke-linejoin="round"/>' % (d, rim))
    # Strands.
    for x in (70, 105, 140):
        body.append('<path d="M%d,40 C%d,90 %d,140 %d,170" fill="none" stroke="%s" stroke-width="4" '
                    'stroke-linecap="round" opacity="0.35"/>' % (x, x - 12, x + 6, x - 4, rim))
    body.append('<ellipse cx="76" cy="52" rx="30" ry="16" fill="#FFFFFF" opacity="0.3"/>')
    return svg(w, h, defs, body)


def body(c):
    w, h = SIZES["Body"]
    rim = c["dress_rim"]
    defs = [vgrad("d", c["dress_light"], c["dress"]), vgrad("dk", c["dress"], darker(c["dress"], 0.8))]
    out = []
    style = c["style"]
    if style == "fairy":
        # Wings behind the shoulders.
        defs.append('<linearGradient id="w" x1="0" y1="0" x2="1" y2="1"><stop offset="0" stop-color="#FFFFFF" '
                    'stop-opacity="0.85"/><stop offset="1" stop-color="#C8E6FF" stop-opacity="0.55"/></linearGradient>')
        out.append('<path d="M100,40 C60,0 8,6 10,44 C12,78 60,86 100,62 Z" fill="url(#w)" stroke="#8FB8E6" '
                   'stroke-width="3" stroke-linejoin="round"/>')
        out.append('<path d="M120,40 C160,0 212,6 210,44 C208,78 160,86 120,62 Z" fill="url(#w)" stroke="#8FB8E6" '
                   'stroke-width="3" stroke-linejoin="round"/>')
    if style == "tunic":
        # The cape falls behind, the legs in hose and boots below the tunic.
        out.append('<path d="M62,14 C40,90 24,190 18,250 C70,262 150,262 202,250 C196,190 180,90 158,14 Z" '
                   'fill="%s" stroke="%s" stroke-width="6" stroke-linejoin="round"/>' % (c["bow"], darker(c["bow"], 0.65)))
        for x in (84, 120):
            out.append('<rect x="%d" y="160" width="22" height="84" rx="8" fill="%s" stroke="%s" stroke-width="4"/>'
                       % (x, "#F0F0FA", "#9A9AB0"))
            out.append('<path d="M%d,226 h30 c6,0 10,6 10,14 v14 h-40 Z" fill="%s" stroke="%s" stroke-width="4" '
                       'stroke-linejoin="round"/>' % (x - 4, c["shoes"], darker(c["shoes"], 0.6)))
        tunic = ("M110,8 C92,8 74,10 62,16 C54,40 56,70 66,96 C58,120 50,146 46,172 C80,182 140,182 174,172 "
                 "C170,146 162,120 154,96 C164,70 166,40 158,16 C146,10 128,8 110,8 Z")
        out.append('<path d="%s" fill="url(#d)" stroke="%s" stroke-width="8" stroke-linejoin="round"/>' % (tunic, rim))
        out.append('<rect x="62" y="92" width="96" height="14" rx="5" fill="%s" stroke="%s" stroke-width="3"/>'
                   % (GOLD, GOLD_RIM))
        out.append('<rect x="100" y="90" width="20" height="18" rx="3" fill="#FFF3D6" stroke="%s" stroke-width="3"/>' % GOLD_RIM)
        out.append('<path d="M110,18 v70 M110,112 v60" stroke="%s" stroke-width="4" opacity="0.8"/>' % GOLD)
    else:
        # Shoes peeping under a bell skirt.
        for x in (88, 132):
            out.append('<ellipse cx="%d" cy="256" rx="18" ry="10" fill="%s" stroke="%s" stroke-width="4"/>'
                       % (x, c["shoes"], darker(c["shoes"], 0.6)))
        dress = ("M110,8 C92,8 76,10 66,16 C60,40 64,70 76,96 C50,140 22,200 8,246 C60,262 160,262 212,246 "
                 "C198,200 170,140 144,96 C156,70 160,40 154,16 C144,10 128,8 110,8 Z")
        out.append('<path d="%s" fill="url(#d)" stroke="%s" stroke-width="8" stroke-linejoin="round"/>' % (dress, rim))
        # Folds of the skirt.
        for x0, x1 in ((94, 60), (110, 110), (126, 160)):
            out.append('<path d="M%d,110 Q%d,180 %d,248" fill="none" stroke="%s" stroke-width="4" opacity="0.35"/>'
                       % (x0, (x0 + x1) // 2, x1, rim))
        out.append('<path d="M76,96 Q110,106 144,96" fill="none" stroke="%s" stroke-width="6" stroke-linecap="round"/>'
                   % c["trim"])
        if style == "girl":
            # A white collar and a hem of lace.
            out.append('<path d="M84,12 Q110,40 136,12 Q124,26 110,28 Q96,26 84,12 Z" fill="#FFFFFF" stroke="#B8C8E0" '
                       'stroke-width="3" stroke-linejoin="round"/>')
            out.append('<path d="M14,240 C60,254 160,254 206,240" fill="none" stroke="#FFFFFF" stroke-width="6" '
                       'stroke-dasharray="8 6" stroke-linecap="round"/>')
        elif style == "apron":
            out.append('<path d="M80,100 C70,150 62,200 60,238 C90,246 130,246 160,238 C158,200 150,150 140,100 Z" '
                       'fill="%s" stroke="#D9A441" stroke-width="4" stroke-linejoin="round"/>' % c["trim"])
            out.append('<rect x="150" y="176" width="28" height="24" rx="4" fill="#C9A27A" stroke="%s" '
                       'stroke-width="3" transform="rotate(-12 164 188)"/>' % rim)
            out.append('<path d="M154,182 l20,-4 M156,192 l20,-4" stroke="%s" stroke-width="2" '
                       'stroke-dasharray="3 3"/>' % rim)
        elif style == "fairy":
            # Pumpkin-orange trim and a scatter of stars on the gown.
            out.append('<path d="M14,240 C60,254 160,254 206,240" fill="none" stroke="%s" stroke-width="8" '
                       'stroke-linecap="round"/>' % c["trim"])
            for x, y in ((70, 200), (150, 190), (110, 150), (48, 232), (176, 226)):
                out.append('<path d="M%d,%d l3,7 7,3 -7,3 -3,7 -3,-7 -7,-3 7,-3 Z" fill="#FFF3D6" opacity="0.9"/>'
                           % (x, y - 10))
    # The neck above the collar.
    out.insert(0, '<rect x="99" y="0" width="22" height="20" rx="6" fill="%s" stroke="%s" stroke-width="3"/>'
               % (SKIN, SKIN_RIM))
    # Gloss on the upper left.
    out.append('<ellipse cx="86" cy="52" rx="16" ry="30" fill="#FFFFFF" opacity="0.3"/>')
    return svg(w, h, defs, out)


def head(c):
    w, h = SIZES["Head"]
    defs = ['<radialGradient id="f" cx="0.4" cy="0.35" r="0.7"><stop offset="0" stop-color="#FFE6D2"/>'
            '<stop offset="1" stop-color="%s"/></radialGradient>' % SKIN,
            vgrad("h", c["hair_light"], c["hair"])]
    out = []
    # Ears, face.
    out.append('<ellipse cx="22" cy="104" rx="12" ry="16" fill="%s" stroke="%s" stroke-width="4"/>' % (SKIN, SKIN_RIM))
    out.append('<ellipse cx="148" cy="104" rx="12" ry="16" fill="%s" stroke="%s" stroke-width="4"/>' % (SKIN, SKIN_RIM))
    out.append('<ellipse cx="85" cy="104" rx="64" ry="68" fill="url(#f)" stroke="%s" stroke-width="6"/>' % SKIN_RIM)
    # Cheeks, nose, a smile.
    out.append('<ellipse cx="46" cy="124" rx="13" ry="8" fill="%s" opacity="0.45"/>' % CHEEK)
    out.append('<ellipse cx="124" cy="124" rx="13" ry="8" fill="%s" opacity="0.45"/>' % CHEEK)
    out.append('<path d="M82,112 q3,6 7,0" fill="none" stroke="%s" stroke-width="3" stroke-linecap="round"/>' % SKIN_RIM)
    out.append('<path d="M66,136 Q85,152 104,136" fill="none" stroke="#B0485E" stroke-width="5" stroke-linecap="round"/>')
    # Fringe.
    rim = c["hair_rim"]
    if c["hairdo"] == "short":
        fringe = "M22,86 C24,46 52,30 85,30 C118,30 146,46 148,86 C130,70 110,64 96,66 C80,58 50,62 22,86 Z"
    else:
        fringe = "M20,96 C18,50 50,28 85,28 C120,28 152,50 150,96 C136,74 118,62 104,60 C96,74 70,80 54,74 C42,80 30,88 20,96 Z"
    out.append('<path d="%s" fill="url(#h)" stroke="%s" stroke-width="6" stroke-linejoin="round"/>' % (fringe, rim))
    out.append('<ellipse cx="62" cy="46" rx="22" ry="9" fill="#FFFFFF" opacity="0.35"/>')
    hw = c["headwear"]
    if hw == "bow":
        b = c["bow"]
        out.append('<path d="M112,30 L92,14 C86,22 86,38 92,44 Z M112,30 L134,16 C140,24 140,40 132,46 Z" fill="%s" '
                   'stroke="%s" stroke-width="4" stroke-linejoin="round"/>' % (b, darker(b, 0.65)))
        out.append('<circle cx="112" cy="30" r="7" fill="%s" stroke="%s" stroke-width="3"/>' % (b, darker(b, 0.65)))
    elif hw == "scarf":
        b = c["bow"]
        out.append('<path d="M16,92 C14,40 48,10 85,10 C122,10 156,40 154,92 C140,62 116,46 85,46 C54,46 30,62 16,92 Z" '
                   'fill="%s" stroke="%s" stroke-width="5" stroke-linejoin="round"/>' % (b, darker(b, 0.65)))
        for x in (50, 85, 120):
            out.append('<circle cx="%d" cy="28" r="4" fill="#FFF3D6"/>' % x)
    elif hw == "crown":
        out.append('<path d="M44,40 L40,6 L62,24 L85,2 L108,24 L130,6 L126,40 Z" fill="%s" stroke="%s" stroke-width="5" '
                   'stroke-linejoin="round"/>' % (GOLD, GOLD_RIM))
        out.append('<circle cx="85" cy="28" r="6" fill="#EB3246" stroke="#A0202E" stroke-width="2"/>')
        out.append('<circle cx="60" cy="32" r="4" fill="#328CF0"/><circle cx="110" cy="32" r="4" fill="#328CF0"/>')
    elif hw == "tiara":
        out.append('<path d="M50,40 Q85,22 120,40" fill="none" stroke="%s" stroke-width="6" stroke-linecap="round"/>' % GOLD)
        out.append('<path d="M85,6 l6,14 14,3 -11,9 3,14 -12,-7 -12,7 3,-14 -11,-9 14,-3 Z" fill="%s" stroke="%s" '
                   'stroke-width="3" stroke-linejoin="round"/>' % (c["trim"], darker(c["trim"], 0.65)))
    return svg(w, h, defs, out)


def eyes(c):
    w, h = SIZES["Eyes"]
    out = []
    for x in (24, 71):
        out.append('<ellipse cx="%d" cy="18" rx="12" ry="14" fill="#FFFFFF" stroke="#3A2A30" stroke-width="2.5"/>' % x)
        out.append('<circle cx="%d" cy="19" r="8" fill="%s"/>' % (x, c["eyes"]))
        out.append('<circle cx="%d" cy="19" r="4" fill="#1E1418"/>' % x)
        out.append('<circle cx="%d" cy="15" r="2.5" fill="#FFFFFF"/>' % (x - 3))
    if c["style"] != "tunic":
        # Lashes.
        out.append('<path d="M13,9 l-7,-5 M82,9 l7,-5" stroke="#3A2A30" stroke-width="2.5" stroke-linecap="round"/>')
    return svg(w, h, [], out)


def arm(c, right):
    w, h = SIZES["ArmRight" if right else "ArmLeft"]
    rim = c["dress_rim"]
    defs = [vgrad("a", c["sleeve"], darker(c["sleeve"], 0.85))]
    out = []
    # Sleeve from the shoulder to the elbow, then the forearm and the hand.
    out.append('<rect x="10" y="66" width="22" height="48" rx="10" fill="%s" stroke="%s" stroke-width="3"/>'
               % (SKIN, SKIN_RIM))
    out.append('<path d="M4,16 C4,6 12,2 21,2 C30,2 38,6 38,16 L36,76 C30,82 12,82 6,76 Z" fill="url(#a)" stroke="%s" '
               'stroke-width="3" stroke-linejoin="round"/>' % rim)
    out.append('<path d="M6,72 Q21,82 36,72" fill="none" stroke="%s" stroke-width="4" stroke-linecap="round"/>' % c["trim"])
    out.append('<circle cx="21" cy="116" r="12" fill="%s" stroke="%s" stroke-width="3"/>' % (SKIN, SKIN_RIM))
    out.append('<ellipse cx="14" cy="20" rx="5" ry="12" fill="#FFFFFF" opacity="0.3"/>')
    if right and c["style"] == "fairy":
        # The wand in her hand.
        out.append('<path d="M21,104 L21,128" stroke="#7A5230" stroke-width="4" stroke-linecap="round"/>')
        out.append('<path d="M21,112 l3,7 7,1 -5,5 1,7 -6,-3 -6,3 1,-7 -5,-5 7,-1 Z" fill="%s" stroke="%s" '
                   'stroke-width="2" stroke-linejoin="round"/>' % (GOLD, GOLD_RIM))
    if c["style"] == "tunic":
        out.append('<rect x="6" y="62" width="30" height="10" rx="3" fill="%s" stroke="%s" stroke-width="2"/>'
                   % (GOLD, GOLD_RIM))
    return svg(w, h, defs, out)


def main():
    for name, c in CHARACTERS.items():
        parts = {"Shadow": shadow(c), "Hair": hair(c), "Body": body(c), "Head": head(c), "Eyes": eyes(c),
                 "ArmLeft": arm(c, False), "ArmRight": arm(c, True)}
        for part, doc in parts.items():
            doc.write(ART, "Characters/%s/%s" % (name, part))


if __name__ == "__main__":
    main()
