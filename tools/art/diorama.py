"""Building blocks of the main-window dioramas: plain dicts in the background-bundle format.

Coordinates are fractions of the window (x from the left, y from the bottom); sizes are
canvas units at the reference window of about 1080 x 600. Emoji stand on their point
(pivot at the bottom middle) so a row of them shares one ground line.
"""

REF_W = 1080.0
REF_H = 600.0


def _round(v):
    return round(v, 4) if isinstance(v, float) else v


def node(name, anchor_min, anchor_max=None, size=(0, 0), pivot=None, pos=None, rotation=None,
         scale=None, sprite=None, color=None, shape=None, radius=None, active=None,
         children=None):
    n = {"name": name, "anchorMin": [_round(a) for a in anchor_min],
         "anchorMax": [_round(a) for a in (anchor_max or anchor_min)]}
    if pivot is not None:
        n["pivot"] = [_round(p) for p in pivot]
    if pos is not None:
        n["anchoredPosition"] = [_round(p) for p in pos]
    n["sizeOffset"] = [_round(s) for s in size]
    if rotation:
        n["rotation"] = rotation
    if scale is not None:
        n["scale"] = list(scale)
    if sprite is not None or color is not None or shape is not None:
        image = {}
        if sprite is not None:
            image["sprite"] = sprite
        if color is not None:
            image["color"] = color
        if shape is not None:
            image["shape"] = shape
        if radius is not None:
            image["cornerRadius"] = radius
        n["image"] = image
    if active is not None:
        n["active"] = active
    if children:
        n["children"] = children
    return n


def group(name, children, active=None):
    """A full-window holder of parts (a phase, the characters, the completion)."""
    return node(name, (0, 0), (1, 1), active=active, children=children)


def band(name, x0, y0, x1, y1, color, shape=None, radius=None, children=None):
    """A rectangle stretched between window fractions."""
    return node(name, (x0, y0), (x1, y1), color=color, shape=shape, radius=radius,
                children=children)


def box(name, x, y, w, h, color, kind="rect", radius=None, rotation=None, stand=False,
        children=None):
    """A shape of a fixed size centred on (x, y), or standing on it."""
    shape = {"rect": "rect", "round": "roundedRect", "circle": "circle"}[kind]
    return node(name, (x, y), size=(w, h), pivot=(0.5, 0) if stand else None, rotation=rotation,
                color=color, shape=shape, radius=radius, children=children)


def emoji(name, seq, x, y, size, tint=None, rotation=None, centred=False):
    """A colour emoji standing on (x, y); tint multiplies it (haze, shade, fading)."""
    sprite = seq if seq.startswith(("emoji:", "grey:")) else "emoji:" + seq
    x, y = inside(x, y, size, centred)
    return node(name, (x, y), size=(size, size), pivot=None if centred else (0.5, 0),
                rotation=rotation, sprite=sprite, color=tint)


def inside(x, y, size, centred=False):
    """Moves a square picture's point so the whole square stays inside the window."""
    half_w = size / 2 / REF_W
    x = min(max(x, half_w), 1 - half_w)
    low = size / 2 / REF_H if centred else 0
    high = 1 - (size / 2 if centred else size) / REF_H
    return round(x, 4), round(min(max(y, low), high), 4)


def row(name, seq, xs, y, size, tint=None, sizes=None):
    """The same emoji repeated along a line (a hedge, a field, a street)."""
    return [emoji(f"{name}{i + 1}", seq, x, y, (sizes[i] if sizes else size), tint)
            for i, x in enumerate(xs)]


def mix(c1, c2, t):
    """Colour between two #rrggbb colours."""
    a = [int(c1[i:i + 2], 16) for i in (1, 3, 5)]
    b = [int(c2[i:i + 2], 16) for i in (1, 3, 5)]
    return "#" + "".join(f"{round(a[i] + (b[i] - a[i]) * t):02x}" for i in range(3))


# --- scenery ---------------------------------------------------------------------------------

def sky(top, bottom, horizon, steps=9):
    """Sky from the horizon colour up to the zenith colour, in soft steps."""
    parts = [band("Sky", 0, 0, 1, 1, bottom)]
    for i in range(1, steps):
        y0 = horizon + (1 - horizon) * i / steps
        parts.append(band(f"SkyBand{i}", 0, y0, 1, 1, mix(bottom, top, i / (steps - 1))))
    return parts


