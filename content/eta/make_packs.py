#!/usr/bin/env python3
"""Writes the letter-tracing game's pack manifest: content/ETA/pack.json.

One pack serves all seven contents of the game: night skies, the star, title, tracing, selection and
settings sheets, the help page, 52 word pictures (the thing on a card, and its constellation with the
letter and the word written below it), 26 spoken letters, 52 spoken words, music and effects. The
rectangles below are the ones the game's screens cut from the sheets.
Run it after a change: python3 content/eta/make_packs.py
"""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
from cells import button, layers, pair  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
CONTENT = os.path.dirname(HERE)
BG = [360, 568]  # covers the game's portrait designs, 320x568 and 360x480
NIGHT, DUSK, HILL = "#1d2350", "#2e3a78", "#17203f"

# Things of the vector sets recoloured to be the word's own: a kettle is a steel one, and a zucchini
# darker and plainer than a cucumber.
KETTLE = {"ref": "fluent:teapot", "map": {"#f8312f": "#b9c2cc", "#ca0b4a": "#7f8a98", "#ff822d": "#e9c25c"}}
ZUCCHINI = {"ref": "fluent:cucumber", "map": {"#86d72f": "#4f8f2a", "#44911b": "#2f6418"}}
# A hawk, not a white-headed eagle: the eagle's head and tail brown as its back, and a pale breast with
# brown bars below its hooked beak.
HAWK_BODY = "m19 16l4.977 6H17.12C12.636 22 9 18.413 9 14s3.636-8 8.12-8H19z"
HAWK = {"ref": "fluent:eagle", "map": {"#d3d3d3": "#8a5636", "#a56953": "#a0663f"},
        "add": f'<clipPath id="hawk-body"><path d="{HAWK_BODY}"/></clipPath><g clip-path="url(#hawk-body)">'
               '<ellipse cx="12.4" cy="17.6" rx="4.2" ry="5.2" fill="#f3e5c8"/>'
               '<path d="M9.6 15.4h1.8M12.4 15.8h1.8M10 17.3h1.8M12.9 17.6h1.8M10 19.2h1.8M12.8 19.5h1.8'
               'M11 21h1.8" stroke="#8a5636" stroke-width=".7" stroke-linecap="round"/></g>'}

# The word of each letter, its picture and how it is spoken (capitals first, then small letters).
CAPITALS = [("apple", "fluent:red-apple"), ("bag", "fluent:handbag"), ("car", "fluent:automobile"),
            ("dog", "fluent:dog-face"), ("egg", "fluent:egg"), ("fish", "fluent:fish"), ("grape", "fluent:grapes"),
            ("hat", "fluent:top-hat"), ("ink", "ink"), ("jewel", "fluent:gem-stone"),
            ("kettle", KETTLE), ("lemon", "fluent:lemon"), ("moon", "fluent:crescent-moon"),
            ("nurse", "fluent:health-worker"), ("orange", "fluent:tangerine"), ("pencil", "fluent:pencil"),
            ("question", "question"), ("ring", "fluent:ring"), ("shoes", "shoes"),
            ("tiger", "fluent:tiger-face"), ("umbrella", "fluent:umbrella"), ("violin", "fluent:violin"),
            ("whale", "fluent:spouting-whale"), ("fox", "noto:fox"), ("yacht", "fluent:sailboat"),
            ("zebra", "fluent:zebra")]
SMALLS = [("ant", "fluent:ant"), ("balloon", "fluent:balloon"), ("carrot", "fluent:carrot"),
          ("dolphin", "fluent:dolphin"), ("elephant", "fluent:elephant"), ("flower", "fluent:tulip"),
          ("glasses", "fluent:glasses"), ("hawk", HAWK), ("icecream", "fluent:ice-cream"),
          ("jellyfish", "fluent:jellyfish"), ("kite", "fluent:kite"), ("leaf", "fluent:leaf-fluttering-in-wind"),
          ("milk", "fluent:glass-of-milk"), ("notebook", "fluent:notebook"), ("onion", "fluent:onion"),
          ("peach", "fluent:peach"), ("queen", "fluent:princess"), ("rabbit", "fluent:rabbit-face"),
          ("sun", "noto:sun"), ("table", None), ("unicorn", "fluent:unicorn"), ("volleyball", "fluent:volleyball"),
          ("watermelon", "fluent:watermelon"), ("box", "fluent:package"), ("yarn", "fluent:yarn"),
          ("zucchini", ZUCCHINI)]
