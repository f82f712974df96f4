"""Syria, community bakery: a neighbourhood of flat-roofed stone houses among olive trees on
low hills, where a bakery is repaired and bakes bread every morning."""
from diorama import (background, band, board, box, celebration, characters, cloud, emoji, ground,
                     hill, house, node, row, sacks, scatter, sky, solar_panel, sun)

H = 0.54


def bakery(x, y):
    return node("Bakery", (x, y), size=(280, 120), pivot=(0.5, 0), children=[
        node("Walls", (0, 0), (1, 1), color="#efe2c8", shape="roundedRect", radius=5),
        node("Arch", (0.5, 0), size=(70, 80), pivot=(0.5, 0), color="#8a5a3a",
             shape="roundedRect", radius=35),
    ] + [node(f"Window{i + 1}", (fx, 0.45), size=(44, 36), color="#bde6ff",
              shape="roundedRect", radius=18) for i, fx in enumerate((0.16, 0.84))])


def build(project):
    stone = ("#e6d8bd", "#dccba9", "#e9dcc4")
    scenery = sky("#73b9ea", "#f1ead8", H) + sun(0.14, 0.86, 90, "#ffd66b") + [
        cloud("Cloud", 0.6, 0.88, 180, "c8"),
        hill("HillLeft", 0.24, H, 520, 60, "#b9c48f"),
        hill("HillRight", 0.74, H, 540, 80, "#a9bb82"),
    ] + row("FarOlive", "🌳", [0.12, 0.4, 0.6, 0.9], H - 0.02, 60, tint="#e8f0d8") + ground(
        H, "#d9cba6", "#cdbd96", path="#e6dcc0") + [
        house("HouseFarLeft", 0.06, H - 0.1, 100, 70, stone[0], "#cbb892", flat=True),
        house("HouseFar", 0.2, H - 0.08, 90, 60, stone[1], "#cbb892", flat=True),
        house("HouseFarRight", 0.92, H - 0.1, 110, 76, stone[2], "#cbb892", flat=True),
        house("HouseNearLeft", 0.12, 0.12, 160, 110, stone[2], "#cbb892", flat=True),
        emoji("Olive", "🌳", 0.3, 0.26, 110),
        emoji("OliveRight", "🌳", 0.95, 0.08, 110),
        emoji("Jasmine", "🌼", 0.04, 0.02, 34),
        emoji("Cat", "🐈", 0.24, 0.06, 44),
    ] + scatter("Pot", [("🪴", 0.2, 0.12, 40), ("🪴", 0.86, 0.3, 36)])
    x = 0.58
    phases = {
        1: [bakery(x, 0.26), emoji("Survey", "📋", 0.36, 0.12, 36)],
        2: [box("Awning", x, 0.26 + 0.74 * 120 / 600, 300, 18, "#ed6265", "round", radius=6),
            box("AwningShade", x, 0.26 + 0.72 * 120 / 600, 300, 5, "#d45254"),
            emoji("Hammer", "🔨", x + 0.16, 0.27, 34)],
        3: [box("PoleLeft", 0.32, 0.3, 6, 160, "#8a6a4a", stand=True),
            band("Wire", 0.32, 0.555, x - 0.12, 0.559, "#3c4758"),
            emoji("Plug", "🔌", x - 0.11, 0.49, 26)],
        4: [box("WaterPipe", x + 0.16, 0.27, 8, 60, "#9aa5b1", stand=True),
            emoji("Tap", "🚰", x + 0.16, 0.36, 30)],
        5: [box("OvenGlow", x, 0.27, 50, 40, "#fc8a39", "round", radius=14, stand=True),
            emoji("Fire", "🔥", x, 0.27, 34)],
        6: [emoji("Mixer", "⚙️", x - 0.1, 0.33, 30)],
        7: sacks("Flour", 0.8, 0.26, 2, "🌾", 40),
        8: [board("Training", 0.42, 0.3, "🎓", 70, 50)],
        9: [box("BreadRack", x + 0.22, 0.14, 80, 10, "#8a6a4a", stand=True),
            emoji("Loaf", "🍞", x + 0.22, 0.16, 36)],
        10: [solar_panel("RoofSolar", x - 0.06, 0.46, 70, 14),
             solar_panel("RoofSolarMore", x + 0.05, 0.46, 70, 14)],
        11: [emoji("Bike", "🚲", 0.8, 0.04, 80)],
        12: [emoji("Soap", "🧼", x + 0.1, 0.33, 28)],
        13: [box("Counter", x - 0.22, 0.12, 90, 30, "#a8784a", "round", radius=5, stand=True),
             emoji("Croissant", "🥐", x - 0.22, 0.17, 34)],
        14: [emoji("Briefcase", "💼", 0.46, 0.04, 40)],
        15: [emoji("Baguette", "🥖", x, 0.48, 40),
             emoji("Neighbours", "👫🏼", 0.62, 0.0, 86)],
    }
    spans = [((1, 3), [box("ScaffoldLeft", x - 0.14, 0.26, 8, 140, "#d4a566", stand=True),
                       box("ScaffoldRight", x + 0.14, 0.26, 8, 140, "#d4a566", stand=True),
                       box("ScaffoldBoard", x, 0.44, 320, 8, "#d4a566")])]
    done = celebration(x)
    cast = characters(project, [
        (0.4, 0.18), (x + 0.22, 0.26), (0.28, 0.02), (x + 0.28, 0.32), (x - 0.04, 0.12),
        (x - 0.18, 0.24), (0.86, 0.24), (0.44, 0.04), (x + 0.1, 0.12), (x + 0.15, 0.46),
        (0.74, 0.14), (x + 0.32, 0.1), (x - 0.3, 0.14), (0.52, 0.0), (0.7, 0.0)])
    return background(scenery, phases, done, cast, spans)
