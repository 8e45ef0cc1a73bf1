"""The playroom: its big button on the title screen, the doors to its games (drawing, three carousels
and the effects showcase), the drawing board's mode buttons, the vans button of the animated carousel
and the showcase's stage. Pictures
only, no words: a child picks a door by what is painted on it.
"""
import math
import os
import random

from . import cars as carkit
from . import scenery, washing
from .style import (INK, WHITE, Picture, circle, ellipse, embed, f, gloss, lighten, path, rect, rounded_poly,
                    star_points)
from .ui import round_button

# The hint hand is a hand-drawn picture; the finger-paint button shows it too.
HAND_SVG = os.path.join(os.path.dirname(__file__), "..", "..", "..", "content", "art", "ui", "hint_hand.svg")


def _car(index, x, y, width, prefix, flip=False) -> str:
    """A whole smiling car of the art kit, `width` pixels wide, its middle at (x, y)."""
    car = carkit.CARS[index]
    k = width / carkit.LAYER_W
    flip_t = f" translate({carkit.LAYER_W} 0) scale(-1 1)" if flip else ""
    return embed(scenery.whole_car_svg(car), prefix,
                 f"translate({f(x - width / 2)} {f(y - carkit.LAYER_H * k / 2)}) scale({f(k)}){flip_t}")


def _crayon(x, y, length, colour, angle) -> str:
    """A fat crayon lying at `angle` degrees, its tip at (x, y)."""
    w = length * 0.24
    body = rect(0, -w / 2, length * 0.78, w, w * 0.3, fill=colour, stroke=INK, stroke_width=8)
    band = rect(length * 0.2, -w / 2, length * 0.12, w, 0, fill=lighten(colour, -0.25))
    band += rect(length * 0.52, -w / 2, length * 0.12, w, 0, fill=lighten(colour, -0.25))
    tip = path(f"M 0 {f(-w / 2)} L {f(-length * 0.22)} 0 L 0 {f(w / 2)} Z", fill=lighten(colour, 0.2), stroke=INK,
               stroke_width=8, stroke_linejoin="round")
    shine = rect(length * 0.06, -w * 0.32, length * 0.66, w * 0.16, w * 0.08, fill=WHITE, opacity=0.45)
    return (f'<g transform="translate({f(x)} {f(y)}) rotate({f(angle)}) translate({f(length * 0.22)} 0)">'
            f'{tip}{body}{band}{shine}</g>')


def _squiggle(x0, y0, x1, amp, colour, width=16) -> str:
    n = 6
    d = f"M {f(x0)} {f(y0)}"
    for i in range(1, n + 1):
        xa = x0 + (x1 - x0) * (i - 0.5) / n
        xb = x0 + (x1 - x0) * i / n
        d += f" Q {f(xa)} {f(y0 + (amp if i % 2 else -amp))} {f(xb)} {f(y0)}"
    return (path(d, fill="none", stroke=INK, stroke_width=width + 10, stroke_linecap="round")
            + path(d, fill="none", stroke=colour, stroke_width=width, stroke_linecap="round"))


def _sparkle(x, y, r, colour="#ffd93b") -> str:
    return path(rounded_poly(star_points(x, y, r, r * 0.38, 4, -90), r * 0.08), fill=colour, stroke=INK,
                stroke_width=max(3, r * 0.12), stroke_linejoin="round")


# ---- buttons ------------------------------------------------------------------------------------------------

def _toys_icon() -> str:
    """Toy blocks, a crayon and a star: the playroom."""
    out = rect(34, 104, 56, 56, 10, fill="#f0413a", stroke=INK, stroke_width=8)
    out += rect(90, 104, 56, 56, 10, fill="#3569e6", stroke=INK, stroke_width=8)
    out += rect(62, 52, 56, 54, 10, fill="#2fb25c", stroke=INK, stroke_width=8)
    out += circle(62, 132, 12, fill=WHITE, opacity=0.8) + circle(118, 132, 12, fill=WHITE, opacity=0.8)
    out += path(rounded_poly(star_points(90, 79, 16, 7), 2), fill="#ffd93b")
    out += _crayon(150, 68, 70, "#ff6fb5", 125)
    return out