SPOKEN = {"icecream": "ice cream"}
LETTER_NAMES = ["ay", "bee", "see", "dee", "ee", "eff", "jee", "aitch", "eye", "jay", "kay", "ell", "em", "en",
                "oh", "pee", "cue", "ar", "ess", "tee", "you", "vee", "double you", "ex", "why", "zee"]


def img(name):
    return f"ETA/images/{name}"


def snd(name):
    return f"ETA/sounds/{name}"


# Words that no one thing of the vector sets shows well: drawn from several, at (x, y, w, h) as shares of
# the word's box. A question is someone wondering, with the mark beside them; shoes are a pair, side by
# side (the shoe lies along the box's diagonal, so the second stands off across it); ink is a drop of it
# falling from a pen's nib.
COMPOSED = {"question": [("fluent:thinking-face", [0.0, 0.3, 0.7, 0.7]),
                         ("fluent:red-question-mark", [0.54, 0.0, 0.46, 0.6])],
            "shoes": [("fluent:running-shoe", [0.3, 0.0, 0.7, 0.7]),
                      ("fluent:running-shoe", [0.0, 0.3, 0.7, 0.7])],
            "ink": [("fluent:black-nib", [0.28, 0.0, 0.72, 0.72]),
                    ("fluent:droplet", [0.1, 0.6, 0.3, 0.4])]}


def thing_layers(picture, box):
    """The word's thing; a table is not in the vector set, so it is drawn from plain shapes."""
    x, y, w, h = box
    if isinstance(picture, dict):
        return [dict(picture, kind="thing", box=box)]
    if picture in COMPOSED:
        return [{"kind": "thing", "ref": ref, "box": [x + fx * w, y + fy * h, fw * w, fh * h]}
                for ref, (fx, fy, fw, fh) in COMPOSED[picture]]
    if picture:
        return [{"kind": "thing", "ref": picture, "box": box}]
    x, y, w, h = box
    return [{"kind": "rect", "colour": "wood", "radius": 4, "box": [x, y + h * 0.25, w, h * 0.16]},
            {"kind": "rect", "colour": "wood_dark", "radius": 3, "box": [x + w * 0.1, y + h * 0.4, w * 0.12, h * 0.5]},
            {"kind": "rect", "colour": "wood_dark", "radius": 3, "box": [x + w * 0.78, y + h * 0.4, w * 0.12, h * 0.5]}]


# Stars of each constellation: along the thing's outlines, and inside on the borders of its colours.
# A thing whose outline alone does not say what it is gets more, or some inside.
STARS = {"ant": 24, "jellyfish": 22, "zebra": 20, "question": 18, "umbrella": 18, "violin": 18, "kite": 18,
         "unicorn": 18, "elephant": 16, "hawk": 18, "yacht": 16, "nurse": 16, "queen": 16, "whale": 16, "fox": 14,
         "rabbit": 16, "dolphin": 16, "car": 14, "grape": 16, "flower": 16, "leaf": 16, "glasses": 18, "shoes": 22,
         "ink": 18, "yarn": 16, "icecream": 14, "sun": 26}
INNER = {"dog": 2, "rabbit": 3, "nurse": 2, "queen": 2, "volleyball": 3,
         "watermelon": 3, "box": 3, "notebook": 2, "car": 2}


# How strongly a card's constellation shows its thing behind the stars: strong enough that the thing's own
# colours name it (a purple grape, a yellow lemon, a striped zebra), as a child who cannot read the word
# below must know it by them.
GHOST = 0.9


