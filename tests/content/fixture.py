"""A small content folder for the builder's tests: one family, one pack, a few files."""
import copy
import json
import os
import shutil
import tempfile

REPO = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
# The vector sets are shared with the repository's own build, so that tests install them once.
VECTOR_CACHE = os.path.join(os.environ.get("LUMEKO_BUILD_DIR", os.path.join(REPO, "build")), "content-cache")

CATALOGUE = {
    "pack_version": "3.0.0",
    "families": [{"family": "EEK", "title": "えいごでカルタ", "detail": "カードあそび。", "policy": 4, "shelf": 2,
                  "own_packs": True, "icon_hue": "berry", "thing": "fluent:framed-picture",
                  "contents": [{"code": "EEK0", "title": "カルタ 1", "game_code": "1000", "category_2": 2}]}],
    "monthly": {},
}

PACK = {
    "pictures": [
        {"file": "EEK0/images/button.png", "pressed": "EEK0/images/button_on.png", "size": [60, 40],
         "draw": "button", "hue": "sky", "icon": "play"},
        {"file": "EEK0/images/title.png", "size": [200, 40], "draw": "compose",
         "layers": [{"kind": "text", "text": "Hello", "size": 20}]},
        {"file": "EEK0/images/stars.png", "size": [60, 60], "draw": "compose",
         "layers": [{"kind": "constellation", "ref": "fluent:red-apple", "stars": 10, "inner": 1}]},
    ],
    "sheets": [{"file": "EEK0/images/sheet.png", "size": [100, 50],
                "cells": [{"rect": [0, 0, 50, 50], "draw": "digit", "digit": "1"},
                          {"rect": [50, 0, 50, 50], "draw": "digit", "digit": "2"}]}],
    "words": {"picture": "EEK0/images/{name}.png", "size": [80, 100],
              "list": [{"word": "cat", "picture": "fluent:cat-face"}]},
}


class Content:
    """A temporary content folder; `pack` is changed freely by a test before `write`."""

    def __init__(self):
        self.root = tempfile.mkdtemp(prefix="lumeko-content-")
        self.catalogue = copy.deepcopy(CATALOGUE)
        self.pack = copy.deepcopy(PACK)

    @property
    def content_dir(self):
        return os.path.join(self.root, "content")

    @property
    def manifest(self):
        return os.path.join(self.content_dir, "EEK0", "pack.json")

    def write(self):
        os.makedirs(os.path.dirname(self.manifest), exist_ok=True)
        with open(os.path.join(self.content_dir, "catalogue.json"), "w", encoding="utf-8") as f:
            json.dump(self.catalogue, f, ensure_ascii=False)
        with open(self.manifest, "w", encoding="utf-8") as f:
            json.dump(self.pack, f, ensure_ascii=False)

    def builder(self, out="out", jobs=2):
        from lumeko_content.build import Builder
        self.write()
        return Builder(self.root, os.path.join(self.root, out), jobs=jobs, content_dir=self.content_dir,
                       vector_cache=VECTOR_CACHE)

    def remove(self):
        shutil.rmtree(self.root, ignore_errors=True)
