"""Myanmar, village sanitation: a river village of stilt houses among palms and paddy, where
latrines, handwashing stations and rainwater jars bring a healthy village."""
from diorama import (background, band, board, box, celebration, characters, cloud, emoji, ground,
                     hill, market_stall, node, row, sacks, scatter, sky, stilt_house, sun, water)

H = 0.56


def latrine(name, x, y):
    return node(name, (x, y), size=(60, 80), pivot=(0.5, 0), children=[
        node("Walls", (0, 0), (1, 0.85), color="#c9a06a", shape="roundedRect", radius=5),
        node("Roof", (0.5, 0.85), size=(72, 14), color="#9aa5b1", shape="roundedRect", radius=4),
        node("Door", (0.5, 0), size=(28, 50), pivot=(0.5, 0), color="#7a5236",
             shape="roundedRect", radius=3),
    ])


def build(project):
    scenery = sky("#6ab7ec", "#e9f6ff", H) + sun(0.86, 0.86, 100) + [
        cloud("CloudLeft", 0.2, 0.86, 200),
        cloud("CloudRight", 0.56, 0.9, 150, "c8"),
        hill("HillLeft", 0.22, H, 440, 70, "#7eb98a"),
        hill("HillRight", 0.7, H, 500, 50, "#8cc596"),
    ] + water("River", 0, 0.45, 1, H, "#62b0d8", waves=3) + [
        emoji("RiverBoat", "🛶", 0.6, 0.47, 60),
    ] + ground(0.45, "#94cc6a", "#86c05c", path="#d6bf8e") + row(
        "Palm", "🌴", [0.04, 0.3, 0.96], 0.4, 110) + [
        stilt_house("HouseLeft", 0.14, 0.24, 130, 70, 40, "#c9a06a", "#8a5a3a"),
        stilt_house("HouseRight", 0.84, 0.26, 120, 66, 40, "#d9b37a", "#8a5a3a"),
        band("Paddy", 0.6, 0.04, 0.98, 0.14, "#b8e08a", "roundedRect", radius=8),
        emoji("Buffalo", "🐃", 0.72, 0.12, 70),
        emoji("Banana", "🌿", 0.46, 0.38, 50),
    ] + row("Rice", "🌾", [0.64, 0.82, 0.9, 0.97], 0.04, 36) + scatter(
        "Flower", [("🌺", 0.03, 0.2, 36), ("🐓", 0.4, 0.02, 44)])
    phases = {
        1: [emoji("Walkers", "🚶🏽", 0.42, 0.08, 70)],
        2: sacks("Bricks", 0.38, 0.32, 3, "🧱", 40),
        3: [emoji("Clipboard", "📋", 0.28, 0.12, 34)],
        4: [board("LatrinePlans", 0.6, 0.3, "📐", 80, 56)],
        5: [latrine("LatrineOne", 0.68, 0.3), latrine("LatrineTwo", 0.75, 0.3)],
        6: [box("WashStand", 0.55, 0.2, 70, 40, "#9aa5b1", "round", radius=5, stand=True),
            emoji("Soap", "🧼", 0.55, 0.25, 30)],
        7: row("Jar", "🏺", [0.22, 0.27], 0.1, 50),
        8: [emoji("FilterBucket", "🪣", 0.33, 0.2, 40)],
        9: [emoji("School", "🏫", 0.48, 0.3, 100)],
        10: [emoji("Bubbles", "🫧", 0.58, 0.28, 36)],
        11: [market_stall("CleanMarket", 0.9, 0.04, ("🥬", "🍌", "🥕"), 130)],
        12: [emoji("Bin", "🗑️", 0.8, 0.3, 40), emoji("Cart", "🛒", 0.86, 0.33, 40)],
        13: [emoji("Book", "📖", 0.12, 0.1, 34)],
        14: [emoji("Broom", "🧹", 0.38, 0.02, 40)],
        15: [emoji("Rainbow", "🌈", 0.45, 0.66, 150, tint="#ffffffd8"),
             emoji("Children", "🧒🏽", 0.62, 0.0, 76)],
    }
    done = celebration(0.55)
    cast = characters(project, [
        (0.5, 0.1), (0.44, 0.34), (0.26, 0.02), (0.64, 0.44), (0.82, 0.42),
        (0.6, 0.18), (0.18, 0.02), (0.36, 0.16), (0.44, 0.24), (0.64, 0.3),
        (0.78, 0.04), (0.94, 0.18), (0.06, 0.02), (0.3, 0.0), (0.56, 0.0)])
    return background(scenery, phases, done, cast)
