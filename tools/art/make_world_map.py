#!/usr/bin/python3
"""Draws the world map picture, assets/art/map/world.png: a stylised world from coarse
outlines of the land in longitude and latitude, with soft shading, coast lines and a sea
texture.

    /usr/bin/python3 tools/art/make_world_map.py [--out FILE]

Needs Pillow (Debian python3-pil). The picture covers the strip the game's map shows, 25 W to
135 E and 55 N to 25 S, in the same equirectangular projection as the country markers
(src/game/screens/map/WorldMapArt.cpp), so every marker stands on its country. It is written
at half the map's units (the game scales it up) to keep the file small.
"""
import argparse
import math
import pathlib
import random
import sys

from PIL import Image, ImageChops, ImageDraw, ImageFilter

sys.dont_write_bytecode = True

REPO = pathlib.Path(__file__).resolve().parent.parent.parent

WEST, EAST, NORTH, SOUTH = -25.0, 135.0, 55.0, -25.0
MAP_WIDTH, MAP_HEIGHT = 4200, 2100  # the map's units (kMapWidth, kMapHeight)
SCALE = 0.5  # picture pixels per map unit
SUPER = 2  # drawn this much larger, then reduced: smooth edges
MAX_BYTES = 1_500_000

# The game's palette (src/game/kit/look/Colours.cpp) and the map's sea (MapOceanColour).
SEA = (92, 158, 209)
SEA_DEEP = (70, 132, 190)
SEA_SHALLOW = (140, 196, 228)
LAND = (140, 189, 115)
LAND_LIGHT = (171, 210, 140)
LAND_DARK = (96, 146, 82)
DESERT = (226, 203, 146)
COAST = (64, 110, 70)
SURF = (236, 246, 252)

