#!/usr/bin/env python3
"""Writes the quiz show's pack manifests from words.json and the show's sheet layouts.

EIST holds the show's stage, curtains, mascot, audience, buttons and every shared sound; EIST0, EIST1
and EIST2 hold categories 0, 1 and 2 (50, 32 and 35 items): one sheet an item (the picture, the word
under test, the item's own word), the word voices (sounds/Question/), the answer voices
(sounds/Answer/, "_ans" before the extension) and the category's title ribbon and title voice.
Run it after changing anything here: python3 content/eist/make_packs.py
"""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
from cells import button, layers, pair  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
CONTENT = os.path.dirname(HERE)
IMG = "EIST/images/"
SND = "EIST/sounds/"
BG = [360, 568]
STAGE_TOP = 90  # points of drape at the top of the stage


def text(words, size, box, colour="ink", **kw):
    return dict({"kind": "text", "text": words, "size": size, "colour": colour, "box": box}, **kw)


def rect(box, colour, alpha=1.0, radius=0):
    return {"kind": "rect", "colour": colour, "alpha": alpha, "radius": radius, "box": box}


def thing(ref, box):
    """A thing of the vector sets by name, or a layer of one ({"ref", "drop", "view"}) given whole."""
    if isinstance(ref, dict):
        return dict(ref, kind="thing", box=box)
    return {"kind": "thing", "ref": ref, "box": box}


def figure(pose, box, flip=False):
    return {"kind": "figure", "who": "lumeko", "pose": pose, "box": box, "flip": flip}


def picture(name, size, *items):
    return {"file": IMG + name, "size": size, "draw": "compose", "layers": list(items)}


# The footlights' lamps, in points of the light strip's cell (320 x 60). The strip lies across the front
# of the stage, and what stands there must stay in sight: the quiz's mascot (x 4 to 99, down to y 52) and
# question board (x 228 on), the title's and the result's mascot (down to y 26) and the microphone stand
# (x 160 to 164). So the lamps sit low and in the middle, either side of the stand.
LAMPS = (106, 128, 182, 204)


def footlights(lit):
    """The stage's footlights: a short rail of four lamps below the item, glowing when lit, dim when
    not."""
    items = []
    if lit:
        items += [rect([x - 10, 26, 36, 26], "#fff3a0", 0.4, 13) for x in LAMPS]
    items.append(rect([100, 46, 126, 6], "#4a3d63", 0.9, 3))
    items += [rect([x, 33, 16, 14], "#fff3a0" if lit else "#8c80a6", 1.0, 7) for x in LAMPS]
    return items


def stage(wall, floor, glow):
    """The stage: a wall, a wooden floor from the middle down, and a soft glow where the light falls."""
    return [rect([0, 0, 360, 568], wall), rect([0, 330, 360, 238], floor),
            rect([0, 326, 360, 8], "wood_dark"),
            rect([60, 140, 240, 240], glow, 0.35, 120)]


def drape_sides():
    items = []
    for x in (0, 330):
        items += [rect([x, 0, 30, 568], "red_dark"), rect([x + 8, 0, 6, 568], "red", 0.8),
                  rect([x + 20, 0, 4, 568], "red", 0.6)]
    return items


def valance(height=STAGE_TOP):
    """The drape along the top of the stage; the quiz keeps it low, so the sign board below shows."""
    items = [rect([0, 0, 360, height], "red_dark"), rect([0, height - 10, 360, 10], "gold")]
    for k in range(9):
        items.append({"kind": "dot", "colour": "red", "box": [k * 40 - 2, height - 26, 44, 30]})
    return items


def curtain_sheet():
    cells = []
    for x in (0, 270):
        items = [rect([0, 0, 270, 422], "red")]
        for k in range(6):
            items.append(rect([12 + k * 44, 0, 14, 422], "red_dark", 0.55))
        items.append(rect([0, 404, 270, 18], "gold"))
        cells.append(layers([x, 0, 270, 422], *items))
    return {"file": IMG + "eist_curtain.png", "size": [540, 422], "cells": cells}


