"""Albania, youth skills centre: a hill town of stone houses with red-tiled roofs below the
mountains, where a training centre fills with workshops, courses and firms."""
from diorama import (background, board, box, celebration, characters, cloud, emoji, ground, hill,
                     house, market_stall, mountain, node, sky, sun)

H = 0.56


def centre(x, y):
    wins = [node(f"Window{f}{i + 1}", (0.12 + 0.19 * i, fy), size=(36, 30), color="#bde6ff",
                 shape="roundedRect", radius=4)
            for f, fy in (("Low", 0.28), ("High", 0.7)) for i in range(5)]
    return node("Centre", (x, y), size=(320, 150), pivot=(0.5, 0), children=[
        node("Walls", (0, 0), (1, 1), color="#efe6d6", shape="roundedRect", radius=6),
        node("Floorline", (0, 0.5), (1, 0.53), color="#d4c3a6", shape="rect"),
        node("Roof", (0.5, 1), size=(340, 18), color="#c0583e", shape="roundedRect", radius=6),
        node("Door", (0.5, 0), size=(48, 60), pivot=(0.5, 0), color="#2c5f8a",
             shape="roundedRect", radius=4),
    ] + wins)


def build(project):
    scenery = sky("#6bb6ea", "#e6f4ff", H) + sun(0.88, 0.86, 90) + [
        cloud("CloudLeft", 0.3, 0.88, 200),
    ] + mountain("PeakLeft", 0.16, H, 200, "#8c9cb2", "#ffffff") + mountain(
        "PeakRight", 0.6, H, 240, "#7e8fa6", "#ffffff") + [
        hill("HillLeft", 0.26, H, 560, 70, "#8cbf7a"),
        hill("HillRight", 0.78, H, 480, 90, "#7fb56e"),
    ] + ground(H, "#9ccb74", "#8cbf64", path="#cfc2a6") + [
        house("HouseFarLeft", 0.08, H - 0.08, 90, 60, "#e2d6c2", "#c0583e", windows=2),
        house("HouseFar", 0.22, H - 0.06, 80, 50, "#ddd0ba", "#b24e36", windows=2),
        house("HouseFarRight", 0.9, H - 0.07, 96, 60, "#e2d6c2", "#c0583e", windows=2),
        emoji("Cypress", "🌲", 0.32, H - 0.1, 90),
        emoji("Olive", "🌳", 0.78, H - 0.1, 90),
        house("HouseNear", 0.1, 0.14, 150, 90, "#e9dfcd", "#c0583e", windows=2),
        emoji("Sheep", "🐑", 0.9, 0.06, 60),
    ]
    x = 0.55
    phases = {
        1: [centre(x, 0.26), emoji("Handshake", "🤝", 0.3, 0.12, 50)],
        2: [board("Timetable", 0.32, 0.3, "🗓️", 80, 56)],
        3: [box("Bench", x - 0.1, 0.24, 110, 14, "#8a6a4a", stand=True),
            emoji("Tools", "🛠️", x - 0.1, 0.265, 34)],
        4: [emoji("Computer", "💻", x + 0.1, 0.45, 30)],
        5: [emoji("Gear", "⚙️", x + 0.2, 0.26, 34),
            emoji("Sparks", "✨", x + 0.23, 0.3, 30)],
        6: [emoji("Plug", "🔌", x - 0.05, 0.45, 30)],
        7: [emoji("Shower", "🚿", x + 0.05, 0.32, 30)],
        8: [box("CafeTable", 0.78, 0.2, 80, 10, "#a8784a", stand=True),
            emoji("Coffee", "☕", 0.78, 0.22, 32)],
        9: [emoji("Mouse", "🖱️", x - 0.1, 0.45, 28)],
        10: [emoji("Chat", "💬", x, 0.56, 40)],
        11: [market_stall("JobStall", 0.86, 0.22, ("📋", "💼", "📋"), 130)],
        12: [emoji("Toolbox", "🧰", 0.7, 0.06, 44),
             emoji("Car", "🚗", 0.62, 0.04, 80)],
        13: [emoji("Idea", "💡", x + 0.2, 0.48, 34)],
        14: [emoji("Compass", "🧭", 0.42, 0.1, 36)],
        15: [emoji("Party", "🎉", x, 0.6, 40),
             emoji("Graduates", "🧑🏻‍🎓", 0.46, 0.0, 84)],
    }
    done = celebration(x)
    cast = characters(project, [
        (0.22, 0.16), (0.34, 0.02), (x - 0.2, 0.24), (x + 0.06, 0.12), (x + 0.26, 0.2),
        (x - 0.1, 0.1), (x + 0.16, 0.12), (0.72, 0.14), (x - 0.26, 0.06), (0.44, 0.24),
        (0.92, 0.16), (0.8, 0.02), (0.28, 0.3), (0.36, 0.12), (0.58, 0.0)])
    return background(scenery, phases, done, cast)