# Land as coarse outlines, (longitude, latitude) points in order. Outlines may leave the
# picture; the drawing clips them.
LAND_OUTLINES = {
    "Africa": [
        (-6, 36), (-1, 35.5), (3, 36.8), (10, 37.3), (11, 35), (10.5, 33.5), (15, 32),
        (20, 31), (20, 32.5), (23, 32.7), (25, 31.6), (29, 30.9), (32, 31.2), (34.2, 31.3),
        (32.5, 29.9), (33.6, 27.5), (35.5, 23.9), (37.2, 21), (38.5, 18), (39.7, 15.5),
        (41.6, 13.5), (43.3, 12.5), (44.5, 10.4), (47, 11.1), (51.2, 11.8), (51, 10.4),
        (49, 6), (47.5, 4), (44, 1), (41.5, -1.7), (39.7, -4.6), (39.3, -7), (40.4, -10.5),
        (40.5, -15), (37, -17.5), (35.3, -22), (35.5, -24), (32.8, -25.9), (32.5, -28.5),
        (30.9, -30.5), (27.5, -33.5), (22, -34.2), (18.5, -34), (18, -32), (17, -29),
        (15.2, -27), (14.5, -23), (12, -18), (11.8, -15), (13.6, -11.5), (12.3, -6),
        (9.5, -2), (9.5, 2.5), (9.8, 4), (8.5, 4.5), (6, 4.3), (4.5, 6.3), (1.5, 6.1),
        (-2, 4.8), (-7.5, 4.4), (-9.5, 5.5), (-11.5, 6.9), (-13.3, 9), (-15, 10.9),
        (-16.7, 12.5), (-17.3, 14.7), (-16.4, 19.6), (-17, 21), (-14.8, 25), (-13, 27.7),
        (-9.8, 29.8), (-9.5, 32.5), (-6.8, 34),
    ],
    "Madagascar": [
        (49.3, -12), (50.5, -15.5), (49.5, -17), (48, -22), (47, -25), (45, -25.3),
        (43.7, -22), (44.4, -19), (44, -17), (46.5, -15.7), (48, -13.5),
    ],
    # Europe and Asia in one outline: north round the top of the picture, down the Pacific
    # coast, round South-East Asia, India and Arabia, then back west along the Levant, Turkey,
    # the Black Sea and the Mediterranean shore.
    "Eurasia": [
        (-9, 37), (-8.9, 38.7), (-9.5, 40), (-8.9, 42.8), (-8, 43.7), (-1.8, 43.4),
        (-1.2, 46), (-2.5, 47.3), (-4.7, 48.5), (-1.5, 48.7), (1.5, 50), (4, 51.3), (5, 53),
        (8.5, 53.8), (8.6, 57), (10.5, 57.7), (10.5, 56), (12.5, 55.5), (14, 55.4),
        (18, 54.8), (21, 55), (21, 57), (24, 58), (28, 60), (40, 68), (60, 70), (80, 73),
        (100, 77), (130, 71), (142, 72), (142, 52), (140.5, 48), (135, 43.5), (131, 42.6),
        (129.5, 41), (129.4, 37), (129.3, 35.2), (126.5, 34.4), (126.2, 37), (124.7, 38),
        (125, 39.6), (121.5, 39), (121.5, 40.9), (119, 39.2), (118, 38), (119, 37),
        (122.5, 37.4), (120.7, 36), (119.5, 35), (120.8, 32), (121.9, 30.9), (121.5, 28.3),
        (119.6, 25.5), (117, 23.5), (113.5, 22.2), (110.5, 21), (109.8, 21.5), (108, 21.5),
        (106.5, 20.2), (105.7, 18.8), (106.6, 17.3), (108.8, 15.3), (109.3, 12.5),
        (109, 11.4), (107, 10.4), (105, 8.6), (104.8, 10.4), (103, 11.3), (102.5, 12.3),
        (100.9, 12.7), (100, 13.5), (99.2, 10.4), (99.8, 9.2), (100.3, 7), (101.5, 6.8),
        (103.4, 4.6), (103.4, 2.7), (104.2, 1.4), (103.5, 1.3), (101.3, 2.7), (100.3, 5),
        (100.4, 6.5), (98.3, 8), (98.5, 10.5), (98.6, 13.5), (97.7, 16.5), (97.2, 16.9),
        (96, 16.5), (94.3, 16), (94.5, 18.5), (93.5, 20), (92.2, 21.3), (91.8, 22.4),
        (90.5, 22), (89, 21.8), (87, 21.5), (86.5, 20), (84.8, 19.2), (82.4, 17),
        (80.3, 15.8), (80.1, 13.3), (79.8, 10.3), (78.9, 9), (77.5, 8), (76.5, 8.9),
        (75.5, 11.8), (74.7, 13.5), (73.4, 16), (72.8, 19), (72.6, 21.4), (72.9, 22.3),
        (70.3, 20.9), (69.1, 22.3), (70.5, 23), (68.5, 23.6), (67.2, 24.7), (66.6, 25.5),
        (64, 25.3), (61.5, 25.1), (57.3, 25.8), (56.4, 27), (54.8, 26.6), (52.5, 27.4),
        (50.5, 29.2), (48.9, 30.1), (48, 29.9), (48.4, 28.5), (49.5, 27), (50.2, 26),
        (50.8, 24.8), (51.6, 25.2), (51.6, 24.2), (54, 24.1), (56, 26), (56.4, 24.7),
        (57.8, 23.8), (59.8, 22.5), (58.6, 20.6), (57.8, 19), (55.3, 17.6), (52.2, 16),
        (49.5, 14.7), (45, 12.8), (43.5, 12.7), (42.8, 14.8), (42.7, 16.5), (40.8, 19.7),
        (39, 21.8), (38, 24), (36.5, 26), (35, 28), (34.6, 29.5), (34.2, 31.3),
        (34.9, 32.8), (35.5, 34.5), (35.9, 35.9), (36.2, 36.6), (34.6, 36.8), (32.5, 36.1),
        (30.5, 36.3), (28, 36.7), (26.3, 38.4), (26.5, 40), (29, 41.2), (31.2, 41.1),
        (35, 42), (38.3, 40.9), (41.5, 41.5), (41.7, 42.7), (39.9, 43.5), (37.5, 45),
        (38.5, 47.1), (35, 46.3), (33.6, 44.5), (32.5, 45.4), (31, 46.6), (30.2, 45.8),
        (29.6, 45), (28.6, 44), (27.9, 42.7), (28, 41.6), (26.3, 40.9), (24, 40.7),
        (22.9, 40.5), (23.5, 38), (22.2, 36.4), (21.2, 37.7), (20.2, 39.6), (19.4, 41.8),
        (18.5, 42.5), (15.5, 44), (13.8, 44.9), (13.7, 45.7), (12.3, 45.3), (12.4, 44.2),
        (13.7, 43.5), (16, 41.9), (18.5, 40.1), (17.2, 39.4), (16.6, 38.4), (15.6, 38),
        (16, 39.5), (15.7, 40), (14.3, 40.8), (12.2, 41.7), (10.5, 42.9), (10.1, 44),
        (8.7, 44.4), (6.6, 43.1), (4, 43.5), (3.2, 43), (3.2, 41.9), (0.9, 41), (0.2, 39.6),
        (-0.3, 38.5), (-0.7, 37.6), (-2.1, 36.7), (-4.4, 36.7), (-5.6, 36), (-6.4, 36.8),
        (-7.4, 37.2),
    ],
    "Scandinavia": [
        (5, 58), (7, 58), (10.5, 59.2), (12, 56), (13, 55.4), (14.5, 56), (16.5, 57.5),
        (18.5, 60), (20, 63), (25, 66), (20, 70), (10, 66), (5, 62),
    ],
    "Britain": [
        (-5.7, 50), (1.4, 51.2), (1.7, 52.7), (0, 53.5), (-1.5, 55), (-2, 56), (-3, 58.6),
        (-5, 58.6), (-6, 57), (-5, 55), (-3, 54.6), (-4.5, 53.3), (-4.5, 51.7),
    ],
    "Ireland": [(-10, 51.6), (-6.2, 52.2), (-6, 53.9), (-7.3, 55.3), (-10, 54.2)],
    "Sicily": [(12.4, 38.1), (15.6, 38.3), (15.1, 36.7)],
    "Sardinia": [(8.2, 39), (9.6, 39.2), (9.6, 41), (9.5, 43), (8.6, 42.5), (8.3, 40.9)],
    "Crete": [(23.5, 35.6), (26.3, 35.2), (24.5, 34.9)],
    "Cyprus": [(32.3, 34.7), (34.6, 35.6), (33.1, 35.3)],
    "SriLanka": [(79.8, 9.8), (81.2, 8.5), (81.8, 7), (81, 6), (80, 6.2), (79.7, 8)],
    "Taiwan": [(121, 25), (121.9, 25), (120.8, 22), (120.1, 23.5)],
    "Hainan": [(108.6, 19.2), (110.5, 20.1), (111, 19.6), (109.5, 18.2)],
    "Japan": [
        (129.7, 33.2), (130.9, 34), (132.5, 35.4), (135.5, 35.6), (136, 36.5), (139, 38),
        (140, 40), (141.5, 41.2), (142, 39), (140.8, 36), (140, 35), (137, 34.5),
        (135.5, 33.7), (135, 34.6), (133, 33.8), (131.8, 33.3), (131, 31.3), (130.2, 31.3),
    ],
    "Luzon": [
        (120.6, 18.5), (122.3, 18.4), (122.2, 16.2), (121.6, 14.2), (124, 13), (123.3, 13.9),
        (120.6, 14.3), (119.8, 16.4),
    ],
    "Visayas": [(122, 11.8), (125.5, 12.5), (125.9, 11), (124, 9.9), (122.5, 10.5)],
    "Mindanao": [(122, 7), (126.6, 7), (126.3, 9.3), (125.5, 9.8), (123.5, 8), (122, 8.2)],
    "Palawan": [(117.2, 8.4), (119.6, 11.4), (119.3, 11.8), (117, 8.9)],
    "Borneo": [
        (109, 1.8), (110, 1.7), (111.2, 2.6), (113, 3.2), (115.5, 5.2), (116.8, 7),
        (117.7, 5.9), (119.2, 5.2), (118.1, 4.3), (117.6, 3), (118.8, 1), (117.5, 0.5),
        (116.6, -1.5), (116.5, -3.3), (114.5, -3.7), (111.7, -3.2), (110.2, -2.9),
        (110.1, -1.7), (109, -0.5), (109.1, 1),
    ],
    "Sumatra": [
        (95.3, 5.6), (97.5, 5.2), (100.4, 2.2), (103.6, -0.9), (106, -3.3), (105.8, -5.8),
        (104.5, -5.9), (102.3, -4), (100.3, -1), (98.7, 1.7), (96, 4),
    ],
    "Java": [
        (105.2, -6.8), (106, -5.9), (108.3, -6.2), (111, -6.4), (112.6, -6.9), (114.5, -7.7),
        (114.4, -8.7), (111, -8.3), (106.4, -7.4),
    ],
    "Sumbawa": [(115.8, -8.3), (119, -8.2), (119, -8.9), (116, -8.9)],
    "Flores": [(119.8, -8.4), (123, -8.2), (122.8, -8.8), (119.9, -8.8)],
    "Timor": [(123.5, -10.2), (127.3, -8.4), (126, -8.6), (124, -9.6)],
    "Sulawesi": [
        (119.5, -5.5), (120.5, -5.6), (121, -4.5), (122, -4.8), (121.5, -2.5), (123.3, -1),
        (121.5, -1), (121, 0.5), (124.5, 0.5), (125.2, 1.6), (124, 1), (120.2, 0.8),
        (119.8, -0.7), (118.8, -2.8), (119.3, -3.5),
    ],
    "NewGuinea": [
        (131, -1.3), (134, -0.8), (135.2, -3.3), (138, -1.6), (141, -2.6), (145, -4.2),
        (147.5, -6.2), (147, -8), (150, -10.3), (146, -8.7), (143.5, -9), (141, -9.1),
        (139, -8.1), (138, -7.4), (138.5, -6.4), (135, -4.4), (132.8, -4), (132, -2.8),
        (133.2, -2.2), (132, -2.2),
    ],
    "Australia": [
        (113.5, -22), (114.2, -26.3), (115, -30), (115, -33.7), (117.5, -35), (123.5, -33.9),
        (129, -31.7), (134, -32.5), (138, -35.5), (140, -38), (146, -39), (150, -37.5),
        (153.5, -28), (153, -25), (149.5, -22), (146, -19), (145.3, -14.8), (143.5, -14),
        (142.5, -10.7), (141.6, -12.6), (141.5, -17), (140, -17.7), (135.5, -15),
        (136.8, -12.2), (132.5, -11.4), (130, -12.5), (129, -15), (126.5, -14), (124, -16.5),
        (122.2, -18), (121, -19.5), (116.7, -20.6), (113.9, -21.8),
    ],
}

