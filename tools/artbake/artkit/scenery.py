"""Backgrounds: the title screen and its logo, the car-selection street, the car-wash bay, the road's
parallax layers (each tiles seamlessly side by side) and the traffic cars.
"""
import math
import random

from . import cars as carkit
from . import faces, wheels
from .style import (INK, WHITE, GLASS, METAL, Picture, circle, ellipse, embed, f, gloss, path, periodic,
                    periodic_ridge, rect, rounded_poly, wrapped)

W, H = 1920, 1080


def _sky(top="#6ccdfc", bottom="#dff5ff", height=H) -> str:
    return (f'<defs><linearGradient id="sky" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="{top}"/>'
            f'<stop offset="1" stop-color="{bottom}"/></linearGradient></defs>'
            + rect(0, 0, W, height, 0, fill="url(#sky)"))


def _cloud(x, y, s, opacity=1.0) -> str:
    puffs = [(-60, 10, 42), (-20, -18, 52), (30, -10, 46), (66, 12, 36), (0, 18, 44)]
    outline = "".join(circle(x + dx * s, y + dy * s, (r + 7) * s, fill=INK) for dx, dy, r in puffs)
    fill = "".join(circle(x + dx * s, y + dy * s, r * s, fill=WHITE) for dx, dy, r in puffs)
    shade = ellipse(x + 4 * s, y + 34 * s, 86 * s, 14 * s, fill="#dbeefa")
    return f'<g opacity="{opacity}">{outline}{fill}{shade}</g>'


def _sun(x, y, r) -> str:
    rays = "".join(path(f"M {f(x)} {f(y)} L {f(x + r * 1.9 * math.cos(math.radians(a - 8)))} "
                        f"{f(y + r * 1.9 * math.sin(math.radians(a - 8)))} L "
                        f"{f(x + r * 1.9 * math.cos(math.radians(a + 8)))} {f(y + r * 1.9 * math.sin(math.radians(a + 8)))} Z",
                        fill="#fff1a0", opacity=0.8) for a in range(0, 360, 30))
    return rays + circle(x, y, r, fill="#ffd93b", stroke=INK, stroke_width=10) + gloss(x - r * 0.3, y - r * 0.3,
                                                                                      r * 0.3, r * 0.18, 0.6)


def _bubble(x, y, r) -> str:
    return (circle(x, y, r, fill="#ffffff", opacity=0.35, stroke="#ffffff", stroke_width=max(3, r * 0.08))
            + circle(x - r * 0.35, y - r * 0.35, r * 0.22, fill=WHITE, opacity=0.9))


def _tree(x, ground, s, kind) -> str:
    trunk = rect(x - 14 * s, ground - 90 * s, 28 * s, 92 * s, 8 * s, fill="#9a6236", stroke=INK, stroke_width=7)
    if kind == 0:
        crown = [(0, -150, 70), (-50, -110, 52), (50, -110, 52), (0, -96, 56)]
        out = "".join(circle(x + dx * s, ground + dy * s, (r + 6) * s, fill=INK) for dx, dy, r in crown)
        out += "".join(circle(x + dx * s, ground + dy * s, r * s, fill="#43b649") for dx, dy, r in crown)
        out += circle(x - 22 * s, ground - 168 * s, 18 * s, fill="#7ed957")
        return trunk + out
    pts = [(x, ground - 250 * s), (x + 70 * s, ground - 80 * s), (x - 70 * s, ground - 80 * s)]
    pine = path(rounded_poly(pts, 18 * s), fill="#2e9e56", stroke=INK, stroke_width=7)
    pine += path(rounded_poly([(x, ground - 290 * s), (x + 52 * s, ground - 170 * s), (x - 52 * s, ground - 170 * s)],
                              14 * s), fill="#3fbf66", stroke=INK, stroke_width=7)
    return trunk + pine


# ---- title, selection, wash bay --------------------------------------------------------------------------

