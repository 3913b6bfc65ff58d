#!/usr/bin/env python3
"""Writes the search-the-animal game's pack manifest: content/EWTA/pack.json.

The pack holds the background, the game's atlas (mascot, marks, dots and buttons), the pause dialog,
the title board with its tails, the music panel, the parents' page, and for each of the 27 animals a
frame sheet per kind of hiding place (three columns by four rows: rest and tail shake, bark,
displeasure, joy), a word card, its spoken name and its cry. Every cry is an animal's recording from
Debian's tuxpaint-stamps-default (GPL-2, see NOTICE); where the package has no recording of the animal
itself, a near one is shaped by sox (a lion's roar raised and quickened for the leopard, a sea lion's
lowered for the walrus, a gull's cry raised for the hawk, a cuckoo's call lowered into a coo for the
pigeon, a lark's song for the canary), and the chick's peeps are designed. The rectangles are the ones
the game's screens cut from the sheets.
Run it after a change: python3 content/ewta/make_packs.py
"""
import json
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
CONTENT = os.path.dirname(HERE)
sys.path.insert(0, CONTENT)
from cells import pair  # noqa: E402

# The game runs in landscape on the 480 by 320 layout at two pixels a point, as the other landscape
# games: widened to 568 on a long screen, heightened to 360 on a 4:3 one. The background covers both and
# reaches a point past every edge, so that no sliver of the frame shows where a screen's scale rounds.
BG = [570, 362]
# The parents' page: its header spans the widest screen; the page sits under it, clear of the sides of
# the narrowest (480 points wide).
HEADER = [568, 46]
PAGE = [460, 228]
# The word card: the word on a plate along the card's lower edge. The rest of the card is clear, so that
# the found animal standing on the plate shows whole.
CARD = [340, 90]
PLATE_H = 28
STAMPS = "/usr/share/tuxpaint/stamps/animals/"


# A long recording is cut to a cry's length, fading out, so that it ends while its animal still barks.
SHORT = ("trim", "0", "2.4", "fade", "0", "-0", "0.3")


def shaped(path, *sox):
    """A recording with sox effects applied before it is trimmed and levelled."""
    return {"record": STAMPS + path, "sox": list(sox)}


