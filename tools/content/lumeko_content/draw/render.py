"""Renders a picture or a sheet of a manifest into a PNG at its content scale."""
from .. import ContentError
from .canvas import save_png, surface
from .recipes import draw

META_KEYS = {"file", "size", "draw", "scale", "cells", "pressed", "disabled"}


def _args(spec):
    return {k: v for k, v in spec.items() if k not in META_KEYS}


def render_picture(spec, scale, out, folder, cache_dir):
    width, height = spec["size"]
    target, ctx = surface(width, height, scale)
    env = {"where": spec["file"], "cache_dir": cache_dir, "folder": folder}
    draw(ctx, spec["draw"], (0, 0, width, height), _args(spec), env)
    save_png(target, out)


def render_sheet(spec, scale, out, folder, cache_dir):
    """A sheet: every cell drawn by its own recipe, clipped to its rectangle."""
    width, height = spec["size"]
    target, ctx = surface(width, height, scale)
    for cell in spec.get("cells", []):
        x, y, w, h = cell["rect"]
        if x < 0 or y < 0 or x + w > width or y + h > height:
            raise ContentError(spec["file"], f"cell {cell['rect']} lies outside the sheet {width}x{height}")
        env = {"where": spec["file"], "cache_dir": cache_dir, "folder": folder}
        ctx.save()
        ctx.rectangle(x, y, w, h)
        ctx.clip()
        draw(ctx, cell["draw"], (x, y, w, h), {k: v for k, v in cell.items() if k not in ("rect", "draw")}, env)
        ctx.restore()
    save_png(target, out)