def lumeko_sheet(name, size, cells):
    return {"file": IMG + name, "size": size,
            "cells": [layers([x, y, w, h], figure(pose, [w * 0.1, h * 0.05, w * 0.8, h * 0.92], flip), *extra)
                      for (x, y, w, h, pose, flip, extra) in cells]}


# The audience's faces, in points of its cell (360 x 124, placed 222 below the screen's middle on the
# title and the result show). Home and settings stand in the screen's lower corners and the title's
# start button just above the row; at 3:4 the cell's lowest 44 points lie below the screen. So the faces
# sit between the corner buttons (x 77 to 283 of the cell at every shape) and low enough to stay under
# the start button (y 45 to 80), which leaves them whole and uncovered at 9:16, 9:20 and 3:4.
FACES_X, FACES_W, FACE_TOP, FACE = 77, 206, 45, 34


def audience_sheet(name, faces, hands):
    """Two rows of the audience: heads only, then with their hands up."""
    def row(y, up):
        items = [rect([0, 60, 360, 64], "ink", 0.85)]
        step = (FACES_W - FACE) / (len(faces) - 1)
        for k, face in enumerate(faces):
            x = FACES_X + k * step
            if up and hands:
                items.append(thing(hands, [x + 5, FACE_TOP - 24, 24, 24]))
            items.append(thing(face, [x, FACE_TOP, FACE, FACE]))
        return layers([0, y, 360, 124], *items)
    return {"file": IMG + name, "size": [360, 248], "cells": [row(0, False), row(124, True)]}


def botten_sheet():
    cells = pair([0, 0, 163, 65], [0, 65, 163, 65], icon="play", label="スタート", hue="sun", shape="pill", size=22)
    cells += pair([163, 0, 155, 52], [163, 52, 155, 52], label="○ あってる", hue="leaf", shape="pill", size=19)
    cells += pair([163, 104, 155, 52], [163, 156, 155, 52], label="× ちがう", hue="berry", shape="pill", size=19)
    cells += pair([319, 0, 163, 65], [319, 65, 163, 65], icon="back", label="タイトルへ", hue="sky", shape="pill", size=18)
    cells += pair([0, 130, 50, 50], [50, 130, 50, 50], icon="home", hue="sky", shape="circle")
    cells += pair([0, 180, 50, 50], [50, 180, 50, 50], icon="settings", hue="grape", shape="circle")
    cells += pair([318, 130, 148, 30], [318, 160, 148, 30], label="おうちの かたへ", hue="peach", shape="pill", size=13)
    cells.append(layers([100, 130, 55, 40], thing("fluent:studio-microphone", [14, 4, 30, 32])))
    return {"file": IMG + "eist_botten.png", "size": [482, 230], "cells": cells}


def dialogue_sheet():
    cells = [layers([0, 0, 260, 230], {"kind": "panel", "border": "grape"},
                    text("クイズを やめる？", 20, [20, 24, 220, 40]))]
    cells += pair([464, 0, 46, 46], [510, 0, 46, 46], icon="close", hue="berry", shape="circle")
    cells += [button([260, 0, 204, 68], icon="back", label="はい やめる", size=17, hue="peach"),
              button([260, 68, 204, 68], icon="back", label="はい やめる", size=17, hue="peach", state="pressed"),
              button([260, 136, 204, 68], icon="play", label="いいえ つづける", size=17, hue="leaf"),
              button([260, 204, 204, 68], icon="play", label="いいえ つづける", size=17, hue="leaf", state="pressed")]
    cells += [button([0, 230, 49, 50], icon="pause", hue="sky", shape="circle"),
              button([50, 230, 50, 50], icon="pause", hue="sky", shape="circle", state="pressed")]
    return {"file": IMG + "eist_dialogue.png", "size": [560, 280], "cells": cells}