def _finger_icon() -> str:
    hand = embed(open(HAND_SVG).read().split(">", 1)[1].rsplit("</svg>", 1)[0], "hand",
                 "translate(66 54) scale(0.52)")
    return _squiggle(30, 62, 120, 18, "#2fb25c", 14) + circle(108, 62, 16, fill="#2fb25c", stroke=INK,
                                                                stroke_width=6) + hand


def _crayon_icon() -> str:
    return _squiggle(34, 150, 150, 16, "#3569e6", 12) + _crayon(60, 132, 130, "#3569e6", -40)


def _glitter_icon() -> str:
    out = _car(0, 100, 116, 150, "gcar")
    for x, y, r in ((52, 50, 22), (150, 44, 16), (120, 70, 11), (30, 96, 10)):
        out += _sparkle(x, y, r)
    return out


def _sponge_icon() -> str:
    rng = random.Random("sponge")
    out = rect(40, 74, 120, 80, 22, fill="#ffd93b", stroke=INK, stroke_width=9)
    out += rect(40, 74, 120, 24, 12, fill="#9fd83a", stroke=INK, stroke_width=9)
    for x, y, r in ((70, 122, 8), (104, 132, 6), (132, 116, 9), (88, 112, 5)):
        out += circle(x, y, r, fill="#e0a910")
    return out + washing.bubbles(rng, 5, 40, 26, 170, 66, 9, 18)


def _vans_icon() -> str:
    return _car_traffic(1, 100, 110, 150, "van") + "".join(
        path(f"M {x} {y} L {x + 30} {y}", stroke=INK, stroke_width=9, stroke_linecap="round")
        for x, y in ((14, 86), (6, 110), (14, 134)))


def _car_traffic(index, x, y, width, prefix) -> str:
    car = scenery._traffic_cars()[index]
    k = width / carkit.LAYER_W
    return embed(scenery.whole_car_svg(car), prefix, f"translate({f(x - width / 2)} {f(y - carkit.LAYER_H * k / 2)}) "
                                                     f"scale({f(k)})")


BUTTONS = {
    "playroom": (260, "#ffd93b", _toys_icon),
    "fingerpaint": (200, "#9fd83a", _finger_icon),
    "crayon": (200, "#4cc3f5", _crayon_icon),
    "glitter": (200, "#ff6fb5", _glitter_icon),
    "clear": (200, "#1fb8b0", _sponge_icon),
    "vans": (240, "#ff9a2e", _vans_icon),
}


# ---- doors -------------------------------------------------------------------------------------------------

DOOR_W, DOOR_H = 440, 520


def _door(colour, inside) -> str:
    """A rounded arch door in a thick frame, its picture painted on the panel, a knob at the side."""
    w, h = DOOR_W, DOOR_H
    arch = lambda x0, y0, x1, y1: (f"M {f(x0)} {f(y1)} L {f(x0)} {f(y0 + (x1 - x0) / 2)} "
                                   f"A {f((x1 - x0) / 2)} {f((x1 - x0) / 2)} 0 0 1 {f(x1)} {f(y0 + (x1 - x0) / 2)} "
                                   f"L {f(x1)} {f(y1)} Z")
    out = path(arch(14, 14, w - 14, h - 10), fill=lighten(colour, -0.3), stroke=INK, stroke_width=12)
    out += path(arch(14, 8, w - 14, h - 22), fill=colour, stroke=INK, stroke_width=12)
    out += path(arch(46, 44, w - 46, h - 50), fill=lighten(colour, 0.65), stroke=INK, stroke_width=8)
    out += f'<clipPath id="panel"><path d="{arch(50, 48, w - 50, h - 54)}"/></clipPath>'
    out += f'<g clip-path="url(#panel)">{inside}</g>'
    out += circle(w - 70, h * 0.58, 14, fill="#ffd93b", stroke=INK, stroke_width=6)
    out += gloss(120, 70, 40, 14, 0.5, -35)
    return out


