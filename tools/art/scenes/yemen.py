"""Yemen, maternal health clinic: terraced mountains and tall stone tower houses with white
window frames, where a clinic is restored and opens day and night."""
from diorama import (background, band, board, box, celebration, characters, cloud, emoji, ground,
                     node, sacks, scatter, sky, solar_panel, sun, tank, terraces, tower_house)

H = 0.54


def clinic(x, y):
    return node("Clinic", (x, y), size=(260, 110), pivot=(0.5, 0), children=[
        node("Walls", (0, 0), (1, 1), color="#f3ece0", shape="roundedRect", radius=5),
        node("Parapet", (0, 1), (1, 1), size=(8, 12), pivot=(0.5, 0), color="#ffffff",
             shape="rect"),
        node("Band", (0, 0.78), (1, 0.84), color="#0ac8af", shape="rect"),
        node("Door", (0.5, 0), size=(44, 60), pivot=(0.5, 0), color="#2c5f8a",
             shape="roundedRect", radius=20),
    ] + [node(f"Window{i + 1}", (fx, 0.5), size=(34, 30), color="#bde6ff",
              shape="roundedRect", radius=14) for i, fx in enumerate((0.15, 0.33, 0.67, 0.85))])


def build(project):
    scenery = sky("#68b4ea", "#f0ecdf", H) + sun(0.12, 0.86, 90) + [
        cloud("Cloud", 0.5, 0.88, 190, "c8"),
    ] + terraces("MountainLeft", 0.3, H, 250, "#b89a78", "#8fb873") + terraces(
        "MountainRight", 0.76, H, 220, "#a88c6c", "#86b06a") + [
        band("Slope", 0, H - 0.08, 1, H, "#c9ad86"),
    ] + ground(H - 0.08, "#d6bd92", "#cdb083", path="#e2cfa8") + [
        tower_house("TowerLeft", 0.07, 0.32, 90, 180, floors=3),
        tower_house("TowerBack", 0.18, 0.4, 70, 130, "#b98a5c", floors=2),
        tower_house("TowerRight", 0.93, 0.3, 90, 190, "#c08f62", floors=3),
        emoji("Goat", "🐐", 0.3, 0.04, 60),
        tower_house("TowerFarRight", 0.82, 0.42, 60, 110, "#b98a5c", floors=2),
        emoji("Tree", "🌳", 0.26, 0.3, 90),
        emoji("Donkey", "🫏", 0.9, 0.04, 70),
        band("StoneWall", 0, 0.18, 0.2, 0.2, "#b89a78"),
    ] + scatter("Stone", [("🪨", 0.44, 0.02, 30), ("🌿", 0.14, 0.04, 40),
                          ("🪨", 0.76, 0.3, 26)])
    x = 0.57
    phases = {
        1: [box("Mat", 0.3, 0.3, 130, 14, "#ed6265", "round", radius=7),
            emoji("Neighbours", "👫🏽", 0.33, 0.31, 76)],
        2: [clinic(x, 0.3)],
        3: [solar_panel("RoofSolar", x - 0.08, 0.5, 70, 14),
            solar_panel("RoofSolarMore", x + 0.02, 0.5, 70, 14)],
        4: [tank("WaterTank", x + 0.09, 0.5, 50, 46, legs=10)],
        5: [emoji("Bed", "🛏️", x - 0.08, 0.38, 34)],
        6: [board("TrainingBoard", 0.4, 0.16, "🎓", 80, 56)],
        7: sacks("Medicine", x + 0.17, 0.3, 2, "💊", 32),
        8: [box("VaccineTable", 0.75, 0.22, 90, 10, "#a8784a", stand=True),
            emoji("Syringe", "💉", 0.75, 0.24, 30)],
        9: [emoji("Stethoscope", "🩺", x + 0.08, 0.38, 32)],
        10: [emoji("Baby", "👶🏽", 0.66, 0.06, 60)],
        11: [emoji("Ambulance", "🚑", 0.8, 0.06, 110)],
        12: [emoji("Salad", "🥗", 0.46, 0.06, 44)],
        13: [emoji("Clipboard", "📋", 0.2, 0.16, 36)],
        14: [emoji("Records", "🗂️", x + 0.03, 0.38, 30)],
        15: [emoji("Moon", "🌙", 0.72, 0.86, 50),
             emoji("Lamp", "💡", x, 0.44, 30),
             emoji("Mother", "🤱🏽", 0.54, 0.0, 86)],
    }
    done = celebration(x)
    cast = characters(project, [
        (0.24, 0.3), (x - 0.16, 0.18), (x + 0.2, 0.46), (x + 0.25, 0.3), (x - 0.22, 0.3),
        (0.32, 0.12), (x + 0.18, 0.16), (0.85, 0.2), (x + 0.06, 0.16), (0.72, 0.04),
        (0.92, 0.04), (0.4, 0.0), (0.16, 0.02), (x - 0.08, 0.16), (0.62, 0.0)])
    return background(scenery, phases, done, cast)
