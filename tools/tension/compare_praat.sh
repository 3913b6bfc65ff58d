#!/usr/bin/env bash
# Compares the median pitch of build/lumeko-tension with Praat's on espeak-ng speech resampled to 8 kHz.
# A development check, not a test: needs espeak-ng, sox and praat (Debian packages of those names).
#   tools/tension/compare_praat.sh [TEXT]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
tool="$root/build/lumeko-tension"
for p in espeak-ng sox praat; do command -v "$p" >/dev/null || { echo "needs $p (apt-get install $p)"; exit 2; }; done
[ -x "$tool" ] || { echo "build first: cmake --preset release && cmake --build --preset release"; exit 2; }
text="${1:-Good morning! How are you today? I am very happy to see you. Let\'s play together in the park.}"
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
printf '%-10s %6s %10s %10s %8s\n' voice pitch lumeko praat diff

for voice in en en+f3 en+f4 en-us+m3; do
  for pitch in 30 50 80; do
    espeak-ng -v "$voice" -p "$pitch" -w "$work/raw.wav" "$text" 2>/dev/null
    sox "$work/raw.wav" -r 8000 -c 1 -b 16 "$work/in.wav" 2>/dev/null
    ours=$("$tool" "$work/in.wav" | sed -E 's/.*"f0_median":([0-9.]+).*/\1/')
    theirs=$(praat --run "$work/median.praat" "$work/in.wav")
    diff=$(awk -v a="$ours" -v b="$theirs" 'BEGIN { printf "%+.1f%%", (a - b) / b * 100 }')
    printf '%-10s %6s %10s %10s %8s\n' "$voice" "$pitch" "$ours" "$theirs" "$diff"
  done
done
