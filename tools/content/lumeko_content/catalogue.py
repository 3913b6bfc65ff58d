"""The catalogue of contents: the game list, the pack metadata and the server list are written from it."""
import json
import math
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
    if layer["kind"] == "scene":
        return _identity(layer["subject"])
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


# A small scene for an icon: its layers in a frame of about a tile's face, in points, fitted into whatever
# box shows it (a shelf tile, a monthly button). A tile's number sits in the face's lower right corner, so
# a greeting's scene leaves that corner empty and fills the rest: the row across its top and the column
# down its left. Its subject is the layer that tells icons apart; the friends stand in many scenes.
SCENE_FRAME = [72, 40]
GREETING_FRAME = [58, 54]
# Which exchange a greeting's caption says, by the first of these words it holds; a caption with none
# is a greeting between friends, or a question where it ends with a question mark.
EXCHANGES = (("like", "like"), ("have", "have"), ("thank", "give"), ("meet", "meet"), ("who ", "who"),
             ("how are", "how"))
HEART = "fluent:red-heart"
QUESTION = "fluent:red-question-mark"
# The signs that carry an exchange's meaning, drawn large: a handshake for meeting, someone unknown for asking who, a smiling face for asking how one feels.
HANDSHAKE = "fluent:handshake"
WHO = "fluent:bust-in-silhouette"
FEELING = "fluent:slightly-smiling-face"
# A greeting that wishes nothing ("Hello!") says hello with a waving hand; one that wishes a day
# ("Happy ...!", "Merry ...!") shows the day. Thanks are for a gift held out, tied with a bow.
WAVE = "fluent:waving-hand"
WISHES = ("happy", "merry")
BOW = "fluent:ribbon"


def _bursts(*bursts):
    """Fireworks bursting, each (x, y, radius, colour) in a 100-point square: rays of one colour, each
    ending in a spark of the same colour, so that they read on a white bubble."""
    def burst(x, y, r, colour):
        rays = "".join(
            f'<line x1="{x + r * 0.3 * math.cos(a):.1f}" y1="{y + r * 0.3 * math.sin(a):.1f}" '
            f'x2="{x + r * 0.8 * math.cos(a):.1f}" y2="{y + r * 0.8 * math.sin(a):.1f}"/>'
            f'<circle cx="{x + r * math.cos(a):.1f}" cy="{y + r * math.sin(a):.1f}" r="{r / 9:.1f}" stroke="none"/>'
            for a in (i * math.pi / 6 for i in range(12)))
        return (f'<g stroke="{colour}" fill="{colour}" stroke-width="{r / 8:.1f}" stroke-linecap="round">'
                f'<circle cx="{x}" cy="{y}" r="{r * 0.16:.1f}" stroke="none"/>{rays}</g>')
    return ('<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 100 100">'
            + "".join(burst(*b) for b in bursts) + "</svg>")


# A thing of the vector sets drawn as a square of night sky reads at a bubble's size as a dark box; a
# bubble draws what it shows on its own white instead: the fireworks as bright bursts.
ON_WHITE = {"fluent:fireworks": _bursts((36, 40, 34, "#ff4f8b"), (76, 30, 22, "#2ea6e6"),
                                         (70, 74, 24, "#3cb44b"), (20, 82, 15, "#f5b400"))}
LEFT, RIGHT = [0, 4, 32, 36], [40, 4, 32, 36]  # a friend at each side of a book's scene, feet on its bottom
TOP_LEFT, TOP_RIGHT = [2, 0, 25, 28], [31, 0, 25, 28]  # two friends across the top of a greeting's scene
BELOW = [0, 19, 40, 35]  # a bubble under them, left of the number, its tail up towards Tobi
SPEAKER = [0, 22, 31, 32]  # one friend in the lower left, speaking into a bubble over the top right
BUBBLE = [19, 0, 39, 30]


def _scene(layers, subject, frame=SCENE_FRAME):
    scene = {"kind": "scene", "frame": list(frame), "layers": layers, "subject": subject}
    if frame == GREETING_FRAME:  # fitted by its ink round the number, not by its box
        scene["fit"] = "ink"
    return scene


def _friend(who, pose, box, facing_left=False):
    return {"kind": "figure", "who": who, "pose": pose, "flip": facing_left, "box": box}


def _said(box, things, tail="left"):
    """A speech bubble holding the things said, in a row."""
    x, y, w, h = box
    side = min(h - 12, (w - 6) / len(things))
    left = x + (w - side * len(things)) / 2
    top = y + 8 if tail == "up" else y  # the body lies below a tail on its top edge
    return [{"kind": "bubble", "text": "", "tail": tail, "box": box}] + [
        {**({"kind": "svg", "svg": ON_WHITE[ref]} if ref in ON_WHITE else _thing(ref)),
         "box": [left + side * n, top + (h - 8 - side) / 2, side, side]}
        for n, ref in enumerate(things)]


