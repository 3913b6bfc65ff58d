"""The builder fails on faulty sources with the file's name, builds packs byte for byte, and skips
what has not changed."""
import io
import json
import os
import plistlib
import unittest
import zipfile

import cairo

from fixture import Content

from lumeko_content import ContentError


class FaultsNameTheirFile(unittest.TestCase):
    def setUp(self):
        self.content = Content()

    def tearDown(self):
        self.content.remove()

    def test_each_fault_fails_the_build_with_the_file_name(self):
        def no_picture(pack):
            pack["words"]["list"].append({"word": "dog"})

        def overflowing_text(pack):
            pack["pictures"][1]["layers"][0]["text"] = "Hello, this sentence is far too long for its box"

        def unbreakable_word(pack):
            pack["pictures"][1]["layers"][0]["text"] = "Supercalifragilisticexpialidocious"

        def cell_outside(pack):
            pack["sheets"][0]["cells"][1]["rect"] = [60, 0, 50, 50]

        def unknown_thing(pack):
            pack["words"]["list"][0]["picture"] = "fluent:no-such-thing-at-all"

        def unknown_constellation_thing(pack):
            pack["pictures"][2]["layers"][0]["ref"] = "fluent:no-such-thing-at-all"

        def constellation_without_thing(pack):
            del pack["pictures"][2]["layers"][0]["ref"]

        def unreadable_drawing(pack):
            pack["pictures"][1]["layers"][0] = {"kind": "svg", "svg": "<svg><path d=", "box": [0, 0, 10, 10]}

        def drawing_without_svg(pack):
            pack["pictures"][1]["layers"][0] = {"kind": "svg", "box": [0, 0, 10, 10]}

        def artist_picture_of_wrong_size(pack):
            # 60 x 40 points at content scale 2 need 120 x 80 pixels
            os.makedirs(os.path.dirname(self.content.manifest), exist_ok=True)
            cairo.ImageSurface(cairo.FORMAT_ARGB32, 60, 40).write_to_png(
                os.path.join(os.path.dirname(self.content.manifest), "art.png"))
            pack["pictures"][0] = {"file": "EEK0/images/button.png", "size": [60, 40], "from": "art.png"}

        cases = [
            (artist_picture_of_wrong_size, "[EEK0/images/button.png]: art.png is 60x40 pixels, the picture needs 120x80"),
            (no_picture, "word 'dog' has no picture"),
            (overflowing_text, "EEK0/images/title.png"),
            (unbreakable_word, "does not fit"),
            (cell_outside, "EEK0/images/sheet.png: cell [60, 0, 50, 50] lies outside the sheet 100x50"),
            (unknown_thing, "EEK0/images/cat.png"),
            (unknown_constellation_thing, "[EEK0/images/stars.png]: fluent:no-such-thing-at-all: the vector set"),
            (constellation_without_thing, "[EEK0/images/stars.png]: a constellation needs a thing"),
            (unreadable_drawing, "[EEK0/images/title.png]: vector: the drawing cannot be read"),
            (drawing_without_svg, "[EEK0/images/title.png]: an svg layer needs its drawing"),
        ]
        for change, expected in cases:
            with self.subTest(change.__name__):
                self.content.pack = Content().pack
                change(self.content.pack)
                with self.assertRaises(ContentError) as caught:
                    self.content.builder().build()
                message = str(caught.exception)
                self.assertIn(self.content.manifest, message)
                self.assertIn(expected, message)

    def test_a_fault_leaves_no_half_made_file(self):
        self.content.pack["pictures"][1]["layers"][0]["text"] = "far too long a text for this little box here"
        builder = self.content.builder()
        with self.assertRaises(ContentError):
            builder.build()
        stage = os.path.join(builder.stage, "EEK0", "EEK0", "images")
        self.assertFalse(os.path.exists(os.path.join(stage, "title.png")))
        self.assertEqual([], [f for f in os.listdir(stage) if ".part" in f])


