#!/usr/bin/env python3
"""Writes the colour-and-item game's pack manifest (content/EPC/pack.json).

Eight things a child knows by shape and nine colours a child tells apart at a glance. Every item
picture is a thing of the vector set whose body colours are toned to the asked colour, keeping its
light and shade; the parts that are not the body (a string, the windows, a handle) are made neutral,
so that no picture shows a second colour that could be the answer. The written hints, the answer
labels and the narrations are made from the same two lists, so they always agree.

The rectangles are the cells the game's screens cut from each sheet. Run it after changing anything
here: python3 content/epc/make_packs.py (the vector set must be installed by a content build first).
"""
import colorsys
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
from cells import button, layers, pair  # noqa: E402
import re

HERE = os.path.dirname(os.path.abspath(__file__))
CONTENT = os.path.dirname(HERE)
REPO = os.path.dirname(CONTENT)
ICONS = os.path.join(REPO, "build", "content-cache", "npm", "node_modules", "@iconify-json", "fluent-emoji-flat",
                     "icons.json")
IMG = "EPC/images/"
SND = "EPC/sounds/"
BG = [360, 568]

# Number n of each list is the game's item or colour n.
COLOURS = [  # word, the colour itself
    ("red", "#e8322e"), ("blue", "#2f6fe8"), ("yellow", "#fcd22a"), ("green", "#2fb84a"), ("orange", "#ff8a1e"),
    ("purple", "#8e44c9"), ("pink", "#ff7ab8"), ("brown", "#8b5a2b"), ("black", "#2e2e2e"),
]
# word, thing, the thing's body colours (toned), its other colours and what they become
ITEMS = [
    ("balloon", "balloon", ["#ca0b4a", "#f8312f", "#ff8687"], {"#3f5fff": "#9b9b9b"}),
    ("car", "automobile", ["#ca0b4a", "#f8312f"], {"#26c9fc": "#e3eef2"}),
    ("T-shirt", "t-shirt", ["#00d26a", "#44911b", "#86d72f", "#c3ef3c"], {}),
    ("cap", "billed-cap", ["#3c378c", "#526ce3", "#6683ff", "#6a8cff", "#8bafff"], {}),
    ("dress", "dress", ["#46a4fb", "#6b438b"], {}),
    ("heart", "red-heart", ["#ca0b4a", "#f37366", "#f8312f"], {}),
    ("star", "star", ["#fcd53f"], {}),
    ("umbrella", "closed-umbrella", ["#8d65c5", "#433b6b"], {"#8c5543": "#9b9b9b"}),
]


def hls(colour):
    return colorsys.rgb_to_hls(*(int(colour[i:i + 2], 16) / 255 for i in (1, 3, 5)))


def hexed(h, l, s):
    return "#" + "".join(f"{round(max(0.0, min(1.0, v)) * 255):02x}" for v in colorsys.hls_to_rgb(h, l, s))


def tone_map(svg, body, others, target):
    """Every body colour becomes the target, lighter or darker by as much as it was against the body's
    middle; the other colours become what `others` says."""
    th, tl, ts = hls(target)
    light = [hls(c)[1] for c in body]
    middle = sum(light) / len(light)
    mapping = dict(others)
    for colour, l in zip(body, light):
        mapping[colour] = hexed(th, max(0.08, min(0.9, tl + (l - middle) * 0.9)), ts)
    found = set(c.lower() for c in re.findall(r"#[0-9a-fA-F]{6}", svg))
    missing = [c for c in list(body) + list(others) if c not in found]
    if missing:
        raise SystemExit(f"the thing has no colours {missing}")
    return mapping


def thing(ref, box, mapping=None):
    item = {"kind": "thing", "ref": "fluent:" + ref, "box": box}
    if mapping:
        item["map"] = mapping
    return item


def text(words, size, box, colour="ink", **kw):
    return dict({"kind": "text", "text": words, "size": size, "colour": colour, "box": box}, **kw)


def figure(pose, box, who="lumeko", flip=False):
    return {"kind": "figure", "who": who, "pose": pose, "box": box, "flip": flip}


def rect(box, colour, radius=0, alpha=1.0):
    return {"kind": "rect", "box": box, "colour": colour, "radius": radius, "alpha": alpha}


