"""Makes one file in a worker process. Faults come back as (where, message), never as a crash."""
import os
import shutil
import traceback

from . import ContentError


def make(task):
    kind, entry, scale, dest, where, folder, cache_dir = task
    os.makedirs(os.path.dirname(dest), exist_ok=True)
    tmp = dest + ".part" + os.path.splitext(dest)[1]
    try:
        if kind == "picture":
            from .draw.render import render_picture
            render_picture(entry, scale, tmp, folder, cache_dir)
        elif kind == "sheet":
            from .draw.render import render_sheet
            render_sheet(entry, scale, tmp, folder, cache_dir)
        elif kind == "sound":
            from .sound.render import render_sound
            render_sound(entry, tmp, folder, cache_dir)
        elif kind == "copy":
            shutil.copyfile(entry["path"], tmp)
        else:
            raise ContentError(where, f"unknown kind {kind}")
        os.replace(tmp, dest)
        return dest, None
    except ContentError as error:
        _remove(tmp)
        return dest, (where, str(error).split(": ", 1)[-1] if error.where == entry.get("file") else str(error))
    except Exception as error:  # a fault in a recipe is reported with the file it was making
        _remove(tmp)
        detail = traceback.format_exception_only(type(error), error)[-1].strip()
        return dest, (where, detail)


def _remove(path):
    try:
        os.remove(path)
    except OSError:
        pass