# Water inside the land.
LAKE_OUTLINES = {
    "Caspian": [
        (47, 45), (49.5, 46.5), (53, 47), (53, 45), (51, 44.5), (51, 42), (53, 41.5),
        (53.9, 39.5), (53.8, 37.2), (51, 36.7), (49, 37.6), (49.5, 40.4), (47.5, 42.9),
    ],
    "Victoria": [(32, -0.3), (34, -0.3), (34.8, -1.5), (33.5, -3), (31.8, -2.5), (31.6, -1)],
}

# Dry land, tinted sand: the Sahara, Arabia and the Thar, the Gobi and inland Australia.
DESERT_OUTLINES = {
    "Sahara": [(-16, 27), (-5, 31), (10, 31), (30, 29), (34, 22), (34, 17), (15, 17),
               (0, 18), (-14, 19)],
    "Arabia": [(38, 28), (47, 28), (55, 22), (52, 17), (45, 17), (40, 22)],
    "Thar": [(62, 29), (70, 28), (73, 25), (69, 24), (63, 26)],
    "Gobi": [(88, 44), (100, 44), (112, 43), (110, 39), (98, 39), (90, 40)],
    "Outback": [(118, -22), (132, -20), (140, -25), (138, -31), (126, -29), (118, -27)],
}


