"""Renders a picture or a sheet of a manifest into a PNG at its content scale."""
import shutil

import cairo

from .. import ContentError
from .canvas import save_png, surface
from .recipes import draw

META_KEYS = {"file", "size", "draw", "scale", "cells", "pressed", "disabled"}


def _args(entry):
    return {k: v for k, v in entry.items() if k not in META_KEYS}


def render_picture(entry, scale, out, folder, cache_dir):
    width, height = entry["size"]
    if "path" in entry:
        _use_finished(entry, scale, out)
        return
    target, ctx = surface(width, height, scale)
    env = {"where": entry["file"], "cache_dir": cache_dir, "folder": folder}
    draw(ctx, entry["draw"], (0, 0, width, height), _args(entry), env)
    save_png(target, out)


def render_sheet(entry, scale, out, folder, cache_dir):
    """A sheet: every cell drawn by its own recipe, clipped to its rectangle."""
    width, height = entry["size"]
    target, ctx = surface(width, height, scale)
    for cell in entry.get("cells", []):
        x, y, w, h = cell["rect"]
        if x < 0 or y < 0 or x + w > width or y + h > height:
            raise ContentError(entry["file"], f"cell {cell['rect']} lies outside the sheet {width}x{height}")
        env = {"where": entry["file"], "cache_dir": cache_dir, "folder": folder}
        ctx.save()
        ctx.rectangle(x, y, w, h)
        ctx.clip()
        draw(ctx, cell["draw"], (x, y, w, h), {k: v for k, v in cell.items() if k not in ("rect", "draw")}, env)
        ctx.restore()
    save_png(target, out)


def _use_finished(entry, scale, out):
    """An artist's picture must be a PNG of exactly the size the drawing would have at this scale."""
    try:
        image = cairo.ImageSurface.create_from_png(entry["path"])
    except (cairo.Error, OSError):
        raise ContentError(entry["file"], f"{entry['from']} is not a PNG picture") from None
    want = (round(entry["size"][0] * scale), round(entry["size"][1] * scale))
    if (image.get_width(), image.get_height()) != want:
        raise ContentError(entry["file"], f"{entry['from']} is {image.get_width()}x{image.get_height()} pixels, "
                                         f"the picture needs {want[0]}x{want[1]}")
    shutil.copyfile(entry["path"], out)
