"""The two characters as posable vector figures: Lumeko, the mascot, and Tobi, a little bird.

A figure is drawn in a 100 x 100 frame, feet at the bottom, and fitted into the box it is given. A pose
is a handful of numbers (arm angles, feet, tilt, bob) and faces (eyes, mouth), so that new poses are data.
"""
import math

from .canvas import ellipse, fill, sparkle, stroke
from .poses import POSES

POSE_NAMES = tuple(POSES)
OUTLINE = 2.2


def draw_figure(ctx, who, pose, box, flip=False):
    if pose not in POSES:
        raise ValueError(f"unknown pose {pose} (known: {', '.join(POSES)})")
    if who not in FIGURES:
        raise ValueError(f"unknown figure {who} (known: {', '.join(FIGURES)})")
    x, y, w, h = box
    side = min(w, h)
    ctx.save()
    ctx.translate(x + (w - side) / 2, y + (h - side))
    ctx.scale(side / 100, side / 100)
    if flip:
        ctx.translate(100, 0)
        ctx.scale(-1, 1)
    FIGURES[who](ctx, POSES[pose])
    ctx.restore()


def _ground_shadow(ctx):
    ellipse(ctx, 50, 95, 26, 3.6)
    fill(ctx, "shadow", 0.16)


def _limb(ctx, start, angle, length, width, colour, dark, side):
    a = math.radians(angle)
    dx = (math.sin(a) if side > 0 else -math.sin(a)) * length
    dy = math.cos(a) * length
    for colour_, width_ in ((dark, width + 2 * OUTLINE), (colour, width)):
        ctx.move_to(*start)
        ctx.line_to(start[0] + dx, start[1] + dy)
        stroke(ctx, colour_, width_)
    return start[0] + dx, start[1] + dy


def _eyes(ctx, pose, left, right, size=1.0):
    kind, (lx, ly) = pose["eyes"], pose["look"]
    for cx, cy in (left, right):
        if kind == "closed":  # a soft downward curve, lashes down
            ctx.move_to(cx - 4.5 * size, cy - 0.5)
            ctx.curve_to(cx - 2.5 * size, cy + 3 * size, cx + 2.5 * size, cy + 3 * size, cx + 4.5 * size, cy - 0.5)
            stroke(ctx, "ink", 2.2 * size)
            continue
        if kind == "happy":
            ctx.move_to(cx - 4.5 * size, cy + 1.5)
            ctx.curve_to(cx - 2.5 * size, cy - 4.5 * size, cx + 2.5 * size, cy - 4.5 * size, cx + 4.5 * size, cy + 1.5)
            stroke(ctx, "ink", 2.4 * size)
            continue
        ellipse(ctx, cx + lx, cy + ly, 4.0 * size, 5.2 * size)
        fill(ctx, "ink")
        ellipse(ctx, cx + lx + 1.4 * size, cy + ly - 2.0 * size, 1.6 * size, 1.8 * size)
        fill(ctx, "white")
        ellipse(ctx, cx + lx - 1.5 * size, cy + ly + 2.2 * size, 0.8 * size, 0.8 * size)
        fill(ctx, "white", 0.8)
        if kind == "sad":
            # worried brows slanting up to the middle
            inner = 1 if cx < 50 else -1
            ctx.move_to(cx - 4.5 * inner * -1, cy - 8.5)
            ctx.line_to(cx + 3.5 * inner, cy - 10.5)
            stroke(ctx, "ink", 1.6)


def _mouth(ctx, pose, cx, cy, size=1.0):
    kind = pose["mouth"]
    if kind == "smile":
        ctx.move_to(cx - 4 * size, cy)
        ctx.curve_to(cx - 2 * size, cy + 3.5 * size, cx + 2 * size, cy + 3.5 * size, cx + 4 * size, cy)
        stroke(ctx, "ink", 1.8 * size)
    elif kind == "grin":
        ctx.move_to(cx - 6 * size, cy - 1)
        ctx.curve_to(cx - 5 * size, cy + 8 * size, cx + 5 * size, cy + 8 * size, cx + 6 * size, cy - 1)
        ctx.close_path()
        fill(ctx, "#c0404f", keep=True)
        stroke(ctx, "ink", 1.6 * size)
        ellipse(ctx, cx, cy + 4.6 * size, 3.2 * size, 1.8 * size)
        fill(ctx, "#ff8c9a")
    elif kind == "frown":
        ctx.move_to(cx - 4 * size, cy + 2.5)
        ctx.curve_to(cx - 2 * size, cy - 1 * size, cx + 2 * size, cy - 1 * size, cx + 4 * size, cy + 2.5)
        stroke(ctx, "ink", 1.8 * size)
    elif kind == "yawn":
        ellipse(ctx, cx, cy + 3.0, 4.4 * size, 6.0 * size)
        fill(ctx, "#c0404f", keep=True)
        stroke(ctx, "ink", 1.6 * size)
        ellipse(ctx, cx, cy + 6.0, 2.6 * size, 1.6 * size)
        fill(ctx, "#ff8c9a")
    elif kind == "chew":  # a full mouth, munching
        ctx.move_to(cx - 4.5 * size, cy + 1)
        ctx.curve_to(cx - 3.5 * size, cy + 4 * size, cx - 1 * size, cy + 4 * size, cx, cy + 1.5)
        ctx.curve_to(cx + 1 * size, cy + 4 * size, cx + 3.5 * size, cy + 4 * size, cx + 4.5 * size, cy + 1)
        stroke(ctx, "ink", 1.8 * size)
    elif kind == "blow":  # lips pursed round, blowing
        ellipse(ctx, cx, cy + 1.5, 2.4 * size, 2.8 * size)
        fill(ctx, "#c0404f", keep=True)
        stroke(ctx, "ink", 1.6 * size)
    elif kind == "talk":
        ellipse(ctx, cx, cy + 1.8, 3.4 * size, 4.0 * size)
        fill(ctx, "#c0404f", keep=True)
        stroke(ctx, "ink", 1.6 * size)
        ellipse(ctx, cx, cy + 3.6, 2.0 * size, 1.3 * size)
        fill(ctx, "#ff8c9a")


