#!/usr/bin/env python3
"""Writes the picture-book reader's pack manifests from stories.json and the reader's sheet layouts.

EPS holds the reader's common pictures and sounds (the frame, the doors, the dialogs, the effects);
EPS0 to EPS18 hold one story each: the title page, eight pages with their subtitle strips, the
closing picture, the parents' picture and the narration of every page. The rectangles below are the
ones the reader's screens cut.
Run it after changing stories.json: python3 content/eps/make_packs.py
"""
import json
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
from cells import button, layers, pair  # noqa: E402

sys.path.insert(0, os.path.join(os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__)))),
                                "tools", "content"))
from lumeko_content.draw.palette import COLOURS  # noqa: E402
from lumeko_content.draw.poses import POSES, face_box  # noqa: E402

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from drawings import DRAWINGS  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
CONTENT = os.path.dirname(HERE)
PAGE = [480, 320]
STRIP_TOP = 330
STRIP = {1: 38, 2: 71}
THING_SCALE = 1.5  # things are listed at a small size and drawn larger, around the same centre
# The parents' page is read by grown-ups: ordinary written Japanese, its lines broken between phrases.
# The story's title stands above it in the English lettering, so the text speaks of "this book" rather
# than set the title in the Japanese face, whose Latin letters are narrow and hard to read.
PARENTS = ("この絵本は、やさしい英語で読む\n8ページのお話です。\n絵を見ながら一緒に聞いて、\n"
           "好きな言葉をまねして言ってみましょう。")


def frame_ring(x, y, w, h, t, colour):
    return [{"kind": "rect", "colour": colour, "box": b} for b in
            ([x, y, w, t], [x, y + h - t, w, t], [x, y, t, h], [x + w - t, y, t, h])]


# The ending's stamp lies under the right door, at its lower left, and slides 50 points left across the
# seam to be pressed, then back. The shut doors hold a slot for it, the stamp's own height, round at both
# ends, framed in gold and cut through both doors: the closing picture's ground shows through it, so that
# the stamp's whole ring is seen both where it rests and where it is pressed over the seam. Where its round ends are centred on the doors (the rest on the right
# door, the press on the left one, each from its door's seam) and their radius, in points:
STAMP_REST, STAMP_PRESS, STAMP_ROW, STAMP_RADIUS = 37, 13, 274, 42
PALETTE_HEX = {**COLOURS, "panel": "#c98b3f"}  # the door's panels are a shade of their own


def _slot(radius, end, towards):
    """The slot's outline grown by radius: a round end centred at x = end, running straight off the door
    on the side of towards (-1 left, 1 right)."""
    top, bottom = STAMP_ROW - radius, STAMP_ROW + radius
    far = end + towards * 400
    sweep = 1 if towards < 0 else 0
    return f"M{far} {top} H{end} A{radius} {radius} 0 0 {sweep} {end} {bottom} H{far} Z"


def _rounded(x, y, w, h, r):
    return (f"M{x + r} {y} H{x + w - r} A{r} {r} 0 0 1 {x + w} {y + r} V{y + h - r} A{r} {r} 0 0 1 {x + w - r} "
            f"{y + h} H{x + r} A{r} {r} 0 0 1 {x} {y + h - r} V{y + r} A{r} {r} 0 0 1 {x + r} {y} Z")


def _slot_frame(end, towards):
    """The gold ring round the slot and its dark rim, as SVG paths."""
    ring = f'<path fill-rule="evenodd" fill="{PALETTE_HEX["wood_dark"]}" d="{_slot(STAMP_RADIUS + 6, end, towards)} {_slot(STAMP_RADIUS + 4, end, towards)}"/>'
    return ring + (f'<path fill-rule="evenodd" fill="{PALETTE_HEX["gold"]}" '
                   f'd="{_slot(STAMP_RADIUS + 4, end, towards)} {_slot(STAMP_RADIUS, end, towards)}"/>')


def _door_svg(width, body):
    """A door picture as SVG, nothing of it drawn beyond the door."""
    return (f'<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 {width} 320" width="{width}" height="320">'
            f'<clipPath id="door"><rect width="{width}" height="320"/></clipPath><g clip-path="url(#door)">'
            + body + "</g></svg>")


def shut_door(width, left):
    """A shut door with its part of the stamp's slot cut through every layer, down to the page."""
    c = PALETTE_HEX
    end, towards = (width - STAMP_PRESS, 1) if left else (STAMP_REST, -1)
    masks = "".join(f'<mask id="cut{grow}" maskUnits="userSpaceOnUse" x="0" y="0" width="{width}" height="320">'
                    f'<rect width="{width}" height="320" fill="white"/>'
                    f'<path d="{_slot(STAMP_RADIUS + grow, end, towards)}" fill="black"/></mask>'
                    for grow in (0, 6, 12))
    knob = width - 20 if left else 20
    body = (f'<defs>{masks}</defs>'
            f'<path fill="{c["wood_dark"]}" mask="url(#cut0)" d="{_rounded(0, 0, width, 320, 10)}"/>'
            f'<path fill="{c["wood"]}" mask="url(#cut6)" d="{_rounded(6, 6, width - 12, 308, 8)}"/>'
            f'<path fill="{c["panel"]}" d="{_rounded(20, 24, width - 40, 120, 6)}"/>'
            f'<path fill="{c["panel"]}" mask="url(#cut12)" d="{_rounded(20, 170, width - 40, 120, 6)}"/>'
            + _slot_frame(end, towards) + f'<circle cx="{knob}" cy="156" r="6" fill="{c["gold"]}"/>')
    return [{"kind": "svg", "svg": _door_svg(width, body), "box": [0, 0, width, 320]}]


