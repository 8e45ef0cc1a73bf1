"""Everything the washing scene hands to the player: the five tools and the shower's spray, the brush
shapes the painters stamp with, particles, the rinse shower with its two jets, the picker buttons (paint
colours and sticker designs) and the drive effects (race dust and mud spray).
"""
import math
import random

from .style import (INK, WHITE, METAL, METAL_DARK, Picture, circle, ellipse, f, path, rect, rounded_poly,
                    star_points, heart_path, gloss)
from .cars import STICKERS

# Paint colours offered by the colour picker, in button order (name, hex); the game reads the same table.
PAINT_COLOURS = [
    ("red", "#f0413a"), ("orange", "#ff9a2e"), ("yellow", "#ffd93b"), ("green", "#2fb25c"),
    ("sky", "#4cc3f5"), ("blue", "#3569e6"), ("purple", "#9157e8"), ("pink", "#ff6fb5"),
    ("white", "#ffffff"), ("black", "#3a3448"),
]


def bubbles(rng, n, x0, y0, x1, y1, rmin, rmax) -> str:
    out = ""
    for _ in range(n):
        x, y, r = rng.uniform(x0, x1), rng.uniform(y0, y1), rng.uniform(rmin, rmax)
        out += circle(x, y, r, fill="#e6f7ff", stroke="#5aa9d6", stroke_width=max(2, r * 0.12), opacity=0.95)
        out += circle(x - r * 0.35, y - r * 0.35, r * 0.25, fill=WHITE)
    return out


# ---- tools ---------------------------------------------------------------------------------------------------

def soap_svg() -> str:
    rng = random.Random("soap")
    bar = rect(30, 70, 200, 110, 44, fill="#ff8fc8", stroke=INK, stroke_width=9)
    top = rect(48, 82, 164, 50, 25, fill="#ffc2e2")
    heart = path(heart_path(130, 116, 20), fill=WHITE, opacity=0.9)
    return bar + top + heart + bubbles(rng, 7, 40, 16, 230, 80, 10, 24)


def shower_svg() -> str:
    """A hand shower held at the handle (upper right); its head points down-left, where it sprays."""
    handle = path("M 250 40 L 150 140", fill="none", stroke=INK, stroke_width=50, stroke_linecap="round")
    handle += path("M 250 40 L 150 140", fill="none", stroke="#4cc3f5", stroke_width=34, stroke_linecap="round")
    handle += path("M 240 44 L 170 114", fill="none", stroke=WHITE, stroke_width=8, stroke_linecap="round",
                   opacity=0.6)
    head = f'<g transform="rotate(45 110 180)">{ellipse(110, 180, 92, 56, fill=METAL, stroke=INK, stroke_width=9)}' \
           f'{ellipse(110, 196, 78, 30, fill="#a9b0bf")}'
    head += "".join(circle(58 + i * 26, 198, 5, fill="#5f6678") for i in range(5)) + "</g>"
    return handle + head + gloss(90, 150, 30, 12, 0.6, -45)


def shower_spray_svg() -> str:
    """Water streams from the shower head (top right) toward the stamp point down-left."""
    rng = random.Random("spray")
    out = ""
    for i in range(7):
        a = math.radians(208 + i * 9)
        x1, y1 = 470 + 440 * math.cos(a), 40 - 440 * math.sin(a)
        out += path(f"M 470 40 L {f(x1)} {f(y1)}", stroke="#4cc3f5", stroke_width=22, stroke_linecap="round",
                    opacity=0.55)
        out += path(f"M 470 40 L {f(x1)} {f(y1)}", stroke=WHITE, stroke_width=7, stroke_linecap="round",
                    opacity=0.8, stroke_dasharray="30 26")
    for _ in range(26):
        x, y = rng.uniform(20, 330), rng.uniform(160, 400)
        out += path(f"M {f(x)} {f(y - 14)} q -10 16 0 22 q 10 -6 0 -22 Z", fill="#8fdcff", stroke="#3a8fc0",
                    stroke_width=2)
    return out


def brush_svg() -> str:
    handle = rect(150, 40, 90, 52, 26, fill="#ff9a2e", stroke=INK, stroke_width=9,
                  transform="rotate(-30 195 66)")
    back = rect(20, 90, 190, 64, 30, fill="#3569e6", stroke=INK, stroke_width=9)
    bristles = "".join(rect(30 + i * 17, 148, 13, 52, 6, fill="#ffe45c", stroke=INK, stroke_width=4)
                       for i in range(10))
    return handle + bristles + back + rect(40, 100, 120, 16, 8, fill=WHITE, opacity=0.5)


