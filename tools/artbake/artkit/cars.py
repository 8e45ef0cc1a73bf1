"""The ten cars of the game, each drawn as a set of layer pictures of one size.

A car is described once (its body pieces, windows, lamps, face places) and every layer is derived from
that one description, so the body, the mud, the foam, the paint mask and the stickers share the very
same silhouette.

Layers per car, all LAYER_W x LAYER_H pixels at 100 pixels per world unit:
  body     the whole clean car without wheels
  lines    outline, windows, lamps and shading only: drawn over the paint and style layers
  mask     opaque where paint may go (the body panels)
  blank    (shared) fully transparent: the paint layer's starting picture
  mud      mud splashes for the dirt drive (faded in by tint)
  dirt     heavy dirt over the body: the washing scene's static dirt and the soap layer's picture
  foam     the foam the soap reveals
  style_*  the sticker designs, cut to the body panels
"""
import math
import random
from dataclasses import dataclass, field
from typing import Callable, List, Tuple

from .style import (INK, WHITE, GLASS, RUBBER, METAL, METAL_DARK, LAMP, TAIL, Picture, circle, ellipse, f, lighten,
                    path, rect, rounded_poly, star_points, heart_path)

LAYER_W, LAYER_H = 960, 540
OUTLINE = 10
DETAIL = 7
TYRE_PICTURE_RADIUS = 92   # radius of the tyre drawn in the 200 x 200 tyre pictures (wheels.py)

Shape = Callable[..., str]


def R(x, y, w, h, r=0) -> Shape:
    return lambda **kw: rect(x, y, w, h, r, **kw)


def P(d) -> Shape:
    return lambda **kw: path(d, **kw)


def C(cx, cy, r) -> Shape:
    return lambda **kw: circle(cx, cy, r, **kw)


@dataclass
class Car:
    name: str
    colour: str
    parts: List[Tuple[Shape, str]]                 # the silhouette: union of these, each with its fill
    windows: List[str]                             # path data of the glass
    wheels: List[Tuple[float, float, float]]       # (x, y, radius): rear wheel first, then front
    eyes: List[Tuple[float, float]]                # left and right eye centres
    eye_scale: float
    mouth: Tuple[float, float]
    mouth_scale: float
    band: Tuple[float, float, float, float]        # x0, y0, x1, y1 of the side panels (stickers)
    head_lamp: Tuple[float, float]
    tail_lamp: Tuple[float, float]
    bumpers: List[Tuple[float, float, float, float]] = field(default_factory=list)
    paint_decor: List[str] = field(default_factory=list)   # colour patches the paint may cover
    details: List[str] = field(default_factory=list)       # seams, handles: drawn in the lines layer
    fixed: List[Tuple[Shape, str]] = field(default_factory=list)  # silhouette parts paint never covers
    top: float = 100                                        # top of the silhouette (for badges)
    locked: bool = False                                    # chosen only after a rewarded video


def _glass(d) -> str:
    return path(d, fill=GLASS, stroke=INK, stroke_width=DETAIL, stroke_linejoin="round")


def _bumper_parts(car):
    return [(R(x, y, w, h, h / 2), METAL) for x, y, w, h in car.bumpers]


def _all_parts(car):
    """The silhouette: body pieces, the pieces paint never covers, and the bumpers."""
    return car.parts + car.fixed + _bumper_parts(car)


def _silhouette_shapes(car, **kw) -> str:
    return "".join(s(**kw) for s, _ in _all_parts(car))


def _defs(car) -> str:
    sil = _silhouette_shapes(car)
    keep_out = "".join(s(fill="black") for s, _ in car.fixed + _bumper_parts(car))
    keep_out += "".join(path(d, fill="black", stroke="black", stroke_width=DETAIL) for d in car.windows)
    keep_out += _lamp_shapes(car, fill="black", stroke="black", stroke_width=DETAIL)
    keep_out += "".join(rect(x, y, w, h, h / 2, fill="black", stroke="black", stroke_width=DETAIL)
                        for x, y, w, h in car.bumpers)
    keep_out += "".join(circle(x, y, r + 14, fill="black", stroke="black", stroke_width=DETAIL)
                        for x, y, r in car.wheels)
    return (f'<defs><clipPath id="sil">{sil}</clipPath>'
            f'<mask id="paintable"><g fill="white">{_silhouette_shapes(car, fill="white")}</g>{keep_out}</mask>'
            f'<mask id="ring"><g>{_silhouette_shapes(car, fill="white", stroke="white", stroke_width=2 * OUTLINE, stroke_linejoin="round")}</g>'
            f'{_silhouette_shapes(car, fill="black")}</mask>'
            f'<clipPath id="grown">{_silhouette_shapes(car, stroke="black", stroke_width=40, stroke_linejoin="round")}'
            f'</clipPath></defs>')


