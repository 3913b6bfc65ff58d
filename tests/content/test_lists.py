"""The game list and the pack metadata that the app reads, written from the repository's catalogue."""
import os
import plistlib
import unittest

from fixture import REPO

from lumeko_content.catalogue import Catalogue

# The content codes the scene switch can start.
CONTENT_CODES = ([f"EEK{n}" for n in range(12)] + [f"EGR{n}" for n in range(14)] +
                 ["EHMB", "EHMB_1TO10", "EHMB_1TO20", "EIST0", "EPC", "EPC_EXERCISE", "EPC_1", "EPC_2", "EPC_3"] +
                 [f"EPS{n}" for n in range(19)] + ["ETA", "ETA_BIG1", "ETA_BIG2", "ETA_BIG3", "ETA_SMALL1",
                                                   "ETA_SMALL2", "ETA_SMALL3", "EWTA"])
# Keys of a game-list entry and the kind of value each must hold.
ENTRY_KEYS = {"kanri_no": int, "game_code": str, "game_code_parent": str, "u_game_name": str, "j_title": str,
              "detail": str, "policy": int, "category_1": int, "category_2": int, "and_available": int,
              "and_is_new": int}
# Families whose contents are fetched as a family pack and a pack of their own.
TWO_PACK_FAMILIES = ("EIST", "EEK", "EGR", "EPS")


class GameListAndMetadata(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.catalogue = Catalogue(os.path.join(REPO, "content", "catalogue.json"))
        cls.entries = plistlib.loads(cls.catalogue.game_list())
        cls.metadata = plistlib.loads(cls.catalogue.metadata())

    def test_every_content_code_has_one_complete_entry(self):
        self.assertEqual(sorted(CONTENT_CODES), sorted(e["u_game_name"] for e in self.entries))
        self.assertEqual(62, len(self.entries))
        for entry in self.entries:
            with self.subTest(entry["u_game_name"]):
                self.assertEqual(set(ENTRY_KEYS), set(entry))
                for key, kind in ENTRY_KEYS.items():
                    self.assertIsInstance(entry[key], kind, key)
                self.assertEqual(1, entry["and_available"])
                self.assertIn(entry["policy"], range(1, 9))
                int(entry["game_code"])
        codes = [e["game_code"] for e in self.entries]
        self.assertEqual(len(codes), len(set(codes)), "game codes must tell contents apart")

    def test_metadata_has_a_record_for_every_pack_a_content_needs(self):
        records = {m["app_code"]: m for m in self.metadata}
        for entry in self.entries:
            needed = [entry["game_code_parent"]]
            if entry["game_code_parent"] in TWO_PACK_FAMILIES:
                needed.append(entry["u_game_name"])
            for code in needed:
                with self.subTest(code):
                    self.assertIn(code, records)
                    record = records[code]
                    self.assertEqual({"app_code", "client_version", "update_yn", "file_url"}, set(record))
                    self.assertRegex(record["client_version"], r"^\d{1,3}\.\d{1,3}(\.\d{1,3})?$")
                    self.assertEqual(code + ".zip", record["file_url"])

    def test_the_quiz_categories_that_no_content_opens_have_packs_all_the_same(self):
        codes = [m["app_code"] for m in self.metadata]
        self.assertEqual(len(codes), len(set(codes)))
        for code in ("EIST1", "EIST2"):
            with self.subTest(code):
                self.assertIn(code, codes)
                self.assertNotIn(code, CONTENT_CODES)
                self.assertEqual(2, self.catalogue.pack_scale(code))

    def test_every_icon_and_monthly_slot_names_a_known_content(self):
        names = self.catalogue.icon_names()
        self.assertEqual(len(names), len(set(names)))
        self.assertEqual(50, len(names))
        pictures = [entry["picture"] for entry in self.catalogue.icon_entries()]
        subjects = [picture["subject"] if picture["kind"] == "scene" else picture for picture in pictures]
        things = [tuple(subject.get(k) for k in ("kind", "ref", "who", "pose", "stage")) for subject in subjects]
        self.assertEqual(len(things), len(set(things)), "no two icons may show the same thing")
        for slots in self.catalogue.doc["monthly"].values():
            for code in slots:
                if code:
                    self.assertIn(code, CONTENT_CODES)


if __name__ == "__main__":
    unittest.main()
