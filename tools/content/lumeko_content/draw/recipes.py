"""Drawing recipes by name, as manifests call them. Each draws into a box (x, y, w, h) in points.

"compose" stacks layers, each a recipe with its own box, so that most pictures are data alone; a layer's
"turn" turns it clockwise by so many degrees about the middle of its box.
"""
import math

import cairo
import numpy as np

from .. import ContentError
from . import scenery, widgets
from .canvas import ellipse, fill, rounded, soft_shadow, star, stroke
from .figures import draw_figure
from .plants import dandelion, dandelion_seed
from .palette import dark_of, lighter, rgb
from .text import set_text
from .vectors import draw_svg, draw_thing

# Recipes that draw a button react to the state that the manifest gives a picture.
STATEFUL = {"button", "icon_tile", "digit_key"}


def _text_size(args, default=None):
    """A layer gives its text size as "size"; a whole picture, whose "size" is its own, as "text_size"."""
    value = args.get("text_size", args.get("size", default))
    return value if isinstance(value, (int, float)) else default


def _box(box, sub):
    if sub is None:
        return box
    x, y, w, h = box
    sx, sy, sw, sh = sub
    return (x + sx, y + sy, sw, sh)


def compose(ctx, box, args, env):
    for layer in args.get("layers", []):
        layer = dict(layer)
        kind = layer.pop("kind", None)
        if kind not in RECIPES or kind == "compose":
            raise ContentError(env["where"], f"unknown layer kind {kind}")
        if kind in STATEFUL and "state" in args and "state" not in layer:
            layer["state"] = args["state"]
        where = _box(box, layer.pop("box", None))
        turn = float(layer.pop("turn", 0))
        stretch = float(layer.pop("stretch", 1))
        ctx.save()
        if turn:  # a layer turned clockwise by so many degrees about its own box's middle
            x, y, w, h = where
            ctx.translate(x + w / 2, y + h / 2)
            ctx.rotate(math.radians(turn))
            ctx.translate(-(x + w / 2), -(y + h / 2))
        if stretch != 1:  # a layer widened (or narrowed, below 1) about its own box's middle
            x, y, w, h = where
            ctx.translate(x + w / 2, 0)
            ctx.scale(stretch, 1)
            ctx.translate(-(x + w / 2), 0)
        try:
            RECIPES[kind](ctx, where, layer, env)
        finally:
            ctx.restore()


def backdrop(ctx, box, args, env):
    scenery.backdrop(ctx, box, season=args.get("season", "spring"), seed=args.get("seed", 1),
                     horizon=args.get("horizon", 0.62), trees=args.get("trees", True), sun=args.get("sun", True))


def room(ctx, box, args, env):
    scenery.floor_room(ctx, box, wall=args.get("wall", "#fff1d6"), floor=args.get("floor", "#e9c18e"),
                       floor_at=args.get("floor_at", 0.72))


def rect(ctx, box, args, env):
    """A filled rounded rectangle; "hole" [x, y, r] leaves a round hole centred x, y from the box's top left."""
    x, y, w, h = box
    rounded(ctx, x, y, w, h, args.get("radius", 0))
    if "hole" not in args:
        fill(ctx, args.get("colour", "cream"), args.get("alpha", 1.0))
        return
    # the shape is the rectangle's clip; within it, everything but the circle is filled
    hx, hy, hr = args["hole"]
    ctx.save()
    ctx.clip()
    ctx.rectangle(x - 1, y - 1, w + 2, h + 2)
    ctx.new_sub_path()
    ctx.arc(x + hx, y + hy, hr, 0, 2 * math.pi)
    ctx.set_fill_rule(cairo.FILL_RULE_EVEN_ODD)
    fill(ctx, args.get("colour", "cream"), args.get("alpha", 1.0))
    ctx.restore()


