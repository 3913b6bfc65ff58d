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

HERE = os.path.dirname(os.path.abspath(__file__))
CONTENT = os.path.dirname(HERE)
PAGE = [480, 320]
STRIP_TOP = 330
STRIP = {1: 38, 2: 71}
THING_SCALE = 1.5  # things are listed at a small size and drawn larger, around the same centre
PARENTS = ("「{title}」は やさしい えいごで よむ 8ページの おはなしです。 えを みながら いっしょに きいて、 "
           "すきな ことばを まねして いって みましょう。")


def frame_ring(x, y, w, h, t, colour):
    return [{"kind": "rect", "colour": colour, "box": b} for b in
            ([x, y, w, t], [x, y + h - t, w, t], [x, y, t, h], [x + w - t, y, t, h])]


def door(width, open_by, left, second=False):
    """One door picture 320 high: the panel shrinks towards its hinge as the door opens."""
    panel = max(0, width - open_by)
    if panel <= 0:
        return []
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


def common_pack():
    frame_sheet = {"file": "EPS/images/eps_frame_item.png", "size": [910, 460], "cells": [
        layers([0, 0, 480, 320], *frame_ring(0, 0, 480, 320, 8, "wood_dark"), *frame_ring(8, 8, 464, 304, 3, "gold")),
        *pair([481, 0, 163, 65], [644, 0, 163, 65], icon="book", label="よむ", hue="leaf", shape="pill", size=24),
        *pair([806, 0, 50, 50], [856, 0, 50, 50], icon="home", hue="sky", shape="circle"),
        *pair([806, 50, 50, 50], [856, 50, 50, 50], icon="settings", hue="grape", shape="circle"),
        *pair([481, 65, 148, 30], [629, 65, 148, 30], label="おうちの かたへ", hue="peach", shape="pill", size=13),
        layers([481, 95, 296, 55], {"kind": "ribbon", "text": "えほんを よもう", "hue": "berry", "size": 22}),
        layers([806, 100, 67, 58], {"kind": "thing", "ref": "fluent:backhand-index-pointing-left",
                                    "box": [8, 4, 50, 50]}),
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
    overlay = {"file": "EPS/images/eps_play_bg.png", "size": [620, 420], "draw": "compose", "layers": [
        {"kind": "rect", "colour": "#b9834f", "box": [0, 0, 620, 50]},
        {"kind": "rect", "colour": "#b9834f", "box": [0, 370, 620, 50]},
        {"kind": "rect", "colour": "#b9834f", "box": [0, 50, 70, 320]},
        {"kind": "rect", "colour": "#b9834f", "box": [550, 50, 70, 320]},
        *frame_ring(66, 46, 488, 328, 4, "wood_dark"),
    ]}
    config = {"file": "EPS/images/eps_frame_config.png", "size": [462, 260], "cells": [
        layers([0, 0, 260, 260], {"kind": "panel", "colour": "cream", "border": "wood"},
               {"kind": "text", "text": "せってい", "size": 20, "colour": "wood_dark", "box": [40, 10, 180, 34]},
               {"kind": "text", "text": "よみきかせ", "size": 15, "box": [29, 52, 202, 26], "align": "left"},
               {"kind": "text", "text": "おんがく", "size": 15, "box": [29, 112, 202, 26], "align": "left"},
               {"kind": "text", "text": "じまく", "size": 15, "box": [29, 172, 202, 26], "align": "left"}),
        *pair([260, 0, 40, 40], [300, 0, 40, 40], icon="close", hue="berry", shape="circle"),
    ]}
    # A switch that is on shows ON lit (a tap turns it off); a switch that is off shows OFF lit.
    for y, lit in ((45, "ON"), (82, "ON"), (119, "OFF"), (156, "OFF")):
        pressed = y in (82, 156)
        on_hue, off_hue = ("leaf", "grey") if lit == "ON" else ("grey", "berry")
        config["cells"].append(layers(
            [260, y, 202, 32],
            {"kind": "button", "hue": on_hue, "shape": "pill", "label": "ON", "label_size": 15,
             "state": "pressed" if pressed and lit == "OFF" else "normal", "box": [0, 0, 100, 32]},
            {"kind": "button", "hue": off_hue, "shape": "pill", "label": "OFF", "label_size": 15,
             "state": "pressed" if pressed and lit == "ON" else "normal", "box": [102, 0, 100, 32]}))
    dialog = {"file": "EPS/images/eps_dialog.png", "size": [424, 304], "cells": [
        # The yes button covers the dialog from 55 points below its top: the question stands above it,
        # left of the close button.
        layers([0, 0, 260, 260], {"kind": "panel", "colour": "cream", "border": "wood"},
               {"kind": "text", "text": "えほんを とじる？", "size": 20, "box": [20, 12, 196, 40]}),
        *pair([260, 0, 40, 40], [300, 0, 40, 40], icon="close", hue="berry", shape="circle"),
        *pair([260, 40, 164, 66], [260, 106, 164, 66], label="はい", hue="leaf", shape="pill", size=24),
        *pair([260, 172, 164, 66], [260, 238, 164, 66], label="いいえ", hue="sky", shape="pill", size=24),
    ]}
    pictures = [
        overlay,
        {"file": "EPS/images/eps_ouchi_header.png", "size": [320, 46], "draw": "header", "text": "おうちの かたへ",
         "hue": "peach"},
        {"file": "EPS/images/eps_ouchi_btn_close.png", "pressed": "EPS/images/eps_ouchi_btn_close_on.png",
         "size": [40, 40], "draw": "button", "icon": "close", "hue": "berry", "shape": "circle"},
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


FEET = 250  # where the cast stands: on the near ground, below the hills, under the sky's things
FIGURE_FEET = 129  # a figure's feet lie this far below the top of its 120 × 135 box


def scenery(bg, seed, sun=True):
    if bg == "room":
        return {"kind": "room", "box": [0, 0, 480, 320]}
    return {"kind": "backdrop", "season": bg, "seed": seed, "sun": sun, "box": [0, 0, 480, 320]}


def _place(where):
    """x,y,... with a "<" at the end to face left; a "~" and a number turns the colours round the wheel."""
    mirror = where.endswith("<")
    where = where.rstrip("<")
    where, _, hue = where.partition("~")
    return [float(v) for v in where.split(",")], mirror, float(hue or 0)


def cast_layer(entry):
    """who:pose@x[,feet[,turn]][<]: a figure standing at x with its feet at that height, turned so many degrees."""
    who_pose, where = entry.split("@")
    values, flip, _ = _place(where)
    x, feet, turn = (values + [FEET, 0][len(values) - 1:])[:3]
    who, pose = who_pose.split(":")
    layer = {"kind": "figure", "who": who, "pose": pose, "flip": flip, "box": [x - 60, feet - FIGURE_FEET, 120, 135]}
    if turn:
        layer["turn"] = turn
    return layer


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


def shape_layers(entry):
    """Plain shapes where the sets have no such thing: rect:colour@x,y,w,h (from the top left),
    dot:colour@x,y,w[,h] (round its centre), line:colour@x1,y1,x2,y2[,width] (a string or a stick) and
    table@x,y,width, a wooden table whose top is at y and whose legs stand on the floor."""
    kind, where = entry.split("@")
    values, _, _ = _place(where)
    if kind == "table":
        x, y, w = values
        legs = FEET - y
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


def scene_layers(items, bg, seed, sun=True):
    """Things listed before the cast stand behind it; those after, in front."""
    out = [scenery(bg, seed, sun)]
    for item in items:
        if item.startswith(("fluent:", "noto:")):
            out.append(thing_layer(item))
        elif item.startswith(("rect:", "dot:", "line:", "table@")):
            out.extend(shape_layers(item))
        else:
            out.append(cast_layer(item))
    return out


def subtitle(page):
    say = page["say"]
    # A page told in two parts shows each part on its own line.
    return "\n".join(say) if isinstance(say, list) else say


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
        lines = 2 if "\n" in text else 1
        strip_h = STRIP[lines]
        pictures.append({"file": img(n), "size": [480, STRIP_TOP + strip_h], "draw": "compose", "layers": [
            *scene_layers(page.get("behind", []) + page.get("cast", []) + page.get("things", []), page.get("bg", bg),
                          code * 10 + n, page.get("sun", True)),
            {"kind": "rect", "colour": "paper", "radius": 8, "box": [0, STRIP_TOP, 480, strip_h]},
            {"kind": "text", "text": text, "size": 19, "colour": "ink", "box": [12, STRIP_TOP + 2, 456, strip_h - 4]},
        ]})
        say = page["say"]
        if isinstance(say, list):
            for part, words in enumerate(say, start=1):
                sounds.append({"file": snd(n, part), "say": words.replace("\n", " "), "voice": "narrator"})
        else:
            sounds.append({"file": snd(n), "say": say.replace("\n", " "), "voice": "narrator"})
    pictures.append({"file": img(9), "size": PAGE, "draw": "compose", "layers": [
        *scene_layers(["lumeko:happy@150", "tobi:happy@330<"], bg, code + 50),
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


def main():
    with open(os.path.join(HERE, "stories.json"), encoding="utf-8") as f:
        stories = json.load(f)["stories"]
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
