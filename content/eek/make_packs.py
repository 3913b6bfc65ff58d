#!/usr/bin/env python3
"""Writes the word-card game's pack manifests from words.json and the game's sheet layouts.

EEK holds the game's common pictures and sounds (EEK/images, EEK/sounds); EEK0 to EEK11 hold one
category each: sixteen cards (the picture above its written word), sixteen spoken words, and the
category's title picture and call. The rectangles below are the ones the game's screens cut.
Run it after changing words.json: python3 content/eek/make_packs.py
"""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
from cells import button, layers, pair  # noqa: E402
from eek.drawings import drawing  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
CONTENT = os.path.dirname(HERE)
BG = [360, 568]  # covers the game's portrait designs, 320x568 and 360x480


def text(rect, words, size, colour="ink", **kw):
    return dict({"rect": rect, "draw": "text", "text": words, "size": size, "colour": colour}, **kw)


def backdrop(seed, season="spring"):
    return {"file": "EEK/images/{}", "size": BG, "draw": "backdrop", "season": season, "seed": seed}


def items_sheet():
    cells = [
        layers([321, 0, 163, 53], {"kind": "ribbon", "text": "Listen!", "hue": "sky", "size": 20},
               {"kind": "thing", "ref": "fluent:ear", "box": [4, 10, 32, 32]}),
        layers([485, 0, 33, 33], {"kind": "thing", "ref": "fluent:red-heart", "box": [3, 3, 27, 27]}),
        layers([518, 0, 33, 33], {"kind": "thing", "ref": "fluent:broken-heart", "box": [3, 3, 27, 27]}),
        {"rect": [321, 53, 55, 55], "draw": "figure", "who": "lumeko", "pose": "idle"},
        {"rect": [376, 53, 55, 55], "draw": "figure", "who": "lumeko", "pose": "happy"},
        {"rect": [431, 53, 55, 55], "draw": "figure", "who": "lumeko", "pose": "sad"},
        # The word board and its end pieces keep to the lower part of their cells: on a 3:4 screen the
        # cells' tops run 9 to 15 points under the top banner, which must leave the board whole.
        layers([320, 108, 20, 78], {"kind": "rect", "colour": "wood_dark", "radius": 6, "box": [0, 8, 20, 70]}),
        layers([340, 108, 20, 78], {"kind": "rect", "colour": "wood", "radius": 6, "box": [0, 8, 20, 70]}),
        layers([360, 108, 287, 77], {"kind": "panel", "colour": "paper", "border": "wood", "box": [0, 12, 287, 63]}),
        layers([647, 108, 45, 77], {"kind": "rect", "colour": "wood_dark", "radius": 8, "box": [0, 6, 45, 71]},
               {"kind": "rect", "colour": "wood", "radius": 6, "box": [5, 11, 35, 61]}),
        layers([320, 186, 84, 84], {"kind": "rect", "colour": "sun", "alpha": 0.45, "radius": 14}),
        layers([404, 186, 93, 93], {"kind": "text", "text": "○", "size": 80, "colour": "red", "bold": True}),
        layers([497, 186, 93, 93], {"kind": "text", "text": "×", "size": 88, "colour": "sky_dark", "bold": True}),
        layers([325, 284, 360, 70], {"kind": "rect", "colour": "berry", "radius": 12, "box": [0, 6, 360, 58]},
               {"kind": "rect", "colour": "paper", "alpha": 0.35, "radius": 10, "box": [60, 14, 260, 42]}),
        # The clock's colon, placed by the play screen between the minute and the second digits (the
        # banner also heads the memorize table, which has no clock), in the digits' white and ink.
        layers([665, 33, 13, 18], *[dot for cy in (4.5, 13.5) for dot in (
            {"kind": "dot", "colour": "ink", "box": [3, cy - 3.5, 7, 7]},
            {"kind": "dot", "colour": "white", "box": [4, cy - 2.5, 5, 5]})]),
    ]
    # The clock's digits fill their cells, so that the two of minutes and the two of seconds, 24 points
    # apart, read as two numbers.
    cells += [text([485 + 18 * d, 33, 18, 18], str(d), 20, "white", outline="ink", outline_width=2) for d in range(10)]
    return {"file": "EEK/images/eek_ma_items.png", "size": [700, 360], "cells": cells}