def door(width, open_by, left, second=False):
    """One door picture 320 high: the panel shrinks towards its hinge as the door opens."""
    panel = max(0, width - open_by)
    if panel <= 0:
        return []
    if open_by == 0:
        shut = shut_door(width, left)
        if second:
            shut.append({"kind": "thing", "ref": "fluent:sparkles", "box": [100, 130, 40, 40]})
        return shut
    x = 0 if left else width - panel
    hinge = [{"kind": "rect", "colour": "wood_dark", "radius": 10, "box": [x, 0, panel, 320]},
             {"kind": "rect", "colour": "wood", "radius": 8, "box": [x + 6, 6, panel - 12, 308]}]
    if panel > 60:
        hinge += [{"kind": "rect", "colour": "#c98b3f", "radius": 6, "box": [x + 20, 24, panel - 40, 120]},
                  {"kind": "rect", "colour": "#c98b3f", "radius": 6, "box": [x + 20, 170, panel - 40, 120]}]
        knob_x = x + panel - 26 if left else x + 14
        hinge.append({"kind": "dot", "colour": "gold", "box": [knob_x, 150, 12, 12]})
    if second and panel > 60:
        hinge.append({"kind": "thing", "ref": "fluent:sparkles", "box": [x + panel / 2 - 20, 130, 40, 40]})
    return hinge


def door_strip(file, left):
    cells = []
    widths = [240, 240 if not left else 239, 239 if left else 240, 239 if left else 240, 239 if left else 240]
    xs = [0, 240, 480 if left else 481, 720 if left else 721, 960 if left else 961]
    for i, (x, w) in enumerate(zip(xs, widths)):
        opened = [0, 0, 90, 170, 240][i]
        items = door(w, opened, left, second=(i == 1))
        cells.append(layers([x, 0, w, 320], *items) if items else layers([x, 0, w, 320],
                                                                          {"kind": "rect", "colour": "wood",
                                                                           "alpha": 0.0, "box": [0, 0, 1, 1]}))
    return {"file": "EPS/images/" + file, "size": [1201, 320], "cells": cells}


# The swipe finger: a hand pointing left that the frame slides across the page's right half while the
# child has not turned the page. It passes over the picture, so it is drawn as an outline round a pale,
# see-through glove: what lies under it still shows, and the dark line with its white rim reads on a
# light sky and on a dark night alike.
FINGER_CELL = [806, 100, 67, 58]
FINGER_ART = [2, 2, 63, 54]  # the hand's box in its cell
FINGER_SVG = (
    '<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 64 56" width="64" height="56">'
    '<defs><path id="hand" d="M31 13 L11 13 A5.5 5.5 0 0 0 11 24 L27 24 A3.8 3.8 0 0 0 27 31.5 A3.8 3.8 0 0 0 27 39 '
    'A3.8 3.8 0 0 0 29 46 L45 46 Q53 46 54 39 L60 39 L60 16 L54 16 Q51 10 43 10 L36 10 Q33 10 31 13 Z"/></defs>'
    '<use href="#hand" fill="none" stroke="white" stroke-width="6" stroke-linejoin="round" opacity="0.85"/>'
    '<use href="#hand" fill="#fff3b0" fill-opacity="0.3" stroke="#5b3a1e" stroke-width="2.4" '
    'stroke-linejoin="round"/>'
    '<path d="M27 24 Q36 25 41 29 M27 31.5 L33 31.5 M27 39 L33 39 M54 16 L54 39" fill="none" stroke="#5b3a1e" '
    'stroke-width="1.6" stroke-linecap="round"/>'
    '</svg>')
# Where the frame shows the finger, from the page's centre with y upward, and how far it slides.
FINGER_AT = (120, 20)
FINGER_SLIDE = -50


def finger_path():
    """The box of the page picture (x, y, w, h from its top left) that the finger's hand sweeps."""
    cx = PAGE[0] / 2 + FINGER_AT[0] - FINGER_CELL[2] / 2
    cy = PAGE[1] / 2 - FINGER_AT[1] - FINGER_CELL[3] / 2
    ax, ay, aw, ah = FINGER_ART
    return [cx + ax + min(0, FINGER_SLIDE), cy + ay, aw + abs(FINGER_SLIDE), ah]