# name, English word, picture, frame size at the sides, at the top (None: not there), cry
ANIMALS = [
    ("ahiru", "duck", "fluent:duck", (230, 220), None, shaped("birds/duck.ogg", *SHORT)),
    ("inu", "dog", "fluent:dog", (183, 169), (155, 230), {"record": STAMPS + "mammals/dogs/dog.ogg"}),
    ("ushi", "cow", "fluent:cow", (303, 173), None, {"record": STAMPS + "mammals/bovines/cow.ogg"}),
    ("uma", "horse", "fluent:horse", (317, 237), None, {"record": STAMPS + "mammals/equines/horse.ogg"}),
    ("karasu", "crow", "noto:black-bird", (228, 203), None, {"record": STAMPS + "birds/crow.ogg"}),
    ("kitsune", "fox", "fluent:fox", (190, 180), (190, 256), {"record": STAMPS + "mammals/dogs/fox.ogg"}),
    ("kuma", "bear", "fluent:bear", (263, 167), None, shaped("mammals/bears/bear.ogg", *SHORT)),
    ("saru", "monkey", "fluent:monkey", (259, 164), None, shaped("mammals/apes/chimp.ogg", *SHORT)),
    ("zou", "elephant", "fluent:elephant", (341, 194), None, {"record": STAMPS + "mammals/elephant.ogg"}),
    ("niwatori", "chicken", "fluent:rooster", (192, 232), None, {"record": STAMPS + "birds/rooster.ogg"}),
    ("neko", "cat", "fluent:cat", (202, 215), (135, 256),
     {"record": "/usr/share/tuxpaint/stamps/seasonal/halloween/blackcat.ogg"}),
    ("nezumi", "mouse", "fluent:mouse", (325, 125), (255, 215), {"record": STAMPS + "mammals/rodents/mouse.ogg"}),
    ("hitsuji", "sheep", "noto:ewe", (225, 194), None, {"record": STAMPS + "mammals/bovines/sheep.ogg"}),
    ("buta", "pig", "fluent:pig", (252, 140), None, {"record": STAMPS + "mammals/pig.ogg"}),
    ("raion", "lion", "fluent:lion", (268, 221), (200, 256), {"record": STAMPS + "mammals/cats/lion.ogg"}),
    ("risu", "squirrel", "fluent:chipmunk", (250, 160), None, {"record": STAMPS + "mammals/rodents/squirrel.ogg"}),
    ("azarashi", "seal", "fluent:seal", (318, 205), None, {"record": STAMPS + "mammals/aquatic/sea_lion.ogg"}),
    ("fukurou", "owl", "fluent:owl", None, (135, 233), {"record": STAMPS + "birds/owl.ogg"}),
    ("rakuda", "camel", "fluent:two-hump-camel", (341, 247), None, shaped("mammals/camel/camel.ogg", *SHORT)),
    ("hyou", "leopard", "fluent:leopard", (324, 220), (291, 256),
     shaped("mammals/cats/lion.ogg", "pitch", "450", "tempo", "1.35")),
    ("tora", "tiger", "fluent:tiger", (335, 244), None, shaped("mammals/cats/tiger.ogg", *SHORT)),
    ("iruka", "dolphin", "fluent:dolphin", (341, 204), "both", shaped("mammals/aquatic/dolphin.ogg", *SHORT)),
    ("taka", "hawk", "noto:eagle", None, (273, 256), shaped("birds/seagull.ogg", "trim", "0", "1.6", "pitch", "500")),
    ("kanaria", "canary", "fluent:bird", (249, 182), None, {"record": STAMPS + "birds/lark.ogg"}),
    ("seiuchi", "walrus", "fluent:seal", (341, 214), None,
     shaped("mammals/aquatic/sea_lion.ogg", "pitch", "-800", "tempo", "0.8")),
    ("hiyoko", "chick", "fluent:hatching-chick", (171, 166), None, {"effect": "chick", "level": "speech"}),
    ("hato", "pigeon", "fluent:dove", (265, 236), None, shaped("birds/cuckoo.ogg", "pitch", "-700", "tempo", "0.8")),
]
# Things of the vector set that already face right; the others face left and are turned.
FACING_RIGHT = set()
# Animals drawn from another animal's thing, recoloured colour by colour (a turn of the colour wheel
# leaves greys grey): the canary is the red bird in yellow with an orange beak and feet (the chick is
# still half in its egg, so the two never look alike); the walrus is the seal in browns with a whiskered
# muzzle and two long tusks over it, drawn in the seal's own units so that they turn and grow with it;
# its frame is the larger, so it is drawn bigger than the seal.
WALRUS = (
    # the tusks, from under the muzzle down over the chest
    '<path d="M5.9 18.2h1.9l-0.6 8.3q-0.35 0.7-0.7 0z" fill="#fffaf0" stroke="#b89f80" stroke-width="0.3" '
    'stroke-linejoin="round"/>'
    '<path d="M9.3 18.2h1.9l-0.6 8.3q-0.35 0.7-0.7 0z" fill="#fffaf0" stroke="#b89f80" stroke-width="0.3" '
    'stroke-linejoin="round"/>'
    # the muzzle's two pads and the nose
    '<ellipse cx="6.6" cy="16.7" rx="2.9" ry="2.3" fill="#e3c39d"/>'
    '<ellipse cx="10.4" cy="16.7" rx="2.9" ry="2.3" fill="#e3c39d"/>'
    '<ellipse cx="8.5" cy="14.9" rx="1.4" ry="0.95" fill="#1c1c1c"/>'
    # whisker roots and whiskers
    '<g fill="#5a3a22"><circle cx="5.6" cy="16.4" r="0.35"/><circle cx="6.9" cy="17.3" r="0.35"/>'
    '<circle cx="5.5" cy="18" r="0.35"/><circle cx="11.4" cy="16.4" r="0.35"/><circle cx="10.1" cy="17.3" r="0.35"/>'
    '<circle cx="11.5" cy="18" r="0.35"/></g>'
    '<g stroke="#4a2f1d" stroke-width="0.3" stroke-linecap="round" fill="none">'
    '<path d="M4.2 16.2l-3 -0.8M4.1 17.2l-3.1 0.1M4.3 18.1l-2.9 1"/>'
    '<path d="M12.8 16.2l3 -0.8M12.9 17.2l3.1 0.1M12.7 18.1l2.9 1"/></g>')
# The pigeon is the dove in a town pigeon's greys, without its olive twig, with a green and purple sheen
# on its neck.
PIGEON_NECK = ('<path d="M9.6 15.2q2.6 -0.6 4.6 1.4q-0.3 2.3 -2.6 2.9q-2.2 -0.9 -2 -4.3z" fill="#5a9c8c"/>'
               '<path d="M10.8 17.6q1.8 -0.2 3.3 0.6q-0.6 1.3 -2 1.4q-1.1 -0.6 -1.3 -2z" fill="#8d69a6"/>')
