"""A contact sheet a pack: every picture as a thumbnail with its name, and the pack's sounds listed."""
import math
import os

import cairo

from .draw.canvas import rounded
from .draw.text import set_text

CELL_W, CELL_H, THUMB = 190, 200, 170
COLUMNS = 8


def contact_sheet(path, title, pictures, sounds, thumb=THUMB, columns=COLUMNS):
    """The sheet at `path`; a larger `thumb` (in pixels) makes pictures whose details must be judged,
    such as a word written beside its thing, big enough to read."""
    cell_w, cell_h = thumb + CELL_W - THUMB, thumb + CELL_H - THUMB
    rows = math.ceil(len(pictures) / columns)
    sound_lines = math.ceil(len(sounds) / 3)
    width = columns * cell_w + 20
    height = 60 + rows * cell_h + (30 + sound_lines * 18 if sounds else 0) + 20
    target = cairo.ImageSurface(cairo.FORMAT_RGB24, width, height)
    ctx = cairo.Context(target)
    ctx.set_source_rgb(0.99, 0.96, 0.9)
    ctx.paint()
    set_text(ctx, f"{title}: {len(pictures)} pictures, {len(sounds)} sounds", (10, 10, width - 20, 40), 24,
             align="left", where=path)
    for i, (name, file, *shown) in enumerate(pictures):
        x, y = 10 + (i % columns) * cell_w, 60 + (i // columns) * cell_h
        _checker(ctx, x + 10, y, thumb, thumb)
        try:
            image = cairo.ImageSurface.create_from_png(file)
        except (cairo.Error, OSError):
            continue
        if shown and shown[0]:
            image = _as_shown(image, shown[0])
        scale = min(thumb / image.get_width(), thumb / image.get_height(), 1.0)
        ctx.save()
        ctx.translate(x + 10 + (thumb - image.get_width() * scale) / 2, y + (thumb - image.get_height() * scale) / 2)
        ctx.scale(scale, scale)
        ctx.set_source_surface(image)
        ctx.get_source().set_filter(cairo.FILTER_GOOD)
        ctx.paint()
        ctx.restore()
        label = os.path.basename(name)
        try:
            set_text(ctx, label, (x, y + thumb + 2, cell_w, 24), 11, where=path)
        except Exception:  # a very long name is shortened, never a reason to fail a look-only sheet
            set_text(ctx, label[:24] + "…", (x, y + thumb + 2, cell_w, 24), 11, where=path)
    if sounds:
        top = 60 + rows * cell_h + 10
        set_text(ctx, "sounds", (10, top, 300, 22), 16, align="left", where=path)
        for i, name in enumerate(sorted(sounds)):
            col, row = i % 3, i // 3
            set_text(ctx, "♪ " + name, (10 + col * (width // 3), top + 24 + row * 18, width // 3 - 10, 18), 11,
                     align="left", where=path)
    target.write_to_png(path + ".tmp")
    os.replace(path + ".tmp", path)


def page_sheet(path, title, pictures, spec):
    """Large pages, a row each of "columns" pictures "width" pixels wide, each with its name, and the
    outlines of "frames" ([x, y, w, h, colour] in points of a picture of "size", and a part of the name
    if only some pictures have it) drawn over them: the parts of a page that each shape of screen shows,
    and what the screen puts over a page."""
    columns, width = spec.get("columns", 4), spec.get("width", 400)
    size = spec["size"]
    scale = width / size[0]
    cell_h = round(size[1] * scale) + 28
    rows = math.ceil(len(pictures) / columns)
    target = cairo.ImageSurface(cairo.FORMAT_RGB24, columns * (width + 10) + 10, 60 + rows * cell_h + 10)
    ctx = cairo.Context(target)
    ctx.set_source_rgb(0.99, 0.96, 0.9)
    ctx.paint()
    set_text(ctx, f"{title}: {len(pictures)} pages. {spec.get('legend', '')}", (10, 10, target.get_width() - 20, 40),
             18, align="left", where=path)
    for i, (name, file) in enumerate(pictures):
        x, y = 10 + (i % columns) * (width + 10), 60 + (i // columns) * cell_h
        set_text(ctx, os.path.basename(name), (x, y, width, 22), 12, align="left", where=path)
        try:
            image = cairo.ImageSurface.create_from_png(file)
        except (cairo.Error, OSError):
            continue
        ctx.save()
        ctx.translate(x, y + 24)
        ctx.scale(width / image.get_width(), width / image.get_width())
        ctx.set_source_surface(image)
        ctx.get_source().set_filter(cairo.FILTER_GOOD)
        ctx.paint()
        ctx.restore()
        for fx, fy, fw, fh, colour, *only in spec.get("frames", []):
            if only and only[0] not in name:
                continue
            ctx.save()
            ctx.translate(x, y + 24)
            ctx.rectangle(fx * scale, fy * scale, fw * scale, fh * scale)
            r, g, b = (int(colour[k:k + 2], 16) / 255 for k in (1, 3, 5))
            ctx.set_source_rgba(r, g, b, 0.85)
            ctx.set_line_width(2)
            ctx.stroke()
            ctx.restore()
    target.write_to_png(path + ".tmp")
    os.replace(path + ".tmp", path)


def _as_shown(image, shown):
    """A picture as the app puts it together: "crop" is the part shown, in points, and "over" lists
    further parts of the same picture, each [x, y, w, h] drawn at [at_x, at_y] of the crop."""
    crop = shown["crop"]
    per_point = image.get_width() / shown["size"][0]
    out = cairo.ImageSurface(cairo.FORMAT_ARGB32, round(crop[2] * per_point), round(crop[3] * per_point))
    ctx = cairo.Context(out)
    ctx.scale(per_point, per_point)
    for (sx, sy, sw, sh), (ax, ay) in [(crop, (0, 0))] + [(part, at) for part, at in shown.get("over", [])]:
        ctx.save()
        ctx.rectangle(ax, ay, sw, sh)
        ctx.clip()
        ctx.scale(1 / per_point, 1 / per_point)
        ctx.set_source_surface(image, (ax - sx) * per_point, (ay - sy) * per_point)
        ctx.paint()
        ctx.restore()
    return out


def _checker(ctx, x, y, w, h, step=10):
    ctx.save()
    rounded(ctx, x, y, w, h, 6)
    ctx.clip()
    for i in range(int(w / step) + 1):
        for j in range(int(h / step) + 1):
            shade = 0.93 if (i + j) % 2 else 0.86
            ctx.set_source_rgb(shade, shade, shade)
            ctx.rectangle(x + i * step, y + j * step, step, step)
            ctx.fill()
    ctx.restore()
