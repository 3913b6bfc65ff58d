#!/usr/bin/env python3
"""Writes the search-the-animal game's pack manifest: content/EWTA/pack.json.

The pack holds the background, the game's atlas (mascot, marks, dots and buttons), the pause dialog,
the title board with its tails, the music panel, the parents' page, and for each of the 27 animals a
frame sheet per kind of hiding place (three columns by four rows: rest and tail shake, bark,
displeasure, joy), a word card, its spoken name and its cry. The cries are recordings from Debian's
tuxpaint-stamps-default (GPL-2, see NOTICE) where the package has the animal; the others are the
English sound word, acted in pitch and pace so that no two cries sound alike. The rectangles are the
ones the game's screens cut from the sheets.
Run it after a change: python3 content/ewta/make_packs.py
"""
import json
import os

HERE = os.path.dirname(os.path.abspath(__file__))
CONTENT = os.path.dirname(HERE)
# The game runs in landscape on the 1024 by 768 layout, widened to 1366 on long screens: the
# background covers the widest of the two and is cut at its sides on a 4:3 screen. It reaches a point
# or two past every edge, so that no sliver of the frame shows where a screen's scale rounds.
BG = [1368, 772]
# The parents' page: its header spans the widest screen; the page sits under it, clear of the sides of
# the narrowest (1024 points wide).
HEADER = [1366, 46]
PAGE = [960, 228]
STAMPS = "/usr/share/tuxpaint/stamps/animals/"

# name, English word, picture, frame size at the sides, at the top (None: not there), cry
ANIMALS = [
    ("ahiru", "duck", "fluent:duck", (230, 220), None, {"record": STAMPS + "birds/duck.ogg"}),
    ("inu", "dog", "fluent:dog", (183, 169), (155, 230), {"record": STAMPS + "mammals/dogs/dog.ogg"}),
    ("ushi", "cow", "fluent:cow", (303, 173), None, {"record": STAMPS + "mammals/bovines/cow.ogg"}),
    ("uma", "horse", "fluent:horse", (317, 237), None, {"record": STAMPS + "mammals/equines/horse.ogg"}),
    ("karasu", "crow", "noto:black-bird", (228, 203), None, {"record": STAMPS + "birds/crow.ogg"}),
    ("kitsune", "fox", "fluent:fox", (190, 180), (190, 256), {"record": STAMPS + "mammals/dogs/fox.ogg"}),
    ("kuma", "bear", "fluent:bear", (263, 167), None, {"record": STAMPS + "mammals/bears/bear.ogg"}),
    ("saru", "monkey", "fluent:monkey", (259, 164), None, {"record": STAMPS + "mammals/apes/chimp.ogg"}),
    ("zou", "elephant", "fluent:elephant", (341, 194), None, {"record": STAMPS + "mammals/elephant.ogg"}),
    ("niwatori", "chicken", "fluent:rooster", (192, 232), None, {"record": STAMPS + "birds/rooster.ogg"}),
    ("neko", "cat", "fluent:cat", (202, 215), (135, 256),
     {"record": "/usr/share/tuxpaint/stamps/seasonal/halloween/blackcat.ogg"}),
    ("nezumi", "mouse", "fluent:mouse", (325, 125), (255, 215), {"record": STAMPS + "mammals/rodents/mouse.ogg"}),
    ("hitsuji", "sheep", "fluent:ewe", (225, 194), None, {"record": STAMPS + "mammals/bovines/sheep.ogg"}),
    ("buta", "pig", "fluent:pig", (252, 140), None, {"record": STAMPS + "mammals/pig.ogg"}),
    ("raion", "lion", "fluent:lion", (268, 221), (200, 256), {"record": STAMPS + "mammals/cats/lion.ogg"}),
    ("risu", "squirrel", "fluent:chipmunk", (250, 160), None, {"record": STAMPS + "mammals/rodents/squirrel.ogg"}),
    ("azarashi", "seal", "fluent:seal", (318, 205), None, {"record": STAMPS + "mammals/aquatic/sea_lion.ogg"}),
    ("fukurou", "owl", "fluent:owl", None, (135, 233), {"record": STAMPS + "birds/owl.ogg"}),
    ("rakuda", "camel", "fluent:two-hump-camel", (341, 247), None, {"record": STAMPS + "mammals/camel/camel.ogg"}),
    ("hyou", "leopard", "fluent:leopard", (324, 220), (291, 256),
     {"say": "Rrrowr! Rrrowr!", "pitch": -500, "tempo": 1.3}),
    ("tora", "tiger", "fluent:tiger", (335, 244), None, {"record": STAMPS + "mammals/cats/tiger.ogg"}),
    ("iruka", "dolphin", "fluent:dolphin", (341, 204), "both", {"record": STAMPS + "mammals/aquatic/dolphin.ogg"}),
    ("taka", "hawk", "fluent:eagle", None, (273, 256), {"say": "Kee-eeer!", "voice": "tobi", "pitch": 700, "tempo": 0.8}),
    ("kanaria", "canary", "fluent:bird", (249, 182), None,
     {"say": "Tweet tweet tweet tweet!", "voice": "tobi", "pitch": 900, "tempo": 1.6}),
    ("seiuchi", "walrus", "fluent:seal", (341, 214), None, {"say": "Ork! Ork! Ork!", "pitch": -700, "tempo": 0.75}),
    ("hiyoko", "chick", "fluent:baby-chick", (171, 166), None,
     {"say": "Peep peep peep!", "voice": "tobi", "pitch": 1100, "tempo": 1.3}),
    ("hato", "pigeon", "fluent:dove", (265, 236), None, {"say": "Coo-roo, coo-roo.", "pitch": -300, "tempo": 0.7}),
]
# Things of the vector set that already face right; the others face left and are turned.
FACING_RIGHT = set()
# Animals drawn from another animal's thing, recoloured colour by colour (a turn of the colour wheel
# leaves greys grey): the canary is the red bird in yellow with an orange beak and feet; the walrus is the
# seal in browns with a whiskered muzzle and two long tusks over it, drawn in the seal's own units so
# that they turn and grow with it, and it is drawn bigger than the seal.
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
LOOKS = {
    "kanaria": {"map": {"#ca0b4a": "#ffd23f", "#f9c23c": "#f08a24"}},
    "seiuchi": {"map": {"#9b9b9b": "#9a6644", "#636363": "#6b4529", "#d3d3d3": "#d9b48c"}, "add": WALRUS},
}
# How big an animal is drawn in its frame, as a share of the frame's shorter side.
SIZE = {"seiuchi": 0.96}