# The leopard's face is the tiger's in gold: its stripes are painted over in the fur's own colour, following
# the face's outline, and dark spots are set on the forehead and cheeks. The tiger's pale chin under its
# muzzle would read as an open mouth or a mask: the chin is fur, the muzzle a warm cream, and a closed
# mouth is drawn under the nose.
LEOPARD_FUR = "#f2b33d"
LEOPARD_MUZZLE = {"#e1d8ec": LEOPARD_FUR, "#f3eef8": "#fbe6bf", "#cdc4d6": "#c98f3c"}
LEOPARD_FACE = (
    f'<g fill="{LEOPARD_FUR}">'
    '<path d="M8.6 15.3H2.6C2.1 16.5 1.65 17.5 1.65 18.4V22.3C1.65 22.95 1.8 23.56 2.05 24.2H8.6z"/>'
    '<path d="M23.4 15.3H29.4C29.9 16.5 30.35 17.5 30.35 18.4V22.3C30.35 22.95 30.2 23.56 29.95 24.2H23.4z"/>'
    '<path d="M12.2 4.95Q16 3.6 19.8 4.95V10.8H12.2z"/></g>'
    '<g fill="#6b3e1e">'
    + "".join(f'<circle cx="{x}" cy="{y}" r="{r}"/>' for x, y, r in (
        (16, 6.4, 1.0), (13.2, 8.6, 0.9), (18.8, 8.6, 0.9), (16, 10.6, 0.8), (10.2, 10.9, 0.9),
        (21.8, 10.9, 0.9), (8.3, 14.6, 0.8), (23.7, 14.6, 0.8), (5.2, 17.8, 0.9), (26.8, 17.8, 0.9),
        (4.2, 21.3, 0.8), (27.8, 21.3, 0.8), (6.6, 20.3, 0.7), (25.4, 20.3, 0.7)))
    + '</g>'
    '<path d="M16 20.6v1.7M13.4 22.7q1.3 1.5 2.6 0.2q1.3 1.3 2.6-0.2" stroke="#4a2c17" stroke-width="0.6" '
    'stroke-linecap="round" stroke-linejoin="round" fill="none"/>')
# The hawk is the eagle with a hawk's brown head and a rufous tail, a pale barred breast from its throat
# down, and a pale ring that keeps its eye clear on the brown.
HAWK_BROWN = "#9a6640"
HAWK = {
    "map": {"#ffeac8": HAWK_BROWN, "#f4ddbe": "#b0683c", "#cdb099": "#a25c34", "#b59482": "#8f4f2c",
            "#ac8979": "#7e4527"},
    "add": ('<path d="M33 70.5q4.5-2 9.5 1.5q9 5.5 15.5 6.5q4.5 1.5 4.5 7q-1 9.5-9 13q-9-0.5-13.5-10q-3-6.5-7-18z" '
            'fill="#f6ead4"/>'
            '<path d="M38.5 76.5q1.6 1 3.2 0M44 79q1.6 1 3.2 0M50.5 81.5q1.6 1 3.2 0M56 83q1.6 1 3.2 0'
            'M42.5 84q1.6 1 3.2 0M48.5 86.5q1.6 1 3.2 0M55 89q1.6 1 3.2 0M47 92q1.6 1 3.2 0M53 94.5q1.6 1 3.2 0" '
            'stroke="#8a5634" stroke-width="1.2" stroke-linecap="round" fill="none"/>'
            '<circle cx="31.1" cy="60.6" r="3.4" fill="#f6ead4"/>'
            # the eye again, over its ring
            '<path fill="#302f2f" d="M29.01 61.25c.08.66.6 1.97 2.43 1.58c1.52-.32 2.64-2.39 2.15-3.87'
            'c-.4-1.19-1.37-1.44-2.04-1.02s-2.72 1.87-2.54 3.31"/>')}
# The cat and the monkey smile with their mouths shut: a wide open mouth reads as crying out, and the cry
# a child hears may be another animal's. Each open mouth is left out and a smile drawn in its place.
CAT_SMILE = {"drop": [5], "add": ('<path d="M16 21.9v1.3M12.6 22.6q1.7 2.2 3.4 0.6q1.7 1.6 3.4-0.6" '
                                  'stroke="#402a32" stroke-width="0.85" stroke-linecap="round" '
                                  'stroke-linejoin="round" fill="none"/>')}
MONKEY_SMILE = {"drop": [2], "add": ('<path d="M8.55 13.35q1.45 1.15 2.9 0" stroke="#1c1c1c" stroke-width="0.45" '
                                     'stroke-linecap="round" fill="none"/>')}
LOOKS = {
    "hato": {"map": {"#ffffff": "#b7c0cc", "#9b9b9b": "#6c7686", "#44911b": "none"}, "add": PIGEON_NECK},
    "kanaria": {"map": {"#ca0b4a": "#ffd23f", "#f9c23c": "#f08a24"}},
    "seiuchi": {"map": {"#9b9b9b": "#9a6644", "#636363": "#6b4529", "#d3d3d3": "#d9b48c"}, "add": WALRUS},
    "taka": HAWK,
    "saru": MONKEY_SMILE,
}
# Looks of the top sheets' own pictures.
TOP_LOOKS = {
    "hyou": {"map": {"#ff822d": LEOPARD_FUR, "#ff6723": "#d98b2b", **LEOPARD_MUZZLE}, "add": LEOPARD_FACE},
}
# Looks of a face wherever it is drawn.
FACE_LOOKS = {"fluent:cat-face": CAT_SMILE}


