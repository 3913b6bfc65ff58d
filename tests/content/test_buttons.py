"""The games' buttons as the manifests draw them: a child who cannot read yet picks a choice by its picture."""
import glob
import json
import os
import unittest

from fixture import REPO

# One picture a meaning, in every game alike.
MEANINGS = {
    "もういちど": "retry", "もう いっかい": "retry",
    "タイトルへ": "back", "タイトル": "back",
    "スタート": "play", "あそぶ": "play", "はじめる": "play", "もういちど きく": "play",
    "ほかの もじ": "letters", "もじを えらぶ": "letters",
    "あそびかた": "question",
    "はい やめる": "back", "いいえ つづける": "play",
    "ON": "ok", "OFF": "close", "オン": "ok", "オフ": "close", "おんがく オン": "ok", "おんがく オフ": "close",
}
# Labels that need no picture of their own: the page for grown-ups, a bare yes or no under a question
# that the dialog's own picture asks, and labels that are themselves what they choose (a letter, a
# number range, the right and wrong marks).
FOR_GROWN_UPS = ("おうち",)
ANSWERS = ("はい", "いいえ")


def _buttons(node):
    if isinstance(node, dict):
        if "button" in (node.get("draw"), node.get("kind")) and node.get("label"):
            yield node
        for value in node.values():
            yield from _buttons(value)
    elif isinstance(node, list):
        for value in node:
            yield from _buttons(value)


def _speaks_for_itself(label):
    return (label.startswith(FOR_GROWN_UPS) or label in ANSWERS or len(label) == 1
            or label[0] in "0123456789○×")


class ChoicesCarryPictures(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.buttons = []
        for path in sorted(glob.glob(os.path.join(REPO, "content", "*", "pack.json"))):
            with open(path, encoding="utf-8") as f:
                pack = os.path.basename(os.path.dirname(path))
                cls.buttons += [(pack, b) for b in _buttons(json.load(f))]

    def test_every_choice_a_child_makes_shows_what_it_does(self):
        games = [(pack, b) for pack, b in self.buttons if pack not in ("parents", "kit", "news")]
        self.assertGreater(len(games), 50)
        for pack, button in games:
            with self.subTest(pack=pack, label=button["label"]):
                if not _speaks_for_itself(button["label"]):
                    self.assertIn("icon", button, "a word-only button")

    def test_a_meaning_has_one_picture_everywhere(self):
        seen = set()
        for pack, button in self.buttons:
            if button["label"] in MEANINGS:
                seen.add(button["label"])
                with self.subTest(pack=pack, label=button["label"]):
                    self.assertEqual(MEANINGS[button["label"]], button.get("icon"))
        self.assertEqual(set(MEANINGS), seen, "every meaning above is a button of some game")


if __name__ == "__main__":
    unittest.main()
