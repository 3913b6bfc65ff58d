"""The builder: plans every file of every pack, makes what changed in parallel and writes the packs.

Each file has a stamp, a hash of everything that decides its bytes (its manifest entry, the content
scale, its source files and the kit's own code). A file whose stamp is unchanged is not made again,
so an unchanged build only reads the manifests and compares stamps.
"""
import hashlib
import json
import multiprocessing
import os
import shutil
import time

from . import ContentError
from . import packs as packfiles
from .catalogue import GAME_LIST, METADATA, SERVER_LIST, Catalogue, default_server_url
from .manifest import load_packs

KIT_DIR = os.path.dirname(os.path.abspath(__file__))
STAMPS = "stamps.json"


class Report:
    def __init__(self):
        self.made = 0
        self.kept = 0
        self.packs = 0
        self.seconds = 0.0
        self.made_files = []


def _hash_files(paths):
    digest = hashlib.sha256()
    for path in sorted(paths):
        digest.update(path.encode())
        with open(path, "rb") as f:
            digest.update(f.read())
    return digest.hexdigest()


def kit_hash():
    sources = []
    for folder, _, files in os.walk(KIT_DIR):
        sources += [os.path.join(folder, f) for f in files if f.endswith(".py")]
    return _hash_files(sources)


class Builder:
    def __init__(self, repo, out, jobs=None, content_dir=None, vector_cache=None):
        self.repo = os.path.abspath(repo)
        self.out = os.path.abspath(out)
        self.content_dir = content_dir or os.path.join(self.repo, "content")
        self.jobs = jobs or os.cpu_count() or 4
        self.cache_dir = os.path.join(self.out, "content-cache")
        self.resources = os.path.join(self.out, "resources")
        self.stage = os.path.join(self.out, "content-stage")
        self.pack_dir = os.path.join(self.out, "packs")
        self.contact_dir = os.path.join(self.out, "contact")
        # A sample of what a news server serves; any static server of this folder will do.
        self.news_dir = os.path.join(self.out, "news")
        # Where the vector sets are installed; builds of other folders may share one.
        self.vector_cache = vector_cache or self.cache_dir

    def clean(self):
        for folder in (self.cache_dir, self.resources, self.stage, self.pack_dir, self.contact_dir, self.news_dir):
            shutil.rmtree(folder, ignore_errors=True)

    def destination(self, job):
        if job.pack.kind == "resources":
            return os.path.join(self.resources, job.out)
        if job.pack.kind == "news":
            return os.path.join(self.news_dir, job.out)
        return os.path.join(self.stage, job.pack.code, job.out)

    def build(self):
        report = Report()
        started = time.monotonic()
        catalogue = Catalogue(os.path.join(self.content_dir, "catalogue.json"))
        all_packs = load_packs(self.content_dir, catalogue)
        os.makedirs(self.cache_dir, exist_ok=True)
        from .draw.vectors import ensure_vector_sets
        vector_stamp = ensure_vector_sets(self.vector_cache)
        kit = kit_hash() + vector_stamp
        stamps = self._load_stamps()
        todo, keys = [], {}
        for pack in all_packs:
            for job in pack.jobs:
                dest = self.destination(job)
                key = self._key(job, kit)
                keys[dest] = key
                if stamps.get(dest) == key and os.path.exists(dest):
                    report.kept += 1
                else:
                    todo.append((job, dest, key))
        self._make(todo, stamps)
        report.made = len(todo)
        report.made_files = sorted(dest for _, dest, _ in todo)
        self._write_lists(catalogue)
        report.packs = self._write_packs(catalogue, all_packs, keys, stamps)
        self._write_contact_sheets(all_packs, keys, stamps)
        self._write_icon_sheet(catalogue, all_packs, keys, stamps)
        self._save_stamps(stamps)
        report.seconds = time.monotonic() - started
        return report

    # Stamps
    def _key(self, job, kit):
        digest = hashlib.sha256()
        digest.update(json.dumps([job.kind, job.entry, job.scale], sort_keys=True, ensure_ascii=False).encode())
        digest.update(kit.encode())
        if job.inputs:
            digest.update(_hash_files(job.inputs).encode())
        return digest.hexdigest()

    def _load_stamps(self):
        try:
            with open(os.path.join(self.cache_dir, STAMPS), encoding="utf-8") as f:
                return json.load(f)
        except (OSError, ValueError):
            return {}

    def _save_stamps(self, stamps):
        path = os.path.join(self.cache_dir, STAMPS)
        with open(path + ".tmp", "w", encoding="utf-8") as f:
            json.dump(stamps, f, sort_keys=True, indent=0)
        os.replace(path + ".tmp", path)

    # Making files
    def _make(self, todo, stamps):
        if not todo:
            return
        tasks = [(job.kind, job.entry, job.scale, dest, job.where, job.pack.folder, self.vector_cache)
                 for job, dest, _ in todo]
        # Slow kinds first, so that the pool does not end waiting on one long sound.
        order = {"sound": 0, "sheet": 1, "picture": 2, "copy": 3}
        tasks.sort(key=lambda t: order.get(t[0], 9))
        from .worker import make
        errors = []
        if self.jobs == 1 or len(tasks) == 1:
            results = map(make, tasks)
        else:
            pool = multiprocessing.get_context("fork").Pool(self.jobs)
            results = pool.imap_unordered(make, tasks, chunksize=1)
        by_dest = {dest: key for _, dest, key in todo}
        for dest, error in results:
            if error:
                errors.append(error)
            else:
                stamps[dest] = by_dest[dest]
        if self.jobs != 1 and len(tasks) != 1:
            pool.close()
            pool.join()
        if errors:
            self._save_stamps(stamps)
            errors.sort()
            where, message = errors[0]
            more = "".join(f"\n  {w}: {m}" for w, m in errors[1:])
            raise ContentError(where, message + more)

    # The three lists the app ships with
    def _write_lists(self, catalogue):
        url = default_server_url(self.out)
        for name, data in ((GAME_LIST, catalogue.game_list()), (METADATA, catalogue.metadata()),
                           (SERVER_LIST, catalogue.server_list(url))):
            write_if_changed(os.path.join(self.resources, name), data)

    # Packs
    def _write_packs(self, catalogue, all_packs, keys, stamps):
        by_code = {p.code: p for p in all_packs if p.kind == "pack"}
        unknown = set(by_code) - set(catalogue.pack_codes())
        if unknown:
            pack = by_code[sorted(unknown)[0]]
            raise ContentError(pack.manifest_path, f"pack {pack.code} is not in the catalogue")
        os.makedirs(self.pack_dir, exist_ok=True)
        for code in catalogue.pack_codes():
            pack = by_code.get(code)
            zip_path = os.path.join(self.pack_dir, code + ".zip")
            if pack is None:
                members = {f"{code}/pack.txt": f"Lumeko pack {code} {catalogue.version}\n".encode()}
                key = hashlib.sha256(repr(sorted(members.items())).encode()).hexdigest()
            else:
                dests = sorted(self.destination(job) for job in pack.jobs)
                key = hashlib.sha256("".join(keys[d] for d in dests).encode()).hexdigest()
                members = None
            key += packfiles.FORMAT  # a pack written by an older writer is written again
            if stamps.get(zip_path) == key and os.path.exists(zip_path):
                continue
            if members is None:
                root = os.path.join(self.stage, code)
                members = {os.path.relpath(d, root).replace(os.sep, "/"): d for d in dests}
            packfiles.write_pack(zip_path, members)
            stamps[zip_path] = key
        return len(catalogue.pack_codes())

    # Contact sheets
    def _write_contact_sheets(self, all_packs, keys, stamps):
        from . import contact
        os.makedirs(self.contact_dir, exist_ok=True)
        tasks = []
        for pack in all_packs:
            pictures = [(job.out, self.destination(job), job.entry.get("contact")) for job in pack.jobs
                        if job.kind in ("picture", "sheet")]
            sounds = [job.out for job in pack.jobs if job.kind == "sound"]
            if not pictures:
                continue
            sheets = [(pack.name, pictures, sounds, {})]
            # A manifest may ask for further sheets of some of its pictures, larger, to be judged closely:
            # "contact_sheets": {"rewards": {"match": "_seiza_", "thumb": 400, "columns": 6}}.
            for name, wanted in sorted(pack.doc.get("contact_sheets", {}).items()):
                chosen = [p for p in pictures if wanted["match"] in p[0]]
                size = {k: wanted[k] for k in ("thumb", "columns") if k in wanted}
                sheets.append((f"{pack.name}_{name}", chosen, [], size))
            for name, chosen, listed, size in sheets:
                path = os.path.join(self.contact_dir, name + ".png")
                key = hashlib.sha256("".join(keys[d] + repr(c) for _, d, c in chosen).encode() +
                                     repr(listed).encode() + repr(size).encode()).hexdigest()
                if stamps.get(path) == key and os.path.exists(path):
                    continue
                tasks.append((path, name, chosen, listed, size.get("thumb", contact.THUMB),
                              size.get("columns", contact.COLUMNS)))
                stamps[path] = key
        # A pack may ask for its pages at a size one can judge them by, with what each shape of screen
        # shows drawn over them, beside its sheet of thumbnails.
        pages = []
        for pack in all_packs:
            spec = pack.doc.get("contact_pages")
            if not spec:
                continue
            chosen = [(job.out, self.destination(job)) for job in pack.jobs
                      if job.kind == "picture" and spec["match"] in job.out]
            path = os.path.join(self.contact_dir, pack.name + "_pages.png")
            key = hashlib.sha256("".join(keys[d] for _, d in chosen).encode() + repr(spec).encode()).hexdigest()
            if chosen and (stamps.get(path) != key or not os.path.exists(path)):
                pages.append((path, pack.name, chosen, spec))
                stamps[path] = key
        if not tasks and not pages:
            return
        with multiprocessing.get_context("fork").Pool(max(1, min(self.jobs, len(tasks) + len(pages)))) as pool:
            pool.starmap(contact.contact_sheet, tasks)
            pool.starmap(contact.page_sheet, pages)


    def _write_icon_sheet(self, catalogue, all_packs, keys, stamps):
        from .contact import icon_rows, icon_sheet
        rows = icon_rows(catalogue, all_packs, self.destination)
        if not rows:
            return
        path = os.path.join(self.contact_dir, "icons.png")
        # the sheet is drawn again when an icon or any picture beside it changes
        files = lambda row: [row[0], *(file for file, _ in row[4])]  # noqa: E731
        key = hashlib.sha256(repr([(row, [keys.get(f) for f in files(row)]) for row in rows]).encode())
        key = key.hexdigest()
        if stamps.get(path) == key and os.path.exists(path):
            return
        icon_sheet(path, rows)
        stamps[path] = key


def write_if_changed(path, data):
    try:
        with open(path, "rb") as f:
            if f.read() == data:
                return
    except OSError:
        pass
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path + ".tmp", "wb") as f:
        f.write(data)
    os.replace(path + ".tmp", path)
