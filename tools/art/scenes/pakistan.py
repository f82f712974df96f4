"""Pakistan, flood-safe school: a green valley below snowy peaks with a river and poplars,
where a school rises on a raised plinth above the flood line."""
from diorama import (background, band, box, celebration, characters, cloud, emoji, family, mountain,
                     node, row, scatter, sky, solar_panel, sun, tank, water)

H = 0.54


def build(project):
    scenery = sky("#5eaee6", "#e4f3ff", H) + sun(0.1, 0.86, 90) + [
        cloud("Cloud", 0.6, 0.9, 200, "d0"),
    ] + mountain("PeakLeft", 0.28, H, 230, "#8a9bb0", "#ffffff") + mountain(
        "PeakRight", 0.7, H, 280, "#7b8ca3", "#ffffff") + mountain(
        "PeakFar", 0.5, H, 160, "#a5b3c4", "#f4f8fc") + [
        band("Valley", 0, H - 0.06, 1, H, "#a7d08a"),
    ] + row("Poplar", "🌲", [0.04, 0.1, 0.88, 0.95], H - 0.07, 90) + water(
        "River", 0, 0.38, 1, 0.45, "#6cb8d9", waves=3) + [
        band("Bank", 0, 0.36, 1, 0.38, "#c8b58a"),
        band("Fields", 0, 0, 1, 0.36, "#96c86a"),
        band("NearFields", 0, 0, 1, 0.18, "#88bd5c"),
        band("Lane", 0.0, 0.14, 1, 0.17, "#d9c08a"),
        emoji("Buffalo", "🐃", 0.1, 0.2, 80),
        emoji("Haystack", "🌾", 0.2, 0.22, 50),
        emoji("Cottage", "🏠", 0.9, 0.22, 90),
        emoji("CottageFar", "🏠", 0.8, 0.26, 64),
        emoji("Tree", "🌳", 0.3, 0.22, 100),
    ] + row("Wheat", "🌾", [0.06, 0.14, 0.36, 0.86, 0.94], 0.02, 44) + scatter(
        "Stone", [("🪨", 0.2, 0.04, 30), ("🌼", 0.68, 0.22, 30)])
    x = 0.52
    walls = node("ClassroomWalls", (x, 0.28), size=(300, 90), pivot=(0.5, 0), children=[
        node("Walls", (0, 0), (1, 1), color="#e8d3b0", shape="roundedRect", radius=4),
        node("Door", (0.5, 0), size=(40, 56), pivot=(0.5, 0), color="#2c5f8a",
             shape="roundedRect", radius=4),
    ] + [node(f"Window{i + 1}", (fx, 0.6), size=(40, 30), color="#bde6ff", shape="roundedRect",
              radius=4) for i, fx in enumerate((0.15, 0.33, 0.67, 0.85))])
    phases = {
        1: family("Parents", "🏽", 0.28, 0.02, 90),
        2: [box("SiteFlagPole", 0.75, 0.24, 5, 80, "#545e70", stand=True),
            box("SiteFlag", 0.775, 0.35, 40, 24, "#0ac8af")],
        3: [box("Plinth", x, 0.24, 340, 26, "#b8a48a", "round", radius=4, stand=True),
            box("Steps", x, 0.22, 60, 12, "#9aa5b1", stand=True)],
        4: [walls],
        5: [box("RoofSlab", x, 0.43, 330, 18, "#9aa5b1", "round", radius=5),
            box("RoofEdge", x, 0.42, 330, 5, "#545e70")],
        6: [emoji("Desk", "🪑", x + 0.19, 0.27, 40)],
        7: [box("Blackboard", x - 0.09, 0.34, 60, 30, "#2f5d50", "round", radius=3),
            emoji("Crayon", "🖍️", x - 0.09, 0.33, 24)],
        8: [box("ToiletBlock", 0.88, 0.28, 70, 62, "#e8d3b0", "round", radius=5, stand=True),
            emoji("ToiletSign", "🚻", 0.88, 0.31, 34)],
        9: [tank("WaterTank", x + 0.12, 0.44, 60, 50, legs=20)],
        10: [emoji("Graduate", "🎓", x - 0.2, 0.45, 40)],
        11: [emoji("Books", "📚", x + 0.05, 0.3, 34)],
        12: [solar_panel("SolarFans", x - 0.1, 0.44, 70, 14),
             emoji("FanSun", "🔆", x - 0.02, 0.47, 30)],
        13: [emoji("DrillWave", "🌊", 0.06, 0.38, 40),
             emoji("DrillHorn", "📣", 0.34, 0.26, 40)],
        14: [emoji("Ball", "⚽", 0.64, 0.06, 40),
             box("GoalLeft", 0.8, 0.02, 6, 56, "#ffffff", stand=True),
             box("GoalRight", 0.92, 0.02, 6, 56, "#ffffff", stand=True),
             box("GoalBar", 0.86, 0.11, 136, 6, "#ffffff")],
        15: [emoji("SchoolBell", "🔔", x, 0.48, 40),
             emoji("Pupils", "🧒🏽", 0.46, 0.0, 80),
             emoji("PupilsMore", "👧🏽", 0.52, 0.0, 76)],
    }
    done = celebration(x)
    cast = characters(project, [
        (0.22, 0.02), (0.7, 0.2), (x - 0.2, 0.18), (x + 0.19, 0.16), (x - 0.1, 0.16),
        (x + 0.27, 0.3), (x - 0.27, 0.28), (0.96, 0.26), (x + 0.1, 0.16), (x - 0.34, 0.18),
        (0.04, 0.02), (0.14, 0.32), (0.38, 0.1), (0.72, 0.0), (0.6, 0.0)])
    return background(scenery, phases, done, cast)
