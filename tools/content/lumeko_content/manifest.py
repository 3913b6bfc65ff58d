"""Pack manifests: content/<pack>/pack.json lists every file of a pack as data.

A manifest names files and says how each is made: a picture by a drawing recipe, a sheet by cells
with rectangles, a sound by speech, an effect or a score, or a copy of a source file. Items with
"each" are repeated for every row of a catalogue table or a given list, "{key}" put in for each key;
"only" keeps the rows whose keys have the given values. A string that is one "{key}" alone takes a
row's layer or list as it is, so a row can carry a whole layer, and a dict's "layer" puts that layer
in with the dict's other keys over it. A row of a given list that names a "content" has that
content's keys too (its title, colour and icon picture), so that a list of contents repeats nothing
of the catalogue.
"""
import copy
import glob
import json
import os

from . import ContentError

KINDS = ("resources", "pack", "showcase", "news")
SOUND_SOURCES = ("say", "effect", "music", "record")


class Job:
    """One file to make. `entry` is everything that decides its bytes besides the kit's code."""

    def __init__(self, kind, pack, out, entry, inputs=(), scale=1):
        self.kind = kind          # picture, sheet, sound, copy, text
        self.pack = pack          # the Pack it belongs to
        self.out = out            # path inside the pack (or the resources)
        self.entry = entry
        self.inputs = list(inputs)  # source files whose bytes decide the output
        self.scale = scale

    @property
    def where(self):
        return f"{self.pack.manifest_path} [{self.out}]"


class Pack:
    def __init__(self, folder, doc, manifest_path, catalogue):
        self.folder = folder
        self.name = os.path.basename(folder)
        self.manifest_path = manifest_path
        self.kind = doc.get("kind", "pack")
        if self.kind not in KINDS:
            raise ContentError(manifest_path, f"kind must be one of {', '.join(KINDS)}")
        self.code = doc.get("code", self.name)
        if "scale" in doc:
            self.scale = doc["scale"]
        elif self.kind == "pack":
            self.scale = catalogue.pack_scale(self.code)
        else:
            raise ContentError(manifest_path, f"a {self.kind} manifest must give its scale")
        self.root = doc.get("root", "")
        self.doc = doc
        self.jobs = []


def load_packs(content_dir, catalogue):
    packs = []
    for path in sorted(glob.glob(os.path.join(content_dir, "*", "pack.json"))):
        try:
            with open(path, encoding="utf-8") as f:
                doc = json.load(f)
        except (OSError, ValueError) as error:
            raise ContentError(path, f"cannot be read: {error}") from None
        pack = Pack(os.path.dirname(path), doc, path, catalogue)
        pack.jobs = list(_jobs(pack, catalogue))
        _check_unique(pack)
        packs.append(pack)
    return packs


def _tables(catalogue):
    return {"icons": catalogue.icon_entries(), "contents": catalogue.content_entries(),
            "months": catalogue.months(), "families": catalogue.family_entries()}


def _expand(items, catalogue, where):
    tables = _tables(catalogue)
    for item in items:
        each = item.get("each")
        if each is None:
            yield item
            continue
        rows = tables.get(each) if isinstance(each, str) else each
        if rows is None:
            raise ContentError(where, f"unknown table '{each}' in each")
        only = item.get("only", {})
        if not isinstance(only, dict):
            raise ContentError(where, f"{item.get('file')}: only must name keys and the values to keep")
        for row in rows:
            if not isinstance(row, dict):
                row = {"name": row}
            if "content" in row:
                try:
                    row = dict(catalogue.content_entry(row["content"]), **row)
                except ContentError:
                    raise ContentError(where, f"{item.get('file')}: no content {row['content']}") from None
            if any(row.get(key) != value for key, value in only.items()):
                continue
            yield _substitute({k: v for k, v in item.items() if k not in ("each", "only")}, row)


def _substitute(value, row):
    if isinstance(value, str):
        whole = value[1:-1] if value.startswith("{") and value.endswith("}") else None
        if whole in row and isinstance(row[whole], (dict, list)):
            return copy.deepcopy(row[whole])
        for key, text in row.items():
            value = value.replace("{" + key + "}", str(text))
        return value
    if isinstance(value, list):
        return [_substitute(v, row) for v in value]
    if isinstance(value, dict):
        value = {k: _substitute(v, row) for k, v in value.items()}
        if isinstance(value.get("layer"), dict):
            value = dict(value.pop("layer"), **value)
        return value
    return value