def img(name):
    return f"EWTA/images/{name}"


def snd(name):
    return f"EWTA/sounds/{name}"


# Each frame of a sheet moves the animal: (dx, dy, width, height) as fractions of the frame, and what
# is drawn around it.
FRAMES = {
    (0, 0): (0.0, 0.0, 1.0, 1.0, None),      # rest
    (1, 0): (-0.06, 0.0, 1.0, 0.98, None),   # tail shake
    (2, 0): (0.06, 0.0, 1.0, 0.98, None),
    (0, 1): (0.0, -0.04, 1.04, 1.06, "call"),  # bark
    (1, 1): (0.0, -0.08, 1.08, 1.12, "call"),
    (0, 2): (0.0, 0.06, 1.08, 0.88, "sweat"),  # displeasure
    (1, 2): (0.0, 0.1, 1.12, 0.82, "sweat"),
    (0, 3): (0.0, -0.05, 1.0, 1.0, "joy"),   # joy
    (1, 3): (0.0, -0.12, 0.96, 1.04, "joy"),
    (2, 3): (0.0, -0.06, 1.02, 0.98, "joy"),
}


# At the top edge only the lower part of a frame shows: from its bottom up to half its height less the
# peek offset. There each animal shows what a child knows it by, as large as those rows and the frame's
# width allow: its face looking down over the edge, or for the owl and the hawk the whole bird. The rows
# above stay empty; as the found animal the game stands the art itself, not its frame, on the word card.
TOP_ART = {
    "inu": "fluent:dog-face", "kitsune": "fluent:fox", "neko": "fluent:cat-face", "nezumi": "fluent:mouse-face",
    "raion": "fluent:lion", "fukurou": "fluent:owl", "hyou": "fluent:tiger-face", "taka": "noto:eagle",
}
# The peek offsets (the table of the catalogue): at the top how far the frame's middle stands below the
# screen's top edge, at a side how far it stands outside the screen's edge.
TOP_PEEK = {"inu": 20, "kitsune": 10, "neko": 30, "nezumi": -20, "raion": 25, "fukurou": 0, "hyou": 30, "taka": 20}
SIDE_PEEK = {
    "ahiru": 20, "inu": -5, "ushi": 50, "uma": 40, "karasu": 10, "kitsune": -5, "kuma": 60, "saru": 20, "zou": 90,
    "niwatori": -10, "neko": -5, "nezumi": 5, "hitsuji": 40, "buta": 50, "raion": -20, "risu": -10, "azarashi": 30,
    "rakuda": 40, "hyou": 0, "tora": 20, "iruka": 30, "kanaria": 0, "seiuchi": 30, "hiyoko": 0, "hato": 0,
}
# The share of a thing's square that its art fills: from the top, to the bottom, from the left and to the
# right (as measured on the vector set's drawings), so that the art itself, not its square, is placed.
# Most of the set's things leave a sixteenth of their square clear on every side.
FILL = {
    "fluent:dog-face": (0.128, 0.938, 0.065, 0.932), "fluent:fox": (0.062, 0.938, 0.062, 0.912),
    "fluent:cat-face": (0.155, 0.938, 0.06, 0.94), "fluent:mouse-face": (0.188, 0.938, 0.062, 0.938),
    "fluent:lion": (0.062, 0.935, 0.062, 0.938), "fluent:owl": (0.062, 0.938, 0.155, 0.845),
    "fluent:tiger-face": (0.092, 0.938, 0.062, 0.938), "noto:eagle": (0.028, 0.97, 0.05, 0.943),
    "fluent:cow": (0.109, 0.938, 0.062, 0.938), "noto:black-bird": (0.164, 0.928, 0.043, 0.953),
    "fluent:bear": (0.156, 0.93, 0.062, 0.938), "fluent:monkey": (0.172, 0.938, 0.066, 0.939),
    "fluent:elephant": (0.188, 0.906, 0.062, 0.938), "fluent:rooster": (0.062, 0.938, 0.094, 0.938),
    "fluent:pig": (0.281, 0.938, 0.062, 0.938), "fluent:chipmunk": (0.094, 0.938, 0.062, 0.938),
    "fluent:seal": (0.25, 0.906, 0.062, 0.938), "fluent:leopard": (0.25, 0.938, 0.062, 0.938),
    "fluent:tiger": (0.25, 0.938, 0.062, 0.938), "fluent:bird": (0.062, 0.938, 0.094, 0.934),
    "fluent:hatching-chick": (0.062, 0.951, 0.062, 0.939), "noto:ewe": (0.031, 0.969, 0.029, 0.967),
    "fluent:dolphin": (0.062, 0.938, 0.154, 0.85),
}
FILL_MOST = (0.062, 0.938, 0.062, 0.938)
# Where the art differs from its thing's drawing: the walrus's whiskers reach past the seal's nose.
FILL_OWN = {"seiuchi": (0.25, 0.906, 0.025, 0.938)}
# Room kept between the art and the edges of its frame.
MARGIN = 2
# The mascot's size in its frame.
MASCOT = 112