def common_pack():
    frame_sheet = {"file": "EPS/images/eps_frame_item.png", "size": [910, 460], "cells": [
        layers([0, 0, 480, 320], *frame_ring(0, 0, 480, 320, 8, "wood_dark"), *frame_ring(8, 8, 464, 304, 3, "gold")),
        *pair([481, 0, 163, 65], [644, 0, 163, 65], icon="book", label="よむ", hue="leaf", shape="pill", size=24),
        *pair([806, 0, 50, 50], [856, 0, 50, 50], icon="home", hue="sky", shape="circle"),
        *pair([806, 50, 50, 50], [856, 50, 50, 50], icon="settings", hue="grape", shape="circle"),
        *pair([481, 65, 148, 30], [629, 65, 148, 30], label="おうちの かたへ", hue="peach", shape="pill", size=13),
        layers([481, 95, 296, 55], {"kind": "ribbon", "text": "えほんを よもう", "hue": "berry", "size": 22}),
        layers(FINGER_CELL, {"kind": "svg", "svg": FINGER_SVG, "box": FINGER_ART}),
        *pair([481, 150, 50, 50], [531, 150, 50, 50], icon="pause", hue="sun", shape="circle"),
        *pair([580, 150, 50, 50], [630, 150, 50, 50], icon="sound_on", hue="sky", shape="circle"),
        {"rect": [680, 150, 18, 18], "draw": "dot", "colour": "berry"},
        {"rect": [698, 150, 18, 18], "draw": "dot", "colour": "#d8cbb8"},
        layers([326, 320, 88, 80], {"kind": "stamp", "text": "END", "hue": "red", "size": 14,
                                    "box": [10, 8, 68, 64]}),
        layers([414, 320, 88, 80], {"kind": "stamp", "text": "END", "hue": "red", "size": 16,
                                    "box": [4, 2, 80, 76]}),
        *pair([502, 321, 163, 65], [502, 386, 163, 65], icon="retry", label="もういちど", hue="leaf", size=17,
              shape="pill"),
    ]}
    # The overlay: a wooden table round the book, open where the page and the buttons lie.
    # It covers the widest and the tallest visible area the reader is given (16:9 at 320 points high on
    # a long phone, 480 by 360 on a 4:3 tablet) and no more, so that nothing spills into a letterbox bar.
    overlay = {"file": "EPS/images/eps_play_bg.png", "size": [569, 360], "draw": "compose", "layers": [
        {"kind": "rect", "colour": "#b9834f", "box": [0, 0, 569, 20]},
        {"kind": "rect", "colour": "#b9834f", "box": [0, 340, 569, 20]},
        {"kind": "rect", "colour": "#b9834f", "box": [0, 20, 44.5, 320]},
        {"kind": "rect", "colour": "#b9834f", "box": [524.5, 20, 44.5, 320]},
        *frame_ring(40.5, 16, 488, 328, 4, "wood_dark"),
    ]}
    config = {"file": "EPS/images/eps_frame_config.png", "size": [462, 260], "cells": [
        layers([0, 0, 260, 260], {"kind": "panel", "colour": "cream", "border": "wood"},
               {"kind": "text", "text": "せってい", "size": 20, "colour": "wood_dark", "box": [40, 10, 180, 34]},
               # each row's name sits just over its switch, with a picture of what it switches
               *[layer for y, ref, name in ((56, "speaking-head", "よみきかせ"), (116, "musical-note", "おんがく"),
                                           (176, "input-latin-letters", "じまく"))
                 for layer in ({"kind": "thing", "ref": "fluent:" + ref, "box": [31, y, 22, 22]},
                               {"kind": "text", "text": name, "size": 14, "box": [58, y, 172, 23],
                                "align": "left"})]),
        *pair([260, 0, 40, 40], [300, 0, 40, 40], icon="close", hue="berry", shape="circle"),
    ]}
    # A switch that is on shows ON lit (a tap turns it off); a switch that is off shows OFF lit.
    for y, lit in ((45, "ON"), (82, "ON"), (119, "OFF"), (156, "OFF")):
        pressed = y in (82, 156)
        on_hue, off_hue = ("leaf", "grey") if lit == "ON" else ("grey", "berry")
        config["cells"].append(layers(
            [260, y, 202, 32],
            {"kind": "button", "hue": on_hue, "shape": "pill", "icon": "ok", "label": "ON", "label_size": 15,
             "state": "pressed" if pressed and lit == "OFF" else "normal", "box": [0, 0, 100, 32]},
            {"kind": "button", "hue": off_hue, "shape": "pill", "icon": "close", "label": "OFF", "label_size": 15,
             "state": "pressed" if pressed and lit == "ON" else "normal", "box": [102, 0, 100, 32]}))
    dialog = {"file": "EPS/images/eps_dialog_back.png", "size": [424, 304], "cells": [
        # The yes button covers the dialog from 55 points below its top: the question stands above it,
        # left of the close button, and a shut book under the no button says what yes does.
        layers([0, 0, 260, 260], {"kind": "panel", "colour": "cream", "border": "wood"},
               {"kind": "text", "text": "えほんを とじる？", "size": 20, "box": [20, 12, 196, 40]},
               {"kind": "thing", "ref": "fluent:closed-book", "box": [114, 209, 32, 32]}),
        *pair([260, 0, 40, 40], [300, 0, 40, 40], icon="close", hue="berry", shape="circle"),
        *pair([260, 40, 164, 66], [260, 106, 164, 66], label="はい", hue="leaf", shape="pill", size=24),
        *pair([260, 172, 164, 66], [260, 238, 164, 66], label="いいえ", hue="sky", shape="pill", size=24),
    ]}
    pictures = [
        overlay,
        {"file": "EPS/images/eps_ouchi_header.png", "size": [320, 46], "draw": "header", "text": "おうちの方へ",
         "hue": "peach"},
        # The close button's centre is 20 points from the screen's corner: the art keeps a margin inside its
        # cell so that it does not touch the edges.
        {"file": "EPS/images/eps_ouchi_btn_close.png", "pressed": "EPS/images/eps_ouchi_btn_close_on.png",
         "size": [40, 40], "draw": "compose", "layers": [
             {"kind": "button", "icon": "close", "hue": "berry", "shape": "circle", "box": [4, 4, 32, 32]}]},
    ]
    sheets = [frame_sheet, door_strip("eps_frame_door_l.png", True), door_strip("eps_frame_door_r.png", False),
              config, dialog]
    sounds = [
        {"file": "EPS/sounds/eps_theme.mp3", "music": "../kit/music/loop_play.json"},
        {"file": "EPS/sounds/eps_jingle.mp3", "music": "../kit/music/jingle_clear.json"},
        {"file": "EPS/sounds/eps_buttonclick.mp3", "effect": "button"},
        {"file": "EPS/sounds/eps_se_01.mp3", "effect": "tap"},
        {"file": "EPS/sounds/eps_se_02.mp3", "effect": "chime"},
        {"file": "EPS/sounds/eps_se_03.mp3", "effect": "chime"},
        {"file": "EPS/sounds/eps_se_04.mp3", "effect": "pop"},
        {"file": "EPS/sounds/eps_se_05.mp3", "effect": "page"},
        {"file": "EPS/sounds/eps_se_06.mp3", "effect": "tap"},
        {"file": "EPS/sounds/eps_se_07.mp3", "effect": "pop"},
        {"file": "EPS/sounds/eps_se_08.mp3", "effect": "chime"},
        {"file": "EPS/sounds/eps_se_09.mp3", "effect": "tap"},
        {"file": "EPS/sounds/eps_se_10.mp3", "effect": "cheer"},
    ]
    return {"kind": "pack", "code": "EPS", "pictures": pictures, "sheets": sheets, "sounds": sounds}


