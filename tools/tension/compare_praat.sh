#!/usr/bin/env bash
# Compares the median pitch of build/lumeko-tension with Praat's on speech resampled to 8 kHz: recorded
# speech given as WAV files, or else espeak-ng speech of a text in a few voices and pitches.
# A development check, not a test: needs sox and praat, and espeak-ng for the synthesised speech
# (Debian packages of those names). alsa-utils' /usr/share/sounds/alsa/*.wav are recorded speech.
#   tools/tension/compare_praat.sh [TEXT]
#   tools/tension/compare_praat.sh FILE.wav...
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
tool="$root/build/lumeko-tension"
for p in sox praat; do command -v "$p" >/dev/null || { echo "needs $p (apt-get install $p)"; exit 2; }; done
[ -x "$tool" ] || { echo "build first: cmake --preset release && cmake --build --preset release"; exit 2; }
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cat >"$work/median.praat" <<'PRAAT'
form Pitch
  sentence file in.wav
endform
sound = Read from file: file$
pitch = To Pitch: 0.0, 75, 600
median = Get quantile: 0, 0, 0.5, "Hertz"
writeInfoLine: fixed$(median, 2)
PRAAT

# One line: the name, our median, Praat's and how far apart they are, for a recording at 8 kHz.
compare() {
  local name="$1" wav="$2" ours theirs diff
  ours=$("$tool" "$wav" | sed -E 's/.*"f0_median":([0-9.]+).*/\1/')
  theirs=$(praat --run "$work/median.praat" "$wav")
  diff=$(awk -v a="$ours" -v b="$theirs" 'BEGIN { printf "%+.1f%%", (a - b) / b * 100 }')
  printf '%-22s %10s %10s %8s\n' "$name" "$ours" "$theirs" "$diff"
}

printf '%-22s %10s %10s %8s\n' speech lumeko praat diff
if [ $# -gt 0 ] && [ -f "$1" ]; then
  for file in "$@"; do
    sox "$file" -r 8000 -c 1 -b 16 "$work/in.wav" 2>/dev/null
    compare "$(basename "$file")" "$work/in.wav"
  done
  exit 0
fi

command -v espeak-ng >/dev/null || { echo "needs espeak-ng (apt-get install espeak-ng)"; exit 2; }
text="${1:-Good morning! How are you today? I am very happy to see you. Let\'s play together in the park.}"
for voice in en en+f3 en+f4 en-us+m3; do
  for pitch in 30 50 80; do
    espeak-ng -v "$voice" -p "$pitch" -w "$work/raw.wav" "$text" 2>/dev/null
    sox "$work/raw.wav" -r 8000 -c 1 -b 16 "$work/in.wav" 2>/dev/null
    compare "$voice, pitch $pitch" "$work/in.wav"
  done
done
