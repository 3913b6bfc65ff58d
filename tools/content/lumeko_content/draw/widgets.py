"""The shared pieces: buttons in every state, panels, cards, badges, boards, headers and stamps."""
import math

import cairo

from .canvas import ellipse, fill, rounded, soft_shadow, star, stroke
from .icons import draw_icon
from .palette import dark_of, darker, lighter, rgb
from .text import set_text

STATES = ("normal", "pressed", "disabled")


def _shape(ctx, kind, x, y, w, h):
    if kind == "circle":
        ellipse(ctx, x + w / 2, y + h / 2, w / 2, h / 2)
    else:
        rounded(ctx, x, y, w, h, h / 2 if kind == "pill" else min(w, h) * 0.28)


def button(ctx, box, hue="sun", state="normal", icon=None, label=None, shape="round", label_size=None,
           icon_scale=0.62, where="button", content=None):
    """A chunky button: a darker rim below gives depth, the face sinks into it when pressed."""
    if state not in STATES:
        raise ValueError(f"unknown button state {state}")
    x, y, w, h = box
    depth = max(2.0, h * 0.09)
    face_hue = "grey" if state == "disabled" else hue
    rim = dark_of(face_hue)
    sink = depth * 0.75 if state == "pressed" else 0.0
    face = darker(face_hue, 0.1) if state == "pressed" else face_hue
    ctx.save()
    if state == "disabled":
        ctx.push_group()
    inset = 1.5
    bx, by, bw, bh = x + inset, y + inset, w - 2 * inset, h - 2 * inset - depth
    if state != "pressed":
        soft_shadow(ctx, lambda c: _shape(c, shape, bx, by + depth, bw, bh), dy=1.2, spread=1.5, alpha=0.25)
    _shape(ctx, shape, bx, by + depth, bw, bh)
    fill(ctx, rim)
    _shape(ctx, shape, bx, by + sink, bw, bh)
    fill(ctx, face, keep=True)
    stroke(ctx, rim, max(1.2, h * 0.03))
    # gloss on the upper half
    ctx.save()
    _shape(ctx, shape, bx, by + sink, bw, bh)
    ctx.clip()
    gloss = cairo.LinearGradient(0, by + sink, 0, by + sink + bh * 0.55)
    gloss.add_color_stop_rgba(0, 1, 1, 1, 0.45)
    gloss.add_color_stop_rgba(1, 1, 1, 1, 0.0)
    ctx.set_source(gloss)
    _shape(ctx, shape, bx + bw * 0.06, by + sink + bh * 0.05, bw * 0.88, bh * 0.5)
    ctx.fill()
    ctx.restore()
    inner = (bx, by + sink, bw, bh)
    if icon and label:
        side = bh * icon_scale
        icon_box = (bx + bh * 0.22, by + sink + (bh - side) / 2, side, side)
        _icon(ctx, icon, icon_box, rim)
        text_box = (bx + bh * 0.22 + side + bh * 0.06, by + sink + bh * 0.08, bw - side - bh * 0.5, bh * 0.84)
        _label(ctx, label, text_box, label_size or bh * 0.42, rim, where)
    elif icon:
        side = min(bw, bh) * icon_scale
        _icon(ctx, icon, (bx + (bw - side) / 2, by + sink + (bh - side) / 2, side, side), rim)
    elif label:
        _label(ctx, label, (bx + bh * 0.2, by + sink + bh * 0.08, bw - bh * 0.4, bh * 0.84),
               label_size or bh * 0.42, rim, where)
    if content:
        content(inner)
    if state == "disabled":
        ctx.pop_group_to_source()
        ctx.paint_with_alpha(0.6)
    ctx.restore()
    return inner


def _label(ctx, text, box, size, rim, where):
    set_text(ctx, text, box, size, colour="white", outline=rim, outline_width=max(1.0, size * 0.12), where=where)


