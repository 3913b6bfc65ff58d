"""Content packs as zip archives whose bytes depend on their members alone.

Entries are sorted, every folder has its own entry before its files (an unpacker that walks the
archive in order then finds each folder made), and every entry carries the same fixed time and mode.
Each pack also holds its manifest, "<code>.manifest.txt" at the top: one line a file with its CRC-32,
its size and its name, so that the app can tell a whole pack from one that lost files on the way and
find files that went missing after it was unpacked.
"""
import os
import zipfile
import zlib

# Changes whenever the writer lays a pack out differently, so that packs built before are built again.
FORMAT = "manifest-1"
FIXED_TIME = (2018, 1, 1, 0, 0, 0)
FILE_MODE = 0o100644
DIR_MODE = 0o040755


def _entry(name, mode):
    info = zipfile.ZipInfo(name, date_time=FIXED_TIME)
    info.create_system = 3
    info.external_attr = mode << 16
    info.compress_type = zipfile.ZIP_STORED if name.endswith("/") else zipfile.ZIP_DEFLATED
    return info


def manifest_name(code):
    return code + ".manifest.txt"


def manifest_text(code, files):
    """files maps an entry name to its bytes."""
    lines = [f"# {code} pack manifest: crc32 size name\n"]
    for name in sorted(files):
        data = files[name]
        lines.append(f"{zlib.crc32(data) & 0xFFFFFFFF:08x} {len(data)} {name}\n")
    return "".join(lines).encode()


def _read(source):
    if isinstance(source, (bytes, bytearray)):
        return bytes(source)
    with open(source, "rb") as f:
        return f.read()


def write_pack(zip_path, members):
    """members maps an entry name to a file path or to bytes."""
    code = os.path.splitext(os.path.basename(zip_path))[0]
    files = {name: _read(source) for name, source in members.items()}
    files[manifest_name(code)] = manifest_text(code, files)
    names = sorted(files)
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
            archive.writestr(_entry(name, FILE_MODE), files[name], compresslevel=9)
    os.replace(tmp, zip_path)
