"""Content packs as zip archives whose bytes depend on their members alone.

Entries are sorted, every folder has its own entry before its files (an unpacker that walks the
archive in order then finds each folder made), and every entry carries the same fixed time and mode.
"""
import os
import zipfile

FIXED_TIME = (2018, 1, 1, 0, 0, 0)
FILE_MODE = 0o100644
DIR_MODE = 0o040755


def _entry(name, mode):
    info = zipfile.ZipInfo(name, date_time=FIXED_TIME)
    info.create_system = 3
    info.external_attr = mode << 16
    info.compress_type = zipfile.ZIP_STORED if name.endswith("/") else zipfile.ZIP_DEFLATED
    return info


def write_pack(zip_path, members):
    """members maps an entry name to a file path or to bytes."""
    names = sorted(members)
    folders = set()
    for name in names:
        parts = name.split("/")[:-1]
        for depth in range(1, len(parts) + 1):
            folders.add("/".join(parts[:depth]) + "/")
    os.makedirs(os.path.dirname(zip_path), exist_ok=True)
    tmp = zip_path + ".tmp"
    with zipfile.ZipFile(tmp, "w", compression=zipfile.ZIP_DEFLATED, compresslevel=9) as archive:
        for name in sorted(folders | set(names)):
            if name in folders:
                archive.writestr(_entry(name, DIR_MODE), b"")
                continue
            source = members[name]
            if isinstance(source, (bytes, bytearray)):
                data = bytes(source)
            else:
                with open(source, "rb") as f:
                    data = f.read()
            archive.writestr(_entry(name, FILE_MODE), data, compresslevel=9)
    os.replace(tmp, zip_path)