def constellation_layer(word, picture, box):
    """The word's thing as a figure of stars over a ghost of itself."""
    layer = {"kind": "constellation", "box": box, "stars": STARS.get(word, 12), "inner": INNER.get(word, 0),
             "ghost": GHOST}
    if isinstance(picture, dict) or picture in COMPOSED:
        layer["layers"] = thing_layers(picture, [0, 0, box[2], box[3]])
    elif picture:
        layer["ref"] = picture
    else:
        layer["layers"] = thing_layers(None, [0, 0, box[2], box[3]])
    return layer


def sky_stars(seed, count, w, h, top=0):
    """Scattered stars of a night sky, the same for the same seed."""
    state = seed * 2654435761 % 4294967296
    out = []
    for _ in range(count):
        state = (state * 1103515245 + 12345) % 2147483648
        x = state % max(1, int(w - 10))
        state = (state * 1103515245 + 12345) % 2147483648
        y = top + state % max(1, int(h - 10))
        size = 4 + state % 5
        out.append({"kind": "star", "colour": "cream", "edge": "gold", "box": [x, y, size, size]})
    return out


def night(seed, hills=True):
    out = [{"kind": "rect", "colour": NIGHT},
           {"kind": "rect", "colour": DUSK, "alpha": 0.6, "box": [0, 330, BG[0], 238]}]
    out += sky_stars(seed, 26, BG[0], 330)
    if hills:
        out += [{"kind": "rect", "colour": HILL, "radius": 120, "box": [-80, 470, 300, 200]},
                {"kind": "rect", "colour": "#141b36", "radius": 140, "box": [150, 490, 320, 200]}]
    return out


def star_sheet():
    """Big stars of three colours and middle stars, four sizes each, the resting one last."""
    cells = []
    for colour, (fill, edge) in enumerate([("gold", "gold_dark"), ("cream", "gold"), ("sky", "sky_dark")]):
        for k, inset in enumerate([26, 18, 10, 3]):
            cells.append(layers([72 * k, 72 * colour, 72, 72],
                                {"kind": "star", "colour": fill, "edge": edge, "box": [inset, inset, 72 - 2 * inset, 72 - 2 * inset]}))
    for k, inset in enumerate([15, 11, 6, 2]):
        cells.append(layers([288 + 43 * k, 0, 43, 43],
                            {"kind": "star", "colour": "cream", "edge": "gold", "box": [inset, inset, 43 - 2 * inset, 43 - 2 * inset]}))
    return {"file": img("eta_mj_star.png"), "size": [460, 216], "cells": cells}


def sky_star_sheet():
    cells = [layers([0, 0, 7, 7], {"kind": "star", "colour": "cream", "edge": "cream"}),
             layers([7, 0, 4, 4], {"kind": "dot", "colour": "cream"}),
             layers([11, 0, 4, 4], {"kind": "dot", "colour": "cream"}),
             layers([15, 0, 2, 2], {"kind": "dot", "colour": "cream"})]
    return {"file": img("eta_tc_star_background.png"), "size": [17, 7], "cells": cells}


def title_sheet():
    letters = {"kind": "lettering", "text": "ABC", "size": 96, "box": [14, 10, 290, 110]}
    sub = {"kind": "ribbon", "text": "なぞって おぼえよう", "hue": "sea", "size": 20, "box": [34, 130, 250, 56]}
    cells = [
        layers([0, 0, 318, 205], dict(letters, hues=["ink_soft"] * 3), dict(sub, hue="grape")),
        layers([318, 0, 318, 205], dict(letters, hues=["cream", "sun", "cream"]), sub),
        layers([636, 0, 318, 205], letters, sub),
    ]
    cells += pair([0, 205, 163, 65], [0, 270, 163, 65], icon="letters", label="もじを えらぶ", hue="sky", size=14)
    cells += pair([0, 335, 163, 65], [0, 400, 163, 65], label="おまかせ", hue="berry", size=20, icon="star")
    cells += pair([163, 205, 148, 30], [163, 235, 148, 30], icon="question", label="あそびかた", hue="sky", size=14)
    cells += pair([163, 265, 50, 50], [213, 265, 50, 50], icon="home", hue="sun", shape="circle")
    cells += pair([263, 265, 50, 50], [313, 265, 50, 50], icon="settings", hue="sky", shape="circle")
    cells += [layers([311, 205, 42, 28], {"kind": "thing", "ref": "fluent:crescent-moon", "box": [7, 0, 28, 28]})]
    cells += [{"rect": [163 + 86 * k, 315, 86, 85], "draw": "figure", "who": "lumeko", "pose": pose}
              for k, pose in enumerate(["idle", "talk", "happy"])]
    cells += [layers([163, 400, 23, 23], {"kind": "star", "colour": "sun", "edge": "gold_dark"})]
    return {"file": img("eta_tc_title.png"), "size": [960, 470], "cells": cells}


