"""A thing drawn as a figure of stars, as in a sky chart.

The thing is drawn once into a mask of its own; the mask's edge pixels are followed round every
outline (the outer edge of each piece, and the edge of each hole); well-spread points of those
outlines become stars (farthest-point sampling), and the stars of one outline are joined in the order
they lie along it. A few stars inside, on the borders between the thing's colours, help a face or a
pattern read. Everything is plain arithmetic on the mask, so the same thing gives the same stars.
"""
import math

import cairo
import numpy as np

# The mask is drawn at this many pixels a point, whatever the picture's scale, so that a thing gives
# the same stars at every content scale.
MASK_SCALE = 2.0
# Outlines shorter than this share of the longest are crumbs and get no stars.
CRUMB = 0.06

_STEPS = [(0, 1), (1, 1), (1, 0), (1, -1), (0, -1), (-1, -1), (-1, 0), (-1, 1)]  # (dy, dx), clockwise


def draw_mask(box, paint):
    """The thing's pixels as an (h, w, 4) array of straight RGBA (0..1) and its scale from points.

    `paint(ctx)` draws the thing into `box` in points."""
    x, y, w, h = box
    pw, ph = max(4, round(w * MASK_SCALE)), max(4, round(h * MASK_SCALE))
    target = cairo.ImageSurface(cairo.FORMAT_ARGB32, pw, ph)
    ctx = cairo.Context(target)
    ctx.scale(pw / w, ph / h)
    ctx.translate(-x, -y)
    paint(ctx)
    target.flush()
    data = np.frombuffer(bytes(target.get_data()), dtype=np.uint8).reshape(ph, target.get_stride() // 4, 4)[:, :pw]
    alpha = data[..., 3].astype(np.float64) / 255
    premul = data[..., [2, 1, 0]].astype(np.float64) / 255  # cairo stores BGRA, premultiplied
    colour = np.where(alpha[..., None] > 0, premul / np.maximum(alpha[..., None], 1e-9), 0)
    return np.dstack([colour, alpha]), (pw / w, ph / h)


def _components(mask, diagonal):
    """Labels of the connected regions of True pixels (0 for False), and their count; `diagonal` joins
    pixels that touch at a corner too."""
    h, w = mask.shape
    labels = np.zeros((h, w), dtype=np.int32)
    count = 0
    for start in zip(*np.nonzero(mask)):
        if labels[start]:
            continue
        count += 1
        labels[start] = count
        todo = [start]
        while todo:
            cy, cx = todo.pop()
            for dy, dx in _STEPS if diagonal else _STEPS[::2]:
                ny, nx = cy + dy, cx + dx
                if 0 <= ny < h and 0 <= nx < w and mask[ny, nx] and not labels[ny, nx]:
                    labels[ny, nx] = count
                    todo.append((ny, nx))
    return labels, count


def _trace(region):
    """The edge pixels of one connected region in order round it (Moore neighbour tracing)."""
    padded = np.pad(region, 1)
    ys, xs = np.nonzero(padded)
    order = np.lexsort((xs, ys))
    start = (int(ys[order[0]]), int(xs[order[0]]))  # the topmost, then leftmost pixel
    path = [start]
    current, back = start, 4  # its left neighbour is outside
    for _ in range(4 * padded.size):
        for k in range(1, 9):
            d = (back + k) % 8
            ny, nx = current[0] + _STEPS[d][0], current[1] + _STEPS[d][1]
            if padded[ny, nx]:
                break
        else:
            break  # a lone pixel
        before = _STEPS[(d - 1) % 8]
        back = _STEPS.index((before[0] - _STEPS[d][0], before[1] - _STEPS[d][1]))
        if current == start and len(path) > 1 and (ny, nx) == path[1]:
            path.pop()  # the start again: the outline is closed
            break
        current = (ny, nx)
        path.append(current)
    return [(py - 1, px - 1) for py, px in path]


def outlines(alpha, threshold=0.5):
    """Every outline of the shape, longest first: one for each piece's outer edge and each hole."""
    solid = alpha >= threshold
    pieces, n_pieces = _components(solid, True)  # a thin slanting leg is one piece with its body
    empty, n_empty = _components(~solid, False)
    h, w = solid.shape
    touching = set(np.unique(np.concatenate([empty[0], empty[-1], empty[:, 0], empty[:, -1]]))) - {0}
    regions = [pieces == k for k in range(1, n_pieces + 1)]
    regions += [empty == k for k in range(1, n_empty + 1) if k not in touching]
    found = [_trace(region) for region in regions if region.sum() >= 3]
    found = [path for path in found if len(path) >= 3]
    found.sort(key=lambda path: (-len(path), path[0]))
    if not found:
        return []
    longest = len(found[0])
    return [path for path in found if len(path) >= CRUMB * longest]


def _farthest(candidates, chosen, count):
    """Picks `count` of the candidate points, each the one farthest from all picked so far."""
    if count <= 0 or len(candidates) == 0:
        return []
    points = np.asarray(candidates, dtype=np.float64)
    if chosen:
        picked = np.asarray(chosen, dtype=np.float64)
        nearest = np.min(np.hypot(points[:, None, 0] - picked[None, :, 0], points[:, None, 1] - picked[None, :, 1]),
                         axis=1)
    else:
        nearest = np.full(len(points), np.inf)
    out = []
    for _ in range(min(count, len(points))):
        if np.isinf(nearest).all():  # the first star: the point farthest from the middle
            middle = points.mean(axis=0)
            index = int(np.argmax(np.hypot(points[:, 0] - middle[0], points[:, 1] - middle[1])))
        else:
            index = int(np.argmax(nearest))
        out.append(index)
        nearest = np.minimum(nearest, np.hypot(points[:, 0] - points[index, 0], points[:, 1] - points[index, 1]))
    return out


def detail_pixels(image, solid, margin):
    """Pixels well inside the shape where its colour changes sharply: eyes, stripes, seams."""
    colour = image[..., :3]
    change = np.zeros(solid.shape)  # across two pixels, as the drawing's edges are smoothed
    change[:, 1:-1] = np.abs(colour[:, 2:] - colour[:, :-2]).sum(axis=2)
    change[1:-1, :] = np.maximum(change[1:-1, :], np.abs(colour[2:] - colour[:-2]).sum(axis=2))
    inside = solid.copy()
    for _ in range(margin):  # away from the outline by `margin` pixels
        inside[1:] &= inside[:-1].copy()
        inside[:-1] &= inside[1:].copy()
        inside[:, 1:] &= inside[:, :-1].copy()
        inside[:, :-1] &= inside[:, 1:].copy()
    ys, xs = np.nonzero(inside & (change > 0.3))
    return list(zip(ys.tolist(), xs.tolist()))


def plan(image, stars, inner=0):
    """The figure of a thing's mask: lines (lists of star indices, closed) and stars as (x, y) pixels.

    The outline stars come first, in the order they lie along their outline; `inner` more stars sit on
    the thing's colour borders, each joined to the star nearest to it."""
    alpha = image[..., 3]
    paths = outlines(alpha)
    if not paths:
        return [], [], []
    every = [point for path in paths for point in path]
    owner = [(k, i) for k, path in enumerate(paths) for i in range(len(path))]
    picked = _farthest(every, [], stars)
    by_path = {}
    for index in picked:
        k, i = owner[index]
        by_path.setdefault(k, []).append(i)
    points, loops = [], []
    for k in sorted(by_path):
        loop = []
        for i in sorted(by_path[k]):
            loop.append(len(points))
            py, px = paths[k][i]
            points.append((px + 0.5, py + 0.5))
        loops.append(loop)
    spurs = []
    if inner:
        margin = max(3, round(min(alpha.shape) * 0.05))
        inside = detail_pixels(image, alpha >= 0.5, margin)
        chosen = [(p[1], p[0]) for p in points]
        for index in _farthest(inside, chosen, inner):
            py, px = inside[index]
            here = (px + 0.5, py + 0.5)
            nearest = min(range(len(points)), key=lambda j: (math.hypot(points[j][0] - here[0],
                                                                       points[j][1] - here[1]), j))
            spurs.append((nearest, len(points)))
            points.append(here)
            chosen.append((py, px))
    return loops, spurs, points