def fill_of(name, ref, mirror=False):
    """The share of its box that an animal's art fills, once mirrored as it is drawn."""
    top, bottom, left, right = (ref == picture_of(name) and FILL_OWN.get(name)) or FILL.get(ref, FILL_MOST)
    if mirror:
        left, right = 1 - right, 1 - left
    return top, bottom, left, right


def top_box(name, ref, w, h):
    """Where the art of a top sheet sits: filling the rows that peek, down to the frame's bottom, or the
    frame's width where that is the shorter."""
    peek = h / 2 - TOP_PEEK[name]             # rows above the frame's bottom that show at the edge
    top, bottom, left, right = FILL[ref]
    size = min((peek - 2 * MARGIN) / (bottom - top), (w - 2 * MARGIN) / (right - left))
    return w / 2 - size * (left + right) / 2, h - MARGIN - bottom * size, size, size


# Side sheets that show a face rather than the whole animal: a dog and a cat, both tan on four legs,
# would look alike at a side; their faces never do. The mouse's frame is too low for more of it than a
# face to show large.
SIDE_ART = {"inu": "fluent:dog-face", "neko": "fluent:cat-face", "nezumi": "fluent:mouse-face"}
# At a side the screen's edge cuts the animal: this share of its art's width, from its front, shows,
# enough for its face. A face looking out shows both eyes; the fox, whose snout is long, its eye behind
# it; the chick in its egg, whose face is the middle of it, most of its egg; the sheep, whose face is its
# front, a little of its wool besides; the squirrel the bend of its tail over its back.
SIDE_SHOWS = {"inu": 0.7, "kitsune": 0.7, "neko": 0.7, "nezumi": 0.7, "kuma": 0.68, "raion": 0.68, "hiyoko": 0.76,
              "hitsuji": 0.5, "risu": 0.76}
SIDE_SHOWS_MOST = 0.56


def side_box(name, ref, w, h, mirror):
    """A side sheet is drawn for the left edge and mirrored at the right: the animal faces in, as large
    as the frame allows, and stands across the line of the screen's edge so that its front peeks out and
    the rest of it stays behind the edge."""
    line = w / 2 + SIDE_PEEK[name]            # the screen's edge, counted from the frame's outer side
    shows = SIDE_SHOWS.get(name, SIDE_SHOWS_MOST)
    top, bottom, left, right = fill_of(name, ref, mirror)
    size = min((h - 2 * MARGIN) / (bottom - top), (w - 2 * MARGIN) / (right - left),
               (w - line - MARGIN) / shows / (right - left))
    front = line + shows * (right - left) * size
    y = (h - (bottom - top) * size) / 2 - h * 0.04 - top * size  # a little above the middle
    return front - right * size, y, size, size


# The dolphin leaps upright, its beak towards the middle. It has one sheet for every place: at the top the
# rows below the frame's middle show, at a side the inner part of the frame. So it stands in the lower
# inner part, which both show, as tall as those rows allow, and on its card it stands upright. At a side
# the screen's edge hides the back of its curve, so that it comes out from behind the edge.
DOLPHIN = "fluent:dolphin"
DOLPHIN_BEHIND = 0.12


def dolphin_box(w, h):
    """The box the dolphin's art is drawn in: its tail at the frame's bottom, the tip of its fin just
    below the frame's middle, the back of its curve behind the line of a side's edge."""
    top, bottom, left, right = fill_of("iruka", DOLPHIN, True)
    line = w / 2 + SIDE_PEEK["iruka"]         # a side's edge, counted from the frame's outer side
    size = min((h / 2 - 2 * MARGIN) / (bottom - top),
               (w - line - MARGIN) / (1 - DOLPHIN_BEHIND) / (right - left))
    return line - DOLPHIN_BEHIND * (right - left) * size - left * size, h - MARGIN - bottom * size, size, size


def picture_of(name):
    return next(picture for n, _, picture, _, _, _ in ANIMALS if n == name)


def look_of(name, ref, place):
    """What an animal's art is drawn with besides its thing: its own looks on its own picture, a top
    sheet's looks on its top picture, and a face's looks wherever that face is drawn."""
    if ref == picture_of(name):
        return LOOKS.get(name, {})
    if place == "top" and name in TOP_LOOKS:
        return TOP_LOOKS[name]
    return FACE_LOOKS.get(ref, {})


