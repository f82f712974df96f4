"""Indonesia, tsunami early warning: a fishing village between the sea and a green volcano,
where sensors, sirens, signs and a hilltop refuge grow into a warning system."""
from diorama import (background, band, board, box, celebration, characters, cloud, emoji, ground,
                     hill, mountain, node, row, sacks, scatter, sky, stilt_house, sun, water)

H = 0.56
SHORE = 0.44


def build(project):
    scenery = sky("#5cb0ea", "#e2f4ff", H) + sun(0.5, 0.88, 90) + [
        cloud("CloudLeft", 0.22, 0.86, 200),
        cloud("CloudRight", 0.78, 0.9, 160, "c8"),
    ] + mountain("Volcano", 0.2, H, 220, "#5f9c6e") + [
        hill("Hill", 0.2, H, 400, 70, "#76b67f"),
    ] + water("Sea", 0.34, SHORE, 1, H, "#3f9fd6", waves=4) + [
        band("Land", 0, SHORE, 0.34, H, "#7fbf6a"),
        emoji("FishingBoat", "🛶", 0.66, SHORE + 0.03, 60),
        band("Beach", 0.3, SHORE - 0.05, 1, SHORE, "#f2deb0"),
    ] + ground(SHORE - 0.05, "#8cc866", "#7dbd58") + [
        emoji("PalmLeft", "🌴", 0.34, 0.34, 120),
        emoji("PalmRight", "🌴", 0.97, 0.33, 120),
        stilt_house("HouseLeft", 0.1, 0.14, 120, 64, 30, "#d9b37a", "#b2583e"),
        stilt_house("HouseRight", 0.78, 0.2, 110, 60, 30, "#e3c08a", "#8a5a3a"),
        emoji("Chicken", "🐓", 0.5, 0.05, 50),
        emoji("BeachBoat", "🛶", 0.9, SHORE - 0.05, 70),
        emoji("Banana", "🌿", 0.26, 0.04, 60),
    ] + scatter("Flower", [("🌺", 0.03, 0.02, 40), ("🌼", 0.62, 0.02, 30),
                           ("🐚", 0.56, SHORE - 0.045, 26)])
    phases = {
        1: [board("RiskMap", 0.47, 0.12, "🗺️", 90, 60)],
        2: [box("Buoy", 0.9, SHORE + 0.04, 30, 30, "#feb935", "circle"),
            emoji("Sensor", "📡", 0.9, SHORE + 0.05, 40)],
        3: [box("SirenPole", 0.4, 0.32, 8, 110, "#545e70", stand=True),
            emoji("Siren", "🚨", 0.4, 0.5, 44)],
        4: [box("RadioMast", 0.12, H - 0.02, 6, 90, "#545e70", stand=True),
            emoji("Radio", "📻", 0.3, 0.2, 40)],
        5: [emoji("Phone", "📱", 0.66, 0.16, 36)],
        6: [board("EscapeSign", 0.68, 0.3, "🪧", 70, 50, face="#0ac8af", post=44)],
        7: [box("EscapeRoad", 0.27, 0.42, 200, 18, "#d9c08a", "round", radius=9, rotation=30)],
        8: [box("AssemblyFlagPole", 0.1, H + 0.04, 5, 60, "#545e70", stand=True),
            box("AssemblyFlag", 0.125, H + 0.12, 34, 20, "#0ac8af")],
        9: [node("RefugeTower", (0.2, 0.52), size=(120, 170), pivot=(0.5, 0), children=[
            box("LegLeft", 0.15, 0, 12, 130, "#9aa5b1", stand=True),
            box("LegRight", 0.85, 0, 12, 130, "#9aa5b1", stand=True),
            box("Deck", 0.5, 0.78, 130, 14, "#545e70"),
            box("Rail", 0.5, 0.9, 120, 5, "#545e70"),
            box("Canopy", 0.5, 1.0, 140, 12, "#ed6265", "round", radius=6)])],
        10: sacks("Supplies", 0.3, 0.52, 2, "📦", 34),
        11: [emoji("School", "🏫", 0.56, 0.26, 90)],
        12: row("Mangrove", "🌳", [0.46, 0.54, 0.62, 0.88], SHORE - 0.04, 56),
        13: [emoji("FirstAid", "⛑️", 0.68, 0.08, 40)],
        14: [emoji("Megaphone", "📣", 0.82, 0.06, 40)],
        15: [emoji("Shield", "🛡️", 0.2, 0.84, 44),
             emoji("Villagers", "👫🏽", 0.44, 0.0, 92)],
    }
    done = celebration(0.56)
    cast = characters(project, [
        (0.56, 0.08), (0.9, 0.34), (0.46, 0.3), (0.24, 0.16), (0.74, 0.12),
        (0.62, 0.3), (0.34, 0.26), (0.04, 0.5), (0.12, 0.5), (0.36, 0.44),
        (0.5, 0.24), (0.64, 0.38), (0.66, 0.02), (0.88, 0.04), (0.44, 0.0)])
    return background(scenery, phases, done, cast)
