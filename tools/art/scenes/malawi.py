"""Malawi, school meals kitchen: a primary school by the lake, green hills behind, where a
kitchen, a garden and a water tank grow beside the classrooms."""
from diorama import (background, band, board, box, celebration, characters, cloud, emoji, family,
                     ground, hill, house, row, sacks, scatter, sky, sun, tank, water)

H = 0.56   # hills stand on the far lake shore
SHORE = 0.47


def build(project):
    scenery = sky("#6fb8ea", "#dff1ff", H) + sun(0.12, 0.86, 100) + [
        cloud("CloudLeft", 0.36, 0.86, 200),
        cloud("CloudRight", 0.75, 0.8, 150, "c8"),
        hill("HillFar", 0.3, H, 600, 80, "#8cc79a"),
        hill("HillNear", 0.78, H, 480, 110, "#6fb486"),
    ] + water("Lake", 0, SHORE, 1, H, "#5fb3e0", waves=3) + [
        emoji("Canoe", "🛶", 0.82, SHORE + 0.02, 60),
    ] + ground(SHORE, "#9ccf6a", "#8bc35c", path="#d9c08a") + row(
        "Tree", "🌳", [0.04, 0.95], SHORE - 0.03, 120) + [
        house("School", 0.2, 0.26, 220, 90, "#e6c9a0", "#9aa5b1", windows=2),
        emoji("MangoTree", "🌳", 0.37, 0.3, 130),
        box("Flagpole", 0.3, 0.26, 5, 120, "#545e70", stand=True),
        emoji("Kids", "🧒🏿", 0.08, 0.08, 80),
        emoji("Chicken", "🐓", 0.9, 0.06, 60),
    ] + scatter("Flower", [("🌼", 0.03, 0.02, 34), ("🌿", 0.47, 0.3, 40),
                           ("🌼", 0.35, 0.02, 30), ("🪨", 0.99, 0.3, 36)])
    kitchen = house("Kitchen", 0.6, 0.26, 200, 88, "#d98a5a", "#9aa5b1", windows=2)
    phases = {
        1: family("Parents", "🏿", 0.4, 0.12, 90),
        2: [board("KitchenPlans", 0.5, 0.42, "📐", 90, 60)],
        3: [kitchen],
        4: [box("Chimney", 0.68, 0.5, 18, 46, "#7a5236"),
            emoji("Smoke", "💨", 0.7, 0.56, 44),
            emoji("Stove", "🔥", 0.6, 0.27, 40)],
        5: [band("GardenBed", 0.74, 0.06, 0.98, 0.16, "#8a6a4a", "roundedRect", radius=10)]
           + row("Seedling", "🌱", [0.77, 0.82, 0.87, 0.92, 0.96], 0.08, 40),
        6: sacks("Maize", 0.47, 0.26, 3, "🌽", 44),
        7: [emoji("Pan", "🍳", 0.56, 0.2, 44)],
        8: [box("ServingTable", 0.58, 0.1, 150, 12, "#8a6a4a", "round", radius=6, stand=True)]
           + row("Bowl", "🥣", [0.54, 0.58, 0.62], 0.12, 40),
        9: [tank("WaterTank", 0.78, 0.26, 70, 80, legs=50),
            emoji("Tap", "🚰", 0.78, 0.26, 40)],
        10: [box("WashBar", 0.3, 0.1, 120, 10, "#9aa5b1", stand=True),
             emoji("Soap", "🧼", 0.3, 0.14, 40)],
        11: [house("FoodStore", 0.9, 0.3, 110, 70, "#e6c9a0", "#545e70", windows=0),
             emoji("Boxes", "📦", 0.84, 0.29, 40)],
        12: row("Greens", "🥬", [0.77, 0.84, 0.91, 0.97], 0.1, 44),
        13: [board("LessonBoard", 0.12, 0.3, "📚", 80, 56)],
        14: [emoji("OxCart", "🐂", 0.95, 0.36, 70),
             emoji("Handshake", "🤝", 0.88, 0.42, 44)],
        15: [emoji("Stew", "🍲", 0.5, 0.06, 56)]
            + row("Pupils", "👧🏿", [0.66, 0.71], 0.02, 70),
    }
    spans = [((2, 3), [box("Foundation", 0.6, 0.25, 210, 14, "#b8c0c8", stand=True)]
              + sacks("Bricks", 0.68, 0.27, 2, "🧱", 46)),
             ((3, 4), [box("Scaffold", 0.49, 0.26, 8, 110, "#d4a566", stand=True),
                       box("ScaffoldRight", 0.71, 0.26, 8, 110, "#d4a566", stand=True)])]
    done = celebration(0.6, extra=[emoji("Sunflower", "🌻", 0.45, 0.27, 50)])
    cast = characters(project, [
        (0.3, 0.02), (0.42, 0.36), (0.72, 0.17), (0.66, 0.16), (0.8, 0.15),
        (0.44, 0.22), (0.5, 0.12), (0.43, 0.02), (0.86, 0.18), (0.22, 0.08),
        (0.92, 0.18), (0.97, 0.02), (0.05, 0.22), (0.84, 0.36), (0.58, 0.0)])
    return background(scenery, phases, done, cast, spans)