def mondai_sheet():
    cells = [layers([0, 0, 92, 120], rect([4, 0, 84, 120], "wood", radius=10), rect([10, 6, 72, 108], "wood_light", radius=8),
                    rect([20, 17, 52, 44], "white", radius=6), text("もんだい", 13, [8, 70, 76, 30], colour="wood_dark"))]
    number = {(140, 80): 1, (92, 80): 2, (236, 40): 3, (188, 40): 4, (140, 40): 5, (92, 40): 6, (236, 0): 7,
              (188, 0): 8, (140, 0): 9, (92, 0): 10}
    for (x, y), n in number.items():
        cells.append(layers([x, y, 48, 40], text(str(n), 26, [0, 0, 48, 40], colour="berry_dark")))
    return {"file": IMG + "eist_mondai.png", "size": [284, 120], "cells": cells}


# Where the result show places each score's cell: the cell's centre this many points off the screen's
# centre (the game's score table gives the same offsets; its tests check the sheet against it).
SCORE_CELLS = {100: (0, 0, 0), 90: (0, 100, -20), 80: (0, 200, -20), 70: (0, 300, -20), 60: (193, 0, -20),
               50: (193, 100, -20), 40: (193, 200, -20), 30: (386, 0, -20), 20: (386, 100, -20),
               10: (386, 200, -30), 0: (386, 300, -50)}
DIGIT_W, TEN_W = 33, 48  # the digits' advance at 54 points, and "てん" at 24


def score_sheet():
    """The result's score pictures: each number with a small "てん" after it, drawn so that the cell,
    placed off the centre by its score's offset, shows the score in the middle of the screen."""
    cells, pad = [], 4
    for score, (x, y, offset) in SCORE_CELLS.items():
        number_w = DIGIT_W * len(str(score))
        left = 193 / 2 - offset - (number_w + TEN_W) / 2
        style = {"colour": "berry_dark", "outline": "white", "outline_width": pad, "valign": "bottom"}
        cells.append(layers([x, y, 193, 100],
                            text(str(score), 54, [left - pad, 12, number_w + 2 * pad, 68], align="right", **style),
                            text("てん", 24, [left + number_w - pad, 12, TEN_W + 2 * pad, 68], align="left", **style)))
    return {"file": IMG + "eist_score.png", "size": [579, 400], "cells": cells}