def img(name):
    return f"EWTA/images/{name}"


def snd(name):
    return f"EWTA/sounds/{name}"


def button(rect, state=None, **kw):
    cell = {"rect": rect, "draw": "button", "hue": kw.pop("hue", "sun"), "shape": kw.pop("shape", "round")}
    cell.update(kw)
    if state:
        cell["state"] = state
    return cell


def pair(normal, pressed, **kw):
    return [button(normal, **kw), button(pressed, state="pressed", **kw)]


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


def animal_cells(name, picture, w, h, place):
    """The frames of one sheet. Half of a frame lies beyond the screen's edge while the animal peeks, so
    the animal leans to the side that shows: to the right of a side sheet (drawn for the left edge and
    mirrored at the right), facing in, and down in a top sheet, as far as the word card below the found
    animal allows."""
    cells = []
    look = LOOKS.get(name, {})
    side = min(w, h) * SIZE.get(name, 0.8)
    lean_x = (w - side) / 2 - 6 if place == "side" else 0
    lean_y = (h - side) / 4 if place == "top" else 0  # halfway: its head stays clear of the word card
    for (c, r), (dx, dy, sw, sh, extra) in FRAMES.items():
        bw, bh = side * sw, side * sh
        bx = min(w / 2 - bw / 2 + dx * w + lean_x, w - bw - 1)  # never past the frame's edge
        by = h / 2 - bh / 2 + dy * h + lean_y
        thing = {"kind": "thing", "ref": picture, "box": [round(bx, 1), round(by, 1), round(bw, 1), round(bh, 1)]}
        if place == "side" and picture not in FACING_RIGHT:
            thing["mirror"] = True
        thing.update(look)
        layers = [thing]
        if extra == "sweat":
            layers.append({"kind": "dot", "colour": "#6ec6f0", "box": [round(bx + bw * 0.82, 1), round(by + 4, 1), 12, 16]})
        if extra == "joy":
            layers += [{"kind": "star", "colour": "gold",
                        "box": [round(min(max(x, 1), w - 17), 1), round(max(y, 1), 1), 16, 16]}
                       for x, y in ((bx - 4, by + 6), (bx + bw - 12, by + 2), (bx + bw / 2 - 8, by - 10))]
        cells.append({"rect": [c * w, r * h, w, h], "draw": "compose", "layers": layers})
    return cells