def _icon(ctx, name, box, rim):
    x, y, side, _ = box
    ctx.save()
    ctx.translate(x, y)
    ctx.scale(side, side)
    outline = 0.1

    def paint(kind, width=0.1):
        if kind == "shape":
            ctx.set_source_rgb(*rgb(rim))
            ctx.set_line_width(outline)
            ctx.stroke_preserve()
            ctx.set_source_rgb(*rgb("white"))
            ctx.fill()
        elif kind == "line":
            ctx.set_source_rgb(*rgb(rim))
            ctx.set_line_width(width + outline)
            ctx.stroke_preserve()
            ctx.set_source_rgb(*rgb("white"))
            ctx.set_line_width(width)
            ctx.stroke()
        elif kind == "hole":
            ctx.set_source_rgb(*rgb(rim))
            ctx.fill()
        elif kind == "ink_line":
            ctx.set_source_rgb(*rgb(rim))
            ctx.set_line_width(width)
            ctx.stroke()

    draw_icon(ctx, name, paint)
    ctx.restore()


def panel(ctx, box, colour="cream", border="wood", radius=None, stitch=True, shadow=True):
    """A soft paper panel with a coloured border and a stitched inner line."""
    x, y, w, h = box
    r = radius if radius is not None else min(w, h) * 0.08
    inset = 3
    if shadow:
        soft_shadow(ctx, lambda c: rounded(c, x + inset, y + inset, w - 2 * inset, h - 2 * inset - 2, r),
                    dy=2.5, spread=3, alpha=0.25)
    rounded(ctx, x + inset, y + inset, w - 2 * inset, h - 2 * inset - 2, r)
    fill(ctx, border)
    b = max(4.0, min(w, h) * 0.035)
    rounded(ctx, x + inset + b, y + inset + b, w - 2 * (inset + b), h - 2 * (inset + b) - 2, max(2, r - b))
    fill(ctx, colour)
    if stitch:
        s = b + 4
        rounded(ctx, x + inset + s, y + inset + s, w - 2 * (inset + s), h - 2 * (inset + s) - 2, max(2, r - s))
        ctx.set_dash([4, 3])
        stroke(ctx, lighter(border, 0.2), 1.3, 0.9)
        ctx.set_dash([])
    return (x + inset + b + 4, y + inset + b + 4, w - 2 * (inset + b + 4), h - 2 * (inset + b + 4) - 2)


def card(ctx, box, hue="sky", paper="white"):
    """A picture card: white face, coloured edge, rounded corners, lifted off the table."""
    x, y, w, h = box
    r = min(w, h) * 0.12
    soft_shadow(ctx, lambda c: rounded(c, x + 2, y + 2, w - 4, h - 5, r), dy=2.5, spread=2.5, alpha=0.3)
    rounded(ctx, x + 2, y + 2, w - 4, h - 5, r)
    fill(ctx, hue)
    e = max(3.0, min(w, h) * 0.05)
    rounded(ctx, x + 2 + e, y + 2 + e, w - 4 - 2 * e, h - 5 - 2 * e, r * 0.7)
    fill(ctx, paper)
    return (x + 2 + e, y + 2 + e, w - 4 - 2 * e, h - 5 - 2 * e)


def badge(ctx, box, text, hue="red", where="badge"):
    """A little bursting label such as NEW."""
    x, y, w, h = box
    cx, cy = x + w / 2, y + h / 2
    ctx.save()
    ctx.translate(cx, cy)
    ctx.scale(w / 2, h / 2)
    star(ctx, 0, 0, 0.98, 0.82, points=14)
    ctx.restore()
    fill(ctx, hue, keep=True)
    stroke(ctx, "white", 1.6)
    set_text(ctx, text, (x + w * 0.16, y + h * 0.2, w * 0.68, h * 0.6), h * 0.36, colour="white",
             outline=dark_of(hue), outline_width=1.0, where=where)


