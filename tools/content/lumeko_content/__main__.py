import argparse
import os
import sys
import time

from . import ContentError
from .build import Builder
from .screens import write_sheets


def main():
    parser = argparse.ArgumentParser(prog="lumeko_content")
    parser.add_argument("command", choices=["build", "clean", "screens"])
    parser.add_argument("--repo", required=True)
    parser.add_argument("--out", required=True)
    parser.add_argument("--jobs", type=int, default=int(os.environ.get("LUMEKO_JOBS") or 0))
    args = parser.parse_args()
    if args.command == "screens":
        made = write_sheets(os.path.join(args.out, "shots"), os.path.join(args.out, "contact", "screens"),
                            jobs=args.jobs or None)
        print(f"screens: {len(made)} contact sheets in {os.path.join(args.out, 'contact', 'screens')}")
        return 0
    builder = Builder(args.repo, args.out, jobs=args.jobs or None)
    if args.command == "clean":
        builder.clean()
        return 0
    started = time.monotonic()
    try:
        report = builder.build()
    except ContentError as error:
        print(f"content: {error}", file=sys.stderr)
        return 1
    print(f"content: {report.made} made, {report.kept} unchanged, {report.packs} packs "
          f"in {time.monotonic() - started:.1f} s")
    return 0


sys.exit(main())