def greeting_scene(row, prop):
    """The friends in a greeting's exchange, its sign drawn large, with the prop of one of its stories:
    greeting each other, both waving, under a bubble of the greeting's occasion; meeting, shaking hands;
    thanking, Tobi holding out the gift and a heart over Lumeko; having it, Lumeko holding it up (asked
    for, Tobi's question mark over her); liking it, a bubble of it and a big heart; asking who, a bubble
    of someone unknown; asking how one feels, a bubble of a smiling face; any other question, a bubble of it."""
    exchange, asking = _exchange(row)
    ref = prop["ref"]
    if exchange in ("greet", "meet"):
        pose = "wave" if exchange == "greet" else "greet"
        friends = [_friend("tobi", pose, TOP_LEFT), _friend("lumeko", pose, TOP_RIGHT, True)]
    if exchange in ("greet", "meet", "give", "have"):
        if exchange == "greet":  # a bubble under the friends: the day wished, or a hand waving hello
            wishes = any(word in row["caption"].lower().split() for word in WISHES)
            layers = [*friends, *_said(BELOW, [ref if wishes else WAVE], tail="up")]
        elif exchange == "meet":
            layers = [*friends, {**_thing(HANDSHAKE), "box": [16, 6, 26, 26]}, {**prop, "box": [4, 32, 22, 22]}]
        elif exchange == "give":
            layers = [_friend("tobi", "show", [0, 23, 30, 31]), {**prop, "box": [16, 28, 20, 20]},
                      {**_thing(BOW), "box": [19, 21, 14, 14]},
                      _friend("lumeko", "happy", [28, 4, 28, 30], True), {**_thing(HEART), "box": [6, 0, 22, 22]}]
        elif asking:  # asked for it: Tobi asks, and Lumeko holds it up
            layers = [_friend("tobi", "talk", SPEAKER), *_said([0, 0, 22, 24], [QUESTION]),
                      _friend("lumeko", "show", [29, 4, 29, 31], True), {**prop, "box": [21, 0, 20, 20]}]
        else:
            layers = [_friend("lumeko", "show", [0, 14, 36, 40]), {**prop, "box": [26, 0, 30, 30]}]
        return _scene(layers, prop, GREETING_FRAME)
    speaker = "lumeko" if exchange == "like" and not asking else "tobi"
    pose = "happy" if speaker == "lumeko" else "talk"
    signs = {"like": [ref, HEART], "who": [WHO, QUESTION], "how": [FEELING, QUESTION]}.get(exchange, [ref])
    if exchange == "like" and asking:
        signs = [HEART, QUESTION]
    elif exchange != "like" and asking and exchange not in ("who", "how"):
        signs = [ref, QUESTION]
    layers = [_friend(speaker, pose, SPEAKER), *_said(BUBBLE, signs)]
    if ref not in signs and exchange != "who":  # the story's prop, beside the one asking of it; asking
        # who someone is shows only that someone, unknown, so that no hand or thing says an answer
        layers.append({**prop, "box": [0, 0, 19, 19]})
    return _scene(layers, prop, GREETING_FRAME)


def _exchange(row):
    """The exchange a greeting's caption says, and whether it asks."""
    caption = row["caption"].lower()
    asking = caption.rstrip().endswith("?")
    return next((kind for word, kind in EXCHANGES if word in caption), "ask" if asking else "greet"), asking


def _occasion_first(row):
    """A greeting's stories, those that say its occasion first: the story its caption names ("Hello!" the
    story hello), then a story whose prop its name or its answer names (a birthday cake in the story whose
    answer is "Happy birthday!"), then the rest in their order."""
    words = "".join(ch for ch in row["caption"].lower() if ch.isalpha())
    if _exchange(row)[0] != "greet":  # only a greeting between friends has an occasion
        return list(range(len(row["stories"])))

    def says(story):
        if story["name"] == words:
            return 0
        said = (story["name"] + " " + story.get("you", "")).lower()
        thing = story["thing"].split(":")[-1].split("-")
        return 1 if any(len(word) > 3 and word in said for word in thing) else 2
    return sorted(range(len(row["stories"])), key=lambda n: (says(row["stories"][n]), n))


def greeting_exchange(row):
    """A greeting offers a scene of its exchange with each of its stories' props, those that say its
    occasion first, then the first story's."""
    exchange, asking = _exchange(row)
    said = f"{exchange}{' (asked)' if asking and exchange != 'ask' else ''}"
    offers = first_story_thing(row)
    return [(greeting_scene(row, offers[n][0]), f"{said}: {offers[n][1]}") for n in _occasion_first(row)]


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


def cover_scene(row):
    """A picture book offers the subjects of cover_subject, each beside the first friend of its cover as
    the cover poses it: the story's own friend with its own thing. A book whose cover shows only its
    friends offers them side by side."""
    offers = cover_subject(row)
    cast = [layer for layer, _ in offers if layer["kind"] == "figure"]
    scenes = []
    for layer, what in offers:
        if layer["kind"] == "figure":
            friends = [_friend(f["who"], f["pose"], [n * 32, 0, 38, 40]) for n, f in enumerate(cast[:2])]
            scenes.append((_scene(friends, cast[0]), f"\"{row['title']}\" cover's friends "
                           + " and ".join(f"{f['who']}:{f['pose']}" for f in cast[:2])))
            continue
        if not cast:
            scenes.append((layer, what))
            continue
        friend = cast[0]
        thing = dict(layer)
        thing["box"] = [42, 0, 23, 40] if thing["kind"] == "dandelion" else [36, 6, 34, 34]
        scenes.append((_scene([_friend(friend["who"], friend["pose"], [0, 0, 38, 40]), thing], layer),
                       f"{what} beside its friend {friend['who']}:{friend['pose']}"))
    return scenes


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
ICON_SOURCES = {"category": category_picture, "cover_scene": cover_scene, "exchange": greeting_exchange}


def plist_bytes(value):
    return plistlib.dumps(value, fmt=plistlib.FMT_XML, sort_keys=True)


def default_server_url(out_dir):
    """Packs come from the build's own pack folder unless LUMEKO_CONTENT_URL names a server."""
    url = os.environ.get("LUMEKO_CONTENT_URL")
    if url:
        return url if url.endswith("/") else url + "/"
    return "file://" + os.path.join(os.path.abspath(out_dir), "packs") + "/"
