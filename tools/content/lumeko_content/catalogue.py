"""The catalogue of contents: the game list, the pack metadata and the server list are written from it."""
import json
import os
import plistlib

from . import ContentError

# A family whose contents have packs of their own is fetched as two packs: the family's, then the content's.
GAME_LIST = "plists/game_list.plist"
SERVER_LIST = "plists/resource_server_list.plist"
METADATA = "plists/apps_resource_metadata.plist"
# Contents that share one icon picture; every other content has its own.
SHARED_ICON_FAMILIES = ("EPC", "ETA", "EHMB")


class Catalogue:
    def __init__(self, path):
        self.path = path
        try:
            with open(path, encoding="utf-8") as f:
                self.doc = json.load(f)
        except (OSError, ValueError) as error:
            raise ContentError(path, f"cannot be read: {error}") from None
        self.version = self.doc["pack_version"]
        self.families = self.doc["families"]
        self._check()

    def _check(self):
        seen = set()
        for family in self.families:
            for content in family["contents"]:
                if content["code"] in seen:
                    raise ContentError(self.path, f"content code {content['code']} appears twice")
                seen.add(content["code"])
        packs = self.pack_codes()
        for code in packs:
            if packs.count(code) > 1:
                raise ContentError(self.path, f"pack code {code} appears twice")
        for month, slots in self.doc["monthly"].items():
            for code in slots:
                if code and code not in seen:
                    raise ContentError(self.path, f"month {month} names unknown content {code}")

    def contents(self):
        """(family, content) for every content, in catalogue order."""
        for family in self.families:
            for content in family["contents"]:
                yield family, content

    def content_codes(self):
        return [content["code"] for _, content in self.contents()]

    def pack_codes(self):
        """Every pack that metadata names: each family's, then each content's own where it has one and the
        family's further packs that no content opens."""
        codes = [family["family"] for family in self.families]
        for family in self.families:
            if family["own_packs"]:
                codes += [content["code"] for content in family["contents"]]
            codes += family.get("packs", [])
        return codes

    def pack_scale(self, code):
        """The content scale of the mode that a pack's games run in: 2 for modes 1 to 4, 1 above."""
        for family in self.families:
            if code in [family["family"], *family.get("packs", []), *[c["code"] for c in family["contents"]]]:
                return 2 if family["policy"] <= 4 else 1
        raise ContentError(self.path, f"no family holds pack {code}")

    def icon_names(self):
        """The names under which content icons are stored, one per picture."""
        names = []
        for family, content in self.contents():
            name = family["family"] if family["family"] in SHARED_ICON_FAMILIES else content["code"]
            if name not in names:
                names.append(name)
        return names

    def icon_entries(self):
        """One dict per icon: its name, family, number within the family and the family's colour."""
        entries, seen = [], set()
        for family, content in self.contents():
            shared = family["family"] in SHARED_ICON_FAMILIES
            name = family["family"] if shared else content["code"]
            if name in seen:
                continue
            seen.add(name)
            number = "" if shared or len(family["contents"]) == 1 else str(family["contents"].index(content) + 1)
            entries.append({"name": name, "family": family["family"], "number": number,
                            "hue": family["icon_hue"], "thing": family["thing"] if shared else content["icon"]})
        return entries

    def months(self):
        return [{"month": month, "n": str(int(month))} for month in self.doc["monthly"]]

    def family_entries(self):
        return [{"family": f["family"], "lower": f["family"].lower(), "shelf": f["shelf"], "title": f["title"],
                 "detail": f["detail"], "hue": f["icon_hue"], "thing": f["thing"]}
                for f in self.families]

    # The three property lists that ship with the app.
    def game_list(self):
        entries = []
        for number, (family, content) in enumerate(self.contents()):
            entries.append({
                "kanri_no": number,
                "game_code": content["game_code"],
                "game_code_parent": family["family"],
                "u_game_name": content["code"],
                "j_title": content["title"],
                "detail": family["detail"],
                "policy": family["policy"],
                "category_1": family["shelf"],
                "category_2": content["category_2"],
                "and_available": 1,
                "and_is_new": 0,
            })
        return plist_bytes(entries)

    def metadata(self):
        return plist_bytes([{"app_code": code, "client_version": self.version, "update_yn": "0",
                             "file_url": f"{code}.zip"} for code in self.pack_codes()])

    @staticmethod
    def server_list(base_url):
        return plist_bytes([base_url])


def plist_bytes(value):
    return plistlib.dumps(value, fmt=plistlib.FMT_XML, sort_keys=True)


def default_server_url(out_dir):
    """Packs come from the build's own pack folder unless LUMEKO_CONTENT_URL names a server."""
    url = os.environ.get("LUMEKO_CONTENT_URL")
    if url:
        return url if url.endswith("/") else url + "/"
    return "file://" + os.path.join(os.path.abspath(out_dir), "packs") + "/"