def _lamp_shapes(car, **kw) -> str:
    hx, hy = car.head_lamp
    tx, ty = car.tail_lamp
    return ellipse(hx, hy, 22, 26, **kw) + rect(tx - 12, ty - 24, 24, 48, 10, **kw)


def _shading(car) -> str:
    """Soft lower shade and a top gloss, both translucent so they also shade paint and stickers."""
    x0, y0, x1, y1 = car.band
    low = rect(0, y1 - 18, LAYER_W, LAYER_H, 0, fill=INK, opacity=0.16)
    shine = rect(x0 + 30, y0 + 10, (x1 - x0) * 0.55, 16, 8, fill=WHITE, opacity=0.45)
    return f'<g clip-path="url(#sil)">{low}{shine}</g>'


def _wells(car) -> str:
    out = ""
    for x, y, r in car.wheels:
        out += circle(x, y, r + 14, fill="#4a3f5c", stroke=INK, stroke_width=DETAIL)
    return f'<g clip-path="url(#sil)">{out}</g>'


def _window_glare(car) -> str:
    out = ""
    for i, d in enumerate(car.windows):
        out += f'<clipPath id="w{i}">{path(d)}</clipPath>'
    glare = ""
    for i, d in enumerate(car.windows):
        stripes = "".join(path(f"M {x} 0 L {x + 60} 0 L {x - 240} {LAYER_H} L {x - 300} {LAYER_H} Z", fill=WHITE,
                               opacity=0.5) for x in range(-200, LAYER_W + 400, 260))
        glare += f'<g clip-path="url(#w{i})">{stripes}</g>'
    return f"<defs>{out}</defs>{glare}"


def _lamps(car) -> str:
    hx, hy = car.head_lamp
    tx, ty = car.tail_lamp
    return (ellipse(hx, hy, 22, 26, fill=LAMP, stroke=INK, stroke_width=DETAIL)
            + circle(hx - 6, hy - 8, 7, fill=WHITE, opacity=0.8)
            + rect(tx - 12, ty - 24, 24, 48, 10, fill=TAIL, stroke=INK, stroke_width=DETAIL))


def _bumpers(car) -> str:
    return "".join(rect(x, y, w, h, h / 2, fill=METAL, stroke=INK, stroke_width=DETAIL)
                   + rect(x + 8, y + 5, w - 16, 5, 2.5, fill=WHITE, opacity=0.7)
                   for x, y, w, h in car.bumpers)


def _fixed_parts(car) -> str:
    return "".join(s(fill=colour, stroke=INK, stroke_width=DETAIL, stroke_linejoin="round") for s, colour in car.fixed)


def _overlay(car) -> str:
    """Everything that stays on top of paint and stickers."""
    ring = rect(0, 0, LAYER_W, LAYER_H, 0, fill=INK, mask="url(#ring)")
    windows = "".join(_glass(d) for d in car.windows)
    details = "".join(car.details)
    return (ring + _shading(car) + _wells(car) + _fixed_parts(car) + windows + _window_glare(car)
            + details + _lamps(car) + _bumpers(car))


def body_svg(car) -> str:
    strokes = _silhouette_shapes(car, fill=INK, stroke=INK, stroke_width=2 * OUTLINE, stroke_linejoin="round")
    fills = "".join(s(fill=colour) for s, colour in car.parts)
    decor = f'<g clip-path="url(#sil)">{"".join(car.paint_decor)}</g>'
    return _defs(car) + strokes + fills + decor + _overlay(car)


def lines_svg(car) -> str:
    return _defs(car) + _overlay(car)


def mask_svg(car) -> str:
    return _defs(car) + rect(0, 0, LAYER_W, LAYER_H, 0, fill=WHITE, mask="url(#paintable)")


# ---- dirt, mud and foam ------------------------------------------------------------------------------------

MUD = ["#7a4a22", "#8d5a2b", "#a46d38", "#6a3f1d"]


def _splat(rng, x, y, s, colour) -> str:
    out = circle(x, y, s, fill=colour)
    for _ in range(rng.randint(4, 7)):
        a = rng.uniform(0, 2 * math.pi)
        d = s * rng.uniform(0.9, 1.5)
        out += circle(x + d * math.cos(a), y + d * math.sin(a), s * rng.uniform(0.18, 0.38), fill=colour)
    return out