def button(ctx, box, args, env):
    widgets.button(ctx, box, hue=args.get("hue", "sun"), state=args.get("state", "normal"), icon=args.get("icon"),
                   label=args.get("label"), shape=args.get("shape", "round"), label_size=args.get("label_size", _text_size(args)),
                   icon_scale=args.get("icon_scale", 0.62), where=env["where"],
                   content=lambda inner: _layers(ctx, inner, args.get("layers", []), env))


def _layers(ctx, box, layers, env):
    """Draws layers inside a box: what sits on a button's face sinks with it when pressed."""
    compose(ctx, box, {"layers": layers}, env)


def panel(ctx, box, args, env):
    widgets.panel(ctx, box, colour=args.get("colour", "cream"), border=args.get("border", "wood"),
                  radius=args.get("radius"), stitch=args.get("stitch", True), shadow=args.get("shadow", True))


def card(ctx, box, args, env):
    widgets.card(ctx, box, hue=args.get("hue", "sky"))


def board(ctx, box, args, env):
    widgets.board(ctx, box, seed=args.get("seed", 0))


def ribbon(ctx, box, args, env):
    widgets.ribbon(ctx, box, args["text"], hue=args.get("hue", "berry"), size=_text_size(args), where=env["where"])


def header(ctx, box, args, env):
    widgets.header(ctx, box, args["text"], hue=args.get("hue", "sky"), where=env["where"])


def badge(ctx, box, args, env):
    widgets.badge(ctx, box, args["text"], hue=args.get("hue", "red"), where=env["where"])


def stamp(ctx, box, args, env):
    widgets.stamp(ctx, box, args["text"], hue=args.get("hue", "red"), size=_text_size(args), where=env["where"])


def figure(ctx, box, args, env):
    try:
        draw_figure(ctx, args.get("who", "lumeko"), args.get("pose", "idle"), box, flip=args.get("flip", False))
    except ValueError as error:
        raise ContentError(env["where"], str(error)) from None


def thing(ctx, box, args, env):
    """A thing of the vector sets; "mirror" turns it to face the other way, "add" is SVG drawn over it in the
    thing's own units (its viewBox), so that it grows, shrinks and turns with the thing; "drop" leaves
    some of its shapes out and "view" fits only a part of it into the box (vectors.leave_out)."""
    ctx.save()
    if args.get("mirror"):
        x, _, w, _ = box
        ctx.translate(2 * x + w, 0)
        ctx.scale(-1, 1)
    try:
        draw_thing(ctx, env["cache_dir"], args["ref"], box, hue_turn=float(args.get("hue_turn", 0.0)),
                   mapping=args.get("map"), add=args.get("add"), drop=args.get("drop"), view=args.get("view"))
    except ContentError as error:
        raise ContentError(env["where"], str(error)) from None
    finally:
        ctx.restore()


def svg(ctx, box, args, env):
    """A drawing of the content's own, a whole SVG document, fitted and centred in the box."""
    if not isinstance(args.get("svg"), str):
        raise ContentError(env["where"], "an svg layer needs its drawing as \"svg\"")
    try:
        draw_svg(ctx, args["svg"], box)
    except ContentError as error:
        raise ContentError(env["where"], str(error)) from None


def _thing_painter(box, args, env):
    """Draws the thing a layer names, as "ref" or as "layers" of plain shapes, into its box."""
    if "layers" in args:
        return lambda c: compose(c, box, {"layers": args["layers"]}, env)
    if "ref" not in args:
        raise ContentError(env["where"], "a constellation needs a thing: \"ref\" or \"layers\"")
    return lambda c: thing(c, box, {k: v for k, v in args.items() if k in ("ref", "hue_turn", "map", "mirror")}, env)