# A page's picture lies under its subtitle strip, whose bottom edge is this many points above the page's
# bottom; the strip covers a band that grows upward with its line count. The cast stands where its faces
# stay clear of that band: the more lines, the higher the ground.
PAGE_BOTTOM_TO_STRIP = 65
STAGE_FEET = {0: 250, 1: 238, 2: 205}  # feet of the cast by the page's subtitle lines (0: no strip)
FIGURE_FEET = 129  # a figure's feet lie this far below the top of its 120 × 135 box
NAMED = "*"  # marks what a page's sentence names: it must stand clear of the strip


def band(lines):
    """The rows (top, bottom) of the page picture that the strip covers, or None without a strip."""
    if not lines:
        return None
    bottom = PAGE[1] - PAGE_BOTTOM_TO_STRIP
    return bottom - STRIP[lines], bottom


def scenery(bg, seed, sun=True, feet=STAGE_FEET[0]):
    """The backdrop, its ground or floor just under the cast's feet."""
    if bg == "room":
        return {"kind": "room", "box": [0, 0, 480, 320], "floor_at": (feet - 20) / PAGE[1]}
    return {"kind": "backdrop", "season": bg, "seed": seed, "sun": sun, "box": [0, 0, 480, 320],
            "horizon": (feet - 14) / PAGE[1] - 0.12}


def _place(where):
    """x,y,... with a "<" at the end to face left; a "~" and a number turns the colours round the wheel."""
    mirror = where.endswith("<")
    where = where.rstrip("<")
    where, _, hue = where.partition("~")
    return [float(v) for v in where.split(",")], mirror, float(hue or 0)


def cast_layer(entry, feet=STAGE_FEET[0]):
    """who:pose@x[,feet[,turn]][<]: a figure standing at x with its feet at that height, turned so many degrees."""
    who_pose, where = entry.split("@")
    values, flip, _ = _place(where)
    x, feet, turn = (values + [feet, 0][len(values) - 1:])[:3]
    who, pose = who_pose.split(":")
    layer = {"kind": "figure", "who": who, "pose": pose, "flip": flip, "box": [x - 60, feet - FIGURE_FEET, 120, 135]}
    if turn:
        layer["turn"] = turn
    return layer


