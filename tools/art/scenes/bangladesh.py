"""Bangladesh, cyclone shelters: flat delta country of rice fields, a river with boats and
palm-fringed homesteads, where a raised shelter grows on its earthen mound."""
from diorama import (background, band, board, box, celebration, characters, cloud, emoji, family,
                     ground, node, row, sky, solar_panel, sun, tank, water)

H = 0.52
RIVER = 0.44


def shelter_body(x, y):
    return node("ShelterBody", (x, y), size=(280, 80), pivot=(0.5, 0), children=[
        node("Walls", (0, 0), (1, 1), color="#f2ede4", shape="roundedRect", radius=6),
        node("Stripe", (0, 0.0), (1, 0.12), color="#46aeed", shape="rect"),
        node("Roof", (0.5, 1), size=(300, 16), color="#9aa5b1", shape="roundedRect", radius=5),
    ] + [node(f"Window{i + 1}", (0.14 + 0.24 * i, 0.55), size=(36, 28), color="#bde6ff",
              shape="roundedRect", radius=4) for i in range(4)])


def build(project):
    scenery = sky("#78bdea", "#e6f5ff", H) + sun(0.8, 0.86, 100) + [
        cloud("CloudLeft", 0.18, 0.84, 220),
        cloud("CloudRight", 0.56, 0.9, 170, "c8"),
    ] + row("FarPalm", "🌴", [0.06, 0.14, 0.78, 0.9, 0.97], H - 0.01, 70, tint="#ffffffb4") + [
        band("FarFields", 0, RIVER, 1, H, "#a9d67a"),
    ] + water("River", 0, RIVER - 0.07, 1, RIVER, "#6cb8d9", waves=3) + [
        emoji("Boat", "⛵", 0.2, RIVER - 0.06, 64),
    ] + ground(RIVER - 0.07, "#8fcb5e", "#7fbf52") + [
        band("Paddy", 0.66, 0.05, 0.98, 0.2, "#b8e08a", "roundedRect", radius=8),
    ] + row("Rice", "🌾", [0.7, 0.76, 0.82, 0.88, 0.94], 0.07, 44) + [
        emoji("Homestead", "🛖", 0.1, 0.2, 110),
        emoji("BananaTree", "🌴", 0.2, 0.22, 110),
        emoji("Cow", "🐄", 0.36, 0.05, 80),
        emoji("Ducks", "🦆", 0.55, 0.3, 40),
    ]
    x = 0.52
    phases = {
        1: [board("CommunityMap", 0.3, 0.26, "🗺️", 90, 60)],
        2: [box("Mound", x, 0.22, 380, 70, "#b08a5a", "round", radius=30)],
        3: [box(f"Pillar{i + 1}", x + dx, 0.27, 16, 60, "#9aa5b1", stand=True)
            for i, dx in enumerate((-0.11, -0.04, 0.04, 0.11))],
        4: [shelter_body(x, 0.37)],
        5: [solar_panel("SolarLight", x + 0.11, 0.5, 60, 20),
            emoji("Lamp", "💡", x - 0.12, 0.5, 30)],
        6: [tank("RainTank", x + 0.2, 0.27, 60, 70),
            box("Downpipe", x + 0.16, 0.37, 6, 80, "#545e70", stand=True)],
        7: [box("ToiletBlock", x - 0.19, 0.27, 70, 60, "#e6c9a0", "round", radius=6, stand=True),
            emoji("Shower", "🚿", x - 0.19, 0.3, 36)],
        8: [emoji("FirstAid", "🩹", x - 0.06, 0.41, 34)],
        9: [box("AnimalDeck", 0.9, 0.26, 150, 12, "#8a6a4a", stand=True),
            box("DeckPostLeft", 0.84, 0.22, 8, 40, "#6b4a2b", stand=True),
            box("DeckPostRight", 0.96, 0.22, 8, 40, "#6b4a2b", stand=True),
            emoji("Goat", "🐐", 0.88, 0.28, 54)],
        10: [box("RadioMast", x + 0.05, 0.55, 6, 90, "#545e70", stand=True),
             emoji("Radio", "📻", x + 0.02, 0.41, 34)],
        11: [emoji("Megaphone", "📣", 0.3, 0.1, 44),
             box("DrillFlag", 0.34, 0.1, 5, 70, "#545e70", stand=True),
             box("DrillFlagCloth", 0.36, 0.19, 36, 22, "#ed6265")],
        12: [band("RaisedPath", 0.0, 0.16, 0.4, 0.19, "#c9a46a", "roundedRect", radius=6),
             emoji("Compass", "🧭", 0.05, 0.2, 36)],
        13: [box("Ramp", x - 0.25, 0.26, 150, 12, "#b8c0c8", rotation=18),
             emoji("Access", "♿", x - 0.31, 0.28, 34)],
        14: [emoji("School", "🏫", 0.95, 0.38, 90),
             emoji("Backpack", "🎒", 0.6, 0.06, 40)],
        15: [emoji("ReadyTick", "✅", x, 0.56, 50),
             ] + family("Family", "🏾", 0.44, 0.02, 96),
    }
    done = celebration(x, y=0.9)
    cast = characters(project, [
        (0.22, 0.27), (0.36, 0.3), (x - 0.08, 0.12), (x + 0.06, 0.12), (x + 0.26, 0.4),
        (x + 0.29, 0.25), (x - 0.27, 0.36), (x - 0.02, 0.45), (0.8, 0.22), (x + 0.14, 0.12),
        (0.26, 0.06), (0.1, 0.1), (x - 0.37, 0.16), (0.9, 0.05), (0.58, 0.0)])
    return background(scenery, phases, done, cast)