def fitted(box, fill, w, h):
    """A frame's box for the art, shrunk where a show would grow the art past the frame and moved until
    the art lies inside the frame, MARGIN from its edges; and the art's rectangle."""
    x, y, bw, bh = box
    top, bottom, left, right = fill
    sx = min(1, (w - 2 * MARGIN) / ((right - left) * bw))
    sy = min(1, (h - 2 * MARGIN) / ((bottom - top) * bh))
    x, y, bw, bh = x + bw * (1 - sx) / 2, y + bh * (1 - sy) / 2, bw * sx, bh * sy
    ax, ay, aw, ah = x + left * bw, y + top * bh, (right - left) * bw, (bottom - top) * bh
    dx = max(MARGIN - ax, 0) - max(ax + aw - (w - MARGIN), 0)
    dy = max(MARGIN - ay, 0) - max(ay + ah - (h - MARGIN), 0)
    return (x + dx, y + dy, bw, bh), (ax + dx, ay + dy, aw, ah)


def animal_cells(name, picture, w, h, place):
    cells = []
    ref = picture
    mirror = picture not in FACING_RIGHT
    if place == "top":
        ref = TOP_ART[name]
        mirror = False
        box = top_box(name, ref, w, h)
    elif place == "both":
        ref = DOLPHIN
        box = dolphin_box(w, h)
    else:
        ref = SIDE_ART.get(name, picture)
        if ref != picture:
            mirror = False
        box = side_box(name, ref, w, h, mirror)
    fill = fill_of(name, ref, mirror)
    look = look_of(name, ref, place)
    x0, y0, bw0, bh0 = box
    for (c, r), (dx, dy, sw, sh, extra) in FRAMES.items():
        bw, bh = bw0 * sw, bh0 * sh
        shown = (x0 + bw0 / 2 - bw / 2 + dx * bw0, y0 + bh0 / 2 - bh / 2 + dy * bh0, bw, bh)
        (bx, by, bw, bh), (ax, ay, aw, ah) = fitted(shown, fill, w, h)
        thing = {"kind": "thing", "ref": ref, "box": [round(bx, 1), round(by, 1), round(bw, 1), round(bh, 1)]}
        if mirror:
            thing["mirror"] = True
        thing.update(look)
        layers = [thing]
        # the marks stand by the art, not its box, and inside the frame
        if extra == "sweat":
            layers.append({"kind": "dot", "colour": "#6ec6f0",
                           "box": [round(min(ax + aw * 0.82, w - 13), 1), round(max(ay - 4, 1), 1), 12, 16]})
        if extra == "joy":
            layers += [{"kind": "star", "colour": "gold",
                        "box": [round(min(max(x, 1), w - 17), 1), round(min(max(y, 1), h - 17), 1), 16, 16]}
                       for x, y in ((ax - 4, ay + 6), (ax + aw - 12, ay + 2), (ax + aw / 2 - 8, ay - 10))]
        cells.append({"rect": [c * w, r * h, w, h], "draw": "compose", "layers": layers})
    return cells


def animal_sheets():
    sheets = []
    for name, _, picture, side, top, _ in ANIMALS:
        kinds = []
        if top == "both":
            kinds.append((f"ewta_sa_animal_{name}_both.png", side, "both"))
        else:
            if side and top:
                kinds += [(f"ewta_sa_animal_{name}_side.png", side, "side"),
                          (f"ewta_sa_animal_{name}_top.png", top, "top")]
            elif side:
                kinds.append((f"ewta_sa_animal_{name}.png", side, "side"))
            else:
                kinds.append((f"ewta_sa_animal_{name}_top.png", top, "top"))
        for file, (w, h), place in kinds:
            sheets.append({"file": img(file), "size": [3 * w, 4 * h], "cells": animal_cells(name, picture, w, h, place)})
    return sheets


