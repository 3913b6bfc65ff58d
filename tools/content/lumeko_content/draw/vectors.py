"""Things and animals from openly licensed vector sets, installed with npm into the build's cache.

A picture names a thing as "set:name", for example "fluent:red-apple" or "noto:dog-face". A thing can
be recoloured: every colour of the drawing is turned round the colour wheel, or replaced one by one.
"""
import colorsys
import json
import os
import re
import subprocess

import gi

gi.require_version("Rsvg", "2.0")
from gi.repository import GLib, Rsvg  # noqa: E402

from .. import ContentError  # noqa: E402

# The sets and the exact versions the pictures are drawn from.
SETS = {
    "fluent": ("@iconify-json/fluent-emoji-flat", "1.2.6"),
    "noto": ("@iconify-json/noto", "1.2.9"),
}
NPM_FOLDER = "npm"
_loaded = {}


def ensure_vector_sets(cache_dir):
    """Installs the pinned sets unless they are there already; returns a stamp of their versions."""
    folder = os.path.join(cache_dir, NPM_FOLDER)
    stamp = ";".join(f"{name}@{version}" for name, version in SETS.values())
    marker = os.path.join(folder, "installed.txt")
    try:
        with open(marker, encoding="utf-8") as f:
            if f.read() == stamp:
                return stamp
    except OSError:
        pass
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, "package.json"), "w", encoding="utf-8") as f:
        json.dump({"name": "lumeko-vector-sets", "private": True}, f)
    command = ["npm", "install", "--prefix", folder, "--no-audit", "--no-fund", "--no-save", "--loglevel=error"]
    command += [f"{name}@{version}" for name, version in SETS.values()]
    result = subprocess.run(command, capture_output=True, text=True)
    if result.returncode != 0:
        raise ContentError("vector sets", f"npm install failed: {result.stderr.strip()[-400:]}")
    with open(marker, "w", encoding="utf-8") as f:
        f.write(stamp)
    return stamp


def _icon_set(cache_dir, set_name):
    if set_name not in _loaded:
        if set_name not in SETS:
            raise ContentError("vector sets", f"unknown set '{set_name}' (known: {', '.join(SETS)})")
        package = SETS[set_name][0]
        path = os.path.join(cache_dir, NPM_FOLDER, "node_modules", *package.split("/"), "icons.json")
        with open(path, encoding="utf-8") as f:
            _loaded[set_name] = json.load(f)
    return _loaded[set_name]


def svg_of(cache_dir, ref):
    """The whole SVG document of a thing named "set:name", following the set's aliases."""
    set_name, _, name = ref.partition(":")
    data = _icon_set(cache_dir, set_name)
    icons, aliases = data["icons"], data.get("aliases", {})
    seen = 0
    while name not in icons and name in aliases and seen < 8:
        name = aliases[name]["parent"]
        seen += 1
    if name not in icons:
        raise ContentError(ref, f"the vector set '{set_name}' has no thing named '{ref.partition(':')[2]}'")
    icon = icons[name]
    width = icon.get("width", data.get("width", 16))
    height = icon.get("height", data.get("height", 16))
    body = icon["body"]
    return (f'<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" '
            f'viewBox="0 0 {width} {height}" width="{width}" height="{height}">{body}</svg>'), width, height


def recolour(svg, hue_turn=0.0, mapping=None):
    """Turns every #rrggbb of the drawing by hue_turn (0..1 of the wheel), or replaces colours by mapping."""
    mapping = {k.lower(): v for k, v in (mapping or {}).items()}

    def turn(match):
        colour = match.group(0).lower()
        if len(colour) == 4:
            colour = "#" + "".join(c * 2 for c in colour[1:])
        if colour in mapping:
            return mapping[colour]
        if not hue_turn:
            return colour
        r, g, b = (int(colour[i:i + 2], 16) / 255 for i in (1, 3, 5))
        h, l, s = colorsys.rgb_to_hls(r, g, b)
        if s < 0.12:  # greys, whites and blacks stay as they are
            return colour
        r, g, b = colorsys.hls_to_rgb((h + hue_turn) % 1.0, l, s)
        return "#" + "".join(f"{round(v * 255):02x}" for v in (r, g, b))

    return re.sub(r"#[0-9a-fA-F]{6}\b|#[0-9a-fA-F]{3}\b", turn, svg)


def draw_svg(ctx, svg, box):
    """Draws an SVG document fitted and centred in box (x, y, w, h)."""
    try:
        handle = Rsvg.Handle.new_from_data(svg.encode())
    except GLib.Error as error:
        raise ContentError("vector", f"the drawing cannot be read: {error.message}") from None
    viewport = Rsvg.Rectangle()
    viewport.x, viewport.y, viewport.width, viewport.height = box
    handle.render_document(ctx, viewport)


def leave_out(svg, drop=None, view=None):
    """The drawing without some of its shapes: `drop` lists shapes by their place among the drawing's
    elements that paint (path, circle, ellipse, rect, polygon), from 0; `view` is the part of the drawing
    to fit into the box (x, y, w, h in the drawing's units), so that what is left stays centred."""
    if drop:
        shapes = list(re.finditer(r"<(path|circle|ellipse|rect|polygon)\b[^>]*?/>", svg))
        for index in sorted(set(drop), reverse=True):
            if not 0 <= index < len(shapes):
                raise ContentError("vector", f"the drawing has no shape {index} to leave out")
            shape = shapes[index]
            svg = svg[:shape.start()] + svg[shape.end():]
    if view:
        x, y, w, h = view
        svg = re.sub(r'viewBox="[^"]*" width="[^"]*" height="[^"]*"',
                     f'viewBox="{x} {y} {w} {h}" width="{w}" height="{h}"', svg, count=1)
    return svg


def draw_thing(ctx, cache_dir, ref, box, hue_turn=0.0, mapping=None, add=None, drop=None, view=None):
    svg, _, _ = svg_of(cache_dir, ref)
    if drop or view:
        svg = leave_out(svg, drop, view)
    if hue_turn or mapping:
        svg = recolour(svg, hue_turn, mapping)
    if add:
        svg = svg[:svg.rindex("</svg>")] + add + "</svg>"
    draw_svg(ctx, svg, box)