def _size(item, where):
    size = item.get("size")
    if not (isinstance(size, list) and len(size) == 2 and all(isinstance(v, (int, float)) and v > 0 for v in size)):
        raise ContentError(where, f"{item.get('file')}: size must be [width, height] in points")
    return size


def _jobs(pack, catalogue):
    where = pack.manifest_path
    out = lambda name: pack.root + name  # noqa: E731
    for item in _expand(pack.doc.get("pictures", []), catalogue, where):
        _size(item, where)
        inputs = []
        if "from" in item:
            # an artist's finished picture, used in place of a drawing
            inputs = [_source(pack, item, where)]
            item = dict(item, path=inputs[0])
        elif "draw" not in item:
            raise ContentError(where, f"{item.get('file')}: a picture needs a drawing recipe (draw) or a file (from)")
        yield Job("picture", pack, out(item["file"]), item, inputs=inputs, scale=item.get("scale", pack.scale))
        # A button names its other states' files; each is the same drawing in that state.
        for state in ("pressed", "disabled"):
            if state in item:
                variant = {k: v for k, v in item.items() if k not in ("pressed", "disabled")}
                variant.update(file=item[state], state=state)
                yield Job("picture", pack, out(item[state]), variant, scale=item.get("scale", pack.scale))
    for item in _expand(pack.doc.get("sheets", []), catalogue, where):
        width, height = _size(item, where)
        item = dict(item, cells=list(_expand(item.get("cells", []), catalogue, where)))
        for cell in item["cells"]:
            x, y, w, h = cell["rect"]
            if x < 0 or y < 0 or w <= 0 or h <= 0 or x + w > width or y + h > height:
                raise ContentError(where, f"{item['file']}: cell {cell['rect']} lies outside the sheet "
                                          f"{width}x{height}")
        yield Job("sheet", pack, out(item["file"]), item, scale=item.get("scale", pack.scale))
    for item in _expand(pack.doc.get("sounds", []), catalogue, where):
        sources = [key for key in SOUND_SOURCES if key in item]
        if len(sources) != 1:
            raise ContentError(where, f"{item.get('file')}: a sound needs one of {', '.join(SOUND_SOURCES)}")
        inputs = [_source(pack, dict(item, **{"from": item[key]}), where) for key in ("music", "record") if key in item]
        yield Job("sound", pack, out(item["file"]), item, inputs=inputs)
    for item in _expand(pack.doc.get("copies", []), catalogue, where):
        path = _source(pack, item, where)
        yield Job("copy", pack, out(item["file"]), dict(item, path=path), inputs=[path])
    yield from _word_jobs(pack, where, out)


def _source(pack, item, where):
    """A source file named by "from", relative to the pack's folder unless absolute."""
    source = item["from"]
    path = source if os.path.isabs(source) else os.path.join(pack.folder, source)
    if not os.path.isfile(path):
        raise ContentError(where, f"{item['file']}: source {source} does not exist")
    return path


def _word_jobs(pack, where, out):
    """A word list gives a card picture and a spoken word for every word."""
    words = pack.doc.get("words")
    if not words:
        return
    for entry in words["list"]:
        word = entry.get("word")
        if not word:
            raise ContentError(where, f"a word entry has no word: {entry}")
        if not entry.get("picture"):
            raise ContentError(where, f"word '{word}' has no picture")
        name = entry.get("name", word.lower().replace(" ", "_"))
        card = copy.deepcopy(words.get("card", {}))
        card.update({"file": words["picture"].replace("{name}", name), "size": words["size"],
                     "draw": card.get("draw", "word_card"), "word": word, "picture": entry["picture"]})
        card.update(entry.get("card", {}))
        yield Job("picture", pack, out(card["file"]), card, scale=pack.scale)
        if "sound" in words:
            sound = {"file": words["sound"].replace("{name}", name)}
            if "record" in entry:  # a voice actor's recording of the word
                sound["record"] = _source(pack, {"file": sound["file"], "from": entry["record"]}, where)
            else:
                sound.update(say=entry.get("say", word), voice=entry.get("voice", words.get("voice", "narrator")))
            yield Job("sound", pack, out(sound["file"]), sound, inputs=[sound["record"]] if "record" in sound else [])


def _check_unique(pack):
    seen = set()
    for job in pack.jobs:
        if job.out in seen:
            raise ContentError(pack.manifest_path, f"{job.out} is made twice")
        seen.add(job.out)