def atlas():
    cells = [
        {"rect": [481, 0, 206, 203], "draw": "compose", "layers": [
            {"kind": "dot", "colour": "#e8443a", "box": [8, 6, 190, 190]},
            {"kind": "dot", "colour": "cream", "box": [40, 38, 126, 126]}]},
        {"rect": [687, 0, 207, 203], "draw": "text", "text": "×", "size": 190, "colour": "#2f6fd6"},
        {"rect": [326, 321, 20, 20], "draw": "dot", "colour": "#b9b2a6"},
        {"rect": [346, 321, 20, 20], "draw": "star", "colour": "gold"},
        {"rect": [876, 203, 111, 69], "draw": "bubble", "text": "!!", "size": 26},
        {"rect": [876, 272, 87, 72], "draw": "button", "hue": "sky", "shape": "circle", "icon": "sound_on"},
    ]
    # The mascot peeks up from the screen's bottom edge, below the replay button that stands over the top
    # of its frame (its upper 36 points): drawn smaller and low in its frame, its sprout and ears clear of
    # the button and its face above the edge; the rest of it is behind the edge.
    poses = ["talk", "happy", "talk", "idle", "point"]
    frames = [(480, 203), (612, 203), (744, 203), (480, 344), (612, 344)]
    for (x, y), pose in zip(frames, poses):
        cells.append({"rect": [x, y, 132, 141], "draw": "compose", "layers": [
            {"kind": "figure", "who": "lumeko", "pose": pose, "box": [10, 37, MASCOT, MASCOT]}]})
    cells += pair([894, 0, 90, 90], [894, 90, 90, 90], icon="next", shape="circle", hue="leaf")
    cells += pair([876, 416, 50, 50], [926, 416, 50, 50], icon="home", shape="circle", hue="sky")
    cells += pair([776, 416, 50, 50], [826, 416, 50, 50], icon="settings", shape="circle", hue="sky")
    cells += pair([0, 321, 163, 65], [0, 386, 163, 65], icon="retry", label="もういちど", size=18, hue="sun")
    cells += pair([163, 321, 163, 65], [163, 386, 163, 65], icon="back", label="タイトル", size=18, hue="leaf")
    return {"file": img("ewta_sa_background.png"), "size": [990, 490], "cells": cells}


def dialog():
    cells = [{"rect": [0, 0, 260, 229], "draw": "compose", "layers": [
        {"kind": "panel"},
        # the question stands above the yes button, clear of the close button at the top right
        {"kind": "text", "text": "ゲームを やめますか？", "size": 18, "box": [16, 14, 200, 44]}]}]
    cells += pair([464, 0, 46, 46], [464, 46, 46, 46], icon="close", shape="circle", hue="berry")
    cells += pair([260, 0, 204, 68], [260, 68, 204, 68], label="はい", size=24, hue="leaf")
    cells += pair([260, 136, 204, 68], [260, 204, 204, 68], label="いいえ", size=24, hue="berry")
    cells += pair([0, 230, 49, 50], [50, 230, 49, 50], icon="pause", shape="circle", hue="sky")
    return {"file": img("ewta_sa_dialog_back.png"), "size": [512, 290], "cells": cells}


def title_board():
    # The board stands inside its cell with room around it: the tails behind it and the figure over its
    # top edge stick out into that room. Its top edge sits low enough in the cell that the figure behind
    # it shows its whole head.
    # Each tail is drawn in the part of its cell that the board and the start button leave in view: the
    # grey one, whose cell lies mostly behind the board's lower right corner, hangs out below it.
    tails = [([355, 0, 76, 53], "#b5651d", "left", None), ([355, 53, 100, 71], "#f28c28", "left", None),
             ([355, 124, 73, 81], "#8a8a8a", "right", (22, 44, 51, 37)),
             ([355, 205, 68, 69], "#f2c641", "right", None), ([355, 274, 68, 61], "#5a3a22", "right", None)]
    cells = [{"rect": [0, 0, 355, 240], "draw": "compose", "layers": [
        {"kind": "board", "seed": 3, "box": [44, 52, 267, 156]},
        {"kind": "text", "text": "このどうぶつ なあに？", "size": 21, "colour": "white", "outline": "ink",
         "box": [52, 70, 251, 56]},
        {"kind": "lettering", "text": "Who is hiding?", "size": 20, "colour": "cream", "box": [68, 134, 219, 44]}]}]
    for rect, colour, tip, shown in tails:
        # a layer's box is counted from its cell's corner; the tip points away from the board
        x, y, w, h = shown or (0, 0, rect[2], rect[3])
        tuft = h * 0.46
        tuft_x = x + 2 if tip == "left" else x + w - tuft - 2
        cells.append({"rect": rect, "draw": "compose", "layers": [
            {"kind": "rect", "colour": colour, "radius": h * 0.16, "box": [x + 4, y + h * 0.34, w - 8, h * 0.32]},
            {"kind": "dot", "colour": colour, "box": [tuft_x, y + h / 2 - tuft / 2, tuft, tuft]},
            {"kind": "dot", "colour": "cream",
             "box": [tuft_x + tuft * 0.2, y + h / 2 - tuft * 0.3, tuft * 0.6, tuft * 0.6]}]})
    cells.append({"rect": [355, 335, 105, 108], "draw": "figure", "who": "lumeko", "pose": "point"})
    cells.append({"rect": [0, 300, 55, 35], "draw": "badge", "text": "ABC", "hue": "red"})
    cells += pair([148, 240, 163, 65], [148, 305, 163, 65], icon="play", label="スタート", size=20, hue="sun")
    cells += pair([0, 240, 148, 30], [0, 270, 148, 30], label="おうちのかたへ", size=13, hue="sky", shape="pill")
    return {"file": img("ewta_tc_title.png"), "size": [460, 445], "cells": cells}


