#!/usr/bin/env python3
"""Contact sheets of the picture books as the child reads them: one sheet a story, its title page, the
eight pages with their subtitle strips where the reader puts them, and the closing picture, each large
enough to judge what it shows, with the page's sentence written under it. On each page the swipe finger
is drawn where its slide starts, inside the dashed box that its hand sweeps.

Run it after building the content once (the vector sets are installed then):
    python3 content/eps/contact_sheet.py [build folder [story codes]]
It draws the pages afresh from stories.json, so that a change is seen before the packs are rebuilt,
and writes <build>/contact/eps/EPS<n>.png with the pages themselves in <build>/contact/eps/pages/.
"""
import multiprocessing
import os
import sys

import cairo

HERE = os.path.dirname(os.path.abspath(__file__))
REPO = os.path.dirname(os.path.dirname(HERE))
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.join(REPO, "tools", "content"))
import make_packs  # noqa: E402
from lumeko_content.contact import _as_shown  # noqa: E402
from lumeko_content.draw.render import render_picture  # noqa: E402
from lumeko_content.draw.text import set_text  # noqa: E402

SCALE = 2  # pixels a point, as the packs are drawn

PAGE_W, PAGE_H = 720, 480  # each page at one and a half times its size in points
GAP, CAPTION, COLUMNS = 16, 58, 2

# What the frame lays over a page, as (rectangle of the frame's sheet, top left on the page in points):
# the ring round the page, then the title page's buttons and banner, a page's pause and replay buttons
# and its dots (the current one lit), and the ending's two buttons.
RING = ([0, 0, 480, 320], (0, 0))
TITLE = [([481, 0, 163, 65], (158.5, 191.5)), ([806, 0, 50, 50], (5, 265)), ([806, 50, 50, 50], (425, 265)),
         ([481, 65, 148, 30], (26, 17)), ([481, 95, 296, 55], (92, 260.5))]
PLAYING = [([481, 150, 50, 50], (5, 265)), ([580, 150, 50, 50], (425, 265))]
ENDING = [([502, 321, 163, 65], (158.5, 127.5)), ([806, 0, 50, 50], (5, 265))]


def dot_at(page):
    """The top left of a page's dot: eight dots 28 points apart round the page's middle, 131 below it."""
    return 240 + 14 + (page - 5) * 28 - 9, 160 + 131 - 9


def controls(n):
    """The frame's pieces over picture n (0 the title, 1 to 8 the pages, 9 the closing picture)."""
    if n == 0:
        return [RING] + TITLE
    if n == 9:
        return [RING] + ENDING
    dots = [([680 if p == n else 698, 150, 18, 18], dot_at(p)) for p in range(1, 9)]
    return [RING] + PLAYING + dots


def finger(n):
    """The swipe finger over page n (1 to 8) where its slide starts; the dashed box shows how far it goes."""
    x, y, w, h = make_packs.FINGER_CELL
    left = make_packs.PAGE[0] / 2 + make_packs.FINGER_AT[0] - w / 2
    top = make_packs.PAGE[1] / 2 - make_packs.FINGER_AT[1] - h / 2
    return [([x, y, w, h], (left, top))] if 1 <= n <= 8 else []


def outline_path(ctx):
    """The box the finger's hand sweeps, dashed, so that what lies under its slide is seen at a glance."""
    x, y, w, h = make_packs.finger_path()
    ctx.save()
    ctx.set_source_rgba(0.85, 0.1, 0.1, 0.9)
    ctx.set_line_width(1.2)
    ctx.set_dash([4, 3])
    ctx.rectangle(x, y, w, h)
    ctx.stroke()
    ctx.restore()


def lay_over(ctx, sheet, pieces, per_point):
    for (sx, sy, sw, sh), (ax, ay) in pieces:
        ctx.save()
        ctx.rectangle(ax, ay, sw, sh)
        ctx.clip()
        ctx.scale(1 / per_point, 1 / per_point)
        ctx.set_source_surface(sheet, (ax - sx) * per_point, (ay - sy) * per_point)
        ctx.get_source().set_filter(cairo.FILTER_GOOD)
        ctx.paint()
        ctx.restore()