def paint_tool_svg() -> str:
    """A spray can drawn light so the colour picker's tint colours it."""
    can = rect(50, 90, 120, 200, 30, fill="#f4f4f8", stroke=INK, stroke_width=9)
    band = rect(50, 160, 120, 50, 0, fill="#d8d8e4", stroke=INK, stroke_width=6)
    cap = rect(72, 40, 76, 58, 14, fill="#e6e6ee", stroke=INK, stroke_width=8)
    nozzle = rect(92, 16, 36, 30, 8, fill="#cfcfdb", stroke=INK, stroke_width=6)
    return can + band + cap + nozzle + rect(66, 110, 20, 150, 10, fill=WHITE, opacity=0.9) + \
        "".join(circle(20 + i * 8, 34 - i * 6, 6 - i, fill="#d8d8e4", stroke=INK, stroke_width=2) for i in range(3))


def style_tool_svg() -> str:
    """A magic wand: stickers appear where it passes."""
    stick = path("M 60 240 L 170 110", stroke=INK, stroke_width=34, stroke_linecap="round")
    stick += path("M 60 240 L 170 110", stroke="#9157e8", stroke_width=20, stroke_linecap="round")
    stick += path("M 70 228 L 100 193", stroke=WHITE, stroke_width=20, stroke_linecap="round", opacity=0.8)
    star = path(rounded_poly(star_points(190, 80, 72, 32), 8), fill="#ffd93b", stroke=INK, stroke_width=9)
    sparks = "".join(path(rounded_poly(star_points(x, y, s, s * 0.4, 4), 2), fill=WHITE, stroke=INK, stroke_width=3)
                     for x, y, s in ((60, 60, 16), (250, 170, 14), (110, 150, 10)))
    return stick + star + gloss(175, 62, 18, 9, 0.7) + sparks


# ---- brushes and particles --------------------------------------------------------------------------------

def round_brush(size) -> str:
    """A hard round stamp: only fully opaque pixels paint, so no soft edge."""
    return circle(size / 2, size / 2, size / 2, fill=WHITE, shape_rendering="crispEdges")


def splat_brush(size) -> str:
    rng = random.Random("splat")
    c = size / 2
    out = circle(c, c, size * 0.34, fill=WHITE, shape_rendering="crispEdges")
    for i in range(8):
        a = math.radians(i * 45 + rng.uniform(-10, 10))
        d = size * rng.uniform(0.3, 0.4)
        out += circle(c + d * math.cos(a), c + d * math.sin(a), size * rng.uniform(0.08, 0.12), fill=WHITE,
                      shape_rendering="crispEdges")
    return out


def particle(kind) -> str:
    if kind == "bubble":
        return (circle(32, 32, 27, fill="#e6f7ff", stroke="#5aa9d6", stroke_width=4, opacity=0.9)
                + circle(22, 22, 7, fill=WHITE))
    if kind == "water":
        return path("M 24 4 C 10 26 6 38 6 44 A 18 18 0 0 0 42 44 C 42 38 38 26 24 4 Z", fill="#62c8ff",
                    stroke="#2a86c0", stroke_width=4) + ellipse(17, 42, 5, 8, fill=WHITE, opacity=0.8)
    if kind == "paint":
        # white, so the effect's start colour gives the paint colour
        return path("M 28 4 C 14 24 8 34 8 40 A 20 20 0 0 0 48 40 C 48 34 42 24 28 4 Z", fill=WHITE,
                    stroke="#d0d0dc", stroke_width=3)
    if kind == "star":
        return path(rounded_poly(star_points(32, 34, 29, 13), 3), fill="#ffd93b", stroke=INK, stroke_width=4) \
            + circle(26, 27, 4, fill=WHITE, opacity=0.8)
    if kind == "mud":
        return path("M 28 6 C 44 4 54 18 50 30 C 56 42 44 54 30 50 C 16 56 4 44 8 30 C 2 16 14 4 28 6 Z",
                    fill="#8d5a2b", stroke="#5a3516", stroke_width=3) + circle(22, 20, 6, fill="#b07a44")
    if kind == "sparkle":
        return path("M 32 2 Q 36 28 62 32 Q 36 36 32 62 Q 28 36 2 32 Q 28 28 32 2 Z", fill=WHITE,
                    stroke="#ffd93b", stroke_width=3)
    raise ValueError(kind)