# Where each figure's arms hang from and how long they are, in its 100 x 100 frame: Lumeko's paws and
# Tobi's wing tips end this far from the shoulders, turned out by the pose's arm angles.
SHOULDERS = {"lumeko": ((24, 64), (76, 64), 14), "tobi": ((25, 58), (75, 58), 21)}


def hands(layer):
    """The page points of a figure layer's two hands (its left arm's, its right's), as the figure draws them:
    the pose's arm angles, then its bob and tilt, its mirroring, its fitting into the box and its turn."""
    pose = POSES[layer["pose"]]
    x, y, w, h = layer["box"]
    side = min(w, h)
    tilt = math.radians(pose["tilt"])
    left, right, length = SHOULDERS[layer["who"]]
    points = []
    for (sx, sy), angle, out in ((left, pose["arms"][0], -1), (right, pose["arms"][1], 1)):
        a = math.radians(angle)
        u, v = sx + out * math.sin(a) * length, sy + math.cos(a) * length + pose["bob"]
        du, dv = u - 50, v - 92
        u, v = 50 + du * math.cos(tilt) - dv * math.sin(tilt), 92 + du * math.sin(tilt) + dv * math.cos(tilt)
        if layer["flip"]:
            u = 100 - u
        px, py = x + (w - side) / 2 + u * side / 100, y + (h - side) + v * side / 100
        turn = math.radians(layer.get("turn", 0))
        if turn:
            mx, my = x + w / 2, y + h / 2
            px, py = (mx + (px - mx) * math.cos(turn) - (py - my) * math.sin(turn),
                      my + (px - mx) * math.sin(turn) + (py - my) * math.cos(turn))
        points.append((px, py))
    return points


def held(story, code, n, ref):
    """Whether each thing on page n whose entry starts with ref is in a friend's hand: a hand lies in
    its box. A thing that the sentence has someone eat, hold or use is drawn in a hand, not beside one."""
    page = story["pages"][n - 1]
    feet = STAGE_FEET[page_lines(page)]
    figures = [cast_layer(entry, feet) for entry in page.get("cast", [])]
    boxes = [layer["box"] for key in ("behind", "things") for item in page.get(key, [])
             if item.lstrip(NAMED).startswith(ref) for layer in item_layers(item.lstrip(NAMED), feet)]
    return bool(boxes) and all(any(bx <= px <= bx + bw and by <= py <= by + bh
                                   for figure in figures for px, py in hands(figure)) for bx, by, bw, bh in boxes)


def thing_layer(entry):
    """set:name@x,y,size[,turn][<][~hue]: a thing round its centre, mirrored, turned or recoloured."""
    ref, where = entry.rsplit("@", 1)
    values, mirror, hue = _place(where)
    x, y, s = values[:3]
    s *= THING_SCALE
    layer = {"kind": "thing", "ref": ref, "box": [x - s / 2, y - s / 2, s, s]}
    if len(values) > 3:
        layer["turn"] = values[3]
    if mirror:
        layer["mirror"] = True
    if hue:
        layer["hue_turn"] = hue
    return layer


def drawing_layer(entry):
    """draw:name@x,y,size[,turn][<]: one of the books' own drawings, placed as a thing is."""
    name, where = entry[len("draw:"):].split("@", 1)
    if name not in DRAWINGS:
        raise ValueError(f"no drawing {name} (known: {', '.join(sorted(DRAWINGS))})")
    layer = thing_layer("fluent:" + name + "@" + where)
    del layer["ref"]
    svg = DRAWINGS[name]
    if layer.pop("mirror", False):  # the drawings are on a 32-unit grid
        head, _, body = svg.partition(">")
        svg = head + '><g transform="translate(32 0) scale(-1 1)">' + body.replace("</svg>", "</g></svg>")
    layer.update(kind="svg", svg=svg)
    return layer


# A dandelion in flower stands low among its leaves; its stalk grows tall only when it has gone to seed.
DANDELION_TALL = {"flower": 1.25, "seeds": 1.7}  # height of its box to its width


def plant_layer(entry):
    """dandelion:flower|seeds@x,foot,size[,gone][<]: a dandelion standing at x, its head size points
    across; gone takes that share of the seeds away on the side it faces. seed@x,y,size: one flying seed."""
    kind, where = entry.split("@")
    values, mirror, _ = _place(where)
    if kind == "seed":
        x, y, s = values
        return {"kind": "dandelion_seed", "box": [x - s / 2, y - s / 2, s, s]}
    x, foot, s = values[:3]
    width = s / 0.6
    stage = kind.split(":")[1]
    tall = width * DANDELION_TALL[stage]
    layer = {"kind": "dandelion", "stage": stage, "box": [x - width / 2, foot - tall, width, tall]}
    if len(values) > 3:
        layer.update(gone=values[3], wind=-1 if mirror else 1)
    return layer


