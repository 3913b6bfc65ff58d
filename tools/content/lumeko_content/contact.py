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


# The icons' sheet: each shelf icon beside what it must show, so that anyone can see that they agree.
ICON = 96
ICON_SHEET_W = 1900
TEXT_W = 330
# What a content's icon is checked against, by the rule its family draws it by: a category's cards, a
# book's cover, a greeting's story cards; a family's own picture stands beside the family's title pictures.
# Each rule's marks of file names and the height its pictures are shown at.
BESIDE = {"category": (("_card_", "_subtitle"), 112), "cover_scene": (("_page_00",), 150),
          "exchange": (("_page_01", "_page_02", "_page_05"), 120), None: (("title",), 150)}
BESIDE_MAX = 17
# A word card's picture holds the card's face and, below it, its written word (in points of the picture);
# the sheet shows the face large with the word under it, as the game shows them.
CARD_SIZE, CARD_FACE, CARD_WORD = (255, 112), (0, 0, 59, 75), (0, 75, 255, 37)
CARD_CELL_W = 120


def icon_rows(catalogue, packs, destination):
    """The icons' sheet's rows from the catalogue and the packs' jobs; none when no pack draws an icon."""
    files = {job.out: destination(job) for pack in packs for job in pack.jobs}
    by_pack = {pack.code: pack for pack in packs}
    rules = {f["family"]: (f.get("icons_from") or {}).get("rule") for f in catalogue.families}
    own = {f["family"]: f["own_packs"] for f in catalogue.families}
    rows = []
    for icon in catalogue.icon_entries():
        file = files.get(f"ECM/images/appicon/normal/ecm_appicon_{icon['name']}.png")
        if file is None:
            continue
        contents = [e for e in catalogue.content_entries() if e["name"] == icon["name"]]
        pack = by_pack.get(icon["name"] if own[icon["family"]] else icon["family"])
        marks, height = BESIDE[rules[icon["family"]]]
        beside = [(destination(job), "_card_" in job.out) for job in (pack.jobs if pack else [])
                  if job.kind in ("picture", "sheet") and any(m in os.path.basename(job.out) for m in marks)]
        rows.append((file, [e["code"] for e in contents], contents[0]["title"], icon["source"],
                     beside[:BESIDE_MAX], height))
    return rows


def icon_sheet(path, rows):
    """rows: (icon file, codes, title, source, [(picture file beside it, whether it is a word card)],
    their height) one an icon."""
    lefts = 20 + ICON + 16 + TEXT_W
    room = ICON_SHEET_W - lefts - 10
    layout, height = [], 70
    for row in rows:
        lines, line, x = [], [], 0
        beside_h = row[5]
        for file, card in row[4]:
            w = CARD_CELL_W if card else _width_at(file, beside_h)
            if line and x + w > room:
                lines.append(line)
                line, x = [], 0
            line.append((file, card, x, w))
            x += w + 8
        if line:
            lines.append(line)
        row_h = max(ICON + 50, len(lines) * (beside_h + 8) + 20)
        layout.append((row, lines, height, row_h))
        height += row_h
    target = cairo.ImageSurface(cairo.FORMAT_RGB24, ICON_SHEET_W, height + 20)
    ctx = cairo.Context(target)
    ctx.set_source_rgb(0.99, 0.96, 0.9)
    ctx.paint()
    set_text(ctx, f"Shelf icons: {len(rows)} icons, each beside what it must show", (10, 10, ICON_SHEET_W - 20, 40),
             24, align="left", where=path)
    for n, ((icon, codes, title, source, _, beside_h), lines, top, row_h) in enumerate(layout):
        if n % 2:
            ctx.set_source_rgb(0.96, 0.92, 0.85)
            ctx.rectangle(0, top, ICON_SHEET_W, row_h)
            ctx.fill()
        _picture(ctx, icon, 20, top + 10, ICON, ICON)
        box_x = 20 + ICON + 16
        set_text(ctx, " ".join(codes), (box_x, top + 6, TEXT_W, 46), 16, align="left", where=path)
        set_text(ctx, title, (box_x, top + 52, TEXT_W, 24), 15, align="left", where=path)
        _wrapped(ctx, source, (box_x, top + 78, TEXT_W, row_h - 80), path)
        for k, line in enumerate(lines):
            for file, card, x, w in line:
                y = top + 10 + k * (beside_h + 8)
                if card:
                    _card(ctx, file, lefts + x, y, w, beside_h)
                else:
                    _picture(ctx, file, lefts + x, y, w, beside_h)
    target.write_to_png(path + ".tmp")
    os.replace(path + ".tmp", path)


def _width_at(file, height):
    try:
        image = cairo.ImageSurface.create_from_png(file)
    except (cairo.Error, OSError):
        return height
    return max(8, round(image.get_width() * height / image.get_height()))


def _picture(ctx, file, x, y, w, h):
    _checker(ctx, x, y, w, h)
    try:
        image = cairo.ImageSurface.create_from_png(file)
    except (cairo.Error, OSError):
        return
    scale = min(w / image.get_width(), h / image.get_height())
    ctx.save()
    ctx.translate(x + (w - image.get_width() * scale) / 2, y + (h - image.get_height() * scale) / 2)
    ctx.scale(scale, scale)
    ctx.set_source_surface(image)
    ctx.get_source().set_filter(cairo.FILTER_GOOD)
    ctx.paint()
    ctx.restore()


def _card(ctx, file, x, y, w, h):
    """A word card's face above its written word, each part of the picture scaled to fit."""
    _checker(ctx, x, y, w, h)
    try:
        image = cairo.ImageSurface.create_from_png(file)
    except (cairo.Error, OSError):
        return
    per_point = image.get_width() / CARD_SIZE[0]
    word_h = w * CARD_WORD[3] / CARD_WORD[2]
    face_h = h - word_h - 4
    for (sx, sy, sw, sh), (bx, by, bw, bh) in ((CARD_FACE, (x, y, w, face_h)), (CARD_WORD, (x, y + h - word_h, w, word_h))):
        scale = min(bw / sw, bh / sh)
        ctx.save()
        ctx.translate(bx + (bw - sw * scale) / 2, by + (bh - sh * scale) / 2)
        ctx.rectangle(0, 0, sw * scale, sh * scale)
        ctx.clip()
        ctx.scale(scale / per_point, scale / per_point)
        ctx.set_source_surface(image, -sx * per_point, -sy * per_point)
        ctx.get_source().set_filter(cairo.FILTER_GOOD)
        ctx.paint()
        ctx.restore()


def _wrapped(ctx, text, box, path):
    """A source line, shortened rather than failing a look-only sheet."""
    x, y, w, h = box
    words, lines, line = text.split(" "), [], ""
    for word in words:
        if line and len(line) + len(word) + 1 > 44:
            lines.append(line)
            line = word
        else:
            line = (line + " " + word).strip()
    lines.append(line)
    for n, line in enumerate(lines[:max(1, int(h // 16))]):
        try:
            set_text(ctx, line, (x, y + n * 16, w, 16), 11, align="left", colour="ink_soft", where=path)
        except Exception:  # noqa: BLE001 - a sheet to look at never fails a build
            pass
