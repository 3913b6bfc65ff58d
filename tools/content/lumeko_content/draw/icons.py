"""Wordless icons, drawn as white shapes in a unit square, for buttons that need no reading."""
import math

from .canvas import ellipse, rounded, star


def _house(ctx):
    ctx.move_to(0.5, 0.12)
    ctx.line_to(0.9, 0.48)
    ctx.line_to(0.78, 0.48)
    ctx.line_to(0.78, 0.86)
    ctx.line_to(0.22, 0.86)
    ctx.line_to(0.22, 0.48)
    ctx.line_to(0.1, 0.48)
    ctx.close_path()
    return [("fill",), ("door", 0.42, 0.6, 0.16, 0.26)]


def _arrow(ctx, direction):
    # a fat rounded arrow pointing left (-1) or right (+1)
    ctx.save()
    if direction > 0:
        ctx.translate(1, 0)
        ctx.scale(-1, 1)
    ctx.move_to(0.12, 0.5)
    ctx.line_to(0.48, 0.16)
    ctx.line_to(0.48, 0.36)
    ctx.line_to(0.86, 0.36)
    ctx.line_to(0.86, 0.64)
    ctx.line_to(0.48, 0.64)
    ctx.line_to(0.48, 0.84)
    ctx.close_path()
    ctx.restore()


def _triangle(ctx, direction=1):
    if direction > 0:
        ctx.move_to(0.3, 0.16)
        ctx.line_to(0.84, 0.5)
        ctx.line_to(0.3, 0.84)
    else:
        ctx.move_to(0.7, 0.16)
        ctx.line_to(0.16, 0.5)
        ctx.line_to(0.7, 0.84)
    ctx.close_path()


def _speaker(ctx):
    ctx.move_to(0.1, 0.38)
    ctx.line_to(0.28, 0.38)
    ctx.line_to(0.5, 0.18)
    ctx.line_to(0.5, 0.82)
    ctx.line_to(0.28, 0.62)
    ctx.line_to(0.1, 0.62)
    ctx.close_path()


def _gear(ctx):
    teeth, r_out, r_in = 8, 0.44, 0.33
    ctx.new_sub_path()
    for k in range(teeth * 4):
        a = k * 2 * math.pi / (teeth * 4)
        r = r_out if (k % 4) in (1, 2) else r_in
        x, y = 0.5 + r * math.cos(a), 0.5 + r * math.sin(a)
        ctx.line_to(x, y) if k else ctx.move_to(x, y)
    ctx.close_path()
    ctx.new_sub_path()
    ctx.arc_negative(0.5, 0.5, 0.14, 2 * math.pi, 0)
    ctx.close_path()