def _extras(ctx, pose, name):
    if name == "happy":
        sparkle(ctx, 12, 22, 6)
        sparkle(ctx, 88, 16, 7)
        sparkle(ctx, 86, 44, 4, "sun")
    elif name == "sad":
        ctx.move_to(33, 57)
        ctx.curve_to(29, 63, 31, 67, 34, 67)
        ctx.curve_to(37, 67, 38, 63, 33, 57)
        fill(ctx, "sky", keep=True)
        stroke(ctx, "sky_dark", 0.8)
    elif name == "walk":
        for i, yy in enumerate((50, 60, 70)):
            ctx.move_to(6 + i * 2, yy)
            ctx.line_to(14 + i * 2, yy)
            stroke(ctx, "ink_soft", 1.6, 0.5)
    elif name == "wave":  # swing marks beside the raised hand
        for i in range(2):
            ctx.arc(84, 40, 9 + i * 5, -1.9, -0.5)
            stroke(ctx, "ink_soft", 2.2, 0.75)
    elif name == "shake":  # the head's swing, marked on both sides
        for side in (-1, 1):
            for i in range(2):
                ctx.arc(50 + side * (2 + i * 3), 50, 36 + i * 5, math.pi / 2 - side * math.pi / 2 - 0.35,
                        math.pi / 2 - side * math.pi / 2 + 0.35)
                stroke(ctx, "ink_soft", 1.6, 0.55)
    elif name == "talk":
        for i in range(3):
            ctx.arc(82, 36, 5 + i * 4.5, -0.9, 0.1)
            stroke(ctx, "ink_soft", 1.5, 0.55)


def _pose_name(pose):
    for name, values in POSES.items():
        if values is pose:
            return name
    return ""


def _lumeko(ctx, pose):
    name = _pose_name(pose)
    _ground_shadow(ctx)
    _extras(ctx, pose, name)
    ctx.save()
    ctx.translate(50, 92 + pose["bob"])
    ctx.rotate(math.radians(pose["tilt"]))
    ctx.translate(-50, -92)
    body, dark = "lumeko", "lumeko_dark"
    # feet
    for fx, lift in ((39, pose["feet"][0]), (61, pose["feet"][1])):
        ellipse(ctx, fx, 88 - lift, 8.5, 5.2)
        fill(ctx, body, keep=True)
        stroke(ctx, dark, OUTLINE)
    # ears: rounded leaves tipping outwards, drooping when sad
    droop = 18 if name == "sad" else 0
    for side in (-1, 1):
        ctx.save()
        ctx.translate(50 + side * 17, 36)
        ctx.rotate(math.radians(side * (28 + droop)))
        ellipse(ctx, 0, -10, 7.5, 12.5)
        fill(ctx, body, keep=True)
        stroke(ctx, dark, OUTLINE)
        ellipse(ctx, 0, -9, 3.8, 7.5)
        fill(ctx, "cheek", 0.8)
        ctx.restore()
    # body: a soft round bun, a little wider at the bottom
    ctx.move_to(50, 28)
    ctx.curve_to(72, 28, 83, 44, 82, 62)
    ctx.curve_to(81, 80, 68, 90, 50, 90)
    ctx.curve_to(32, 90, 19, 80, 18, 62)
    ctx.curve_to(17, 44, 28, 28, 50, 28)
    ctx.close_path()
    fill(ctx, body, keep=True)
    stroke(ctx, dark, OUTLINE)
    # belly
    ellipse(ctx, 50, 74, 17, 13)
    fill(ctx, "lumeko_belly")
    # arms in front of the body's edge, so that every pose reads
    left = _limb(ctx, (24, 64), pose["arms"][0], 14, 8.5, body, dark, -1)
    right = _limb(ctx, (76, 64), pose["arms"][1], 14, 8.5, body, dark, +1)
    for start in ((24, 64), (76, 64)):
        ellipse(ctx, start[0], start[1], 4.6, 4.6)
        fill(ctx, body)
    # sprout on the head
    ctx.move_to(50, 29)
    ctx.curve_to(49, 24, 51, 21, 50, 17)
    stroke(ctx, "sprout_dark", 2.2)
    for side in (-1, 1):
        ctx.save()
        ctx.translate(50, 18)
        ctx.rotate(math.radians(side * 50))
        ellipse(ctx, 0, -6, 3.8, 6.5)
        fill(ctx, "sprout", keep=True)
        stroke(ctx, "sprout_dark", 1.4)
        ctx.restore()
    # face
    _eyes(ctx, pose, (40, 52), (60, 52))
    for cx in (31, 69):
        ellipse(ctx, cx, 61, 5.2, 3.2)
        fill(ctx, "cheek", 0.75)
    _mouth(ctx, pose, 50, 61)
    if name == "wave":  # an open paw at the top of the raised arm, so that the wave reads from afar
        hx, hy = right
        for fx, fy in ((-3.2, -4.2), (0, -5.4), (3.2, -4.2)):
            ellipse(ctx, hx + fx, hy + fy, 2.2, 2.8)
            fill(ctx, body, keep=True)
            stroke(ctx, dark, 1.4)
        ellipse(ctx, hx, hy - 1, 5.4, 4.8)
        fill(ctx, body, keep=True)
        stroke(ctx, dark, 1.6)
    # little hands catch the light
    for hx, hy in (left, right):
        ellipse(ctx, hx - 1, hy - 1, 1.6, 1.2)
        fill(ctx, "white", 0.5)
    ctx.restore()


