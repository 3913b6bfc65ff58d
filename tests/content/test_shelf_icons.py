"""Every shelf icon shows its own content: a word-card icon one of its category's cards, a picture book's
its cover's friend beside its cover's subject, a greeting's the friends in its exchange with its own
story's prop, any other its family's picture. The shell's icons
and the monthly buttons are checked as the builder makes them, against the content's own tables read
here, so that an icon that follows another table's order, or a hand-copied one, fails."""
import json
import os
import shutil
import unittest

import numpy as np

from fixture import REPO, VECTOR_CACHE, Content

from lumeko_content import ContentError
from lumeko_content.catalogue import Catalogue
from lumeko_content.draw.constellation import draw_mask
from lumeko_content.draw.recipes import draw
from lumeko_content.draw.render import META_KEYS
from lumeko_content.draw.vectors import ensure_vector_sets
from lumeko_content.manifest import load_packs

CONTENT = os.path.join(REPO, "content")
APP_ICON = "ECM/images/appicon/normal/ecm_appicon_{}.png"
MONTHLY_BUTTON = "ECM/images/monthly/ecm_submenu_exercise_btn_"


def read(*path):
    with open(os.path.join(CONTENT, *path), encoding="utf-8") as f:
        return json.load(f)


def refs(value):
    """Every thing a manifest's layers name, and every figure as who:pose."""
    if isinstance(value, dict):
        found = [value["ref"]] if value.get("kind", "thing") == "thing" and "ref" in value else []
        if value.get("kind") == "figure":
            found.append(f"{value['who']}:{value['pose']}")
        if value.get("kind") == "dandelion":
            found.append("dandelion:" + value["stage"])
        return found + [r for v in value.values() for r in refs(v)]
    if isinstance(value, list):
        return [r for v in value for r in refs(v)]
    return []


def own_pictures(family, code):
    """What a content's icon may show, read from the content's own table."""
    number = code[len(family["family"]):]
    if family["family"] == "EEK":  # the category's cards and its title picture, as its pack draws them
        return set(refs(read(code, "pack.json")["pictures"]))
    if family["family"] == "EPS":  # what the story's cover shows, and what its pages name (a starred entry)
        story = read("eps", "stories.json")["stories"][int(number)]
        named = [e[1:] for page in story["pages"] for e in page.get("things", []) + page.get("behind", [])
                 if e.startswith("*")]
        return {entry.rpartition("@")[0] if entry.startswith(("fluent:", "noto:")) else entry.split("@")[0]
                for entry in story["cover"] + named}
    if family["family"] == "EGR":  # the props of the pattern's own stories
        return {story["thing"] for story in read("egr", "stories.json")["patterns"][int(number)]["stories"]}
    return {family["thing"]}


def shown(entry):
    """The one picture an icon's job draws: a scene's subject, or the thing alone."""
    picture = entry.get("picture") or next((layer for layer in entry["layers"] if layer.get("kind") == "scene"),
                                           entry["layers"])
    found = refs(picture["subject"] if isinstance(picture, dict) and picture.get("kind") == "scene" else picture)
    return found[0] if found else None


def signs(scene):
    """What a scene says besides its thing: its hearts, question marks, handshake, someone unknown, a face."""
    return {ref.split("-")[-1] for ref in refs(scene["layers"])
            if ref in ("fluent:red-heart", "fluent:red-question-mark", "fluent:handshake",
                       "fluent:bust-in-silhouette", "fluent:slightly-smiling-face", "fluent:waving-hand",
                       "fluent:ribbon")}


def friends(scene):
    return [(layer["who"], layer["pose"]) for layer in scene["layers"] if layer["kind"] == "figure"]


