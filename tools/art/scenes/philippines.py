"""Philippines, typhoon-ready homes: a green coast of palms and hills on a calm sea, where
families raise strong bamboo-and-timber houses on tied-down frames."""
from diorama import (background, band, board, box, celebration, characters, cloud, emoji, family,
                     ground, hill, house, node, poles, row, scatter, sky, stilt_house, sun, water)

H = 0.56
SHORE = 0.46


def frame(x, y):
    wood = "#a8784a"
    return node("HouseFrame", (x, y), size=(200, 120), pivot=(0.5, 0), children=[
        box("PostLeft", 0.05, 0, 10, 120, wood, stand=True),
        box("PostMiddle", 0.5, 0, 10, 120, wood, stand=True),
        box("PostRight", 0.95, 0, 10, 120, wood, stand=True),
        box("Beam", 0.5, 0.95, 210, 10, wood),
        box("BraceLeft", 0.27, 0.5, 10, 130, wood, rotation=-40),
        box("BraceRight", 0.73, 0.5, 10, 130, wood, rotation=40),
    ])


def build(project):
    scenery = sky("#5fb2ec", "#e0f4ff", H) + sun(0.9, 0.86, 100) + [
        cloud("CloudLeft", 0.14, 0.86, 190),
        cloud("CloudRight", 0.5, 0.9, 160, "c8"),
        hill("Volcano", 0.25, H, 460, 130, "#6aa87a"),
        hill("HillRight", 0.48, H, 360, 60, "#86bf8c"),
    ] + water("Sea", 0, SHORE, 1, H, "#3fa3d9", waves=4) + [
        emoji("Banca", "🛶", 0.8, SHORE + 0.02, 64),
        band("Beach", 0, SHORE - 0.05, 1, SHORE, "#f2deb0"),
    ] + ground(SHORE - 0.05, "#8fcf6a", "#7dc25a") + row(
        "Palm", "🌴", [0.03, 0.2, 0.97], SHORE - 0.07, 130) + [
        stilt_house("NeighbourHouse", 0.1, 0.2, 110, 60, 30, "#d9b37a", "#8a5a3a"),
        emoji("Banana", "🌿", 0.3, 0.3, 60),
        emoji("Rooster", "🐓", 0.45, 0.05, 54),
        emoji("Mango", "🌳", 0.4, 0.32, 90),
    ] + scatter("Flower", [("🌺", 0.04, 0.04, 40), ("🌺", 0.33, 0.02, 34),
                           ("🌿", 0.99, 0.02, 44), ("🌼", 0.5, 0.22, 30)])
    x = 0.56
    phases = {
        1: family("Family", "🏽", 0.26, 0.1, 90),
        2: [board("Designs", 0.38, 0.3, "📐", 90, 60)],
        3: [emoji("SafeSpot", "📍", x + 0.16, 0.34, 46)],
        4: [box(f"Footing{i + 1}", x + dx, 0.24, 30, 20, "#9aa5b1", stand=True)
            for i, dx in enumerate((-0.09, 0.0, 0.09))],
        5: poles("Bamboo", 0.8, 0.2, 4, 130) + poles("Timber", 0.8, 0.26, 2, 110, "#a8784a"),
        6: [],
        7: [house("NewHouse", x, 0.36, 200, 100, "#e3c08a", "#b2583e", windows=2)],
        8: [box("Workbench", 0.8, 0.1, 120, 30, "#8a6a4a", "round", radius=6, stand=True),
            emoji("Hammer", "🔨", 0.8, 0.15, 36)],
        9: [node("Shutters", (x, 0.36), size=(200, 100), pivot=(0.5, 0), children=[
            box("ShutterLeft", 0.2, 0.62, 20, 24, "#7a5236"),
            box("ShutterRight", 0.8, 0.62, 20, 24, "#7a5236")])],
        10: [box("Ladder", x + 0.1, 0.24, 14, 70, "#8a6a4a", stand=True, rotation=-12),
             stilt_house("RaisedHouse", 0.9, 0.3, 120, 66, 36, "#e3c08a", "#b2583e")],
        11: [box("ToiletHut", 0.72, 0.24, 56, 70, "#c9a06a", "round", radius=6, stand=True),
             emoji("Toilet", "🚽", 0.72, 0.26, 30)],
        12: [box("Gutter", x, 0.52, 220, 8, "#545e70"),
             box("Downpipe", x + 0.1, 0.36, 6, 96, "#545e70", stand=True),
             emoji("RainBarrel", "🛢️", x + 0.12, 0.24, 44)],
        13: [emoji("Kit", "🎒", 0.42, 0.08, 44)],
        14: [emoji("Loudspeaker", "📢", 0.2, 0.32, 44),
             box("SpeakerPole", 0.2, 0.2, 6, 60, "#545e70", stand=True)],
        15: [emoji("WelcomeHome", "🏡", 0.6, 0.02, 100)],
    }
    spans = [((6, 7), [frame(x, 0.36)])]
    phases[6] = [box("Sawhorse", 0.7, 0.14, 70, 10, "#a8784a", stand=True),
                 emoji("Saw", "🪚", 0.7, 0.16, 40)]
    done = celebration(x)
    cast = characters(project, [
        (0.2, 0.12), (0.44, 0.3), (x + 0.22, 0.34), (x - 0.14, 0.22), (0.86, 0.16),
        (0.64, 0.12), (x + 0.17, 0.42), (0.9, 0.06), (x - 0.12, 0.36), (0.96, 0.2),
        (0.66, 0.26), (x + 0.22, 0.22), (0.35, 0.02), (0.13, 0.3), (0.5, 0.0)])
    return background(scenery, phases, done, cast, spans)