def sun(x=0.85, y=0.84, size=120, color="#ffd66b"):
    return [box("SunGlow", x, y, size * 1.5, size * 1.5, color + "55", "circle"),
            box("Sun", x, y, size, size, color, "circle")]


def cloud(name, x, y, w=200, alpha="e6"):
    """Puffs on a flat base."""
    white = "#ffffff" + alpha
    h = w * 0.28
    return node(name, (x, y), size=(w, h * 2.2), children=[
        box("Base", 0.5, 0.25, w, h, white, "round", radius=h / 2),
        box("PuffLeft", 0.33, 0.45, w * 0.38, w * 0.38, white, "circle"),
        box("PuffRight", 0.64, 0.5, w * 0.46, w * 0.46, white, "circle"),
    ])


def _fit_width(x, w):
    """Wide shapes stay inside the window: the main window need not clip its background."""
    return min(w, 2 * min(x, 1 - x) * REF_W)


def hill(name, x, horizon, w, h, color):
    """The upper half of an ellipse whose centre sits on the horizon (the ground hides the
    rest)."""
    return box(name, x, horizon, _fit_width(x, w), 2 * h, color, "circle")


def mountain(name, x, horizon, height, color, snow=None):
    """A peak: a square turned on its corner, centred on the horizon."""
    height = min(height, (1 - horizon) * REF_H - 4)
    side = min(height / 0.7071, _fit_width(x, 2 * height) / 1.4142)
    peak = horizon + side * 0.7071 / REF_H
    parts = [box(name, x, horizon, side, side, color, rotation=45)]
    if snow:
        s = side * 0.3
        parts.append(box(name + "Snow", x, peak - s * 0.7071 / REF_H, s, s, snow, rotation=45))
    return parts


def ground(horizon, far, near, path=None):
    parts = [band("Ground", 0, 0, 1, horizon, far),
             band("NearGround", 0, 0, 1, horizon * 0.55, near)]
    if path:
        parts.append(band("Path", 0.46, 0, 0.54, horizon * 0.55, path))
    return parts


def water(name, x0, y0, x1, y1, color, wave="#ffffff66", waves=4):
    """A strip of sea, lake or river with a few light ripples."""
    parts = [band(name, x0, y0, x1, y1, color)]
    for i in range(waves):
        t = (i + 0.5) / waves
        wx = x0 + (x1 - x0) * ((0.17 + 0.61 * i) % 0.9 + 0.05)
        wy = y0 + (y1 - y0) * t
        parts.append(box(f"{name}Ripple{i + 1}", wx, wy, 70 - 8 * i, 6, wave, "round", radius=3))
    return parts


def house(name, x, y, w, h, wall, roof, flat=False, door="#7a5236", window="#bde6ff",
          windows=2):
    """A small building standing on (x, y): walls, a flat or pitched roof, a door and
    windows."""
    parts = []
    if not flat:
        # A square turned on its corner and squashed by its holder is the gable; drawn
        # before the walls, its lower half hides behind them.
        span = w + 24
        pitch = min(1.0, 2 * 56 / span)
        parts.append(node("Roof", (0.5, 1), size=(span, span), pos=(0, -4), scale=(1, pitch),
                          children=[node("Gable", (0.5, 0.5), size=(span / 1.4142, span / 1.4142),
                                         rotation=45, color=roof, shape="rect")]))
    parts.append(node("Walls", (0, 0), (1, 1), color=wall, shape="roundedRect", radius=4))
    if flat:
        parts.append(node("Roof", (0.5, 1), size=(w + 16, 14), color=roof, shape="roundedRect",
                          radius=4))
    parts.append(node("Door", (0.5, 0), size=(w * 0.2, h * 0.5), pivot=(0.5, 0), color=door,
                      shape="roundedRect", radius=3))
    for i in range(windows):
        wx = 0.2 if i % 2 == 0 else 0.8
        wy = 0.62 if i < 2 else 0.3
        parts.append(node(f"Window{i + 1}", (wx, wy), size=(w * 0.17, h * 0.2), color=window,
                          shape="roundedRect", radius=3))
    return node(name, (x, y), size=(w, h), pivot=(0.5, 0), children=parts)


def bunting(name, x0, x1, y, colours=("#ed6265", "#feb935", "#46aeed", "#0ac8af")):
    """A line of little flags for the celebration."""
    count = 9
    parts = [band(name + "String", x0, y, x1, y + 0.004, "#545e70")]
    for i in range(count):
        fx = x0 + (x1 - x0) * (i + 0.5) / count
        parts.append(box(f"{name}Flag{i + 1}", fx, y - 0.02, 26, 26, colours[i % len(colours)],
                         rotation=45))
    return parts