def _drawing_door() -> str:
    easel = rect(90, 110, 260, 210, 16, fill=WHITE, stroke=INK, stroke_width=9)
    easel += path("M 120 320 L 96 470 M 320 320 L 344 470 M 220 320 L 220 440", stroke=INK, stroke_width=14,
                  stroke_linecap="round")
    art = _squiggle(120, 160, 320, 18, "#f0413a", 12) + _squiggle(120, 205, 320, 14, "#2fb25c", 12)
    art += _car(0, 220, 272, 150, "dcar")
    crayons = _crayon(120, 420, 110, "#3569e6", -20) + _crayon(300, 450, 100, "#ffd93b", 200)
    return easel + art + crayons + _sparkle(350, 110, 26)


def _ring_door() -> str:
    out = circle(220, 300, 125, fill="none", stroke="#ff9a2e", stroke_width=16, stroke_dasharray="30 22")
    for i, car in enumerate((0, 1, 2, 3, 4, 8)):
        a = math.radians(-90 + i * 60)
        out += _car(car, 220 + 118 * math.cos(a), 300 + 128 * math.sin(a), 124, f"r{i}")
    out += path("M 180 300 L 260 300 M 236 276 L 262 300 L 236 324", fill="none", stroke=INK, stroke_width=14,
                stroke_linecap="round", stroke_linejoin="round")
    return out


def _shuffle_door() -> str:
    out = _car(3, 220, 200, 300, "s0")
    out += _car(4, 150, 380, 190, "s1") + _car(0, 300, 400, 190, "s2")
    for d in ("M 90 300 Q 60 220 120 170", "M 350 300 Q 380 220 320 170"):
        out += path(d, fill="none", stroke=INK, stroke_width=22, stroke_linecap="round")
        out += path(d, fill="none", stroke="#9157e8", stroke_width=10, stroke_linecap="round")
    return out + _sparkle(220, 100, 30, "#ff6fb5")


def _vans_door() -> str:
    out = rect(0, 360, DOOR_W, 180, 0, fill="#8a84a0") + "".join(
        rect(x, 446, 50, 12, 6, fill=WHITE) for x in range(30, DOOR_W, 100))
    out += _car(6, 220, 250, 240, "acar")
    out += _car_traffic(1, 160, 400, 190, "av") + _car_traffic(0, 310, 410, 160, "ah")
    for x, y in ((110, 170), (330, 160)):
        out += path(f"M {x} {y} L {x} {y - 50} L {x + 30} {y - 58} L {x + 30} {y - 8}", fill="none", stroke=INK,
                    stroke_width=10, stroke_linejoin="round") + circle(x - 8, y, 12, fill=INK) + circle(x + 22, y - 8,
                                                                                                      12, fill=INK)
    return out


