"""Gaza, clean water plant: a coastal town of flat-roofed houses, palms and olive trees by
the sea, where a solar-powered desalination plant grows and fills the water trucks."""
from diorama import (background, band, board, box, celebration, characters, cloud, emoji, ground,
                     house, node, scatter, sky, solar_panel, sun, tank, water)

H = 0.56
SHORE = 0.46


def plant(x, y):
    return node("Plant", (x, y), size=(250, 130), pivot=(0.5, 0), children=[
        node("Walls", (0, 0), (1, 1), color="#e9eef2", shape="roundedRect", radius=6),
        node("Stripe", (0, 0.7), (1, 0.78), color="#46aeed", shape="rect"),
        node("Door", (0.3, 0), size=(40, 56), pivot=(0.5, 0), color="#545e70",
             shape="roundedRect", radius=4),
        node("Window", (0.72, 0.45), size=(60, 30), color="#bde6ff", shape="roundedRect",
             radius=4),
    ])


def build(project):
    scenery = sky("#62b2ec", "#e6f5ff", H) + sun(0.86, 0.86, 90) + [
        cloud("CloudLeft", 0.2, 0.86, 190),
        cloud("CloudRight", 0.58, 0.9, 150, "c8"),
    ] + water("Sea", 0, SHORE, 1, H, "#3f9fd6", waves=4) + [
        emoji("FishingBoat", "⛵", 0.12, SHORE + 0.02, 56),
        band("Beach", 0, SHORE - 0.05, 1, SHORE, "#f2deb0"),
    ] + ground(SHORE - 0.05, "#d8cca8", "#ccbf98", path="#e6dcc0") + [
        house("HouseLeft", 0.07, 0.2, 110, 90, "#ece2cf", "#d4c3a6", flat=True),
        house("HouseLeftBack", 0.19, 0.3, 90, 70, "#e4d8c2", "#d4c3a6", flat=True),
        house("HouseRight", 0.93, 0.22, 110, 96, "#ece2cf", "#d4c3a6", flat=True),
        emoji("Palm", "🌴", 0.28, 0.3, 110),
        emoji("Olive", "🌳", 0.82, 0.3, 90),
        emoji("BeachBoat", "🛶", 0.4, SHORE - 0.05, 66),
        emoji("PalmRight", "🌴", 0.98, 0.36, 100),
        house("HouseNear", 0.14, 0.02, 140, 100, "#e9dfcc", "#d4c3a6", flat=True),
        emoji("OliveNear", "🌳", 0.3, 0.06, 90),
    ] + scatter("Flower", [("🌼", 0.46, 0.04, 30), ("🐚", 0.7, SHORE - 0.045, 26)])
    x = 0.56
    phases = {
        1: [box("LabTable", 0.36, 0.12, 90, 10, "#a8784a", stand=True),
            emoji("TestTube", "🧪", 0.36, 0.14, 34)],
        2: [board("PlantDesign", 0.4, 0.28, "📐", 80, 56)],
        3: [solar_panel(f"SolarField{i + 1}", 0.64 + 0.08 * i, 0.41, 66, 12) for i in range(3)],
        4: [band("IntakePipe", 0.5, 0.33, 0.52, SHORE + 0.02, "#9aa5b1")],
        5: [tank("SandFilter", x - 0.08, 0.26, 50, 60, "#e3c08a", "#c99a62")],
        6: [plant(x + 0.03, 0.18), emoji("Factory", "🏭", x + 0.1, 0.4, 40)],
        7: [tank("StorageTank", x + 0.2, 0.2, 70, 90)],
        8: [emoji("Microscope", "🔬", x + 0.0, 0.32, 30)],
        9: [box("FillingArm", x + 0.2, 0.12, 8, 60, "#545e70", stand=True),
            emoji("Tap", "🚰", x + 0.22, 0.17, 34)],
        10: [emoji("WaterTruck", "🚚", 0.86, 0.06, 110)],
        11: [emoji("Fountain", "⛲", 0.18, 0.06, 70)],
        12: [emoji("Hospital", "🏥", 0.08, 0.36, 80)],
        13: [emoji("Wrench", "🔧", x - 0.02, 0.12, 34)],
        14: [emoji("HygieneKit", "🧼", 0.3, 0.04, 34), emoji("KitBox", "📦", 0.34, 0.04, 34)],
        15: [emoji("Drop", "💧", x + 0.04, 0.5, 40),
             emoji("Neighbours", "👫🏽", 0.46, 0.0, 86)],
    }
    done = celebration(x)
    cast = characters(project, [
        (0.4, 0.02), (0.32, 0.28), (0.6, 0.42), (0.46, 0.2), (x - 0.16, 0.2),
        (x - 0.04, 0.08), (x + 0.3, 0.2), (x + 0.1, 0.06), (x + 0.2, 0.0), (0.96, 0.04),
        (0.24, 0.02), (0.14, 0.36), (0.62, 0.0), (0.3, 0.12), (0.72, 0.02)])
    return background(scenery, phases, done, cast)
