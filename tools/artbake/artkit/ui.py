"""Buttons with icons, the panels the game's texts are written on, and small UI signs (lock badge,
loading spinner). Texts are never baked: the engine's text labels write them onto the panels.
"""
import math

from . import washing, wheels
from .style import INK, WHITE, Picture, circle, ellipse, embed, f, gloss, lighten, path, rect, rounded_poly

ICON = dict(fill=WHITE, stroke=INK, stroke_width=10, stroke_linejoin="round", stroke_linecap="round",
            paint_order="stroke")


def round_button(size, colour, icon) -> str:
    """A big round button: outlined disc, a darker lower rim so it looks pressable, a gloss, the icon."""
    c = size / 2
    r = size / 2 - 10
    out = circle(c, c + 5, r, fill=lighten(colour, -0.35), stroke=INK, stroke_width=9)
    out += circle(c, c - 3, r - 4, fill=colour)
    out += gloss(c - r * 0.35, c - r * 0.5, r * 0.32, r * 0.16, 0.5)
    s = size / 200
    return out + f'<g transform="scale({f(s)})">{icon}</g>'


def _arrow(direction) -> str:
    pts = [(60, 78), (110, 78), (110, 46), (160, 100), (110, 154), (110, 122), (60, 122)]
    if direction < 0:
        pts = [(200 - x, y) for x, y in pts]
    return path(rounded_poly(pts, 8), **ICON)


def _chevron(direction) -> str:
    pts = "M 80 50 L 130 100 L 80 150" if direction > 0 else "M 120 50 L 70 100 L 120 150"
    return (path(pts, fill="none", stroke=INK, stroke_width=44, stroke_linecap="round", stroke_linejoin="round")
            + path(pts, fill="none", stroke=WHITE, stroke_width=24, stroke_linecap="round", stroke_linejoin="round"))


def _note() -> str:
    return (path("M 78 132 L 78 56 L 146 42 L 146 118", fill="none", stroke=INK, stroke_width=24,
                 stroke_linejoin="round")
            + path("M 78 132 L 78 56 L 146 42 L 146 118", fill="none", stroke=WHITE, stroke_width=10,
                   stroke_linejoin="round")
            + ellipse(64, 136, 24, 18, **ICON) + ellipse(132, 122, 24, 18, **ICON))


def _speaker() -> str:
    return path("M 44 82 L 74 82 L 112 50 L 112 150 L 74 118 L 44 118 Z", **ICON)


def _waves() -> str:
    return "".join(path(f"M {x} {100 - h} Q {x + 22} 100 {x} {100 + h}", fill="none", stroke=INK, stroke_width=22,
                        stroke_linecap="round") + path(f"M {x} {100 - h} Q {x + 22} 100 {x} {100 + h}", fill="none",
                                                       stroke=WHITE, stroke_width=9, stroke_linecap="round")
                   for x, h in ((128, 22), (148, 42)))


def _slash() -> str:
    return (path("M 44 44 L 156 156", stroke=INK, stroke_width=34, stroke_linecap="round")
            + path("M 44 44 L 156 156", stroke="#ff4d4d", stroke_width=18, stroke_linecap="round"))


def _cross(width=22) -> str:
    d = "M 62 62 L 138 138 M 138 62 L 62 138"
    return (path(d, stroke=INK, stroke_width=width + 20, stroke_linecap="round")
            + path(d, stroke=WHITE, stroke_width=width, stroke_linecap="round"))


def _tick() -> str:
    d = "M 52 104 L 86 138 L 150 66"
    return (path(d, fill="none", stroke=INK, stroke_width=44, stroke_linecap="round", stroke_linejoin="round")
            + path(d, fill="none", stroke=WHITE, stroke_width=24, stroke_linecap="round", stroke_linejoin="round"))


def _house() -> str:
    return path(rounded_poly([(100, 38), (164, 96), (146, 96), (146, 156), (54, 156), (54, 96), (36, 96)], 6),
                **ICON) + rect(86, 114, 28, 42, 6, fill="#ff9a2e", stroke=INK, stroke_width=6)