def _showcase_door() -> str:
    """A little stage at night: curtains, a turning flare of stars, bubbles and a spotlight."""
    out = rect(0, 0, DOOR_W, DOOR_H, 0, fill="#3b2a6b")
    out += path(f"M 150 40 L 290 40 L 380 {DOOR_H} L 60 {DOOR_H} Z", fill="#fff6a8", opacity=0.25)
    for i, c in enumerate(("#ffd93b", "#ff6fb5", "#4cc3f5", "#2fb25c", "#ff9a2e", "#9157e8")):
        a = math.radians(i * 60 - 90)
        x, y = 220 + 105 * math.cos(a), 230 + 105 * math.sin(a)
        out += path(rounded_poly(star_points(x, y, 40, 17, 5, -90 + i * 12), 3), fill=c, stroke=INK, stroke_width=6,
                    stroke_linejoin="round")
    out += circle(220, 230, 46, fill="#fff6a8", stroke=INK, stroke_width=7)
    out += _sparkle(220, 230, 30, WHITE)
    for x, y, r in ((95, 380, 22), (345, 360, 18), (300, 430, 13), (140, 120, 12), (330, 110, 15)):
        out += circle(x, y, r, fill="#bfe8ff", stroke=INK, stroke_width=5) + circle(x - r * 0.35, y - r * 0.35, r * 0.25,
                                                                                     fill=WHITE)
    out += rect(0, 440, DOOR_W, 100, 0, fill="#c98a4b", stroke=INK, stroke_width=8)
    for x in range(40, DOOR_W, 90):
        out += path(f"M {x} 448 L {x - 20} {DOOR_H}", stroke="#9c6231", stroke_width=6)
    for x0, x1 in ((44, 120), (DOOR_W - 44, DOOR_W - 120)):
        out += path(f"M {x0} 40 Q {(x0 + x1) / 2} 200 {x0} 440 L {x0 - (10 if x0 < x1 else -10)} 440 "
                    f"L {x0 - (10 if x0 < x1 else -10)} 40 Z", fill="#f0413a")
        out += path(f"M {x0} 40 Q {x1} 230 {x0 + (x1 - x0) * 0.4} 440 L {x0} 440 Z", fill="#f0413a", stroke=INK,
                    stroke_width=8, stroke_linejoin="round")
    return out


STAGE_W, STAGE_H = 2560, 1080


def _stage_svg() -> str:
    """The effects showcase's stage: a starry night backdrop between red curtains, a scalloped valance
    and a wooden floor; wide enough for a 21:9 screen, the curtains where a 4:3 screen still shows them."""
    rng = random.Random("stage")
    w, h = STAGE_W, STAGE_H
    out = rect(0, 0, w, h, 0, fill="#3b2a6b")
    out += f'<radialGradient id="spot" cx="0.5" cy="0.45" r="0.5"><stop offset="0" stop-color="#7c5bc4"/>' \
           f'<stop offset="1" stop-color="#3b2a6b"/></radialGradient>'
    out += rect(w / 2 - 900, 60, 1800, 900, 0, fill="url(#spot)")
    for _ in range(70):
        x, y = rng.uniform(40, w - 40), rng.uniform(150, 760)
        out += _sparkle(x, y, rng.uniform(6, 16), rng.choice(["#fff6a8", WHITE, "#ffd93b", "#bfe8ff"]))
    # The floor.
    out += rect(0, 870, w, h - 870, 0, fill="#c98a4b")
    out += rect(0, 860, w, 26, 0, fill="#9c6231", stroke=INK, stroke_width=8)
    for x in range(-200, w + 200, 150):
        out += path(f"M {x} 886 L {x + (x - w / 2) * 0.25} {h}", stroke="#9c6231", stroke_width=7)
    # Curtains: gathered drapes that a 4:3 screen (the middle 1440 pixels) still shows at its edges.
    for side in (-1, 1):
        inner = w / 2 + side * 640
        outer = w / 2 + side * 1300
        folds = 5
        for k in range(folds):
            x0 = outer + (inner - outer) * k / folds
            x1 = outer + (inner - outer) * (k + 1) / folds
            shade = "#f0413a" if k % 2 == 0 else "#d4302b"
            out += path(f"M {f(x0)} 0 L {f(x1)} 0 Q {f(x1 - side * 30)} 500 {f(x1 + side * 40)} 880 L {f(x0)} 880 Z",
                        fill=shade)
        out += path(f"M {f(inner)} 0 Q {f(inner - side * 30)} 500 {f(inner + side * 40)} 880", fill="none", stroke=INK,
                    stroke_width=10)
        # the tie-back
        out += ellipse(inner - side * 20, 560, 40, 22, fill="#ffd93b", stroke=INK, stroke_width=7)
    # The valance: scallops across the top.
    out += rect(0, 0, w, 70, 0, fill="#f0413a")
    for x in range(0, w, 160):
        out += path(f"M {x} 60 Q {x + 80} 150 {x + 160} 60 Z", fill="#f0413a", stroke=INK, stroke_width=9,
                    stroke_linejoin="round")
    out += path(f"M 0 66 L {w} 66", stroke=INK, stroke_width=9)
    for x in range(80, w, 160):
        out += circle(x, 110, 12, fill="#ffd93b", stroke=INK, stroke_width=5)
    return out


