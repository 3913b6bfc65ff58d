"""The greeting game's story pages as the screens show them: every face and speech bubble inside the part
of the page that a tablet and a phone both show, clear of the home button, of the microphone and the
analysis meter on the recording page and of the ending menu over the last page, and under nothing held or
drawn over it; the scoring show's reaction beside the ending menu; and the pack manifests are the ones that the stories and their scenes make."""
import copy
import importlib.util
import json
import math
import os
import unittest

from fixture import REPO


def _load_greeting_packs():
    spec = importlib.util.spec_from_file_location("egr_packs", os.path.join(REPO, "content", "egr", "make_packs.py"))
    module = importlib.util.module_from_spec(spec)
    spec.loader.exec_module(module)
    return module


packs = _load_greeting_packs()


def _stories(patterns):
    return [story for pattern in patterns for story in pattern["stories"]]


class EveryPageShowsWhatTheScreenLeavesInSight(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.patterns, cls.scenes = packs.load()
        cls.stories = _stories(cls.patterns)

    def test_every_story_has_eight_scenes_and_nothing_of_a_page_is_hidden(self):
        self.assertEqual(len(self.stories), 36)
        self.assertEqual(sorted(self.scenes), sorted(story["name"] for story in self.stories))
        faults = []
        for code, story in enumerate(self.stories):
            self.assertEqual(len(self.scenes[story["name"]]), 8, story["name"])
            faults += packs.page_faults(story, code, self.scenes[story["name"]])
        self.assertEqual(faults, [])

    def test_every_page_keeps_its_sentence_and_every_friend_has_a_face_that_was_checked(self):
        for code, story in enumerate(self.stories):
            pages = packs.story_pages(story, code, self.scenes[story["name"]])
            texts = [[layer["text"] for layer in page if layer["kind"] in ("text", "bubble")] for page in pages]
            expected = {1: story["lead"][0], 2: story["friend"], 3: story["lead"][1], 4: story["lead"][2],
                        5: story["you"], 6: story["you"], 7: story["end"][0], 8: story["end"][1]}
            for n, sentence in expected.items():
                self.assertIn(sentence, texts[n - 1], f"{story['name']} page {n}")
            self.assertIn("いって みよう！", texts[4], story["name"])
            for page in pages:
                self.assertTrue(any(layer["kind"] == "figure" for layer in page), story["name"])

    def test_the_check_finds_what_each_part_of_the_screen_would_hide(self):
        story = self.stories[0]
        scenes = copy.deepcopy(self.scenes[story["name"]])
        cases = [  # page, what the page is changed to, what the check must say
            (8, {"L": ["happy", 290]}, "ending menu covers the face of lumeko"),
            (5, {"T": ["idle", 284]}, "microphone covers the face of tobi"),
            (5, {"L": ["talk", 160]}, "analysis meter covers the face of lumeko"),
            (5, {"bubble": 30}, "leaves the screen"),
            (3, {"L": ["idle", 40]}, "face of lumeko leaves the screen"),
            (1, {"L": ["idle", 32, False, 1, 0, 330]}, "home button covers the face of lumeko"),
            (7, {"front": [["fluent:teddy-bear", 170, 240, 64]]}, "teddy-bear covers the face of lumeko"),
            (3, {"front": [["big", "5", 400, 236, 40]]}, "5 covers the face of tobi"),
        ]
        for page, change, fault in cases:
            with self.subTest(page=page, change=change):
                changed = copy.deepcopy(scenes)
                changed[page - 1].update(change)
                self.assertTrue(any(fault in f for f in packs.page_faults(story, 0, changed)),
                                packs.page_faults(story, 0, changed))

    def test_a_thing_behind_a_face_hides_nothing_and_a_held_thing_sits_next_to_the_face(self):
        from lumeko_content.draw.poses import face_box
        story = self.stories[0]
        behind = [{"L": ["idle", 200], "back": [["fluent:sunrise", 200, 230, 90]]}]
        self.assertFalse([f for f in packs.page_faults(story, 0, behind) if "page 1" in f])
        for pose in ("eat", "cuddle", "show", "hold", "hug", "talk"):
            for key, who in (("L", "lumeko"), ("T", "tobi")):
                with self.subTest(pose=pose, who=who):
                    scene = [{"L": None, key: [pose, 280], "back": [], "front": [["held", key, "fluent:cookie", 40, {"bite": [28, 12]}]]}]
                    page = packs.story_pages(story, 0, scene)[0]
                    figure = next(layer for layer in page if layer["kind"] == "figure")
                    thing = next(layer for layer in page if layer["kind"] == "thing")
                    face = packs._corners(face_box(who, pose, figure["box"], figure["flip"]))
                    box = packs._corners(thing["box"])
                    self.assertFalse(packs._meets(box, face))
                    gap = max(face[0] - box[2], box[0] - face[2], face[1] - box[3], box[1] - face[3])
                    self.assertLessEqual(gap, 2, (box, face))  # in the hands, not anywhere clear of the face
                    self.assertIn("mask", thing["add"])  # the bite
        with self.assertRaises(ValueError):
            packs.story_pages(story, 0, [{"back": [], "front": [["held", "T", "fluent:cookie", 40]]}])

    def test_a_thing_with_a_handle_is_gripped_by_the_front_hand(self):
        from lumeko_content.draw.poses import face_box
        story = self.stories[0]
        cases = [  # who, pose, flip, turn of the thing: the hand reaches up or out in front of the face
            ("L", "lumeko", "up", False, 0), ("T", "tobi", "up", False, 0), ("T", "tobi", "show", None, 30),
            ("L", "lumeko", "show", False, 0), ("L", "lumeko", "show", True, -20)]
        for key, who, pose, flip, turn in cases:
            with self.subTest(who=who, pose=pose, flip=flip):
                scene = [{"L": None, key: [pose, 280, flip], "back": [],
                          "front": [["held", key, "fluent:umbrella", 64, {"grip": [16, 24], "turn": turn}]]}]
                page = packs.story_pages(story, 0, scene)[0]
                figure = next(layer for layer in page if layer["kind"] == "figure")
                thing = next(layer for layer in page if layer["kind"] == "thing")
                hx, hy = packs.front_hand(figure)
                fx, fy, fw, fh = face_box(who, pose, figure["box"], figure["flip"])
                if pose == "up":  # short arms: raised, the hand is beside the eyes
                    self.assertLess(hy, fy + fh / 2)
                else:  # out beyond the face on the side the figure faces
                    self.assertTrue(hx > fx + fw if not figure["flip"] else hx < fx, (hx, fx, fw))
                # the handle, 8 of the thing's 32 units below its middle, turned with it, lies in the hand
                x, y, w, _ = thing["box"]
                a = math.radians(thing.get("turn", 0))
                gx, gy = x + w / 2 - 8 * w / 32 * math.sin(a), y + w / 2 + 8 * w / 32 * math.cos(a)
                self.assertAlmostEqual(gx, hx, places=6)
                self.assertAlmostEqual(gy, hy, places=6)

    def test_nothing_that_needs_a_hand_stands_or_floats_alone(self):
        for name, pages in self.scenes.items():
            for n, scene in enumerate(pages, start=1):
                for entry in scene.get("back", []) + scene.get("front", []):
                    with self.subTest(story=name, page=n):
                        self.assertNotIn(entry[0], ("fluent:umbrella", "fluent:party-popper"))
                        if entry[0] == "held" and entry[2] in ("fluent:umbrella", "fluent:party-popper"):
                            self.assertIn("grip", entry[4] if len(entry) > 4 else {})

    def test_a_scene_overrides_its_page_and_an_unknown_shape_fails(self):
        story = self.stories[0]
        pages = packs.story_pages(story, 0, [{"L": ["wave", 150], "back": []}])
        figures = [layer for layer in pages[0] if layer["kind"] == "figure"]
        self.assertEqual([(f["who"], f["pose"]) for f in figures], [("lumeko", "wave")])
        self.assertFalse([layer for layer in pages[0] if layer["kind"] == "thing"])  # no default thing
        with self.assertRaises(ValueError):
            packs.story_pages(story, 0, [{"front": [["no-such-shape", 1, 2]]}])


class TheTitleCardsKeepTheirLinesOnTheirFaces(unittest.TestCase):
    """Every story item of every pattern's title, in both states: the letters of its line fall on the
    card's white face, none on its coloured edge or its shadow."""

    def test_no_letter_of_a_line_lies_on_the_cards_edge(self):
        import numpy as np
        from lumeko_content.draw.constellation import draw_mask
        from lumeko_content.draw.recipes import draw
        patterns, scenes = packs.load()
        lines = {story["you"] for pattern in patterns for story in pattern["stories"]}
        self.assertIn("Yes, I do. No, I don't.", lines)
        for folder, manifest in packs.pattern_packs(patterns, scenes):
            for cell in manifest["sheets"][0]["cells"]:
                card, line = cell["layers"][0], cell["layers"][-1]
                if card["kind"] != "card":
                    continue
                with self.subTest(folder=folder, line=line["text"], rect=cell["rect"]):
                    box = (0, 0, *cell["rect"][2:])
                    paint = lambda layers: draw_mask(box, lambda ctx: draw(  # noqa: E731
                        ctx, "compose", box, {"layers": layers}, {"where": folder}))[0]
                    bare, lettered = paint([card]), paint([card, line])
                    letters = np.abs(lettered - bare).max(axis=2) > 0.2
                    face = (bare[..., 3] > 0.99) & (bare[..., :3].min(axis=2) > 0.97)
                    self.assertTrue(letters.any())
                    self.assertFalse((letters & ~face).any(), "a letter lies on the card's edge")


class TheScoringReactionStaysBesideTheEndingMenu(unittest.TestCase):
    def test_character_and_comment_are_drawn_right_of_the_buttons(self):
        # The panel is a page wide and centred like the buttons, so panel x = screen x - w/2 + 284.
        right_of_buttons = packs.PAGE[0] / 2 + 3 + 163 / 2
        sheet = packs.scoring_sheet()
        for cell in sheet["cells"]:
            x, y, w, h = cell["rect"]
            if cell["draw"] != "compose":
                continue
            art = cell["layers"][0]
            if art["kind"] == "figure" and y >= 135:  # the reacting character at (417, 105)
                self.assertGreaterEqual(417 - w / 2 + art["box"][0], right_of_buttons, cell["rect"])
            if art["kind"] == "bubble":  # the comment at (424, 192)
                self.assertGreaterEqual(424 - w / 2 + art["box"][0], right_of_buttons, cell["rect"])


class ManifestsComeFromTheStories(unittest.TestCase):
    def test_each_pattern_pack_is_the_one_its_stories_and_scenes_make(self):
        patterns, scenes = packs.load()
        for folder, manifest in packs.pattern_packs(patterns, scenes):
            with open(os.path.join(REPO, "content", folder, "pack.json"), encoding="utf-8") as f:
                written = json.load(f)
            self.assertEqual(written, json.loads(json.dumps(manifest)), f"{folder}: run content/egr/make_packs.py")
        with open(os.path.join(REPO, "content", "EGR", "pack.json"), encoding="utf-8") as f:
            self.assertEqual(json.load(f), json.loads(json.dumps(packs.common_pack())))


if __name__ == "__main__":
    unittest.main()