def _mud_band(car, rng, height, colour) -> str:
    """A wavy band of mud along the bottom of the body with drips hanging from it."""
    x0, _, x1, y1 = car.band
    top = y1 - height
    pts = [f"M -20 {f(LAYER_H)} L -20 {f(top)}"]
    x = -20.0
    while x < LAYER_W + 20:
        nx = x + rng.uniform(40, 90)
        pts.append(f"Q {f((x + nx) / 2)} {f(top - rng.uniform(10, 40))} {f(nx)} {f(top + rng.uniform(-8, 8))}")
        x = nx
    pts.append(f"L {f(LAYER_W + 20)} {f(LAYER_H)} Z")
    out = path(" ".join(pts), fill=colour)
    for _ in range(7):
        # flicks of mud thrown up from the band
        fx, fl = rng.uniform(x0, x1), rng.uniform(30, 70)
        out += ellipse(fx, top - fl / 2, 9, fl / 2, fill=colour, transform=f"rotate({f(rng.uniform(-35, 35))} "
                                                                           f"{f(fx)} {f(top)})")
    return out


def mud_svg(car, heavy: bool) -> str:
    rng = random.Random(car.name + ("dirt" if heavy else "mud"))
    x0, y0, x1, y1 = car.band
    out = _mud_band(car, rng, 110 if heavy else 70, MUD[1])
    out += _mud_band(car, rng, 60 if heavy else 35, MUD[3])
    count = 34 if heavy else 16
    for _ in range(count):
        x = rng.uniform(30, LAYER_W - 30)
        y = rng.uniform(car.top + 20, LAYER_H - 40)
        out += _splat(rng, x, y, rng.uniform(14, 34 if heavy else 26), rng.choice(MUD))
    if heavy:
        # a grey film of dust over everything, so the whole car reads as dirty
        out = rect(0, 0, LAYER_W, LAYER_H, 0, fill="#9b7b55", opacity=0.4) + out
        for _ in range(40):
            x = rng.uniform(0, LAYER_W)
            y = rng.uniform(car.top, LAYER_H)
            out += circle(x, y, rng.uniform(4, 9), fill=MUD[0], opacity=0.8)
    return _defs(car) + f'<g clip-path="url(#sil)">{out}</g>'


def foam_svg(car) -> str:
    rng = random.Random(car.name + "foam")
    base = _silhouette_shapes(car, fill="#fdfcff", stroke="#fdfcff", stroke_width=30, stroke_linejoin="round")
    bubbles = ""
    tints = ["#dff3ff", "#ffe6f4", "#e9e3ff", "#e0fff4"]
    for _ in range(170):
        x = rng.uniform(0, LAYER_W)
        y = rng.uniform(car.top - 10, LAYER_H)
        r = rng.uniform(14, 40)
        bubbles += circle(x, y, r, fill=rng.choice(tints), stroke="#9fd2ee", stroke_width=3)
        bubbles += circle(x - r * 0.35, y - r * 0.35, r * 0.22, fill=WHITE)
    return _defs(car) + base + f'<g clip-path="url(#grown)">{bubbles}</g>'


# ---- stickers ----------------------------------------------------------------------------------------------

STICKERS = ["stripes", "flames", "stars", "hearts", "flowers", "lightning", "dots", "waves"]


def _spots(car, size, jitter_seed):
    """Places for scattered sticker shapes: a staggered grid over the side panels, off the wheel wells."""
    x0, y0, x1, y1 = car.band
    rng = random.Random(car.name + jitter_seed)
    step = size * 2.4
    out = []
    rows = max(2, int(round((y1 - y0) / step)))
    for row in range(rows):
        y = y0 + (row + 0.5) * (y1 - y0) / rows
        x = x0 + size + (row % 2) * step / 2
        while x < x1 - size:
            if all(math.hypot(x - wx, y - wy) > wr + 14 + size * 0.2 for wx, wy, wr in car.wheels):
                out.append((x + rng.uniform(-8, 8), y + rng.uniform(-8, 8), rng))
            x += step
    return out