def head_box(layer):
    """What a page names of a layer: a dandelion's head, any other layer's whole box."""
    x, y, w, h = layer["box"]
    if layer["kind"] == "dandelion":
        return [x + w * 0.2, y, w * 0.6, w * 0.6 + 2]
    return [x, y, w, h]


def shape_layers(entry, feet=STAGE_FEET[0]):
    """Plain shapes where the sets have no such thing: rect:colour@x,y,w,h (from the top left),
    dot:colour@x,y,w[,h] (round its centre), line:colour@x1,y1,x2,y2[,width] (a string or a stick) and
    table@x,y,width, a wooden table whose top is at y and whose legs stand on the floor."""
    kind, where = entry.split("@")
    values, _, _ = _place(where)
    if kind == "table":
        x, y, w = values
        legs = feet - y
        return [{"kind": "rect", "colour": "wood_dark", "radius": 2, "box": [x - w / 2 + 10, y, 10, legs]},
                {"kind": "rect", "colour": "wood_dark", "radius": 2, "box": [x + w / 2 - 20, y, 10, legs]},
                {"kind": "rect", "colour": "wood", "radius": 4, "box": [x - w / 2, y - 4, w, 12]},
                {"kind": "rect", "colour": "wood_dark", "radius": 2, "box": [x - w / 2, y + 6, w, 3]}]
    shape, colour = kind.split(":")
    if shape == "dot":
        x, y, w, h = (values + values[2:])[:4]
        return [{"kind": "dot", "colour": colour, "box": [x - w / 2, y - h / 2, w, h]}]
    if shape == "line":
        x1, y1, x2, y2, width = (values + [2])[:5]
        length = math.hypot(x2 - x1, y2 - y1)
        return [{"kind": "rect", "colour": colour, "radius": width / 2, "turn": math.degrees(math.atan2(y2 - y1, x2 - x1)),
                 "box": [(x1 + x2 - length) / 2, (y1 + y2 - width) / 2, length, width]}]
    x, y, w, h = values
    return [{"kind": "rect", "colour": colour, "radius": 3, "box": [x, y, w, h]}]


def bubble_layer(entry):
    """bubble:left|right@x,y,w,h=words: a speech bubble from the top left, its tail to the speaker's side."""
    kind, where = entry.split("@", 1)
    where, _, words = where.partition("=")
    x, y, w, h = (float(v) for v in where.split(","))
    return {"kind": "bubble", "tail": kind.split(":")[1], "text": words, "size": 13, "box": [x, y, w, h]}


def item_layers(item, feet):
    if item.startswith("bubble:"):
        return [bubble_layer(item)]
    if item.startswith(("fluent:", "noto:")):
        return [thing_layer(item)]
    if item.startswith("draw:"):
        return [drawing_layer(item)]
    if item.startswith(("rect:", "dot:", "line:", "table@")):
        return shape_layers(item, feet)
    if item.startswith(("dandelion:", "seed@")):
        return [plant_layer(item)]
    return [cast_layer(item, feet)]


def staged(items, bg, seed, sun=True, lines=0):
    """The layers of a scene and what must stand clear of the strip: (layers, faces, named, hidden), where
    faces and named are lists of (label, box) and hidden lists (item, face) where an item drawn later
    covers a face. Things listed before the cast stand behind it; those after, in front; an item marked
    with a star is one the page's sentence names."""
    feet = STAGE_FEET[lines]
    out, faces, named, hidden = [scenery(bg, seed, sun, feet)], [], [], []
    for item in items:
        mark = item.startswith(NAMED)
        item = item.lstrip(NAMED)
        layers = item_layers(item, feet)
        out.extend(layers)
        for layer in layers:  # what is drawn over a face, beyond a hat's brim or a wing's bandage, hides it
            hidden.extend((item, who) for who, face in faces
                          if _shared(layer["box"], face) > FACE_COVER * face[2] * face[3])
        if mark:  # of a table, what is named is its top
            named.extend((item, head_box(layer)) for layer in (layers[2:3] if item.startswith("table@") else layers))
        if layers[0]["kind"] == "figure":
            figure = layers[0]
            faces.append((item, face_box(figure["who"], figure["pose"], figure["box"], figure["flip"],
                                         figure.get("turn", 0))))
    return out, faces, named, hidden


def scene_layers(items, bg, seed, sun=True, lines=0):
    return staged(items, bg, seed, sun, lines)[0]


def subtitle(page):
    say = page["say"]
    # A page told in two parts shows each part on its own line.
    return "\n".join(say) if isinstance(say, list) else say


def page_lines(page):
    return 2 if "\n" in subtitle(page) else 1


def page_scene(story, code, n):
    """Page n (1 to 8) of a story: (layers, faces, named, hidden) as staged for its strip."""
    page = story["pages"][n - 1]
    return staged(page.get("behind", []) + page.get("cast", []) + page.get("things", []), page.get("bg", story["bg"]),
                  code * 10 + n, page.get("sun", True), page_lines(page))


FACE_COVER = 0.15  # the share of a face that something drawn over it may hide