def project(lon, lat):
    """The map's projection, in map units from the top-left (as the markers are placed)."""
    units_per_degree = MAP_WIDTH / (EAST - WEST)
    return (lon - WEST) * units_per_degree, (NORTH - lat) * units_per_degree


def to_pixels(points, factor):
    return [tuple(c * factor for c in project(lon, lat)) for lon, lat in points]


def mask_of(outlines, size, factor, blur=0):
    m = Image.new("L", size, 0)
    d = ImageDraw.Draw(m)
    for points in outlines.values():
        d.polygon(to_pixels(points, factor), fill=255)
    return m.filter(ImageFilter.GaussianBlur(blur)) if blur else m


def solid(size, colour):
    return Image.new("RGB", size, colour)


def sea_texture(size, factor, rng):
    """Deep-to-light sea with faint wave strokes and a faint grid of every 15 degrees."""
    w, h = size
    sea = Image.new("RGB", size)
    d = ImageDraw.Draw(sea)
    for y in range(h):  # a little lighter towards the equator
        t = 1 - abs((NORTH - y / factor / (MAP_WIDTH / (EAST - WEST))) - 10) / 60
        t = max(0.0, min(1.0, t))
        colour = tuple(round(a + (b - a) * t) for a, b in zip(SEA_DEEP, SEA))
        d.line([(0, y), (w, y)], fill=colour)
    strokes = Image.new("L", size, 0)
    s = ImageDraw.Draw(strokes)
    step = 70 * factor
    for row in range(int(h / step) + 2):
        for col in range(int(w / step) + 2):
            x = (col + (row % 2) * 0.5 + rng.uniform(-0.2, 0.2)) * step
            y = (row + rng.uniform(-0.2, 0.2)) * step
            length = rng.uniform(18, 34) * factor
            s.arc([x - length, y - length * 0.35, x + length, y + length * 0.35], 200, 340,
                  fill=70, width=max(1, round(3 * factor)))
    grid = ImageDraw.Draw(strokes)
    for lon in range(-15, 136, 15):
        x = project(lon, 0)[0] * factor
        grid.line([(x, 0), (x, h)], fill=38, width=max(1, round(2 * factor)))
    for lat in range(-15, 55, 15):
        y = project(0, lat)[1] * factor
        grid.line([(0, y), (w, y)], fill=38, width=max(1, round(2 * factor)))
    return Image.composite(solid(size, SURF), sea, strokes.filter(ImageFilter.GaussianBlur(factor)))