def _tobi(ctx, pose):
    name = _pose_name(pose)
    _ground_shadow(ctx)
    _extras(ctx, pose, name)
    ctx.save()
    ctx.translate(50, 92 + pose["bob"])
    ctx.rotate(math.radians(pose["tilt"]))
    ctx.translate(-50, -92)
    body, dark = "tobi", "tobi_dark"
    # legs and feet
    for fx, lift in ((42, pose["feet"][0]), (58, pose["feet"][1])):
        ctx.move_to(fx, 82)
        ctx.line_to(fx, 89 - lift)
        stroke(ctx, "beak", 2.6)
        for toe in (-4, 0, 4):
            ctx.move_to(fx, 89 - lift)
            ctx.line_to(fx + toe, 92 - lift)
            stroke(ctx, "beak", 2.2)
    # wings as arms: rounded feathers hinged at the shoulder
    for side, angle in ((-1, pose["arms"][0]), (1, pose["arms"][1])):
        ctx.save()
        ctx.translate(50 + side * 25, 58)
        ctx.rotate(-side * math.radians(angle))
        ellipse(ctx, 0, 9, 6.5, 12)
        fill(ctx, dark, keep=True)
        stroke(ctx, "#c98312", OUTLINE)
        ctx.restore()
    # tuft
    for i, angle in enumerate((-25, 0, 25)):
        ctx.save()
        ctx.translate(50, 30)
        ctx.rotate(math.radians(angle))
        ellipse(ctx, 0, -6, 2.6, 7 - abs(i - 1))
        fill(ctx, dark, keep=True)
        stroke(ctx, "#c98312", 1.2)
        ctx.restore()
    # round body
    ellipse(ctx, 50, 60, 29, 30)
    fill(ctx, body, keep=True)
    stroke(ctx, "#c98312", OUTLINE)
    ellipse(ctx, 50, 72, 17, 14)
    fill(ctx, "#fff0b8")
    _eyes(ctx, pose, (41, 54), (59, 54), size=0.9)
    for cx in (33, 67):
        ellipse(ctx, cx, 63, 4.6, 2.8)
        fill(ctx, "cheek", 0.7)
    # beak: open when talking or cheering, wide open round a dark mouth when blowing
    open_beak = pose["mouth"] in ("talk", "grin", "blow")
    if pose["mouth"] == "blow":
        ellipse(ctx, 50, 66.5, 4.4, 3.2)
        fill(ctx, "#8a2f2a")
    ctx.move_to(44.5, 61)
    ctx.line_to(55.5, 61)
    ctx.line_to(50, 68 if not open_beak else 65)
    ctx.close_path()
    fill(ctx, "beak", keep=True)
    stroke(ctx, "#d8612a", 1.2)
    if open_beak:
        low = 2.2 if pose["mouth"] == "blow" else 0
        ctx.move_to(45.5, 66 + low)
        ctx.line_to(54.5, 66 + low)
        ctx.line_to(50, 71 + low)
        ctx.close_path()
        fill(ctx, "beak", keep=True)
        stroke(ctx, "#d8612a", 1.2)
    elif pose["mouth"] == "frown":
        ctx.move_to(46, 70)
        ctx.curve_to(48, 68.5, 52, 68.5, 54, 70)
        stroke(ctx, "ink", 1.2)
    ctx.restore()


FIGURES = {"lumeko": _lumeko, "tobi": _tobi}