def settings_panel():
    cells = [{"rect": [0, 0, 260, 200], "draw": "compose", "layers": [
        {"kind": "panel"}, {"kind": "text", "text": "おんがく", "size": 22, "box": [30, 30, 200, 50]}]}]
    cells += pair([260, 0, 40, 40], [300, 0, 40, 40], icon="close", shape="circle", hue="berry")
    # the column at 260 is what shows while the music is on: ON lit, OFF dim; the column at 361 the reverse
    cells += pair([260, 45, 101, 32], [260, 82, 101, 32], icon="ok", label="ON", size=18, hue="sun")
    cells += pair([361, 45, 101, 32], [361, 82, 101, 32], icon="ok", label="ON", size=18, hue="grape")
    cells += pair([260, 119, 101, 32], [260, 156, 101, 32], icon="close", label="OFF", size=18, hue="grape")
    cells += pair([361, 119, 101, 32], [361, 156, 101, 32], icon="close", label="OFF", size=18, hue="sun")
    return {"file": img("ewta_tc_settings.png"), "size": [462, 200], "cells": cells}


def pictures():
    return [
        {"file": img("ewta_sa_haikei.png"), "size": BG, "draw": "backdrop", "season": "summer", "seed": 9},
        {"file": img("ewta_ouchi_bg.png"), "size": PAGE, "draw": "compose", "layers": [
            {"kind": "panel"},
            {"kind": "text", "size": 11, "box": [18, 16, 318, 196], "align": "left",
             "text": "どうぶつの なきごえを きいて、 かくれている どうぶつを ひっぱりだす ゲームです。\n"
                     "あたったら えいごの なまえが きこえます。 いっしょに まねして いってみましょう。\n"
                     "ルメコを タップすると もういちど なきごえが きこえます。"},
            {"kind": "thing", "ref": "fluent:dog", "box": [340, 110, 100, 100]},
            {"kind": "thing", "ref": "fluent:lion", "box": [346, 16, 92, 92]}]},
        {"file": img("ewta_ouchi_header.png"), "size": HEADER, "draw": "header", "text": "おうちのかたへ"},
        {"file": img("ewta_ouchi_btn_close.png"), "pressed": img("ewta_ouchi_btn_close_on.png"), "size": [36, 36],
         "draw": "button", "icon": "close", "shape": "circle", "hue": "red"},
    ]


def sounds():
    out = [
        {"file": snd("ewta_buttonclick.mp3"), "effect": "button"},
        {"file": snd("ewta_sa_maru.mp3"), "effect": "right"},
        {"file": snd("ewta_sa_batsu.mp3"), "effect": "wrong"},
        {"file": snd("ewta_sa_theme.mp3"), "music": "../ewta/music/theme.json"},
        {"file": snd("ewta_tc_jingle.mp3"), "music": "../ewta/music/jingle.json"},
        {"file": snd("ewta_tc_titlecall.mp3"), "say": "What animal is hiding?", "voice": "lumeko"},
    ]
    for name, _, _, _, _, cry in ANIMALS:
        entry = {"file": snd(f"ewta_sa_animal_{name}.mp3")}
        entry.update({k: v for k, v in cry.items()})
        if "say" in entry:
            entry.setdefault("voice", "narrator")
        out.append(entry)
    return out


def word_plate(word):
    w, h = CARD
    box = [24, h - PLATE_H - 1, w - 48, PLATE_H]
    return {"draw": "compose", "layers": [
        {"kind": "rect", "colour": "#8a5a2b", "radius": PLATE_H / 2, "box": box},
        {"kind": "rect", "colour": "cream", "radius": PLATE_H / 2 - 3,
         "box": [box[0] + 3, box[1] + 3, box[2] - 6, box[3] - 6]},
        {"kind": "text", "text": word, "size": 21, "colour": "ink", "box": [box[0] + 8, box[1] + 2, box[2] - 16, box[3] - 4]}]}


def words():
    return {"picture": "EWTA/images/ewta_sa_word_{name}.png", "sound": "EWTA/sounds/ewta_sa_narration_{name}.mp3",
            "size": CARD, "voice": "narrator",
            "list": [{"word": word, "name": name, "card": word_plate(word),
                      "picture": dict({"kind": "thing", "ref": picture}, **LOOKS[name]) if name in LOOKS else picture}
                     for name, word, picture, _, _, _ in ANIMALS]}


def main():
    pack = {"kind": "pack", "code": "EWTA", "pictures": pictures(),
            "sheets": [atlas(), dialog(), title_board(), settings_panel()] + animal_sheets(),
            "sounds": sounds(), "words": words()}
    with open(os.path.join(CONTENT, "EWTA", "pack.json"), "w", encoding="utf-8") as f:
        json.dump(pack, f, ensure_ascii=False, indent=1)
        f.write("\n")


if __name__ == "__main__":
    main()
