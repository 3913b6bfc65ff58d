#!/usr/bin/env python3
"""The reader's screens as a child meets them, at a phone's, a tall phone's and a tablet's shape: a story's
title page, a page being read, the ending, the settings dialog and the parents' page, each taken by the
headless driver and laid out on one sheet, a row a shape.

Run it after building the app and the content: python3 content/eps/reader_screens.py [build folder [story]]
It writes <build>/contact/eps/screens/<shape>_<screen>.png and <build>/contact/eps/screens.png.
"""
import json
import os
import subprocess
import sys
import tempfile

import cairo

HERE = os.path.dirname(os.path.abspath(__file__))
REPO = os.path.dirname(os.path.dirname(HERE))
sys.path.insert(0, os.path.join(REPO, "tools", "content"))
from lumeko_content.draw.text import set_text  # noqa: E402

SHAPES = {"phone": "720x1280", "tall": "1080x2400", "tablet": "1536x2048"}
SCREENS = ["title", "page", "ending", "settings", "parents"]
OPENING = 16  # seconds from the start of a story to its title page's buttons


class Driver:
    def __init__(self, build, frame):
        self.process = subprocess.Popen([os.path.join(build, "lumeko-drive"), "--frame", frame, "--data",
                                         tempfile.mkdtemp(prefix="lumeko-screens-")],
                                        stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                        stderr=subprocess.DEVNULL, text=True)
        self.book = None

    def __call__(self, command):
        self.process.stdin.write(command + "\n")
        self.process.stdin.flush()
        return json.loads(self.process.stdout.readline())

    def at(self, x, y):
        """A point of the 480 by 320 book in the screen's pixels."""
        left, top, width, _ = self.book
        scale = width / 480
        return f"{left + x * scale:.0f} {top + y * scale:.0f}"

    def tap(self, x, y, then=1.0):
        self(f"tap {self.at(x, y)}")
        return self(f"wait {then}")

    def turn(self, then=2.0):
        self("drag " + " ".join(self.at(430 - 46 * i, 160) for i in range(9)))
        return self(f"wait {then}")

    def close(self):
        self.process.stdin.close()
        self.process.wait()


def take(build, shape, frame, story, folder):
    """The five screens of one story at one shape; the files written, by screen."""
    drive = Driver(build, frame)
    shots = {}

    def shot(name):
        shots[name] = os.path.join(folder, f"{shape}_{name}.png")
        drive(f"shot {shots[name]}")

    try:
        drive("wait 3")
        drive("answer 1")  # the terms: agree
        drive("wait 2")
        drive(f"start EPS{story}")
        state = drive(f"wait {OPENING}")
        drive.book = next(s["rect"] for s in state["sprites"] if "_page_00" in s["file"])
        shot("title")
        drive.tap(240, 224, then=4)  # start: the title page flips away and page 1 settles
        drive.turn()
        drive.turn()
        shot("page")  # page 3
        for _ in range(6):
            drive.turn()
        drive("wait 8")  # the doors shut and the stamp is pressed
        shot("ending")
        drive.tap(240, 160, then=3)  # again: the title page without its opening
        drive.tap(450, 290)  # settings
        shot("settings")
        drive.tap(350, 50)  # the dialog's close button
        drive.tap(100, 32, then=2)  # for parents
        shot("parents")
    finally:
        drive.close()
    return shots


def sheet(rows, out):
    height = 300
    widths = {shape: max(cairo.ImageSurface.create_from_png(f).get_width() * height /
                         cairo.ImageSurface.create_from_png(f).get_height() for f in shots.values())
              for shape, shots in rows.items()}
    width = 140 + max(widths[s] * len(SCREENS) + 16 * len(SCREENS) for s in rows)
    target = cairo.ImageSurface(cairo.FORMAT_RGB24, int(width), 60 + len(rows) * (height + 40))
    ctx = cairo.Context(target)
    ctx.set_source_rgb(0.99, 0.96, 0.9)
    ctx.paint()
    for r, (shape, shots) in enumerate(rows.items()):
        y = 50 + r * (height + 40)
        set_text(ctx, f"{shape}\n{SHAPES[shape]}", (10, y + height / 2 - 30, 120, 60), 16, align="left", where=out)
        x = 140
        for name in SCREENS:
            image = cairo.ImageSurface.create_from_png(shots[name])
            scale = height / image.get_height()
            ctx.save()
            ctx.translate(x, y)
            ctx.scale(scale, scale)
            ctx.set_source_surface(image)
            ctx.get_source().set_filter(cairo.FILTER_GOOD)
            ctx.paint()
            ctx.restore()
            set_text(ctx, name, (x, y - 24, 200, 22), 14, align="left", where=out)
            x += image.get_width() * scale + 16
    target.write_to_png(out)


def main():
    build = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(REPO, "build"))
    story = int(sys.argv[2]) if len(sys.argv) > 2 else 13
    folder = os.path.join(build, "contact", "eps", "screens")
    os.makedirs(folder, exist_ok=True)
    rows = {shape: take(build, shape, frame, story, folder) for shape, frame in SHAPES.items()}
    sheet(rows, os.path.join(build, "contact", "eps", "screens.png"))
    print(folder)


if __name__ == "__main__":
    main()