def _shared(a, b):
    """The area that two boxes (x, y, w, h) share."""
    w = min(a[0] + a[2], b[0] + b[2]) - max(a[0], b[0])
    h = min(a[1] + a[3], b[1] + b[3]) - max(a[1], b[1])
    return max(0, w) * max(0, h)


MIN_NAMED = 24  # what a sentence names is drawn at least this large (the root of its box's area, in points)


def _overlap(a, b):
    return a[0] < b[0] + b[2] and b[0] < a[0] + a[2] and a[1] < b[1] + b[3] and b[1] < a[1] + a[3]


# What the frame lays over a page while it is read, as boxes of the page picture: its pause and replay
# buttons in the lower corners and the row of page dots between them.
PAGE_CONTROLS = {"pause button": [5, 265, 50, 50], "replay button": [425, 265, 50, 50],
                 "page dots": [133, 282, 214, 18]}
CUT_SHARE = 0.3  # of a thing's box, what the art's own margin leaves empty: that much may lie under the strip


def under_strip(box, strip):
    """The share of a box's height that the strip covers."""
    x, y, w, h = box
    return max(0.0, min(y + h, strip[1] + strip[3]) - max(y, strip[1])) / h


FINGER_FACE = 0.05  # of a face's box, what the finger's slide may cross: its rim, not an eye
FINGER_MIDDLE = 0.15  # of the middle of a named thing's box, what the slide may cross: a thing is told by its middle


def _middle(box):
    """The middle of a box: half its width and half its height, about its centre."""
    x, y, w, h = box
    return [x + w / 4, y + h / 4, w / 2, h / 2]


def under_finger(faces, named):
    """What the swipe finger would pass over while the page waits to be turned: a face that its path
    covers beyond the face's rim, or a thing the sentence names that lies largely under it. The
    hand is see-through, so the edge of a thing may lie under it; its middle may not."""
    path = finger_path()
    found = [f"the swipe finger passes over the face of {label}" for label, box in faces
             if _shared(box, path) > FINGER_FACE * box[2] * box[3]]
    found += [f"the swipe finger passes over {label}" for label, box in named
              if _shared(box, path) > CUT_SHARE * box[2] * box[3]
              or _shared(_middle(box), path) > FINGER_MIDDLE * box[2] * box[3] / 4]
    return found


def clashes(story, code, n):
    """What keeps page n from being read with its strip on: faces or named things under the strip, the
    frame's controls or the swipe finger's path, outside the picture, too small, or named things over a face; and things in
    front of the cast that the strip cuts in two or the controls cover, which the child sees as pieces.
    A thing wholly under the strip is only seen with the subtitles off. Empty when the page reads."""
    page = story["pages"][n - 1]
    _, faces, named, hidden = page_scene(story, code, n)
    top, bottom = band(page_lines(page))
    strip = [0, top, PAGE[0], bottom - top]
    inside = lambda b: b[0] >= 0 and b[1] >= 0 and b[0] + b[2] <= PAGE[0] and b[1] + b[3] <= PAGE[1]
    covering = lambda b: [name for name, control in PAGE_CONTROLS.items() if _overlap(b, control)]  # noqa: E731
    found = []
    for label, box in faces:
        if _overlap(box, strip) or not inside(box):
            found.append(f"the face of {label} is not clear of the strip's rows {top}-{bottom}")
        found.extend(f"the {name} covers the face of {label}" for name in covering(box))
    for label, box in named:
        if _overlap(box, strip) or box[1] < 0:
            found.append(f"{label} is not clear of the strip's rows {top}-{bottom}")
        found.extend(f"the {name} covers {label}" for name in covering(box))
        if not label.startswith("line:") and math.sqrt(box[2] * box[3]) < MIN_NAMED:
            found.append(f"{label} is smaller than {MIN_NAMED} points")
        found.extend(f"{label} covers the face of {who}" for who, face in faces if _overlap(box, face))
    found.extend(f"{item} hides the face of {who}" for item, who in hidden)
    found.extend(under_finger(faces, named))
    feet = STAGE_FEET[page_lines(page)]
    for item in page.get("things", []):
        for layer in item_layers(item.lstrip(NAMED), feet):
            if layer["kind"] not in ("thing", "svg", "bubble", "dandelion_seed"):
                continue
            share = under_strip(layer["box"], strip)
            if share >= 1:
                continue
            if share > CUT_SHARE:
                found.append(f"{item} is cut by the strip ({share:.0%} of it under it)")
            found.extend(f"the {name} covers {item}" for name in covering(layer["box"]))
    return [f"{story['name']} page {n}: {what}" for what in found]


# Where the frame puts the title page's controls, as boxes of the page picture (x, y, w, h): start, home,
# settings, for parents and the title banner. The cover keeps the friends' faces out from under them.
TITLE_CONTROLS = {"start": [158.5, 191.5, 163, 65], "home": [5, 265, 50, 50], "settings": [425, 265, 50, 50],
                  "for parents": [26, 17, 148, 30], "banner": [92, 260.5, 296, 55]}


