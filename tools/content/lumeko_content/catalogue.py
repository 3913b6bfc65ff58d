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
# The prefixes of the vector sets' things, as a story names them.
VECTOR_SETS = ("fluent:", "noto:")
# An icon tile's picture box is about 53 x 50 points; a dandelion stands 1.7 times as tall as it is wide.
DANDELION_BOX = [12, 0, 29.5, 50]
# Words of the things' names that say nothing of what a thing is.
LINKING_WORDS = {"with", "without", "of", "and", "in", "on"}
# The two friends who stand in the stories' casts.
FIGURES = ("lumeko", "tobi")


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
        self.content_dir = os.path.dirname(os.path.abspath(path))
        self._check()
        self._pictures = self._icon_pictures()

    def _check(self):
        seen = set()
        for family in self.families:
            for content in family["contents"]:
                if content["code"] in seen:
                    raise ContentError(self.path, f"content code {content['code']} appears twice")
                if "icon" in content:
                    raise ContentError(self.path, f"{content['code']}: an icon is drawn from the content's own "
                                                  "table or its family's picture, never named by hand")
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
        """One dict per icon: its name, family, number within the family, the family's colour and its
        picture, a layer drawn from the content's own table."""
        entries, seen = [], set()
        for entry in self.content_entries():
            if entry["name"] not in seen:
                seen.add(entry["name"])
                entries.append({k: entry[k] for k in ("name", "family", "number", "hue", "picture", "source")})
        return entries

    def content_entries(self):
        """One dict per content: its code and title besides its icon's keys."""
        entries = []
        for family, content in self.contents():
            shared = family["family"] in SHARED_ICON_FAMILIES
            picture, source = self._pictures[content["code"]]
            entries.append({
                "code": content["code"], "title": content["title"], "family": family["family"],
                "name": family["family"] if shared else content["code"],
                "number": "" if shared or len(family["contents"]) == 1
                else str(family["contents"].index(content) + 1),
                "hue": family["icon_hue"], "picture": picture, "source": source})
        return entries

    def content_entry(self, code):
        for entry in self.content_entries():
            if entry["code"] == code:
                return entry
        raise ContentError(self.path, f"no content {code}")

    # Where each content's icon picture comes from: a family names its table ("icons_from"), and each
    # content takes the row of its own number; a family without one shows its own picture on its icons.
    # A child picks by picture, so no two icons look alike: a row offers its pictures in order,
    # and a content takes the first that no icon has taken yet. Families' own pictures are taken first,
    # then the rules pick in the order of ICON_SOURCES.
    def _icon_pictures(self):
        pictures, taken = {}, set()
        for family in self.families:
            if "icons_from" not in family:
                picture = {"kind": "thing", "ref": family["thing"]}
                taken |= _identity(picture)
                for content in family["contents"]:
                    pictures[content["code"]] = (picture, "the family's picture " + family["thing"])
        for rule, reader in ICON_SOURCES.items():
            for family in self.families:
                source = family.get("icons_from")
                if source is None or source.get("rule") != rule:
                    continue
                for content, row, where in self._icon_rows(family, source):
                    try:
                        offered = reader(row)
                    except (KeyError, IndexError, ValueError, TypeError, AttributeError) as error:
                        raise ContentError(where, f"no icon picture for {content['code']} ({error})") from None
                    free = [(layer, what) for layer, what in offered if not _identity(layer) & taken]
                    if not free:
                        raise ContentError(where, f"every picture it offers {content['code']} looks like "
                                                  "another content's icon already")
                    taken |= _identity(free[0][0])
                    pictures[content["code"]] = free[0]
        for family in self.families:
            rule = family.get("icons_from", {}).get("rule")
            if "icons_from" in family and rule not in ICON_SOURCES:
                raise ContentError(self.path, f"{family['family']}: icons_from names no known rule "
                                              f"({', '.join(ICON_SOURCES)})")
        return pictures

    def _icon_rows(self, family, source):
        """(content, its row, where the row is) for each content of a family with a table."""
        table_path = os.path.join(self.content_dir, source["table"])
        try:
            with open(table_path, encoding="utf-8") as f:
                rows = json.load(f)[source["rows"]]
        except (OSError, ValueError, KeyError, TypeError) as error:
            raise ContentError(table_path, f"cannot be read for {family['family']}'s icons: {error}") from None
        if not isinstance(rows, list) or len(rows) != len(family["contents"]):
            raise ContentError(table_path, f"{source['rows']} must hold one row for each of the "
                                           f"{len(family['contents'])} contents of {family['family']}")
        for content in family["contents"]:
            number = content["code"][len(family["family"]):]
            if not number.isdigit() or int(number) >= len(rows):
                raise ContentError(self.path, f"{content['code']} names no row of {source['table']}")
            yield content, rows[int(number)], f"{table_path} [{source['rows']}[{number}]]"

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