def items_sheet():
    cells = [
        # The word picture lies in the panel's top left 92 x 92 (both are placed from the screen's corner):
        # the frame is drawn round that square, so that the picture sits in its middle, and the rest of the
        # cell stays clear for the caption beside it.
        layers([0, 0, 130, 125], {"kind": "panel", "colour": DUSK, "border": "gold", "box": [1, 1, 90, 90]}),
        {"rect": [0, 125, 66, 70], "draw": "figure", "who": "lumeko", "pose": "idle"},
        {"rect": [66, 125, 66, 70], "draw": "figure", "who": "lumeko", "pose": "idle", "flip": True},
        {"rect": [0, 195, 66, 70], "draw": "figure", "who": "lumeko", "pose": "happy"},
        {"rect": [66, 195, 66, 70], "draw": "figure", "who": "lumeko", "pose": "talk"},
        {"rect": [132, 195, 66, 70], "draw": "figure", "who": "lumeko", "pose": "happy", "flip": True},
        layers([280, 0, 120, 24], {"kind": "ribbon", "text": "おてほん", "hue": "sun", "size": 14}),
    ]
    cells += pair([130, 0, 75, 75], [205, 0, 75, 75], icon="next", hue="leaf", shape="circle")
    cells += pair([0, 265, 50, 50], [50, 265, 50, 50], icon="home", hue="sun", shape="circle")
    cells += pair([0, 315, 163, 65], [0, 380, 163, 65], icon="back", label="タイトルへ", hue="sky", size=18)
    cells += pair([163, 315, 163, 65], [163, 380, 163, 65], icon="retry", label="もういちど", hue="berry", size=18)
    cells += pair([326, 315, 163, 65], [326, 380, 163, 65], icon="letters", label="ほかの もじ", hue="leaf", size=16)
    return {"file": img("eta_mj_items.png"), "size": [490, 445], "cells": cells}


def play_back_sheet():
    cells = [layers([0, 0, 260, 230], {"kind": "panel", "border": "sea"},
                    {"kind": "text", "text": "やめる？", "size": 22, "box": [20, 24, 220, 40]})]
    cells += pair([464, 0, 46, 46], [510, 0, 46, 46], icon="close", hue="berry", shape="circle")
    cells += [button([260, 0, 204, 68], icon="back", label="はい やめる", size=17, hue="peach"),
              button([260, 68, 204, 68], icon="back", label="はい やめる", size=17, hue="peach", state="pressed"),
              button([260, 136, 204, 68], icon="play", label="いいえ つづける", size=17, hue="leaf"),
              button([260, 204, 204, 68], icon="play", label="いいえ つづける", size=17, hue="leaf", state="pressed")]
    cells += pair([0, 230, 49, 50], [50, 230, 49, 50], icon="back", hue="sky", shape="circle")
    return {"file": img("eta_mj_play_back.png"), "size": [560, 280], "cells": cells}


def settings_sheet():
    cells = [layers([0, 0, 260, 260], {"kind": "panel", "border": "sea"},
                    {"kind": "text", "text": "せってい", "size": 22, "box": [20, 18, 220, 40]},
                    # Each label stands above its switch: the guide's covers 120 to 152, the music's 190 to 222.
                    {"kind": "text", "text": "おてほん", "size": 17, "box": [20, 84, 220, 30]},
                    {"kind": "text", "text": "おんがく", "size": 17, "box": [20, 156, 220, 30]})]
    cells += pair([260, 0, 40, 40], [300, 0, 40, 40], icon="close", hue="berry", shape="circle")
    cells += pair([260, 45, 202, 32], [260, 82, 202, 32], icon="ok", label="ON", hue="leaf", size=18)
    cells += pair([260, 119, 202, 32], [260, 156, 202, 32], icon="close", label="OFF", hue="grey", size=18)
    return {"file": img("eta_tc_settings.png"), "size": [462, 260], "cells": cells}


