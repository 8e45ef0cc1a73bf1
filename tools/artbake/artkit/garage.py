"""The garage where finished cars are kept: its door on the title screen, the warm wooden room with its
shelves, the empty bay a new garage shows, and the grown-ups' bin button.
"""
import random

from . import cars as carkit
from .scenery import whole_car_svg
from .style import INK, WHITE, GLASS, METAL, Picture, circle, ellipse, embed, f, gloss, lighten, path, rect, \
    rounded_poly, star_points

W, H = 1920, 1080
WOOD = "#f2b86a"
WOOD_DARK = "#d99545"
SHELF = "#b8743a"
# The two shelves' top edges (picture rows from the top); the scene stands its cars on them.
SHELF_TOPS = (500, 860)
FLOOR_Y = 960


def _bunting(y, colours) -> str:
    """A string of little flags across the room."""
    out = path(f"M -20 {y} Q {W / 2} {y + 60} {W + 20} {y}", fill="none", stroke=INK, stroke_width=6)
    for i in range(22):
        x = 20 + i * 90
        t = x / W
        sag = y + 60 * 4 * t * (1 - t) * 0.5
        out += path(rounded_poly([(x - 30, sag), (x + 30, sag), (x, sag + 54)], 6),
                    fill=colours[i % len(colours)], stroke=INK, stroke_width=5)
    return out


def _shelf(y) -> str:
    """A thick plank on two brackets; its top edge is at y."""
    out = ""
    for bx in (240, W / 2, W - 240):
        out += path(rounded_poly([(bx - 30, y + 30), (bx + 30, y + 30), (bx + 30, y + 70), (bx - 30, y + 120)], 8),
                    fill=METAL, stroke=INK, stroke_width=7)
    out += rect(60, y, W - 120, 36, 14, fill=SHELF, stroke=INK, stroke_width=9)
    out += rect(80, y + 6, W - 160, 8, 4, fill=lighten(SHELF, 0.35))
    return out


def _window(x, y) -> str:
    """A round window with a bit of sky and the sun looking in."""
    out = circle(x, y, 120, fill="#fff3d6", stroke=INK, stroke_width=12)
    out += circle(x, y, 96, fill="#8fd8ff", stroke=INK, stroke_width=8)
    out += circle(x - 28, y - 20, 34, fill="#ffd93b", stroke=INK, stroke_width=6)
    out += ellipse(x + 30, y + 40, 50, 20, fill=WHITE)
    out += path(f"M {x - 96} {y} L {x + 96} {y} M {x} {y - 96} L {x} {y + 96}", stroke="#fff3d6", stroke_width=14)
    return out + gloss(x - 40, y - 50, 30, 14, 0.6)


def _lamp(x) -> str:
    """A round hanging lamp with a warm glow."""
    out = (f'<defs><radialGradient id="glow"><stop offset="0" stop-color="#fff6c8" stop-opacity="0.8"/>'
           f'<stop offset="1" stop-color="#fff6c8" stop-opacity="0"/></radialGradient></defs>')
    out += circle(x, 170, 190, fill="url(#glow)")
    out += path(f"M {x} 0 L {x} 90", stroke=INK, stroke_width=6)
    out += path(f"M {x - 60} 140 Q {x} 60 {x + 60} 140 Z", fill="#ff6f5b", stroke=INK, stroke_width=8,
                stroke_linejoin="round")
    return out + circle(x, 146, 22, fill="#ffe45c", stroke=INK, stroke_width=6)


def _tools(x, y) -> str:
    """A pegboard with a spanner, a screwdriver and a little hammer."""
    out = rect(x, y, 260, 150, 18, fill="#f8d9a0", stroke=INK, stroke_width=8)
    out += "".join(circle(x + 30 + i * 40, y + 25 + j * 50, 5, fill=lighten("#f8d9a0", -0.25))
                   for i in range(6) for j in range(3))
    out += path(f"M {x + 50} {y + 40} L {x + 50} {y + 120}", stroke=INK, stroke_width=24, stroke_linecap="round")
    out += path(f"M {x + 50} {y + 40} L {x + 50} {y + 120}", stroke=METAL, stroke_width=12, stroke_linecap="round")
    out += circle(x + 50, y + 36, 16, fill=METAL, stroke=INK, stroke_width=6) + circle(x + 50, y + 30, 7, fill="#f8d9a0")
    out += rect(x + 112, y + 30, 22, 50, 8, fill="#f0413a", stroke=INK, stroke_width=6)
    out += path(f"M {x + 123} {y + 80} L {x + 123} {y + 128}", stroke=INK, stroke_width=10, stroke_linecap="round")
    out += rect(x + 170, y + 34, 64, 28, 8, fill=METAL, stroke=INK, stroke_width=6)
    out += rect(x + 194, y + 60, 16, 70, 6, fill="#b8743a", stroke=INK, stroke_width=6)
    return out