DOORS = {
    "drawing": ("#ff6fb5", _drawing_door),
    "sixcar": ("#ff9a2e", _ring_door),
    "shuffle": ("#9157e8", _shuffle_door),
    "animated": ("#1fb8b0", _vans_door),
    "showcase": ("#ffd93b", _showcase_door),
}


def _board_svg() -> str:
    """The drawing board: a big sheet of paper pinned to a cork board, with room for lines and a car."""
    w, h = 1500, 760
    out = rect(10, 22, w - 20, h - 32, 40, fill="#b0713a", stroke=INK, stroke_width=12)
    out += rect(10, 10, w - 20, h - 32, 40, fill="#d99a5b", stroke=INK, stroke_width=12)
    out += rect(50, 48, w - 100, h - 110, 18, fill="#fffdf6", stroke=INK, stroke_width=8)
    for x, y, c in ((70, 66, "#f0413a"), (w - 70, 66, "#3569e6"), (70, h - 80, "#2fb25c"), (w - 70, h - 80, "#ffd93b")):
        out += circle(x, y, 16, fill=c, stroke=INK, stroke_width=6)
    return out


GLITTER_CAR = 0   # the car the drawing board's glitter mode decorates


def glitter_svg(car) -> str:
    """The car covered in glitter: rainbow bands and sparkles inside its paintable panels, with its
    outline, windows and lamps on top; the same size and place as the car's body picture."""
    rng = random.Random("glitter")
    bands = "".join(rect(-200 + i * 120, -100, 120, carkit.LAYER_H + 200, 0, fill=c, opacity=0.9,
                         transform=f"rotate(20 {carkit.LAYER_W / 2} {carkit.LAYER_H / 2})")
                    for i, c in enumerate(RAINBOW * 3))
    dots = ""
    for _ in range(140):
        x, y = rng.uniform(0, carkit.LAYER_W), rng.uniform(0, carkit.LAYER_H)
        dots += circle(x, y, rng.uniform(3, 9), fill=WHITE, opacity=rng.uniform(0.5, 1))
    stars = "".join(_sparkle(rng.uniform(80, carkit.LAYER_W - 80), rng.uniform(80, carkit.LAYER_H - 120),
                             rng.uniform(14, 30), rng.choice(["#fff6a8", WHITE, "#ffd93b"])) for _ in range(26))
    base = carkit.body_svg(car)
    return base + f'<g mask="url(#paintable)">{bands}{dots}{stars}</g>' + carkit.lines_svg(car).split("</defs>", 1)[1]


RAINBOW = ["#f0413a", "#ff9a2e", "#ffd93b", "#2fb25c", "#4cc3f5", "#9157e8"]


def pictures():
    for name, (size, colour, icon) in BUTTONS.items():
        yield Picture(f"ui/btn_{name}", size, size, round_button(size, colour, icon()))
    for name, (colour, inside) in DOORS.items():
        yield Picture(f"ui/door_{name}", DOOR_W, DOOR_H, _door(colour, inside()))
    yield Picture("playroom/board", 1500, 760, _board_svg())
    yield Picture("playroom/stage", STAGE_W, STAGE_H, _stage_svg())
    yield Picture("playroom/glitter_car", carkit.LAYER_W, carkit.LAYER_H, glitter_svg(carkit.CARS[GLITTER_CAR]))