PARTICLES = {"bubble": (64, 64), "water": (48, 64), "paint": (56, 64), "star": (64, 64), "mud": (58, 58),
             "sparkle": (64, 64)}


# ---- the rinse shower ----------------------------------------------------------------------------------

def rinse_frame_svg() -> str:
    """The overhead rinse bar with two nozzles; the jets hang from the nozzles."""
    out = rect(20, 40, 1260, 70, 35, fill="#4cc3f5", stroke=INK, stroke_width=10)
    out += rect(50, 52, 1160, 16, 8, fill=WHITE, opacity=0.55)
    for x in (350, 950):
        out += rect(x - 70, 90, 140, 80, 24, fill=METAL, stroke=INK, stroke_width=9)
        out += rect(x - 50, 150, 100, 36, 14, fill=METAL_DARK, stroke=INK, stroke_width=7)
        out += "".join(circle(x - 30 + i * 20, 176, 5, fill=INK) for i in range(4))
    out += rect(560, 4, 180, 50, 20, fill="#ffd93b", stroke=INK, stroke_width=8)
    return out


def rinse_jet_svg() -> str:
    rng = random.Random("jet")
    out = path("M 60 0 L 100 0 L 150 560 L 10 560 Z", fill="#62c8ff", opacity=0.55)
    for i in range(6):
        x = 64 + i * 6.5
        out += path(f"M {f(x)} 0 L {f(x + (i - 2.5) * 26)} 560", stroke=WHITE, stroke_width=6,
                    stroke_dasharray=f"{rng.randint(30, 60)} {rng.randint(14, 30)}", stroke_linecap="round",
                    opacity=0.85)
    out += bubbles(rng, 8, 10, 480, 150, 560, 8, 16)
    return out


# ---- picker buttons --------------------------------------------------------------------------------------

def swatch_svg(colour) -> str:
    """A round paint blob with a drip: one outline around both."""
    blob = "M 80 10 C 124 10 150 40 150 80 C 150 124 120 150 80 150 C 36 150 10 124 10 80 C 10 36 36 10 80 10 Z"
    drip = "M 100 140 L 100 152 A 12 12 0 0 0 124 152 L 124 130 Z"
    shapes = path(blob, fill=INK, stroke=INK, stroke_width=20, stroke_linejoin="round") + \
        path(drip, fill=INK, stroke=INK, stroke_width=20, stroke_linejoin="round")
    return shapes + path(blob, fill=colour) + path(drip, fill=colour) + gloss(58, 50, 24, 14, 0.6)