def _flame_path(x1, top, bottom, length, tongues) -> str:
    """Tongues of fire licking back from the front edge x1."""
    s = (bottom - top) / tongues
    d = f"M {f(x1 + 60)} {f(top)}"
    for i in range(tongues):
        reach = length * (0.75 + 0.25 * ((i * 7) % 3) / 2)
        tip_y = top + (i + 0.65) * s
        notch_y = top + (i + 1) * s
        d += (f" C {f(x1 - reach * 0.35)} {f(top + i * s)} {f(x1 - reach * 0.75)} {f(tip_y - s * 0.6)}"
              f" {f(x1 - reach)} {f(tip_y)}")
        d += (f" C {f(x1 - reach * 0.7)} {f(tip_y)} {f(x1 - reach * 0.45)} {f(notch_y - s * 0.1)}"
              f" {f(x1 - reach * 0.3)} {f(notch_y)}")
    return d + f" L {f(x1 + 60)} {f(bottom)} Z"


def _sticker_design(kind, car) -> str:
    x0, y0, x1, y1 = car.band
    w, h = x1 - x0, y1 - y0
    cy = (y0 + y1) / 2
    out = ""
    line = dict(stroke=INK, stroke_width=6, stroke_linejoin="round")
    size = min(h * 0.3, 48)
    if kind == "stripes":
        for i, colour in enumerate(["#ffffff", "#ff4d4d", "#ffffff"]):
            y = cy - h * 0.32 + i * h * 0.23
            out += rect(-20, y, LAYER_W + 40, h * 0.17, 0, fill=colour, **line)
    elif kind == "flames":
        for colour, top, bottom, length in [("#ff4a1c", y0 - 10, y1 + 10, w * 0.75),
                                            ("#ffa726", y0 + h * 0.12, y1 - h * 0.1, w * 0.55),
                                            ("#fff06a", y0 + h * 0.28, y1 - h * 0.26, w * 0.32)]:
            out += path(_flame_path(x1, top, bottom, length, 4), fill=colour, **line)
    elif kind == "stars":
        for x, y, rng in _spots(car, size, kind):
            s = size * rng.uniform(0.9, 1.15)
            out += path(rounded_poly(star_points(x, y, s, s * 0.5, rot=-90 + rng.uniform(-15, 15)), 4),
                        fill=rng.choice(["#ffd93b", "#ffffff", "#ff9a2e"]), **line)
    elif kind == "hearts":
        for x, y, rng in _spots(car, size, kind):
            out += path(heart_path(x, y, size * rng.uniform(0.75, 0.9)),
                        fill=rng.choice(["#ff4d8d", "#ff8fc0", "#ffffff"]), **line)
    elif kind == "flowers":
        for x, y, rng in _spots(car, size, kind):
            petal = rng.choice(["#ffffff", "#ff8fc0", "#b48cff", "#ffd93b"])
            for k in range(6):
                a = math.radians(k * 60 + rng.uniform(0, 30))
                out += circle(x + size * 0.55 * math.cos(a), y + size * 0.55 * math.sin(a), size * 0.42,
                              fill=petal, **line)
            out += circle(x, y, size * 0.36, fill="#ffb52e", **line)
    elif kind == "lightning":
        for x, y, rng in _spots(car, size * 1.1, kind):
            s = size * 1.3 / 70
            bolt = [(x - 10 * s, y - 70 * s), (x + 50 * s, y - 70 * s), (x + 15 * s, y - 12 * s),
                    (x + 48 * s, y - 12 * s), (x - 30 * s, y + 75 * s), (x - 2 * s, y + 8 * s), (x - 34 * s, y + 8 * s)]
            out += path(rounded_poly(bolt, 5), fill="#ffe23b", **line)
    elif kind == "dots":
        for i, (x, y, rng) in enumerate(_spots(car, size * 0.6, kind)):
            out += circle(x, y, size * 0.5, fill=["#ffffff", "#ffd93b", "#4cc3f5"][i % 3], **line)
    elif kind == "waves":
        for k, colour in enumerate(["#4cc3f5", "#ffffff"]):
            y = cy - h * 0.2 + k * h * 0.24
            d = f"M -20 {f(y)}" + " q 20 -30 40 0 t 40 0" * 13 + f" L {f(-20 + 13 * 80)} {f(y + h * 0.2)}"
            d += " q -20 30 -40 0 t -40 0" * 13 + " Z"
            out += path(d, fill=colour, **line)
    return out


def sticker_svg(car, kind) -> str:
    return _defs(car) + f'<g mask="url(#paintable)">{_sticker_design(kind, car)}</g>'


# ---- the ten cars ------------------------------------------------------------------------------------------

