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
if [ -x tools/content/build.sh ]; then
  # The play-throughs' screenshots, side by side a screen, for looking at: build/contact/screens/.
  LUMEKO_JOBS="$jobs" tools/content/build.sh screens
fi

if [ "${LUMEKO_SKIP_SANITIZERS:-0}" != 1 ]; then
  echo "== sanitizer build"
  cmake --preset asan >/dev/null
  cmake --build --preset asan -j "$jobs"
  # The sanitizer build plays the same shipped resources and packs as the release build.
  for made in resources packs news; do
    if [ -e "build/$made" ]; then ln -sfn "../build/$made" "build-asan/$made"; fi
  done
  ctest --preset asan -j "$jobs"
fi
