"""The shared look: palette, outline widths and small SVG building blocks.

Every picture of the kit goes through these helpers so the style stays one: bright fills, thick dark
rounded outlines, a soft lower shade and a white gloss.
"""
import math
import re
from dataclasses import dataclass

INK = "#2b2140"          # the outline colour of every picture
WHITE = "#ffffff"
GLASS = "#bfe8ff"
RUBBER = "#3a3448"
METAL = "#c9ced8"
METAL_DARK = "#8c93a3"
LAMP = "#ffe45c"
TAIL = "#ff5a4e"

@dataclass
class Picture:
    name: str      # relative name under assets/art, without ".png"
    width: int
    height: int
    body: str      # SVG content inside the root element

    def svg(self) -> str:
        return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{self.width}" height="{self.height}" '
                f'viewBox="0 0 {self.width} {self.height}">\n{self.body}\n</svg>\n')


def f(v: float) -> str:
    """Short number formatting keeps the SVG sources small and stable."""
    s = f"{v:.2f}".rstrip("0").rstrip(".")
    return "0" if s == "-0" else s


def attrs(**kw) -> str:
    out = []
    for k, v in kw.items():
        if v is None:
            continue
        k = k.rstrip("_").replace("_", "-")
        out.append(f'{k}="{f(v) if isinstance(v, float) else v}"')
    return " ".join(out)


def rect(x, y, w, h, r=0, **kw) -> str:
    return f'<rect x="{f(x)}" y="{f(y)}" width="{f(w)}" height="{f(h)}" rx="{f(r)}" {attrs(**kw)}/>'


def circle(cx, cy, r, **kw) -> str:
    return f'<circle cx="{f(cx)}" cy="{f(cy)}" r="{f(r)}" {attrs(**kw)}/>'


def ellipse(cx, cy, rx, ry, **kw) -> str:
    return f'<ellipse cx="{f(cx)}" cy="{f(cy)}" rx="{f(rx)}" ry="{f(ry)}" {attrs(**kw)}/>'


def path(d, **kw) -> str:
    return f'<path d="{d}" {attrs(**kw)}/>'


def group(content, **kw) -> str:
    return f'<g {attrs(**kw)}>{content}</g>'


def star_points(cx, cy, r_out, r_in, n=5, rot=-90.0):
    pts = []
    for i in range(2 * n):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(rot + i * 180.0 / n)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def rounded_poly(points, radius) -> str:
    """Path data of a polygon whose corners are rounded with quadratic curves."""
    n = len(points)
    d = []
    for i in range(n):
        p0, p1, p2 = points[i - 1], points[i], points[(i + 1) % n]
        def toward(a, b, dist):
            dx, dy = b[0] - a[0], b[1] - a[1]
            ln = math.hypot(dx, dy) or 1.0
            dist = min(dist, ln / 2)
            return (a[0] + dx / ln * dist, a[1] + dy / ln * dist)
        a = toward(p1, p0, radius)
        b = toward(p1, p2, radius)
        d.append(("M" if i == 0 else "L") + f" {f(a[0])} {f(a[1])} Q {f(p1[0])} {f(p1[1])} {f(b[0])} {f(b[1])}")
    return " ".join(d) + " Z"


def heart_path(cx, cy, s) -> str:
    """A heart of about 2s wide, centred on (cx, cy)."""
    return (f"M {f(cx)} {f(cy + s * 0.95)} "
            f"C {f(cx - s * 1.5)} {f(cy)} {f(cx - s * 1.05)} {f(cy - s * 1.1)} {f(cx)} {f(cy - s * 0.45)} "
            f"C {f(cx + s * 1.05)} {f(cy - s * 1.1)} {f(cx + s * 1.5)} {f(cy)} {f(cx)} {f(cy + s * 0.95)} Z")


def lighten(hex_colour: str, t: float) -> str:
    """Mixes a colour toward white (t > 0) or toward the ink (t < 0)."""
    r, g, b = int(hex_colour[1:3], 16), int(hex_colour[3:5], 16), int(hex_colour[5:7], 16)
    if t >= 0:
        tr, tg, tb = 255, 255, 255
    else:
        tr, tg, tb, t = 43, 33, 64, -t
    mix = lambda c, tc: int(round(c + (tc - c) * t))
    return f"#{mix(r, tr):02x}{mix(g, tg):02x}{mix(b, tb):02x}"


def gloss(cx, cy, rx, ry, opacity=0.55, rot=-20) -> str:
    """The white shine that sits on round things (bubbles, buttons, eyes)."""
    return ellipse(cx, cy, rx, ry, fill=WHITE, opacity=opacity, transform=f"rotate({rot} {f(cx)} {f(cy)})")


def embed(body: str, prefix: str, transform: str) -> str:
    """Places one picture's content inside another; its ids get a prefix so they cannot clash."""
    body = re.sub(r'id="([^"]+)"', lambda m: f'id="{prefix}-{m.group(1)}"', body)
    body = re.sub(r'url\(#([^)]+)\)', lambda m: f'url(#{prefix}-{m.group(1)})', body)
    return f'<g transform="{transform}">{body}</g>'


def periodic(width, terms):
    """A function of x that repeats exactly every `width` pixels: sums of whole-period sines."""
    def fn(x):
        return sum(a * math.sin(2 * math.pi * (k * x / width) + ph) for a, k, ph in terms)
    return fn


def periodic_ridge(width, base_y, fn, bottom, step=16) -> str:
    """Path data of a ground line y = base_y + fn(x) over one tile, closed down to `bottom`.

    The path runs on past both edges and closes below the picture, so its outline draws only the ridge:
    no stroke down the tile's sides, which would show as a seam where two tiles meet."""
    margin = 2 * step
    pts = [(x, base_y + fn(x)) for x in range(-margin, width + margin + 1, step)]
    low = bottom + 20
    d = (f"M {f(-margin)} {f(low)} " + " ".join(f"L {f(x)} {f(y)}" for x, y in pts) +
         f" L {f(width + margin)} {f(low)} Z")
    return d


def wrapped(width, x, draw) -> str:
    """Draws something at x and again one tile to the left and right, so a tile wraps seamlessly."""
    return draw(x) + draw(x - width) + draw(x + width)