def celebration(landmark_x=0.5, y=0.86, extra=()):
    """The finished-project look: bunting across the sky, balloons and confetti."""
    parts = bunting("Bunting", 0.08, 0.92, y)
    parts += [emoji("BalloonsLeft", "🎈", 0.1, 0.6, 90),
              emoji("BalloonsRight", "🎈", 0.92, 0.58, 80),
              emoji("PartyLeft", "🎉", landmark_x - 0.13, 0.66, 70),
              emoji("PartyRight", "🎊", landmark_x + 0.13, 0.68, 70),
              emoji("Heart", "💚", landmark_x, 0.74, 64)]
    parts += list(extra)
    return group("Completed", parts, active=False)


def characters(project, spots, size=90):
    """Character K stands where the helper of phase K works and shows that helper's
    portrait."""
    phases = project["phases"]
    if len(spots) != len(phases):
        raise ValueError(f"{project['countryName']}: {len(spots)} character spots for "
                         f"{len(phases)} phases")
    cast = []
    for k, (spot, phase) in enumerate(zip(spots, phases), start=1):
        x, y = inside(*spot, size)
        cast.append(node(f"Character{k}", (x, y), size=(size, size), pivot=(0.5, 0),
                         sprite=phase["helperIconSmall"], active=False))
    return group("Characters", cast)


def background(scenery, phases, completed, cast, spans=(), before_completion=None):
    """The bundle: "Background" with the scenery, Phase1..Phase15 (Phase1 shown), the spans,
    the completion groups and the characters, in drawing order."""
    children = list(scenery)
    for k in range(1, 16):
        children.append(group(f"Phase{k}", phases[k], active=(k == 1)))
    for (first, until), parts in spans:
        children.append(group(f"Phase{first}To{until}", parts, active=(first == 1)))
    if before_completion:
        children.append(group("BeforeCompletion", before_completion, active=True))
    children.append(completed)
    children.append(cast)
    return {"format": 1, "objects": [node("Background", (0, 0), (1, 1), children=children)]}


# --- props shared by several scenes ----------------------------------------------------------

def solar_panel(name, x, y, w=100, post=60):
    """A tilted panel on a post standing on (x, y)."""
    return node(name, (x, y), size=(w, post + w * 0.45), pivot=(0.5, 0), children=[
        box("Post", 0.5, 0, 8, post, "#545e70", stand=True),
        box("Panel", 0.5, 0.78, w, w * 0.44, "#2c5f8a", "round", radius=5, rotation=-14),
        box("Shine", 0.48, 0.8, w * 0.8, 5, "#bde6ff", rotation=-14),
    ])


def tank(name, x, y, w=90, h=100, color="#46aeed", band_color="#2794d7", legs=0):
    """A water tank standing on (x, y), on legs when asked."""
    parts = []
    if legs:
        parts += [box("LegLeft", 0.25, 0, 8, legs, "#545e70", stand=True),
                  box("LegRight", 0.75, 0, 8, legs, "#545e70", stand=True)]
    bottom = legs / (legs + h)
    parts += [node("Body", (0, bottom), (1, 1), color=color, shape="roundedRect", radius=14),
              node("Band", (0, bottom + (1 - bottom) * 0.55), (1, bottom + (1 - bottom) * 0.6),
                   color=band_color, shape="rect")]
    return node(name, (x, y), size=(w, h + legs), pivot=(0.5, 0), children=parts)


def board(name, x, y, icon, w=110, h=76, face="#ffffff", frame="#545e70", post=40):
    """A notice board or sign on a post, showing an emoji."""
    return node(name, (x, y), size=(w, h + post), pivot=(0.5, 0), children=[
        box("Post", 0.5, 0, 8, post + 4, frame, stand=True),
        node("Frame", (0, post / (h + post)), (1, 1), color=frame, shape="roundedRect",
             radius=8),
        node("Face", (0, post / (h + post)), (1, 1), pos=(0, 0), size=(-10, -10), color=face,
             shape="roundedRect", radius=6),
        emoji("Icon", icon, 0.5, (post + h * 0.15) / (h + post), h * 0.7),
    ])


def fence(name, x0, x1, y, posts=8, color="#8a6a4a"):
    parts = [band(name + "Rail", x0, y + 0.04, x1, y + 0.048, color),
             band(name + "RailLow", x0, y + 0.018, x1, y + 0.026, color)]
    for i in range(posts):
        px = x0 + (x1 - x0) * i / (posts - 1)
        parts.append(box(f"{name}Post{i + 1}", px, y, 7, 40, color, stand=True))
    return parts