def phrase(item, colour):
    return f"{COLOURS[colour - 1][0]} {ITEMS[item - 1][0]}"


# --- the catalogue

def item_sheets(icons):
    sheets = []
    for n, (word, ref, body, others) in enumerate(ITEMS, start=1):
        svg = icons[ref]["body"]
        cells = []
        for c, (_, colour) in enumerate(COLOURS, start=1):
            x, y = 95 * ((c - 1) % 5), 95 * ((c - 1) // 5)
            cells.append(layers([x, y, 95, 95], thing(ref, [8, 8, 79, 79], tone_map(svg, body, others, colour))))
        sheets.append({"file": IMG + f"epc_item_{n}.png", "size": [475, 190], "cells": cells})
    return sheets


def label_sheets():
    sheets = []
    for n in range(1, len(ITEMS) + 1):
        cells = []
        for c, (_, colour) in enumerate(COLOURS, start=1):
            x, y = 302 * ((c - 1) % 3), 55 * ((c - 1) // 3)
            cells.append(layers([x, y, 302, 55], {"kind": "panel", "colour": "paper", "border": "wood", "box": [2, 2, 298, 51]},
                                {"kind": "dot", "colour": colour, "box": [14, 12, 31, 31]},
                                text(phrase(n, c), 26, [50, 6, 240, 43])))
        sheets.append({"file": IMG + f"epc_S_item_{n}.png", "size": [906, 165], "cells": cells})
    return sheets


def word_sheet():
    # A colour's name is read in ink beside a swatch of the colour: yellow on the sign's cream, or any
    # pale colour, would not be read at all if the word itself were written in it.
    cells = []
    for c, (word, colour) in enumerate(COLOURS, start=1):
        x, y = 111 * ((c - 1) % 4), 31 * ((c - 1) // 4)
        cells.append(layers([x, y, 111, 31], {"kind": "dot", "colour": "ink_soft", "box": [5, 5, 21, 21]},
                            {"kind": "dot", "colour": colour, "box": [6.5, 6.5, 18, 18]},
                            text(word, 20, [28, 0, 81, 31], outline="white", outline_width=2)))
    for n, (word, *_rest) in enumerate(ITEMS, start=1):
        x, y = 111 * ((n - 1) % 4), 93 + 31 * ((n - 1) // 4)
        cells.append(layers([x, y, 111, 31], text(word, 21, [2, 0, 107, 31], outline="white", outline_width=3)))
    return {"file": IMG + "epc_keijiban.png", "size": [444, 155], "cells": cells}


# --- the question screen

def play1_sheet():
    def lumeko(x, y, pose, at=106, flip=False, *extra):
        # The cell stands half below the screen and the boxes cover its top: the mascot stands in the
        # band between them, 66 to 153 points from the cell's top.
        return layers([x, y, 312, 240], figure(pose, [at, 68, 96, 84], flip=flip), *extra)

    def friend(x, pose, grab=False):
        items = [rect([62, 0, 6, 232], "wood_dark", radius=3), rect([50, 226, 30, 10], "grey_dark", radius=4)]
        items.append(figure(pose, [25, 236, 80, 79], who="tobi"))
        if grab:
            items.append(rect([20, 300, 90, 8], "grey_dark", radius=4))
        return layers([x, 0, 130, 317 if x == 312 else 315], *items)

    cells = [
        lumeko(0, 0, "idle"), lumeko(0, 240, "walk"),
        lumeko(0, 480, "point", 40, True), lumeko(312, 480, "point"), lumeko(624, 480, "point", 170),
        lumeko(0, 720, "happy"), lumeko(312, 720, "happy", 106, False, thing("sparkles", [196, 62, 30, 30])),
        lumeko(624, 720, "sad"),
        friend(312, "idle"), friend(442, "point", grab=True), friend(572, "sad"),
        layers([807, 0, 130, 50], rect([5, 30, 120, 16], "wood_dark", radius=6), rect([59, 0, 12, 34], "grey_dark")),
        # the sign: its frame, the board behind, and the plate the words sit on. The sign is centred
        # 4.5 points left of a 320-point screen's middle, so its art leaves its cell's first 6 points
        # empty and stays whole on a phone.
        layers([312, 317, 325, 76], rect([6, 0, 318, 76], "wood_dark", radius=14)),
        layers([637, 317, 325, 76], {"kind": "board", "seed": 3, "box": [10, 4, 310, 68]}),
        layers([312, 393, 325, 76], rect([14, 14, 297, 48], "paper", radius=10),
               rect([28, 19, 110, 38], "cream", radius=8), rect([188, 19, 110, 38], "cream", radius=8)),
        layers([702, 0, 105, 105], {"kind": "panel", "colour": "#fff3dc", "border": "peach", "box": [3, 3, 99, 99]}),
        layers([702, 105, 105, 105], {"kind": "panel", "colour": "#ffe0b8", "border": "peach_dark", "box": [3, 3, 99, 99]}),
    ]
    for k in range(1, 6):
        cells.append({"rect": [702 + 30 * k, 210, 30, 22], "draw": "digit", "digit": str(6 - k), "size": 20,
                      "colour": "berry_dark"})
    return {"file": IMG + "epc_play1.png", "size": [962, 960], "cells": cells}


def play2_sheet():
    def sign(x, y, english, japanese, hue, lit):
        # Each language in its own face: set together, the English would take the Japanese face's
        # narrow letters and "Oops!" would read "0ops!".
        words = dict(colour="white", outline=hue + "_dark", outline_width=3)
        return layers([x, y, 325, 76], rect([0, 0, 325, 76], hue + "_dark", radius=14),
                      rect([8, 8, 309, 60], hue if lit else hue + "_dark", radius=10),
                      text(english, 30, [18, 10, 132, 56], **words), text(japanese, 28, [150, 10, 160, 56], **words))
    cells = [
        layers([0, 0, 256, 256], thing("hollow-red-circle", [6, 6, 244, 244])),
        sign(256, 0, "Great!", "せいかい！", "leaf", True), sign(256, 76, "Great!", "せいかい！", "leaf", False),
        sign(581, 0, "Oops!", "ちがうよ", "sky", True), sign(581, 76, "Oops!", "ちがうよ", "sky", False),
        layers([256, 152, 165, 43], {"kind": "ribbon", "text": "Yes!", "hue": "berry", "size": 20, "box": [0, 0, 165, 43]}),
        layers([256, 195, 165, 43], {"kind": "ribbon", "text": "Try again", "hue": "sky", "size": 18, "box": [0, 0, 165, 43]}),
    ]
    return {"file": IMG + "epc_play2.png", "size": [906, 256], "cells": cells}


# --- the top screen

def title_sheet():
    def level(y, h, n, hue):
        return [layers([0, y, 82, h], {"kind": "button", "hue": hue, "shape": "circle", "label": str(n), "label_size": 34,
                                       "box": [2, 2, 78, h - 4]}),
                layers([82, y, 82, h], {"kind": "button", "hue": hue, "shape": "circle", "label": str(n), "label_size": 34,
                                        "state": "pressed", "box": [2, 2, 78, h - 4]})]
    # The mascot's frames stand whole above the screen's bottom edge. The finished layout's frame stands
    # below the level buttons, which come down to 78 points above the edge on a tablet's 3:4 screen.
    cells = [
        layers([321, 0, 212, 203], figure("idle", [56, 20, 100, 100])),
        layers([321, 203, 212, 203], figure("walk", [56, 20, 100, 100])),
        layers([643, 168, 278, 182], figure("happy", [99, 18, 80, 80])),
        layers([643, 350, 210, 170], figure("point", [66, 65, 76, 76])),
        layers([643, 0, 302, 168], {"kind": "panel", "colour": "paper", "border": "wood", "box": [4, 4, 294, 160]},
               {"kind": "lettering", "text": "Colours!", "size": 44, "box": [16, 14, 270, 70]},
               text("いろと もの", 26, [30, 92, 242, 44], colour="peach_dark", outline="white", outline_width=3)),
        # The sign's board fills only the lower 116 points of its cell: on a tablet the board's top then
        # stays under the parents' button, and its ropes rise right of that button.
        layers([533, 0, 110, 434], rect([32, 0, 8, 330], "wood_dark"), rect([72, 0, 8, 330], "wood_dark"),
               {"kind": "board", "seed": 5, "box": [0, 318, 110, 116]},
               thing("artist-palette", [25, 326, 60, 60]),
               text("Let's go!", 16, [6, 392, 98, 32], colour="white", outline="wood_dark", outline_width=2)),
        layers([533, 439, 110, 50], rect([10, 36, 90, 12], "wood_dark", radius=6)),
        layers([420, 456, 42, 28], thing("artist-palette", [8, 1, 26, 26])),
    ]
    cells += level(481, 81, 1, "berry") + level(562, 82, 2, "sun") + level(644, 82, 3, "sky")
    cells += [button([164, 540, 163, 65], icon="play", label="スタート", hue="leaf", shape="pill", size=22),
              button([164, 605, 163, 65], icon="play", label="スタート", hue="leaf", shape="pill", size=22, state="pressed"),
              button([164, 481, 148, 29], label="おうちの かたへ", hue="peach", shape="pill", size=13),
              button([164, 511, 148, 29], label="おうちの かたへ", hue="peach", shape="pill", size=13, state="pressed")]
    cells += pair([321, 406, 49, 50], [371, 406, 49, 50], icon="home", hue="sky", shape="circle")
    cells += pair([321, 456, 49, 50], [371, 456, 49, 50], icon="settings", hue="grape", shape="circle")
    return {"file": IMG + "epc_title.png", "size": [945, 726], "cells": cells}


def background():
    return {"file": IMG + "epc_title_bg.png", "size": BG, "draw": "compose", "layers": [
        {"kind": "backdrop", "season": "summer", "seed": 9, "sun": False, "box": [0, 0, 360, 457]},
        {"kind": "rect", "box": [0, 457, 360, 111], "colour": "ground"},
        {"kind": "rect", "box": [0, 457, 360, 10], "colour": "leaf_dark"},
        # The picture is shown from 44 points below its top to 44 above its bottom on a 3:4 screen, and
        # without its side 20 points on a 9:16 one: the flowers stand inside that, clear of the corner
        # buttons, the blossom just left of the question counter.
        thing("tulip", [84, 486, 26, 30]), thing("blossom", [258, 494, 24, 24])]}


# --- the clear screen

def clear_sheet():
    word = "YOU FOUND THEM!!"
    hues = ["red", "#2f6fe8", "#fcd22a", "#2fb84a", "#ff8a1e", "#8e44c9", "#ff7ab8", "#8b5a2b"]
    cells = []
    # The sign's face is a frame whose lights change colour; the tiles slide in behind its open middle.
    for k in range(3):
        hue = ("sun", "peach", "berry")[k]
        # Like the sign behind it, the face keeps off its cell's first 6 points (a phone's left edge).
        cells.append(layers([324, 76 * k, 325, 76], rect([6, 0, 319, 10], hue, radius=5), rect([6, 66, 319, 10], hue, radius=5),
                            rect([6, 0, 12, 76], hue, radius=5), rect([313, 0, 12, 76], hue, radius=5),
                            *[{"kind": "dot", "colour": "white" if (i + k) % 3 else "gold", "box": [14 + 26 * i, 1, 8, 8]}
                              for i in range(12)]))
    for k, ch in enumerate(word):
        if ch != " ":
            cells.append(layers([324 + 22 * k, 228, 22, 35], rect([1, 1, 20, 33], hues[k % len(hues)], radius=5),
                                text(ch, 20, [1, 1, 20, 33], colour="white")))
    # The jumping mascot stands whole above the bottom edge, its jump clear of the plate above it.
    cells.append(layers([564, 263, 216, 154], figure("happy", [49, 12, 118, 118])))
    # The waving friend's cell stands behind the return button and the sign whatever the screen's
    # shape: on a 9:16 screen the button covers the cell from 121 to 163 points below its top, on a
    # 3:4 one from 165 down, and the sign the cell's upper 76 points. The friend's face lies in the one
    # band that all of them leave free, 76 to 120 points down; its balloon and star beside it.
    cells.append(layers([324, 263, 120, 241], figure("happy", [32, 76, 56, 56], who="tobi"),
                        thing("balloon", [90, 78, 28, 40]), thing("star", [4, 86, 26, 26])))
    cells.append(layers([444, 263, 120, 241], figure("walk", [32, 76, 56, 56], who="tobi"),
                        thing("balloon", [2, 78, 28, 40]), thing("red-heart", [90, 88, 26, 26])))
    cells.append(layers([818, 103, 120, 50], thing("sparkles", [40, 5, 40, 40])))
    # The plate comes to rest just under the again button, whose cell reaches into its upper part on a
    # tablet: its art fills the lower 58 points of its cell, the button's the upper 40 of its own.
    cells.append(layers([649, 0, 315, 103], {"kind": "panel", "colour": "paper", "border": "berry", "box": [3, 45, 309, 58],
                         "stitch": False},
                        # the words keep clear of the frame, whose inner edge lies 7 points inside the panel
                        {"kind": "lettering", "text": "Well done!", "size": 22, "box": [16, 54, 283, 24]},
                        text("5もん ぜんぶ できたね", 11, [24, 78, 267, 14], colour="berry_dark")))
    for col, x in enumerate((649, 731)):
        for row, y in enumerate((103, 135, 167)):
            for size, dx in ((32, 0), (28, 32), (22, 60)):
                cells.append({"rect": [x + dx, y, size, size], "draw": "star",
                              "colour": ("gold", "sun", "peach")[row], "edge": "gold_dark"})
    def end_button(rect, icon, label, hue, state=None):
        face = {"kind": "button", "icon": icon, "label": label, "label_size": 17, "hue": hue, "shape": "pill",
                "box": [0, 0, 163, 42]}
        if state:
            face["state"] = state
        return layers(rect, face)
    cells += [end_button([780, 263, 163, 65], "back", "タイトルへ", "sun"),
              end_button([780, 328, 163, 65], "back", "タイトルへ", "sun", "pressed"),
              end_button([564, 417, 163, 65], "retry", "もう いっかい", "leaf"),
              end_button([727, 417, 163, 65], "retry", "もう いっかい", "leaf", "pressed")]
    return {"file": IMG + "epc_clear.png", "size": [964, 504], "cells": cells}


# --- the dialog, the settings and the parents' page

def dialog_sheet():
    # The yes and no buttons cover the dialog from 60 points below its top; the question stands above
    # them, left of the close button in the top right corner.
    cells = [layers([0, 0, 260, 229], {"kind": "panel", "border": "peach"},
                    thing("artist-palette", [18, 12, 40, 40]),
                    text("ゲームを やめる？", 18, [60, 12, 158, 42]))]
    cells += pair([464, 0, 46, 46], [464, 46, 46, 46], icon="close", hue="berry", shape="circle")
    cells += [button([260, 0, 204, 68], icon="back", label="はい やめる", size=17, hue="peach"),
              button([260, 68, 204, 68], icon="back", label="はい やめる", size=17, hue="peach", state="pressed"),
              button([260, 136, 204, 68], icon="play", label="いいえ つづける", size=17, hue="leaf"),
              button([260, 204, 204, 68], icon="play", label="いいえ つづける", size=17, hue="leaf", state="pressed")]
    # The play screen cuts its pause button from x -1: the button is drawn one point in from the edge.
    cells += [layers([0, 230, 49, 50], {"kind": "button", "icon": "pause", "hue": "sky", "shape": "circle",
                                        "box": [0, 0, 48, 50]}),
              layers([49, 230, 50, 50], {"kind": "button", "icon": "pause", "hue": "sky", "shape": "circle",
                                         "state": "pressed", "box": [1, 0, 48, 50]})]
    return {"file": IMG + "epc_dialog_back.png", "size": [510, 280], "cells": cells}


def settings_sheet():
    cells = [layers([0, 0, 260, 200], {"kind": "panel", "border": "peach"},
                    text("せってい", 22, [40, 10, 180, 32]),
                    thing("musical-notes", [24, 44, 30, 30]),
                    text("ゲームの おんがく", 16, [56, 44, 180, 30]),
                    text("オン", 14, [40, 78, 80, 22]), text("オフ", 14, [140, 78, 80, 22]))]
    cells += pair([260, 0, 40, 40], [300, 0, 40, 40], icon="close", hue="berry", shape="circle")
    cells += [button([260, 45, 101, 32], icon="ok", hue="leaf", shape="pill"),
              button([260, 82, 101, 32], icon="ok", hue="leaf", shape="pill", state="pressed"),
              layers([361, 45, 101, 32], rect([4, 4, 93, 24], "grey", radius=12)),
              button([361, 119, 101, 32], icon="close", hue="berry", shape="pill"),
              button([361, 156, 101, 32], icon="close", hue="berry", shape="pill", state="pressed")]
    return {"file": IMG + "epc_settings.png", "size": [462, 200], "cells": cells}


def parents_pictures():
    o = IMG + "ouchi/"
    return [
        {"file": o + "epc_ouchi_header.png", "size": [360, 46], "draw": "header", "text": "おうちの方へ", "hue": "peach"},
        {"file": o + "epc_ouchi_btn_close.png", "pressed": o + "epc_ouchi_btn_close_on.png", "size": [40, 40],
         "draw": "button", "icon": "close", "hue": "berry", "shape": "circle"},
        # The page shows the picture's top 480 points (a 3:4 screen's height) under the header.
        {"file": o + "epc_ouchi_img1.png", "size": [320, 476], "draw": "compose", "layers": [
            {"kind": "panel", "colour": "paper", "border": "wood", "box": [8, 54, 304, 416]},
            # Every line stands inside the panel's stitched frame, which runs 18 points in from its edges.
            text("英語で聞いた色と物の名前を\n手がかりに、3つの箱から\n正しいものを選ぶゲームです。", 14,
                 [34, 74, 252, 66]),
            thing("balloon", [40, 146, 40, 40]), thing("t-shirt", [86, 146, 40, 40]), thing("star", [132, 146, 40, 40]),
            text("red balloon", 15, [176, 150, 110, 32]),
            text("レベル1は同じ物の色違い、\nレベル2は同じ色の違う物、\nレベル3は色も物も違う3つから\n選びます。", 13,
                 [34, 194, 252, 80]),
            text("答えは2秒ごとに読み上げられ、\n6秒たつと看板に文字でも\n表示されます。", 13, [34, 280, 252, 60]),
            text("8つの物と9つの色があります。", 13, [34, 344, 252, 22]),
            text("red  blue  yellow  green  orange\npurple  pink  brown  black", 13, [34, 366, 252, 40]),
            text("お子さまと一緒に、色の名前を\n声に出して言ってみましょう。", 13, [34, 412, 252, 40])]},
    ]


def pack():
    with open(ICONS, encoding="utf-8") as f:
        icons = json.load(f)["icons"]
    pictures = [background()] + parents_pictures()
    sheets = item_sheets(icons) + label_sheets() + [word_sheet(), play1_sheet(), play2_sheet(), title_sheet(),
                                                     clear_sheet(), dialog_sheet(), settings_sheet()]
    sounds = [
        {"file": SND + "epc_bgm_01.mp3", "music": "music/jingle.json"},
        {"file": SND + "epc_bgm_02.mp3", "music": "music/play.json"},
        {"file": SND + "epc_bgm_03.mp3", "music": "music/fanfare.json"},
        {"file": SND + "epc_se_02.mp3", "effect": "tap"},
        {"file": SND + "epc_se_03.mp3", "effect": "chime"},
        {"file": SND + "epc_se_06.mp3", "effect": "page"},
        {"file": SND + "epc_se_07.mp3", "effect": "wrong"},
        {"file": SND + "epc_se_08.mp3", "effect": "pop"},
        {"file": SND + "epc_se_maru.mp3", "effect": "right"},
        {"file": SND + "epc_buttonclick.mp3", "effect": "button"},
        {"file": SND + "epc_na_title.mp3", "say": "Colours and things!", "voice": "lumeko"},
        {"file": SND + "epc_na_sub_title.mp3", "say": "Let's find the colour!", "voice": "lumeko"},
        {"file": SND + "epc_na_odai_maeoki.mp3", "say": "Can you find it?", "voice": "lumeko"},
    ]
    for n in range(1, len(ITEMS) + 1):
        for c in range(1, len(COLOURS) + 1):
            sounds.append({"file": SND + f"epc_na_item_{n}_{c}.mp3", "say": phrase(n, c) + ".", "voice": "narrator"})
    return {"kind": "pack", "code": "EPC", "pictures": pictures, "sheets": sheets, "sounds": sounds}


def main():
    with open(os.path.join(CONTENT, "EPC", "pack.json"), "w", encoding="utf-8") as f:
        json.dump(pack(), f, ensure_ascii=False, indent=1)
        f.write("\n")


if __name__ == "__main__":
    main()
