"""The cars' friendly faces: eyes (open and closed) and mouths for the three moods.

The same face pictures serve every car; the car layout says where they sit and how big. Each eye exists for
the left and the right side, so brows, lids and tears lean the right way.
"""
from .style import INK, WHITE, Picture, circle, ellipse, f, path

EYE_W, EYE_H = 140, 170
EX, EY = 70, 98            # eye centre in the picture
MOUTH_W, MOUTH_H = 180, 120

IRIS = "#5b47c9"
BLUSH = "#ff8fb8"
TEAR = "#62c8ff"
MOUTH_INSIDE = "#7a2238"
TONGUE = "#ff7a9a"

MOODS = ["smile", "sad", "happy"]


def _brow(side, lift, tilt) -> str:
    """side: -1 left eye, +1 right eye; tilt > 0 lowers the outer end (a worried brow raises the inner end)."""
    x_in, x_out = EX - side * 40, EX + side * 40
    y_in, y_out = 24 - lift - tilt, 24 - lift + tilt
    mid_y = min(y_in, y_out) - 10
    return path(f"M {f(x_in)} {f(y_in)} Q {f(EX)} {f(mid_y)} {f(x_out)} {f(y_out)}", fill="none", stroke=INK,
                stroke_width=10, stroke_linecap="round")


def _eyeball(pupil_dx, pupil_dy, sparkle=False) -> str:
    out = ellipse(EX, EY, 50, 62, fill=WHITE, stroke=INK, stroke_width=8)
    px, py = EX + pupil_dx, EY + pupil_dy
    out += f'<clipPath id="ball">{ellipse(EX, EY, 46, 58)}</clipPath>'
    out += f'<g clip-path="url(#ball)">{circle(px, py, 34, fill=IRIS)}{circle(px, py, 21, fill=INK)}</g>'
    out += circle(px - 12, py - 14, 11, fill=WHITE) + circle(px + 12, py + 13, 5, fill=WHITE)
    if sparkle:
        out += path(f"M {f(px + 14)} {f(py - 30)} l 5 12 l 12 5 l -12 5 l -5 12 l -5 -12 l -12 -5 l 12 -5 Z",
                    fill=WHITE)
    return out


def eye_svg(mood, side, open_) -> str:
    if mood == "smile":
        if open_:
            return _brow(side, 0, -2) + _eyeball(10, 6)
        return _brow(side, -6, -2) + path(f"M {f(EX - 44)} {f(EY + 4)} Q {f(EX)} {f(EY + 46)} {f(EX + 44)} {f(EY + 4)}",
                                           fill="none", stroke=INK, stroke_width=10, stroke_linecap="round")
    if mood == "sad":
        tear = path(f"M {f(EX + side * 38)} {f(EY + 44)} q -14 22 0 30 q 14 -8 0 -30 Z", fill=TEAR, stroke=INK,
                    stroke_width=4)
        if open_:
            ball = _eyeball(4, 18)
            # a heavy lid that droops toward the outside
            lid = path(f"M {f(EX - 60)} {f(EY - 70)} L {f(EX + 60)} {f(EY - 70)} L {f(EX + 60)} "
                       f"{f(EY - 20 + side * 18)} L {f(EX - 60)} {f(EY - 20 - side * 18)} Z", fill="#c8bfe6")
            lid_line = path(f"M {f(EX - 50)} {f(EY - 20 - side * 15)} L {f(EX + 50)} {f(EY - 20 + side * 15)}",
                            stroke=INK, stroke_width=8, stroke_linecap="round")
            clip = f'<clipPath id="lid">{ellipse(EX, EY, 54, 66)}</clipPath>'
            rim = ellipse(EX, EY, 50, 62, fill="none", stroke=INK, stroke_width=8)
            return _brow(side, 4, 10) + ball + clip + f'<g clip-path="url(#lid)">{lid}</g>' + rim + lid_line + tear
        return _brow(side, 0, 10) + path(f"M {f(EX - 44)} {f(EY + 22)} Q {f(EX)} {f(EY - 8)} {f(EX + 44)} "
                                          f"{f(EY + 22)}", fill="none", stroke=INK, stroke_width=10,
                                          stroke_linecap="round") + tear
    # happy
    blush = ellipse(EX + side * 20, EY + 56, 26, 11, fill=BLUSH, opacity=0.8)
    if open_:
        ball = _eyeball(8, 0, sparkle=True)
        cheek = path(f"M {f(EX - 60)} {f(EY + 70)} L {f(EX - 60)} {f(EY + 44)} Q {f(EX)} {f(EY + 22)} "
                     f"{f(EX + 60)} {f(EY + 44)} L {f(EX + 60)} {f(EY + 70)} Z", fill="#fff6fb")
        cheek_line = path(f"M {f(EX - 46)} {f(EY + 40)} Q {f(EX)} {f(EY + 22)} {f(EX + 46)} {f(EY + 40)}",
                          fill="none", stroke=INK, stroke_width=8, stroke_linecap="round")
        clip = f'<clipPath id="cheek">{ellipse(EX, EY, 54, 66)}</clipPath>'
        return (_brow(side, 10, -4) + ball + clip + f'<g clip-path="url(#cheek)">{cheek}</g>' + cheek_line
                + blush)
    return _brow(side, 10, -4) + path(f"M {f(EX - 44)} {f(EY + 20)} Q {f(EX)} {f(EY - 40)} {f(EX + 44)} {f(EY + 20)}",
                                      fill="none", stroke=INK, stroke_width=11, stroke_linecap="round") + blush