def _cars() -> List[Car]:
    cars = []

    pink = "#ff6fb5"
    cars.append(Car(
        name="beetle", colour=pink,
        parts=[(P("M 95 445 C 95 250 230 145 450 138 C 650 132 790 235 872 380 L 890 445 Z"), pink),
               (R(62, 350, 860, 118, 56), pink),
               (P("M 105 445 A 130 130 0 0 1 365 445 Z"), pink), (P("M 585 445 A 130 130 0 0 1 845 445 Z"), pink)],
        windows=["M 268 300 C 270 222 330 182 440 176 L 446 300 Z",
                 "M 470 176 C 580 178 660 226 716 300 L 470 300 Z"],
        wheels=[(235, 452, 86), (715, 452, 86)],
        eyes=[(540, 238), (630, 252)], eye_scale=0.82,
        mouth=(591, 357), mouth_scale=0.85,
        band=(120, 306, 850, 450),
        head_lamp=(850, 372), tail_lamp=(88, 388),
        bumpers=[(846, 430, 92, 30), (26, 430, 92, 30)],
        details=[path("M 458 306 L 458 440", fill="none", stroke=INK, stroke_width=5, stroke_linecap="round"),
                 rect(392, 320, 44, 14, 7, fill=METAL, stroke=INK, stroke_width=5)],
        top=138))

    green = "#2fb25c"
    cars.append(Car(
        name="jeep", colour=green,
        parts=[(R(70, 292, 850, 178, 42), green),
               (P("M 190 300 L 190 168 Q 190 150 210 150 L 560 150 L 610 300 Z"), green)],
        fixed=[(R(176, 118, 400, 52, 24), "#f0d898"), (C(68, 336, 58), RUBBER)],
        windows=["M 222 180 L 376 180 L 376 288 L 222 288 Z", "M 398 180 L 548 180 L 590 288 L 398 288 Z"],
        wheels=[(235, 440, 100), (735, 440, 100)],
        eyes=[(446, 236), (526, 240)], eye_scale=0.8,
        mouth=(492, 345), mouth_scale=0.85,
        band=(110, 300, 900, 462),
        head_lamp=(890, 330), tail_lamp=(88, 380),
        bumpers=[(850, 432, 100, 32), (14, 432, 80, 32)],
        details=[circle(68, 336, 26, fill=METAL, stroke=INK, stroke_width=5),
                 path("M 620 300 L 620 440 M 392 300 L 392 440", fill="none", stroke=INK, stroke_width=5,
                      stroke_linecap="round"),
                 ]
        + [rect(840, 300 + i * 28, 60, 12, 6, fill=lighten(green, -0.35)) for i in range(3)],
        top=118))

    orange = "#ff9a2e"
    cars.append(Car(
        name="pickup", colour=orange,
        parts=[(R(56, 292, 870, 170, 40), orange),
               (P("M 470 300 L 470 140 Q 470 118 494 118 L 680 118 Q 700 118 712 136 L 800 300 Z"), orange)],
        windows=["M 502 148 L 672 148 L 748 288 L 502 288 Z"],
        wheels=[(226, 448, 92), (748, 448, 92)],
        eyes=[(580, 218), (668, 226)], eye_scale=0.8,
        mouth=(630, 331), mouth_scale=0.85,
        band=(90, 300, 900, 454),
        head_lamp=(900, 326), tail_lamp=(74, 338),
        bumpers=[(870, 434, 80, 30), (22, 434, 80, 30)],
        details=[path("M 70 300 L 460 300", fill="none", stroke=INK, stroke_width=6, stroke_linecap="round"),
                 rect(80, 306, 370, 16, 8, fill=INK, opacity=0.25),
                 path("M 470 300 L 470 440", fill="none", stroke=INK, stroke_width=5),
                 rect(500, 316, 44, 14, 7, fill=METAL, stroke=INK, stroke_width=5)],
        top=118))

    yellow = "#ffd93b"
    checker = "".join(rect(110 + i * 34, 298 + (i % 2) * 17, 34, 17, 0, fill=INK) for i in range(23))
    cars.append(Car(
        name="taxi", colour=yellow,
        parts=[(R(58, 286, 872, 176, 56), yellow),
               (P("M 150 300 L 236 160 Q 246 142 268 142 L 586 142 Q 606 142 620 158 L 736 300 Z"), yellow)],
        fixed=[(R(350, 96, 150, 50, 16), WHITE)],
        windows=["M 196 288 L 262 172 L 420 172 L 420 288 Z", "M 444 172 L 590 172 L 686 288 L 444 288 Z"],
        wheels=[(228, 450, 90), (724, 450, 90)],
        eyes=[(520, 236), (606, 244)], eye_scale=0.8,
        mouth=(569, 349), mouth_scale=0.85,
        band=(100, 296, 900, 454),
        head_lamp=(896, 326), tail_lamp=(76, 330),
        bumpers=[(874, 432, 80, 30), (22, 432, 80, 30)],
        details=[f'<g clip-path="url(#sil)">{checker}</g>',
                 rect(110, 298, 782, 34, 0, fill="none", stroke=INK, stroke_width=4),
                 path("M 432 300 L 432 440", fill="none", stroke=INK, stroke_width=5),
                 rect(452, 382, 44, 14, 7, fill=METAL, stroke=INK, stroke_width=5),
                 rect(372, 110, 106, 22, 11, fill=yellow, stroke=INK, stroke_width=4)],
        top=96))

    blue = "#3569e6"
    cars.append(Car(
        name="police", colour=blue,
        parts=[(R(50, 290, 880, 172, 50), blue),
               (P("M 170 300 L 280 168 Q 294 152 316 152 L 590 152 Q 612 152 628 170 L 740 300 Z"), blue)],
        fixed=[(R(372, 112, 70, 44, 14), "#ff4d4d"), (R(442, 112, 70, 44, 14), "#4cc3f5")],
        windows=["M 226 288 L 306 182 L 436 182 L 436 288 Z", "M 458 182 L 596 182 L 688 288 L 458 288 Z"],
        wheels=[(226, 450, 90), (730, 450, 90)],
        eyes=[(530, 240), (614, 248)], eye_scale=0.8,
        mouth=(578, 353), mouth_scale=0.85,
        band=(96, 300, 910, 454),
        head_lamp=(900, 324), tail_lamp=(70, 330),
        bumpers=[(876, 432, 80, 30), (16, 432, 80, 30)],
        paint_decor=[rect(320, 300, 300, 150, 0, fill=WHITE)],
        details=[path("M 320 300 L 320 450 M 620 300 L 620 450 M 446 300 L 446 450", fill="none", stroke=INK,
                      stroke_width=5),
                 path(rounded_poly(star_points(383, 372, 34, 16), 3), fill=LAMP, stroke=INK, stroke_width=5),
                 rect(372, 112, 140, 44, 14, fill="none", stroke=INK, stroke_width=DETAIL),
                 rect(384, 120, 26, 10, 5, fill=WHITE, opacity=0.7), rect(454, 120, 26, 10, 5, fill=WHITE,
                                                                         opacity=0.7)],
        top=112))

    red = "#f0413a"
    ladder = "".join(rect(92 + i * 58, 118, 14, 26, 4, fill=METAL_DARK) for i in range(10))
    cars.append(Car(
        name="fire_engine", colour=red, locked=True,
        parts=[(R(50, 168, 640, 296, 36), red),
               (P("M 640 464 L 640 126 Q 640 104 664 104 L 842 104 Q 872 104 884 132 L 930 280 L 930 464 Z"), red)],
        fixed=[(R(740, 70, 80, 40, 16), "#4cc3f5"), (R(70, 112, 600, 38, 10), METAL)],
        windows=["M 676 136 L 836 136 L 880 270 L 676 270 Z"],
        wheels=[(232, 446, 94), (770, 446, 94)],
        eyes=[(732, 206), (818, 212)], eye_scale=0.82,
        mouth=(781, 317), mouth_scale=0.85,
        band=(80, 300, 920, 456),
        head_lamp=(912, 320), tail_lamp=(62, 300),
        bumpers=[(880, 436, 76, 30), (18, 436, 76, 30)],
        details=[ladder,
                 rect(80, 196, 540, 96, 14, fill=INK, opacity=0.18),
                 "".join(path(f"M {96 + i * 104} 204 L {96 + i * 104} 284", stroke=INK, stroke_width=4,
                              opacity=0.5) for i in range(6)),
                 rect(56, 330, 626, 22, 0, fill=LAMP, stroke=INK, stroke_width=4),
                 path("M 640 300 L 640 440", fill="none", stroke=INK, stroke_width=5),
                 rect(664, 296, 44, 14, 7, fill=METAL, stroke=INK, stroke_width=5)],
        top=70))

    teal = "#1fb8b0"
    bus_windows = [f"M {x} 128 L {x + 124} 128 L {x + 124} 240 L {x} 240 Z" for x in (92, 240, 388)]
    cars.append(Car(
        name="bus", colour=teal,
        parts=[(R(40, 84, 890, 382, 56), teal)],
        windows=bus_windows + ["M 716 128 L 846 128 Q 900 128 906 180 L 914 290 L 716 290 Z"],
        wheels=[(214, 452, 88), (770, 452, 88)],
        eyes=[(768, 210), (854, 218)], eye_scale=0.82,
        mouth=(817, 323), mouth_scale=0.85,
        band=(70, 262, 930, 450),
        head_lamp=(904, 336), tail_lamp=(56, 320),
        bumpers=[(870, 438, 84, 30), (16, 438, 84, 30)],
        paint_decor=[rect(40, 256, 900, 26, 0, fill=WHITE)],
        details=[rect(540, 128, 130, 318, 14, fill=GLASS, stroke=INK, stroke_width=DETAIL),
                 path("M 605 128 L 605 446", stroke=INK, stroke_width=5),
                 rect(556, 140, 36, 90, 10, fill=WHITE, opacity=0.5), rect(618, 140, 36, 90, 10, fill=WHITE,
                                                                          opacity=0.5)],
        top=84))

    purple = "#9157e8"
    cars.append(Car(
        name="sports_car", colour=purple, locked=True,
        parts=[(P("M 52 390 Q 56 312 190 300 L 520 268 Q 720 252 880 340 Q 930 372 926 440 L 60 458 Z"), purple),
               (P("M 300 300 Q 420 188 560 192 Q 660 198 742 290 Z"), purple),
               (R(38, 262, 130, 28, 12), purple), (R(92, 284, 22, 40, 6), purple)],
        windows=["M 344 290 Q 440 212 540 214 Q 630 218 690 284 Z"],
        wheels=[(232, 456, 84), (742, 456, 84)],
        eyes=[(480, 256), (574, 256)], eye_scale=0.72,
        mouth=(533, 361), mouth_scale=0.85,
        band=(100, 320, 900, 456),
        head_lamp=(890, 372), tail_lamp=(64, 372),
        bumpers=[(866, 440, 84, 26), (26, 442, 80, 26)],
        details=[path("M 90 370 Q 400 330 880 360", fill="none", stroke=INK, stroke_width=5, opacity=0.6),
                 rect(670, 318, 40, 12, 6, fill=METAL, stroke=INK, stroke_width=5)],
        top=188))

    lime = "#9fd83a"
    cars.append(Car(
        name="tractor", colour=lime,
        parts=[(R(420, 246, 480, 184, 44), lime),
               (R(160, 66, 290, 270, 30), lime),
               (P("M 70 392 A 190 190 0 0 1 450 392 Z"), lime)],
        fixed=[(R(136, 40, 340, 42, 20), "#ff6b4a"), (R(560, 150, 30, 104, 10), "#8c93a3"),
               (R(548, 132, 54, 26, 10), "#8c93a3")],
        windows=["M 192 98 L 418 98 L 418 236 L 192 236 Z"],
        wheels=[(260, 392, 146), (770, 454, 86)],
        eyes=[(262, 168), (350, 170)], eye_scale=0.86,
        mouth=(716, 336), mouth_scale=0.85,
        band=(440, 262, 890, 424),
        head_lamp=(880, 282), tail_lamp=(100, 360),
        bumpers=[(872, 406, 56, 30)],
        details=[rect(820, 260, 66, 130, 16, fill=lighten(lime, -0.35), stroke=INK, stroke_width=5),
                 "".join(rect(830, 272 + i * 26, 46, 10, 5, fill=lighten(lime, 0.4)) for i in range(4))],
        top=40))

    cream = "#fff4dc"
    awning = "".join(path(f"M {250 + i * 50} 150 L {300 + i * 50} 150 L {300 + i * 50} 190 Q {275 + i * 50} 210 "
                          f"{250 + i * 50} 190 Z", fill="#ff6fb5" if i % 2 == 0 else WHITE, stroke=INK,
                          stroke_width=4) for i in range(7))
    cars.append(Car(
        name="ice_cream_van", colour=cream, locked=True,
        parts=[(R(40, 120, 680, 346, 50), cream),
               (P("M 600 466 L 600 196 Q 600 176 622 176 L 790 176 Q 820 176 838 204 L 928 330 L 928 466 Z"),
                cream)],
        fixed=[(P("M 380 116 L 340 60 L 420 60 Z"), "#f2b463"), (C(380, 54, 36), "#ff8fc0")],
        windows=["M 640 206 L 786 206 L 860 316 L 640 316 Z"],
        wheels=[(222, 452, 88), (762, 452, 88)],
        eyes=[(700, 258), (784, 266)], eye_scale=0.8,
        mouth=(748, 371), mouth_scale=0.85,
        band=(70, 300, 920, 454),
        head_lamp=(910, 352), tail_lamp=(56, 330),
        bumpers=[(876, 438, 80, 30), (16, 438, 80, 30)],
        paint_decor=[rect(30, 330, 910, 38, 0, fill="#ff8fc0"), rect(30, 374, 910, 12, 0, fill="#8fe3ff")],
        details=[rect(250, 186, 350, 100, 14, fill="#ffe8a8", stroke=INK, stroke_width=DETAIL),
                 rect(270, 262, 310, 20, 8, fill="#f2b463", stroke=INK, stroke_width=4),
                 awning,
                 path("M 360 90 L 400 90 M 352 76 L 408 76", stroke="#b37a35", stroke_width=4),
                 circle(366, 44, 8, fill=WHITE, opacity=0.8), circle(392, 22, 9, fill="#f0413a", stroke=INK,
                                                                   stroke_width=4)],
        top=18))
    return cars