def tower_house(name, x, y, w, h, wall="#c99a6b", trim="#ffffff", floors=3):
    """A tall house of the highlands: a narrow tower with light-framed windows per floor."""
    parts = [node("Walls", (0, 0), (1, 1), color=wall, shape="rect"),
             node("Parapet", (0, 1), (1, 1), size=(6, 10), pivot=(0.5, 0), color=trim,
                  shape="rect")]
    for f in range(floors):
        fy = (f + 0.6) / (floors + 0.4)
        for side, fx in (("Left", 0.3), ("Right", 0.7)):
            parts.append(node(f"Window{f + 1}{side}", (fx, fy), size=(w * 0.22, h * 0.12),
                              color=trim, shape="roundedRect", radius=w * 0.1))
            parts.append(node(f"Glass{f + 1}{side}", (fx, fy), size=(w * 0.14, h * 0.08),
                              pos=(0, -2), color="#3c4758", shape="rect"))
    return node(name, (x, y), size=(w, h), pivot=(0.5, 0), children=parts)


def terraces(name, x, horizon, height, color, step="#7ec080", levels=4):
    """A mountain farmed in terraces: a peak with green steps across its lower slopes."""
    parts = mountain(name, x, horizon, height, color)
    side = parts[0]["sizeOffset"][0]
    half = side * 0.7071
    for i in range(levels):
        t = (i + 0.5) / (levels + 1.5)
        width = 2 * half * (1 - t) * 0.9
        ty = horizon + half * t / REF_H
        parts.append(box(f"{name}Terrace{i + 1}", x, ty, width, 12, step, "round", radius=6))
    return parts


def stilt_house(name, x, y, w=120, h=70, stilts=40, wall="#c9a06a", roof="#8a5a3a"):
    """A wooden house raised on posts above wet ground."""
    legs = [box(f"Stilt{i + 1}", fx, 0, 8, stilts, "#6b4a2b", stand=True)
            for i, fx in enumerate((0.15, 0.5, 0.85))]
    body = house("House", 0.5, stilts / (stilts + h), w, h, wall, roof, windows=2)
    return node(name, (x, y), size=(w, stilts + h), pivot=(0.5, 0), children=legs + [body])


def sacks(name, x, y, count=3, seq="🌾", size=44, gap=0.035):
    return [emoji(f"{name}{i + 1}", seq, x + gap * (i - (count - 1) / 2), y, size)
            for i in range(count)]


def family(name, tone, x, y, size=90):
    """Parents and a child side by side (the toned family sequences are not in the emoji
    font, so they are drawn as two)."""
    return [emoji(name + "Parents", "👫" + tone, x, y, size),
            emoji(name + "Child", "🧒" + tone, x + size * 0.6 / REF_W, y, size * 0.7)]


def market_stall(name, x, y, produce=("🍅", "🧅", "🌶️"), w=150):
    """A market stall: striped awning on poles over a table of produce."""
    stripes = [node(f"Stripe{i + 1}", (i / 5, 0.8), ((i + 1) / 5, 1),
                    color=("#ed6265", "#ffffff")[i % 2], shape="rect") for i in range(5)]
    goods = [emoji(f"Goods{i + 1}", seq, 0.25 + 0.25 * i, 0.3, w * 0.2)
             for i, seq in enumerate(produce)]
    return node(name, (x, y), size=(w, w * 0.8), pivot=(0.5, 0), children=[
        box("PoleLeft", 0.05, 0, 6, w * 0.8, "#8a6a4a", stand=True),
        box("PoleRight", 0.95, 0, 6, w * 0.8, "#8a6a4a", stand=True),
        node("Table", (0, 0.05), (1, 0.3), color="#a8784a", shape="roundedRect", radius=4),
    ] + stripes + goods)


def poles(name, x, y, count=4, length=120, color="#c9b35a"):
    """Bamboo or timber lengths lying in a pile."""
    return [box(f"{name}{i + 1}", x + 0.004 * i, y + 0.014 * i, length, 10, color, "round",
                radius=5, stand=True) for i in range(count)]


def scatter(name, items):
    """Small things of the near ground (stones, flowers, grass), each (emoji, x, y, size)."""
    return [emoji(f"{name}{i + 1}", seq, x, y, size) for i, (seq, x, y, size) in
            enumerate(items)]