def title_svg() -> str:
    rng = random.Random("title")
    out = _sky("#59c4fb", "#c9efff")
    out += _sun(220, 190, 90)
    for x, y, s in ((560, 150, 1.2), (1500, 120, 1.0), (1720, 330, 0.8), (980, 300, 0.7)):
        out += _cloud(x, y, s)
    far = periodic(W, [(30, 2, 0.3), (18, 5, 1.1)])
    out += path(periodic_ridge(W, 760, far, H), fill="#8fdc6a", stroke=INK, stroke_width=10)
    near = periodic(W, [(40, 1, 2.0), (16, 4, 0.4)])
    out += path(periodic_ridge(W, 880, near, H + 20), fill="#5cc24a", stroke=INK, stroke_width=10)
    for _ in range(26):
        out += _bubble(rng.uniform(0, W), rng.uniform(80, 900), rng.uniform(14, 60))
    for i in range(14):
        x = 80 + i * 140 + rng.uniform(-30, 30)
        out += _flower(x, 960 + rng.uniform(0, 80), rng)
    return out


def _flower(x, y, rng) -> str:
    colour = rng.choice(["#ff6fb5", "#ffd93b", "#ffffff", "#b48cff"])
    stem = path(f"M {f(x)} {f(y)} L {f(x)} {f(y + 40)}", stroke="#2e8f3e", stroke_width=6)
    petals = "".join(circle(x + 13 * math.cos(math.radians(a)), y + 13 * math.sin(math.radians(a)), 10,
                            fill=colour, stroke=INK, stroke_width=4) for a in range(0, 360, 72))
    return stem + petals + circle(x, y, 8, fill="#ff9a2e", stroke=INK, stroke_width=4)


def selection_svg() -> str:
    """A sunny street with a round stage where the chosen car stands (ground line at y 760)."""
    rng = random.Random("select")
    out = _sky("#6ccdfc", "#e4f7ff")
    for x, y, s in ((300, 140, 1.0), (1300, 110, 1.2), (1760, 260, 0.8)):
        out += _cloud(x, y, s)
    # pastel houses far away
    x = -40
    while x < W:
        w = rng.uniform(150, 240)
        h = rng.uniform(180, 340)
        colour = rng.choice(["#ffd3e6", "#ffe9b0", "#d3f0ff", "#e2d8ff", "#d8f7cf"])
        out += rect(x, 640 - h, w, h + 40, 18, fill=colour, stroke=INK, stroke_width=8)
        out += path(f"M {f(x - 14)} {f(650 - h)} L {f(x + w / 2)} {f(560 - h)} L {f(x + w + 14)} {f(650 - h)} Z",
                    fill=rng.choice(["#ff7a6b", "#ff9a2e", "#9157e8", "#3569e6"]), stroke=INK, stroke_width=8,
                    stroke_linejoin="round")
        for wy in range(int(640 - h + 40), 600, 80):
            out += rect(x + 26, wy, 40, 44, 10, fill=GLASS, stroke=INK, stroke_width=5)
            if w > 180:
                out += rect(x + w - 66, wy, 40, 44, 10, fill=GLASS, stroke=INK, stroke_width=5)
        x += w + rng.uniform(10, 40)
    out += rect(-20, 640, W + 40, 460, 0, fill="#7fd35e", stroke=INK, stroke_width=10)
    out += rect(-20, 700, W + 40, 130, 0, fill="#8e8aa3", stroke=INK, stroke_width=10)
    out += "".join(rect(40 + i * 160, 756, 90, 16, 8, fill=WHITE) for i in range(12))
    out += ellipse(960, 800, 560, 56, fill="#ffd93b", stroke=INK, stroke_width=10, opacity=0.95)
    out += ellipse(960, 790, 500, 36, fill="#fff1a0")
    for i in range(12):
        out += _flower(60 + i * 165 + rng.uniform(-20, 20), 900 + rng.uniform(0, 110), rng)
    return out