def board(ctx, box, seed=0):
    """A wooden board with planks and grain."""
    x, y, w, h = box
    r = min(h * 0.25, 10)
    soft_shadow(ctx, lambda c: rounded(c, x + 1, y + 1, w - 2, h - 4, r), dy=2, spread=2, alpha=0.3)
    rounded(ctx, x + 1, y + 1, w - 2, h - 4, r)
    fill(ctx, "wood_dark")
    rounded(ctx, x + 1, y + 1, w - 2, h - 7, r)
    fill(ctx, "wood")
    ctx.save()
    rounded(ctx, x + 1, y + 1, w - 2, h - 7, r)
    ctx.clip()
    planks = max(1, round(h / 22))
    for i in range(1, planks):
        yy = y + 1 + i * (h - 8) / planks
        ctx.move_to(x, yy)
        ctx.line_to(x + w, yy)
        stroke(ctx, "wood_dark", 1.2, 0.6)
    for k in range(int(w / 18)):
        gx = x + 9 + k * 18 + ((seed * 7 + k * 13) % 9)
        gy = y + 4 + ((seed * 5 + k * 11) % max(1, int(h - 14)))
        ctx.move_to(gx, gy)
        ctx.curve_to(gx + 4, gy - 1.5, gx + 8, gy + 1.5, gx + 12, gy)
        stroke(ctx, "wood_light", 1.1, 0.8)
    ctx.rectangle(x, y + 1, w, 2.2)
    fill(ctx, "wood_light", 0.8)
    ctx.restore()
    for nx in (x + 8, x + w - 8):
        ellipse(ctx, nx, y + h / 2 - 2, 1.8, 1.8)
        fill(ctx, "wood_dark")


def ribbon(ctx, box, text, hue="berry", size=None, where="ribbon"):
    """A title ribbon with folded tails."""
    x, y, w, h = box
    tail = h * 0.45
    dark = dark_of(hue)
    for side in (-1, 1):
        tx = x + (tail * 0.2 if side < 0 else w - tail * 0.2)
        ctx.move_to(tx, y + h * 0.3)
        ctx.line_to(tx - side * tail * 1.1, y + h * 0.3)
        ctx.line_to(tx - side * tail * 0.7, y + h * 0.65)
        ctx.line_to(tx - side * tail * 1.1, y + h)
        ctx.line_to(tx, y + h)
        ctx.close_path()
        fill(ctx, dark)
    rounded(ctx, x + tail * 0.5, y, w - tail, h * 0.82, h * 0.18)
    fill(ctx, hue, keep=True)
    stroke(ctx, dark, 1.4)
    set_text(ctx, text, (x + tail * 0.7, y + h * 0.04, w - tail * 1.4, h * 0.74), size or h * 0.4,
             colour="white", outline=dark, outline_width=1.2, where=where)


def stamp(ctx, box, text, hue="red", where="stamp", size=None):
    """A round rubber stamp with a star and a word, slightly turned."""
    x, y, w, h = box
    cx, cy, r = x + w / 2, y + h / 2, min(w, h) / 2 - 1.5
    ctx.save()
    ctx.translate(cx, cy)
    ctx.rotate(math.radians(-12))
    ellipse(ctx, 0, 0, r, r)
    fill(ctx, "white", 0.85, keep=True)
    stroke(ctx, hue, max(1.5, r * 0.12))
    ellipse(ctx, 0, 0, r * 0.78, r * 0.78)
    stroke(ctx, hue, max(0.8, r * 0.04))
    star(ctx, 0, -r * 0.36, r * 0.22, r * 0.1)
    fill(ctx, "gold", keep=True)
    stroke(ctx, "gold_dark", 0.8)
    set_text(ctx, text, (-r * 0.72, -r * 0.12, r * 1.44, r * 0.62), size or r * 0.42, colour=hue, where=where)
    ctx.restore()


def header(ctx, box, text, hue="sky", where="header"):
    """A page header: a coloured band with a wavy lower edge and the page's title."""
    x, y, w, h = box
    dark = dark_of(hue)
    ctx.move_to(x, y)
    ctx.line_to(x + w, y)
    ctx.line_to(x + w, y + h - 6)
    waves = max(4, int(w / 30))
    for k in range(waves, 0, -1):
        x0 = x + k * w / waves
        ctx.curve_to(x0 - w / waves * 0.3, y + h, x0 - w / waves * 0.7, y + h, x0 - w / waves, y + h - 6)
    ctx.close_path()
    fill(ctx, hue)
    ctx.rectangle(x, y, w, 2)
    fill(ctx, lighter(hue), 0.8)
    set_text(ctx, text, (x + h * 1.1, y + 3, w - 2 * h * 1.1, h - 10), h * 0.42, colour="white",
             outline=dark, outline_width=1.3, where=where)
