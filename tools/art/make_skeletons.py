#!/usr/bin/env python3
"""Writes the delivery truck and its heart, assets/art/skeletons/truck.json and heart.json,
in the skeleton format of src/engine/motion/SkeletonLoader.h, drawn from shapes and emoji.

    python3 tools/art/make_skeletons.py [--check]

--check only compares: it fails when a committed file differs from what this script makes.

Units are canvas units at the 1080 x 1920 reference; the origin is where the wheels meet the
road (the truck) or where the crate was caught (the heart). The truck faces left; the game
mirrors it for right-bound trucks.
"""
import json
import pathlib
import sys

REPO = pathlib.Path(__file__).resolve().parent.parent.parent
OUT = REPO / "assets/art/skeletons"

# The game's palette (src/game/kit/look/Colours.cpp), shades 1 to 4, and the heart emoji of
# each colour. The names are the truck's colour list in the game.
PALETTE = {
    "Blue": (["bde6ff", "46aeed", "2794d7", "2c5f8a"], "\U0001f499"),
    "Green": (["b0f0e8", "0ac8af", "069884", "065e52"], "\U0001f49a"),
    "Yellow": (["ffe2ad", "feb935", "dea12c", "a36f17"], "\U0001f49b"),
    "Red": (["ffcbcc", "ed6265", "d45254", "993133"], "\u2764\ufe0f"),
    "Orange": (["f7cdaf", "fc8a39", "db7126", "bb5105"], "\U0001f9e1"),
    "Purple": (["dec9ff", "af80f5", "9d5dfc", "854adb"], "\U0001f49c"),
}
TYRE = "323d4f"
HUB = "c9d1dc"
CHASSIS = "3c4758"
WINDOW = "dff4ff"


def shape(kind, w, h, color, x=0, y=0, radius=None, rotation=None):
    p = {"shape": kind, "width": w, "height": h, "color": color}
    if x:
        p["x"] = x
    if y:
        p["y"] = y
    if radius is not None:
        p["radius"] = radius
    if rotation:
        p["rotation"] = rotation
    return p


def emoji(sequence, size, x=0, y=0):
    p = {"sprite": "emoji:" + sequence, "width": size, "height": size}
    if x:
        p["x"] = x
    if y:
        p["y"] = y
    return p


