"""Tyres with their rims (the turning part of every wheel and the tyre picker's pictures), the mud that
sits on a dirty tyre, and the cue ring that shows which tyre still wants scrubbing.

All tyre pictures are 200 x 200 with the tyre's outer edge at radius 92, so any of them can replace
another on a wheel; a car's layout scales them to its wheel size.
"""
import math
import random

from .style import INK, WHITE, RUBBER, METAL, Picture, circle, f, path, rounded_poly, star_points, lighten

SIZE = 200
CX = CY = 100
TYRE_R = 88          # plus half the outline = 92

# the designs offered by the tyre picker; "classic" is every car's own tyre
RIMS = ["classic", "red", "gold", "blue", "flower", "rainbow", "lime", "whitewall"]


def _tyre(sidewall="#4d465e") -> str:
    out = circle(CX, CY, TYRE_R, fill=RUBBER, stroke=INK, stroke_width=8)
    # tread blocks around the edge make the turning visible
    for i in range(16):
        a = math.radians(i * 22.5)
        x, y = CX + 82 * math.cos(a), CY + 82 * math.sin(a)
        out += f'<rect x="{f(x - 5)}" y="{f(y - 9)}" width="10" height="18" rx="4" fill="{INK}" ' \
               f'transform="rotate({f(i * 22.5)} {f(x)} {f(y)})"/>'
    out += circle(CX, CY, 70, fill=sidewall)
    return out


def _bolts(r, n=5, colour=METAL) -> str:
    return "".join(circle(CX + r * math.cos(math.radians(90 + i * 360 / n)),
                          CY - r * math.sin(math.radians(90 + i * 360 / n)), 4.5, fill=colour, stroke=INK,
                          stroke_width=2.5) for i in range(n))


def _spokes(colour, n, hole_colour, width=16) -> str:
    out = circle(CX, CY, 56, fill=colour, stroke=INK, stroke_width=6)
    for i in range(n):
        a = 90 + i * 360 / n
        out += path(f"M {CX} {CY} L {CX + 44} {CY - width / 2} A 44 44 0 0 1 {CX + 44} {CY + width / 2} Z",
                    fill=hole_colour, stroke=INK, stroke_width=4, stroke_linejoin="round",
                    transform=f"rotate({f(a + 180 / n)} {CX} {CY})")
    out += circle(CX, CY, 20, fill=lighten(colour, 0.35), stroke=INK, stroke_width=5) + _bolts(12, n)
    return out