def common_pack():
    pictures = [
        picture("eist_haikei_01.png", BG, rect([0, 0, 360, 568], "#241a3a")),
        picture("eist_haikei_02.png", BG, *stage("#4b3a6e", "#8a6a4a", "#5d4a86")),
        picture("eist_haikei_03.png", BG, *stage("#7b5fb8", "wood", "#ffe9a8")),
        picture("eist_haikei_04.png", BG, rect([0, 0, 360, 568], "#000000")),
        picture("eist_haikei_score.png", BG, *stage("#6a52a8", "wood", "#ffd978"),
                thing("fluent:star", [40, 120, 30, 30]), thing("fluent:star", [290, 150, 26, 26])),
        picture("eist_haikei_score_spotlight.png", BG, {"kind": "dot", "colour": "white", "box": [40, 80, 280, 420]}),
        picture("eist_haikei_under_play.png", [360, 124], rect([0, 0, 360, 124], "wood_dark"),
                rect([0, 0, 360, 12], "gold")),
        picture("eist_curtain_side.png", BG, *drape_sides()),
        picture("eist_curtain_top.png", BG, *valance()),
        picture("eist_curtain_top_play.png", BG, *valance(40)),
        picture("eist_mike.png", [30, 80], rect([13, 30, 4, 46], "grey_dark"), rect([4, 74, 22, 6], "grey_dark", radius=3),
                thing("fluent:microphone", [0, 0, 30, 36])),
        picture("eist_spotlight_maru.png", [128, 128], rect([4, 4, 120, 120], "#fff6c8", 0.55, 60)),
        picture("eist_keijiban.png", [320, 80], {"kind": "board", "seed": 2, "box": [0, 0, 320, 80]}),
        picture("eist_next_question.png", [267, 33], {"kind": "ribbon", "text": "つぎの もんだい", "hue": "sky", "size": 16}),
        picture("eist_last_question.png", [267, 33], {"kind": "ribbon", "text": "さいごの もんだい", "hue": "berry", "size": 16}),
        picture("eist_item_shadow.png", [135, 30], {"kind": "dot", "colour": "shadow", "box": [4, 4, 127, 22]}),
        picture("eist_btn_black.png", [360, 106], rect([0, 0, 360, 106], "ink", 0.55)),
        picture("eist_title.png", [230, 240], {"kind": "lettering", "text": "It's", "size": 44, "box": [0, 10, 230, 60]},
                {"kind": "lettering", "text": "Showtime!", "size": 40, "box": [0, 70, 230, 60]},
                thing("fluent:studio-microphone", [85, 130, 60, 60]),
                # The caption keeps to the left of the mascot, who stands to the title's lower right.
                text("えと ことばの クイズショー", 13, [0, 196, 196, 34], colour="white", outline="grape_dark",
                     outline_width=2)),
        {"file": IMG + "eist_ouchi_header.png", "size": [360, 46], "draw": "header", "text": "おうちの方へ", "hue": "grape"},
        {"file": IMG + "eist_ouchi_btn_close.png", "pressed": IMG + "eist_ouchi_btn_close_on.png", "size": [40, 40],
         "draw": "button", "icon": "close", "hue": "berry", "shape": "circle"},
        # The parents' page is read by grown-ups: ordinary written Japanese, its lines broken between
        # phrases. Every line stands inside the panel's stitched frame, which runs 18 points in from its edge.
        picture("eist_ouchi_bg.png", [300, 400], {"kind": "panel", "colour": "paper", "border": "wood"},
                text("絵を見て、聞こえた英語が\nその絵の言葉かどうかを\n答えるクイズです。", 14, [28, 20, 244, 64]),
                thing("fluent:dog-face", [40, 86, 60, 60]), text("「dog」", 22, [110, 96, 90, 40]),
                text("○", 34, [210, 90, 50, 50], colour="leaf_dark"),
                thing("fluent:dog-face", [40, 160, 60, 60]), text("「cat」", 22, [110, 170, 90, 40]),
                text("×", 34, [210, 164, 50, 50], colour="berry_dark"),
                text("問題は10問です。100点から始まり、\n間違えるたびに10点減ります。", 13, [28, 240, 244, 50]),
                text("言葉は5秒ごとに繰り返され、\nしばらくすると文字も表示されます。", 13, [28, 296, 244, 44]),
                text("音楽は「設定」で消すことができます。", 13, [28, 344, 244, 40])),
    ]
    for k, ref in enumerate(["fluent:party-popper", "fluent:sparkles", "fluent:star", "fluent:glowing-star",
                             "fluent:confetti-ball", "fluent:sparkles"], start=1):
        pictures.append(picture(f"eist_right{k}.png", [320, 200], thing(ref, [40 + 30 * k, 20 + (k % 3) * 20, 90, 90]),
                                thing("fluent:sparkles", [200 - 20 * k, 110 - (k % 2) * 30, 60, 60])))
    sheets = [
        curtain_sheet(), botten_sheet(), dialogue_sheet(), mondai_sheet(), score_sheet(),
        lumeko_sheet("eist_lumeko_play.png", [380, 110], [
            (0, 0, 95, 110, "idle", False, []), (95, 0, 95, 110, "talk", False, []),
            (190, 0, 95, 110, "happy", False, []), (285, 0, 95, 110, "sad", False, [])]),
        lumeko_sheet("eist_lumeko_opning.png", [220, 230], [
            (0, 0, 110, 115, "happy", False, []), (110, 0, 110, 115, "idle", False, []),
            (0, 115, 110, 115, "walk", False, [])]),
        lumeko_sheet("eist_lumeko_score.png", [440, 230], [
            (0, 0, 110, 115, "happy", False, []), (110, 0, 110, 115, "point", False, []),
            (220, 0, 110, 115, "happy", True, []), (330, 0, 110, 115, "point", True, []),
            (0, 115, 110, 115, "idle", False, []), (110, 115, 110, 115, "talk", False, []),
            (220, 115, 110, 115, "sad", False, []), (330, 115, 110, 115, "idle", False, [])]),
        {"file": IMG + "eist_spotlight_sita.png", "size": [320, 120], "cells": [
            layers([0, 0, 320, 60], *footlights(lit=True)),
            layers([0, 60, 320, 60], *footlights(lit=False))]},
        {"file": IMG + "eist_right_wrong.png", "size": [250, 156], "cells": [
            layers([0, 0, 250, 78], rect([4, 4, 242, 70], "white", 0.9, 20),
                   text("○ せいかい！", 30, [8, 8, 234, 62], colour="red", outline="white", outline_width=3)),
            layers([0, 78, 250, 78], rect([4, 4, 242, 70], "white", 0.9, 20),
                   text("× ざんねん", 30, [8, 8, 234, 62], colour="sky_dark", outline="white", outline_width=3))]},
        {"file": IMG + "eist_wrong.png", "size": [960, 400], "cells": [
            layers([x, y, 320, 200], thing("fluent:cloud", [100 + k * 6, 40 + k * 8, 120 - k * 8, 90 - k * 6]),
                   thing("fluent:droplet", [150, 10 + k * 20, 30, 30]))
            for k, (x, y) in enumerate([(0, 0), (320, 0), (640, 0), (0, 200), (320, 200), (640, 200)])]},
        audience_sheet("eist_audience_high.png", ["fluent:star-struck", "fluent:grinning-face-with-big-eyes",
                                                  "fluent:partying-face", "fluent:grinning-squinting-face",
                                                  "fluent:star-struck", "fluent:partying-face"],
                       "fluent:raising-hands"),
        audience_sheet("eist_audience_middle.png", ["fluent:slightly-smiling-face", "fluent:smiling-face",
                                                    "fluent:grinning-face", "fluent:slightly-smiling-face",
                                                    "fluent:smiling-face", "fluent:grinning-face"],
                       "fluent:clapping-hands"),
        audience_sheet("eist_audience_low.png", ["fluent:neutral-face", "fluent:thinking-face",
                                                 "fluent:slightly-frowning-face", "fluent:neutral-face",
                                                 "fluent:thinking-face", "fluent:slightly-frowning-face"], None),
        {"file": IMG + "eist_kamihubuki.png", "size": [150, 15], "cells": [
            layers([15 * k, 0, 15, 15], rect([2, 4, 11, 7], c, radius=2))
            for k, c in enumerate(["red", "sun", "sky", "leaf", "grape", "peach", "berry", "sea", "gold", "white"])]},
        {"file": IMG + "eist_settings.png", "size": [462, 200], "cells": [
            layers([0, 0, 260, 200], {"kind": "panel", "border": "grape"}, text("せってい", 22, [40, 16, 180, 36]),
                   thing("fluent:musical-notes", [30, 64, 34, 34]), text("クイズの おんがく", 16, [66, 64, 170, 34]))]
            + pair([260, 0, 40, 40], [300, 0, 40, 40], icon="close", hue="berry", shape="circle")
            + pair([260, 45, 202, 32], [260, 82, 202, 32], icon="ok", label="おんがく オン", hue="leaf", shape="pill", size=16)
            + pair([260, 119, 202, 32], [260, 156, 202, 32], icon="close", label="おんがく オフ", hue="grey", shape="pill", size=16)},
    ]
    sounds = [
        {"file": SND + "eist_bgm_01.mp3", "music": "music/title.json"},
        {"file": SND + "eist_bgm_02.mp3", "music": "music/quiz.json"},
        {"file": SND + "eist_bgm_03.mp3", "music": "music/result.json"},
        {"file": SND + "eist_buttonclick.mp3", "effect": "button"},
        {"file": SND + "eist_se_01.mp3", "effect": "page"},
        {"file": SND + "eist_se_02.mp3", "effect": "chime"},
        {"file": SND + "eist_se_03.mp3", "effect": "cheer"},
        {"file": SND + "eist_se_04.mp3", "effect": "page"},
        {"file": SND + "eist_se_05.mp3", "effect": "tap"},
        {"file": SND + "eist_se_06.mp3", "effect": "right"},
        {"file": SND + "eist_se_07.mp3", "effect": "wrong"},
        {"file": SND + "eist_se_08.mp3", "effect": "pop"},
        {"file": SND + "eist_se_09.mp3", "effect": "cheer"},
        {"file": SND + "eist_se_10.mp3", "effect": "right"},
        {"file": SND + "eist_se_11.mp3", "effect": "chime"},
        {"file": SND + "eist_title01.mp3", "say": "It's showtime!", "voice": "lumeko"},
        {"file": SND + "eist_title02.mp3", "say": "The picture and word quiz show!", "voice": "lumeko"},
        {"file": SND + "eist_se_next_01.mp3", "say": "Here is the first question!", "voice": "lumeko"},
        {"file": SND + "eist_se_next_02.mp3", "say": "Next question!", "voice": "lumeko"},
        {"file": SND + "eist_se_next_03.mp3", "say": "Here comes the next one!", "voice": "lumeko"},
        {"file": SND + "eist_se_next_04.mp3", "say": "The last question!", "voice": "lumeko"},
        {"file": SND + "eist_se_end_01.mp3", "say": "Thank you! See you next time!", "voice": "lumeko"},
    ]
    for k, say in enumerate(["Right!", "Great!", "Good job!", "Yes!", "Correct!", "Well done!", "Super!",
                             "Excellent!", "Perfect!", "Wonderful!"], start=1):
        sounds.append({"file": SND + f"eist_se_right_{k:02d}.mp3", "say": say, "voice": "lumeko"})
    for k, say in enumerate(["Oops!", "Not quite!", "Oh no!", "Too bad!", "Almost!"], start=1):
        sounds.append({"file": SND + f"eist_se_wrong_{k:02d}.mp3", "say": say, "voice": "lumeko"})
    for score in range(0, 101, 10):
        sounds.append({"file": SND + f"eist_se_score_{score}.mp3", "say": f"You got {score} points!", "voice": "lumeko"})
    return {"kind": "pack", "code": "EIST", "pictures": pictures, "sheets": sheets, "sounds": sounds}