def constellation(ctx, box, args, env):
    """The thing as a figure of stars over a faint ghost of itself: stars along its outlines joined by
    thin glowing lines, and `inner` stars on the borders of its colours."""
    import cairo
    from . import constellation as sky_chart
    from .palette import rgb
    paint = _thing_painter(box, args, env)
    image, (sx, sy) = sky_chart.draw_mask(box, paint)
    if image[..., 3].max() < 0.5:
        raise ContentError(env["where"], "the constellation's thing draws nothing")
    loops, spurs, found = sky_chart.plan(image, int(args.get("stars", 12)), int(args.get("inner", 0)))
    x, y = box[0], box[1]
    points = [(x + px / sx, y + py / sy) for px, py in found]
    ctx.push_group()  # the ghost: the thing lightened, so that a dark thing shows on the night too
    paint(ctx)
    ctx.set_operator(cairo.OPERATOR_ATOP)
    ctx.set_source_rgba(1, 1, 1, 0.3)
    ctx.paint()
    ctx.pop_group_to_source()
    ctx.paint_with_alpha(float(args.get("ghost", 0.4)))
    line = args.get("line", "#bcd8ff")
    segments = []
    for loop in loops:
        chain = [points[i] for i in loop]
        segments.append(chain + chain[:1] if len(chain) > 2 else chain)
    segments += [[points[a], points[b]] for a, b in spurs]
    for width, alpha in ((4.5, 0.16), (2.4, 0.3), (1.1, 0.9)):
        for chain in segments:
            if len(chain) < 2:
                continue
            ctx.new_path()
            ctx.move_to(*chain[0])
            for point in chain[1:]:
                ctx.line_to(*point)
            stroke(ctx, line if width > 2 else "white", width, alpha)
    size = float(args.get("star_size", 4.2))
    for k, (px, py) in enumerate(points):
        r = size * (1.0, 0.8, 1.15, 0.9)[k % 4]
        glow = cairo.RadialGradient(px, py, 0, px, py, r * 2.4)
        glow.add_color_stop_rgba(0, *rgb("gold", 0.55))
        glow.add_color_stop_rgba(1, *rgb("gold", 0.0))
        ctx.new_path()
        ctx.arc(px, py, r * 2.4, 0, 2 * math.pi)
        ctx.set_source(glow)
        ctx.fill()
        star(ctx, px, py, r, r / 2.3)
        fill(ctx, args.get("colour", "cream"), keep=True)
        stroke(ctx, args.get("edge", "gold"), 0.8)


def text(ctx, box, args, env):
    set_text(ctx, args["text"], box, _text_size(args, 14), colour=args.get("colour", "ink"),
             bold=args.get("bold", True), align=args.get("align", "center"), valign=args.get("valign", "middle"),
             outline=args.get("outline"), outline_width=args.get("outline_width", 1.5 if args.get("outline") else 0),
             shadow=args.get("shadow"), where=env["where"])


def bubble(ctx, box, args, env):
    """A speech bubble with its tail towards the speaker, and its text."""
    x, y, w, h = box
    tail = args.get("tail", "left")
    r = min(w, h) * 0.3
    body_h = h - 8
    # "up" puts the tail on the top edge, towards a speaker standing above the bubble
    top = tail == "up"
    by = y + 8 if top else y
    soft_shadow(ctx, lambda c: rounded(c, x, by, w, body_h, r), dy=1.5, spread=2, alpha=0.2)
    rounded(ctx, x, by, w, body_h, r)
    tx = x + (w * 0.78 if tail == "right" else w * 0.22)
    edge, tip = (by + 1, y) if top else (y + body_h - 1, y + h)
    ctx.move_to(tx - 6, edge)
    ctx.line_to(tx + (8 if tail == "right" else -8), tip)
    ctx.line_to(tx + 6, edge)
    fill(ctx, "white", keep=True)
    stroke(ctx, args.get("border", "ink_soft"), 1.4)
    rounded(ctx, x + 1, by + 1, w - 2, body_h - 2, r)
    fill(ctx, "white")
    if args.get("text"):  # a bubble without words holds things drawn over it
        set_text(ctx, args["text"], (x + r * 0.5, by + 3, w - r, body_h - 6), _text_size(args, 12),
                 colour=args.get("colour", "ink"), where=env["where"])


