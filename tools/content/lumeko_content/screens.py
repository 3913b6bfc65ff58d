"""Contact sheets of the app's own screens: the screenshots that the play-throughs take of every game's
screens, on each screen shape they play at, put side by side so that one can look at a screen on a
phone, a tall phone and a tablet at once.

The play-throughs write build/shots/<group>/<WxH>/<screen>.png (or <screen>_<WxH>.png in one folder);
this writes build/contact/screens/<group>[-<page>].png, one row a screen, its shapes left to right."""
import math
import os
import re
from concurrent.futures import ProcessPoolExecutor

import cairo

from .draw.text import set_text

ROW_H = 360        # a shot's height on the sheet
LABEL_H = 30
GAP = 16
COLUMNS = 2        # screens side by side, each with its shapes
ROWS_A_SHEET = 4   # a sheet stays small enough to look at whole
SHAPE = re.compile(r"^(\d+)x(\d+)$")
SHAPED_NAME = re.compile(r"^(.*)_(\d+x\d+)$")


def collect(shots):
    """{group: {screen: {shape: path}}} from the play-throughs' shot folders."""
    groups = {}
    for group in sorted(os.listdir(shots)) if os.path.isdir(shots) else []:
        top = os.path.join(shots, group)
        if not os.path.isdir(top):
            continue
        screens = groups.setdefault(group, {})
        for entry in sorted(os.listdir(top)):
            path = os.path.join(top, entry)
            if os.path.isdir(path) and SHAPE.match(entry):
                for root, _, files in os.walk(path):
                    for f in sorted(files):
                        if f.endswith(".png"):
                            name = os.path.relpath(os.path.join(root, f[:-4]), path)
                            screens.setdefault(name, {})[entry] = os.path.join(root, f)
            elif entry.endswith(".png"):
                m = SHAPED_NAME.match(entry[:-4])
                name, shape = (m.group(1), m.group(2)) if m else (entry[:-4], "")
                screens.setdefault(name, {})[shape] = path
        if not screens:
            del groups[group]
    return groups


def _order(shape):
    m = SHAPE.match(shape)
    return (int(m.group(1)) * int(m.group(2)), shape) if m else (0, shape)


def write_sheets(shots, out, jobs=None):
    """Writes every group's sheets, several at once; returns their paths."""
    work = []
    os.makedirs(out, exist_ok=True)
    for group, screens in collect(shots).items():
        names = sorted(screens)
        per_sheet = ROWS_A_SHEET * COLUMNS
        pages = math.ceil(len(names) / per_sheet)
        for page in range(pages):
            rows = names[page * per_sheet:(page + 1) * per_sheet]
            suffix = f"-{page + 1}" if pages > 1 else ""
            work.append((os.path.join(out, f"{group}{suffix}.png"), f"{group}{suffix}",
                         [(n, screens[n]) for n in rows]))
    with ProcessPoolExecutor(max_workers=jobs) as pool:
        for _ in pool.map(_sheet, *zip(*work)) if work else []:
            pass
    return [path for path, _, _ in work]


def _cell_width(shapes):
    w = 0
    for shape in shapes:
        img = cairo.ImageSurface.create_from_png(shapes[shape])
        w += img.get_width() * ROW_H / img.get_height() + GAP
    return w


def _sheet(path, title, screens):
    column = max([_cell_width(shapes) for _, shapes in screens] + [400])
    width = int(GAP + COLUMNS * (column + GAP))
    rows = math.ceil(len(screens) / COLUMNS)
    height = 60 + rows * (ROW_H + LABEL_H + GAP) + GAP
    target = cairo.ImageSurface(cairo.FORMAT_RGB24, width, height)
    ctx = cairo.Context(target)
    ctx.set_source_rgb(0.2, 0.2, 0.22)
    ctx.paint()
    set_text(ctx, title, (GAP, 10, width - 2 * GAP, 40), 26, colour="white", align="left", where=path)
    for i, (name, shapes) in enumerate(screens):
        x = GAP + (i % COLUMNS) * (column + GAP)
        y = 60 + (i // COLUMNS) * (ROW_H + LABEL_H + GAP)
        for shape in sorted(shapes, key=_order):
            img = cairo.ImageSurface.create_from_png(shapes[shape])
            scale = ROW_H / img.get_height()
            ctx.save()
            ctx.translate(x, y)
            ctx.scale(scale, scale)
            ctx.set_source_surface(img)
            ctx.get_source().set_filter(cairo.FILTER_GOOD)
            ctx.paint()
            ctx.restore()
            w = img.get_width() * scale
            label = f"{name}  {shape}".strip()
            set_text(ctx, label if len(label) < 40 else label[:38] + "…", (x, y + ROW_H + 2, max(w, 300), 26),
                     13, colour="white", align="left", where=path)
            x += w + GAP
    target.write_to_png(path + ".tmp")
    os.replace(path + ".tmp", path)