def dialog_sheet():
    cells = [layers([0, 0, 260, 230], {"kind": "panel", "border": "berry"},
                    {"kind": "text", "text": "ゲームを やめる？", "size": 20, "box": [20, 24, 220, 40]})]
    cells += pair([464, 0, 46, 46], [510, 0, 46, 46], icon="close", hue="berry", shape="circle")
    cells += [button([260, 0, 204, 68], icon="back", label="はい やめる", size=17, hue="peach"),
              button([260, 68, 204, 68], icon="back", label="はい やめる", size=17, hue="peach", state="pressed"),
              button([260, 136, 204, 68], icon="play", label="いいえ つづける", size=17, hue="leaf"),
              button([260, 204, 204, 68], icon="play", label="いいえ つづける", size=17, hue="leaf", state="pressed")]
    # One button leaves the round (through the quit question) and the memorize table: a back arrow.
    cells += pair([0, 230, 49, 50], [50, 230, 49, 50], icon="back", hue="sky", shape="circle")
    return {"file": "EEK/images/eek_ma_dialog_back.png", "size": [560, 280], "cells": cells}


def title_sheet():
    cells = [
        # The art sits in the upper part of its cell: on a 3:4 screen the start button's top comes within
        # 50 points of the cell's bottom edge, and the ribbon must stay clear of it. The first line keeps
        # to the left, clear of the category's title picture above it.
        layers([590, 340, 370, 320], {"kind": "lettering", "text": "えいごで", "size": 34, "box": [36, 80, 150, 46]},
               {"kind": "lettering", "text": "カルタ", "size": 72, "box": [40, 124, 290, 92]},
               {"kind": "ribbon", "text": "English Karuta", "hue": "sky", "size": 17, "box": [75, 220, 220, 42]}),
        layers([753, 660, 42, 28], {"kind": "thing", "ref": "fluent:joker", "box": [7, 0, 28, 28]}),
        layers([320, 808, 237, 202], {"kind": "figure", "who": "tobi", "pose": "happy", "box": [100, 14, 72, 84]}),
        layers([320, 572, 210, 236], {"kind": "figure", "who": "lumeko", "pose": "point", "box": [22, 22, 80, 90]}),
    ]
    cells += pair([590, 790, 50, 50], [640, 790, 50, 50], icon="home", hue="sun", shape="circle")
    cells += pair([590, 840, 148, 30], [590, 870, 148, 30], icon="question", label="あそびかた", hue="sky", size=14)
    return {"file": "EEK/images/eek_tc_title.png", "size": [960, 1010], "cells": cells}


def settings_sheet():
    cells = [layers([0, 0, 260, 180], {"kind": "panel", "border": "sky"},
                    {"kind": "text", "text": "おんがく", "size": 22, "box": [20, 30, 220, 40]},
                    {"kind": "thing", "ref": "fluent:musical-notes", "box": [110, 66, 40, 30]})]
    cells += pair([0, 180, 163, 65], [163, 180, 163, 65], icon="play", label="あそぶ", hue="berry", size=22)
    cells += pair([0, 245, 163, 65], [163, 245, 163, 65], icon="cards", label="おぼえる", hue="leaf", size=22)
    cells += pair([0, 310, 50, 50], [50, 310, 50, 50], icon="settings", hue="sky", shape="circle")
    cells += pair([260, 0, 40, 40], [300, 0, 40, 40], icon="close", hue="berry", shape="circle")
    # The music switch: each half lit (chosen) or dimmed.
    cells += [button([260, 40, 101, 32], icon="ok", label="ON", hue="leaf", size=16),
              button([260, 72, 101, 32], icon="ok", label="ON", hue="leaf", size=16, state="pressed"),
              button([361, 40, 101, 32], icon="ok", label="ON", hue="grey", size=16),
              button([361, 72, 101, 32], icon="ok", label="ON", hue="grey", size=16, state="pressed"),
              button([361, 104, 101, 32], icon="close", label="OFF", hue="berry", size=16),
              button([361, 136, 101, 32], icon="close", label="OFF", hue="berry", size=16, state="pressed"),
              button([260, 104, 101, 32], icon="close", label="OFF", hue="grey", size=16),
              button([260, 136, 101, 32], icon="close", label="OFF", hue="grey", size=16, state="pressed")]
    return {"file": "EEK/images/eek_tc_settei.png", "size": [462, 360], "cells": cells}


