#!/usr/bin/env bash
# The headless app runs, exits 0 in strict mode, and a value saved by one run is read by the next.
# Its test scene gets scripted taps and a drag; the desktop mode opens a window where SDL has a
# display (its offscreen one here) and exits 2 where it has none.
set -euo pipefail
slime="$1"
dir="$(mktemp -d)"
trap 'rm -rf "$dir"' EXIT
first="$("$slime" --headless --frames 120 --data-dir "$dir" --strict 2>&1)"
second="$("$slime" --headless --frames 120 --data-dir "$dir" --strict 2>&1)"
grep -q "boot count: 1" <<<"$first" || { echo "first run: $first"; exit 1; }
grep -q "boot count: 2" <<<"$second" || { echo "second run: $second"; exit 1; }
grep -q "scene loaded: Demo" <<<"$second" || { echo "second run: $second"; exit 1; }
grep -Eq "^slime: 120 frames, 2.000 s simulated, 0 errors, 0 warnings$" <<<"$second" || { echo "summary: $second"; exit 1; }
for line in "engine test: reset pressed \(1\)" "engine test: fast on" "engine test: cleaned [1-9][0-9]?% of the floor"; do
    grep -Eq "$line" <<<"$second" || { echo "test scene ($line): $second"; exit 1; }
done
# A video driver SDL does not have stands for a machine without a display: exit 2, said why.
set +e
nowindow="$(SDL_VIDEODRIVER=no-such-driver "$slime" --data-dir "$dir" 2>&1)"
code=$?
set -e
[ "$code" -eq 2 ] || { echo "desktop exit code $code: $nowindow"; exit 1; }
grep -q "cannot open a window" <<<"$nowindow" || { echo "desktop message: $nowindow"; exit 1; }
# The window on SDL's offscreen driver: strict, and the same scene.
desktop="$(SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy "$slime" --frames 30 --data-dir "$dir" --strict 2>&1)"
grep -Eq "^slime: 30 frames, [0-9.]+ s simulated, 0 errors, 0 warnings$" <<<"$desktop" || { echo "desktop: $desktop"; exit 1; }
grep -q "scene loaded: Demo" <<<"$desktop" || { echo "desktop: $desktop"; exit 1; }
echo "boot_twice: ok"
