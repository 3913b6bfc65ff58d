"""Backdrops with depth: sky, far and near hills, ground and the season's details, back to front."""
import math
import random

from .canvas import ellipse, fill, rounded, stroke, vertical_gradient
from .palette import lighter, mix, to_hex

SEASONS = {
    "spring": dict(sky=("sky_top", "sky_bottom"), far="hill_far", near="hill_near", ground="ground",
                   dots=("#ffb3c7", "#fff2a8", "#ffffff")),
    "summer": dict(sky=("#7fcff5", "#d9f3ff"), far="#a8dd8c", near="#7fcb5e", ground="#6cb84f",
                   dots=("#ffd84a", "#ff9e6e", "#ffffff")),
    "autumn": dict(sky=("#ffd9a8", "#fff3e0"), far="#e8c07a", near="#d9a04f", ground="#c98b3f",
                   dots=("#f07b4f", "#ffc94d", "#b5573a")),
    "winter": dict(sky=("winter_sky_top", "winter_sky_bottom"), far="#e4eefa", near="#f7faff", ground="#eef4fc",
                   dots=("#d5e3f3", "#ffffff")),
    # After sunset: a deep sky with a moon and stars, the land in blue shadow.
    "night": dict(sky=("#1b2656", "#6a5a9c"), far="#3d4c82", near="#31406e", ground="#2c3a62",
                  dots=("#ffe9a8", "#c9d4ff")),
}


def _hill(ctx, x, w, base, height, bumps, phase, colour):
    ctx.move_to(x, base + height)
    steps = 48
    for i in range(steps + 1):
        t = i / steps
        yy = base - height * (0.55 + 0.45 * math.sin(t * math.pi * bumps + phase))
        ctx.line_to(x + t * w, yy)
    ctx.line_to(x + w, base + height * 3)
    ctx.line_to(x, base + height * 3)
    ctx.close_path()
    fill(ctx, colour)


def _cloud(ctx, cx, cy, s, alpha=0.95):
    for dx, dy, r in ((-1.0, 0.2, 0.7), (0, -0.2, 1.0), (1.0, 0.15, 0.75), (0.4, 0.35, 0.7), (-0.5, 0.4, 0.6)):
        ellipse(ctx, cx + dx * s, cy + dy * s, r * s, r * s * 0.8)
    fill(ctx, "white", alpha)


def _tree(ctx, x, base, s, season):
    ctx.rectangle(x - s * 0.12, base - s * 0.9, s * 0.24, s * 0.9)
    fill(ctx, "wood_dark")
    crown = {"winter": "#ffffff", "autumn": "#f08a3c", "summer": "#5fb347", "night": "#2e5c5a"}.get(season, "#7cc86a")
    for dx, dy, r in ((0, -1.35, 0.62), (-0.4, -1.0, 0.48), (0.4, -1.0, 0.48)):
        ellipse(ctx, x + dx * s, base + dy * s, r * s, r * s)
    fill(ctx, crown)
    if season == "winter":
        for dx, dy, r in ((0, -1.35, 0.62), (-0.4, -1.0, 0.48), (0.4, -1.0, 0.48)):
            ellipse(ctx, x + dx * s, base + dy * s + r * s * 0.35, r * s * 0.9, r * s * 0.5)
        fill(ctx, "snow_shade", 0.7)