def select_sheet():
    on = {"kind": "text", "size": 26, "colour": "white", "outline": "sea_dark", "outline_width": 2}
    off = {"kind": "text", "size": 24, "colour": "ink_soft"}
    # The right halves end two pixels short: the mascot's first frame starts at x 288, inside their cells,
    # and would otherwise show the tab's edge beside the mascot.
    right = [0, 0, 143, 55]
    cells = [
        layers([0, 0, 145, 55], {"kind": "rect", "colour": "sea", "radius": 14}, dict(on, text="ABC")),
        layers([145, 0, 145, 55], {"kind": "rect", "colour": "cream", "radius": 14, "box": right},
               dict(off, text="abc")),
        layers([0, 55, 145, 55], {"kind": "rect", "colour": "cream", "radius": 14}, dict(off, text="ABC")),
        layers([145, 55, 145, 55], {"kind": "rect", "colour": "sea", "radius": 14, "box": right},
               dict(on, text="abc")),
        {"rect": [288, 0, 65, 65], "draw": "figure", "who": "lumeko", "pose": "idle"},
        {"rect": [353, 0, 65, 65], "draw": "figure", "who": "lumeko", "pose": "idle", "flip": True},
        layers([420, 35, 288, 63], {"kind": "ribbon", "text": "もじを えらんでね", "hue": "sea", "size": 20}),
    ]
    hues = ["berry", "sun", "sky", "leaf", "grape", "peach"]
    for code in range(52):
        i = code % 26
        letter = chr(ord("A" if code < 26 else "a") + i)
        col, row = i % 12, i // 12 + (0 if code < 26 else 6)
        for y0, state in ((110, None), (275, "pressed")):
            cells.append(button([col * 55, row * 55 + y0, 55, 55], label=letter, hue=hues[i % 6], shape="circle",
                                size=26, state=state))
    return {"file": img("eta_sl_items.png"), "size": [710, 770], "cells": cells}


def word_picture(code, word, picture):
    letter = chr(ord("A" if code < 26 else "a") + code % 26)
    case = "big" if code < 26 else "small"
    return {"file": img(f"eta_mj_seiza_{case}_{word}.png"), "size": [337, 256], "draw": "compose", "layers": [
        {"kind": "card", "hue": "sea", "box": [11, 11, 70, 70]}]
        + thing_layers(picture, [17, 17, 58, 58])
        + [{"kind": "rect", "colour": NIGHT, "radius": 18, "box": [94, 2, 241, 252]},
           {"kind": "rect", "colour": DUSK, "radius": 14, "box": [102, 10, 225, 190]}]
        + [dict(s, box=[s["box"][0] + 104, s["box"][1] + 12] + s["box"][2:]) for s in sky_stars(code + 7, 14, 220, 180)
           if not (50 <= s["box"][0] <= 168 and 14 <= s["box"][1] <= 140)]  # none among the constellation's stars
        + [constellation_layer(word, picture, [150, 30, 130, 130])]
        + [{"kind": "text", "text": f"{letter}  {SPOKEN.get(word, word)}", "size": 28, "colour": "sun", "outline": NIGHT,
            "outline_width": 2, "box": [96, 205, 237, 48]}]}