def draw(out_path):
    factor = SCALE * SUPER
    size = (round(MAP_WIDTH * factor), round(MAP_HEIGHT * factor))
    rng = random.Random(7)

    land = mask_of(LAND_OUTLINES, size, factor)
    lakes = mask_of(LAKE_OUTLINES, size, factor)
    land = ImageChops.subtract(land, lakes)

    picture = sea_texture(size, factor, rng)
    # Shallow water hugs the coasts.
    shallow = land.filter(ImageFilter.MaxFilter(9)).filter(ImageFilter.GaussianBlur(28 * factor))
    picture = Image.composite(solid(size, SEA_SHALLOW), picture, shallow.point(lambda v: v * 0.8))
    # A soft surf line just off the shore.
    ring = ImageChops.subtract(land.filter(ImageFilter.MaxFilter(13)), land)
    picture = Image.composite(solid(size, SURF), picture,
                              ring.filter(ImageFilter.GaussianBlur(3 * factor)).point(
                                  lambda v: v * 0.7))

    # Land: darker at the coast, lighter inland, with sand where it is dry.
    inland = land.filter(ImageFilter.GaussianBlur(40 * factor))
    ground = Image.composite(solid(size, LAND_LIGHT), solid(size, LAND), inland)
    edge = ImageChops.subtract(land, land.filter(ImageFilter.MinFilter(9)))
    ground = Image.composite(solid(size, LAND_DARK), ground,
                             edge.filter(ImageFilter.GaussianBlur(6 * factor)))
    dry = mask_of(DESERT_OUTLINES, size, factor, blur=45 * factor)
    ground = Image.composite(solid(size, DESERT), ground, dry.point(lambda v: v * 0.85))
    # A little mottling so the land is not flat.
    mottle = Image.effect_noise((size[0] // 40, size[1] // 40), 40).resize(
        size, Image.BICUBIC).filter(ImageFilter.GaussianBlur(6 * factor))
    ground = Image.composite(solid(size, LAND_DARK), ground, mottle.point(lambda v: max(0, v - 150)))
    picture = Image.composite(ground, picture, land)

    # The coast line.
    coast = ImageChops.subtract(land, land.filter(ImageFilter.MinFilter(5)))
    picture = Image.composite(solid(size, COAST), picture, coast.point(lambda v: v * 0.9))

    picture = picture.resize((round(MAP_WIDTH * SCALE), round(MAP_HEIGHT * SCALE)), Image.LANCZOS)
    picture = picture.quantize(colors=192, method=Image.Quantize.MEDIANCUT, dither=Image.Dither.NONE)
    out_path.parent.mkdir(parents=True, exist_ok=True)
    picture.save(out_path, optimize=True)
    written = out_path.stat().st_size
    if written > MAX_BYTES:
        print(f"{out_path} is {written} bytes, over {MAX_BYTES}", file=sys.stderr)
        return 1
    print(f"wrote {out_path} ({picture.width} x {picture.height}, {written} bytes)")
    return 0


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", type=pathlib.Path, default=REPO / "assets/art/map/world.png")
    args = parser.parse_args()
    return draw(args.out)


if __name__ == "__main__":
    sys.exit(main())