def animal_sheets():
    sheets = []
    for name, _, picture, side, top, _ in ANIMALS:
        kinds = []
        if top == "both":  # one sheet for every place: drawn for the sides, where it is pulled farthest
            kinds.append((f"ewta_sa_animal_{name}_both.png", side, "side"))
        else:
            if side and top:
                kinds += [(f"ewta_sa_animal_{name}_side.png", side, "side"),
                          (f"ewta_sa_animal_{name}_top.png", top, "top")]
            elif side:
                kinds.append((f"ewta_sa_animal_{name}.png", side, "side"))
            else:
                kinds.append((f"ewta_sa_animal_{name}_top.png", top, "top"))
        for file, (w, h), place in kinds:
            sheets.append({"file": img(file), "size": [3 * w, 4 * h], "scale": 1,
                           "cells": animal_cells(name, picture, w, h, place)})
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
    poses = ["talk", "happy", "talk", "idle", "point"]
    frames = [(480, 203), (612, 203), (744, 203), (480, 344), (612, 344)]
    for (x, y), pose in zip(frames, poses):
        cells.append({"rect": [x, y, 132, 141], "draw": "figure", "who": "lumeko", "pose": pose})
    cells += pair([894, 0, 90, 90], [894, 90, 90, 90], icon="next", shape="circle", hue="leaf")
    cells += pair([876, 416, 50, 50], [926, 416, 50, 50], icon="home", shape="circle", hue="sky")
    cells += pair([776, 416, 50, 50], [826, 416, 50, 50], icon="settings", shape="circle", hue="sky")
    cells += pair([0, 321, 163, 65], [0, 386, 163, 65], label="もういちど", label_size=20, hue="sun")
    cells += pair([163, 321, 163, 65], [163, 386, 163, 65], label="タイトル", label_size=20, hue="leaf")
    return {"file": img("ewta_sa_background.png"), "size": [990, 490], "cells": cells}


def dialog():
    cells = [{"rect": [0, 0, 260, 229], "draw": "compose", "layers": [
        {"kind": "panel"},
        # the question stands above the yes button, clear of the close button at the top right
        {"kind": "text", "text": "ゲームを やめますか？", "size": 18, "box": [16, 14, 200, 44]}]}]
    cells += pair([464, 0, 46, 46], [464, 46, 46, 46], icon="close", shape="circle", hue="berry")
    cells += pair([260, 0, 204, 68], [260, 68, 204, 68], label="はい", label_size=24, hue="leaf")
    cells += pair([260, 136, 204, 68], [260, 204, 204, 68], label="いいえ", label_size=24, hue="berry")
    cells += pair([0, 230, 49, 50], [50, 230, 49, 50], icon="pause", shape="circle", hue="sky")
    return {"file": img("ewta_sa_dialog_back.png"), "size": [512, 290], "cells": cells}