class ShelfIconsShowTheirOwnContent(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.catalogue = Catalogue(os.path.join(CONTENT, "catalogue.json"))
        shell = next(p for p in load_packs(CONTENT, cls.catalogue) if p.name == "shell")
        cls.jobs = {job.out: job.entry for job in shell.jobs}

    def test_each_icon_is_drawn_from_its_own_contents_table(self):
        for family, content in self.catalogue.contents():
            name = family["family"] if family["family"] in ("EPC", "ETA", "EHMB") else content["code"]
            with self.subTest(content["code"]):
                entry = self.jobs.get(APP_ICON.format(name))
                self.assertIsNotNone(entry, "no icon is drawn")
                self.assertIn(shown(entry), own_pictures(family, content["code"]))

    def test_each_monthly_button_shows_the_icon_and_title_of_its_content(self):
        titles = {content["title"]: (family, content) for family, content in self.catalogue.contents()}
        buttons = [entry for out, entry in self.jobs.items()
                   if out.startswith(MONTHLY_BUTTON) and not out.endswith("_on.png")]
        self.assertTrue(buttons)
        for entry in buttons:
            title = next(layer["text"] for layer in entry["layers"] if layer.get("kind") == "text")
            with self.subTest(title):
                self.assertIn(title, titles)
                family, content = titles[title]
                self.assertIn(shown(entry), own_pictures(family, content["code"]))
                icon = self.jobs[APP_ICON.format(content["code"] if family["family"] not in ("EPC", "ETA", "EHMB")
                                                 else family["family"])]
                self.assertEqual(shown(icon), shown(entry), "the button and the shelf show one picture")


class GreetingAndBookIconsShowTheirScenes(unittest.TestCase):
    """A greeting's icon shows its exchange, so that the greetings that share a prop's kind of words
    ("I like it!", "Do you like it?") are told apart; a book's shows its cover's friend with its thing."""

    @classmethod
    def setUpClass(cls):
        cls.catalogue = Catalogue(os.path.join(CONTENT, "catalogue.json"))

    def test_each_greeting_shows_its_exchange(self):
        cases = {  # caption: the friends' poses, and the question marks and hearts of its bubbles
            "EGR0": ("Hello!", {("lumeko", "wave"), ("tobi", "wave")}, {"hand"}),
            "EGR1": ("Happy day!", {("lumeko", "wave"), ("tobi", "wave")}, set()),
            "EGR2": ("Who are you?", {("tobi", "talk")}, {"mark", "silhouette"}),
            "EGR3": ("How are you?", {("tobi", "talk")}, {"mark", "face"}),
            "EGR8": ("Nice to meet you!", {("lumeko", "greet"), ("tobi", "greet")}, {"fluent:handshake"}),
            "EGR9": ("I like it!", {("lumeko", "happy")}, {"heart"}),
            "EGR10": ("Do you like it?", {("tobi", "talk")}, {"heart", "mark"}),
            "EGR11": ("I have it!", {("lumeko", "show")}, set()),
            "EGR12": ("Do you have it?", {("tobi", "talk"), ("lumeko", "show")}, {"mark"}),
            "EGR13": ("Thank you!", {("tobi", "show"), ("lumeko", "happy")}, {"heart", "fluent:ribbon"}),
        }
        patterns = read("egr", "stories.json")["patterns"]
        pictures = {}
        for code, (caption, poses, said) in cases.items():
            with self.subTest(code):
                self.assertEqual(patterns[int(code[3:])]["caption"], caption)
                scene = self.catalogue.content_entry(code)["picture"]
                self.assertEqual(scene["kind"], "scene")
                self.assertEqual(set(friends(scene)), poses)
                self.assertEqual(signs(scene), said)
                if code not in ("EGR0", "EGR2"):  # hello and asking who are said by their sign alone
                    self.assertIn(scene["subject"]["ref"], refs(scene["layers"]))
                pictures[code] = (frozenset(friends(scene)), frozenset(signs(scene)))
        # a day's greeting shows the story that says its day: the birthday's cake, not the first story's pie
        self.assertEqual(self.catalogue.content_entry("EGR1")["picture"]["subject"]["ref"], "fluent:birthday-cake")
        for a, b in (("EGR9", "EGR10"), ("EGR11", "EGR12"), ("EGR9", "EGR11"), ("EGR10", "EGR12")):
            self.assertNotEqual(pictures[a], pictures[b], f"{a} and {b} show the same exchange")

    def test_each_book_shows_its_covers_friend_beside_its_thing(self):
        stories = read("eps", "stories.json")["stories"]
        for number, story in enumerate(stories):
            with self.subTest(story["title"]):
                cast = [entry.split("@")[0] for entry in story["cover"]
                        if entry.split("@")[0].split(":")[0] in ("lumeko", "tobi")]
                scene = self.catalogue.content_entry(f"EPS{number}")["picture"]
                shown_friends = [f"{who}:{pose}" for who, pose in friends(scene)]
                self.assertEqual(shown_friends[0], cast[0])
                if len(shown_friends) > 1:  # a cover of friends alone
                    self.assertEqual(shown_friends, cast[:2])
                    self.assertFalse([r for r in refs(scene["layers"]) if r.startswith(("fluent:", "noto:"))])
                else:
                    self.assertIn(shown(self.catalogue.content_entry(f"EPS{number}")), refs(scene["layers"]))
        tobi = self.catalogue.content_entry(f"EPS{[s['title'] for s in stories].index('Take It, Tobi!')}")
        self.assertEqual([who for who, _ in friends(tobi["picture"])], ["tobi"])


def tile_pixels(entry, **change):
    """The icon's tile as its job draws it, with some of its arguments changed (None leaves one out)."""
    args = {k: v for k, v in entry.items() if k not in META_KEYS}
    args.update(change)
    args = {k: v for k, v in args.items() if v is not None}
    env = {"where": entry["file"], "cache_dir": VECTOR_CACHE, "folder": os.path.join(CONTENT, "shell")}
    box = (0, 0, *entry["size"])
    image, scale = draw_mask(box, lambda ctx: draw(ctx, entry["draw"], box, args, env))
    return image, scale[0]


def changed(a, b):
    """Where two drawings of a tile differ to the eye."""
    return np.abs(a - b).max(axis=2) > 0.06


class ShelfIconsKeepTheirThingClearOfTheNumber(unittest.TestCase):
    """Each icon's thing, with the ground it stands on, is drawn whole where the number's badge is not:
    the box of every pixel the thing changes holds no pixel of the badge, in both of the tile's states
    (each a job of its own), and the thing is not shrunk away to make room. A scene, which leaves empty
    places, may reach round the badge, but none of its pixels comes onto it or next to it."""

    def test_the_things_box_holds_no_pixel_of_the_badge(self):
        ensure_vector_sets(VECTOR_CACHE)
        shell = next(p for p in load_packs(CONTENT, Catalogue(os.path.join(CONTENT, "catalogue.json")))
                     if p.name == "shell")
        icons = [job.entry for job in shell.jobs if job.out.startswith(APP_ICON.format("")[:-4])]
        self.assertTrue(any(entry.get("number") for entry in icons))
        self.assertTrue(any(entry.get("state") == "pressed" for entry in icons))
        for entry in icons:
            with self.subTest(entry["file"]):
                bare, scale = tile_pixels(entry, picture=None)
                whole, _ = tile_pixels(entry)
                ys, xs = np.nonzero(changed(whole, bare))
                self.assertTrue(len(xs), "the picture draws nothing")
                top, bottom, left, right = ys.min(), ys.max() + 1, xs.min(), xs.max() + 1
                self.assertGreater(max(bottom - top, right - left) / scale, 36, "the thing is shrunk away")
                if entry.get("number"):
                    plain, _ = tile_pixels(entry, picture=None, number=None)
                    badge = changed(bare, plain)
                    self.assertTrue(badge.any())
                    if (entry.get("picture") or {}).get("kind") != "scene":
                        self.assertFalse(badge[top:bottom, left:right].any(), "the thing's box reaches under the badge")
                        continue
                    # a scene leaves places empty and may reach round the badge, never onto it
                    drawn = changed(whole, bare)  # the badge hides what lies under it, so its rim is looked at
                    near = np.zeros_like(badge)
                    gap = max(1, round(scale))
                    ys, xs = np.nonzero(badge)
                    for dy in range(-gap, gap + 1):
                        for dx in range(-gap, gap + 1):
                            near[np.clip(ys + dy, 0, badge.shape[0] - 1), np.clip(xs + dx, 0, badge.shape[1] - 1)] = True
                    self.assertFalse((drawn & near & ~badge).any(), "the scene reaches onto the badge")


STORIES = {"stories": [{"title": "Two Things", "cover": ["lumeko:happy@92", "fluent:dog@300,200,40",
                                                         "fluent:cat@400,200,30<"],
                        "pages": [{"things": ["*fluent:cat@1,1,1"]}, {"things": ["*fluent:cat@1,1,1", "fluent:dog@1,1,1"]}]}]}
PICTURE_BOOKS = {"family": "EPS", "title": "えほん", "detail": "えほん。", "policy": 4, "shelf": 3, "own_packs": True,
                 "icon_hue": "peach", "thing": "fluent:books",
                 "icons_from": {"table": "eps/stories.json", "rows": "stories", "rule": "cover_scene"},
                 "contents": [{"code": "EPS0", "title": "えほん 1", "game_code": "6000", "category_2": 2}]}


class IconsFollowTheirTables(unittest.TestCase):
    """On a small content folder: the icon follows a change of its story, and a catalogue that names an
    icon by hand or whose table does not match its contents fails with the file's name."""

    def setUp(self):
        self.content = Content()
        self.content.catalogue["families"].append(json.loads(json.dumps(PICTURE_BOOKS)))
        self.stories = json.loads(json.dumps(STORIES))

    def tearDown(self):
        self.content.remove()

    def catalogue(self):
        self.content.write()
        os.makedirs(os.path.join(self.content.content_dir, "eps"), exist_ok=True)
        with open(os.path.join(self.content.content_dir, "eps", "stories.json"), "w", encoding="utf-8") as f:
            json.dump(self.stories, f)
        return Catalogue(os.path.join(self.content.content_dir, "catalogue.json"))

    def test_the_icon_is_the_thing_the_pages_name_most_and_follows_the_cover(self):
        picture = self.catalogue().content_entry("EPS0")["picture"]
        self.assertEqual({"kind": "thing", "ref": "fluent:cat", "mirror": True}, picture["subject"])
        self.assertEqual([("lumeko", "happy")], friends(picture))
        self.stories["stories"][0]["cover"][2] = "fluent:fox@400,200,30"
        self.assertEqual("fluent:dog", self.catalogue().content_entry("EPS0")["picture"]["subject"]["ref"])
        self.stories["stories"][0]["cover"] = ["tobi:walk@92"]
        picture = self.catalogue().content_entry("EPS0")["picture"]
        self.assertEqual({"kind": "figure", "who": "tobi", "pose": "walk"}, picture["subject"])
        self.assertEqual([("tobi", "walk")], friends(picture))

    def test_a_picture_like_another_icon_gives_way_to_the_next_picture(self):
        self.content.catalogue["families"][0]["thing"] = "fluent:cat-face"  # a cat, as the cover's is
        self.assertEqual("fluent:dog", self.catalogue().content_entry("EPS0")["picture"]["subject"]["ref"])
        self.stories["stories"][0]["cover"] = ["fluent:cat@400,200,30"]
        with self.assertRaises(ContentError) as raised:
            self.catalogue()
        self.assertIn("stories.json", str(raised.exception))

    def test_faults_of_the_icons_source_name_their_file(self):
        cases = [
            ("an icon named by hand", lambda: self.content.catalogue["families"][1]["contents"][0].update(
                icon="fluent:rabbit-face"), "catalogue.json"),
            ("a table of another length", lambda: self.stories["stories"].append(self.stories["stories"][0]),
             "stories.json"),
            ("an unknown rule", lambda: self.content.catalogue["families"][1]["icons_from"].update(rule="colour"),
             "catalogue.json"),
            ("a table that is not there",
             lambda: self.content.catalogue["families"][1]["icons_from"].update(table="eps/lost.json"), "lost.json"),
        ]
        for label, spoil, file in cases:
            with self.subTest(label):
                self.setUp()
                spoil()
                with self.assertRaises(ContentError) as raised:
                    self.catalogue()
                self.assertIn(file, str(raised.exception))
                self.tearDown()


if __name__ == "__main__":
    unittest.main()