def _shield() -> str:
    return path("M 100 36 L 154 56 Q 156 128 100 164 Q 44 128 46 56 Z", **ICON) + \
        path("M 100 74 m -14 0 a 14 14 0 1 0 28 0 a 14 14 0 1 0 -28 0 M 92 84 L 88 126 L 112 126 L 108 84 Z",
             fill=INK)


def _pedal() -> str:
    """An accelerator pedal on its hinge, tipped forward: press to go."""
    pedal = path(rounded_poly([(70, 34), (134, 34), (146, 140), (58, 140)], 18), **ICON)
    pedal += "".join(rect(76, 54 + i * 22, 52, 9, 4.5, fill="#9aa0b0") for i in range(4))
    hinge = rect(52, 142, 100, 26, 12, fill="#ffd93b", stroke=INK, stroke_width=8)
    return f'<g transform="rotate(-14 100 150)">{pedal}</g>' + hinge


def _power() -> str:
    d = "M 70 62 A 48 48 0 1 0 130 62"
    return (path(d, fill="none", stroke=INK, stroke_width=40, stroke_linecap="round")
            + path("M 100 40 L 100 96", stroke=INK, stroke_width=40, stroke_linecap="round")
            + path(d, fill="none", stroke=WHITE, stroke_width=20, stroke_linecap="round")
            + path("M 100 40 L 100 96", stroke=WHITE, stroke_width=20, stroke_linecap="round"))


def _video() -> str:
    return (rect(36, 52, 128, 96, 22, **ICON)
            + path(rounded_poly([(86, 76), (128, 100), (86, 124)], 6), fill="#ff4d8d", stroke=INK, stroke_width=6))


def _tool(svg, w, h, scale=0.55) -> str:
    return embed(svg, "tool", f"translate({f(100 - w * scale / 2)} {f(100 - h * scale / 2)}) scale({scale})")


BUTTONS = {
    # name: (size, colour, icon)
    "play": (300, "#2fb25c", lambda: path(rounded_poly([(74, 48), (156, 100), (74, 152)], 14), **ICON)),
    "left": (200, "#ff9a2e", lambda: _chevron(-1)),
    "right": (200, "#ff9a2e", lambda: _chevron(1)),
    "next": (220, "#2fb25c", lambda: _arrow(1)),
    "back": (200, "#ff9a2e", lambda: _arrow(-1)),
    "home": (200, "#3569e6", _house),
    "music_on": (180, "#9157e8", _note),
    "music_off": (180, "#8a84a0", lambda: _note() + _slash()),
    "sound_on": (180, "#1fb8b0", lambda: _speaker() + _waves()),
    "sound_off": (180, "#8a84a0", lambda: _speaker() + _slash()),
    "race": (260, "#f0413a", _pedal),
    "soap": (200, "#9fd83a", lambda: _tool(washing.soap_svg(), 260, 200)),
    "shower": (200, "#4cc3f5", lambda: _tool(washing.shower_svg(), 300, 300, 0.5)),
    "brush": (200, "#ffd93b", lambda: _tool(washing.brush_svg(), 260, 220)),
    "paint": (200, "#9157e8", lambda: _tool(washing.paint_tool_svg(), 220, 300, 0.5)),
    "style": (200, "#ff6fb5", lambda: _tool(washing.style_tool_svg(), 280, 280, 0.5)),
    "rims": (200, "#3569e6", lambda: _tool(wheels.rim_svg("rainbow"), 200, 200, 0.66)),
    "close": (140, "#f0413a", lambda: _cross(22)),
    "yes": (200, "#2fb25c", _tick),
    "no": (200, "#f0413a", lambda: _cross(22)),
    "privacy": (180, "#3569e6", _shield),
    "quit": (180, "#f0413a", _power),
    "video": (200, "#ff6fb5", _video),
}


def answer_button_svg() -> str:
    """A blank pill for one answer of the parental gate; the number is a text label."""
    return (rect(10, 16, 220, 124, 50, fill="#c98a14", stroke=INK, stroke_width=9)
            + rect(14, 10, 212, 116, 46, fill="#ffd93b") + rect(40, 24, 120, 18, 9, fill=WHITE, opacity=0.6))


# ---- panels: a card with a coloured header band and a picture; the texts are labels -----------------

