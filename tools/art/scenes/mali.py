"""Mali, clean water network: a Sahel village of round thatched huts under a baobab, where
the borehole, the hand pump and the water tower grow beside the path."""
from diorama import (background, band, box, celebration, characters, cloud, emoji, family, ground,
                     hill, node, row, sky, sun)

H = 0.5  # horizon


def water_tower(x, y):
    wood = "#8a6a4a"
    return node("WaterTower", (x, y), size=(150, 300), pivot=(0.5, 0), children=[
        box("LegLeft", 0.22, 0.35, 12, 210, wood, rotation=-4),
        box("LegRight", 0.78, 0.35, 12, 210, wood, rotation=4),
        box("Crossbar", 0.5, 0.32, 110, 9, wood),
        box("CrossbarHigh", 0.5, 0.56, 100, 9, wood),
        box("Tank", 0.5, 0.8, 150, 110, "#46aeed", "round", radius=18),
        box("TankBand", 0.5, 0.8, 150, 12, "#2794d7"),
        emoji("TankDrop", "💧", 0.5, 0.72, 50),
    ])


def build(project):
    scenery = sky("#7cc3f0", "#e3f4ff", H) + sun(0.86, 0.84, 110) + [
        cloud("CloudLeft", 0.2, 0.82, 210),
        cloud("CloudRight", 0.58, 0.9, 160, "c8"),
        hill("DuneLeft", 0.2, H, 420, 40, "#e9cf9f"),
        hill("DuneRight", 0.72, H, 560, 55, "#e4c38f"),
    ] + ground(H, "#e8c48a", "#e0b676", path="#d4a566") + row(
        "FarTree", "🌳", [0.04, 0.43, 0.96], H - 0.02, 80, tint="#ffffffc8") + [
        emoji("Baobab", "🌳", 0.3, H - 0.08, 190),
        emoji("HutFar", "🛖", 0.2, H - 0.06, 100),
        emoji("HutLeft", "🛖", 0.09, 0.24, 150),
        emoji("HutMiddle", "🛖", 0.33, 0.3, 120),
        emoji("Goat", "🐐", 0.72, 0.06, 80),
        emoji("WaterCarrier", "🚶🏿‍♀️", 0.47, 0.1, 105),
        emoji("Jar", "🏺", 0.16, 0.2, 45),
    ]
    phases = {
        1: [emoji("VillageMeeting", "🧑🏿‍🤝‍🧑🏾", 0.26, 0.33, 100),
            box("MeetingMat", 0.2, 0.34, 120, 14, "#c9584f", "round", radius=7)],
        2: [emoji("SurveyMap", "🗺️", 0.84, 0.36, 60),
            box("SurveyPole", 0.9, 0.36, 6, 70, "#545e70", stand=True)],
        3: [emoji("SiteMarker", "📍", 0.6, 0.32, 60),
            box("SiteStakeLeft", 0.55, 0.3, 5, 26, "#8a6a4a", stand=True),
            box("SiteStakeRight", 0.66, 0.3, 5, 26, "#8a6a4a", stand=True)],
        4: [box("TyreTracks", 0.7, 0.18, 220, 8, "#c99b5c", "round", radius=4)],
        5: [box("Borehole", 0.6, 0.3, 80, 28, "#6b4a2b", "circle"),
            box("BoreholeRim", 0.6, 0.3, 96, 10, "#9aa5b1", "round", radius=5)],
        6: [emoji("WaterTest", "🧪", 0.68, 0.3, 50),
            box("TestTable", 0.69, 0.3, 70, 8, "#8a6a4a", stand=True)],
        7: [box("PumpApron", 0.6, 0.29, 130, 22, "#b8c0c8", "round", radius=10),
            emoji("HandPump", "🚰", 0.6, 0.3, 90)],
        8: [emoji("Toolbox", "🧰", 0.53, 0.27, 46),
            emoji("Wrench", "🔧", 0.575, 0.26, 36)],
        9: [box("CommitteeBench", 0.73, 0.43, 110, 10, "#8a6a4a", stand=True),
            emoji("WaterCommittee", "👥", 0.73, 0.44, 80)],
        10: [water_tower(0.78, 0.36)],
        11: [band("PipeToSchool", 0.16, 0.155, 0.6, 0.165, "#9aa5b1"),
             emoji("School", "🏫", 0.14, 0.04, 130)],
        12: [band("PipeToHealthPost", 0.6, 0.245, 0.9, 0.255, "#9aa5b1"),
             emoji("HealthPost", "🏥", 0.92, 0.18, 120)],
        13: [emoji("HandWashing", "🧼", 0.25, 0.06, 46),
             emoji("Pupils", "🧒🏿", 0.31, 0.02, 76)],
        14: [box("SolarPost", 0.955, 0.42, 8, 90, "#545e70", stand=True),
             box("SolarPanel", 0.955, 0.6, 90, 44, "#2c5f8a", "round", radius=6, rotation=-18),
             box("SolarPanelShine", 0.95, 0.605, 74, 5, "#bde6ff", rotation=-18)],
        15: [emoji("Garden", "🌱", 0.8, 0.05, 56),
             emoji("GardenMore", "🌱", 0.84, 0.03, 50),
             emoji("GardenFlowers", "🌻", 0.77, 0.03, 52),
             ] + family("Family", "🏾", 0.62, 0.01, 96),
    }
    spans = [((4, 7), [emoji("DrillingRig", "🚚", 0.74, 0.19, 140),
                       box("Derrick", 0.6, 0.3, 10, 160, "#d4a566", stand=True),
                       box("DerrickTop", 0.6, 0.56, 60, 10, "#8a6a4a")])]
    done = celebration(0.6, extra=[emoji("WaterForAll", "💧", 0.6, 0.46, 56)])
    cast = characters(project, [
        (0.39, 0.31), (0.92, 0.36), (0.66, 0.37), (0.88, 0.12), (0.53, 0.31),
        (0.75, 0.29), (0.6, 0.14), (0.46, 0.23), (0.66, 0.45), (0.86, 0.36),
        (0.25, 0.12), (0.96, 0.16), (0.41, 0.02), (0.05, 0.42), (0.54, 0.02)])
    return background(scenery, phases, done, cast, spans)