def mouth_svg(mood) -> str:
    cx = MOUTH_W / 2
    if mood == "smile":
        shape = f"M 30 36 Q {f(cx)} 120 150 36 Q {f(cx)} 62 30 36 Z"
        return (f'<clipPath id="m">{path(shape)}</clipPath>'
                + path(shape, fill=MOUTH_INSIDE)
                + f'<g clip-path="url(#m)">{ellipse(cx + 6, 86, 34, 18, fill=TONGUE)}</g>'
                + path(shape, fill="none", stroke=INK, stroke_width=8, stroke_linejoin="round")
                + path("M 22 32 Q 26 42 34 40 M 158 32 Q 154 42 146 40", fill="none", stroke=INK, stroke_width=7,
                       stroke_linecap="round"))
    if mood == "sad":
        return path(f"M 40 88 Q {f(cx)} 34 140 88", fill="none", stroke=INK, stroke_width=11, stroke_linecap="round")
    shape = f"M 20 30 Q {f(cx)} 24 160 30 Q 158 112 {f(cx)} 112 Q 22 112 20 30 Z"
    return (f'<clipPath id="m">{path(shape)}</clipPath>'
            + path(shape, fill=MOUTH_INSIDE)
            + f'<g clip-path="url(#m)">{path(f"M 10 10 L 170 10 L 170 46 Q {f(cx)} 56 10 46 Z", fill=WHITE)}'
            + ellipse(cx, 112, 48, 30, fill=TONGUE) + "</g>"
            + path(shape, fill="none", stroke=INK, stroke_width=8, stroke_linejoin="round"))


def yawn_mouth_svg() -> str:
    """A wide-open sleepy yawn: a tall oval with the tongue low, for the car going to its break."""
    cx = MOUTH_W / 2
    shape = f"M {f(cx)} 14 Q 142 14 142 64 Q 142 112 {f(cx)} 112 Q 38 112 38 64 Q 38 14 {f(cx)} 14 Z"
    return (f'<clipPath id="m">{path(shape)}</clipPath>'
            + path(shape, fill=MOUTH_INSIDE)
            + f'<g clip-path="url(#m)">{ellipse(cx, 108, 40, 24, fill=TONGUE)}</g>'
            + path(shape, fill="none", stroke=INK, stroke_width=8, stroke_linejoin="round"))


def pictures():
    yield Picture("face/mouth_yawn", MOUTH_W, MOUTH_H, yawn_mouth_svg())
    for mood in MOODS:
        for side_name, side in (("left", -1), ("right", 1)):
            for state, open_ in (("open", True), ("closed", False)):
                yield Picture(f"face/eye_{mood}_{state}_{side_name}", EYE_W, EYE_H, eye_svg(mood, side, open_))
        yield Picture(f"face/mouth_{mood}", MOUTH_W, MOUTH_H, mouth_svg(mood))
