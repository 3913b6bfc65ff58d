#!/usr/bin/env python3
"""Writes the bubble game's pack manifest (content/EHMB/pack.json).

The rectangles are the cells the game's screens cut from each sheet. The numbers 1 to 100 are spoken
in English words. Run it after changing anything here: python3 content/ehmb/make_packs.py
"""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
from cells import button, layers, pair  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
CONTENT = os.path.dirname(HERE)
IMG = "EHMB/images/"
SND = "EHMB/sounds/"
BG = [360, 568]  # covers the portrait designs 320x568 and 360x480

ONES = ["", "one", "two", "three", "four", "five", "six", "seven", "eight", "nine", "ten", "eleven", "twelve",
        "thirteen", "fourteen", "fifteen", "sixteen", "seventeen", "eighteen", "nineteen"]
TENS = ["", "", "twenty", "thirty", "forty", "fifty", "sixty", "seventy", "eighty", "ninety"]


def number_words(n):
    if n == 100:
        return "one hundred"
    if n < 20:
        return ONES[n]
    return TENS[n // 10] + ("-" + ONES[n % 10] if n % 10 else "")


def text(words, size, box, colour="ink", **kw):
    return dict({"kind": "text", "text": words, "size": size, "colour": colour, "box": box}, **kw)


def figure(pose, box, who="lumeko", flip=False):
    return {"kind": "figure", "who": who, "pose": pose, "box": box, "flip": flip}


def thing(ref, box):
    return {"kind": "thing", "ref": ref, "box": box}


def bubble(box, tint="sky"):
    return {"kind": "soap_bubble", "tint": tint, "box": box}


def bubble_button(rect, label, size, tint, pressed=False):
    """A soap bubble that is a button: its label in the middle; pressed, it is fuller in colour."""
    w, h = rect[2], rect[3]
    d = min(w, h)
    items = [bubble([(w - d) / 2, (h - d) / 2, d, d], tint)]
    if pressed:
        items.append({"kind": "dot", "colour": tint, "box": [(w - d) / 2 + 4, (h - d) / 2 + 4, d - 8, d - 8]})
    items.append(text(label, size, [4, h * 0.2, w - 8, h * 0.6], colour="ink", outline="white", outline_width=3))
    return layers(rect, *items)


def row_button(rect, digits, tint, pressed=False):
    """A bubble that counts in twos: its first numbers in a row, each in a small bubble of its own, so that
    they read as numbers one after another and not as one number."""
    items = bubble_button(rect, "", 1, tint, pressed)["layers"][:-1]
    for k, digit in enumerate(digits):
        x = 12 + 30 * k
        items += [{"kind": "dot", "colour": "white", "box": [x, 52, 26, 26]}, text(digit, 21, [x, 52, 26, 26])]
    items.append(text("…", 22, [100, 50, 24, 30]))
    return layers(rect, *items)


def pill_button(rect, label, size, hue, pressed=False, icon=None):
    return button(rect, icon=icon, label=label, hue=hue, shape="pill", size=size, state="pressed" if pressed else None)


# --- the counting scene's sheets

def lv10_sheet():
    """The mascot at the bottom of the counting scene, 140x125 frames, with the hint marks and the balloon."""
    # The hidden blow spot (38x22 points, 66 points from a frame's left and 19.5 from its top) lies on
    # the mascot's forehead and eyes in every frame: the mascot stands at the top of its frame, its
    # sprout and ears just inside the frame's upper edge (a happy mascot bobs up and stands lower).
    top = {"happy": -1, "walk": -4}

    def frame(x, y, pose, *extra, flip=False):
        return layers([x, y, 140, 125], figure(pose, [40, top.get(pose, -5), 90, 90], flip=flip), *extra)
    cells = [
        frame(0, 0, "idle"), frame(140, 0, "talk"),
        frame(280, 0, "point"), frame(420, 0, "talk"), frame(560, 0, "happy"), frame(700, 0, "talk"),
        frame(840, 0, "point", flip=True), frame(0, 125, "talk"), frame(140, 125, "happy"),
        frame(280, 125, "talk"), frame(420, 125, "point"),
        # The breath the mascot asks for: a puff from its mouth and two small bubbles.
        frame(560, 125, "talk", thing("fluent:dashing-away", [104, 24, 34, 27]), bubble([122, 10, 12, 12]),
              bubble([126, 54, 9, 9])),
        frame(700, 125, "happy", bubble([112, 6, 24, 24])), frame(840, 125, "talk", bubble([106, 2, 32, 32])),
        frame(0, 250, "talk", bubble([112, 20, 22, 22]), bubble([120, 2, 18, 18])),
        frame(140, 250, "talk", bubble([112, 14, 26, 26]), bubble([100, 0, 16, 16])),
        frame(280, 250, "idle"), frame(420, 250, "walk"),
        frame(560, 250, "happy"), frame(700, 250, "happy", thing("fluent:sparkles", [108, 2, 30, 30])),
        # The hint marks at the bottom corners, where the microphone is: a puff of breath with bubbles,
        # and a finger that points down to it.
        layers([0, 375, 91, 98], thing("fluent:dashing-away", [8, 8, 72, 54]), bubble([68, 2, 18, 18]),
               bubble([4, 44, 12, 12]), thing("fluent:backhand-index-pointing-down", [28, 62, 34, 34])),
        # Each language of the balloon in its own face.
        layers([182, 375, 196, 136], {"kind": "bubble", "text": "", "tail": "left", "box": [4, 6, 188, 124]},
               text("ふーって いきを\nふいてね！", 17, [24, 16, 148, 52]),
               text("Blow!", 26, [24, 68, 148, 36], colour="sky_dark")),
    ]
    return {"file": IMG + "ehmb_lumeko_lv10.png", "size": [980, 511], "cells": cells}


def norvik_sheet():
    """The mascot of the clear shows (115x95 frames), its friend, a big surprise and two small props."""
    def frame(x, y, pose, *extra, flip=False):
        return layers([x, y, 115, 95], figure(pose, [22, 10, 72, 84], flip=flip), *extra)

    def flying(x, tilt):
        return layers([x, 95, 115, 95], thing("fluent:balloon", [30 + tilt, 0, 40, 44]),
                      figure("happy", [28, 30, 60, 64]))
    cells = [
        frame(0, 0, "happy"), frame(115, 0, "walk"), frame(230, 0, "talk"), frame(345, 0, "idle"),
        frame(460, 0, "idle"), frame(575, 0, "happy", thing("fluent:sparkles", [80, 2, 30, 30])),
        flying(0, -8), flying(115, 8), frame(230, 95, "point"), frame(345, 95, "happy"),
        # The comic show's last frame: splashed by the whale, and laughing after a good count.
        frame(460, 95, "happy", thing("fluent:droplet", [8, 6, 18, 18]), thing("fluent:droplet", [90, 14, 16, 16])),
        # The friend stands low and right in its frames: where it stops, at (200, 120) of the screen, the
        # mascot lands just above and left of it, and the friend's head keeps clear of the mascot's face.
        layers([0, 190, 145, 135], figure("walk", [64, 53, 78, 78], who="tobi")),
        layers([0, 320, 145, 130], figure("happy", [64, 48, 78, 78], who="tobi")),
        layers([145, 190, 145, 130], figure("walk", [64, 48, 78, 78], who="tobi", flip=True)),
        layers([290, 190, 145, 130], figure("point", [64, 48, 78, 78], who="tobi")),
        # The whale rises to (40, 70) of the screen, its cell half off the left edge: it is drawn in the
        # cell's right part, clear of the edge, above the home button and left of the mascot.
        layers([435, 190, 328, 258], thing("fluent:spouting-whale", [128, 18, 114, 114])),
        layers([690, 25, 59, 34], thing("fluent:sparkles", [14, 2, 30, 30])),
        layers([690, 0, 54, 25], thing("fluent:dashing-away", [14, 0, 26, 25])),
    ]
    return {"file": IMG + "ehmb_lumeko_norvik.png", "size": [770, 450], "cells": cells}


def bubble_sheet(name, tint):
    cells = [layers([0, 0, 92, 92], bubble([0, 0, 92, 92], tint)), layers([92, 0, 72, 72], bubble([0, 0, 72, 72], tint)),
             layers([164, 0, 57, 57], bubble([0, 0, 57, 57], tint))]
    return {"file": IMG + name, "size": [221, 92], "cells": cells}


def number_sheet():
    # A two-digit number stands its tens at -15 and its ones at 26 to 28 (13 for a 1) from its middle,
    # each digit in the middle of its cell: the digits fill their cells so that the two read as one
    # number. The 1 is narrow and stands right of its cell's middle, so that it keeps the same small
    # gap to the digit beside it as a tens (13) and as a ones (31).
    cells = []
    xs = [(0, 46), (46, 33), (79, 47), (126, 46), (172, 48), (220, 46), (266, 47), (313, 47), (360, 46), (406, 47)]
    for digit, (x, w) in enumerate(xs):
        face = {"kind": "digit", "digit": str(digit), "size": 68, "colour": "berry_dark", "outline": "white",
                "outline_width": 3, "box": [-4, 0, w + 8, 59]}  # the face's side bearings may leave the cell
        if digit == 1:
            face.update(box=[-9, 0, 76, 59], stretch=0.62)  # its ink stands left in its face's advance
        cells.append(layers([x, 0, w, 59], face))
    return {"file": IMG + "ehmb_number.png", "size": [453, 59], "cells": cells}


def dialog_sheet():
    # The yes and no buttons cover the dialog from 60 points below its top; the question stands above
    # them, left of the close button in the top right corner.
    cells = [layers([0, 0, 260, 229], {"kind": "panel", "border": "sky"},
                    thing("fluent:bubbles", [18, 12, 40, 40]),
                    text("ゲームを やめる？", 18, [60, 12, 158, 42]))]
    cells += pair([464, 0, 46, 46], [464, 46, 46, 46], icon="close", hue="berry", shape="circle")
    cells += [button([260, 0, 204, 68], icon="back", label="はい やめる", size=17, hue="peach"),
              button([260, 68, 204, 68], icon="back", label="はい やめる", size=17, hue="peach", state="pressed"),
              button([260, 136, 204, 68], icon="play", label="いいえ つづける", size=17, hue="leaf"),
              button([260, 204, 204, 68], icon="play", label="いいえ つづける", size=17, hue="leaf", state="pressed")]
    cells += pair([99, 230, 50, 50], [149, 230, 50, 50], icon="pause", hue="sky", shape="circle")
    return {"file": IMG + "ehmb_dialog_back.png", "size": [510, 280], "cells": cells}


def background_tiles():
    """Ten tiles stacked upwards: the meadow, the sky, birds and balloons, clouds, then night and space.
    The numbers of the popped bubbles are red on these skies: the bird and the balloon are turned to
    other colours, so that a number over them still reads as a number alone."""
    tops = ["#9fdcf7", "#8fd2f4", "#7cc4ee", "#68b2e6", "#5699d8", "#4880c4", "#3c66aa", "#324e8e", "#2a3a72",
            "#202a58", "#181d40"]
    things = {
        2: [("fluent:bird", [40, 300, 50, 50], 0.55), ("fluent:cloud", [220, 120, 110, 80])],
        3: [("fluent:balloon", [260, 340, 50, 60], 0.2), ("fluent:cloud", [30, 180, 120, 90])],
        4: [("fluent:airplane", [200, 200, 90, 90]), ("fluent:cloud", [40, 400, 120, 90])],
        5: [("fluent:cloud", [230, 420, 110, 80]), ("fluent:cloud", [20, 90, 140, 100])],
        6: [("fluent:parachute", [60, 250, 70, 80]), ("fluent:cloud", [240, 60, 100, 70])],
        7: [("fluent:star", [60, 100, 26, 26]), ("fluent:star", [280, 360, 22, 22]), ("fluent:crescent-moon", [230, 150, 70, 70])],
        8: [("fluent:star", [40, 420, 24, 24]), ("fluent:star", [300, 120, 26, 26]), ("fluent:comet", [120, 250, 90, 90])],
        9: [("fluent:star", [280, 440, 24, 24]), ("fluent:ringed-planet", [40, 160, 100, 100]), ("fluent:star", [220, 60, 22, 22])],
        10: [("fluent:rocket", [230, 240, 90, 90]), ("fluent:star", [50, 420, 26, 26]), ("fluent:star", [100, 80, 22, 22])],
    }
    pictures = [{"file": IMG + "ehmb_sean_01.png", "size": BG, "draw": "backdrop", "season": "spring", "seed": 11,
                 "sun": False}]
    for tile in range(2, 11):
        # Each sky starts with the colour the tile below ends with; the meadow's sky ends in tops[0].
        bottom = tops[0] if tile == 2 else tops[tile - 1]
        pictures.append({"file": IMG + f"ehmb_sean_{tile:02d}.png", "size": BG, "draw": "compose", "layers":
                         [{"kind": "sky", "top": tops[tile], "bottom": bottom}]
                         + [dict(thing(ref, box), hue_turn=turn[0]) if turn else thing(ref, box)
                            for ref, box, *turn in things[tile]]})
    return pictures


# --- the title

def title_sheet():
    def fly(x, y, pose, h=88, extra=None):
        items = [figure(pose, [8, 6, 66, h - 10])]
        if extra:
            items.insert(0, extra)
        return layers([x, y, 82, h], *items)
    cells = [
        fly(497, 140, "happy", extra=thing("fluent:balloon", [40, 0, 34, 40])),
        fly(579, 140, "walk", extra=thing("fluent:balloon", [44, 2, 34, 40])),
        fly(661, 140, "happy", extra=thing("fluent:balloon", [36, 0, 34, 40])),
        fly(497, 228, "idle"), fly(579, 228, "happy"), fly(661, 228, "point", h=93),
        layers([730, 0, 42, 28], thing("fluent:bubbles", [10, 1, 26, 26])),
        layers([319, 140, 177, 26], text("かぞえる かずを えらんでね", 12, [0, 0, 177, 26], outline="white",
                                         outline_width=2)),
    ]
    # The third group counts in twos (the odd numbers, the even numbers): "2とび" is what a parent calls it.
    groups = [("1〜30", "sky"), ("1〜100", "leaf"), ("2とびの\nかず", "grape")]
    for g, (label, tint) in enumerate(groups):
        cells += [bubble_button([0, 82 * g, 82, 82], label, 17, tint),
                  bubble_button([82, 82 * g, 82, 82], label, 17, tint, pressed=True)]
    for r, label in enumerate(["1〜10", "1〜20", "1〜30"]):
        cells += [bubble_button([0, 246 + 82 * r, 82, 82], label, 17, "sky"),
                  bubble_button([82, 246 + 82 * r, 82, 82], label, 17, "sky", pressed=True)]
    for y, label in [(0, "1〜50"), (212, "1〜100"), (106, "30〜50"), (318, "50〜100")]:
        cells += [pill_button([164, y, 132, 53], label, 20, "leaf"),
                  pill_button([164, y + 53, 132, 53], label, 20, "leaf", pressed=True)]
    cells += [row_button([494, 374, 130, 130], "135", "grape"), row_button([624, 374, 130, 130], "135", "grape", True),
              row_button([757, 374, 130, 130], "246", "berry"), row_button([887, 374, 130, 130], "246", "berry", True)]
    cells += pair([164, 424, 36, 36], [200, 424, 36, 36], icon="back", hue="sun", shape="circle")
    cells += [pill_button([320, 438, 148, 30], "おうちの かたへ", 13, "peach"),
              pill_button([320, 468, 148, 30], "おうちの かたへ", 13, "peach", pressed=True)]
    cells += pair([630, 0, 50, 50], [680, 0, 50, 50], icon="home", hue="sky", shape="circle")
    cells += pair([630, 50, 50, 50], [680, 50, 50, 50], icon="settings", hue="grape", shape="circle")
    cells += [pill_button([320, 166, 168, 68], "もう いっかい", 14, "leaf", icon="retry"),
              pill_button([320, 234, 168, 68], "もう いっかい", 14, "leaf", pressed=True, icon="retry"),
              pill_button([320, 302, 168, 68], "タイトルへ", 16, "sun", icon="back"),
              pill_button([320, 370, 168, 68], "タイトルへ", 16, "sun", pressed=True, icon="back")]
    return {"file": IMG + "ehmb_title.png", "size": [1024, 504], "cells": cells}


def settings_sheet():
    cells = [layers([0, 0, 260, 320], {"kind": "panel", "border": "sky"},
                    text("せってい", 22, [40, 14, 180, 36]),
                    thing("fluent:speaker-high-volume", [30, 84, 34, 34]),
                    text("かずを よみあげる", 16, [66, 84, 170, 34]),
                    thing("fluent:vibration-mode", [30, 184, 34, 34]),
                    text("ぶるぶる ふるえる", 16, [66, 184, 170, 34]))]
    cells += pair([260, 0, 40, 40], [300, 0, 40, 40], icon="close", hue="berry", shape="circle")
    for y, label, hue, icon in [(40, "オン", "leaf", "ok"), (104, "オフ", "grey", "close")]:
        cells += [pill_button([260, y, 204, 32], label, 16, hue, icon=icon),
                  pill_button([260, y + 32, 204, 32], label, 16, hue, pressed=True, icon=icon)]
    return {"file": IMG + "ehmb_settings.png", "size": [464, 320], "cells": cells}


def start_sheet():
    return {"file": IMG + "ehmb_start_syabon.png", "size": [134, 112], "cells": [
        pill_button([0, 0, 134, 56], "スタート", 18, "sky", icon="play"),
        pill_button([0, 56, 134, 56], "スタート", 18, "sky", pressed=True, icon="play")]}


def rainbow_sheet():
    return {"file": IMG + "ehmb_nizi.png", "size": [937, 852], "cells": [
        {"rect": [87, 0, 850, 852], "draw": "rainbow", "hole": 0.6, "alpha": 0.85}]}


def pack():
    pictures = background_tiles() + [
        {"file": IMG + "ehmb_title_back.png", "size": BG, "draw": "compose", "layers": [
            {"kind": "backdrop", "season": "summer", "seed": 4, "sun": False},
            # Up in the sky, left and right of where the mascot lands: a bubble drawn among the menus' bubble
            # buttons would look like one more of them.
            bubble([42, 106, 36, 36], "sky"), bubble([268, 142, 44, 44], "grape"), bubble([74, 162, 24, 24], "leaf"),
            bubble([302, 90, 28, 28], "berry")]},
        {"file": IMG + "ehmb_approgo.png", "size": [280, 110], "draw": "compose", "layers": [
            {"kind": "lettering", "text": "How many?", "size": 44, "box": [0, 0, 280, 70]},
            text("いくつかな？", 24, [40, 68, 200, 40], colour="sky_dark", outline="white", outline_width=3)]},
        {"file": IMG + "ehmb_awa_hazike_tx.png", "size": [16, 16], "draw": "dot", "colour": "white"},
        {"file": IMG + "ouchi/ehmb_ouchi_header.png", "size": [360, 46], "draw": "header", "text": "おうちの方へ",
         "hue": "sky"},
        {"file": IMG + "ouchi/ehmb_ouchi_btn_close.png", "pressed": IMG + "ouchi/ehmb_ouchi_btn_close_on.png",
         "size": [40, 40], "draw": "button", "icon": "close", "hue": "berry", "shape": "circle"},
        # The page shows the picture's top 480 points (a 3:4 screen's height) under the header.
        {"file": IMG + "ouchi/ehmb_ouchi_img1.png", "size": [320, 476], "draw": "compose", "layers": [
            {"kind": "panel", "colour": "paper", "border": "wood", "box": [8, 54, 304, 416]},
            # Every line stands inside the panel's stitched frame, which runs 18 points in from its edges.
            text("泡を割って、英語で数を\n数えるゲームです。", 15, [34, 72, 252, 44]),
            figure("talk", [34, 124, 46, 54]), thing("fluent:dashing-away", [66, 140, 24, 18]),
            bubble([82, 130, 10, 10]),
            text("マイクに息を吹きかけると\n泡が出てきます。息を吹けない\nときやマイクのない端末では、\nルメコを5回タッチしてください。",
                 12, [98, 118, 188, 74], align="left"),
            bubble([36, 206, 50, 50], "sky"), text("7", 26, [36, 206, 50, 50], colour="berry_dark"),
            text("どの泡を割っても、1から順に\n数が出て、英語で読み上げます。", 12, [98, 206, 188, 50],
                 align="left"),
            thing("fluent:vibration-mode", [37, 272, 48, 48]),
            text("読み上げと振動は、\n設定で切り替えられます。", 12, [98, 274, 188, 44], align="left"),
            text("1から10、1から100、2つ飛ばしなど、\n9つの範囲から選べます。", 12, [34, 336, 252, 44]),
            text("お子さまと一緒に、数を声に出して\n言ってみましょう。", 12, [34, 396, 252, 44])]},
    ]
    sheets = [lv10_sheet(), norvik_sheet(), bubble_sheet("ehmb_awa.png", "sky"), bubble_sheet("ehmb_awa_hoso.png", "grape"),
              number_sheet(), dialog_sheet(), title_sheet(), settings_sheet(), start_sheet(), rainbow_sheet()]
    sounds = [
        {"file": SND + "ehmb_gp_bgm.mp3", "music": "music/play.json"},
        {"file": SND + "ehmb_tc_bgm.mp3", "music": "music/title.json"},
        {"file": SND + "ehmb_awatobi.mp3", "effect": "chime"},
        {"file": SND + "ehmb_awa1.mp3", "effect": "pop"},
        {"file": SND + "ehmb_seikai.mp3", "effect": "cheer"},
        {"file": SND + "ehmb_machigai.mp3", "effect": "wrong"},
        {"file": SND + "ehmb_rakka.mp3", "effect": "page"},
        {"file": SND + "ehmb_buttonclick.mp3", "effect": "button"},
        {"file": SND + "ehmb_v_huhu_shitene.mp3", "say": "Let's blow bubbles! Blow!", "voice": "lumeko"},
        {"file": SND + "ehmb_v_titlecall.mp3", "say": "How many bubbles?", "voice": "lumeko"},
    ]
    sounds += [{"file": SND + f"ehmb_v_{n}.mp3", "say": number_words(n), "voice": "narrator"} for n in range(1, 101)]
    return {"kind": "pack", "code": "EHMB", "pictures": pictures, "sheets": sheets, "sounds": sounds}


def main():
    with open(os.path.join(CONTENT, "EHMB", "pack.json"), "w", encoding="utf-8") as f:
        json.dump(pack(), f, ensure_ascii=False, indent=1)
        f.write("\n")


if __name__ == "__main__":
    main()