# The bay is wider than the reference screen, so it reaches both sides up to 21:9 (25.2 world units);
# its middle 1920 are the 16:9 view, and the roller brushes stand inside the 4:3 view (+-720 px).
BAY_W = 2560
BAY_MID = (BAY_W - W) // 2


def wash_bay_svg() -> str:
    """Inside the car wash: tiled walls, roller brushes at the sides, a wet floor (floor line at y 800)."""
    rng = random.Random("bay")
    out = rect(0, 0, BAY_W, H, 0, fill="#bfe9ff")
    for row in range(0, 800, 80):
        for col in range(0, BAY_W, 80):
            out += rect(col + 4, row + 4, 72, 72, 10, fill="#d9f3ff" if (row + col) // 80 % 2 else "#cdeeff")
    # the window between the roller brushes
    mid = rect(490, 110, 940, 260, 40, fill="#8fdcff", stroke=INK, stroke_width=12)
    mid += rect(520, 140, 880, 200, 26, fill="#6ccdfc")
    for x, y, s in ((680, 230, 0.9), (1200, 210, 1.1)):
        mid += _cloud(x, y, s)
    for i in range(1, 4):
        mid += rect(490 + i * 235 - 6, 110, 12, 260, 0, fill=INK)
    out += f'<g transform="translate({BAY_MID} 0)">{mid}</g>'
    out += rect(-20, 0, BAY_W + 40, 70, 0, fill="#3569e6", stroke=INK, stroke_width=10)
    out += "".join(circle(40 + i * 120, 35, 14, fill="#ffd93b", stroke=INK, stroke_width=5) for i in range(BAY_W // 120 + 1))
    # roller brushes, one at each side, both inside the narrowest (4:3) view
    for x in (BAY_W / 2 - 590, BAY_W / 2 + 590):
        out += rect(x - 30, 70, 60, 50, 10, fill=METAL, stroke=INK, stroke_width=8)
        for k in range(9):
            colour = ["#ff6fb5", "#4cc3f5", "#ffd93b"][k % 3]
            out += rect(x - 95, 120 + k * 72, 190, 76, 36, fill=colour, stroke=INK, stroke_width=8)
        out += rect(x - 12, 110, 24, 690, 10, fill=METAL, stroke=INK, stroke_width=6)
    # floor
    out += rect(-20, 800, BAY_W + 40, 300, 0, fill="#8e8aa3", stroke=INK, stroke_width=12)
    out += rect(-20, 800, BAY_W + 40, 36, 0, fill="#ffd93b", stroke=INK, stroke_width=8)
    out += "".join(path(f"M {f(i * 120)} 800 l 60 0 l -40 36 l -60 0 Z", fill=INK) for i in range(BAY_W // 120 + 2))
    drain = rect(760, 980, 400, 40, 20, fill="#5f5a72", stroke=INK, stroke_width=8)
    drain += "".join(rect(780 + i * 36, 988, 18, 24, 6, fill=INK) for i in range(10))
    out += f'<g transform="translate({BAY_MID} 0)">{drain}</g>'
    for _ in range(8):
        x, y = rng.uniform(100, BAY_W - 100), rng.uniform(880, 1050)
        out += ellipse(x, y, rng.uniform(60, 140), rng.uniform(10, 18), fill="#bfe9ff", opacity=0.8)
    for _ in range(18):
        out += _bubble(BAY_MID + rng.uniform(300, 1620), rng.uniform(400, 780), rng.uniform(12, 40))
    return out


# ---- road parallax layers: each is one tile that repeats side by side ---------------------------------

def road_sky_svg() -> str:
    return _sky("#59c4fb", "#e4f7ff")


def road_clouds_svg() -> str:
    out = ""
    for x, y, s in ((180, 110, 1.1), (760, 200, 0.8), (1240, 110, 1.3), (1720, 230, 0.9)):  # each whole, clear of the top
        out += wrapped(W, x, lambda xx, y=y, s=s: _cloud(xx, y, s))
    return out


def hills_far_svg() -> str:
    fn = periodic(W, [(60, 2, 0.2), (30, 3, 1.7), (14, 7, 0.5)])
    out = path(periodic_ridge(W, 260, fn, 540), fill="#9ad7c2", stroke=INK, stroke_width=10)
    fn2 = periodic(W, [(50, 3, 2.2), (20, 5, 0.9)])
    out += path(periodic_ridge(W, 360, fn2, 540), fill="#7cc9a8", stroke=INK, stroke_width=10)
    return out


def hills_near_svg() -> str:
    rng = random.Random("near")
    fn = periodic(W, [(70, 2, 1.3), (24, 5, 0.1)])
    out = path(periodic_ridge(W, 200, fn, 480), fill="#6fcf4f", stroke=INK, stroke_width=10)
    for i in range(10):
        x = i * 192 + rng.uniform(0, 60)
        y = 200 + fn(x) + rng.uniform(60, 200)
        out += wrapped(W, x, lambda xx, y=y: _flower(xx, y, random.Random(int(xx) * 7 + int(y))))
    return out


def trees_svg() -> str:
    out = ""
    rng = random.Random("trees")
    ground = 400
    for i in range(8):
        x = 60 + i * 240 + rng.uniform(-40, 40)
        s = rng.uniform(0.9, 1.2)
        kind = i % 2
        out += wrapped(W, x, lambda xx, s=s, kind=kind: _tree(xx, ground, s, kind))
    out += rect(-20, ground - 6, W + 40, 60, 0, fill="#58b947", stroke=INK, stroke_width=10)
    return out


def road_svg() -> str:
    """Grass verge, kerbs and the road with its dashed line: every pattern divides the tile width."""
    out = rect(-20, 0, W + 40, 70, 0, fill="#58b947", stroke=INK, stroke_width=10)
    out += "".join(rect(i * 120, 60, 120, 34, 0, fill="#f0413a" if i % 2 else WHITE, stroke=INK, stroke_width=6)
                   for i in range(16))
    # The asphalt runs on past the tile's bottom edge: the tile is opaque to its last row, so the screen's
    # bottom rows hide the sky behind it and it need not be drawn there.
    out += rect(-20, 94, W + 40, 260, 0, fill="#6b6780", stroke=INK, stroke_width=10)
    out += "".join(rect(40 + i * 240, 196, 140, 24, 12, fill="#ffe45c", stroke=INK, stroke_width=5)
                   for i in range(8))
    out += rect(-20, 108, W + 40, 10, 0, fill=WHITE, opacity=0.25)
    return out


# ---- traffic ----------------------------------------------------------------------------------------------

def _traffic_cars():
    R, P = carkit.R, carkit.P
    sky, orange, white = "#4cc3f5", "#ff9a2e", "#f4f4fa"
    return [
        carkit.Car(name="hatchback", colour=sky,
                   parts=[(R(60, 290, 860, 170, 56), sky),
                          (P("M 170 300 L 260 160 Q 272 144 294 144 L 600 144 Q 650 144 690 200 L 760 300 Z"), sky)],
                   windows=["M 214 288 L 282 172 L 440 172 L 440 288 Z",
                            "M 462 172 L 606 172 Q 640 176 664 216 L 710 288 L 462 288 Z"],
                   wheels=[(230, 450, 90), (730, 450, 90)], eyes=[(540, 236), (624, 244)], eye_scale=0.8,
                   mouth=(860, 364), mouth_scale=0.75, band=(100, 300, 900, 454), head_lamp=(896, 326),
                   tail_lamp=(76, 330), bumpers=[(874, 432, 80, 30), (22, 432, 80, 30)], top=144),
        carkit.Car(name="van", colour=orange,
                   parts=[(P("M 50 466 L 50 150 Q 50 110 90 110 L 700 110 Q 760 110 800 170 L 920 330 L 920 466 Z"),
                           orange)],
                   windows=["M 690 150 L 760 150 Q 780 150 796 176 L 880 310 L 690 310 Z",
                            "M 100 160 L 300 160 L 300 260 L 100 260 Z"],
                   wheels=[(230, 452, 88), (750, 452, 88)], eyes=[(736, 236), (816, 248)], eye_scale=0.75,
                   mouth=(880, 390), mouth_scale=0.7, band=(80, 290, 900, 454), head_lamp=(904, 356),
                   tail_lamp=(60, 330), bumpers=[(870, 438, 84, 30), (16, 438, 84, 30)],
                   paint_decor=[rect(40, 300, 900, 40, 0, fill=white)], top=110),
        carkit.Car(name="truck", colour=white,
                   parts=[(R(40, 90, 560, 370, 30), white),
                          (P("M 600 466 L 600 170 Q 600 150 622 150 L 780 150 Q 812 150 830 180 L 920 320 L 920 466 Z"),
                           "#3569e6")],
                   windows=["M 640 184 L 776 184 L 850 300 L 640 300 Z"],
                   wheels=[(200, 452, 88), (760, 452, 88)], eyes=[(700, 246), (780, 254)], eye_scale=0.72,
                   mouth=(880, 392), mouth_scale=0.7, band=(60, 300, 900, 454), head_lamp=(904, 350),
                   tail_lamp=(56, 330), bumpers=[(870, 438, 84, 30), (16, 438, 84, 30)],
                   paint_decor=[rect(90, 170, 460, 150, 40, fill="#ffd93b", stroke=INK, stroke_width=8),
                                circle(230, 245, 46, fill="#ff6fb5", stroke=INK, stroke_width=7),
                                circle(400, 245, 46, fill="#4cc3f5", stroke=INK, stroke_width=7)], top=90),
    ]


TRAFFIC_SCALE = 0.6


def whole_car_svg(car) -> str:
    """A whole car in one picture at its layer size (body, tyres and a smiling face)."""
    body = embed(carkit.body_svg(car), "b", "")
    tyres = ""
    for i, (x, y, r) in enumerate(car.wheels):
        s = r / carkit.TYRE_PICTURE_RADIUS
        tyres += embed(wheels.rim_svg("classic"), f"t{i}", f"translate({f(x - 100 * s)} {f(y - 100 * s)}) scale({f(s)})")
    face = ""
    for i, ((x, y), side) in enumerate(zip(car.eyes, ("left", "right"))):
        s = car.eye_scale
        face += embed(faces.eye_svg("smile", -1 if side == "left" else 1, True), f"e{i}",
                      f"translate({f(x - faces.EX * s)} {f(y - faces.EY * s)}) scale({f(s)})")
    mx, my = car.mouth
    s = car.mouth_scale
    face += embed(faces.mouth_svg("smile"), "m", f"translate({f(mx - faces.MOUTH_W / 2 * s)} "
                                                 f"{f(my - faces.MOUTH_H / 2 * s)}) scale({f(s)})")
    return body + tyres + face


def traffic_svg(car) -> str:
    """The traffic that passes by: a whole car, smaller."""
    return f'<g transform="scale({TRAFFIC_SCALE})">{whole_car_svg(car)}</g>'


# ---- the program's icon ------------------------------------------------------------------------------------

ICON_SIZE = 512


def icon_svg() -> str:
    """The desktop icon: the pink beetle smiling in a bubble-filled square of sky, readable down to 16 px
    (few, big shapes; the outline thick enough to survive the shrink)."""
    s = ICON_SIZE
    out = (f'<defs><linearGradient id="isky" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#59c4fb"/>'
           f'<stop offset="1" stop-color="#c9efff"/></linearGradient></defs>')
    out += rect(16, 16, s - 32, s - 32, 104, fill="url(#isky)", stroke=INK, stroke_width=20)
    out += path(f"M 26 {s - 150} Q {s / 2} {s - 200} {s - 26} {s - 150} L {s - 26} {s - 120} Q {s - 26} {s - 26} "
                f"{s - 120} {s - 26} L 120 {s - 26} Q 26 {s - 26} 26 {s - 120} Z", fill="#5cc24a")
    for x, y, r in ((112, 112, 46), (214, 78, 26), (400, 120, 56)):
        out += _bubble(x, y, r)
    car = carkit.CARS[0]
    k = 440 / carkit.LAYER_W
    out += f'<g transform="translate({f((s - carkit.LAYER_W * k) / 2)} {f(s - 60 - carkit.LAYER_H * k)}) scale({f(k)})">'
    out += whole_car_svg(car) + "</g>"
    return out


# ---- the logo ------------------------------------------------------------------------------------------------

LOGO_W, LOGO_H = 1400, 560


def logo_svg() -> str:
    rng = random.Random("logo")
    cloud = [(700, 320, 230), (400, 350, 190), (1000, 350, 190), (210, 390, 120), (1190, 390, 120),
             (560, 200, 150), (860, 200, 150)]
    out = "".join(circle(x, y, r + 12, fill=INK) for x, y, r in cloud)
    out += "".join(circle(x, y, r, fill="#f4fbff") for x, y, r in cloud)
    out += "".join(circle(x, y, r * 0.82, fill="#dff3ff") for x, y, r in cloud[:1])
    colours = ["#f0413a", "#ff9a2e", "#ffd93b", "#2fb25c", "#4cc3f5", "#9157e8"]
    def word(text, y, size, colour_offset):
        spans = "".join(f'<tspan fill="{colours[(i + colour_offset) % len(colours)]}">{ch}</tspan>'
                        for i, ch in enumerate(text))
        common = (f'x="700" y="{y}" font-family="DejaVu Sans" font-weight="bold" font-size="{size}" '
                  f'text-anchor="middle" xml:space="preserve"')
        shadow = f'<text {common} fill="{INK}" opacity="0.35" transform="translate(8 10)">{text}</text>'
        stroke = (f'<text {common} fill="{INK}" stroke="{INK}" stroke-width="{size * 0.16:.0f}" '
                  f'stroke-linejoin="round">{text}</text>')
        fill = f'<text {common}>{spans}</text>'
        return shadow + stroke + fill
    out += word("Bubble", 270, 190, 0) + word("Car Wash", 450, 150, 3)
    for _ in range(12):
        a = rng.uniform(0, 2 * math.pi)
        r = rng.uniform(16, 38)
        x, y = 700 + 620 * math.cos(a), 300 + (250 - r) * math.sin(a)
        out += circle(x, y, r, fill="#e6f7ff", stroke="#3a8fc0", stroke_width=5) + circle(x - r * 0.35, y - r * 0.35,
                                                                                          r * 0.25, fill=WHITE)
    return out


def pictures():
    yield Picture("backgrounds/title", W, H, title_svg())
    yield Picture("backgrounds/selection", W, H, selection_svg())
    yield Picture("backgrounds/wash_bay", BAY_W, H, wash_bay_svg())
    yield Picture("road/sky", W, H, road_sky_svg())
    yield Picture("road/clouds", W, 360, road_clouds_svg())
    yield Picture("road/hills_far", W, 540, hills_far_svg())
    yield Picture("road/hills_near", W, 480, hills_near_svg())
    yield Picture("road/trees", W, 460, trees_svg())
    yield Picture("road/road", W, 340, road_svg())
    for car in _traffic_cars():
        yield Picture(f"traffic/{car.name}", int(carkit.LAYER_W * TRAFFIC_SCALE), int(carkit.LAYER_H * TRAFFIC_SCALE),
                      traffic_svg(car))
    yield Picture("title/logo", LOGO_W, LOGO_H, logo_svg())


def icon_picture():
    """Not a picture the game shows: the packaging renders it at every icon size."""
    return Picture("icon", ICON_SIZE, ICON_SIZE, icon_svg())
