#!/usr/bin/env bash
# Sets up what is missing, builds the app into build/ and opens it in a window. Arguments go to the app.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")"
tools/setup.sh
jobs="$(( $(nproc) < 8 ? $(nproc) : 8 ))"
cmake --preset release >/dev/null
cmake --build --preset release -j "$jobs"
if [ -x tools/content/build.sh ]; then tools/content/build.sh build; fi
exec build/lumeko "$@"