def _star(x, y, r, colour) -> str:
    return path(rounded_poly(star_points(x, y, r, r * 0.5), r * 0.12), fill=colour, stroke=INK, stroke_width=6)


def background_svg() -> str:
    """Inside the garage: a warm plank wall, two long shelves, a window, a lamp, bunting, a tiled floor."""
    rng = random.Random("garage")
    out = rect(0, 0, W, H, 0, fill=WOOD)
    x = 0
    while x < W:
        w = rng.choice((110, 130, 150))
        out += rect(x, -10, w, FLOOR_Y + 20, 0, fill=rng.choice((WOOD, "#f5c27d", "#eeb063")),
                    stroke=WOOD_DARK, stroke_width=5)
        for _ in range(2):
            kx, ky = x + rng.uniform(25, w - 25), rng.uniform(60, FLOOR_Y - 60)
            out += ellipse(kx, ky, 9, 5, fill=WOOD_DARK)
        x += w
    out += rect(-10, 0, W + 20, 36, 0, fill="#9a5a2b", stroke=INK, stroke_width=8)
    out += _bunting(40, ["#f0413a", "#ffd93b", "#2fb25c", "#4cc3f5", "#9157e8", "#ff6fb5"])
    out += _window(1520, 230)
    out += _lamp(960)
    out += f'<g transform="translate(250 104) scale(0.82)">{_tools(0, 0)}</g>'
    for sx, sy, r, c in ((640, 200, 26, "#ffd93b"), (1300, 150, 22, "#ff6fb5"), (1200, 260, 16, "#4cc3f5"), (1780, 300, 20, "#2fb25c")):
        out += _star(sx, sy, r, c)
    for y in SHELF_TOPS:
        out += _shelf(y)
    # the floor: warm tiles, a yellow kerb
    out += rect(-10, FLOOR_Y, W + 20, H - FLOOR_Y + 10, 0, fill="#c98f5a", stroke=INK, stroke_width=10)
    out += "".join(rect(i * 120 + 6, FLOOR_Y + 16, 108, 60, 10, fill="#d9a06a") for i in range(17))
    out += rect(-10, FLOOR_Y, W + 20, 14, 0, fill="#ffd93b", stroke=INK, stroke_width=6)
    return out


def _cone(x, y, s) -> str:
    """A traffic cone with a smile, standing guard over the empty bay (its foot at y)."""
    out = rect(x - 60 * s, y - 22 * s, 120 * s, 22 * s, 8 * s, fill="#f0413a", stroke=INK, stroke_width=7)
    out += path(rounded_poly([(x - 44 * s, y - 20 * s), (x + 44 * s, y - 20 * s), (x + 8 * s, y - 190 * s),
                              (x - 8 * s, y - 190 * s)], 10 * s), fill="#ff9a2e", stroke=INK, stroke_width=7)
    out += path(f"M {f(x - 30 * s)} {f(y - 80 * s)} L {f(x + 30 * s)} {f(y - 80 * s)}", stroke=WHITE,
                stroke_width=18 * s)
    out += circle(x - 12 * s, y - 120 * s, 6 * s, fill=INK) + circle(x + 12 * s, y - 120 * s, 6 * s, fill=INK)
    out += path(f"M {f(x - 14 * s)} {f(y - 104 * s)} Q {f(x)} {f(y - 92 * s)} {f(x + 14 * s)} {f(y - 104 * s)}",
                fill="none", stroke=INK, stroke_width=5, stroke_linecap="round")
    return out


