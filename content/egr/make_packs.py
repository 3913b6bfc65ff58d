#!/usr/bin/env python3
"""Writes the greeting game's pack manifests from stories.json and the game's sheet layouts.

EGR holds the game's common pictures and sounds (the title and button sheets, the settings panel,
the analysis and scoring shows, the microphone, the music and the scoring sounds); EGR0 to EGR13
hold one greeting pattern each: its item sheet, its spoken caption, its grown-ups' picture and, for
every story, the eight pages and the two spoken lines. The rectangles below are the ones the game's
screens cut.
Run it after changing stories.json: python3 content/egr/make_packs.py
"""
import json
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
# the figures' poses, to place what they hold
sys.path.insert(0, os.path.join(os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__)))),
                                "tools", "content"))
from cells import button, pair  # noqa: E402
from cells import layers as compose  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
CONTENT = os.path.dirname(HERE)
PAGE = [568, 360]  # covers the landscape design of a phone (568 x 320) and of a tablet (480 x 360)
SCALES = "C4 D4 E4 F4 G4 A4 B4 C5 D5 E5 F5 G5 A5 B5 C6 D6 E6 F6 G6 A6".split()


def text(t, box, size=16, colour="ink"):
    return {"kind": "text", "text": t, "size": size, "colour": colour, "box": box}


def title_sheet():
    return {"file": "EGR/images/egr_title.png", "size": [490, 502], "cells": [
        compose([0, 321, 308, 131],
                {"kind": "rect", "colour": "paper", "radius": 24, "box": [4, 4, 300, 122]},
                {"kind": "figure", "who": "lumeko", "pose": "talk", "box": [8, 10, 96, 110]},
                {"kind": "lettering", "text": "Say Hello!", "size": 40, "box": [100, 20, 200, 56]},
                text("あいさつ ごっこ", [100, 78, 200, 36], 20, "berry_dark")),
        compose([308, 321, 173, 73],
                {"kind": "rect", "colour": "paper", "radius": 14, "box": [2, 2, 169, 69]},
                {"kind": "lettering", "text": "Say Hello!", "size": 26, "box": [6, 6, 161, 36]},
                text("あいさつ ごっこ", [6, 42, 161, 26], 13, "berry_dark")),
        compose([308, 454, 55, 35], {"kind": "thing", "ref": "fluent:waving-hand", "box": [10, 2, 32, 32]}),
        *pair([0, 452, 50, 50], [50, 452, 50, 50], icon="home", hue="sky", shape="circle"),
        *pair([308, 394, 148, 30], [308, 424, 148, 30], hue="peach", shape="pill", label="おうちの方へ", size=13),
    ]}


def settings_sheet():
    def place(rect, label, lit, state=None):
        return button(rect, icon="ok" if label == "ON" else "close", hue="leaf" if lit else "grape", shape="pill",
                      label=label, size=16, state=state)
    return {"file": "EGR/images/egr_settei.png", "size": [462, 465], "cells": [
        compose([0, 0, 260, 270],
                {"kind": "panel", "colour": "paper", "border": "wood", "box": [0, 0, 260, 270]},
                text("せってい", [60, 14, 140, 30], 20, "berry_dark"),
                text("おんがく", [20, 56, 220, 26], 16),
                text("さいてん", [20, 146, 220, 26], 16)),
        place([260, 40, 101, 32], "ON", True), place([260, 72, 101, 32], "ON", True, "pressed"),
        place([361, 40, 101, 32], "ON", False), place([361, 72, 101, 32], "ON", False, "pressed"),
        place([361, 104, 101, 32], "OFF", True), place([361, 136, 101, 32], "OFF", True, "pressed"),
        place([260, 104, 101, 32], "OFF", False), place([260, 136, 101, 32], "OFF", False, "pressed"),
        *pair([260, 0, 40, 40], [300, 0, 40, 40], icon="close", hue="berry", shape="circle"),
        *pair([260, 168, 50, 50], [310, 168, 50, 50], icon="settings", hue="sun", shape="circle"),
        *pair([0, 400, 163, 65], [163, 400, 163, 65], icon="play", hue="leaf", label="もういちど きく", size=15),
        *pair([260, 218, 36, 36], [296, 218, 36, 36], icon="close", hue="berry", shape="circle"),
    ]}


def buttons_sheet():
    return {"file": "EGR/images/egr_buttons.png", "size": [326, 130], "cells": [
        *pair([0, 0, 163, 65], [0, 65, 163, 65], icon="back", hue="sky", label="タイトルへ", size=16),
        *pair([163, 0, 163, 65], [163, 65, 163, 65], icon="retry", hue="sun", label="もういちど", size=16),
    ]}


def analysis_sheet():
    walk = lambda x, pose: compose([x, 0, 40, 40], {"kind": "figure", "who": "lumeko", "pose": pose,
                                                     "box": [2, 0, 36, 40]})
    return {"file": "EGR/images/egr_saiten_lumeko1.png", "size": [255, 152], "cells": [
        walk(0, "idle"), walk(40, "walk"), walk(80, "happy"),
        compose([120, 0, 20, 28], {"kind": "rect", "colour": "sky", "radius": 8, "box": [4, 4, 16, 20]}),
        compose([140, 0, 20, 28], {"kind": "rect", "colour": "leaf", "radius": 8, "box": [0, 4, 16, 20]}),
        compose([0, 40, 255, 28], {"kind": "rect", "colour": "grey", "radius": 12, "box": [2, 2, 251, 24]}),
        compose([0, 68, 255, 28], {"kind": "rect", "colour": "white", "radius": 4, "box": [20, 2, 215, 3]}),
        compose([15, 96, 225, 28], {"kind": "rect", "colour": "leaf", "box": [0, 4, 225, 20]}),
        compose([0, 124, 150, 28], {"kind": "rect", "colour": "paper", "radius": 10, "box": [0, 0, 150, 28]},
                text("きいているよ…", [6, 2, 138, 24], 15, "berry_dark")),
    ]}


RANKS = [  # comment and pose of the character, rank 4 (the leftmost column) down to rank 0
    ("すごい！ げんき いっぱい！", "happy"), ("とても じょうず！", "happy"), ("いいね！", "talk"),
    ("もうすこし おおきな こえで！", "idle"), ("こんどは げんきに いって みよう！", "idle")]


