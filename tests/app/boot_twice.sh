#!/usr/bin/env bash
# The headless app runs, exits 0 in strict mode, and a value saved by one run is read by the next.
# The boot goes system scene → company logo → start-up scene → world scene once the game has
# initialised; with --test-scene the engine's test scene opens beside them and gets scripted
# taps and a drag. A broken manager list ends the run with the context's exit code. The desktop
# mode opens a window where SDL has a display (its offscreen one here) and exits 2 where it has
# none.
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
for line in "ApplicationManager: initialised" "startup scene reached: Startup" "world scene shown: world 1 stage 1"; do
    grep -q "$line" <<<"$second" || { echo "second run ($line): $second"; exit 1; }
done
grep -q "scene loaded: EngineTest" <<<"$second" && { echo "the test scene opened without --test-scene: $second"; exit 1; }
grep -Eq "^slime: 600 frames, 10.000 s simulated, 0 errors, 0 warnings$" <<<"$first" || { echo "summary: $first"; exit 1; }
# From the second run on the ads SDK is known to start, so the start-up loads the ads at once
# and the ad manager loads them again when the SDK reports ready: the ads service warns, once,
# that the banner exists.
only_banner_warning() { # <run output> <frames>
    grep -Eq "^slime: $2 frames, [0-9.]+ s simulated, 0 errors, 1 warnings$" <<<"$1" &&
        [ "$(grep -c "^\[warning\]" <<<"$1")" -eq 1 ] &&
        grep -q "^\[warning\] \[Ads\] CreateBanner: unit .* exists; only moved" <<<"$1"
}
only_banner_warning "$second" 600 || { echo "summary: $second"; exit 1; }
# The start-up scene is reached after the boot has counted, once the logo has ended, and the
# world scene after it.
line_of() { grep -n "$1" <<<"$second" | head -1 | cut -d: -f1; }
[ "$(line_of "startup scene reached")" -gt "$(line_of "boot count: 2")" ] || { echo "order: $second"; exit 1; }
[ "$(line_of "world scene shown")" -gt "$(line_of "startup scene reached")" ] || { echo "order: $second"; exit 1; }
# Each run logged in once; the first play is the first run's only.
[ "$(grep -c '"backend":"design","targets":4,"name":"login"' "$dir/events.jsonl")" -eq 2 ] || { echo "login events"; exit 1; }
[ "$(grep -c '"backend":"design","targets":4,"name":"first_play"' "$dir/events.jsonl")" -eq 1 ] || { echo "first play events"; exit 1; }
# The engine's test scene, behind its flag, beside the game's scenes.
tested="$("$slime" --headless --frames 600 --data-dir "$dir" --strict --test-scene 2>&1)"
grep -q "scene loaded: EngineTest" <<<"$tested" || { echo "test scene run: $tested"; exit 1; }
for line in "engine test: reset pressed \(1\)" "engine test: fast on" "engine test: cleaned [1-9][0-9]?% of the floor"; do
    grep -Eq "$line" <<<"$tested" || { echo "test scene ($line): $tested"; exit 1; }
done
only_banner_warning "$tested" 600 || { echo "summary: $tested"; exit 1; }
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
only_banner_warning "$desktop" 30 || { echo "desktop: $desktop"; exit 1; }
grep -q "boot count: 4" <<<"$desktop" || { echo "desktop: $desktop"; exit 1; }
echo "boot_twice: ok"