def cover_clashes(story, code):
    """What of a story's title page one of its controls would cover: a face or a thing of the cover."""
    layers, faces, _, hidden = staged(story["cover"], story["bg"], code + 1)
    found = [f"{story['name']} title: {item} hides the face of {who}" for item, who in hidden]
    for who, face in faces:
        found.extend(f"{story['name']} title: the {name} button covers the face of {who}"
                     for name, box in TITLE_CONTROLS.items() if _overlap(face, box))
    for layer in layers[1:]:
        if layer["kind"] != "figure":
            found.extend(f"{story['name']} title: the {name} button covers a {layer['kind']} "
                         f"{layer.get('ref', '')}" for name, box in TITLE_CONTROLS.items()
                         if _overlap(layer["box"], box))
    return found


def story_pack(code, story):
    name = story["name"]
    folder = f"EPS{code}"
    img = lambda n: f"{folder}/images/eps_{name}_page_{n:02d}.png"
    snd = lambda n, part=None: (f"{folder}/sounds/eps_{name}_voice_{n:02d}" +
                                (f"_{part}" if part else "") + ".mp3")
    bg = story["bg"]
    pictures = [{"file": img(0), "size": PAGE, "draw": "compose", "layers": [
        *scene_layers(story["cover"], bg, code + 1),
        {"kind": "lettering", "text": story["title"], "size": 40 if len(story["title"]) < 14 else 30,
         "box": [20, 40, 440, 60]}]}]
    sounds = [{"file": snd(0), "say": story["title"].replace("!", "."), "voice": "narrator"}]
    for n, page in enumerate(story["pages"], start=1):
        text = subtitle(page)
        lines = page_lines(page)
        strip_h = STRIP[lines]
        size = [480, STRIP_TOP + strip_h]
        pictures.append({"file": img(n), "size": size, "draw": "compose", "layers": [
            *page_scene(story, code, n)[0],
            {"kind": "rect", "colour": "paper", "radius": 8, "box": [0, STRIP_TOP, 480, strip_h]},
            {"kind": "text", "text": text, "size": 19, "colour": "ink", "box": [12, STRIP_TOP + 2, 456, strip_h - 4]},
        ], "contact": {"size": size, "crop": [0, 0, *PAGE],
                       "over": [[[0, STRIP_TOP, 480, strip_h], [0, band(lines)[0]]]]}})
        say = page["say"]
        if isinstance(say, list):
            for part, words in enumerate(say, start=1):
                sounds.append({"file": snd(n, part), "say": words.replace("\n", " "), "voice": "narrator"})
        else:
            sounds.append({"file": snd(n), "say": say.replace("\n", " "), "voice": "narrator"})
    # The closing picture: the friends on the story's ground. The stamp is pressed on that ground at its lower
    # middle, seen through the shut doors' slot; nothing waits there for it, since the picture lies open a
    # while before the doors shut, and an empty card would read as something missing.
    pictures.append({"file": img(9), "size": PAGE, "draw": "compose", "layers": [
        *scene_layers(["lumeko:happy@120", "tobi:happy@390<"], bg, code + 50),
        {"kind": "lettering", "text": "The End", "size": 44, "box": [80, 40, 320, 64]}]})
    pictures.append({"file": f"{folder}/images/eps_ouchi_bg_{name}.png", "size": [460, 250], "draw": "compose",
                     "layers": [
                         {"kind": "panel", "colour": "paper", "border": "wood"},
                         {"kind": "text", "text": story["title"], "size": 22, "colour": "berry_dark",
                          "box": [20, 14, 420, 34]},
                         {"kind": "text", "text": story.get("parents") or PARENTS.format(title=story["title"]), "size": 14, "box": [24, 54, 412, 110]},
                         {"kind": "text", "text": "“" + subtitle(story["pages"][0]).replace("\n", " ") + "”",
                          "size": 15, "colour": "leaf_dark", "box": [24, 172, 412, 56]}]})
    return {"kind": "pack", "code": folder, "pictures": pictures, "sounds": sounds}


def load_stories():
    with open(os.path.join(HERE, "stories.json"), encoding="utf-8") as f:
        return json.load(f)["stories"]


def main():
    stories = load_stories()
    faults = [fault for code, story in enumerate(stories) for n in range(1, 9) for fault in clashes(story, code, n)]
    faults += [fault for code, story in enumerate(stories) for fault in cover_clashes(story, code)]
    if faults:
        sys.exit("\n".join(faults))
    packs = {"EPS": common_pack()}
    for code, story in enumerate(stories):
        packs[f"EPS{code}"] = story_pack(code, story)
    for folder, manifest in packs.items():
        os.makedirs(os.path.join(CONTENT, folder), exist_ok=True)
        with open(os.path.join(CONTENT, folder, "pack.json"), "w", encoding="utf-8") as f:
            json.dump(manifest, f, ensure_ascii=False, indent=1)
            f.write("\n")


if __name__ == "__main__":
    main()