# The ending menu's buttons stand in the middle of the screen over the scoring panel, their right edge
# 32 points into the comment's cell and 24 into the character's: both are drawn in the rest of their
# cells, so that the reaction stays in sight beside the buttons.
CHARACTER_BOX = [26, 4, 116, 131]
COMMENT_BOX = [34, 8, 139, 109]


def scoring_sheet():
    cells = [compose([0, 0, 145, 135], {"kind": "figure", "who": "lumeko", "pose": "idle", "box": CHARACTER_BOX})]
    for column in range(6):
        pose = RANKS[column][1] if column < 5 else "sad"
        for row, (p, flip) in enumerate([(pose, False), ("walk" if column == 5 else pose, True)]):
            cells.append(compose([column * 145, 135 * (row + 1), 145, 135],
                                 {"kind": "figure", "who": "lumeko", "pose": p, "flip": flip,
                                  "box": CHARACTER_BOX}))
    for column, (comment, _) in enumerate(RANKS):
        cells.append(compose([column * 175, 405, 175, 125], {"kind": "bubble", "text": comment, "size": 15,
                                                              "box": COMMENT_BOX}))
    cells.append(compose([0, 530, 175, 125], {"kind": "bubble", "text": "こえが きこえ なかったよ", "size": 15,
                                               "box": COMMENT_BOX}))
    # The score's two digits stand 35 points apart, a cell each: drawn to fill their cells, so that 51
    # reads as one number rather than a 5 and a 1. A face's side bearings may leave the cell's box.
    for d in range(10):
        cells.append(compose([375 + 35 * (d % 5), 40 * (d // 5), 35, 40],
                             {"kind": "digit", "digit": str(d), "size": 46, "box": [-4, 0, 43, 40]}))
    cells.append(compose([550, 0, 38, 23], text("てん", [0, 0, 38, 23], 15, "berry_dark")))
    for strip, colour in enumerate(["berry", "peach", "sun", "leaf", "sky"]):  # top strip is the loudest
        cells.append(compose([290, 15 * strip, 85, 15], {"kind": "rect", "colour": colour, "radius": 4,
                                                         "box": [2, 2, 81, 11]}))
    return {"file": "EGR/images/egr_saiten_lumeko2.png", "size": [875, 655], "cells": cells}


def common_pack():
    pictures = [
        {"file": "EGR/images/egr_haikei_common.png", "size": PAGE, "draw": "backdrop", "season": "spring", "seed": 7},
        {"file": "EGR/images/egr_replay_haikei.png", "size": PAGE, "draw": "compose", "layers": [
            {"kind": "room", "box": [0, 0, 568, 360]},
            text("えを タッチして もういちど きこう", [84, 40, 400, 40], 20, "berry_dark")]},
        # The size of a page, so that it covers the story's last page when that is hidden, and so that
        # the score's digits (145 and 180 points from its left) stand clear of the ending menu's
        # buttons in the middle; the board keeps inside a tablet's narrower and a phone's lower screen.
        {"file": "EGR/images/egr_saiten_haikei.png", "size": PAGE, "draw": "compose", "layers": [
            {"kind": "room", "box": [0, 0, *PAGE]},
            {"kind": "panel", "colour": "paper", "border": "wood", "box": [48, 20, 472, 320]},
            text("げんき メーター", [110, 34, 180, 30], 20, "berry_dark")]},
        {"file": "EGR/images/egr_microphone.png", "size": [200, 140], "draw": "compose", "layers": [
            {"kind": "rect", "colour": "grey", "radius": 30, "box": [20, 10, 60, 130]},
            {"kind": "thing", "ref": "fluent:studio-microphone", "box": [10, 14, 80, 80]},
            {"kind": "rect", "colour": "sun", "radius": 30, "box": [120, 10, 60, 130]},
            {"kind": "thing", "ref": "fluent:studio-microphone", "box": [110, 14, 80, 80]},
            {"kind": "thing", "ref": "fluent:musical-note", "box": [160, 0, 36, 36]}]},
        # as wide as the widest screen, so that the header runs from edge to edge on every one
        {"file": "EGR/images/egr_ouchi_header.png", "size": [568, 46], "draw": "header",
         "text": "おうちの方へ", "hue": "peach"},
        {"file": "EGR/images/egr_ouchi_btn_close.png", "pressed": "EGR/images/egr_ouchi_btn_close_on.png",
         "size": [40, 40], "draw": "button", "icon": "close", "hue": "berry", "shape": "circle"},
    ]
    sheets = [title_sheet(), settings_sheet(), buttons_sheet(), analysis_sheet(), scoring_sheet()]
    sounds = [
        {"file": "EGR/sounds/egr_buttonclick.mp3", "effect": "button"},
        {"file": "EGR/sounds/egr_titlecall.mp3", "say": "Say hello!", "voice": "lumeko"},
        {"file": "EGR/sounds/egr_jingle.mp3", "music": "music/jingle.json"},
        {"file": "EGR/sounds/egr_theme.mp3", "music": "music/theme.json"},
        {"file": "EGR/sounds/egr_tension_bgm.mp3", "music": "music/scoring.json"},
        {"file": "EGR/sounds/egr_tension_se_00.mp3", "effect": "chime"},
    ]
    for n, note in enumerate(SCALES, start=1):
        sounds.append({"file": f"EGR/sounds/egr_tension_se_{n:02d}.mp3", "music": f"music/bar_{n:02d}.json"})
    return {"kind": "pack", "code": "EGR", "pictures": pictures, "sheets": sheets, "sounds": sounds}


def music_files():
    files = {
        "jingle": {"tempo": 150, "beats": 8, "loop": False, "tracks": [
            {"instrument": "marimba", "gain": 0.9, "notes": "G4:0.5 C5:0.5 E5:0.5 G5:0.5 -:0.5 E5:0.5 G5:1 C6:3"},
            {"instrument": "bass", "gain": 0.7, "notes": "C3:2 G3:2 C3:4"}]},
        "theme": {"tempo": 112, "beats": 16, "loop": True, "tracks": [
            {"instrument": "pluck", "gain": 0.6, "notes": "C5:1 E5:1 G5:1 E5:1 F5:1 A5:1 G5:2 E5:1 D5:1 C5:1 D5:1 E5:2 C5:2"},
            {"instrument": "bass", "gain": 0.6, "notes": "C3:4 F3:4 C3:4 G3:4"},
            {"drums": "k---s---k---s---", "step": 0.5, "gain": 0.35}]},
        "scoring": {"tempo": 132, "beats": 16, "loop": True, "tracks": [
            {"instrument": "marimba", "gain": 0.7, "notes": "C5:0.5 E5:0.5 G5:1 A5:0.5 G5:0.5 E5:1 F5:0.5 A5:0.5 C6:1 G5:2 E5:0.5 G5:0.5 C6:1 G5:1 C5:2 -:2"},
            {"instrument": "bass", "gain": 0.6, "notes": "C3:4 F3:4 G3:4 C3:4"},
            {"drums": "k-s-k-s-k-s-k-ss", "step": 0.5, "gain": 0.4}]},
        "birthday": {"tempo": 108, "beats": 12, "loop": True, "tracks": [
            {"instrument": "bell", "gain": 0.6, "notes": "C5:0.75 C5:0.25 D5:1 C5:1 F5:1 E5:2 C5:0.75 C5:0.25 D5:1 C5:1 G5:1 F5:2"},
            {"instrument": "bass", "gain": 0.6, "notes": "F3:3 C3:3 C3:3 F3:3"}]},
        "christmas": {"tempo": 120, "beats": 16, "loop": True, "tracks": [
            {"instrument": "bell", "gain": 0.6, "notes": "E5:1 E5:1 E5:2 E5:1 E5:1 E5:2 E5:1 G5:1 C5:1.5 D5:0.5 E5:4"},
            {"instrument": "bass", "gain": 0.6, "notes": "C3:4 C3:4 C3:4 G3:4"},
            {"drums": "k---k---k---k---", "step": 0.5, "gain": 0.3}]},
    }
    for n, note in enumerate(SCALES, start=1):
        files[f"bar_{n:02d}"] = {"tempo": 240, "beats": 1, "loop": False, "tracks": [
            {"instrument": "bell", "gain": 0.5, "notes": f"{note}:1"}]}
    return files


def scenery(bg, seed, sun=True):
    if bg == "room":
        return {"kind": "room", "box": [0, 0, *PAGE]}
    layer = {"kind": "backdrop", "season": bg, "seed": seed, "box": [0, 0, *PAGE]}
    if not sun:  # a sky of its own: rain clouds, or a moon of the page's own
        layer["sun"] = False
    return layer


# Where a page shows on every screen: a tablet shows its middle 480 points, a phone its middle 320
# rows; the bottom-left corner holds the home button. Figures, props and text keep inside.
SAFE = (44, 20, 524, 340)
FEET = 285  # where the figures stand


def who(name, spec):
    """A figure from a page's scene: [pose, x] and, optionally, flip, scale, turn and where its feet are.
    Lumeko faces right and Tobi left unless the scene flips them."""
    pose, x, *rest = spec
    flip = rest[0] if len(rest) > 0 and rest[0] is not None else name == "tobi"
    scale = rest[1] if len(rest) > 1 else 1.0
    turn = rest[2] if len(rest) > 2 else 0
    feet = rest[3] if len(rest) > 3 else FEET
    w, h = 120 * scale, 135 * scale
    layer = {"kind": "figure", "who": name, "pose": pose, "flip": flip, "box": [x - w / 2, feet - h, w, h]}
    if turn:
        layer["turn"] = turn
    return layer


def prop(ref, x, y, s, turn=0, mirror=False):
    layer = {"kind": "thing", "ref": ref, "box": [x - s / 2, y - s / 2, s, s]}
    if turn:
        layer["turn"] = turn
    if mirror:
        layer["mirror"] = True
    return layer


def drawing(body):
    """Shapes of the page's own, in the page's points."""
    return {"kind": "svg", "box": [0, 0, *PAGE],
            "svg": f'<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 {PAGE[0]} {PAGE[1]}">{body}</svg>'}


def _marks(x, y, side, n=3, length=12, colour="#6b5d52"):
    """Short strokes beside a thing: a sound, a shiver, a rush of wind."""
    lines = "".join(f'<line x1="{x}" y1="{y - 10 + 10 * i}" x2="{x + side * length}" y2="{y - 13 + 10 * i}"/>'
                    for i in range(n))
    return f'<g stroke="{colour}" stroke-width="2.4" stroke-linecap="round" opacity="0.75">{lines}</g>'


SHAPES = {
    # a wooden table whose top is at y, from x - w/2 to x + w/2
    "table": lambda x, y, w: (
        f'<rect x="{x - w / 2}" y="{y}" width="{w}" height="12" rx="4" fill="#b7793f" stroke="#7a4a22" stroke-width="2"/>'
        f'<rect x="{x - w / 2 + 14}" y="{y + 12}" width="10" height="{FEET - y - 12}" fill="#9a6331"/>'
        f'<rect x="{x + w / 2 - 24}" y="{y + 12}" width="10" height="{FEET - y - 12}" fill="#9a6331"/>'),
    # a window on the wall, showing the night sky or the day
    "window": lambda x, y, w, h, night=1: (
        f'<rect x="{x}" y="{y}" width="{w}" height="{h}" rx="6" fill="{"#24306a" if night else "#bfe6ff"}" '
        f'stroke="#9a6331" stroke-width="6"/>'
        f'<line x1="{x + w / 2}" y1="{y}" x2="{x + w / 2}" y2="{y + h}" stroke="#9a6331" stroke-width="4"/>'
        f'<line x1="{x}" y1="{y + h / 2}" x2="{x + w}" y2="{y + h / 2}" stroke="#9a6331" stroke-width="4"/>'),
    # water seen from the side: a pond with ripples
    "pond": lambda x, y, w, h: (
        f'<ellipse cx="{x}" cy="{y}" rx="{w / 2}" ry="{h / 2}" fill="#6ec6f0" stroke="#3a8fc0" stroke-width="3"/>'
        f'<path d="M{x - w / 3} {y - 4} q12 -6 24 0 M{x + w / 8} {y + 6} q12 -6 24 0" stroke="#e6f7ff" '
        f'stroke-width="2.5" fill="none" stroke-linecap="round"/>'),
    # a puddle and the drops it throws up
    "splash": lambda x, y: (
        f'<ellipse cx="{x}" cy="{y}" rx="70" ry="11" fill="#6ec6f0" stroke="#3a8fc0" stroke-width="2"/>'
        + "".join(f'<path d="M{x + dx} {y - 8} q{dx / 6} -22 {dx / 3} -30" stroke="#3a8fc0" stroke-width="3" '
                  f'fill="none" stroke-linecap="round"/><circle cx="{x + dx * 1.35}" cy="{y - 42}" r="4" fill="#6ec6f0"/>'
                  for dx in (-40, -16, 16, 40))),
    # a string from a hand up to a kite or a balloon
    "string": lambda x1, y1, x2, y2: (
        f'<path d="M{x1} {y1} Q{(x1 + x2) / 2 + 18} {(y1 + y2) / 2} {x2} {y2}" stroke="#5b4a3e" stroke-width="1.8" '
        f'fill="none"/>'),
    # strokes of a sound, a shiver or a rush: side -1 to the left, 1 to the right
    "marks": lambda x, y, side, n=3, length=12: _marks(x, y, side, n, length),
    # puffs of breath blowing to the side
    "blow": lambda x, y, side: (
        f'<g stroke="#8fb8d8" stroke-width="3" fill="none" stroke-linecap="round">'
        f'<path d="M{x} {y} q{side * 10} -6 {side * 22} 0"/><path d="M{x} {y + 9} q{side * 12} -6 {side * 28} 0"/>'
        f'<path d="M{x} {y - 9} q{side * 8} -5 {side * 18} 0"/></g>'),
    # the path of a thing falling: dashes above it
    "falling": lambda x, y: (
        f'<g stroke="#6b5d52" stroke-width="2.4" stroke-linecap="round" opacity="0.7">'
        f'<line x1="{x - 8}" y1="{y - 40}" x2="{x - 8}" y2="{y - 26}"/><line x1="{x + 8}" y1="{y - 44}" '
        f'x2="{x + 8}" y2="{y - 30}"/><line x1="{x}" y1="{y - 56}" x2="{x}" y2="{y - 42}"/></g>'),
    # drops of rain over the page, from a cloud's bottom at y down to the ground
    "rain": lambda x, w, y: "".join(
        f'<line x1="{x + dx}" y1="{y + dy}" x2="{x + dx - 3}" y2="{y + dy + 12}" stroke="#3a8fc0" '
        f'stroke-width="2.6" stroke-linecap="round" opacity="0.85"/>'
        for dx in range(8, int(w), 26) for dy in ((dx * 37) % 40, (dx * 37) % 40 + 70, (dx * 37) % 40 + 140)),
    # a sheet of drawing paper with a child's picture on it
    "paper": lambda x, y: (
        f'<rect x="{x - 50}" y="{y - 34}" width="100" height="68" fill="#ffffff" stroke="#b9ad9f" stroke-width="2"/>'
        f'<circle cx="{x - 18}" cy="{y - 8}" r="12" fill="none" stroke="#f2a341" stroke-width="3"/>'
        f'<path d="M{x - 40} {y + 24} q20 -22 40 0 t40 0" stroke="#5fb347" stroke-width="3" fill="none"/>'),
    # a sheet of paper with nothing on it yet
    "blank": lambda x, y: (
        f'<rect x="{x - 50}" y="{y - 34}" width="100" height="68" fill="#ffffff" stroke="#b9ad9f" stroke-width="2"/>'),
    # an open box, its lid beside it
    "openbox": lambda x, y: (
        f'<rect x="{x - 34}" y="{y - 24}" width="68" height="48" fill="#e85a6b" stroke="#a8323f" stroke-width="2.5"/>'
        f'<rect x="{x - 6}" y="{y - 24}" width="12" height="48" fill="#ffd66b"/>'
        f'<rect x="{x + 40}" y="{y + 6}" width="74" height="16" rx="3" fill="#e85a6b" stroke="#a8323f" '
        f'stroke-width="2.5" transform="rotate(12 {x + 77} {y + 14})"/>'),
    # a round whole watermelon, striped
    "melon": lambda x, y, r: (
        f'<ellipse cx="{x}" cy="{y}" rx="{r * 1.15}" ry="{r}" fill="#4caf50" stroke="#2e7d32" stroke-width="3"/>'
        + "".join(f'<path d="M{x + dx} {y - r + 4} q{dx * 0.35} {r} 0 {2 * r - 8}" stroke="#1b5e20" '
                  f'stroke-width="5" fill="none"/>' for dx in (-r * 0.7, -r * 0.25, r * 0.25, r * 0.7))
        + f'<ellipse cx="{x - r * 0.4}" cy="{y - r * 0.5}" rx="{r * 0.25}" ry="{r * 0.12}" fill="#a5d6a7" opacity="0.7"/>'),
    # a firework bursting in the night sky: rays of one colour with sparks at their ends
    "burst": lambda x, y, r, colour="#ffd54a": (
        f'<circle cx="{x}" cy="{y}" r="{r * 0.22}" fill="{colour}" opacity="0.35"/>'
        + "".join(f'<line x1="{x + r * 0.28 * math.cos(a)}" y1="{y + r * 0.28 * math.sin(a)}" '
                  f'x2="{x + r * 0.85 * math.cos(a)}" y2="{y + r * 0.85 * math.sin(a)}" stroke="{colour}" '
                  f'stroke-width="{max(2, r / 14)}" stroke-linecap="round"/>'
                  f'<circle cx="{x + r * math.cos(a)}" cy="{y + r * math.sin(a)}" r="{max(2, r / 12)}" '
                  f'fill="#fff6c2"/>' for a in (i * math.pi / 7 for i in range(14)))),
    # a cord from the top of the page, for a thing hung up such as a confetti ball
    "cord": lambda x, y1, y2: (
        f'<line x1="{x}" y1="{y1}" x2="{x}" y2="{y2}" stroke="#5b4a3e" stroke-width="2"/>'),
    # a birthday cake of two tiers standing on its plate at x, y, w wide, with a candle for each year,
    # lit or just blown out (a wisp of smoke over each wick)
    "cake": lambda x, y, w, candles=5, lit=1: (
        f'<ellipse cx="{x}" cy="{y - w * 0.03}" rx="{w * 0.62}" ry="{w * 0.07}" fill="#eef3f8" stroke="#b9c4cf" stroke-width="2"/>'
        f'<rect x="{x - w / 2}" y="{y - w * 0.4}" width="{w}" height="{w * 0.36}" rx="{w * 0.05}" fill="#f6d3a8" stroke="#b7793f" stroke-width="2"/>'
        f'<path d="M{x - w / 2} {y - w * 0.36} v{w * 0.06}' + "".join(
            f' q{w / 16} {w * 0.09} {w / 8} 0' for _ in range(8)) + f' v{-w * 0.06} z" fill="#ff8fb1" stroke="#d9577d" stroke-width="1.5"/>'
        f'<rect x="{x - w * 0.34}" y="{y - w * 0.64}" width="{w * 0.68}" height="{w * 0.25}" rx="{w * 0.04}" fill="#fff6ea" stroke="#b7793f" stroke-width="2"/>'
        + "".join(f'<circle cx="{x - w * 0.4 + w * 0.8 * (i + 0.5) / 6}" cy="{y - w * 0.2}" r="{w * 0.03}" fill="#e8344e"/>'
                  for i in range(6))
        + "".join(
            f'<rect x="{cx - w * 0.022}" y="{y - w * 0.82}" width="{w * 0.044}" height="{w * 0.18}" rx="{w * 0.01}" '
            f'fill="{("#6ec6f0", "#ffd54a", "#9be37a", "#ff8fb1", "#b79cf0")[i % 5]}" stroke="#6b5d52" stroke-width="1"/>'
            + (f'<ellipse cx="{cx}" cy="{y - w * 0.87}" rx="{w * 0.028}" ry="{w * 0.05}" fill="#ffb12e"/>'
               f'<ellipse cx="{cx}" cy="{y - w * 0.86}" rx="{w * 0.013}" ry="{w * 0.028}" fill="#fff2a8"/>' if lit else
               f'<line x1="{cx}" y1="{y - w * 0.82}" x2="{cx}" y2="{y - w * 0.85}" stroke="#3b302a" stroke-width="1.6"/>'
               f'<path d="M{cx} {y - w * 0.86} q{-w * 0.05} {-w * 0.07} 0 {-w * 0.14} t0 {-w * 0.14}" '
               f'stroke="#9aa3ad" stroke-width="{max(1.5, w * 0.018)}" fill="none" stroke-linecap="round" opacity="0.8"/>')
            for i, cx in enumerate(x - w * 0.26 + w * 0.52 * i / (candles - 1) for i in range(candles)))),
    # a low round table, as a family sits at on the floor, its top at y
    "lowtable": lambda x, y, w: (
        f'<rect x="{x - w * 0.4}" y="{y + 8}" width="8" height="{FEET - y - 8}" fill="#9a6331"/>'
        f'<rect x="{x + w * 0.4 - 8}" y="{y + 8}" width="8" height="{FEET - y - 8}" fill="#9a6331"/>'
        f'<ellipse cx="{x}" cy="{y + 4}" rx="{w / 2}" ry="7" fill="#b7793f" stroke="#7a4a22" stroke-width="2"/>'),
    # the night's crescent moon where the night sky puts it, shining: a glow and short rays round it
    "moonlight": lambda x, y, r: (
        f'<circle cx="{x}" cy="{y}" r="{r * 2.6}" fill="#fff6c2" opacity="0.14"/>'
        + "".join(f'<line x1="{x + r * 1.55 * math.cos(a)}" y1="{y + r * 1.55 * math.sin(a)}" '
                  f'x2="{x + r * 2.15 * math.cos(a)}" y2="{y + r * 2.15 * math.sin(a)}" stroke="#fff3c4" '
                  f'stroke-width="3" stroke-linecap="round" opacity="0.9"/>'
                  for a in (i * math.pi / 6 for i in range(12)))),
    # a shelf on the wall
    "shelf": lambda x, y, w: (
        f'<rect x="{x - w / 2}" y="{y}" width="{w}" height="10" rx="3" fill="#b7793f" stroke="#7a4a22" stroke-width="2"/>'),
    # a dark sky over the page's top, for a night scene indoors or out
    "dusk": lambda colour="#1b2656", alpha=0.35: (
        f'<rect x="0" y="0" width="{PAGE[0]}" height="{PAGE[1]}" fill="{colour}" opacity="{alpha}"/>'),
}


def _bite(bx, by, r=4.6):
    """A mask that takes a bite out of a thing at bx, by in its own 32 units: three round tooth marks."""
    a = math.atan2(by - 16, bx - 16) + math.pi / 2  # along the thing's edge
    marks = "".join(f'<circle cx="{bx + k * r * 0.95 * math.cos(a):.2f}" cy="{by + k * r * 0.95 * math.sin(a):.2f}" '
                    f'r="{r * (1 if k == 0 else 0.8):.2f}" fill="#000"/>' for k in (-1, 0, 1))
    return ('<mask id="bite" maskUnits="userSpaceOnUse" x="0" y="0" width="32" height="32">'
            f'<rect width="32" height="32" fill="#fff"/>{marks}</mask><style>svg > g {{ mask: url(#bite); }}</style>')


def _crumbs(x, y):
    return drawing("".join(f'<circle cx="{x + dx}" cy="{y + dy}" r="{r}" fill="#d9a05b" stroke="#a86d32" '
                           f'stroke-width="0.8"/>' for dx, dy, r in ((0, 0, 2.2), (-6, 9, 1.8), (4, 16, 2))))


# Where a held thing goes for the pose that holds it: beside the cheek, out to the side, or in front of
# the tummy below the face. Placed from the face's own box, it can never cover the face.
AT_CHEEK, AT_SIDE = ("eat", "cuddle"), ("show", "greet")


def front_hand(figure):
    """Where the front hand of a figure ends, in the page's points: Lumeko's arm from its shoulder,
    Tobi's wing from its hinge, both turned with the pose's tilt and the figure's flip and turn as they
    are drawn."""
    from lumeko_content.draw.poses import POSES
    values = POSES[figure["pose"]]
    a = math.radians(values["arms"][1])
    if figure["who"] == "tobi":
        u, v = 75 + 18 * math.sin(a), 58 + 18 * math.cos(a)
    else:
        u, v = 76 + 13 * math.sin(a), 64 + 13 * math.cos(a)
    tilt = math.radians(values["tilt"])
    du, dv = u - 50, v - 92
    u, v = 50 + du * math.cos(tilt) - dv * math.sin(tilt), 92 + values["bob"] + du * math.sin(tilt) + dv * math.cos(tilt)
    if figure["flip"]:
        u = 100 - u
    x, y, w, h = figure["box"]
    side = min(w, h)
    px, py = x + (w - side) / 2 + u * side / 100, y + (h - side) + v * side / 100
    turn = figure.get("turn", 0)
    if turn:
        t, mx, my = math.radians(turn), x + w / 2, y + h / 2
        px, py = (mx + (px - mx) * math.cos(t) - (py - my) * math.sin(t),
                  my + (px - mx) * math.sin(t) + (py - my) * math.cos(t))
    return px, py


def held(figure, ref, size, options=None):
    """A thing in a figure's hands: [held, L or T, thing, size, options]; options nudge it (dx, dy, with
    dx away from the body), turn it, take a bite out of it ([x, y] in its own 32 units, facing the mouth)
    or mirror it. A thing with a handle says where it is gripped (grip, [x, y] in its own 32 units): that
    point lies in the front hand, as an umbrella's handle or a party popper's cone does. A thing eaten
    drops crumbs below it."""
    from lumeko_content.draw.poses import face_box
    options = options or {}
    x, y, w, h = face_box(figure["who"], figure["pose"], figure["box"], figure["flip"], figure.get("turn", 0))
    out = -1 if figure["flip"] else 1
    gap = size / 2 + 1
    if "grip" in options:
        hx, hy = front_hand(figure)
        mirror = options.get("mirror", False) != (out < 0)
        gx, gy = options["grip"]
        gx = 32 - gx if mirror else gx
        ox, oy = (gx - 16) * size / 32, (gy - 16) * size / 32
        t = math.radians(out * options.get("turn", 0))
        ox, oy = ox * math.cos(t) - oy * math.sin(t), ox * math.sin(t) + oy * math.cos(t)
        return [prop(ref, hx - ox, hy - oy, size, out * options.get("turn", 0), mirror)]
    if figure["pose"] in AT_CHEEK:
        cx, cy = (x + w + gap if out > 0 else x - gap), y + h * 0.5
    elif figure["pose"] in AT_SIDE:
        cx, cy = (x + w + gap if out > 0 else x - gap), y + h
    else:
        fx, _, fw, _ = figure["box"]
        cx, cy = fx + fw / 2, y + h + gap
    cx += out * options.get("dx", 0)
    cy += options.get("dy", 0)
    mirror = options.get("mirror", False) != (out < 0)
    if "bite" not in options:
        return [prop(ref, cx, cy, size, out * options.get("turn", 0), mirror)]
    # A bitten thing is not mirrored, for a mask does not draw mirrored: its bite moves to the other side.
    bx, by = options["bite"]
    layer = prop(ref, cx, cy, size, out * options.get("turn", 0))
    layer["add"] = _bite(32 - bx if mirror else bx, by)
    return [layer, _crumbs(cx - out * size * 0.45, cy + size * 0.35)]


SKY_LIGHTS = {"fluent:sun", "fluent:sun-with-face", "fluent:full-moon", "fluent:crescent-moon"}


def _item(entry, story, figures):
    """A thing ([ref, x, y, size, turn, mirror]), a thing held ([held, ...]) or a shape ([name, arguments...])
    of a scene, as a list of layers."""
    name, *args = entry
    if name == "$":
        name = story["thing"]
    if name == "held":
        who, ref, *rest = args
        if who not in figures:
            raise ValueError(f"{story['name']}: {who} holds a thing but is not on the page")
        return held(figures[who], story["thing"] if ref == "$" else ref, *rest)
    return [_one(name, args, story)]


def _one(name, args, story):
    if ":" in name:
        return prop(name, *args)
    if name == "say":  # a small speech bubble: [text, x, y, width, tail]
        t, x, y, w, tail = args
        return {"kind": "bubble", "text": t, "size": 15, "tail": tail, "box": [x, y, w, 52]}
    if name == "big":  # lettering on the page, for numbers: [text, x, y, size]
        t, x, y, size = args
        return {"kind": "lettering", "text": t, "size": size, "box": [x - len(t) * size * 0.45, y - size * 0.7,
                                                                      len(t) * size * 0.9, size * 1.4]}
    if name not in SHAPES:
        raise ValueError(f"{story['name']}: unknown shape {name}")
    return drawing(SHAPES[name](*args))


def caption(t):
    return [{"kind": "rect", "colour": "paper", "radius": 10, "box": [108, 292, 352, 40]},
            text(t, [116, 294, 336, 36], 19)]


def bubble(t, x, tail, y=34):
    return {"kind": "bubble", "text": t, "size": 18, "tail": tail, "box": [x, y, 220, 80]}


# What a page shows unless its scene says otherwise: who stands where in which pose, what lies behind
# and in front of them ("$" is the story's thing), and where a speech bubble goes.
DEFAULTS = {
    1: {"L": ["idle", 200], "front": [["$", 360, 220, 110]]},
    # Tobi's line stands left of the sky's sun or moon (top right), its tail down to him.
    2: {"L": ["idle", 170], "T": ["talk", 400], "front": [["$", 290, 250, 60]], "bubble": 184},
    3: {"L": ["idle", 170], "T": ["idle", 400], "front": [["$", 290, 240, 80]]},
    4: {"L": ["point", 170], "T": ["idle", 400]},
    # The recording page: the child's line stands over Lumeko, and both friends stand clear of the
    # microphone that rises in the middle of the bottom edge and of the analysis meter above it.
    5: {"L": ["talk", 110], "T": ["idle", 460], "bubble": 56},
    6: {"L": ["talk", 170], "T": ["happy", 400], "bubble": 70},
    7: {"L": ["happy", 170], "T": ["happy", 400], "front": [["$", 290, 130, 80]]},
    # The last page stays under the ending menu's column of buttons, so both friends stand clear of it.
    8: {"L": ["happy", 110], "T": ["happy", 460], "front": [["fluent:sparkles", 110, 120, 50]]},
}


# The recording page's call to speak: under the sky's sun or moon (which the backdrop puts at the top
# right), above the analysis meter and beside the child's line.
TRY_IT = [300, 102, 184, 40]


def story_pages(story, seed, scenes):
    lead, end = story["lead"], story["end"]
    words = {1: lead[0], 3: lead[1], 4: lead[2], 7: end[0], 8: end[1]}
    pages = []
    for page in range(1, 9):
        own = scenes[page - 1] if page <= len(scenes) else {}
        scene = dict(DEFAULTS[page])
        if "back" in own:  # a page that sets its own things sets them all
            scene.pop("front", None)
        scene.update(own)
        bg = scene.get("bg", story["bg"])
        items = scene.get("back", []) + scene.get("front", [])
        own_sky = any(e[0] in SKY_LIGHTS for e in items)  # a page's own sun or moon replaces the backdrop's
        layers = [scenery(bg, seed * 10 + page, scene.get("sun", not own_sky))]
        figures = {key: who(name, scene[key]) for name, key in (("lumeko", "L"), ("tobi", "T")) if scene.get(key)}
        for e in scene.get("back", []):
            layers += _item(e, story, figures)
        layers += figures.values()
        for e in scene.get("front", []):
            layers += _item(e, story, figures)
        if page == 2:
            layers.append(bubble(story["friend"], scene["bubble"], "right"))
        elif page == 5:
            layers.append(bubble(story["you"], scene["bubble"], "left"))
            layers.append({"kind": "rect", "colour": "paper", "radius": 12, "box": TRY_IT})
            layers.append(text("いって みよう！", [TRY_IT[0] - 8, TRY_IT[1] + 2, 200, 36], 20, "berry_dark"))
        elif page == 6:
            layers.append(bubble(story["you"], scene["bubble"], "left"))
        else:
            layers += caption(words[page])
        pages.append(layers)
    return pages


HOME = (7, 283, 57, 333)            # the home button over a page, on a phone (x0, y0, x1, y1)
MICROPHONE = (234, 210, 334, 340)   # the microphone risen on the recording page
ANALYSIS = (155, 156, 411, 216)     # the analysis show's label and meter, after the recording
ENDING = (205.5, 73.5, 368.5, 289.5)  # the ending menu's three buttons, over the last page


def _meets(a, b):
    return a[0] < b[2] and b[0] < a[2] and a[1] < b[3] and b[1] < a[3]


def _corners(box):
    x, y, w, h = box
    return (x, y, x + w, y + h)


def _name(layer):
    return layer.get("ref", layer.get("text", layer["kind"])).partition(":")[2] or layer.get("text", layer["kind"])


def page_faults(story, code, scenes):
    """What the screen would hide of a story's pages: a face or a speech bubble out of the part that
    every screen shows or under the home button, a face or the line to say under the microphone, a face
    under the analysis meter or under the ending menu's buttons; and a face under a thing, a number or
    a bubble drawn over it, such as a present held up too high. A thing's square box stands for it, also
    when it is turned, for its drawing keeps near the middle of its box."""
    from lumeko_content.draw.poses import face_box
    faults = []
    left, top, right, bottom = SAFE
    for page, layers in enumerate(story_pages(story, code, scenes), start=1):
        where = f"{story['name']} page {page}"
        faces = []  # the faces drawn so far: whatever comes later lies over them
        for layer in layers:
            if layer["kind"] in ("thing", "lettering", "bubble"):
                for name, face in faces:
                    if _meets(_corners(layer["box"]), face):
                        faults.append(f"{where}: {_name(layer)} covers the face of {name}")
            if layer["kind"] == "figure":
                what = f"the face of {layer['who']}"
                box = _corners(face_box(layer["who"], layer["pose"], layer["box"], layer["flip"], layer.get("turn", 0)))
                faces.append((layer["who"], box))
            elif layer["kind"] == "bubble":
                what, box = f"the bubble \"{layer['text']}\"", _corners(layer["box"])
            else:
                continue
            if box[0] < left or box[1] < top or box[2] > right or box[3] > bottom:
                faults.append(f"{where}: {what} leaves the screen")
            if _meets(box, HOME):
                faults.append(f"{where}: the home button covers {what}")
            if page == 5 and _meets(box, MICROPHONE):
                faults.append(f"{where}: the microphone covers {what}")
            if page == 5 and _meets(box, ANALYSIS) and layer["kind"] == "figure":
                faults.append(f"{where}: the analysis meter covers {what}")
            if page == 8 and _meets(box, ENDING):
                faults.append(f"{where}: the ending menu covers {what}")
    return faults


# A story item of the title: a card with the story's thing and the line the child says. The card's white
# face lies inside its coloured edge (the card's edge is a twentieth of its height, inside two points
# of shadow room), and the line keeps three points inside that face, so that no letter of a long line
# ("Yes, I do. No, I don't.") sits on the edge; a line of two sentences sets each on a line of its own.
ITEM_CARD = [4, 4, 148, 119]
ITEM_THING = [48, 12, 60, 62]
ITEM_LINE = [15, 77, 126, 35]


def item_card(rect, story, state=None):
    sink = 3 if state else 0
    lower = lambda box: [box[0], box[1] + sink, box[2], box[3]]  # noqa: E731
    return compose(rect, {"kind": "card", "hue": "sun" if not state else "peach", "box": lower(ITEM_CARD)},
                   {"kind": "thing", "ref": story["thing"], "box": lower(ITEM_THING)},
                   text(story["you"].replace(". ", ".\n"), lower(ITEM_LINE), 12))  # a sentence a line


# What every pattern's page tells the grown-ups about the recording and its score.
SCORING_NOTE = "5ページ目でマイクに向かって話すと、\n声の元気さを点数で見せます。点数は設定で消せます。"


def pattern_pack(number, pattern, first_story, scenes):
    folder = f"EGR{number}"
    name = pattern["name"]
    stories = pattern["stories"]
    cells = [compose([0, 0, 312, 46], {"kind": "ribbon", "text": pattern["caption"], "hue": "berry",
                                        "box": [0, 0, 312, 46]})]
    for i, story in enumerate(stories):
        row = 46 + 127 * i
        for x, state in ((0, None), (156, "pressed")):
            cells.append(item_card([x, row, 156, 127], story, state))
    pictures = [{"file": f"{folder}/images/egr_ouchi_bg_{name}.png", "size": [460, 250], "draw": "compose",
                 "layers": [{"kind": "panel", "colour": "paper", "border": "wood"},
                            text(pattern["caption"], [20, 14, 420, 34], 22, "berry_dark"),
                            text(pattern["help"] + "\n" + SCORING_NOTE, [24, 52, 412, 118], 14),
                            text(" / ".join(s["you"] for s in stories), [24, 174, 412, 60], 15, "leaf_dark")]}]
    # The two patterns with a title background of their own: its pictures keep to the lower corners,
    # beside the single story item and inside what a tablet shows.
    if number == 4:
        pictures.append({"file": f"{folder}/images/egr_{name}_background.png", "size": PAGE, "draw": "compose",
                         "layers": [scenery("winter", 40 + number), prop(stories[0]["thing"], 120, 222, 120),
                                    prop("fluent:wrapped-gift", 452, 246, 70), prop("fluent:sparkles", 480, 184, 44)]})
    if number == 6:
        pictures.append({"file": f"{folder}/images/egr_{name}_background.png", "size": PAGE, "draw": "compose",
                         "layers": [scenery("night", 40 + number, sun=False),
                                    drawing(SHAPES["burst"](110, 220, 48, "#ff7aa8") + SHAPES["burst"](76, 146, 26)
                                            + SHAPES["burst"](450, 210, 50, "#6ec6f0")
                                            + SHAPES["burst"](480, 140, 28, "#9be37a"))]})
    sounds = [{"file": f"{folder}/sounds/egr_{name}_subtitlecall.mp3", "say": pattern["caption"], "voice": "lumeko"}]
    for i, story in enumerate(stories):
        code = first_story + i
        sname = story["name"]
        img = f"{folder}/images/{sname}/egr_{sname}_page_%02d.png"
        snd = f"{folder}/sounds/{sname}/egr_{sname}_%s_%02d.mp3"
        for page, layers in enumerate(story_pages(story, code, scenes.get(sname, [])), start=1):
            pictures.append({"file": img % page, "size": PAGE, "draw": "compose", "layers": layers})
        sounds.append({"file": snd % ("voice", 2), "say": story["friend"], "voice": "tobi"})
        sounds.append({"file": snd % ("voice", 6), "say": story["you"], "voice": "lumeko"})
        if sname == "imhungry":
            sounds.append({"file": snd % ("se", 1), "effect": "wrong"})
            sounds.append({"file": snd % ("se", 8), "effect": "cheer"})
        if sname in ("happybirthday", "merrychristmas"):
            tune = "birthday" if sname == "happybirthday" else "christmas"
            sounds.append({"file": f"{folder}/sounds/{sname}/egr_{sname}_theme.mp3", "music": f"music/{tune}.json"})
    sheets = [{"file": f"{folder}/images/egr_item_{name}.png", "size": [312, 427], "cells": cells}]
    return {"kind": "pack", "code": folder, "pictures": pictures, "sheets": sheets, "sounds": sounds,
            "contact_pages": CONTACT_PAGES}


# The story pages large on a sheet of their own, with what each screen shows of them and what lies
# over them: the microphone that rises on the recording page and the ending menu's buttons over the
# last page (with scoring off; with it on, the scoring panel covers the page first).
CONTACT_PAGES = {
    "match": "_page_", "size": PAGE, "columns": 4, "width": 420,
    "legend": "red: a tablet's screen; blue: a phone's; grey: the home button; "
              "purple: the microphone; green: the ending menu's buttons",
    "frames": [[44, 0, 480, 360, "#d03030"], [0, 20, 568, 320, "#3050d0"], [7, 283, 50, 50, "#808080"],
               [234, 210, 100, 130, "#a040c0", "_page_05"],
               [205.5, 73.5, 163, 65, "#20a040", "_page_08"], [205.5, 150.5, 163, 65, "#20a040", "_page_08"],
               [205.5, 224.5, 163, 65, "#20a040", "_page_08"]],
}


def write(folder, name, data):
    os.makedirs(os.path.join(CONTENT, folder), exist_ok=True)
    with open(os.path.join(CONTENT, folder, name), "w", encoding="utf-8") as f:
        json.dump(data, f, ensure_ascii=False, indent=1)
        f.write("\n")


def load():
    """The patterns with their stories, and every story's scenes by its name."""
    with open(os.path.join(HERE, "stories.json"), encoding="utf-8") as f:
        patterns = json.load(f)["patterns"]
    with open(os.path.join(HERE, "scenes.json"), encoding="utf-8") as f:
        scenes = json.load(f)["scenes"]
    return patterns, scenes


def pattern_packs(patterns, scenes):
    """Each pattern's folder and manifest, with its first story's number."""
    story = 0
    for number, pattern in enumerate(patterns):
        yield f"EGR{number}", pattern_pack(number, pattern, story, scenes)
        story += len(pattern["stories"])


def main():
    patterns, scenes = load()
    write("EGR", "pack.json", common_pack())
    for name, score in music_files().items():
        write("EGR/music", f"{name}.json", score)
    for folder, manifest in pattern_packs(patterns, scenes):
        write(folder, "pack.json", manifest)
        for sound in manifest["sounds"]:  # a story's own tune is a score beside its pack
            if "music" in sound:
                tune = sound["music"][len("music/"):-len(".json")]
                write(f"{folder}/music", f"{tune}.json", music_files()[tune])


if __name__ == "__main__":
    main()