def pack():
    pictures = [
        # No night here has a moon of its own: the background is cut to the screen's shape, and a moon
        # near its top is cut at 3:4. The title shows the moon of its sheet in its corner, and the
        # letter selection's buttons fill its sky.
        {"file": img("eta_tc_background.png"), "size": BG, "draw": "compose", "layers": night(3)},
        {"file": img("eta_mj_background.png"), "size": BG, "draw": "compose", "layers": night(5)},
        {"file": img("eta_sl_background.png"), "size": BG, "draw": "compose", "layers": night(9)},
        {"file": img("eta_tc_particlestars.png"), "size": [16, 16], "draw": "star", "colour": "white",
         "edge": "white"},
        {"file": img("eta_ouchi_header.png"), "size": [360, 46], "draw": "header", "text": "あそびかた",
         "hue": "sea"},
        {"file": img("eta_ouchi_btn_close.png"), "pressed": img("eta_ouchi_btn_close_on.png"), "size": [40, 40],
         "draw": "button", "icon": "close", "hue": "berry", "shape": "circle"},
        {"file": img("eta_ouchi_bg.png"), "size": [300, 400], "draw": "compose", "layers": [
            {"kind": "panel", "colour": "paper", "border": "sea"},
            {"kind": "text", "text": "ひかる ほしから ゆびで なぞろう！", "size": 15, "box": [16, 14, 268, 40]},
            {"kind": "rect", "colour": NIGHT, "radius": 12, "box": [30, 62, 240, 130]},
            {"kind": "text", "text": "A", "size": 90, "colour": DUSK, "box": [80, 66, 140, 120]},
            {"kind": "star", "colour": "sun", "edge": "gold_dark", "box": [136, 72, 28, 28]},
            {"kind": "star", "colour": "cream", "edge": "gold", "box": [100, 150, 18, 18]},
            {"kind": "thing", "ref": "fluent:backhand-index-pointing-up", "box": [150, 96, 46, 46]},
            {"kind": "text", "text": "とちゅうで はなすと やりなおし。\nさいごまで なぞると せいざが でるよ。", "size": 13,
             "box": [16, 200, 268, 50]},
            {"kind": "thing", "ref": "fluent:red-apple", "box": [120, 256, 60, 60]},
            {"kind": "text", "text": "「せってい」で おてほんと おんがくを えらべるよ。", "size": 13, "box": [16, 330, 268, 50]}]},
    ]
    pictures += [word_picture(code, word, picture) for code, (word, picture) in enumerate(CAPITALS + SMALLS)]
    sounds = [
        {"file": snd("eta_buttonclick.mp3"), "effect": "button"},
        {"file": snd("eta_mj_meteor.mp3"), "effect": "chime"},
        {"file": snd("eta_mj_shinestar.mp3"), "effect": "pop"},
        {"file": snd("eta_mj_constellation.mp3"), "music": "../kit/music/jingle_clear.json"},
        {"file": snd("eta_tc_jingle.mp3"), "effect": "cheer"},
        {"file": snd("eta_tc_titlecall.mp3"), "say": "Let's trace the A B C!", "voice": "lumeko"},
        {"file": snd("eta_mj_theme.mp3"), "music": "../eta/music/night.json"},
        {"file": snd("eta_sl_theme.mp3"), "music": "../eta/music/choose.json"},
    ]
    sounds += [{"file": snd(f"eta_mj_char_{chr(97 + i)}.mp3"), "say": name, "voice": "narrator"}
               for i, name in enumerate(LETTER_NAMES)]
    for code, (word, _) in enumerate(CAPITALS + SMALLS):
        case = "big" if code < 26 else "small"
        sounds.append({"file": snd(f"eta_mj_item_{case}_{word}.mp3"), "say": SPOKEN.get(word, word), "voice": "narrator"})
    sheets = [star_sheet(), sky_star_sheet(), title_sheet(), items_sheet(), play_back_sheet(), settings_sheet(),
              select_sheet()]
    # The 52 reward cards again, large enough to read each word beside its thing.
    contact = {"rewards": {"match": "eta_mj_seiza_", "thumb": 420, "columns": 4}}
    return {"kind": "pack", "code": "ETA", "pictures": pictures, "sheets": sheets, "sounds": sounds,
            "contact_sheets": contact}


def main():
    os.makedirs(os.path.join(CONTENT, "ETA"), exist_ok=True)
    with open(os.path.join(CONTENT, "ETA", "pack.json"), "w", encoding="utf-8") as f:
        json.dump(pack(), f, ensure_ascii=False, indent=1)
        f.write("\n")


if __name__ == "__main__":
    main()
