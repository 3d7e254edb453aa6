#!/usr/bin/env python3
"""Writes the endless map's data files (content/EndlessSaga*.json): the map size, the
background pieces and the 710 level markers along a winding road. Deterministic."""
import json
import math
import os
import sys

LEVELS = 710
STEP = 2.4            # road length between two markers, vertically
MARGIN = 6.0          # map units below the first and above the last marker
WIDTH = 20.48
BAND = 48.0           # height of one ground band
SWING = 5.0           # half width of the road's swing: as narrow as the story chapters' paths,
                      # so the road keeps clear of the bar's side columns
HEIGHT = LEVELS * STEP + 2 * MARGIN


def v(x, y, z=0.0):
    return {"x": round(x, 3), "y": round(y, 3), "z": round(z, 3)}


def road_x(i):
    return SWING * math.sin(i * 2 * math.pi / 13.0)


def marker(i):
    return (road_x(i), -HEIGHT / 2 + MARGIN + i * STEP)


def main(out):
    params = {"Items": [{"zoomMin": 1.0, "zoomMax": 2.0, "zoomLevel": 1.0, "zoomSensitivity": 1.0,
                         "mapWidth": WIDTH, "mapHeight": round(HEIGHT, 3),
                         "chapterLevelsOffset": 0.0, "backGroundOffset": 0.0}]}
    levels = []
    for i in range(LEVELS):
        x, y = marker(i)
        levels.append({"position": v(x, y, -0.2), "rotation": v(0, 0, 0), "scale": v(1, 1, 1),
                       "levelNum": i + 1, "levelNumText": str(i + 1)})

    pieces = []
    bands = int(math.ceil(HEIGHT / BAND))
    for b in range(bands):
        y = -HEIGHT / 2 + BAND * (b + 0.5)
        pieces.append({"spriteName": "Ground%d" % (b % 4), "position": v(0, y, 1.0), "rotation": v(0, 0, 0),
                       "scale": v(WIDTH + 0.4, BAND + 0.4, 1), "orderInLayer": -100})
    for i in range(LEVELS - 1):
        (x0, y0), (x1, y1) = marker(i), marker(i + 1)
        length = math.hypot(x1 - x0, y1 - y0)
        angle = math.degrees(math.atan2(y1 - y0, x1 - x0))
        pieces.append({"spriteName": "Road", "position": v((x0 + x1) / 2, (y0 + y1) / 2, 0.5),
                       "rotation": v(0, 0, angle), "scale": v(length + 0.6, 0.9, 1), "orderInLayer": -80})
    # Scenery beside the road, never on it.
    seed = 12345
    kinds = ["Tree", "Tree", "Bush", "Flower", "Rock", "Pond"]
    count = int(HEIGHT / 2.2)
    placed = 0
    tries = 0
    while placed < count and tries < count * 20:
        tries += 1
        seed = (seed * 1103515245 + 12345) % 2147483648
        fx = seed / 2147483648.0
        seed = (seed * 1103515245 + 12345) % 2147483648
        fy = seed / 2147483648.0
        seed = (seed * 1103515245 + 12345) % 2147483648
        kind = kinds[seed % len(kinds)]
        x = (fx - 0.5) * (WIDTH - 1.5)
        y = -HEIGHT / 2 + 1 + fy * (HEIGHT - 2)
        i = (y + HEIGHT / 2 - MARGIN) / STEP
        if abs(x - SWING * math.sin(i * 2 * math.pi / 13.0)) < 2.6:
            continue
        s = 1.0 + (seed % 7) * 0.12
        pieces.append({"spriteName": kind, "flipx": bool(seed % 2), "position": v(x, y, 0.8),
                       "rotation": v(0, 0, 0), "scale": v(s, s, 1), "orderInLayer": -60 + (seed % 3)})
        placed += 1

    for name, data in (("EndlessSagaMapParams", params), ("EndlessSaga", {"Items": pieces}),
                       ("EndlessSagaLevels", {"Items": levels})):
        with open(os.path.join(out, name + ".json"), "w") as f:
            json.dump(data, f, separators=(",", ":"))
            f.write("\n")


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..", "content"))
