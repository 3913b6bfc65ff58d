#!/usr/bin/env bash
# Sets up what is missing, builds every program and the content, and runs all tests: first the release
# build, then the same tests under AddressSanitizer and UndefinedBehaviorSanitizer. Needs no display,
# sound card, microphone or network beyond the package installs.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")"
tools/setup.sh
jobs="${LUMEKO_JOBS:-$(( $(nproc) < 8 ? $(nproc) : 8 ))}"
export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"

echo "== formatting"
files=$(git ls-files '*.cpp' '*.h' '*.hpp' '*.cc' 2>/dev/null || true)
if [ -n "$files" ]; then
  # shellcheck disable=SC2086
  clang-format --dry-run --Werror $files
fi

echo "== release build"
cmake --preset release >/dev/null
cmake --build --preset release -j "$jobs"
if [ -x tools/content/build.sh ]; then
  echo "== content"
  tools/content/build.sh build
fi
ctest --preset release -j "$jobs"

if [ "${LUMEKO_SKIP_SANITIZERS:-0}" != 1 ]; then
  echo "== sanitizer build"
  cmake --preset asan >/dev/null
  cmake --build --preset asan -j "$jobs"
  # The content is built once, into the release build; the sanitizer build plays the same files.
  for made in resources packs; do ln -sfn ../build/$made build-asan/$made; done
  ctest --preset asan -j "$jobs"
fi