def category_pack(number, category):
    code = f"EIST{number}"
    pictures, sounds = [], []
    for n, _group, word, answer, ref in category["items"]:
        name = f"eist_category{number}_{n:03d}"
        pictures.append({"file": f"{code}/images/eist_category{number}_item_{n:03d}.png", "size": [447, 180],
                         "draw": "compose", "layers": [
                             {"kind": "card", "hue": "sun", "box": [0, 0, 180, 180]},
                             thing(ref, [30, 26, 120, 120]),
                             text(word, 24, [180, 0, 267, 33], colour="ink"),
                             text(word, 40 if len(word) <= 12 else 32, [180, 33, 267, 60], colour="berry_dark",
                                  outline="white", outline_width=3)]})
        sounds.append({"file": f"{code}/sounds/Question/{name}.mp3", "say": word, "voice": "narrator"})
        sounds.append({"file": f"{code}/sounds/Answer/{name}_ans.mp3", "say": answer, "voice": "narrator"})
    # The title's mascot ends its walk at the right of this ribbon, its picture 79 points right of the
    # screen's middle; the ribbon ends short of it (x 4 to 170 of its cell, 75 right of the middle).
    pictures.append({"file": f"{code}/images/eist_category{number}_subtitle.png", "size": [190, 120],
                     "draw": "compose", "layers": [
                         {"kind": "ribbon", "text": category["ja"], "hue": "grape", "size": 12,
                          "box": [4, 40 * number, 166, 40]}]})
    sounds.append({"file": f"{code}/sounds/eist_category{number}_subtitle.mp3", "say": category["title"],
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
    write("EIST", common_pack())
    for number, category in enumerate(words["categories"]):
        write(f"EIST{number}", category_pack(number, category))


if __name__ == "__main__":
    main()
