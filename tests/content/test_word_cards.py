"""The word cards' colour deck: a child who hears a colour finds it on one card alone, so every colour
card is that colour and nothing else, and the shapes show no colour of the deck."""
import json
import os
import re
import sys
import unittest

from fixture import REPO

sys.path.insert(0, os.path.join(REPO, "content"))
from eek.drawings import DRAWINGS, PAINTS  # noqa: E402

SHAPES = ("circle", "line", "rectangle", "square", "triangle")
# How far apart two colours must be, as the largest difference of one channel, to be told apart.
APART = 60


def colours(svg):
    return {c.lower() for c in re.findall(r'(?:fill|stroke)="(#[0-9a-fA-F]{6})"', svg)}


def channels(colour):
    return tuple(int(colour[i:i + 2], 16) for i in (1, 3, 5))


def near(a, b):
    return max(abs(x - y) for x, y in zip(channels(a), channels(b))) < APART


class ColourDeck(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        with open(os.path.join(REPO, "content", "eek", "words.json"), encoding="utf-8") as f:
            deck = next(c for c in json.load(f)["categories"] if c["name"] == "color")
        cls.pictures = {word[0]: word[2] for word in deck["words"]}

    def test_each_colour_card_is_its_colour_alone(self):
        for name, (colour, edge) in PAINTS.items():
            with self.subTest(name):
                self.assertEqual({"drawing": "paint-" + name}, self.pictures[name])
                self.assertEqual({colour.lower()} | ({edge.lower()} if edge else set()),
                                 colours(DRAWINGS["paint-" + name]))

    def test_no_shape_shows_a_colour_of_the_deck(self):
        deck = [colour.lower() for colour, _ in PAINTS.values()]
        for shape in SHAPES:
            with self.subTest(shape):
                self.assertEqual({"drawing": shape}, self.pictures[shape])
                used = colours(DRAWINGS[shape])
                self.assertTrue(used)
                for colour in used:
                    self.assertFalse([d for d in deck if near(colour, d)], f"{shape} shows {colour}")

    def test_the_deck_is_its_colours_and_its_shapes(self):
        self.assertEqual(set(PAINTS) | set(SHAPES), set(self.pictures))


if __name__ == "__main__":
    unittest.main()
