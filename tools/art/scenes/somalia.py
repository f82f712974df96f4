"""Somalia, nutrition centre: red-earth savannah with acacias, camels and goats, where a
white-walled centre with blue trim opens and gathers mothers, gardens and goats."""
from diorama import (background, box, celebration, characters, cloud, emoji, fence, ground, hill,
                     house, node, row, sacks, scatter, sky, sun, tank)

H = 0.5


def build(project):
    scenery = sky("#6cbaf0", "#eaf6ff", H) + sun(0.12, 0.84, 100, "#ffcf5a") + [
        cloud("Cloud", 0.66, 0.88, 180, "c0"),
        hill("RidgeLeft", 0.24, H, 480, 34, "#d9a47a"),
        hill("RidgeRight", 0.8, H, 380, 26, "#d3a07a"),
    ] + row("Acacia", "🌳", [0.06, 0.5, 0.96], H - 0.03, 96, tint="#eef0c0") + [
        emoji("CamelFar", "🐪", 0.36, H - 0.02, 60, tint="#ffffffc0"),
    ] + ground(H, "#d9946a", "#cf8a5e", path="#e3b07f") + [
        emoji("Hut", "🛖", 0.1, 0.3, 110),
        emoji("HutSmall", "🛖", 0.22, 0.36, 80),
        emoji("Goat", "🐐", 0.33, 0.06, 64),
        emoji("Camel", "🐪", 0.06, 0.04, 100),
        emoji("AcaciaNear", "🌳", 0.5, 0.24, 110),
        emoji("HutNear", "🛖", 0.96, 0.38, 80),
    ] + scatter("Stone", [("🪨", 0.4, 0.3, 30), ("🌿", 0.24, 0.02, 36),
                          ("🪨", 0.86, 0.02, 26)])
    x = 0.68
    centre = node("Centre", (x, 0.3), size=(280, 100), pivot=(0.5, 0), children=[
        node("Walls", (0, 0), (1, 1), color="#f6f2ea", shape="roundedRect", radius=6),
        node("Trim", (0, 0.86), (1, 1), color="#46aeed", shape="rect"),
        node("Door", (0.5, 0), size=(40, 56), pivot=(0.5, 0), color="#2794d7",
             shape="roundedRect", radius=4),
    ] + [node(f"Window{i + 1}", (fx, 0.52), size=(34, 26), color="#bde6ff",
              shape="roundedRect", radius=4) for i, fx in enumerate((0.14, 0.32, 0.68, 0.86))])
    phases = {
        1: [box("Mat", 0.38, 0.3, 140, 16, "#edb04a", "round", radius=8),
            emoji("Elders", "👴🏿", 0.42, 0.31, 70)],
        2: [emoji("Clipboard", "📋", 0.5, 0.3, 40)],
        3: [box("HeightBoard", 0.52, 0.1, 12, 100, "#feb935", stand=True),
            emoji("Ruler", "📏", 0.555, 0.12, 34)],
        4: [centre],
        5: sacks("PeanutPaste", x - 0.06, 0.3, 2, "🥜", 34),
        6: [tank("WaterPoint", 0.92, 0.3, 60, 70, legs=30),
            emoji("WaterTap", "🚰", 0.92, 0.3, 34)],
        7: [emoji("CookingPot", "🍲", 0.55, 0.23, 44)],
        8: [emoji("Vitamins", "💊", x + 0.08, 0.45, 30)],
        9: fence("GoatPen", 0.02, 0.26, 0.1, 6) + [emoji("PenGoat", "🐐", 0.12, 0.11, 56)],
        10: [box("ShadeAwning", 0.35, 0.2, 170, 10, "#0ac8af", "round", radius=5),
             emoji("Mothers", "🧕🏿", 0.32, 0.08, 70)],
        11: row("Carrot", "🥕", [0.72, 0.77, 0.82, 0.87], 0.18, 34),
        12: [emoji("Walker", "🚶🏿‍♀️", 0.17, 0.3, 60)],
        13: [emoji("Records", "🗂️", x + 0.1, 0.34, 32)],
        14: [house("FoodBank", 0.93, 0.12, 110, 70, "#e8c9a0", "#9aa5b1", windows=0)]
            + sacks("Grain", 0.93, 0.1, 2, "🌾", 36),
        15: [emoji("Star", "🌟", x, 0.56, 44),
             emoji("Children", "👧🏿", 0.62, 0.0, 80),
             emoji("ChildrenMore", "🧒🏿", 0.68, 0.0, 76)],
    }
    done = celebration(x)
    cast = characters(project, [
        (0.45, 0.22), (0.56, 0.32), (0.47, 0.06), (x + 0.0, 0.16), (x - 0.14, 0.26),
        (0.86, 0.18), (0.58, 0.12), (x + 0.15, 0.38), (0.2, 0.02), (0.26, 0.1),
        (0.78, 0.06), (0.04, 0.3), (x + 0.2, 0.22), (0.9, 0.0), (0.76, 0.28)])
    return background(scenery, phases, done, cast)
