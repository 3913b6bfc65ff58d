#!/usr/bin/env python3
"""build/lumeko in a real window under a virtual X server, clicked with real X events from the title
through the terms of use and the main menu into a game.

Where to click is not written down here: the headless driver walks the same road at the same frame
beside the window and says where each button stands. The window runs on its own clock, slower than
the driver's when the machine is busy, so each press waits until the window looks like the driver's
picture of the screen it is meant for. The window has arrived when the app's own analytics log shows
the game downloaded and started for the content touched, and the window's screenshot looks like the
driver's picture of the game's first screen, not like the shelf it was started from.

usage: window_road.py LUMEKO LUMEKO_DRIVE SHOT_FOLDER
"""
import json
import os
import shutil
import subprocess
import sys
import tempfile
import time

from window_kit import ALIKE, Driver, distance, pixels, xdotool

FRAME = (360, 640)
CONTENT = "EGR0"  # on the top row of the games shelf: no scrolling before the touch
GAME_SCREEN = "EGRTitleCreditLayer"


def main():
    app, drive, shots = sys.argv[1:4]
    os.makedirs(shots, exist_ok=True)
    work = tempfile.mkdtemp(prefix="lumeko-window-")
    window_data, driver_data = os.path.join(work, "window"), os.path.join(work, "driver")
    log = open(os.path.join(work, "app.log"), "w")
    app_proc = subprocess.Popen([app, "--data", window_data, "--frame", "%dx%d" % FRAME],
                                stdout=log, stderr=subprocess.STDOUT)
    driver = Driver(drive, driver_data, FRAME)
    passed = False
    try:
        window = xdotool("search", "--sync", "--onlyvisible", "--name", "^Lumeko$").split()[0]

        def shoot_window(path):
            subprocess.run(["import", "-window", window, path], check=True)

        def settle(why, seconds=40):
            """Waits until the window shows what the driver shows."""
            driver_now, window_now = os.path.join(work, "driver_now.png"), os.path.join(work, "window_now.png")
            driver.say("shot " + driver_now)
            want = pixels(driver_now)
            until = time.monotonic() + seconds
            while True:
                shoot_window(window_now)
                d = distance(pixels(window_now), want)
                if d < ALIKE:
                    print("the window shows the driver's %s (%.1f apart)" % (driver.state["screen"], d))
                    return
                if time.monotonic() > until:
                    shutil.copy(window_now, os.path.join(shots, "window_stuck.png"))
                    shutil.copy(driver_now, os.path.join(shots, "driver_stuck.png"))
                    sys.exit("before %s the window never looked like the driver's %s (%.1f apart)"
                             % (why, driver.state["screen"], d))
                time.sleep(0.5)

        def click(at, why, then):
            """The same press in the driver and, once it shows the same screen, in the window."""
            if at is None:
                sys.exit("nothing to press for %s on %s" % (why, driver.state["screen"]))
            settle(why)
            x, y = int(at[0]), int(at[1])
            driver.say("tap %d %d" % (x, y))
            xdotool("mousemove", "--window", window, str(x), str(y), "click", "1")
            driver.say("wait %g" % then)
            print("pressed %s at %d,%d, now on %s" % (why, x, y, driver.state["screen"]))

        driver.say("wait 4")
        dialog = driver.state["dialog"]
        if not dialog:
            sys.exit("the terms of use were not asked for")
        agree = dialog["buttons"].index("同意する")
        click(dialog["centres"][agree], "同意する", 2)
        click(driver.centre("ecm_title_btn_hajimeru.png"), "はじめる", 3)
        for _ in range(8):
            nxt = driver.centre("ecm_tutorial_btn_next.png")
            if nxt is None:
                break
            click(nxt, "the tutorial's next page", 1)
        click(driver.centre("ecm_menu_btn_games.png"), "the games shelf", 3)
        driver.say("shot " + os.path.join(shots, "driver_shelf.png"))
        click(driver.centre("ecm_appicon_%s.png" % CONTENT), CONTENT, 12)
        if driver.state["screen"] != GAME_SCREEN:
            sys.exit("the driver is on %s, not %s" % (driver.state["screen"], GAME_SCREEN))
        driver.say("shot " + os.path.join(shots, "driver_game.png"))
        settle("the game's first screen")
        window_shot = os.path.join(shots, "window_game.png")
        shoot_window(window_shot)

        # The app's events name what they count as the content type, and the content as the item.
        with open(os.path.join(window_data, "analytics.jsonl")) as f:
            lines = [json.loads(line) for line in f if line.strip()]
        events = [(e.get("params", {}).get("content_type"), e.get("params", {}).get("item_id"))
                  for e in lines if e.get("event") == "select_content"]
        print("window's content events:", events)
        for kind in ("dl_done", "contents_start"):
            if (kind, CONTENT) not in events:
                sys.exit("the window's analytics has no %s for %s" % (kind, CONTENT))
        seen = pixels(window_shot)
        to_game = distance(seen, pixels(os.path.join(shots, "driver_game.png")))
        to_shelf = distance(seen, pixels(os.path.join(shots, "driver_shelf.png")))
        print("window's shot against the game's look %.1f, against the shelf's %.1f" % (to_game, to_shelf))
        if not to_game < to_shelf:
            sys.exit("the window does not show the game")
        if app_proc.poll() is not None:
            sys.exit("the app ended by itself with %s" % app_proc.returncode)
        print("1 passed, 0 failed")
        passed = True
    finally:
        driver.close()
        app_proc.terminate()
        try:
            app_proc.wait(timeout=30)
        except subprocess.TimeoutExpired:
            print("the window's app did not end within 30 s of being asked; killed")
            app_proc.kill()
            app_proc.wait()
        log.close()
        if not passed:
            # What the window's app printed is the first thing to read when the road fails.
            shutil.copy(os.path.join(work, "app.log"), os.path.join(shots, "window_app.log"))
            with open(os.path.join(work, "app.log")) as f:
                print("the window's app printed:\n" + "".join(f.readlines()[-40:]))
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