def title_board():
    # The board stands inside its cell with room around it: the tails behind it and the figure over its
    # top edge stick out into that room.
    tails = [([355, 0, 76, 53], "#b5651d", "left"), ([355, 53, 100, 71], "#f28c28", "left"),
             ([355, 124, 73, 81], "#8a8a8a", "right"), ([355, 205, 68, 69], "#f2c641", "right"),
             ([355, 274, 68, 61], "#5a3a22", "right")]
    cells = [{"rect": [0, 0, 355, 240], "draw": "compose", "layers": [
        {"kind": "board", "seed": 3, "box": [48, 28, 259, 168]},
        {"kind": "text", "text": "このどうぶつ なあに？", "size": 21, "colour": "white", "outline": "ink",
         "box": [52, 52, 251, 60]},
        {"kind": "lettering", "text": "Who is hiding?", "size": 20, "colour": "cream", "box": [68, 118, 219, 44]}]}]
    for rect, colour, tip in tails:
        _, _, w, h = rect  # a layer's box is counted from its cell's corner; the tip points away from the board
        tuft = h * 0.46
        tuft_x = 2 if tip == "left" else w - tuft - 2
        cells.append({"rect": rect, "draw": "compose", "layers": [
            {"kind": "rect", "colour": colour, "radius": h * 0.16, "box": [4, h * 0.34, w - 8, h * 0.32]},
            {"kind": "dot", "colour": colour, "box": [tuft_x, h / 2 - tuft / 2, tuft, tuft]},
            {"kind": "dot", "colour": "cream", "box": [tuft_x + tuft * 0.2, h / 2 - tuft * 0.3, tuft * 0.6, tuft * 0.6]}]})
    cells.append({"rect": [355, 335, 105, 108], "draw": "figure", "who": "lumeko", "pose": "point"})
    cells.append({"rect": [0, 300, 55, 35], "draw": "badge", "text": "ABC", "hue": "red"})
    cells += pair([148, 240, 163, 65], [148, 305, 163, 65], label="スタート", label_size=22, hue="sun")
    cells += pair([0, 240, 148, 30], [0, 270, 148, 30], label="おうちのかたへ", label_size=13, hue="sky", shape="pill")
    return {"file": img("ewta_tc_title.png"), "size": [460, 445], "cells": cells}


def settings_panel():
    cells = [{"rect": [0, 0, 260, 200], "draw": "compose", "layers": [
        {"kind": "panel"}, {"kind": "text", "text": "おんがく", "size": 22, "box": [30, 30, 200, 50]}]}]
    cells += pair([260, 0, 40, 40], [300, 0, 40, 40], icon="close", shape="circle", hue="berry")
    # the column at 260 is what shows while the music is on: ON lit, OFF dim; the column at 361 the reverse
    cells += pair([260, 45, 101, 32], [260, 82, 101, 32], label="ON", label_size=18, hue="sun")
    cells += pair([361, 45, 101, 32], [361, 82, 101, 32], label="ON", label_size=18, hue="grape")
    cells += pair([260, 119, 101, 32], [260, 156, 101, 32], label="OFF", label_size=18, hue="grape")
    cells += pair([361, 119, 101, 32], [361, 156, 101, 32], label="OFF", label_size=18, hue="sun")
    return {"file": img("ewta_tc_settings.png"), "size": [462, 200], "cells": cells}


def pictures():
    return [
        {"file": img("ewta_sa_haikei.png"), "size": BG, "draw": "backdrop", "season": "summer", "seed": 9},
        {"file": img("ewta_ouchi_bg.png"), "size": PAGE, "draw": "compose", "layers": [
            {"kind": "panel"},
            {"kind": "text", "size": 19, "box": [34, 26, 630, 176], "align": "left",
             "text": "どうぶつの なきごえを きいて、 かくれている どうぶつを ひっぱりだす ゲームです。\n"
                     "あたったら えいごの なまえが きこえます。 いっしょに まねして いってみましょう。\n"
                     "ルメコを タップすると もういちど なきごえが きこえます。"},
            {"kind": "thing", "ref": "fluent:dog", "box": [690, 64, 120, 120]},
            {"kind": "thing", "ref": "fluent:lion", "box": [810, 40, 124, 124]}]},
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


def words():
    return {"picture": "EWTA/images/ewta_sa_word_{name}.png", "sound": "EWTA/sounds/ewta_sa_narration_{name}.mp3",
            "size": [340, 90], "voice": "narrator",
            "list": [{"word": word, "name": name,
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