def digit_cells(x0, y0):
    # The digits fill their cells: the clear time's two of minutes and two of seconds stand 37 points
    # apart, and read as two numbers only when the figures are wide.
    return [text([x0 + 33 * (d % 5), y0 + 38 * (d // 5), 33, 38], str(d), 40, "berry_dark", outline="white",
                 outline_width=3) for d in range(10)]


def cleared_sheet():
    cells = [
        layers([320, 0, 480, 460], {"kind": "star", "colour": "gold"}),
        layers([320, 460, 320, 450], {"kind": "panel", "border": "sun", "box": [10, 150, 300, 230]},
               {"kind": "lettering", "text": "クリア！", "size": 60, "box": [10, 40, 300, 100]},
               {"kind": "text", "text": "かかった じかん", "size": 16, "box": [20, 170, 280, 30]},
               {"kind": "text", "text": ":", "size": 40, "colour": "berry_dark", "box": [140, 305, 40, 50]}),
        # The character keeps to the middle band of its cells: the cell's place is under the panel, and on
        # a 3:4 screen its top reaches the time digits while its bottom runs 41 points off the screen. The
        # band is the 92 points between the panel's bottom and 5 points above the screen's edge there.
        layers([800, 0, 210, 187], {"kind": "figure", "who": "lumeko", "pose": "happy", "box": [37, 46, 136, 92]}),
        layers([800, 187, 210, 187], {"kind": "figure", "who": "lumeko", "pose": "walk", "box": [37, 46, 136, 92]}),
    ]
    cells += digit_cells(800, 374)
    cells += pair([640, 460, 163, 65], [640, 525, 163, 65], icon="retry", label="もういちど", hue="berry", size=18)
    cells += pair([803, 460, 50, 50], [853, 460, 50, 50], icon="home", hue="sun", shape="circle")
    return {"file": "EEK/images/eek_ma_cleared.png", "size": [1010, 910], "cells": cells}


def gameover_sheet():
    cells = [
        # One character in both frames, turning from side to side.
        {"rect": [640, 0, 278, 163], "draw": "figure", "who": "lumeko", "pose": "sad"},
        {"rect": [640, 163, 278, 163], "draw": "figure", "who": "lumeko", "pose": "sad", "flip": True},
    ]
    cells += pair([641, 326, 163, 65], [641, 391, 163, 65], icon="retry", label="もういちど", hue="berry", size=18)
    cells += pair([803, 326, 50, 50], [853, 326, 50, 50], icon="home", hue="sun", shape="circle")
    return {"file": "EEK/images/eek_ma_gameover.png", "size": [918, 456], "cells": cells}


def common_pack():
    pictures = [
        dict(backdrop(3), file="EEK/images/eek_tc_background.png"),
        dict(backdrop(5, "summer"), file="EEK/images/eek_ma_cleared_bg.png"),
        {"file": "EEK/images/eek_ma_gameover_bg.png", "size": BG, "draw": "compose",
         "layers": [{"kind": "backdrop", "season": "autumn", "seed": 7, "sun": False},
                    {"kind": "text", "text": "ざんねん！", "size": 40, "colour": "berry_dark", "outline": "white",
                     "outline_width": 3, "box": [20, 120, 320, 70]},
                    {"kind": "text", "text": "また やってみよう", "size": 20, "box": [20, 190, 320, 40]}]},
        # The header spans the screen's whole width, 360 points on the widest portrait screen.
        {"file": "EEK/images/eek_ouchi_header.png", "size": [360, 46], "draw": "header", "text": "あそびかた",
         "hue": "sky"},
        {"file": "EEK/images/eek_ouchi_btn_close.png", "pressed": "EEK/images/eek_ouchi_btn_close_on.png",
         "size": [40, 40], "draw": "button", "icon": "close", "hue": "berry", "shape": "circle"},
        {"file": "EEK/images/eek_ouchi_bg.png", "size": [300, 400], "draw": "compose", "layers": [
            {"kind": "panel", "colour": "paper", "border": "wood"},
            {"kind": "text", "text": "えいごを きいて、その カードを さがそう！", "size": 15, "box": [16, 14, 268, 46]},
            {"kind": "thing", "ref": "fluent:ear", "box": [30, 70, 60, 60]},
            {"kind": "bubble", "tail": "left", "text": "apple!", "size": 22, "box": [100, 72, 170, 56]},
            {"kind": "card", "hue": "sky", "box": [40, 150, 70, 88]},
            {"kind": "thing", "ref": "fluent:red-apple", "box": [50, 165, 50, 50]},
            {"kind": "thing", "ref": "fluent:backhand-index-pointing-up", "box": [80, 210, 44, 44]},
            {"kind": "text", "text": "○", "size": 56, "colour": "red", "box": [150, 160, 90, 70]},
            {"kind": "text", "text": "まちがいは 3かいまで。\nヒントも でるよ。", "size": 14, "box": [16, 270, 268, 50]},
            {"kind": "text", "text": "「おぼえる」で ことばを れんしゅうできるよ。", "size": 13, "box": [16, 330, 268, 50]}]},
    ]
    sounds = [
        {"file": "EEK/sounds/eek_se_04.mp3", "effect": "cheer"},
        {"file": "EEK/sounds/eek_tc_titlecall.mp3", "say": "English karuta!", "voice": "lumeko"},
        {"file": "EEK/sounds/eek_buttonclick.mp3", "effect": "button"},
        {"file": "EEK/sounds/eek_ma_theme.mp3", "music": "../kit/music/loop_play.json"},
        {"file": "EEK/sounds/eek_ma_listen.mp3", "say": "Listen!", "voice": "lumeko"},
        {"file": "EEK/sounds/eek_se_05.mp3", "effect": "chime"},
        {"file": "EEK/sounds/eek_se_06.mp3", "effect": "page"},
        {"file": "EEK/sounds/eek_se_01.mp3", "effect": "tap"},
        {"file": "EEK/sounds/eek_se_07.mp3", "effect": "right"},
        {"file": "EEK/sounds/eek_se_02.mp3", "effect": "pop"},
        {"file": "EEK/sounds/eek_se_08.mp3", "effect": "wrong"},
        {"file": "EEK/sounds/eek_ma_stageclear.mp3", "music": "../kit/music/jingle_clear.json"},
        {"file": "EEK/sounds/eek_ma_gameover.mp3", "say": "Oh no! Let's try again.", "voice": "lumeko"},
    ]
    sheets = [items_sheet(), dialog_sheet(), title_sheet(), settings_sheet(), cleared_sheet(), gameover_sheet()]
    return {"kind": "pack", "code": "EEK", "pictures": pictures, "sheets": sheets, "sounds": sounds}


def _placed(layer, box):
    """A layer of a card's picture, its box given inside the picture's box; "drawing" names one of the
    game's own drawings."""
    x, y, w, h = box
    layer = dict(layer)
    if "drawing" in layer:
        layer = dict({"kind": "svg", "svg": drawing(layer.pop("drawing"))}, **layer)
    lx, ly, lw, lh = layer.get("box", [0, 0, w, h])
    layer["box"] = [x + lx, y + ly, lw, lh]
    return layer


def picture_layer(picture, box):
    if isinstance(picture, str):
        return [{"kind": "thing", "ref": picture, "box": box}]
    if "layers" in picture:
        return [_placed(layer, box) for layer in picture["layers"]]
    if "drawing" in picture:
        return [_placed(picture, box)]
    x, y, w, h = box
    swatch = dict(picture)
    ring = swatch.pop("ring", False)
    out = []
    if ring:  # a white swatch needs an edge to be seen on a white card
        out.append({"kind": "rect", "colour": "ink_soft", "radius": swatch.get("radius", 0) + 2,
                    "box": [x - 2, y - 2, w + 4, h + 4]})
    swatch["box"] = box
    out.append(swatch)
    return out


def category_pack(number, category):
    code = f"EEK{number}"
    name = category["name"]
    pictures, sounds = [], []
    for file_name, say, picture in category["words"]:
        pictures.append({"file": f"{code}/images/eek_{name}_card_{file_name}.png", "size": [255, 112], "draw": "compose",
                         "layers": [{"kind": "card", "hue": "sky", "box": [1, 1, 57, 70]}]
                         + picture_layer(picture, [8, 12, 43, 43])
                         + [{"kind": "text", "text": say, "size": 22, "box": [0, 75, 255, 37]}]})
        sounds.append({"file": f"{code}/sounds/eek_{name}_voice_{file_name}.mp3", "say": say, "voice": "narrator"})
    pictures.append({"file": f"{code}/images/eek_{name}_subtitle.png", "size": [185, 140], "draw": "compose", "layers": [
        {"kind": "panel", "colour": "paper", "border": "sun", "box": [2, 2, 150, 120]},
        {"kind": "thing", "ref": category["picture"], "box": [52, 10, 50, 50]},
        # Both names keep inside the panel's dashed stitching, which runs 11 points in from its edge.
        {"kind": "text", "text": category["ja"], "size": 15, "box": [16, 62, 120, 26]},
        {"kind": "text", "text": category["title"], "size": 11, "colour": "ink_soft", "box": [16, 88, 120, 23]}]})
    sounds.append({"file": f"{code}/sounds/eek_{name}_subtitlecall.mp3", "say": category["title"] + "!",
                   "voice": "lumeko"})
    return {"kind": "pack", "code": code, "pictures": pictures, "sounds": sounds}


def write(folder, doc):
    os.makedirs(os.path.join(CONTENT, folder), exist_ok=True)
    with open(os.path.join(CONTENT, folder, "pack.json"), "w", encoding="utf-8") as f:
        json.dump(doc, f, ensure_ascii=False, indent=1)
        f.write("\n")


def main():
    with open(os.path.join(HERE, "words.json"), encoding="utf-8") as f:
        words = json.load(f)
    write("EEK", common_pack())
    for number, category in enumerate(words["categories"]):
        write(f"EEK{number}", category_pack(number, category))


if __name__ == "__main__":
    main()
