"""Lebanon, learning centre: a hillside town of stacked stone houses between snowy mountains,
cedars and a glimpse of the sea, where an empty building becomes a bright learning centre."""
from diorama import (background, band, board, celebration, characters, cloud, emoji, ground,
                     mountain, node, scatter, sky, sun, water)

H = 0.56


def town_block(name, x, y, w, h, wall, floors=2):
    wins = [node(f"Window{f + 1}{i + 1}", (0.2 + 0.3 * i, (f + 0.55) / floors), size=(w * 0.16,
                 h * 0.18 / floors * 2), color="#bde6ff", shape="roundedRect", radius=3)
            for f in range(floors) for i in range(3)]
    return node(name, (x, y), size=(w, h), pivot=(0.5, 0), children=[
        node("Walls", (0, 0), (1, 1), color=wall, shape="rect"),
        node("Roof", (0.5, 1), size=(w + 10, 10), color="#d4c3a6", shape="rect"),
    ] + wins)


def learning_centre(x, y, wall, window):
    wins = [node(f"Window{f}{i + 1}", (0.14 + 0.24 * i, fy), size=(40, 34), color=window,
                 shape="roundedRect", radius=4)
            for f, fy in (("Low", 0.3), ("High", 0.74)) for i in range(4)]
    return node("LearningCentre", (x, y), size=(300, 160), pivot=(0.5, 0), children=[
        node("Walls", (0, 0), (1, 1), color=wall, shape="roundedRect", radius=5),
        node("Roof", (0.5, 1), size=(316, 16), color="#9aa5b1", shape="roundedRect", radius=5),
        node("Door", (0.5, 0), size=(50, 62), pivot=(0.5, 0), color="#2c5f8a",
             shape="roundedRect", radius=4),
    ] + wins)


def build(project):
    scenery = sky("#6cb6ea", "#e8f5ff", H) + sun(0.86, 0.86, 90) + [
        cloud("Cloud", 0.3, 0.88, 200),
    ] + mountain("PeakLeft", 0.22, H, 230, "#8c9cb2", "#ffffff") + mountain(
        "PeakRight", 0.56, H, 200, "#9aa8bb", "#ffffff") + water(
        "Sea", 0.78, H - 0.05, 1, H, "#4aa8dc", waves=1) + [
        band("Hillside", 0, H - 0.05, 0.78, H, "#a8c98a"),
    ] + ground(H - 0.05, "#c9c08f", "#b9b784", path="#d8cfb4") + [
        town_block("BlockFarLeft", 0.06, H - 0.12, 100, 80, "#e8dcc6"),
        town_block("BlockFar", 0.18, H - 0.1, 90, 70, "#dfd2bb"),
        town_block("BlockFarRight", 0.86, H - 0.12, 110, 90, "#e6d9c2"),
        emoji("Cedar", "🌲", 0.3, H - 0.12, 100),
        emoji("CedarRight", "🌲", 0.74, H - 0.12, 90),
        town_block("BlockNear", 0.08, 0.1, 150, 120, "#ece2d0", floors=2),
        emoji("Olive", "🌳", 0.93, 0.06, 110),
        emoji("OliveLeft", "🌳", 0.24, 0.1, 90),
        town_block("BlockNearRight", 0.82, 0.18, 120, 100, "#e3d7c0"),
    ] + scatter("Flower", [("🌼", 0.3, 0.02, 30), ("🌿", 0.66, 0.02, 40)])
    x = 0.52
    phases = {
        1: [learning_centre(x, 0.24, "#cfc8bc", "#9aa5b1")],
        2: [board("Timetable", 0.27, 0.3, "🗓️", 80, 56)],
        3: [learning_centre(x, 0.24, "#feb935", "#9aa5b1"),
            emoji("Paintbrush", "🖌️", x + 0.17, 0.3, 36)],
        4: [emoji("Chair", "🪑", x + 0.2, 0.23, 40)],
        5: [learning_centre(x, 0.24, "#feb935", "#fff2b0")],
        6: [emoji("Books", "📚", x - 0.1, 0.32, 30)],
        7: [emoji("Cap", "🎓", x + 0.1, 0.56, 36)],
        8: [emoji("Pencil", "✏️", x + 0.1, 0.32, 30)],
        9: [emoji("OpenBook", "📖", x - 0.1, 0.47, 30)],
        10: [emoji("Divide", "➗", x - 0.03, 0.47, 28)],
        11: [emoji("Microscope", "🔬", x + 0.03, 0.47, 30)],
        12: [emoji("Music", "🎵", x + 0.22, 0.5, 36), emoji("Palette", "🎨", 0.3, 0.1, 40)],
        13: [emoji("Laptop", "💻", x + 0.03, 0.32, 30)],
        14: [emoji("SchoolBus", "🚌", 0.74, 0.04, 120)],
        15: [emoji("Trophy", "🏆", x, 0.56, 44),
             emoji("Graduate", "🧑🏽‍🎓", 0.44, 0.0, 84)],
    }
    done = celebration(x)
    cast = characters(project, [
        (0.34, 0.18), (0.22, 0.02), (x + 0.24, 0.36), (x + 0.26, 0.2), (x - 0.2, 0.22),
        (x - 0.26, 0.36), (0.36, 0.04), (x + 0.12, 0.1), (x - 0.12, 0.1), (0.28, 0.28),
        (0.6, 0.02), (0.82, 0.22), (x - 0.02, 0.1), (0.9, 0.26), (0.52, 0.0)])
    return background(scenery, phases, done, cast)