CARS = _cars()


def pictures():
    for car in CARS:
        base = f"cars/{car.name}"
        yield Picture(f"{base}/body", LAYER_W, LAYER_H, body_svg(car))
        yield Picture(f"{base}/lines", LAYER_W, LAYER_H, lines_svg(car))
        yield Picture(f"{base}/mask", LAYER_W, LAYER_H, mask_svg(car))
        yield Picture(f"{base}/mud", LAYER_W, LAYER_H, mud_svg(car, heavy=False))
        yield Picture(f"{base}/dirt", LAYER_W, LAYER_H, mud_svg(car, heavy=True))
        yield Picture(f"{base}/foam", LAYER_W, LAYER_H, foam_svg(car))
        for kind in STICKERS:
            yield Picture(f"{base}/style_{kind}", LAYER_W, LAYER_H, sticker_svg(car, kind))
    yield Picture("cars/blank", LAYER_W, LAYER_H, "")


def _units(x, y):
    """Layer pixels (y down, origin top-left) to world units relative to the layer's centre (y up)."""
    return (x - LAYER_W / 2) / 100.0, (LAYER_H / 2 - y) / 100.0


def _vec(x, y) -> str:
    return f"{{{x:.3f}f, {y:.3f}f}}"


def layout_code() -> str:
    """C++ table of where each car's parts sit on its layers, for the scene builders."""
    rows = []
    for car in CARS:
        wheels = ", ".join("{" + _vec(*_units(x, y)) + f", {r / TYRE_PICTURE_RADIUS:.3f}f}}"
                           for x, y, r in car.wheels)
        eyes = ", ".join(_vec(*_units(x, y)) for x, y in car.eyes)
        x0, y1 = _units(car.band[0], car.band[3])
        x1, y0 = _units(car.band[2], car.band[1])
        top = _units(LAYER_W / 2, car.top)[1]
        rows.append(
            f'    {{"{car.name}", {{{{{wheels}}}}}, {{{{{eyes}}}}}, {car.eye_scale:.3f}f, {_vec(*_units(*car.mouth))}, '
            f'{car.mouth_scale:.3f}f, {{{x0:.3f}f, {y1:.3f}f, {x1 - x0:.3f}f, {y0 - y1:.3f}f}}, {top:.3f}f, '
            f'{_vec(*_units(car.band[0] - 40, car.wheels[0][1]))}, {"true" if car.locked else "false"}}},')
    return (
        f"inline constexpr int kCarLayerWidth = {LAYER_W};\ninline constexpr int kCarLayerHeight = {LAYER_H};\n"
        f"inline constexpr int kCarCount = {len(CARS)};\n\n"
        "struct WheelPlace {\n    engine::Vec2 centre;\n    float scale;   // of the 200 x 200 tyre pictures\n};\n\n"
        "// Positions are world units from the centre of the car's layer pictures (y up).\n"
        "struct CarLayout {\n    const char* name;                   // folder under art/cars\n"
        "    std::array<WheelPlace, 2> wheels;   // rear, front\n"
        "    std::array<engine::Vec2, 2> eyes;   // left, right\n    float eyeScale;\n"
        "    engine::Vec2 mouth;\n    float mouthScale;\n"
        "    engine::Rect panels;                // the side panels the stickers cover\n"
        "    float roofTop;                      // top of the silhouette (lock badge)\n"
        "    engine::Vec2 tail;                  // behind the rear wheel (race effect)\n"
        "    bool locked;                        // chosen only after a rewarded video unlocks it\n};\n\n"
        f"inline constexpr std::array<CarLayout, {len(CARS)}> kCarLayouts{{{{\n"
        + "\n".join(rows) + "\n}};\n")