class PacksAndStamps(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.content = Content()
        cls.first = cls.content.builder("first").build()
        cls.content.builder("second", jobs=1).build()

    @classmethod
    def tearDownClass(cls):
        cls.content.remove()

    def zip_path(self, out, code):
        return os.path.join(self.content.root, out, "packs", code + ".zip")

    def test_packs_are_the_same_bytes_from_two_builds(self):
        for code in ("EEK", "EEK0"):
            with open(self.zip_path("first", code), "rb") as a, open(self.zip_path("second", code), "rb") as b:
                self.assertEqual(a.read(), b.read(), code)

    def test_pack_lists_each_folder_before_its_files_with_fixed_times(self):
        with zipfile.ZipFile(self.zip_path("first", "EEK0")) as archive:
            names = archive.namelist()
            self.assertEqual(sorted(names), names)
            for name in names:
                parent = name.rstrip("/").rpartition("/")[0]
                if parent:
                    self.assertLess(names.index(parent + "/"), names.index(name), name)
            self.assertEqual({(2018, 1, 1, 0, 0, 0)}, {info.date_time for info in archive.infolist()})
            self.assertIn("EEK0/images/button_on.png", names)
            self.assertIn("EEK0/images/cat.png", names)
            self.assertEqual(b"\x89PNG", archive.read("EEK0/images/sheet.png")[:4])

    def test_each_pack_lists_every_file_with_its_checksum_and_size(self):
        for code in ("EEK", "EEK0"):
            with zipfile.ZipFile(self.zip_path("first", code)) as archive:
                files = sorted((i for i in archive.infolist()
                                if not i.filename.endswith("/") and i.filename != code + ".manifest.txt"),
                               key=lambda i: i.filename)
                lines = archive.read(code + ".manifest.txt").decode().splitlines()
            self.assertTrue(files, code)
            self.assertEqual(f"# {code} pack manifest: crc32 size name", lines[0])
            self.assertEqual([f"{i.CRC:08x} {i.file_size} {i.filename}" for i in files], lines[1:], code)

    def test_pictures_are_drawn_at_the_content_scale(self):
        # Mode 4 runs at content scale 2: a 100 x 50 point sheet is 200 x 100 pixels.
        with zipfile.ZipFile(self.zip_path("first", "EEK0")) as archive:
            header = archive.read("EEK0/images/sheet.png")[16:24]
        self.assertEqual((200, 100), (int.from_bytes(header[:4], "big"), int.from_bytes(header[4:], "big")))

    def test_an_unchanged_build_makes_nothing_and_one_change_makes_one_file(self):
        content = Content()
        try:
            builder = content.builder()
            builder.build()
            self.assertEqual(0, content.builder().build().made)
            content.pack["pictures"][1]["layers"][0]["text"] = "Hi"
            report = content.builder().build()
            self.assertEqual([os.path.join(builder.stage, "EEK0", "EEK0", "images", "title.png")], report.made_files)
        finally:
            content.remove()

    def test_a_manifest_may_ask_for_a_larger_sheet_of_some_pictures(self):
        content = Content()
        try:
            content.pack["contact_sheets"] = {"cats": {"match": "cat", "thumb": 300, "columns": 2}}
            builder = content.builder()
            builder.build()
            big = cairo.ImageSurface.create_from_png(os.path.join(builder.contact_dir, "EEK0_cats.png"))
            whole = cairo.ImageSurface.create_from_png(os.path.join(builder.contact_dir, "EEK0.png"))
            self.assertEqual(2 * (300 + 20) + 20, big.get_width())  # two columns of 300-pixel thumbnails
            self.assertLess(big.get_height(), 60 + 2 * (300 + 30) + 20)  # one row: the cat pictures alone
            self.assertNotEqual(big.get_width(), whole.get_width())
        finally:
            content.remove()

    def test_lists_name_every_pack_that_was_built(self):
        resources = os.path.join(self.content.root, "first", "resources", "plists")
        with open(os.path.join(resources, "apps_resource_metadata.plist"), "rb") as f:
            metadata = plistlib.load(f)
        self.assertEqual(["EEK", "EEK0"], [m["app_code"] for m in metadata])
        for record in metadata:
            self.assertEqual({"app_code", "client_version", "update_yn", "file_url"}, set(record))
            self.assertTrue(os.path.exists(os.path.join(self.content.root, "first", "packs", record["file_url"])))
        with open(os.path.join(resources, "resource_server_list.plist"), "rb") as f:
            servers = plistlib.load(f)
        self.assertEqual(1, len(servers))
        self.assertTrue(servers[0].endswith("/packs/"))


class Turning(unittest.TestCase):
    # Off-centre boxes, so that a turn about the cell's or the sheet's middle would land elsewhere. What is
    # added to the thing is in its own units and turns with it: a red square in its top left corner.
    BOX = [4, 6, 30, 30]

    def _sheet(self, turned):
        content = Content()
        try:
            thing = {"kind": "thing", "ref": "fluent:dog", "box": self.BOX,
                     "add": '<rect x="0" y="0" width="8" height="8" fill="#ff0000"/>'}
            content.pack["sheets"] = [{"file": "EEK0/images/dogs.png", "size": [100, 50], "cells": [
                {"rect": [0, 0, 50, 50], "draw": "compose", "layers": [thing]},
                {"rect": [50, 0, 50, 50], "draw": "compose", "layers": [dict(thing, **turned)]}]}]
            content.builder().build()
            with zipfile.ZipFile(os.path.join(content.root, "out", "packs", "EEK0.zip")) as archive:
                return cairo.ImageSurface.create_from_png(io.BytesIO(archive.read("EEK0/images/dogs.png")))
        finally:
            content.remove()

    def test_a_mirrored_or_turned_thing_is_the_thing_moved_about_its_own_box(self):
        x0, y0, w, h = (2 * v for v in self.BOX)  # at the pack's content scale of 2
        x1, y1 = x0 + w, y0 + h
        inside = lambda x, y: x0 <= x < x1 and y0 <= y < y1
        cases = [
            ({"mirror": True}, lambda x, y: (x0 + x1 - 1 - x, y) if inside(x, y) else (x, y)),
            ({"turn": 180}, lambda x, y: (x0 + x1 - 1 - x, y0 + y1 - 1 - y) if inside(x, y) else (x, y)),
            ({"turn": 90}, lambda x, y: (x0 + y1 - 1 - y, y0 + x - x0) if inside(x, y) else (x, y)),
        ]
        for turned, where in cases:
            with self.subTest(turned):
                sheet = self._sheet(turned)
                stride, data = sheet.get_stride(), bytes(sheet.get_data())
                side = sheet.get_width() // 2

                def pixel(x, y):
                    return data[y * stride + 4 * x:y * stride + 4 * x + 4]

                self.assertEqual(b"\x00\x00\xff\xff", pixel(x0 + 4, y0 + 4))  # blue, green, red, alpha
                drawn = 0
                for y in range(sheet.get_height()):
                    for x in range(side):
                        tx, ty = where(x, y)
                        # edges are smoothed a shade differently one way round than the other
                        a, b = pixel(x, y), pixel(side + tx, ty)
                        self.assertLessEqual(max(abs(p - q) for p, q in zip(a, b)), 24, (x, y, a, b))
                        drawn += pixel(x, y)[3] > 0
                self.assertGreater(drawn, 100)

    def test_a_stretched_layer_is_widened_or_narrowed_about_its_own_box_middle(self):
        # A square of 10 points at x 10, in cells 50 points apart; the rows it covers never change.
        content = Content()
        try:
            square = {"kind": "rect", "box": [10, 10, 10, 10], "colour": "#ff0000"}
            stretches = [1, 2, 0.5]
            content.pack["sheets"] = [{"file": "EEK0/images/squares.png", "size": [150, 50], "cells": [
                {"rect": [50 * k, 0, 50, 50], "draw": "compose", "layers": [dict(square, stretch=v)]}
                for k, v in enumerate(stretches)]}]
            content.builder().build()
            with zipfile.ZipFile(os.path.join(content.root, "out", "packs", "EEK0.zip")) as archive:
                sheet = cairo.ImageSurface.create_from_png(io.BytesIO(archive.read("EEK0/images/squares.png")))
        finally:
            content.remove()
        stride, data = sheet.get_stride(), bytes(sheet.get_data())
        for k, (stretch, columns) in enumerate(zip(stretches, [(20, 40), (10, 50), (25, 35)])):
            with self.subTest(stretch=stretch):
                drawn = [x - 100 * k for x in range(100 * k, 100 * k + 100) if data[30 * stride + 4 * x + 3] > 128]
                self.assertEqual(columns, (drawn[0], drawn[-1] + 1))  # pixels, at the content scale of 2
                rows = [y for y in range(sheet.get_height()) if data[y * stride + 4 * (100 * k + 30) + 3] > 128]
                self.assertEqual((20, 40), (rows[0], rows[-1] + 1))


if __name__ == "__main__":
    unittest.main()


class LeavingOut(unittest.TestCase):
    # A thing can be drawn without some of its shapes (the lamp beside a sofa), fitted by the part left.
    SVG = ('<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 32 32" width="32" height="32"><g fill="none">'
           '<path fill="#111111" d="M0 0h4v4z"/><circle fill="#222222" cx="8" cy="8" r="2"/>'
           '<path fill="#333333" d="M9 9h4v4z"/></g></svg>')

    def test_dropped_shapes_go_and_the_view_fits_what_is_left(self):
        from lumeko_content.draw.vectors import leave_out
        svg = leave_out(self.SVG, drop=[1, 2], view=[0, 0, 5, 5])
        self.assertIn("#111111", svg)
        self.assertNotIn("#222222", svg)
        self.assertNotIn("#333333", svg)
        self.assertIn('viewBox="0 0 5 5" width="5" height="5"', svg)
        self.assertEqual(leave_out(self.SVG), self.SVG)
        with self.assertRaises(ContentError):
            leave_out(self.SVG, drop=[3])


class TablesAndNews(unittest.TestCase):
    """A catalogue table filtered by "only" makes files for the kept rows alone, and a news manifest
    writes into the folder a news server serves, never into a pack or the resources."""

    def setUp(self):
        self.content = Content()
        self.content.catalogue["families"].append(
            {"family": "EPS", "title": "えほん", "detail": "えほん。", "policy": 4, "shelf": 3, "own_packs": False,
             "icon_hue": "peach",
             "thing": "fluent:books", "contents": [{"code": "EPS0", "title": "えほん 1", "game_code": "6000",
                                                    "category_2": 2}]})
        self.content.pack["pictures"].append(
            {"each": "families", "only": {"shelf": 2}, "file": "EEK0/images/shelf_{lower}.png", "size": [40, 40],
             "draw": "thing", "ref": "{thing}"})
        self.news = os.path.join(self.content.content_dir, "news")
        os.makedirs(self.news)
        with open(os.path.join(self.news, "meta.plist"), "wb") as f:
            plistlib.dump([{"app_code": "x", "news_number": 1}], f)
        with open(os.path.join(self.news, "pack.json"), "w", encoding="utf-8") as f:
            json.dump({"kind": "news", "scale": 2,
                       "pictures": [{"file": "news/images/b.png", "size": [30, 20], "draw": "rect"}],
                       "copies": [{"file": "news/meta.php", "from": "meta.plist"}]}, f)

    def tearDown(self):
        self.content.remove()

    def test_only_keeps_matching_rows_and_news_lands_in_its_own_folder(self):
        self.content.builder().build()
        out = os.path.join(self.content.root, "out")
        with zipfile.ZipFile(os.path.join(out, "packs", "EEK0.zip")) as archive:
            shelf = sorted(n for n in archive.namelist() if "/shelf_" in n)
        self.assertEqual(["EEK0/images/shelf_eek.png"], shelf)
        with open(os.path.join(out, "news", "news", "meta.php"), "rb") as f:
            self.assertEqual([{"app_code": "x", "news_number": 1}], plistlib.load(f))
        with open(os.path.join(out, "news", "news", "images", "b.png"), "rb") as f:
            header = f.read(24)
        self.assertEqual((60, 40), (int.from_bytes(header[16:20], "big"), int.from_bytes(header[20:24], "big")))
        self.assertFalse(os.path.exists(os.path.join(out, "resources", "news")))
        self.assertFalse(os.path.exists(os.path.join(out, "packs", "news.zip")))

    def test_only_that_is_no_table_of_keys_fails_with_the_file_name(self):
        self.content.pack["pictures"][-1]["only"] = "shelf 2"
        with self.assertRaises(ContentError) as caught:
            self.content.builder().build()
        self.assertIn("shelf_{lower}.png: only must name keys", str(caught.exception))
