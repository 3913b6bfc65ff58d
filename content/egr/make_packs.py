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
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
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
        *pair([308, 394, 148, 30], [308, 424, 148, 30], hue="peach", shape="pill", label="おうちの かたへ", size=13),
    ]}


def settings_sheet():
    def place(rect, label, lit, state=None):
        return button(rect, hue="leaf" if lit else "grape", shape="pill", label=label, size=16, state=state)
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


def scoring_sheet():
    cells = [compose([0, 0, 145, 135], {"kind": "figure", "who": "lumeko", "pose": "idle", "box": [12, 0, 120, 135]})]
    for column in range(6):
        pose = RANKS[column][1] if column < 5 else "sad"
        for row, (p, flip) in enumerate([(pose, False), ("walk" if column == 5 else pose, True)]):
            cells.append(compose([column * 145, 135 * (row + 1), 145, 135],
                                 {"kind": "figure", "who": "lumeko", "pose": p, "flip": flip,
                                  "box": [12, 0, 120, 135]}))
    for column, (comment, _) in enumerate(RANKS):
        cells.append(compose([column * 175, 405, 175, 125], {"kind": "bubble", "text": comment, "size": 16,
                                                              "box": [4, 10, 167, 105]}))
    cells.append(compose([0, 530, 175, 125], {"kind": "bubble", "text": "こえが きこえなかったよ", "size": 16,
                                               "box": [4, 10, 167, 105]}))
    for d in range(10):
        cells.append({"rect": [375 + 35 * (d % 5), 40 * (d // 5), 35, 40], "draw": "digit", "digit": str(d),
                      "size": 34})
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
        {"file": "EGR/images/egr_ouchi_header.png", "size": [320, 46], "draw": "header",
         "text": "おうちの かたへ", "hue": "peach"},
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


def scenery(bg, seed):
    if bg == "room":
        return {"kind": "room", "box": [0, 0, *PAGE]}
    return {"kind": "backdrop", "season": bg, "seed": seed, "box": [0, 0, *PAGE]}


def who(name, pose, x, flip=False):
    return {"kind": "figure", "who": name, "pose": pose, "flip": flip, "box": [x - 60, 150, 120, 135]}


def prop(ref, x, y, s):
    return {"kind": "thing", "ref": ref, "box": [x - s / 2, y - s / 2, s, s]}


def caption(t):
    return [{"kind": "rect", "colour": "paper", "radius": 10, "box": [108, 302, 352, 40]},
            text(t, [116, 304, 336, 36], 19)]


def bubble(t, x, tail):
    return {"kind": "bubble", "text": t, "size": 18, "tail": tail, "box": [x, 40, 220, 80]}


def story_pages(story, seed):
    bg, thing = story["bg"], story["thing"]
    lead, end = story["lead"], story["end"]
    s = lambda n: scenery(bg, seed * 10 + n)
    return [
        [s(1), who("lumeko", "idle", 200), prop(thing, 360, 210, 110), *caption(lead[0])],
        [s(2), who("lumeko", "idle", 170), who("tobi", "talk", 400, True), prop(thing, 290, 250, 60),
         bubble(story["friend"], 300, "right")],
        [s(3), who("lumeko", "idle", 170), who("tobi", "idle", 400, True), prop(thing, 290, 230, 80),
         *caption(lead[1])],
        [s(4), who("lumeko", "point", 170), who("tobi", "idle", 400, True), *caption(lead[2])],
        # The recording page: the child's line stands over Lumeko, clear of the microphone below.
        [s(5), who("lumeko", "talk", 130), who("tobi", "idle", 440, True), bubble(story["you"], 40, "left"),
         text("いって みよう！", [330, 60, 200, 36], 20, "berry_dark")],
        [s(6), who("lumeko", "talk", 170), who("tobi", "happy", 400, True), bubble(story["you"], 60, "left")],
        [s(7), who("lumeko", "happy", 170), who("tobi", "happy", 400, True), prop(thing, 290, 120, 80),
         *caption(end[0])],
        [s(8), who("lumeko", "happy", 200), who("tobi", "happy", 370, True), prop("fluent:sparkles", 285, 90, 70),
         *caption(end[1])],
    ]


def pattern_pack(number, pattern, first_story):
    folder = f"EGR{number}"
    name = pattern["name"]
    stories = pattern["stories"]
    cells = [compose([0, 0, 312, 46], {"kind": "ribbon", "text": pattern["caption"], "hue": "berry",
                                        "box": [0, 0, 312, 46]})]
    for i, story in enumerate(stories):
        row = 46 + 127 * i
        for x, state in ((0, None), (156, "pressed")):
            sink = 3 if state else 0
            cells.append(compose([x, row, 156, 127],
                                 {"kind": "card", "hue": "sun" if not state else "peach", "box": [4, 4 + sink, 148, 119]},
                                 {"kind": "thing", "ref": story["thing"], "box": [44, 12 + sink, 68, 68]},
                                 text(story["you"], [8, 78 + sink, 140, 44], 13)))
    pictures = [{"file": f"{folder}/images/egr_ouchi_bg_{name}.png", "size": [460, 250], "draw": "compose",
                 "layers": [{"kind": "panel", "colour": "paper", "border": "wood"},
                            text(pattern["caption"], [20, 14, 420, 34], 22, "berry_dark"),
                            text(pattern["help"], [24, 56, 412, 90], 15),
                            text(" / ".join(s["you"] for s in stories), [24, 160, 412, 70], 15, "leaf_dark")]}]
    if number in (4, 6):
        pictures.append({"file": f"{folder}/images/egr_{name}_background.png", "size": PAGE, "draw": "compose",
                         "layers": [scenery("winter", 40 + number),
                                    prop(stories[0]["thing"], 70, 90, 100), prop("fluent:sparkles", 500, 80, 80)]})
    sounds = [{"file": f"{folder}/sounds/egr_{name}_subtitlecall.mp3", "say": pattern["caption"], "voice": "lumeko"}]
    for i, story in enumerate(stories):
        code = first_story + i
        sname = story["name"]
        img = f"{folder}/images/{sname}/egr_{sname}_page_%02d.png"
        snd = f"{folder}/sounds/{sname}/egr_{sname}_%s_%02d.mp3"
        for page, layers in enumerate(story_pages(story, code), start=1):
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
    return {"kind": "pack", "code": folder, "pictures": pictures, "sheets": sheets, "sounds": sounds}


def write(folder, name, data):
    os.makedirs(os.path.join(CONTENT, folder), exist_ok=True)
    with open(os.path.join(CONTENT, folder, name), "w", encoding="utf-8") as f:
        json.dump(data, f, ensure_ascii=False, indent=1)
        f.write("\n")


def main():
    with open(os.path.join(HERE, "stories.json"), encoding="utf-8") as f:
        patterns = json.load(f)["patterns"]
    write("EGR", "pack.json", common_pack())
    for name, score in music_files().items():
        write("EGR/music", f"{name}.json", score)
    story = 0
    for number, pattern in enumerate(patterns):
        manifest = pattern_pack(number, pattern, story)
        write(f"EGR{number}", "pack.json", manifest)
        for sound in manifest["sounds"]:  # a story's own tune is a score beside its pack
            if "music" in sound:
                tune = sound["music"][len("music/"):-len(".json")]
                write(f"EGR{number}/music", f"{tune}.json", music_files()[tune])
        story += len(pattern["stories"])


if __name__ == "__main__":
    main()