PANEL_W, PANEL_H = 1400, 860
NOTICE_W, NOTICE_H = 1100, 640


def _card(w, h, colour) -> str:
    out = rect(14, 24, w - 28, h - 34, 60, fill=lighten(colour, -0.35), stroke=INK, stroke_width=12)
    out += rect(14, 14, w - 28, h - 34, 60, fill="#fffaf0", stroke=INK, stroke_width=12)
    out += f'<clipPath id="card">{rect(20, 20, w - 40, h - 46, 54)}</clipPath>'
    scallops = "".join(circle(x, 140, 26, fill=colour) for x in range(0, int(w) + 52, 52))
    out += f'<g clip-path="url(#card)">{rect(0, 0, w, 140, 0, fill=colour)}{scallops}</g>'
    out += rect(60, 38, w * 0.4, 22, 11, fill=WHITE, opacity=0.45)
    # bubbles in the corners
    for x, y, r in ((50, h - 60, 28), (96, h - 40, 16), (w - 60, h - 70, 24), (w - 104, h - 44, 14)):
        out += circle(x, y, r, fill="#dff3ff", stroke="#5aa9d6", stroke_width=4) + circle(x - r * 0.3, y - r * 0.3,
                                                                                         r * 0.25, fill=WHITE)
    return out


def _badge(cx, cy, colour, icon, r=90) -> str:
    """A round picture on a panel's header, telling at a glance what the panel is about."""
    s = r / 90
    return (circle(cx, cy, r + 6, fill=colour, stroke=INK, stroke_width=10)
            + f'<g transform="translate({f(cx - 100 * s)} {f(cy - 100 * s)}) scale({f(s)})">{icon}</g>')


def _wifi_off() -> str:
    arcs = "".join(path(f"M {100 - r} {130 - r * 0.55} Q 100 {130 - r * 1.45} {100 + r} {130 - r * 0.55}",
                        fill="none", stroke=INK, stroke_width=30, stroke_linecap="round") +
                   path(f"M {100 - r} {130 - r * 0.55} Q 100 {130 - r * 1.45} {100 + r} {130 - r * 0.55}",
                        fill="none", stroke=WHITE, stroke_width=14, stroke_linecap="round") for r in (70, 44))
    return arcs + circle(100, 140, 14, **ICON) + _slash()


def _sad_tv() -> str:
    return (rect(36, 52, 128, 96, 22, **ICON) + circle(80, 90, 7, fill=INK) + circle(120, 90, 7, fill=INK)
            + path("M 78 126 Q 100 108 122 126", fill="none", stroke=INK, stroke_width=8, stroke_linecap="round"))


def _door() -> str:
    return (rect(60, 34, 80, 132, 10, **ICON) + path("M 60 34 L 112 50 L 112 176 L 60 166 Z", fill="#ff9a2e",
                                                     stroke=INK, stroke_width=8, stroke_linejoin="round")
            + circle(100, 110, 7, fill=INK))


def _family() -> str:
    return (circle(76, 66, 22, **ICON) + path("M 40 160 Q 40 100 76 100 Q 112 100 112 160 Z", **ICON)
            + circle(136, 96, 16, **ICON) + path("M 110 160 Q 110 120 136 120 Q 162 120 162 160 Z", **ICON))


def _oops() -> str:
    return _cross(20)


def _hourglass() -> str:
    return path("M 60 36 L 140 36 L 140 52 Q 140 80 106 100 Q 140 120 140 148 L 140 164 L 60 164 L 60 148 "
                "Q 60 120 94 100 Q 60 80 60 52 Z", **ICON) + path("M 78 150 Q 100 124 122 150 Z", fill="#ffd93b")


PANELS = {
    # name: (width, height, header colour, badge icon)
    "consent": (PANEL_W, PANEL_H, "#3569e6", _shield),
    "gate": (PANEL_W, PANEL_H, "#9157e8", _family),
    "wrong_answer": (NOTICE_W, NOTICE_H, "#f0413a", _oops),
    "exit": (NOTICE_W, NOTICE_H, "#ff9a2e", _door),
    "watch_video": (NOTICE_W, NOTICE_H, "#ff6fb5", _video),
    "no_video": (NOTICE_W, NOTICE_H, "#8a84a0", _sad_tv),
    "loading": (NOTICE_W, NOTICE_H, "#1fb8b0", _hourglass),
    "no_internet": (NOTICE_W, NOTICE_H, "#8a84a0", _wifi_off),
}