def _thing(ref):
    if not isinstance(ref, str) or not ref.startswith(VECTOR_SETS):
        raise ValueError(f"{ref!r} is no thing of the vector sets")
    return {"kind": "thing", "ref": ref}


def _identity(layer):
    """The words for what a picture shows, whichever way it is turned or coloured: two pictures whose
    words meet look alike (a sun and a sun with a face, an umbrella open or closed), and a friend looks
    the same in every pose."""
    if layer["kind"] == "figure":
        return {"figure:" + layer["who"]}
    if layer["kind"] != "thing":
        return {layer["kind"]}
    return set(layer["ref"].split(":")[-1].split("-")) - LINKING_WORDS


def category_picture(row):
    """A word-card category offers its category picture (the one its title page shows), then its cards'
    things in the order of its words."""
    offered = [(_thing(row["picture"]), f"\"{row['title']}\" category picture {row['picture']}")]
    for name, _, picture in row["words"]:
        if isinstance(picture, str) and picture.startswith(VECTOR_SETS):
            offered.append((_thing(picture), f"\"{row['title']}\" card {name} {picture}"))
    return offered


def first_story_thing(row):
    """A greeting offers the props of its stories, the first story's (the one on its title page) first."""
    return [(_thing(story["thing"]), f"\"{row['caption']}\" stories[{n}] {story['name']} thing {story['thing']}")
            for n, story in enumerate(row["stories"])]


def cover_subject(row):
    """A picture book offers its cover's things, first the one its pages name on the most pages (a starred
    entry), then the one named nearest the end, the larger on the cover, the first listed; then its cover's
    cast; then the things only its pages name, in the same order. Plain shapes and flying seeds are no
    subject."""
    pages = [[entry.split("@")[0] for entry in page.get("behind", []) + page.get("things", [])]
             for page in row["pages"]]

    def rank(what, size, order):
        named = [n for n, names in enumerate(pages) if "*" + what in names]
        return len(named), max(named, default=-1), size, -order

    on_cover, cast = [], []
    for order, entry in enumerate(row["cover"]):
        what, _, where = entry.rpartition("@")
        if entry.startswith(VECTOR_SETS + ("dandelion:",)):
            size = float(where.rstrip("<").partition("~")[0].split(",")[2])
            on_cover.append((rank(what, size, order), _cover_layer(what, where), f"cover {what}"))
        elif what.count(":") == 1 and what.split(":")[0] in FIGURES:
            who, pose = what.split(":")
            cast.append((None, {"kind": "figure", "who": who, "pose": pose}, f"cover's cast {what}"))
    shown = {layer.get("ref") for _, layer, _ in on_cover}
    named = {entry[1:] for names in pages for entry in names if entry.startswith("*")
             and entry[1:].startswith(VECTOR_SETS) and entry[1:] not in shown}
    in_pages = [(rank(what, 0, 0), _thing(what), f"pages name {what}") for what in sorted(named)]
    by_rank = lambda offer: offer[0]  # noqa: E731
    offers = sorted(on_cover, key=by_rank, reverse=True) + cast + sorted(in_pages, key=by_rank, reverse=True)
    return [(layer, f"\"{row['title']}\" {what}") for _, layer, what in offers]


def _cover_layer(what, where):
    """A cover's thing as the cover draws it, mirrored or recoloured, upright and at the icon's size."""
    if what.startswith("dandelion:"):
        return {"kind": "dandelion", "stage": what.split(":")[1], "box": DANDELION_BOX}
    layer = _thing(what)
    if where.endswith("<"):
        layer["mirror"] = True
    if "~" in where:
        layer["hue_turn"] = float(where.rstrip("<").partition("~")[2])
    return layer


# The order in which the rules pick: the categories' pictures were drawn as their emblems, a book's
# cover has few things, and a greeting has a story or two to spare.
ICON_SOURCES = {"category": category_picture, "cover": cover_subject, "first_story": first_story_thing}


def plist_bytes(value):
    return plistlib.dumps(value, fmt=plistlib.FMT_XML, sort_keys=True)


def default_server_url(out_dir):
    """Packs come from the build's own pack folder unless LUMEKO_CONTENT_URL names a server."""
    url = os.environ.get("LUMEKO_CONTENT_URL")
    if url:
        return url if url.endswith("/") else url + "/"
    return "file://" + os.path.join(os.path.abspath(out_dir), "packs") + "/"