def truck():
    bones = [
        {"name": "root"},
        {"name": "body", "parent": "root", "y": 44},
        {"name": "cab", "parent": "body", "x": -112, "y": 52},
        {"name": "box", "parent": "body", "x": 38, "y": 78},
        {"name": "Crate", "parent": "body", "x": 38, "y": 160},
        {"name": "wheel_front", "parent": "root", "x": -100, "y": 30},
        {"name": "wheel_back", "parent": "root", "x": 92, "y": 30},
        {"name": "exhaust", "parent": "body", "x": 150, "y": -6},
    ]
    pictures = {
        "shadow": shape("circle", 330, 26, "00000033", y=2),
        "chassis": shape("roundedRect", 310, 30, CHASSIS, x=-10, radius=14),
        "bumper": shape("roundedRect", 26, 20, "8c96a6", x=-168, y=-2, radius=8),
        "window": shape("roundedRect", 46, 44, WINDOW, x=-6, y=14, radius=12),
        "headlight": shape("circle", 18, 18, "fff3b0", x=-50, y=-18),
        "box_mark": shape("circle", 74, 74, "ffffff"),
        "box_heart": emoji("\u2764\ufe0f", 46, y=-1),
        "crate": emoji("\U0001f4e6", 64),
        "tyre": shape("circle", 60, 60, TYRE),
        "hub": shape("circle", 26, 26, HUB),
        "spoke": shape("rect", 8, 44, HUB),
        "puff": shape("circle", 24, 24, "e6eaf0cc"),
    }
    skins = {}
    for colour, (shades, _) in PALETTE.items():
        pictures["cab_" + colour] = shape("roundedRect", 96, 104, shades[2], radius=22)
        pictures["box_" + colour] = shape("roundedRect", 196, 128, shades[1], radius=18)
        pictures["stripe_" + colour] = shape("roundedRect", 196, 16, shades[3], y=-46,
                                             radius=6)
        skins["Truck_" + colour] = {"cab": "cab_" + colour, "box": "box_" + colour,
                                    "stripe": "stripe_" + colour}
    first = next(iter(PALETTE))
    slots = [
        {"name": "shadow", "bone": "root", "picture": "shadow"},
        {"name": "puff", "bone": "exhaust"},
        {"name": "chassis", "bone": "body", "picture": "chassis"},
        {"name": "bumper", "bone": "body", "picture": "bumper"},
        {"name": "cab", "bone": "cab", "picture": "cab_" + first},
        {"name": "window", "bone": "cab", "picture": "window"},
        {"name": "headlight", "bone": "cab", "picture": "headlight"},
        {"name": "crate", "bone": "Crate", "picture": "crate"},
        {"name": "box", "bone": "box", "picture": "box_" + first},
        {"name": "stripe", "bone": "box", "picture": "stripe_" + first},
        {"name": "box_mark", "bone": "box", "picture": "box_mark"},
        {"name": "box_heart", "bone": "box", "picture": "box_heart"},
        {"name": "tyre_back", "bone": "wheel_back", "picture": "tyre"},
        {"name": "hub_back", "bone": "wheel_back", "picture": "hub"},
        {"name": "spoke_back", "bone": "wheel_back", "picture": "spoke"},
        {"name": "tyre_front", "bone": "wheel_front", "picture": "tyre"},
        {"name": "hub_front", "bone": "wheel_front", "picture": "hub"},
        {"name": "spoke_front", "bone": "wheel_front", "picture": "spoke"},
    ]
    spin = [{"time": 0, "value": 0}, {"time": 0.8, "value": 360}]
    drive = {
        "duration": 0.8,
        "bones": {
            # The art faces left, so a forward roll turns the wheels anticlockwise.
            "wheel_front": {"rotate": spin},
            "wheel_back": {"rotate": spin},
            "body": {"translate": [{"time": 0, "y": 0}, {"time": 0.2, "y": 3},
                                   {"time": 0.4, "y": 0}, {"time": 0.6, "y": 3},
                                   {"time": 0.8, "y": 0}]},
            "exhaust": {"translate": [{"time": 0, "x": 0, "y": 0},
                                      {"time": 0.5, "x": 26, "y": 14}],
                        "scale": [{"time": 0, "x": 0.6, "y": 0.6},
                                  {"time": 0.5, "x": 1.4, "y": 1.4}]},
        },
        "slots": {
            "puff": {"picture": [{"time": 0, "name": "puff"}, {"time": 0.5, "name": None}],
                     "color": [{"time": 0, "color": "ffffffff"},
                               {"time": 0.5, "color": "ffffff00"}]},
        },
    }
    # The crate is thrown up out of the box; where it is when the event fires, the heart
    # takes over.
    tapped = {
        "duration": 0.7,
        "bones": {
            "Crate": {"translate": [{"time": 0, "x": 0, "y": 0},
                                    {"time": 0.35, "x": 10, "y": 60},
                                    {"time": 0.45, "x": 12, "y": 64}],
                      "rotate": [{"time": 0, "value": 0}, {"time": 0.45, "value": 25}]},
            "box": {"scale": [{"time": 0, "x": 1, "y": 1}, {"time": 0.12, "x": 1.06, "y": 0.92},
                              {"time": 0.3, "x": 1, "y": 1}]},
        },
        "slots": {
            "crate": {"color": [{"time": 0, "color": "ffffffff"},
                                {"time": 0.4, "color": "ffffffff"},
                                {"time": 0.5, "color": "ffffff00"}],
                      "picture": [{"time": 0, "name": "crate"}, {"time": 0.5, "name": None}]},
        },
        "events": [{"time": 0.42, "name": "Heart_Trigger"}],
    }
    return {"bones": bones, "pictures": pictures, "slots": slots, "skins": skins,
            "animations": {"Drive": drive, "Tapped": tapped}}


