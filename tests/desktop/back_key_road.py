#!/usr/bin/env python3
"""The back key over every kind of dialog, through the driver's `back`, which takes the same way as Esc
in the window: the terms of use at the first launch keep the key (they must be answered) and the app
does not end; in a game the question whether to leave closes on the key as its いいえ and the game goes
on; a download that failed says so, and its message closes on the key, leaving the shelf. Only a key
with no dialog open ends the app on a shell screen, as before.

usage: back_key_road.py LUMEKO_DRIVE
"""
import os
import shutil
import sys
import tempfile

from window_kit import Driver

FRAME = (720, 1280)
GAME = "EGR0"
# Nothing listens there: every download fails at once.
NO_SERVER = "http://127.0.0.1:9/"


def check(ok, what):
    if not ok:
        sys.exit("back key: " + what)


def wait_for(driver, seconds, until):
    for _ in range(int(seconds * 10)):
        if until(driver.state):
            return True
        driver.say("wait 0.1")
    return until(driver.state)


def accept_terms(driver):
    check(wait_for(driver, 6, lambda s: s["dialog"]), "the first launch asked nothing")
    driver.say("answer %d" % driver.state["dialog"]["buttons"].index("同意する"))
    driver.say("wait 1")


def main():
    drive = sys.argv[1]
    work = tempfile.mkdtemp(prefix="lumeko-back-")
    try:
        # The terms of use: the key neither refuses them nor ends the app; they still take an answer.
        d = Driver(drive, os.path.join(work, "terms"), FRAME, quiet=True)
        check(wait_for(d, 6, lambda s: s["dialog"]), "the first launch asked nothing")
        terms = d.state["dialog"]
        for _ in range(2):
            d.say("back")
            d.say("wait 1")
            check(d.state["dialog"] == terms, "the key closed the terms of use")
            check(not d.state["quitting"], "the key ended the app from under the terms of use")
        d.say("answer %d" % terms["buttons"].index("同意する"))
        d.say("wait 1")
        check(not d.state["dialog"] and d.state["screen"] == "ECMTitleLayer", "the terms took no answer")
        d.say("back")
        check(d.state["quitting"], "the key on the title with no dialog did not end the app")
        d.close()
        print("the terms of use keep the back key")

        # In a game: the key asks, the key again is いいえ, and the game goes on; はい still leaves.
        d = Driver(drive, os.path.join(work, "game"), FRAME, quiet=True)
        accept_terms(d)
        d.say("start " + GAME)
        d.say("wait 10")
        game = d.state["screen"]
        check(game.startswith("EGR"), "the game did not start: " + game)
        d.say("back")
        question = d.state["dialog"]
        check(question and "いいえ" in question["buttons"], "the key in the game asked nothing")
        d.say("back")
        d.say("wait 1")
        check(not d.state["dialog"], "the key did not close the question")
        check(d.state["screen"] == game and not d.state["quitting"], "the key over the question left the game")
        d.say("back")
        check(d.state["dialog"] == question, "the key in the game no longer asks")
        d.say("answer %d" % question["buttons"].index("はい"))
        d.say("wait 3")
        check(d.state["screen"].startswith("ECM"), "はい did not leave the game: " + d.state["screen"])
        d.close()
        print("in a game the back key closes the question as its いいえ")

        # A download that failed: its message closes on the key, on the shelf, and the app goes on.
        d = Driver(drive, os.path.join(work, "failed"), FRAME, quiet=True, extra=("--content-url", NO_SERVER))
        accept_terms(d)
        d.say("start " + GAME)
        check(wait_for(d, 30, lambda s: s["dialog"]), "a download with no server said nothing")
        d.say("back")
        d.say("wait 1")
        check(not d.state["dialog"], "the key did not close the message")
        check(not d.state["quitting"], "the key ended the app from under the message")
        check(d.state["screen"] == "ECMGamesLayer", "the key over the message left the shelf: " + d.state["screen"])
        d.say("back")
        check(d.state["quitting"], "the key on the shelf with no dialog did not end the app")
        d.close()
        print("a failed download's message closes on the back key")
        print("3 passed, 0 failed")
    finally:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
