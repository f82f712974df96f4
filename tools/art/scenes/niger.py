"""Niger, market gardens: a flat Sahel plain of flat-roofed earth houses and acacias, where a
fenced co-operative garden is watered by a solar-pumped well."""
from diorama import (background, band, box, celebration, characters, cloud, emoji, fence, ground,
                     hill, house, market_stall, row, scatter, sky, solar_panel, sun)

H = 0.5


def build(project):
    scenery = sky("#86c6ee", "#f3ecd8", H) + sun(0.84, 0.84, 110, "#ffc94a") + [
        cloud("Cloud", 0.3, 0.86, 190, "b4"),
        hill("FarRise", 0.55, H, 700, 30, "#e2c898"),
        emoji("CamelFar", "🐪", 0.7, H - 0.01, 60, tint="#ffffffc0"),
    ] + ground(H, "#e6c28a", "#dcb477") + row(
        "Acacia", "🌳", [0.05, 0.44, 0.94], H - 0.03, 90, tint="#e8f0c8") + [
        house("HouseLeft", 0.14, 0.3, 150, 80, "#c98d5a", "#a86f42", flat=True, windows=2),
        house("HouseFar", 0.3, 0.4, 100, 56, "#d29b68", "#a86f42", flat=True, windows=0),
        emoji("Donkey", "🫏", 0.3, 0.08, 70),
        emoji("Jar", "🏺", 0.22, 0.28, 40),
        house("HouseNear", 0.07, 0.1, 130, 74, "#c48552", "#a86f42", flat=True, windows=1),
        emoji("MilletField", "🌾", 0.44, 0.4, 50),
        emoji("MilletMore", "🌾", 0.48, 0.41, 44),
        emoji("WaterCarrier", "🚶🏿‍♀️", 0.24, 0.12, 96),
        emoji("Goat", "🐐", 0.44, 0.02, 60),
    ] + scatter("Stone", [("🪨", 0.36, 0.22, 30), ("🌿", 0.16, 0.04, 36),
                          ("🪨", 0.03, 0.4, 30)])
    plot = (0.5, 0.98)
    phases = {
        1: [box("ShadeCloth", 0.4, 0.38, 130, 12, "#ed6265", "round", radius=6),
            box("ShadePost", 0.4, 0.28, 6, 60, "#8a6a4a", stand=True)],
        2: [band("Plot", plot[0], 0.06, plot[1], 0.36, "#c99a62", "roundedRect", radius=12)]
           + fence("Fence", plot[0], plot[1], 0.34, 9),
        3: [box("Well", 0.56, 0.2, 70, 26, "#6b4a2b", "circle"),
            box("WellRim", 0.56, 0.2, 84, 12, "#b8c0c8", "round", radius=6),
            emoji("Bucket", "🪣", 0.56, 0.22, 34)],
        4: [solar_panel("SolarPump", 0.6, 0.22, 80, 40)],
        5: [band(f"DripLine{i + 1}", 0.62, 0.1 + 0.07 * i, 0.96, 0.105 + 0.07 * i, "#46aeed")
            for i in range(3)],
        6: [box("Compost", 0.93, 0.36, 80, 40, "#6b4a2b", "circle"),
            emoji("Recycle", "♻️", 0.93, 0.38, 30)],
        7: row("Seedling", "🌱", [0.66, 0.72, 0.78], 0.24, 34),
        8: row("Potted", "🪴", [0.84, 0.9], 0.23, 40),
        9: row("Onion", "🧅", [0.66, 0.72], 0.155, 36)
           + row("Pepper", "🌶️", [0.8, 0.86], 0.155, 36),
        10: row("Tomato", "🍅", [0.66, 0.72, 0.78, 0.84, 0.9], 0.085, 36),
        11: [box("RackLeft", 0.3, 0.3, 6, 50, "#8a6a4a", stand=True),
             box("RackRight", 0.42, 0.3, 6, 50, "#8a6a4a", stand=True),
             box("RackTray", 0.36, 0.38, 140, 8, "#d4a566")]
            + row("DryingTomato", "🍅", [0.32, 0.36, 0.4], 0.385, 24),
        12: [house("StorageRoom", 0.07, 0.36, 100, 60, "#c98d5a", "#a86f42", flat=True,
                   windows=0),
             emoji("Crate", "📦", 0.12, 0.35, 34)],
        13: [market_stall("MarketStall", 0.2, 0.04)],
        14: [emoji("SavingsBox", "💰", 0.4, 0.05, 48)],
        15: row("Sunflower", "🌻", [0.6, 0.7, 0.8, 0.9], 0.02, 50),
    }
    done = celebration(0.72)
    cast = characters(project, [
        (0.33, 0.25), (0.97, 0.36), (0.5, 0.12), (0.66, 0.34), (0.7, 0.0),
        (0.84, 0.36), (0.74, 0.27), (0.9, 0.25), (0.58, 0.06), (0.94, 0.08),
        (0.47, 0.3), (0.06, 0.2), (0.31, 0.0), (0.44, 0.1), (0.82, 0.0)])
    return background(scenery, phases, done, cast)
