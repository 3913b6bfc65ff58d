#!/usr/bin/env bash
# The content workshop: turns content/ into the app's resources, one zip a pack, the game list, the
# server list, the pack metadata and a contact sheet a pack.
#   build.sh build   build what changed (LUMEKO_BUILD_DIR, default build/ of the repository)
#   build.sh test    run the builder's own tests
#   build.sh clean   forget every built file and the stamp cache
#   build.sh screens contact sheets of the screenshots that the play-throughs took (build/shots), and
#                    each family's own large sheets
# The builder runs on Debian's Python, because its cairo, Pango and librsvg bindings come from Debian.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
repo="$(cd "$here/../.." && pwd)"
py=/usr/bin/python3
[ -x "$py" ] || py="$(command -v python3)"
export PYTHONPATH="$here${PYTHONPATH:+:$PYTHONPATH}"
export PYTHONDONTWRITEBYTECODE=1
# npm installs the vector sets. Debian's npm is used where no other is on the machine.
if ! command -v npm >/dev/null 2>&1; then
  sudo=""; [ "$(id -u)" -eq 0 ] || sudo="sudo"
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends npm >/dev/null
fi
cmd="${1:-build}"
[ $# -gt 0 ] && shift
case "$cmd" in
  build|clean)
    exec "$py" -m lumeko_content "$cmd" --repo "$repo" --out "${LUMEKO_BUILD_DIR:-$repo/build}" "$@" ;;
  screens)
    "$py" -m lumeko_content screens --repo "$repo" --out "${LUMEKO_BUILD_DIR:-$repo/build}" "$@"
    # A family may draw sheets of its own, larger than a pack's thumbnails (the picture books' pages
    # with their strips and sentences, into contact/eps/).
    for sheet in "$repo"/content/*/contact_sheet.py; do
      [ -e "$sheet" ] && "$py" "$sheet" "${LUMEKO_BUILD_DIR:-$repo/build}" >/dev/null
    done ;;
  test)
    exec "$py" -W ignore::ImportWarning -m unittest discover -s "$repo/tests/content" -t "$repo/tests/content" "$@" ;;
  *)
    echo "usage: $0 build|test|clean|screens" >&2; exit 2 ;;
esac