def empty_bay_svg() -> str:
    """The spot a first car will stand on: a painted bay on the floor, the dashed outline of a car with a
    smile waiting to be filled, sparkles, and a smiling cone at each side."""
    w, h = 1100, 460
    foot = h - 30
    out = ellipse(w / 2, foot - 10, 470, 34, fill="#b27a48")
    out += ellipse(w / 2, foot - 14, 430, 22, fill="#ffd93b", opacity=0.55)
    ghost = dict(fill=WHITE, fill_opacity=0.35, stroke=WHITE, stroke_width=14, stroke_dasharray="34 22",
                 stroke_linecap="round", stroke_linejoin="round")
    out += path(f"M 250 {foot - 80} Q 240 {foot - 160} 330 {foot - 170} L 400 {foot - 175} "
                f"Q 470 {foot - 330} 590 {foot - 330} Q 720 {foot - 330} 790 {foot - 180} "
                f"Q 860 {foot - 170} 860 {foot - 100} L 860 {foot - 80} Z", **ghost)
    for cx in (380, 730):
        out += circle(cx, foot - 70, 58, **ghost)
    # the waiting car's face, and sparkles where its paint will shine
    out += circle(560, foot - 230, 14, fill=WHITE) + circle(640, foot - 230, 14, fill=WHITE)
    out += path(f"M 560 {foot - 190} Q 600 {foot - 160} 640 {foot - 190}", fill="none", stroke=WHITE,
                stroke_width=12, stroke_linecap="round")
    for sx, sy, r, c in ((470, 110, 30, "#ffd93b"), (760, 80, 24, "#ff6fb5"), (880, 200, 20, "#4cc3f5"),
                         (230, 190, 22, "#2fb25c")):
        out += _star(sx, sy, r, c)
    out += _cone(110, foot, 1.1)
    out += _cone(w - 110, foot, 1.1)
    return out


def door_button_svg() -> str:
    """The garage door of the title screen: a little red-roofed garage, its door half up, a car smiling
    out from under it."""
    s = 280
    out = ellipse(s / 2, s - 18, 124, 14, fill=INK, opacity=0.25)
    # walls and roof
    out += rect(34, 96, s - 68, s - 118, 16, fill="#ffe9b0", stroke=INK, stroke_width=10)
    out += path(rounded_poly([(10, 112), (s / 2, 20), (s - 10, 112)], 16), fill="#f0413a", stroke=INK,
                stroke_width=10)
    out += gloss(s / 2 - 40, 64, 30, 10, 0.5)
    # the doorway, a car inside, the door rolled half up over it
    out += rect(60, 124, s - 120, s - 152, 10, fill="#5f4a3a", stroke=INK, stroke_width=8)
    car = carkit.CARS[0]
    k = (s - 140) / carkit.LAYER_W
    out += '<clipPath id="doorway">' + rect(66, 130, s - 132, s - 164, 8) + '</clipPath>'
    out += (f'<g clip-path="url(#doorway)"><g transform="translate({f(70)} {f(s - 36 - carkit.LAYER_H * k)}) '
            f'scale({f(k)})">{embed(whole_car_svg(car), "car", "")}</g></g>')
    for i in range(4):
        y = 124 + i * 18
        out += rect(60, y, s - 120, 18, 4, fill="#4cc3f5" if i % 2 == 0 else "#3aa7e0", stroke=INK, stroke_width=5)
    out += rect(s / 2 - 18, 124 + 4 * 18 - 9, 36, 12, 6, fill=METAL, stroke=INK, stroke_width=4)
    return out


def bin_button_svg() -> str:
    """The grown-ups' button that takes cars out of the garage: a small grey disc with a bin."""
    from .ui import ICON, round_button
    icon = (rect(62, 60, 76, 14, 6, **ICON) + rect(86, 44, 28, 18, 6, **ICON)
            + path(rounded_poly([(66, 78), (134, 78), (126, 160), (74, 160)], 8), **ICON)
            + path("M 88 96 L 90 144 M 112 96 L 110 144", stroke=INK, stroke_width=8, stroke_linecap="round"))
    return round_button(160, "#8a84a0", icon)


def pictures():
    yield Picture("backgrounds/garage", W, H, background_svg())
    yield Picture("garage/empty_bay", 1100, 460, empty_bay_svg())
    yield Picture("ui/btn_garage", 280, 280, door_button_svg())
    yield Picture("ui/btn_bin", 160, 160, bin_button_svg())
