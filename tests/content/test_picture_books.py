"""The picture books read with their subtitles on: on every page, what the sentence names and the faces of
both friends stand clear of the band that the page's strip covers, and the pack manifests are the ones
that the stories make."""
import copy
import importlib.util
import json
import math
import os
import re
import unittest

from fixture import REPO

from lumeko_content.draw.poses import face_box


def _load_reader_packs():
    spec = importlib.util.spec_from_file_location("eps_packs", os.path.join(REPO, "content", "eps", "make_packs.py"))
    module = importlib.util.module_from_spec(spec)
    spec.loader.exec_module(module)
    return module


packs = _load_reader_packs()


class EveryPageReadsWithItsStrip(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.stories = packs.load_stories()

    def test_the_strip_covers_the_rows_the_reader_puts_it_on(self):
        # 38 or 71 rows whose bottom edge lies 65 points above the page's 320-point bottom.
        self.assertEqual(packs.band(1), (217, 255))
        self.assertEqual(packs.band(2), (184, 255))
        self.assertIsNone(packs.band(0))

    def test_named_things_and_faces_stand_clear_of_the_strip_on_every_page(self):
        self.assertEqual(len(self.stories), 19)
        faults = []
        for code, story in enumerate(self.stories):
            self.assertEqual(len(story["pages"]), 8, story["name"])
            for n in range(1, 9):
                faults += packs.clashes(story, code, n)
                _, faces, _, _ = packs.page_scene(story, code, n)
                # every friend on the page has a face that was checked
                cast = story["pages"][n - 1].get("cast", [])
                self.assertEqual(len(faces), len(cast), f"{story['name']} page {n}")
        self.assertEqual(faults, [])

    def test_no_title_button_covers_a_face_or_a_thing_of_a_cover(self):
        faults = [fault for code, story in enumerate(self.stories) for fault in packs.cover_clashes(story, code)]
        self.assertEqual(faults, [])
        story = copy.deepcopy(self.stories[0])
        story["cover"] = ["lumeko:happy@160"]  # where the start button lies
        self.assertTrue(any("start button covers the face of lumeko" in f for f in packs.cover_clashes(story, 0)))
        story["cover"] = ["lumeko:happy@92", "fluent:mobile-phone@300,163,49"]
        self.assertTrue(any("start button covers a thing" in f for f in packs.cover_clashes(story, 0)))

    def test_the_check_finds_a_thing_or_a_face_under_the_strip(self):
        story = copy.deepcopy(self.stories[18])  # "see": page 2 is "I see a dog by the house." on two lines
        page = story["pages"][1]
        self.assertEqual(packs.clashes(story, 18, 2), [])
        page["things"] = ["*fluent:dog@270,230,38"]
        self.assertTrue(any("dog" in fault and "strip" in fault for fault in packs.clashes(story, 18, 2)))
        page["things"] = []
        page["cast"] = ["tobi:point@110,250"]
        self.assertTrue(any("face of tobi" in fault for fault in packs.clashes(story, 18, 2)))
        page["cast"] = ["tobi:point@110"]
        page["things"] = ["*fluent:dog@110,120,38"]
        self.assertTrue(any("covers the face" in fault for fault in packs.clashes(story, 18, 2)))
        page["things"] = ["fluent:house@110,150,60"]  # drawn in front of Tobi
        self.assertTrue(any("hides the face of tobi" in fault for fault in packs.clashes(story, 18, 2)))
        page["things"] = ["*fluent:dog@300,100,8"]
        self.assertTrue(any("smaller" in fault for fault in packs.clashes(story, 18, 2)))

    def test_the_check_finds_things_the_strip_cuts_or_the_frame_covers(self):
        # "See" page 7 is one line: the strip covers rows 217 to 255, the pause and replay buttons and the
        # page dots lie below it. Each case is one thing added in front of the cast, and what must be said.
        cases = [
            ("fluent:cat@240,226,24", "cut by the strip"),  # the cat's head over the strip, its body under
            ("fluent:dog@40,285,22", "pause button covers"),  # below the strip, under the pause button
            ("fluent:bird@440,290,19", "replay button covers"),
            ("fluent:ant@240,291,16", "page dots cover"),
            ("*fluent:butterfly@30,280,24", "pause button covers *fluent:butterfly"),
            ("draw:paper-plane@240,224,30", "cut by the strip"),  # the books' own drawings are checked too
        ]
        story = copy.deepcopy(self.stories[18])
        page = story["pages"][6]
        self.assertEqual(packs.page_lines(page), 1)
        plain = list(page["things"])
        self.assertEqual(packs.clashes(story, 18, 7), [])
        for thing, said in cases:
            with self.subTest(thing):
                page["things"] = plain + [thing]
                self.assertTrue(any(said in fault for fault in packs.clashes(story, 18, 7)),
                                packs.clashes(story, 18, 7))
        # A thing wholly under the strip is seen only with the subtitles off, and is no fault.
        page["things"] = plain + ["fluent:ant@240,236,16"]
        self.assertEqual(packs.clashes(story, 18, 7), [])

    def test_the_finger_path_is_where_the_reader_slides_the_finger(self):
        # The frame shows the sheet's cell at (cx+120, cy+20) and slides it by (-50, 0): over the 480 x 320
        # page centred on (cx, cy), its hand sweeps the rows 113 to 167 from x 278.5 to 391.5.
        self.assertEqual(packs.finger_path(), [278.5, 113.0, 113, 54])
        with open(os.path.join(REPO, "src", "games", "eps", "book_frame.cpp"), encoding="utf-8") as f:
            frame = f.read()
        x, y, w, h = packs.FINGER_CELL
        self.assertIn(f"Rect{{{x}, {y}, {w}, {h}}}, {{cx + {packs.FINGER_AT[0]}, cy + {packs.FINGER_AT[1]}}}", frame)
        self.assertIn(f"moveBy(0.5f, {{{packs.FINGER_SLIDE}, 0}})", frame)

    def test_the_check_finds_a_face_or_a_named_thing_under_the_finger(self):
        # "My Phone" page 3 is two lines; page 1 one line. Each case is a change that put something where
        # the finger slides, and what must be said; the last ones only touch its edge and read.
        phone, hello = copy.deepcopy(self.stories[0]), copy.deepcopy(self.stories[0])
        self.assertEqual(packs.clashes(phone, 0, 1), [])
        phone["pages"][0]["things"] = ["*fluent:mobile-phone@310,140.5,54"]  # the phone as it once lay
        self.assertIn("myphone page 1: the swipe finger passes over fluent:mobile-phone@310,140.5,54",
                      packs.clashes(phone, 0, 1))
        # A big thing whose middle the hand crosses, though most of it lies outside the slide: the
        # castle on the trip's page 6 as it stood, which read as covered.
        trip = copy.deepcopy(self.stories[12])
        trip["pages"][5]["behind"] = ["draw:castle-wall@395,163,112", "*fluent:japanese-castle@395,118,80"]
        self.assertIn("shorttrip page 6: the swipe finger passes over fluent:japanese-castle@395,118,80",
                      packs.clashes(trip, 12, 6))
        page = hello["pages"][2]
        page["cast"] = ["lumeko:wave@110", "tobi:wave@380<"]  # Tobi's face where the finger stops
        page["things"] = []
        self.assertTrue(any("swipe finger passes over the face of tobi" in f for f in packs.clashes(hello, 0, 3)))
        for thing in ("*fluent:mobile-phone@250,140.5,54", "*fluent:mobile-phone@420,140.5,54",
                      "*fluent:mobile-phone@330,85,30"):
            with self.subTest(thing):
                phone["pages"][0]["things"] = [thing]
                self.assertFalse([f for f in packs.clashes(phone, 0, 1) if "finger" in f])

    def test_a_face_box_follows_the_figure_when_turned_or_mirrored(self):
        box = (100, 100, 120, 135)
        x, y, w, h = face_box("lumeko", "idle", box)
        self.assertAlmostEqual(x + w / 2, 160, delta=1)  # centred on the figure
        self.assertGreater(y, 100 + 15 + 40)  # below the ears and sprout
        mirrored = face_box("lumeko", "point", box, flip=True)
        plain = face_box("lumeko", "point", box)
        self.assertAlmostEqual(mirrored[0] + mirrored[2] / 2 - 160, 160 - (plain[0] + plain[2] / 2), delta=0.5)
        turned = face_box("tobi", "sad", box, turn=80)
        self.assertGreater(turned[2], face_box("tobi", "sad", box)[2] - 20)
        self.assertNotEqual(turned[:2], face_box("tobi", "sad", box)[:2])

    def test_chopsticks_lie_side_by_side_and_are_never_stood_upright(self):
        # Upright chopsticks belong to a funeral: every table lays them on their rest.
        items = [item for story in self.stories for page in [{"things": story["cover"]}] + story["pages"]
                 for key in ("behind", "things") for item in page.get(key, [])]
        self.assertFalse([item for item in items if "fluent:chopsticks" in item])
        self.assertGreaterEqual(len([item for item in items if "draw:chopsticks-laid" in item]), 5)

    def test_the_dandelion_is_drawn_as_one(self):
        story = self.stories[6]
        self.assertEqual(story["name"], "dandelion")
        items = [item for page in story["pages"] for key in ("behind", "things") for item in page.get(key, [])]
        items += story["cover"]
        self.assertFalse([item for item in items if "sunflower" in item])
        self.assertTrue(any(item.lstrip("*").startswith("dandelion:flower@") for item in items))
        self.assertTrue(any(item.lstrip("*").startswith("dandelion:seeds@") for item in items))
        self.assertTrue(any(item.lstrip("*").startswith("seed@") for item in items))


# The concrete things the sentences name, each with what may draw it: a page whose sentence names one
# shows it. A passenger jet is no paper plane and a T-shirt no pyjamas: where the vector sets have no such
# thing, the books draw their own, and a skewer alone is no pot of hot oden.
NAMED_THINGS = {
    r"\bant\b": ["fluent:ant", "draw:ant"], r"\bapple": ["fluent:red-apple"],
    r"(?<!rice )\bball\b": ["fluent:soccer-ball", "fluent:baseball"], r"\bbanana": ["fluent:banana"],
    r"\bbear\b": ["fluent:teddy-bear"], r"\bbed\b": ["fluent:bed"], r"\bbirds?\b": ["fluent:bird"],
    r"\bbooks\b": ["fluent:blue-book", "fluent:green-book", "fluent:books"], r"\bbox\b": ["fluent:package", "draw:open-box-front"],
    r"\bbread\b": ["fluent:bread"], r"\bbus\b": ["fluent:bus"], r"\bbutterfly\b": ["fluent:butterfly"],
    r"(?<!rice )\bcake\b": ["fluent:birthday-cake", "fluent:shortcake"],
    r"\brice cakes\b": ["draw:mortar", "draw:mallet"], r"\bcastle\b": ["fluent:japanese-castle", "draw:white-castle"],
    r"\bcat\b": ["fluent:cat"], r"\bchestnuts\b": ["fluent:chestnut"], r"\bchopsticks\b": ["draw:chopsticks-laid"],
    r"\bcrab\b": ["fluent:crab"], r"\bcrayons\b": ["fluent:crayon"], r"\bcrown\b": ["fluent:crown"],
    r"\bcups\b": ["fluent:teacup-without-handle"], r"\bdandelion\b": ["dandelion:flower"],
    r"\bdango\b": ["fluent:dango", "draw:hanami-dango"], r"\bdog\b": ["fluent:dog"], r"\bdoor\b": ["fluent:door", "draw:open-door"],
    r"\bfish\b": ["fluent:fish", "fluent:tropical-fish"], r"\bflowers?\b": ["fluent:tulip", "dandelion:"],
    r"\bhat\b": ["fluent:top-hat", "fluent:womans-hat"], r"\bhouse\b": ["fluent:house"],
    r"\bkite\b": ["fluent:kite"], r"\bladder\b": ["fluent:ladder"],
    r"\bleaves\b": ["fluent:maple-leaf", "fluent:fallen-leaf", "fluent:leaf-fluttering-in-wind"],
    r"\bnoodles\b": ["draw:cold-noodles"], r"\boden\b": ["draw:oden"], r"\bpajamas\b": ["draw:pyjamas"],
    r"\bpaper plane\b": ["draw:paper-plane"], r"\bpaper and\b": ["fluent:page-facing-up"],
    r"\bphone\b": ["fluent:mobile-phone"], r"\bplates\b": ["dot:white"],
    r"\bpotatoes\b": ["fluent:roasted-sweet-potato"], r"\brice balls\b": ["fluent:rice-ball", "draw:rice-ball-bitten"],
    r"\bschool\b": ["fluent:school"], r"\bseeds\b": ["seed@", "dandelion:seeds"], r"\bshop\b": ["fluent:convenience-store"],
    r"\bshoes\b": ["fluent:running-shoe"], r"\bsnail\b": ["fluent:snail", "draw:snail"], r"\bsoup\b": ["draw:soup"],
    r"\bspoons\b": ["fluent:spoon"], r"\bstrawberries\b": ["fluent:strawberry", "draw:strawberry-bitten"],
    r"\bsun\b": ["fluent:sun", "fluent:sun-with-face", "dot:#ff8c42"], r"\btable\b": ["table@"],
    r"\btrain\b": ["fluent:train"], r"\btree\b": ["fluent:deciduous-tree"],
    r"\bumbrella\b": ["fluent:umbrella", "fluent:closed-umbrella"], r"\bwatermelon\b": ["fluent:watermelon", "draw:watermelon-bitten"],
}
# Sentences that speak of a thing without its word, with the words they mean: "Red and sweet!" are the
# strawberries of the page before, eaten under the cherry blossoms with the dango.
MEANT = {("seasonaldelicacies", 2): "strawberries"}


def shown_for(page, pattern, story_name, n):
    """The page's items that draw what the pattern names where the child sees it with the strip on;
    None when the sentence does not name it."""
    said = packs.subtitle(page).replace("\n", " ").lower() + " " + MEANT.get((story_name, n), "")
    if not re.search(pattern, said):
        return None
    lines = packs.page_lines(page)
    top, bottom = packs.band(lines)
    strip = [0, top, packs.PAGE[0], bottom - top]
    items = [item.lstrip(packs.NAMED) for key in ("behind", "cast", "things") for item in page.get(key, [])]
    return [item for item in items if any(item.startswith(ref) for ref in NAMED_THINGS[pattern]) and
            any(packs.under_strip(layer["box"], strip) < 1
                for layer in packs.item_layers(item, packs.STAGE_FEET[lines]))]


class EveryPageShowsWhatItsSentenceSays(unittest.TestCase):
    def test_each_thing_a_sentence_names_is_drawn_on_its_page(self):
        missing = []
        for story in packs.load_stories():
            for n, page in enumerate(story["pages"], start=1):
                for pattern in NAMED_THINGS:
                    if shown_for(page, pattern, story["name"], n) == []:
                        missing.append(f"{story['name']} page {n}: {pattern}")
        self.assertEqual(missing, [])

    def test_the_check_tells_a_jet_from_a_paper_plane_and_sees_what_a_sentence_means(self):
        page = {"say": "Tobi makes a paper plane.", "things": ["*fluent:airplane@290,82,58"]}
        self.assertEqual(shown_for(page, r"\bpaper plane\b", "make", 3), [])
        page["things"] = ["*draw:paper-plane@290,82,58"]
        self.assertEqual(shown_for(page, r"\bpaper plane\b", "make", 3), ["draw:paper-plane@290,82,58"])
        page = {"say": ["Red and sweet!", "Under the cherry blossoms, we eat dango."],
                "things": ["fluent:dango@205,145,47", "fluent:strawberry@260,211,22"]}  # under the strip
        self.assertEqual(shown_for(page, r"\bstrawberries\b", "seasonaldelicacies", 2), [])
        page["things"][1] = "fluent:strawberry@264,161,20"
        self.assertEqual(shown_for(page, r"\bstrawberries\b", "seasonaldelicacies", 2), ["fluent:strawberry@264,161,20"])
        self.assertIsNone(shown_for(page, r"\bstrawberries\b", "another", 2))

    def test_the_books_own_drawings_paint_their_box_and_turn_to_face_left(self):
        import cairo

        from lumeko_content.draw.vectors import draw_svg

        def painted(svg):
            target = cairo.ImageSurface(cairo.FORMAT_ARGB32, 64, 64)
            draw_svg(cairo.Context(target), svg, (0, 0, 64, 64))
            data = bytes(target.get_data())
            alpha = data[3::4]
            left = sum(1 for i, a in enumerate(alpha) if a > 128 and i % 64 < 32)
            return sum(1 for a in alpha if a > 128) / len(alpha), left

        for name in packs.DRAWINGS:
            with self.subTest(name):
                layer = packs.drawing_layer(f"draw:{name}@100,100,20")
                self.assertEqual(layer["kind"], "svg")
                self.assertEqual(layer["box"], [85.0, 85.0, 30.0, 30.0])  # drawn at the things' scale
                share, left = painted(layer["svg"])
                self.assertGreater(share, 0.12)  # a whole thing, not a speck
                mirrored_share, mirrored_left = painted(packs.drawing_layer(f"draw:{name}@100,100,20<")["svg"])
                self.assertAlmostEqual(mirrored_share, share, delta=0.01)
                right = round(share * 64 * 64) - left
                self.assertAlmostEqual(mirrored_left, right, delta=40)
        with self.assertRaises(ValueError):
            packs.drawing_layer("draw:spaceship@1,1,1")


# What a sentence has a friend eat, hold or use, with the page and the thing that must be in a hand.
HELD = [
    ("myphone", 3, "fluent:mobile-phone"),  # both friends on the phone
    ("abusyman", 3, "fluent:bread@300"),  # he eats his bread (a second loaf waits on the table)
    ("abusyman", 7, "fluent:hot-beverage"),  # the cup Lumeko brings to the sofa
    ("ricecake", 2, "draw:mallet"), ("ricecake", 4, "draw:mallet"),  # pound, pound, pound
    ("take", 7, "fluent:umbrella"),  # he takes out his umbrella
    ("get", 5, "fluent:ladder"), ("get", 7, "fluent:baseball"),  # he gets the ball
    ("make", 5, "fluent:spoon"), ("put", 7, "draw:pyjamas"),
    ("myphone", 5, "fluent:mobile-phone"), ("myphone", 8, "fluent:mobile-phone"),  # on the phone, held close
    ("have", 2, "fluent:red-apple"), ("have", 3, "fluent:banana"), ("have", 4, "fluent:soccer-ball"),
    ("take", 2, "fluent:top-hat"), ("take", 3, "fluent:backpack"),  # Lumeko hands him what he must take
    ("take", 4, "fluent:closed-umbrella"),
    ("gentleman", 4, "fluent:shopping-bags"), ("gentleman", 4, "fluent:handbag"),  # and Tobi takes one
    ("make", 2, "fluent:page-facing-up"),
    ("summerday", 2, "draw:beach-bag"), ("summerday", 7, "fluent:shaved-ice"),  # the bag carried, the ice eaten
    ("gentleman", 8, "fluent:top-hat"),  # the gentleman bows with his hat in his wing
    ("put", 3, "fluent:blue-book"),  # the book he puts on the shelf
    # what the friends eat is at their mouths, most of it with a bite taken
    ("ricecake", 7, "draw:rice-cake-bitten"), ("summerday", 6, "draw:watermelon-bitten"),
    ("shorttrip", 5, "draw:rice-ball-bitten"), ("seasonaldelicacies", 1, "draw:strawberry-bitten"),
    ("seasonaldelicacies", 2, "draw:hanami-dango"), ("seasonaldelicacies", 3, "draw:watermelon-bitten"),
    ("seasonaldelicacies", 5, "fluent:chestnut@190.5"), ("seasonaldelicacies", 7, "fluent:oden"),
]
# A hand drawn on its own, with no friend at its wrist, floats in the air: the friends wave and point
# with their own arms.
LOOSE_HANDS = ("fluent:waving-hand", "fluent:index-pointing-at-the-viewer", "fluent:backhand-index",
               "fluent:raised-hand", "fluent:index-pointing")
STRING_SLACK = 8  # how far, in points, a kite's string may end from the hand that flies it or the kite
LITTLE = 0.75  # of a friend's 135-point box, the most that a thing a sentence calls little stands


class ThingsAreTheSizeAndInTheHandsTheSentenceSays(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.stories = {story["name"]: (code, story) for code, story in enumerate(packs.load_stories())}

    def test_what_a_friend_eats_holds_or_uses_is_in_a_hand(self):
        for name, n, ref in HELD:
            with self.subTest(f"{name} page {n}"):
                code, story = self.stories[name]
                self.assertTrue(any(item.lstrip(packs.NAMED).startswith(ref) for item in
                                    story["pages"][n - 1].get("behind", []) + story["pages"][n - 1]["things"]))
                self.assertTrue(packs.held(story, code, n, ref))
        # the phones once floating beside the friends' heads, out of reach of their hands, are found
        code, story = self.stories["myphone"]
        story = copy.deepcopy(story)
        page = story["pages"][2]
        page["cast"] = ["lumeko:talk@110", "tobi:talk@380<"]
        page["things"][:2] = ["fluent:mobile-phone@166,131,30,15", "fluent:mobile-phone@326,131,30,-15"]
        self.assertFalse(packs.held(story, code, 3, "fluent:mobile-phone"))
        self.assertFalse(packs.held(story, code, 3, "fluent:banana"))  # nothing to hold is not held

    def test_no_hand_floats_alone_and_every_kite_string_runs_from_a_hand_to_its_kite(self):
        loose, strings = [], 0
        for name, (code, story) in self.stories.items():
            for where, items in [("title", story["cover"])] + [
                    (f"page {n}", page.get("behind", []) + page.get("things", []))
                    for n, page in enumerate(story["pages"], start=1)]:
                loose += [f"{name} {where}: {item}" for item in items
                          if item.lstrip(packs.NAMED).startswith(LOOSE_HANDS)]
            for n, page in enumerate(story["pages"], start=1):
                if not any(item.lstrip(packs.NAMED).startswith("fluent:kite") for item in page.get("things", [])):
                    continue
                for item in page["things"]:
                    if item.startswith("line:ink@"):
                        strings += 1
                        with self.subTest(f"{name} page {n}"):
                            self.assertEqual(self.string_faults(page, item), [])
        self.assertEqual(loose, [])
        self.assertGreaterEqual(strings, 4)
        # the string once tied to the soccer ball instead of Tobi's wing, and the one across his face
        page = copy.deepcopy(self.stories["abusyman"][1]["pages"][7])
        self.assertEqual(self.string_faults(page, "line:ink@245,212,290,86.5,1.5"), ["no hand holds it"])
        page = copy.deepcopy(self.stories["awindyday"][1]["pages"][7])
        self.assertEqual(self.string_faults(page, "line:ink@290,194,400,65.8,1.5"), ["no hand holds it"])
        self.assertEqual(self.string_faults(page, "line:ink@383,165,300,66,1.5"), ["it does not reach the kite"])

    @staticmethod
    def string_faults(page, string):
        feet = packs.STAGE_FEET[packs.page_lines(page)]
        x1, y1, x2, y2 = packs._place(string.split("@")[1])[0][:4]
        hands = [hand for entry in page["cast"] for hand in packs.hands(packs.cast_layer(entry, feet))]
        kites = [layer["box"] for item in page["things"] if item.lstrip(packs.NAMED).startswith("fluent:kite")
                 for layer in packs.item_layers(item.lstrip(packs.NAMED), feet)]
        near_hand = lambda x, y: any(math.hypot(x - hx, y - hy) <= STRING_SLACK for hx, hy in hands)  # noqa: E731
        at_kite = lambda x, y: any(bx - STRING_SLACK <= x <= bx + bw + STRING_SLACK and  # noqa: E731
                                   by - STRING_SLACK <= y <= by + bh + STRING_SLACK for bx, by, bw, bh in kites)
        for (hx, hy), (kx, ky) in (((x1, y1), (x2, y2)), ((x2, y2), (x1, y1))):
            if near_hand(hx, hy):
                return [] if at_kite(kx, ky) else ["it does not reach the kite"]
        return ["no hand holds it"]

    def test_what_is_put_in_a_box_sinks_into_it(self):
        # The ball is drawn between the open box's back and its front, its lower part behind the front wall.
        code, story = self.stories["put"]
        page = story["pages"][3]
        self.assertIn("in the box", packs.subtitle(page))
        feet = packs.STAGE_FEET[packs.page_lines(page)]
        items = [item.lstrip(packs.NAMED) for item in page["things"]]
        order = [next(i for i, item in enumerate(items) if item.startswith(ref))
                 for ref in ("draw:open-box-back", "fluent:soccer-ball", "draw:open-box-front")]
        self.assertEqual(order, sorted(order))
        ball = packs.item_layers(items[order[1]], feet)[0]["box"]
        front = packs.item_layers(items[order[2]], feet)[0]["box"]
        wall_top = front[1] + front[3] * 16 / 32  # the front wall's top edge on the drawing's grid
        self.assertTrue(front[0] < ball[0] + ball[2] / 2 < front[0] + front[2])
        self.assertGreater(ball[1] + ball[3] * 0.9, wall_top)  # the ball's lower part is hidden
        self.assertLess(ball[1] + ball[3] * 0.2, wall_top)  # and its top shows above the wall

    def test_a_hand_follows_the_pose_and_the_mirror(self):
        layer = packs.cast_layer("lumeko:hold@200", 238)
        left, right = packs.hands(layer)
        self.assertAlmostEqual(left[1], right[1], delta=0.1)  # both held out alike
        self.assertAlmostEqual((left[0] + right[0]) / 2, 200, delta=0.1)
        up = packs.hands(packs.cast_layer("tobi:up@200", 238))[1]
        down = packs.hands(packs.cast_layer("tobi:idle@200", 238))[1]
        self.assertLess(up[1], down[1] - 30)  # the raised wing is far higher than the hanging one
        mirrored = packs.hands(packs.cast_layer("tobi:up@200<", 238))[1]  # the same wing, now on the left
        self.assertAlmostEqual(mirrored[0], 400 - up[0], delta=0.5)
        self.assertAlmostEqual(mirrored[1], up[1], delta=0.5)

    def test_a_thing_a_sentence_calls_little_is_smaller_than_the_friends(self):
        def too_big(page):
            feet = packs.STAGE_FEET[packs.page_lines(page)]
            tallest = LITTLE * min(packs.cast_layer(entry, feet)["box"][3] for entry in page["cast"])
            return [item for item in page["things"] if item.startswith(packs.NAMED)
                    for layer in packs.item_layers(item.lstrip(packs.NAMED), feet) if layer["box"][3] > tallest]

        little = [(name, n, page) for name, (_, story) in self.stories.items()
                  for n, page in enumerate(story["pages"], start=1)
                  if re.search(r"\blittle\b", packs.subtitle(page).lower()) and page.get("cast")]
        self.assertGreaterEqual(len(little), 4)
        for name, n, page in little:
            with self.subTest(f"{name} page {n}"):
                self.assertEqual(too_big(page), [])
        # the flower once drawn taller than Lumeko is found
        page = copy.deepcopy(self.stories["dandelion"][1]["pages"][0])
        page["things"][0] = "*dandelion:flower@290,238,54"
        self.assertEqual(too_big(page), ["*dandelion:flower@290,238,54"])


class ContactSheetsShowThePageAsRead(unittest.TestCase):
    def test_a_page_is_shown_with_its_strip_over_the_band(self):
        import cairo

        from lumeko_content.contact import _as_shown
        scale = 2  # pixels a point, as the packs are drawn
        page = cairo.ImageSurface(cairo.FORMAT_ARGB32, 480 * scale, 401 * scale)
        ctx = cairo.Context(page)
        ctx.scale(scale, scale)
        ctx.set_source_rgb(1, 0, 0)
        ctx.rectangle(0, 0, 480, 320)
        ctx.fill()
        ctx.set_source_rgb(0, 0, 1)
        ctx.rectangle(0, 330, 480, 71)
        ctx.fill()
        shown = _as_shown(page, {"size": [480, 401], "crop": [0, 0, 480, 320],
                                 "over": [[[0, 330, 480, 71], [0, 184]]]})
        self.assertEqual((shown.get_width(), shown.get_height()), (480 * scale, 320 * scale))
        data, stride = shown.get_data(), shown.get_stride()

        def blue_at(y):  # ARGB32 is stored B, G, R, A on little-endian machines
            at = y * scale * stride + 100 * scale * 4
            return data[at] > 200 and data[at + 2] < 50

        self.assertFalse(blue_at(150))
        self.assertTrue(blue_at(190) and blue_at(250))
        self.assertFalse(blue_at(290))


class ManifestsComeFromTheStories(unittest.TestCase):
    def test_each_story_pack_is_the_one_its_story_makes_and_shows_its_strip_in_place(self):
        for code, story in enumerate(packs.load_stories()):
            with open(os.path.join(REPO, "content", f"EPS{code}", "pack.json"), encoding="utf-8") as f:
                written = json.load(f)
            made = json.loads(json.dumps(packs.story_pack(code, story)))
            self.assertEqual(written, made, f"EPS{code}: run content/eps/make_packs.py")
            for n, page in enumerate(story["pages"], start=1):
                picture = written["pictures"][n]
                lines = packs.page_lines(page)
                strip, at = picture["contact"]["over"][0]
                self.assertEqual(strip, [0, packs.STRIP_TOP, 480, packs.STRIP[lines]])
                self.assertEqual(at, [0, packs.band(lines)[0]])

    def test_the_pause_dialog_sheet_has_the_name_the_reader_asks_for(self):
        with open(os.path.join(REPO, "content", "EPS", "pack.json"), encoding="utf-8") as f:
            files = [sheet["file"] for sheet in json.load(f)["sheets"]]
        self.assertIn("EPS/images/eps_dialog_back.png", files)
        with open(os.path.join(REPO, "src", "games", "eps", "game.hpp"), encoding="utf-8") as f:
            self.assertIn('"eps_dialog_back.png"', f.read())


if __name__ == "__main__":
    unittest.main()