def panel_svg(w, h, colour, icon) -> str:
    return _card(w, h, colour) + _badge(w / 2, 110, lighten(colour, 0.25), icon(), 82)


def picker_panel_svg() -> str:
    """The strip behind a row of picker buttons (colours, stickers, tyres)."""
    w, h = 1800, 300
    out = rect(10, 22, w - 20, h - 32, 70, fill="#2a86c0", stroke=INK, stroke_width=12)
    out += rect(10, 10, w - 20, h - 32, 70, fill="#bfe8ff", stroke=INK, stroke_width=12)
    out += rect(50, 28, w * 0.5, 20, 10, fill=WHITE, opacity=0.6)
    return out


def spinner_svg() -> str:
    out = ""
    for i in range(8):
        a = math.radians(i * 45 - 90)
        out += circle(100 + 64 * math.cos(a), 100 + 64 * math.sin(a), 10 + i * 1.6,
                      fill=["#f0413a", "#ff9a2e", "#ffd93b", "#2fb25c", "#4cc3f5", "#3569e6", "#9157e8", "#ff6fb5"][i],
                      stroke=INK, stroke_width=5)
    return out


def lock_badge_svg() -> str:
    """On locked cars and picker buttons: a padlock with a little play sign (a video unlocks it)."""
    shackle = path("M 62 92 L 62 66 A 38 38 0 0 1 138 66 L 138 92", fill="none", stroke=INK, stroke_width=30,
                   stroke_linecap="round")
    shackle += path("M 62 92 L 62 66 A 38 38 0 0 1 138 66 L 138 92", fill="none", stroke="#c9ced8", stroke_width=14,
                    stroke_linecap="round")
    body = rect(34, 86, 132, 100, 26, fill="#ffd93b", stroke=INK, stroke_width=10)
    play = circle(100, 136, 30, fill="#ff4d8d", stroke=INK, stroke_width=6) + \
        path(rounded_poly([(90, 120), (116, 136), (90, 152)], 4), fill=WHITE)
    return shackle + body + rect(48, 96, 50, 14, 7, fill=WHITE, opacity=0.6) + play


def _gear(cx, cy, r_out, r_in, teeth=8) -> str:
    """A cog outline: `teeth` flat-topped teeth round a ring."""
    pts = []
    for i in range(teeth):
        a = 2 * math.pi * i / teeth
        half = math.pi / teeth
        for da, r in ((-half * 0.95, r_in), (-half * 0.45, r_out), (half * 0.45, r_out), (half * 0.95, r_in)):
            pts.append((cx + r * math.cos(a + da), cy + r * math.sin(a + da)))
    return "M " + " L ".join(f"{f(x)} {f(y)}" for x, y in pts) + " Z"


def grownups_button_svg(size) -> str:
    """The grown-ups' button on the title: small, flat and quiet (nothing a child is drawn to), a cog in
    a slate disc, the way settings look everywhere else."""
    c = size / 2
    out = circle(c, c, c - 4, fill="#55627c", stroke="#3a4459", stroke_width=4)
    cog = _gear(c, c, size * 0.33, size * 0.25)
    out += path(cog, fill="#eef1f6")
    return out + circle(c, c, size * 0.11, fill="#55627c")


def pictures():
    yield Picture("ui/btn_grownups", 140, 140, grownups_button_svg(140))
    for name, (size, colour, icon) in BUTTONS.items():
        yield Picture(f"ui/btn_{name}", size, size, round_button(size, colour, icon()))
    yield Picture("ui/btn_answer", 240, 150, answer_button_svg())
    for name, (w, h, colour, icon) in PANELS.items():
        yield Picture(f"ui/panel_{name}", w, h, panel_svg(w, h, colour, icon))
    yield Picture("ui/panel_picker", 1800, 300, picker_panel_svg())
    yield Picture("ui/spinner", 200, 200, spinner_svg())
    yield Picture("ui/lock_badge", 200, 200, lock_badge_svg())