def backdrop(ctx, box, season="spring", seed=1, horizon=0.62, trees=True, sun=True):
    x, y, w, h = box
    look = SEASONS[season]
    rng = random.Random(seed)
    ctx.save()
    ctx.rectangle(x, y, w, h)
    ctx.clip()
    vertical_gradient(ctx, y, y + h * horizon, *look["sky"])
    ctx.rectangle(x, y, w, h)
    ctx.fill()
    if season == "night":
        for _ in range(int(w * h / 2500)):
            ellipse(ctx, x + rng.uniform(0, w), y + rng.uniform(0, h * horizon * 0.8), *(rng.uniform(0.8, 1.8),) * 2)
            fill(ctx, "#fff8d8", rng.uniform(0.5, 1.0))
        if sun:  # a crescent moon: a pale disc with the sky's colour cut from one side
            cx, cy, r = x + w * 0.8, y + h * 0.13, w * 0.055
            ellipse(ctx, cx, cy, r * 2.0, r * 2.0)
            fill(ctx, "#fff6c2", 0.12)
            ellipse(ctx, cx, cy, r, r)
            fill(ctx, "#fff3c4")
            ellipse(ctx, cx + r * 0.45, cy - r * 0.2, r * 0.85, r * 0.85)
            # the sky's colour at the moon's height, under the halo's glow
            sky_here = mix(look["sky"][0], look["sky"][1], (cy - y) / (h * horizon))
            fill(ctx, to_hex(mix(to_hex(sky_here), "#fff6c2", 0.12)))
    elif sun:
        cx, cy = x + w * 0.8, y + h * 0.12
        for k, alpha in ((2.2, 0.12), (1.6, 0.2)):
            ellipse(ctx, cx, cy, w * 0.07 * k, w * 0.07 * k)
            fill(ctx, "#fff6c2", alpha)
        ellipse(ctx, cx, cy, w * 0.07, w * 0.07)
        fill(ctx, "#fff3b0" if season == "winter" else "#ffe066")
    for _ in range(0 if season == "night" else 3):
        _cloud(ctx, x + rng.uniform(0.1, 0.7) * w, y + rng.uniform(0.08, 0.3) * h, w * rng.uniform(0.045, 0.07))
    base = y + h * horizon
    far = look["far"]
    _hill(ctx, x, w, base - h * 0.05, h * 0.09, 2.2, rng.uniform(0, 6), to_hex(mix(far, look["sky"][1], 0.35)))
    _hill(ctx, x, w, base, h * 0.07, 3.1, rng.uniform(0, 6), far)
    if trees:
        for i in range(5):
            _tree(ctx, x + w * (0.08 + i * 0.21 + rng.uniform(-0.04, 0.04)), base + h * 0.01, h * 0.05, season)
    _hill(ctx, x, w, base + h * 0.08, h * 0.05, 1.6, rng.uniform(0, 6), look["near"])
    ground_top = base + h * 0.12
    ctx.rectangle(x, ground_top, w, h)
    fill(ctx, look["ground"])
    # dots of flowers or snow on the near ground, a lighter band for depth
    ctx.rectangle(x, ground_top, w, h * 0.02)
    fill(ctx, lighter(look["ground"], 0.25), 0.6)
    for _ in range(int(w / 9)):
        ellipse(ctx, x + rng.uniform(0, w), ground_top + rng.uniform(0.03, 1) * (y + h - ground_top),
                rng.uniform(1.0, 2.2), rng.uniform(0.8, 1.6))
        fill(ctx, rng.choice(look["dots"]), 0.9)
    if season == "winter":
        for _ in range(int(w * h / 900)):
            ellipse(ctx, x + rng.uniform(0, w), y + rng.uniform(0, h), *(rng.uniform(1.0, 2.4),) * 2)
            fill(ctx, "white", rng.uniform(0.55, 0.95))
    ctx.restore()


def floor_room(ctx, box, wall="#fff1d6", floor="#e9c18e", seed=3, floor_at=0.72):
    """An indoor backdrop: papered wall with a pattern, skirting board and a wooden floor that begins
    floor_at of the way down."""
    x, y, w, h = box
    rng = random.Random(seed)
    ctx.rectangle(x, y, w, h)
    fill(ctx, wall)
    for row in range(int(h / 26) + 1):
        for col in range(int(w / 26) + 1):
            ellipse(ctx, x + col * 26 + (13 if row % 2 else 0), y + row * 26, 2.2, 2.2)
            fill(ctx, "#ffd9a0", 0.7)
    fy = y + h * floor_at
    ctx.rectangle(x, fy, w, h - (fy - y))
    fill(ctx, floor)
    for i in range(int(w / 40) + 1):
        ctx.move_to(x + i * 40 + rng.uniform(-4, 4), fy)
        ctx.line_to(x + i * 40 - 30, y + h)
        stroke(ctx, "#d4a56e", 1.2, 0.6)
    rounded(ctx, x - 2, fy - 6, w + 4, 8, 2)
    fill(ctx, "wood_dark")
