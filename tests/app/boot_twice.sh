#!/usr/bin/env bash
# The headless app runs, exits 0 in strict mode, and a value saved by one run is read by the next.
# The boot goes system scene → company logo → start-up scene, beside which the engine's test
# scene opens and gets scripted taps and a drag. A broken manager list ends the run with the
# context's exit code. The desktop mode opens a window where SDL has a display (its offscreen
# one here) and exits 2 where it has none.
set -euo pipefail
slime="$1"
# The settings, texts and sounds come from the repository's assets folder.
export SLIME_ASSETS_DIR="${SLIME_ASSETS_DIR:-$(cd "$(dirname "${BASH_SOURCE[0]}")/../../assets" && pwd)}"
dir="$(mktemp -d)"
bad="$(mktemp -d)"
trap 'rm -rf "$dir" "$bad"' EXIT
first="$("$slime" --headless --frames 600 --data-dir "$dir" --strict 2>&1)"
second="$("$slime" --headless --frames 600 --data-dir "$dir" --strict 2>&1)"
grep -q "boot count: 1" <<<"$first" || { echo "first run: $first"; exit 1; }
grep -q "boot count: 2" <<<"$second" || { echo "second run: $second"; exit 1; }
grep -q "startup scene reached: Startup" <<<"$second" || { echo "second run: $second"; exit 1; }
grep -q "scene loaded: EngineTest" <<<"$second" || { echo "second run: $second"; exit 1; }
grep -Eq "^slime: 600 frames, 10.000 s simulated, 0 errors, 0 warnings$" <<<"$second" || { echo "summary: $second"; exit 1; }
for line in "engine test: reset pressed \(1\)" "engine test: fast on" "engine test: cleaned [1-9][0-9]?% of the floor"; do
    grep -Eq "$line" <<<"$second" || { echo "test scene ($line): $second"; exit 1; }
done
# The start-up scene is reached after the boot has counted, once the logo has ended.
logo_line="$(grep -n "startup scene reached" <<<"$second" | head -1 | cut -d: -f1)"
boot_line="$(grep -n "boot count: 2" <<<"$second" | head -1 | cut -d: -f1)"
[ "$logo_line" -gt "$boot_line" ] || { echo "order: $second"; exit 1; }
# A broken manager list ends the run with the context's exit code.
cp -r "$SLIME_ASSETS_DIR/." "$bad"
sed -i 's/"SceneManager"/"NoSuchManager"/' "$bad/settings/project_settings.json"
set +e
SLIME_ASSETS_DIR="$bad" "$slime" --headless --frames 60 --data-dir "$dir" >/dev/null 2>&1
code=$?
set -e
[ "$code" -eq 3 ] || { echo "broken settings exit code $code"; exit 1; }
# A video driver SDL does not have stands for a machine without a display: exit 2, said why.
set +e
nowindow="$(SDL_VIDEODRIVER=no-such-driver "$slime" --data-dir "$dir" 2>&1)"
code=$?
set -e
[ "$code" -eq 2 ] || { echo "desktop exit code $code: $nowindow"; exit 1; }
grep -q "cannot open a window" <<<"$nowindow" || { echo "desktop message: $nowindow"; exit 1; }
# The window on SDL's offscreen driver: strict, and the same boot.
desktop="$(SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy "$slime" --frames 30 --data-dir "$dir" --strict 2>&1)"
grep -Eq "^slime: 30 frames, [0-9.]+ s simulated, 0 errors, 0 warnings$" <<<"$desktop" || { echo "desktop: $desktop"; exit 1; }
grep -q "boot count: 3" <<<"$desktop" || { echo "desktop: $desktop"; exit 1; }
echo "boot_twice: ok"