def scene(ctx, box, args, env):
    """A small scene of its own layers, laid out in a frame of `frame` points and fitted whole, centred,
    into the box: an icon's friends with their thing, at a tile's size or a button's."""
    x, y, w, h = box
    fw, fh = args["frame"]
    k = min(w / fw, h / fh)
    ctx.save()
    ctx.translate(x + (w - fw * k) / 2, y + (h - fh * k) / 2)
    ctx.scale(k, k)
    compose(ctx, (0, 0, fw, fh), {"layers": args["layers"]}, env)
    ctx.restore()


# A shelf icon's picture stands on a white ground that reaches ICON_GROUND points beyond its outline, so
# that a pale or tan thing reads on any family's colour. The thing's box and its ground keep ICON_MARGIN
# from the face's edge, and the ground keeps ICON_GAP from the number's badge (its outline and the ground's
# own shadow take half of that); the longest side of the thing is at most ICON_LARGEST. A wide thing fits
# above the badge, a tall one beside it, anything else up and to the left of it.
ICON_GROUND = 2.2
ICON_MARGIN = 3.8
ICON_GAP = 2.6
ICON_LARGEST = 50.0
ICON_SCENE_LARGEST = 60.0  # a scene of friends and their thing is wide and low, and may use the face's width
ICON_MASK_SCALE = 4.0  # pixels a point of the masks that measure the thing and draw its ground


def icon_badge(face):
    """The number's badge of a tile's face: its middle and its radii, in points."""
    fx, fy, fw, fh = face
    return fx + fw - 13, fy + fh - 12, 12, 11