def heart():
    sparks = [(-120, 40), (120, 40), (-85, -75), (85, -75), (0, 100), (0, -110)]
    bones = [{"name": "root"}, {"name": "Hearts", "parent": "root"}]
    for i in range(len(sparks)):
        bones.append({"name": "spark%d" % i, "parent": "Hearts"})
    pictures = {"spark": emoji("\u2728", 44), "small": emoji("\u2764\ufe0f", 34)}
    skins = {}
    first = next(iter(PALETTE))
    for colour, (shades, sequence) in PALETTE.items():
        pictures["glow_" + colour] = shape("circle", 150, 150, shades[0] + "cc")
        pictures["heart_" + colour] = emoji(sequence, 110)
        skins["Heart_" + colour] = {"glow": "glow_" + colour, "heart": "heart_" + colour}
    slots = [{"name": "glow", "bone": "Hearts", "picture": "glow_" + first},
             {"name": "heart", "bone": "Hearts", "picture": "heart_" + first}]
    for i in range(len(sparks)):
        slots.append({"name": "spark%d" % i, "bone": "spark%d" % i})
    burst_at = 0.95
    end = 1.5
    anim_bones = {
        # Pops out of the crate, floats up with a heartbeat, swells and bursts.
        "Hearts": {
            "translate": [{"time": 0, "y": 0}, {"time": 0.6, "y": 40}, {"time": end, "y": 55}],
            "scale": [{"time": 0, "x": 0.2, "y": 0.2}, {"time": 0.3, "x": 1.15, "y": 1.15},
                      {"time": 0.45, "x": 0.95, "y": 0.95}, {"time": 0.6, "x": 1.1, "y": 1.1},
                      {"time": 0.75, "x": 1, "y": 1}, {"time": burst_at, "x": 1.25, "y": 1.25},
                      {"time": end, "x": 1.5, "y": 1.5}],
        },
    }
    anim_slots = {
        "glow": {"color": [{"time": 0, "color": "ffffff00"}, {"time": 0.3, "color": "ffffffff"},
                           {"time": burst_at, "color": "ffffffff"},
                           {"time": 1.2, "color": "ffffff00"}]},
        "heart": {"color": [{"time": 0, "color": "ffffffff"},
                            {"time": burst_at, "color": "ffffffff"},
                            {"time": 1.15, "color": "ffffff00"}]},
    }
    for i, (x, y) in enumerate(sparks):
        name = "spark%d" % i
        anim_bones[name] = {
            "translate": [{"time": 0, "x": 0, "y": 0}, {"time": burst_at, "x": 0, "y": 0},
                          {"time": end, "x": x, "y": y}],
            "scale": [{"time": burst_at, "x": 0.5, "y": 0.5}, {"time": end, "x": 1, "y": 1}],
        }
        anim_slots[name] = {
            "picture": [{"time": 0, "name": None},
                        {"time": burst_at, "name": "small" if i % 2 else "spark"}],
            "color": [{"time": burst_at, "color": "ffffffff"}, {"time": 1.3, "color": "ffffffff"},
                      {"time": end, "color": "ffffff00"}],
        }
    pop = {"duration": end, "bones": anim_bones, "slots": anim_slots,
           "events": [{"time": burst_at, "name": "Burst"}]}
    return {"bones": bones, "pictures": pictures, "slots": slots, "skins": skins,
            "animations": {"Pop": pop}}


def main():
    check = "--check" in sys.argv[1:]
    stale = []
    for name, build in (("truck.json", truck), ("heart.json", heart)):
        text = json.dumps(build(), ensure_ascii=False, indent=1) + "\n"
        path = OUT / name
        if check:
            if not path.exists() or path.read_text(encoding="utf-8") != text:
                stale.append(str(path.relative_to(REPO)))
        else:
            OUT.mkdir(parents=True, exist_ok=True)
            path.write_text(text, encoding="utf-8")
    if stale:
        print("stale, run tools/art/make_skeletons.py: " + ", ".join(stale))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