def draw_icon(ctx, name, paint):
    """Traces icon `name` in the unit square and calls paint(kind) for each part: 'shape' or 'line'."""
    if name == "home":
        _house(ctx)
        paint("shape")
        rounded(ctx, 0.42, 0.6, 0.16, 0.26, 0.05)
        paint("hole")
    elif name in ("back", "previous"):
        _arrow(ctx, -1) if name == "back" else _triangle(ctx, -1)
        paint("shape")
    elif name == "next":
        _triangle(ctx, 1)
        paint("shape")
    elif name == "close":
        for a, b in (((0.22, 0.22), (0.78, 0.78)), ((0.78, 0.22), (0.22, 0.78))):
            ctx.move_to(*a)
            ctx.line_to(*b)
        paint("line", 0.17)
    elif name == "play":
        _triangle(ctx, 1)
        paint("shape")
    elif name == "pause":
        rounded(ctx, 0.24, 0.18, 0.18, 0.64, 0.06)
        rounded(ctx, 0.58, 0.18, 0.18, 0.64, 0.06)
        paint("shape")
    elif name == "settings":
        _gear(ctx)
        paint("shape")
    elif name == "sound_on":
        _speaker(ctx)
        paint("shape")
        for r in (0.16, 0.3):
            ctx.new_sub_path()
            ctx.arc(0.5, 0.5, r, -0.9, 0.9)
        paint("line", 0.08)
    elif name == "sound_off":
        _speaker(ctx)
        paint("shape")
        ctx.move_to(0.62, 0.36)
        ctx.line_to(0.88, 0.64)
        ctx.move_to(0.88, 0.36)
        ctx.line_to(0.62, 0.64)
        paint("line", 0.08)
    elif name == "retry":
        ctx.new_sub_path()
        ctx.arc(0.5, 0.52, 0.28, math.radians(-60), math.radians(230))
        paint("line", 0.13)
        ctx.move_to(0.56, 0.06)
        ctx.line_to(0.84, 0.24)
        ctx.line_to(0.56, 0.42)
        ctx.close_path()
        paint("shape")
    elif name == "ok":
        ctx.move_to(0.18, 0.52)
        ctx.line_to(0.42, 0.76)
        ctx.line_to(0.84, 0.26)
        paint("line", 0.16)
    elif name == "question":
        ctx.new_sub_path()
        ctx.arc(0.5, 0.36, 0.18, math.radians(190), math.radians(80))
        ctx.line_to(0.5, 0.62)
        paint("line", 0.13)
        ellipse(ctx, 0.5, 0.82, 0.08, 0.08)
        paint("shape")
    elif name == "star":
        star(ctx, 0.5, 0.54, 0.44, 0.2)
        paint("shape")
    elif name == "news":
        # a letter: envelope with its flap
        rounded(ctx, 0.1, 0.24, 0.8, 0.56, 0.08)
        paint("shape")
        ctx.move_to(0.14, 0.3)
        ctx.line_to(0.5, 0.56)
        ctx.line_to(0.86, 0.3)
        paint("ink_line", 0.06)
    elif name == "parents":
        # two heads, a big one and a small one
        ellipse(ctx, 0.38, 0.3, 0.14, 0.14)
        ellipse(ctx, 0.7, 0.46, 0.1, 0.1)
        paint("shape")
        ctx.move_to(0.14, 0.86)
        ctx.curve_to(0.14, 0.5, 0.62, 0.5, 0.62, 0.86)
        ctx.close_path()
        ctx.move_to(0.54, 0.86)
        ctx.curve_to(0.54, 0.6, 0.88, 0.6, 0.88, 0.86)
        ctx.close_path()
        paint("shape")
    elif name == "lock":
        rounded(ctx, 0.2, 0.44, 0.6, 0.44, 0.08)
        paint("shape")
        ctx.new_sub_path()
        ctx.arc(0.5, 0.44, 0.2, math.pi, 0)
        paint("line", 0.1)
    elif name == "book":
        ctx.move_to(0.5, 0.26)
        ctx.curve_to(0.36, 0.16, 0.2, 0.16, 0.08, 0.22)
        ctx.line_to(0.08, 0.82)
        ctx.curve_to(0.2, 0.76, 0.36, 0.76, 0.5, 0.86)
        ctx.curve_to(0.64, 0.76, 0.8, 0.76, 0.92, 0.82)
        ctx.line_to(0.92, 0.22)
        ctx.curve_to(0.8, 0.16, 0.64, 0.16, 0.5, 0.26)
        ctx.close_path()
        paint("shape")
        ctx.move_to(0.5, 0.28)
        ctx.line_to(0.5, 0.84)
        paint("ink_line", 0.05)
    elif name == "letters":
        # a letter tile with a big A on it and a second tile peeking out behind: another letter
        rounded(ctx, 0.34, 0.08, 0.58, 0.62, 0.1)
        paint("shape")
        rounded(ctx, 0.08, 0.3, 0.58, 0.62, 0.1)
        paint("shape")
        ctx.move_to(0.19, 0.8)
        ctx.line_to(0.37, 0.42)
        ctx.line_to(0.55, 0.8)
        ctx.move_to(0.25, 0.67)
        ctx.line_to(0.49, 0.67)
        paint("ink_line", 0.08)
    elif name == "cards":
        # two picture cards side by side, a heart and a star on them: the cards to learn
        for x, turn in ((0.08, -0.12), (0.5, 0.12)):
            ctx.save()
            ctx.translate(x + 0.21, 0.5)
            ctx.rotate(turn)
            rounded(ctx, -0.2, -0.3, 0.4, 0.6, 0.07)
            ctx.restore()
            paint("shape")
        ctx.save()
        ctx.translate(0.29, 0.5)
        ctx.rotate(-0.12)
        ellipse(ctx, 0, -0.02, 0.1, 0.1)
        ctx.restore()
        paint("hole")
        star(ctx, 0.71, 0.5, 0.13, 0.06)
        paint("hole")
    else:
        raise ValueError(f"unknown icon {name}")


ICON_NAMES = ("home", "back", "close", "play", "pause", "settings", "sound_on", "sound_off", "next",
              "previous", "retry", "ok", "question", "star", "news", "parents", "lock", "book", "letters", "cards")
