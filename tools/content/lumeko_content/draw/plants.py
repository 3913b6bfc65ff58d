"""Plants the vector sets lack, drawn in their flat style."""
import math

from .canvas import ellipse, fill, stroke

STEM, STEM_DARK = "#4f9e3c", "#3a7d2b"


def _toothed_leaf(ctx, root_x, root_y, length, side):
    """A long leaf with the saw-tooth edge that gives the dandelion ("lion's tooth") its name."""
    teeth = 4
    ctx.move_to(root_x, root_y)
    for i in range(teeth):
        t0, t1 = i / teeth, (i + 0.7) / teeth
        ctx.line_to(root_x + side * length * t1, root_y - length * 0.34 * (1 - t0 * 0.5) - 4)
        ctx.line_to(root_x + side * length * (i + 1) / teeth, root_y - length * 0.12 * (1 - t1 * 0.4))
    ctx.line_to(root_x + side * length, root_y - 1)
    ctx.line_to(root_x, root_y + 2)
    ctx.close_path()
    fill(ctx, STEM, keep=True)
    stroke(ctx, STEM_DARK, 1.2)


def dandelion(ctx, box, args, env):
    """A dandelion in its box: the head at the top, a stem, toothed leaves at the foot. "stage" is
    "flower" (a yellow head of many thin petals) or "seeds" (a white ball of fluff); "gone" takes
    that share of the seeds away from the side facing "wind" (-1 left, 1 right)."""
    x, y, w, h = box
    stage = args.get("stage", "flower")
    r = min(w, h) * 0.3
    cx, cy = x + w / 2, y + r + 1
    foot = y + h
    # stem with a gentle bend, then the leaves over its foot
    ctx.move_to(cx, cy)
    ctx.curve_to(cx + r * 0.25, cy + (foot - cy) * 0.4, cx - r * 0.2, cy + (foot - cy) * 0.7, cx, foot - 2)
    stroke(ctx, STEM_DARK, max(2.4, r * 0.16))
    ctx.move_to(cx, cy)
    ctx.curve_to(cx + r * 0.25, cy + (foot - cy) * 0.4, cx - r * 0.2, cy + (foot - cy) * 0.7, cx, foot - 2)
    stroke(ctx, STEM, max(1.4, r * 0.09))
    leaf = min(w * 0.48, (foot - cy) * 0.8)
    for side in (-1, 1):
        _toothed_leaf(ctx, cx, foot - 1, leaf, side)
    if stage == "seeds":
        gone = float(args.get("gone", 0))
        wind = args.get("wind", 1)
        spokes = 28
        for i in range(spokes):
            a = 2 * math.pi * i / spokes
            if gone and math.cos(a) * wind > 1 - 2 * gone:
                continue
            tip = (cx + math.cos(a) * r, cy + math.sin(a) * r)
            ctx.move_to(cx, cy)
            ctx.line_to(*tip)
            stroke(ctx, "#c9d3df", 1.0)
            ellipse(ctx, tip[0], tip[1], r * 0.2, r * 0.2)
            fill(ctx, "white", 0.95)
            ellipse(ctx, tip[0], tip[1], r * 0.2, r * 0.2)
            stroke(ctx, "#d5dde8", 0.8)
        ellipse(ctx, cx, cy, r * 0.62, r * 0.62)
        fill(ctx, "white", 0.55)
        ellipse(ctx, cx, cy, r * 0.18, r * 0.18)
        fill(ctx, "#b8a27a")
        return
    # green cup under the head, then rings of narrow petals packed to the middle: a dandelion's head is
    # yellow all through, with no dark disc in its centre
    ellipse(ctx, cx, cy + r * 0.55, r * 0.5, r * 0.35)
    fill(ctx, STEM)
    for ring, (length, colour, count) in enumerate(((r, "#f7c21a", 24), (r * 0.8, "#ffd12e", 22),
                                                    (r * 0.6, "#ffdb45", 18), (r * 0.4, "#ffe35a", 12))):
        for i in range(count):
            a = 2 * math.pi * (i + ring * 0.5) / count
            ctx.save()
            ctx.translate(cx, cy)
            ctx.rotate(a)
            ellipse(ctx, length * 0.55, 0, length * 0.48, max(1.2, r * 0.1))
            fill(ctx, colour, keep=True)
            stroke(ctx, "#e8a814", 0.5)
            ctx.restore()
    ellipse(ctx, cx, cy, r * 0.16, r * 0.16)
    fill(ctx, "#ffd12e")


def dandelion_seed(ctx, box, args, env):
    """One flying seed: a tuft of fluff on a thin stalk with the seed at its foot."""
    x, y, w, h = box
    cx, top = x + w / 2, y + h * 0.3
    ctx.move_to(cx, top)
    ctx.line_to(cx, y + h * 0.9)
    stroke(ctx, "#b8a27a", 1.0)
    ellipse(ctx, cx, y + h * 0.92, w * 0.06, h * 0.07)
    fill(ctx, "#8a6d45")
    for i in range(9):
        a = math.pi + math.pi * i / 8
        tip = (cx + math.cos(a) * w * 0.45, top + math.sin(a) * h * 0.28)
        ctx.move_to(cx, top)
        ctx.line_to(*tip)
        stroke(ctx, "white", 1.3)
        ctx.move_to(cx, top)
        ctx.line_to(*tip)
        stroke(ctx, "#c9d3df", 0.5)