def _alpha_of(area, paint):
    """What paint draws over area, as an array of coverage (0..1) at ICON_MASK_SCALE pixels a point."""
    x, y, w, h = area
    pw, ph = max(1, round(w * ICON_MASK_SCALE)), max(1, round(h * ICON_MASK_SCALE))
    target = cairo.ImageSurface(cairo.FORMAT_ARGB32, pw, ph)
    ctx = cairo.Context(target)
    ctx.scale(ICON_MASK_SCALE, ICON_MASK_SCALE)
    ctx.translate(-x, -y)
    paint(ctx)
    target.flush()
    data = np.frombuffer(bytes(target.get_data()), dtype=np.uint8).reshape(ph, target.get_stride() // 4, 4)
    return data[:, :pw, 3].astype(np.float64) / 255


def icon_picture_place(face, ink, badge, most=ICON_LARGEST):
    """Where the thing's box goes on the face: (x, y, scale), the box being ink's (w, h) at scale 1.

    The box is as large as fits, then as near the face's middle as it may be without meeting the badge."""
    fx, fy, fw, fh = face
    iw, ih = ink
    inset = ICON_MARGIN + ICON_GROUND
    left, top, right, bottom = fx + inset, fy + inset, fx + fw - inset, fy + fh - inset
    if badge is None:
        corners = [(right, bottom)]
    else:  # the box's lower right corner on the badge's round, widened by the ground and the gap
        bx, by, rx, ry = badge
        reach = ICON_GROUND + ICON_GAP
        corners = [(bx - (rx + reach) * math.cos(t), by - (ry + reach) * math.sin(t))
                   for t in (math.pi / 2 * k / 45 for k in range(46))]
        corners += [(bx - rx - reach, bottom), (right, by - ry - reach)]  # beside it, or above it
        corners = [(min(cx, right), min(cy, bottom)) for cx, cy in corners]
    largest = most / max(iw, ih)
    fits = [min(largest, (cx - left) / iw, (cy - top) / ih) for cx, cy in corners]
    scale = max(fits)
    w, h = iw * scale, ih * scale
    middle_x, middle_y = fx + fw / 2 - w / 2, fy + fh / 2 - h / 2
    places = [(min(max(middle_x, left), cx - w), min(max(middle_y, top), cy - h))
              for (cx, cy), fit in zip(corners, fits) if fit >= scale - 1e-6]
    x, y = min(places, key=lambda p: (math.hypot(p[0] - middle_x, p[1] - middle_y), p))
    return x, y, scale


def icon_scene_place(face, ink_x, ink_y, badge, most=ICON_SCENE_LARGEST):
    """Where a scene goes on a face with a badge: (x, y, scale). A scene leaves empty places, so it is
    fitted by its ink, not its box: as large as it may be with none of its ink on the badge's round
    (widened by the ground and the gap) or past the face's margin, then moved towards the face's middle
    as far as it stays clear. ink_x and ink_y are its inked points, from its box's top left corner."""
    fx, fy, fw, fh = face
    inset = ICON_MARGIN + ICON_GROUND
    left, top, right, bottom = fx + inset, fy + inset, fx + fw - inset, fy + fh - inset
    bx, by, rx, ry = badge
    reach = ICON_GROUND + ICON_GAP
    iw, ih = ink_x.max(), ink_y.max()

    def clear(x, y, scale):
        px, py = x + ink_x * scale, y + ink_y * scale
        if px.max() > right + 1e-6 or py.max() > bottom + 1e-6:
            return False
        return bool((((px - bx) / (rx + reach)) ** 2 + ((py - by) / (ry + reach)) ** 2 >= 1).all())

    low, high = 0.0, min(most / max(iw, ih), (right - left) / iw, (bottom - top) / ih)
    if clear(left, top, high):
        low = high
    for _ in range(24):
        if high - low < 1e-4:
            break
        middle = (low + high) / 2
        low, high = (middle, high) if clear(left, top, middle) else (low, middle)
    scale = low
    middle_x, middle_y = fx + fw / 2 - iw * scale / 2, fy + fh / 2 - ih * scale / 2
    step = lambda t: (left + max(0.0, middle_x - left) * t, top + max(0.0, middle_y - top) * t)
    t = next((t for t in (k / 20 for k in range(20, -1, -1)) if clear(*step(t), scale)), 0.0)
    return (*step(t), scale)


def _spread(alpha, radius):
    """The coverage widened by radius pixels all round, with a soft rim."""
    r = int(math.ceil(radius))
    h, w = alpha.shape
    padded = np.pad(alpha, r + 1)
    out = np.zeros((h + 2, w + 2))
    for dy in range(-r, r + 1):
        for dx in range(-r, r + 1):
            weight = min(1.0, radius + 0.5 - math.hypot(dx, dy))
            if weight > 0:
                part = padded[r + dy:r + dy + h + 2, r + dx:r + dx + w + 2]
                out = np.maximum(out, part * weight)
    return out[1:-1, 1:-1]


def _paint_coverage(ctx, coverage, origin, colour, alpha=1.0):
    """Fills the colour through a coverage array whose pixel (0, 0) lies at origin."""
    h, w = coverage.shape
    stride = cairo.ImageSurface.format_stride_for_width(cairo.FORMAT_A8, w)
    data = np.zeros((h, stride), dtype=np.uint8)
    data[:, :w] = np.round(np.clip(coverage, 0, 1) * 255)
    mask = cairo.ImageSurface.create_for_data(bytearray(data.tobytes()), cairo.FORMAT_A8, w, h, stride)
    ctx.save()
    ctx.translate(*origin)
    ctx.scale(1 / ICON_MASK_SCALE, 1 / ICON_MASK_SCALE)
    ctx.set_source_rgba(*rgb(colour, alpha))
    ctx.mask_surface(mask, 0, 0)
    ctx.restore()


def icon_picture(ctx, face, picture, badge, env):
    """The icon's thing on its white ground, clear of the badge; returns the thing's box (x, y, w, h)."""
    layer = dict(picture)
    kind = layer.pop("kind", "thing")
    fx, fy, fw, fh = face
    drawn = _box((fx + fw * 0.12, fy + fh * 0.08, fw * 0.76, fh * 0.76), layer.pop("box", None))

    def paint(c):
        RECIPES[kind](c, drawn, dict(layer), env)

    area = (fx - fw, fy - fh, fw * 3, fh * 3)  # room for a thing that reaches out of its box
    ys, xs = np.nonzero(_alpha_of(area, paint) > 0.02)
    if len(xs) == 0:
        raise ContentError(env["where"], "the icon's picture draws nothing")
    ink_x, ink_y = area[0] + xs.min() / ICON_MASK_SCALE, area[1] + ys.min() / ICON_MASK_SCALE
    ink_w, ink_h = (xs.max() + 1 - xs.min()) / ICON_MASK_SCALE, (ys.max() + 1 - ys.min()) / ICON_MASK_SCALE
    if layer.pop("fit", None) == "ink" and badge is not None:
        x, y, scale = icon_scene_place(face, (xs - xs.min()) / ICON_MASK_SCALE, (ys - ys.min()) / ICON_MASK_SCALE,
                                       badge)
    else:
        x, y, scale = icon_picture_place(face, (ink_w, ink_h), badge,
                                         ICON_SCENE_LARGEST if kind == "scene" else ICON_LARGEST)

    def placed(c):
        c.save()
        c.translate(x, y)
        c.scale(scale, scale)
        c.translate(-ink_x, -ink_y)
        paint(c)
        c.restore()

    ground = _spread(_alpha_of(face, placed), ICON_GROUND * ICON_MASK_SCALE)
    _paint_coverage(ctx, ground, (fx, fy + 0.8), "shadow", 0.22)
    _paint_coverage(ctx, ground, (fx, fy), "white", 0.92)
    placed(ctx)
    return x, y, ink_w * scale, ink_h * scale


def icon_tile(ctx, box, args, env):
    """A content icon: a rounded tile in the family's colour, its own picture, and its number."""
    x, y, w, h = box
    hue = args.get("hue", "sky")
    state = args.get("state", "normal")
    sink = 2.5 if state == "pressed" else 0
    depth = 4
    soft_shadow(ctx, lambda c: rounded(c, x + 3, y + 3 + depth, w - 6, h - 6 - depth, w * 0.2), dy=1, spread=2,
                alpha=0.25)
    rounded(ctx, x + 3, y + 3 + depth, w - 6, h - 6 - depth, w * 0.2)
    fill(ctx, dark_of(hue))
    face = (x + 3, y + 3 + sink, w - 6, h - 6 - depth)
    rounded(ctx, *face, w * 0.2)
    fill(ctx, lighter(hue, 0.15) if state != "pressed" else hue, keep=True)
    stroke(ctx, "white", 2.2)
    fx, fy, fw, fh = face
    ctx.save()
    rounded(ctx, *face, w * 0.2)
    ctx.clip()
    ellipse(ctx, fx + fw / 2, fy + fh * 1.05, fw * 0.7, fh * 0.45)
    fill(ctx, "white", 0.35)
    number = str(args.get("number", ""))
    badge = icon_badge(face) if number else None
    if args.get("picture"):
        icon_picture(ctx, face, args["picture"], badge, env)
    ctx.restore()
    if badge:
        bx, by, rx, ry = badge
        ellipse(ctx, bx, by, rx, ry)
        fill(ctx, "white", keep=True)
        stroke(ctx, dark_of(hue), 1.6)
        set_text(ctx, number, (bx - rx, by - ry, 2 * rx, 2 * ry), 13, colour=dark_of(hue), where=env["where"])
    if state == "pressed":
        rounded(ctx, *face, w * 0.2)
        fill(ctx, "shadow", 0.12)


def word_card(ctx, box, args, env):
    """A word card: the word's own thing on a card, its word below in Andika."""
    inner = widgets.card(ctx, box, hue=args.get("hue", "sky"))
    x, y, w, h = inner
    label_h = h * 0.24
    picture = args["picture"]
    layer = picture if isinstance(picture, dict) else {"kind": "thing", "ref": picture}
    layer = dict(layer)
    kind = layer.pop("kind", "thing")
    if w > 2.5 * h:  # a long card: the thing at the left, its word large beside it
        pad = h * 0.1
        side = h - 2 * pad
        RECIPES[kind](ctx, (x + pad * 2, y + pad, side, side), layer, env)
        if args.get("label", True):
            left = side + pad * 4
            set_text(ctx, args["word"], (x + left, y + pad, w - left - pad * 2, h - 2 * pad),
                     args.get("size", h * 0.56), colour="ink", where=env["where"])
        return
    pad = w * 0.1
    RECIPES[kind](ctx, (x + pad, y + pad * 0.8, w - 2 * pad, h - label_h - pad * 1.2), layer, env)
    if args.get("label", True):
        set_text(ctx, args["word"], (x + 3, y + h - label_h, w - 6, label_h - 3), args.get("size", label_h * 0.62),
                 colour="ink", where=env["where"])


def digit_key(ctx, box, args, env):
    """A round number key of the parents' lock."""
    x, y, w, h = box
    widgets.button(ctx, (x + 1, y + 1, w - 2, h - 2), hue=args.get("hue", "sky"), state=args.get("state", "normal"),
                   label=str(args["digit"]), shape="circle", label_size=h * 0.5, where=env["where"])


def digit(ctx, box, args, env):
    """A digit alone, large and outlined, for rows of entered or shown numbers."""
    set_text(ctx, str(args["digit"]), box, args.get("size", box[3] * 0.8), colour=args.get("colour", "ink"),
             outline=args.get("outline", "white"), outline_width=args.get("outline_width", 2.0),
             where=env["where"])


def dots(ctx, box, args, env):
    x, y, w, h = box
    ellipse(ctx, x + w / 2, y + h / 2, w / 2 - 0.5, h / 2 - 0.5)
    fill(ctx, args.get("colour", "lumeko_dark"))


def stars(ctx, box, args, env):
    x, y, w, h = box
    star(ctx, x + w / 2, y + h / 2, min(w, h) / 2, min(w, h) / 4.6)
    fill(ctx, args.get("colour", "gold"), keep=True)
    stroke(ctx, args.get("edge", "gold_dark"), 1.2)


def splash_logo(ctx, box, args, env):
    """The splash logo: Lumeko waving above the app's name, on a soft round badge."""
    x, y, w, h = box
    cx = x + w / 2
    ellipse(ctx, cx, y + h * 0.36, w * 0.3, h * 0.3)
    fill(ctx, "#fff3d6")
    for k in range(12):
        a = k * math.pi / 6
        ellipse(ctx, cx + math.cos(a) * w * 0.33, y + h * 0.36 + math.sin(a) * h * 0.33, w * 0.032, w * 0.032)
        fill(ctx, ("sun", "berry", "sky", "leaf")[k % 4], 0.9)
    draw_figure(ctx, "lumeko", "happy", (cx - h * 0.26, y + h * 0.1, h * 0.52, h * 0.52))
    set_text(ctx, args.get("title", "Lumeko"), (x, y + h * 0.7, w, h * 0.18), h * 0.16, colour="lumeko_dark",
             outline="white", outline_width=3, shadow="shadow", where=env["where"])
    set_text(ctx, args.get("subtitle", "English School"), (x, y + h * 0.88, w, h * 0.11), h * 0.075,
             colour="peach_dark", where=env["where"])


def lettering(ctx, box, args, env):
    """Bouncy title lettering: each letter its own colour, a white edge and a soft shadow."""
    x, y, w, h = box
    letters = args["text"]
    hues = args.get("hues", ["berry", "sun", "sky", "leaf", "grape", "peach"])
    size = args.get("size", h * 0.8)
    widths = []
    from .text import measure
    for ch in letters:
        _, logical, _ = measure(ctx, ch, size, w)
        widths.append(logical.width if ch != " " else size * 0.3)
    total = sum(widths)
    if total > w:
        raise ContentError(env["where"], f"text \"{letters}\" does not fit its box {w:g}x{h:g} at size {size:g}")
    left = x + (w - total) / 2
    for i, ch in enumerate(letters):
        if ch != " ":
            lift = math.sin(i * 1.3) * h * 0.05
            hue = hues[i % len(hues)]
            edge = max(2.0, size * 0.09)
            set_text(ctx, ch, (left - 4 - edge, y + lift, widths[i] + 8 + 2 * edge, h), size, colour=hue,
                     outline="white", outline_width=edge, shadow="shadow", where=env["where"])
        left += widths[i]


def soap_bubble(ctx, box, args, env):
    """A soap bubble: see-through, a thin rim that shimmers through the rainbow, and a window of light."""
    import cairo
    from .palette import rgb
    x, y, w, h = box
    cx, cy, r = x + w / 2, y + h / 2, min(w, h) / 2 - 1
    body = cairo.RadialGradient(cx - r * 0.25, cy - r * 0.3, r * 0.1, cx, cy, r)
    body.add_color_stop_rgba(0, 1, 1, 1, 0.10)
    body.add_color_stop_rgba(0.75, *rgb(args.get("tint", "sky"), 0.16))
    body.add_color_stop_rgba(1, *rgb(args.get("tint", "sky"), 0.45))
    ellipse(ctx, cx, cy, r, r)
    ctx.set_source(body)
    ctx.fill()
    for k, hue in enumerate(("berry", "sun", "leaf", "sky", "grape")):
        start = k * 2 * math.pi / 5
        ctx.new_path()
        ctx.arc(cx, cy, r - 1.2, start, start + 2 * math.pi / 5 + 0.05)
        stroke(ctx, hue, max(1.2, r * 0.07), 0.55)
    ctx.new_path()
    ctx.arc(cx, cy, r - 0.3, 0, 2 * math.pi)
    stroke(ctx, "white", max(0.8, r * 0.03), 0.8)
    ellipse(ctx, cx - r * 0.38, cy - r * 0.42, r * 0.22, r * 0.13)
    fill(ctx, "white", 0.85)
    ellipse(ctx, cx + r * 0.42, cy + r * 0.36, r * 0.07, r * 0.07)
    fill(ctx, "white", 0.6)


def rainbow(ctx, box, args, env):
    """Rings of the rainbow round the box's centre, outermost red; `hole` is the empty middle's share."""
    x, y, w, h = box
    cx, cy, r = x + w / 2, y + h / 2, min(w, h) / 2
    hues = args.get("hues", ["red", "peach", "sun", "leaf", "sky", "grape"])
    hole = args.get("hole", 0.45)
    band = r * (1 - hole) / len(hues)
    for i, hue in enumerate(hues):
        ctx.new_path()
        ctx.arc(cx, cy, r - band * (i + 0.5), 0, 2 * math.pi)
        stroke(ctx, hue, band * 1.02, args.get("alpha", 0.9))


def sky(ctx, box, args, env):
    """A plain sky from one colour at the top to another at the bottom."""
    from .canvas import vertical_gradient
    x, y, w, h = box
    ctx.rectangle(x, y, w, h)
    vertical_gradient(ctx, y, y + h, args.get("top", "sky_top"), args.get("bottom", "sky_bottom"))
    ctx.fill()


RECIPES = {
    "compose": compose, "backdrop": backdrop, "room": room, "rect": rect, "button": button, "panel": panel,
    "card": card, "board": board, "ribbon": ribbon, "header": header, "badge": badge, "stamp": stamp,
    "figure": figure, "thing": thing, "constellation": constellation, "text": text, "bubble": bubble,
    "icon_tile": icon_tile,
    "word_card": word_card, "digit_key": digit_key, "digit": digit, "dot": dots, "star": stars,
    "splash_logo": splash_logo, "lettering": lettering,
    "soap_bubble": soap_bubble, "rainbow": rainbow, "sky": sky, "dandelion": dandelion,
    "dandelion_seed": dandelion_seed, "svg": svg, "scene": scene,
}


def draw(ctx, name, box, args, env):
    if name not in RECIPES:
        raise ContentError(env["where"], f"unknown drawing recipe '{name}'")
    RECIPES[name](ctx, box, args, env)