def rim_svg(kind) -> str:
    if kind == "classic":
        rim = _spokes(METAL, 5, "#6d6680", 22)
    elif kind == "red":
        rim = circle(CX, CY, 56, fill="#f0413a", stroke=INK, stroke_width=6)
        rim += "".join(circle(CX + 34 * math.cos(math.radians(i * 72 - 90)), CY + 34 * math.sin(math.radians(i * 72 - 90)),
                              11, fill="#6d6680", stroke=INK, stroke_width=4) for i in range(5))
        rim += circle(CX, CY, 14, fill="#ffd0cc", stroke=INK, stroke_width=4)
    elif kind == "gold":
        rim = circle(CX, CY, 56, fill="#c98a14", stroke=INK, stroke_width=6)
        rim += path(rounded_poly(star_points(CX, CY, 52, 24), 5), fill="#ffd23b", stroke=INK, stroke_width=5)
        rim += circle(CX, CY, 11, fill="#fff1a8", stroke=INK, stroke_width=4)
    elif kind == "blue":
        rim = circle(CX, CY, 56, fill="#3569e6", stroke=INK, stroke_width=6)
        for i in range(6):
            rim += path(f"M {CX} {CY} Q {CX + 30} {CY - 30} {CX + 50} {CY - 6} Q {CX + 28} {CY - 10} {CX} {CY} Z",
                        fill="#9fd0ff", stroke=INK, stroke_width=4, transform=f"rotate({i * 60} {CX} {CY})")
        rim += circle(CX, CY, 14, fill=WHITE, stroke=INK, stroke_width=4)
    elif kind == "flower":
        rim = circle(CX, CY, 56, fill="#ffe0f0", stroke=INK, stroke_width=6)
        rim += "".join(circle(CX + 32 * math.cos(math.radians(i * 60)), CY + 32 * math.sin(math.radians(i * 60)),
                              17, fill="#ff6fb5", stroke=INK, stroke_width=4) for i in range(6))
        rim += circle(CX, CY, 17, fill="#ffd93b", stroke=INK, stroke_width=4)
    elif kind == "rainbow":
        colours = ["#f0413a", "#ff9a2e", "#ffd93b", "#2fb25c", "#3569e6", "#9157e8"]
        rim = ""
        for i, c in enumerate(colours):
            a0, a1 = math.radians(i * 60 - 90), math.radians(i * 60 - 30)
            rim += path(f"M {CX} {CY} L {f(CX + 56 * math.cos(a0))} {f(CY + 56 * math.sin(a0))} A 56 56 0 0 1 "
                        f"{f(CX + 56 * math.cos(a1))} {f(CY + 56 * math.sin(a1))} Z", fill=c)
        rim += circle(CX, CY, 56, fill="none", stroke=INK, stroke_width=6)
        rim += circle(CX, CY, 16, fill=WHITE, stroke=INK, stroke_width=4)
    elif kind == "lime":
        rim = circle(CX, CY, 56, fill="#9fd83a", stroke=INK, stroke_width=6)
        for i in range(3):
            rim += path(f"M {CX} {CY - 8} C {CX + 20} {CY - 50} {CX + 50} {CY - 30} {CX + 46} {CY - 4} "
                        f"C {CX + 30} {CY - 24} {CX + 16} {CY - 10} {CX} {CY - 8} Z", fill="#2f8f3c", stroke=INK,
                        stroke_width=4, transform=f"rotate({i * 120} {CX} {CY})")
        rim += circle(CX, CY, 13, fill="#eaffc0", stroke=INK, stroke_width=4)
    elif kind == "whitewall":
        rim = circle(CX, CY, 66, fill=WHITE, stroke=INK, stroke_width=5)
        rim += circle(CX, CY, 48, fill="#3a3448", stroke=INK, stroke_width=5)
        rim += _spokes("#d9dde6", 8, "#3a3448", 10).replace(f'r="56"', 'r="42"', 1)
    else:
        raise ValueError(kind)
    shine = path(f"M {CX - 62} {CY - 30} A 70 70 0 0 1 {CX - 20} {CY - 66}", fill="none", stroke=WHITE,
                 stroke_width=6, stroke_linecap="round", opacity=0.45)
    return _tyre() + rim + shine


def tyre_dirt_svg(which) -> str:
    """Mud on a tyre; two halves so the brush can fade them one contact at a time."""
    rng = random.Random("tyre" + which)
    start = 200 if which == "a" else 20
    out = ""
    for i in range(9):
        a = math.radians(start + i * 18 + rng.uniform(-6, 6))
        d = rng.uniform(40, 80)
        x, y, r = CX + d * math.cos(a), CY + d * math.sin(a), rng.uniform(16, 28)
        out += circle(x, y, r, fill=rng.choice(["#7a4a22", "#8d5a2b", "#a46d38"]))
        out += circle(x - r * 0.3, y - r * 0.3, r * 0.25, fill="#c08a50")
    return f'<clipPath id="t">{circle(CX, CY, 94)}</clipPath><g clip-path="url(#t)">{out}</g>'


CUE = 260


def cue_svg() -> str:
    c = CUE / 2
    ring = circle(c, c, 116, fill="none", stroke="#ffe45c", stroke_width=14, stroke_dasharray="34 18",
                  stroke_linecap="round")
    halo = circle(c, c, 116, fill="none", stroke=INK, stroke_width=22, stroke_dasharray="34 18",
                  stroke_linecap="round", opacity=0.9)
    sparkles = "".join(path(rounded_poly(star_points(c + 118 * math.cos(math.radians(a)),
                                                     c + 118 * math.sin(math.radians(a)), 16, 6, 4), 2),
                            fill=WHITE, stroke=INK, stroke_width=3) for a in (-60, 60, 180))
    return halo + ring + sparkles


def pictures():
    for kind in RIMS:
        yield Picture(f"tyres/{kind}", SIZE, SIZE, rim_svg(kind))
    yield Picture("tyres/dirt_a", SIZE, SIZE, tyre_dirt_svg("a"))
    yield Picture("tyres/dirt_b", SIZE, SIZE, tyre_dirt_svg("b"))
    yield Picture("tyres/cue", CUE, CUE, cue_svg())
