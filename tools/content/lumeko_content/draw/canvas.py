"""Surfaces drawn in points at a content scale, and the shape helpers every recipe uses."""
import math

import cairo

from .palette import rgb


def surface(width, height, scale):
    """An ARGB surface of width x height points at the given content scale, and a context in points."""
    pixels_w, pixels_h = max(1, round(width * scale)), max(1, round(height * scale))
    target = cairo.ImageSurface(cairo.FORMAT_ARGB32, pixels_w, pixels_h)
    ctx = cairo.Context(target)
    ctx.scale(pixels_w / width, pixels_h / height)
    ctx.set_line_join(cairo.LINE_JOIN_ROUND)
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    return target, ctx


def rounded(ctx, x, y, w, h, r):
    r = max(0, min(r, w / 2, h / 2))
    ctx.new_sub_path()
    ctx.arc(x + w - r, y + r, r, -math.pi / 2, 0)
    ctx.arc(x + w - r, y + h - r, r, 0, math.pi / 2)
    ctx.arc(x + r, y + h - r, r, math.pi / 2, math.pi)
    ctx.arc(x + r, y + r, r, math.pi, 3 * math.pi / 2)
    ctx.close_path()


def ellipse(ctx, cx, cy, rx, ry):
    ctx.save()
    ctx.translate(cx, cy)
    ctx.scale(max(rx, 1e-3), max(ry, 1e-3))
    ctx.new_sub_path()
    ctx.arc(0, 0, 1, 0, 2 * math.pi)
    ctx.restore()


def fill(ctx, colour, alpha=1.0, keep=False):
    ctx.set_source_rgba(*rgb(colour), alpha)
    ctx.fill_preserve() if keep else ctx.fill()


def stroke(ctx, colour, width, alpha=1.0, keep=False):
    ctx.set_source_rgba(*rgb(colour), alpha)
    ctx.set_line_width(width)
    ctx.stroke_preserve() if keep else ctx.stroke()


def vertical_gradient(ctx, y0, y1, top, bottom):
    gradient = cairo.LinearGradient(0, y0, 0, y1)
    gradient.add_color_stop_rgb(0, *rgb(top))
    gradient.add_color_stop_rgb(1, *rgb(bottom))
    ctx.set_source(gradient)


def soft_shadow(ctx, path, dy=3.0, spread=4.0, alpha=0.22, colour="shadow"):
    """A soft drop shadow under the shape that `path(ctx)` traces: a few widening translucent strokes."""
    steps = 5
    ctx.save()
    ctx.translate(0, dy)
    for i in range(steps, 0, -1):
        path(ctx)
        ctx.set_source_rgba(*rgb(colour), alpha / steps)
        ctx.set_line_width(spread * 2 * i / steps)
        ctx.stroke_preserve()
        ctx.fill()
    ctx.restore()


def sparkle(ctx, cx, cy, r, colour="gold"):
    """A four-pointed twinkle with curved sides."""
    tips = [(0, -r), (r, 0), (0, r), (-r, 0)]
    k = r * 0.18
    ctx.new_sub_path()
    ctx.move_to(cx + tips[0][0], cy + tips[0][1])
    for i in range(4):
        nx, ny = tips[(i + 1) % 4]
        ctx.curve_to(cx + k * (1 if i in (0, 1) else -1) * 0.5, cy + k * (1 if i in (1, 2) else -1) * 0.5,
                     cx + k * (1 if i in (0, 1) else -1) * 0.5, cy + k * (1 if i in (1, 2) else -1) * 0.5,
                     cx + nx, cy + ny)
    ctx.close_path()
    fill(ctx, colour)


def star(ctx, cx, cy, r_out, r_in, points=5, rotation=-math.pi / 2):
    ctx.new_sub_path()
    for k in range(points * 2):
        r = r_out if k % 2 == 0 else r_in
        a = rotation + k * math.pi / points
        x, y = cx + r * math.cos(a), cy + r * math.sin(a)
        ctx.line_to(x, y) if k else ctx.move_to(x, y)
    ctx.close_path()


def save_png(target, path):
    target.flush()
    target.write_to_png(path)
