#!/usr/bin/env python3
"""build/lumeko as a person starts it on the screen they have (run under a virtual X server of that
size): a 720x1280 window, scaled down to fit, that must show the terms of use within a few seconds and
take a click on 「同意する」 where it is drawn, go on after being stopped for half a second at the title
and in a game (as a busy machine or a laptop waking stops it), show the back key's question where it
is pressed, and, with --memory, hold its resident memory at 60 s to within 10 % of that at 10 s.

The headless driver plays the same road beside it and says where each button stands and what each
screen looks like; the window has reached a screen when its picture looks like the driver's.

usage: window_life.py LUMEKO LUMEKO_DRIVE SHOT_FOLDER [--memory] [--terms-within SECONDS]
"""
import argparse
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time

from window_kit import ALIKE, Driver, distance, pixels, xdotool

FRAME = (720, 1280)
CONTENT = "EGR0"
STOPPED = 0.5


def resident_mb(pid):
    with open("/proc/%d/status" % pid) as f:
        for line in f:
            if line.startswith("VmRSS:"):
                return int(line.split()[1]) / 1024
    return 0


class Window:
    """The app's window: where a pixel of the frame shows in it, pictures of it, clicks on it."""

    def __init__(self, app):
        self.app = app
        self.id = xdotool("search", "--sync", "--onlyvisible", "--all", "--pid", str(app.pid),
                          "--name", "^Lumeko$").split()[0]

    def frame_to_window(self, x, y, frame=FRAME):
        geometry = dict(line.split("=") for line in xdotool("getwindowgeometry", "--shell", self.id).split())
        w, h = int(geometry["WIDTH"]), int(geometry["HEIGHT"])
        scale = min(w / frame[0], h / frame[1])
        shown_w, shown_h = round(frame[0] * scale), round(frame[1] * scale)
        return int((w - shown_w) // 2 + x * scale), int((h - shown_h) // 2 + y * scale)

    def shoot(self, path):
        subprocess.run(["import", "-window", self.id, path], check=True)

    def click(self, x, y, frame=FRAME):
        wx, wy = self.frame_to_window(x, y, frame)
        xdotool("mousemove", "--window", self.id, str(wx), str(wy), "click", "1")

    def looks_like(self, driver_shot, seconds, work):
        """Seconds until the window shows the driver's picture, or None when it never does."""
        want = pixels(driver_shot)
        now = os.path.join(work, "window_now.png")
        start = time.monotonic()
        while time.monotonic() - start < seconds:
            if self.app.poll() is not None:
                sys.exit("the app ended by itself with %s" % self.app.returncode)
            self.shoot(now)
            if distance(pixels(now), want) < ALIKE:
                return time.monotonic() - start
            time.sleep(0.1)
        return None


def main():
    work = tempfile.mkdtemp(prefix="lumeko-life-")
    apps = []
    passed = False
    try:
        passed = run(work, apps)
    finally:
        for app in apps:
            if app.poll() is None:
                app.terminate()
                try:
                    app.wait(timeout=30)
                except subprocess.TimeoutExpired:
                    app.kill()
                    app.wait()
        log = os.path.join(work, "app.log")
        if not passed and os.path.exists(log):
            with open(log) as f:
                print("the window's app printed:\n" + "".join(f.readlines()[-40:]))
        shutil.rmtree(work, ignore_errors=True)


def stop_awhile(app):
    """Stopped for half a second, as a busy machine or a laptop waking stops it."""
    app.send_signal(signal.SIGSTOP)
    time.sleep(STOPPED)
    app.send_signal(signal.SIGCONT)


def run(work, apps):
    parser = argparse.ArgumentParser()
    parser.add_argument("app")
    parser.add_argument("drive")
    parser.add_argument("shots")
    parser.add_argument("--memory", action="store_true")
    parser.add_argument("--terms-within", type=float, default=5)
    args = parser.parse_args()
    os.makedirs(args.shots, exist_ok=True)
    data = os.path.join(work, "window")
    log = open(os.path.join(work, "app.log"), "w")
    screen = "x".join(xdotool("getdisplaygeometry").split())

    driver = Driver(args.drive, os.path.join(work, "driver"), FRAME, quiet=True)
    shot = lambda name: os.path.join(work, name + ".png")
    driver.say("wait 4")
    dialog = driver.state["dialog"]
    if not dialog:
        sys.exit("the driver was not asked to accept the terms of use")
    agree = dialog["centres"][dialog["buttons"].index("同意する")]
    driver.say("shot " + shot("terms"))
    driver.say("answer %d" % dialog["buttons"].index("同意する"))
    driver.say("wait 2")
    driver.say("shot " + shot("title"))
    start_button = driver.centre("ecm_title_btn_hajimeru.png")
    if start_button is None:
        sys.exit("the driver's title shows no start button")
    driver.say("tap %d %d" % start_button)
    driver.say("wait 2")
    driver.say("shot " + shot("after_start"))

    launched = time.monotonic()
    app = subprocess.Popen([args.app, "--data", data], stdout=log, stderr=subprocess.STDOUT)
    apps.append(app)
    window = Window(app)
    terms = window.looks_like(shot("terms"), max(30, args.terms_within * 3), work)
    if terms is None:
        sys.exit("the window never showed the terms of use")
    terms = time.monotonic() - launched
    window.shoot(os.path.join(args.shots, "terms.png"))
    print("on a %s screen the terms of use show %.1f s after launch" % (screen, terms))
    if terms > args.terms_within:
        sys.exit("the terms of use came after %.1f s, not within %g s" % (terms, args.terms_within))

    window.click(*agree)
    if window.looks_like(shot("title"), 15, work) is None:
        sys.exit("a click on 同意する, where it is drawn, did not take the terms away")
    with open(os.path.join(data, "settings.xml")) as f:
        if "jux_ver3_eula" not in f.read():
            sys.exit("the window's settings do not hold the acceptance")
    print("a click on 同意する where it is drawn accepted the terms")

    stop_awhile(app)
    if window.looks_like(shot("title"), 10, work) is None:
        sys.exit("after half a second stopped at the title the window does not show the title")

    if args.memory:
        time.sleep(max(0, launched + 10 - time.monotonic()))
        at10 = resident_mb(app.pid)
        time.sleep(max(0, launched + 60 - time.monotonic()))
        at60 = resident_mb(app.pid)
        print("resident memory %.0f MB at 10 s, %.0f MB at 60 s" % (at10, at60))
        if at60 > at10 * 1.1:
            sys.exit("the resident memory grew by more than 10 %% from 10 s to 60 s")

    window.click(*start_button)
    if window.looks_like(shot("after_start"), 15, work) is None:
        sys.exit("after being stopped at the title the app did not go on to the next screen")
    print("after half a second stopped at the title the app goes on")
    app.terminate()
    app.wait(timeout=30)

    # In a game: the same window started straight into a game, stopped, then asked the back key.
    driver.say("start " + CONTENT)
    driver.say("wait 10")
    game_frame = tuple(driver.state["size"])
    driver.say("shot " + shot("game"))
    driver.say("back")
    back = driver.state["dialog"]
    if not back:
        sys.exit("the driver's back key asked nothing in the game")
    no = back["centres"][back["buttons"].index("いいえ")]
    driver.say("shot " + shot("back"))
    driver.say("answer %d" % back["buttons"].index("いいえ"))
    driver.say("shot " + shot("game_again"))
    driver.close()

    app = subprocess.Popen([args.app, "--data", data, "--scene", CONTENT], stdout=log, stderr=subprocess.STDOUT)
    apps.append(app)
    window = Window(app)
    if window.looks_like(shot("game"), 40, work) is None:
        sys.exit("the window never showed the game's first screen")
    stop_awhile(app)
    xdotool("windowfocus", "--sync", window.id, "key", "Escape")
    if window.looks_like(shot("back"), 15, work) is None:
        sys.exit("after half a second stopped in the game the back key's question never showed")
    window.shoot(os.path.join(args.shots, "back.png"))
    window.click(*no, frame=game_frame)
    if window.looks_like(shot("game_again"), 15, work) is None:
        sys.exit("a click on いいえ, where it is drawn, did not close the back key's question")
    print("after half a second stopped in the game the app goes on; its question is pressed where drawn")
    if app.poll() is not None:
        sys.exit("the app ended by itself with %s" % app.returncode)
    print("1 passed, 0 failed")
    return True


if __name__ == "__main__":
    main()