def sticker_icon_svg(kind) -> str:
    c = 80
    disc = circle(c, c, 70, fill="#fff7e6", stroke=INK, stroke_width=10)
    line = dict(stroke=INK, stroke_width=5, stroke_linejoin="round")
    clip = f'<clipPath id="d">{circle(c, c, 64)}</clipPath>'
    if kind == "stripes":
        art = rect(0, 0, 160, 160, 0, fill="#3569e6") + "".join(
            rect(-10, 50 + i * 22, 180, 16, 0, fill=col, **line) for i, col in enumerate(["#ffffff", "#ff4d4d", "#ffffff"]))
    elif kind == "flames":
        art = path("M 150 40 C 100 40 60 50 20 62 C 60 66 80 72 100 78 C 60 86 40 96 24 106 C 70 104 110 112 150 120 Z",
                   fill="#ff4a1c", **line)
        art += path("M 150 60 C 110 60 90 66 70 74 C 96 80 110 86 120 92 C 100 96 90 100 84 106 C 110 104 130 104 150 106 Z",
                    fill="#ffd23b", **line)
    elif kind == "stars":
        art = "".join(path(rounded_poly(star_points(x, y, s, s * 0.5), 3), fill=col, **line)
                      for x, y, s, col in ((60, 70, 30, "#ffd93b"), (108, 100, 24, "#ff9a2e"), (56, 118, 16, "#4cc3f5")))
    elif kind == "hearts":
        art = path(heart_path(70, 76, 30), fill="#ff4d8d", **line) + path(heart_path(112, 112, 18), fill="#ff8fc0", **line)
    elif kind == "flowers":
        art = "".join(circle(c + 28 * math.cos(math.radians(a)), c + 28 * math.sin(math.radians(a)), 20,
                             fill="#ff8fc0", **line) for a in range(0, 360, 60)) + circle(c, c, 18, fill="#ffb52e", **line)
    elif kind == "lightning":
        art = path(rounded_poly([(72, 22), (122, 22), (96, 68), (124, 68), (58, 142), (78, 88), (48, 88)], 4),
                   fill="#ffe23b", **line)
    elif kind == "dots":
        art = "".join(circle(x, y, 14, fill=col, **line) for x, y, col in
                      ((50, 56, "#ffd93b"), (96, 50, "#4cc3f5"), (72, 92, "#ff6fb5"), (118, 94, "#ffd93b"),
                       (50, 124, "#4cc3f5"), (98, 132, "#ff6fb5")))
    elif kind == "waves":
        art = "".join(path(f"M -10 {y} q 20 -24 40 0 t 40 0 t 40 0 t 40 0 t 40 0 L 190 {y + 20} "
                           f"q -20 24 -40 0 t -40 0 t -40 0 t -40 0 t -40 0 Z", fill=col, **line)
                      for y, col in ((64, "#4cc3f5"), (96, "#ffffff")))
    else:
        raise ValueError(kind)
    return disc + clip + f'<g clip-path="url(#d)">{art}</g>' + circle(c, c, 70, fill="none", stroke=INK,
                                                                      stroke_width=10)


# ---- drive effects -----------------------------------------------------------------------------------------

def race_effect_svg() -> str:
    """Speed lines and dust puffs that trail behind a racing car (the car is to the right)."""
    rng = random.Random("race")
    out = ""
    for y, ln in ((60, 300), (120, 360), (180, 260)):
        out += path(f"M 400 {y} L {400 - ln} {y}", stroke=WHITE, stroke_width=16, stroke_linecap="round",
                    opacity=0.85)
    for _ in range(9):
        x, y, r = rng.uniform(240, 420), rng.uniform(200, 270), rng.uniform(20, 38)
        out += circle(x, y, r, fill="#f3e6cf", stroke="#c9b38c", stroke_width=5)
    return out


def mud_spray_svg() -> str:
    """Mud flung up and back from a turning tyre (the tyre sits at the right end)."""
    rng = random.Random("mudspray")
    out = ""
    for _ in range(16):
        t = rng.uniform(0, 1)
        x = 280 - t * 250
        y = 170 - math.sin(t * math.pi) * 120 + rng.uniform(-20, 20)
        r = 10 + 12 * (1 - t) * rng.uniform(0.6, 1.2)
        out += circle(x, y, r, fill=rng.choice(["#7a4a22", "#8d5a2b", "#a46d38"]), stroke="#4a2a10", stroke_width=3)
    return out


def pictures():
    yield Picture("tools/soap", 260, 200, soap_svg())
    yield Picture("tools/shower", 300, 300, shower_svg())
    yield Picture("tools/shower_spray", 500, 420, shower_spray_svg())
    yield Picture("tools/brush", 260, 220, brush_svg())
    yield Picture("tools/paint", 220, 300, paint_tool_svg())
    yield Picture("tools/style", 280, 280, style_tool_svg())
    for size in (124, 96, 64):
        yield Picture(f"brushes/round_{size}", size, size, round_brush(size))
    yield Picture("brushes/splat_124", 124, 124, splat_brush(124))
    for kind, (w, h) in PARTICLES.items():
        yield Picture(f"particles/{kind}", w, h, particle(kind))
    yield Picture("wash/rinse_frame", 1300, 200, rinse_frame_svg())
    yield Picture("wash/rinse_jet", 160, 560, rinse_jet_svg())
    for name, colour in PAINT_COLOURS:
        yield Picture(f"ui/swatch_{name}", 160, 170, swatch_svg(colour))
    for kind in STICKERS:
        yield Picture(f"ui/sticker_{kind}", 160, 160, sticker_icon_svg(kind))
    yield Picture("effects/race", 420, 300, race_effect_svg())
    yield Picture("effects/mud_spray", 300, 220, mud_spray_svg())