def shown_picture(path, contact):
    image = cairo.ImageSurface.create_from_png(path)
    return _as_shown(image, contact) if contact else image


def draw_page(picture, out, cache_dir):
    render_picture(picture, SCALE, out, os.path.join(REPO, "content"), cache_dir)


def story_sheet(build, code, story, out, sheet):
    pack = make_packs.story_pack(code, story)
    pictures = [p for p in pack["pictures"] if "_page_" in p["file"]]
    pages = os.path.join(os.path.dirname(out), "pages")
    os.makedirs(pages, exist_ok=True)
    drawn = [os.path.join(pages, os.path.basename(p["file"])) for p in pictures]
    cache_dir = os.path.join(build, "content-cache")
    with multiprocessing.get_context("fork").Pool(3) as pool:
        pool.starmap(draw_page, [(p, path, cache_dir) for p, path in zip(pictures, drawn)])
    captions = ["title: " + story["title"]]
    captions += [f"page {n}: " + make_packs.subtitle(page).replace("\n", " / ") for n, page in
                 enumerate(story["pages"], start=1)]
    captions.append("closing picture")
    rows = -(-len(pictures) // COLUMNS)
    width = COLUMNS * (PAGE_W + GAP) + GAP
    height = 70 + rows * (PAGE_H + CAPTION + GAP)
    target = cairo.ImageSurface(cairo.FORMAT_RGB24, width, height)
    ctx = cairo.Context(target)
    ctx.set_source_rgb(0.99, 0.96, 0.9)
    ctx.paint()
    set_text(ctx, f"EPS{code} {story['title']}", (GAP, 14, width - 2 * GAP, 44), 28, align="left", where=out)
    for i, (picture, caption, path) in enumerate(zip(pictures, captions, drawn)):
        x = GAP + (i % COLUMNS) * (PAGE_W + GAP)
        y = 70 + (i // COLUMNS) * (PAGE_H + CAPTION + GAP)
        try:
            image = shown_picture(path, picture.get("contact"))
        except (cairo.Error, OSError):
            set_text(ctx, "missing: " + picture["file"], (x, y, PAGE_W, PAGE_H), 18, where=out)
            continue
        scale = PAGE_W / image.get_width()
        ctx.save()
        ctx.translate(x, y)
        ctx.scale(scale, scale)
        ctx.set_source_surface(image)
        ctx.get_source().set_filter(cairo.FILTER_GOOD)
        ctx.paint()
        if sheet:
            per_point = image.get_width() / make_packs.PAGE[0]
            ctx.scale(per_point, per_point)
            lay_over(ctx, sheet, controls(i) + finger(i), per_point)
        if 1 <= i <= 8:
            if not sheet:
                ctx.scale(image.get_width() / make_packs.PAGE[0], image.get_width() / make_packs.PAGE[0])
            outline_path(ctx)
        ctx.restore()
        set_text(ctx, caption, (x, y + PAGE_H + 4, PAGE_W, CAPTION - 8), 18, align="left", where=out)
    target.write_to_png(out + ".tmp")
    os.replace(out + ".tmp", out)


def main():
    build = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(REPO, "build"))
    folder = os.path.join(build, "contact", "eps")
    os.makedirs(folder, exist_ok=True)
    try:  # the frame as built
        sheet = cairo.ImageSurface.create_from_png(
            os.path.join(build, "content-stage", "EPS", "EPS", "images", "eps_frame_item.png"))
    except (cairo.Error, OSError):
        sheet = None  # the pages alone, without the frame over them
    codes = [int(c) for c in sys.argv[2:]] or range(19)
    stories = make_packs.load_stories()
    for code in codes:
        story_sheet(build, code, stories[code], os.path.join(folder, f"EPS{code}.png"), sheet)
    print(folder)


if __name__ == "__main__":
    main()
