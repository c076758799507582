#!/usr/bin/env bash
# Self-play's memory stays flat however long it runs: two runs that clear stage 1-3 and then idle
# in the town scene (where self-play has nothing to do, so frames are cheap and the game clock runs
# hours ahead), one fifteen times as long as the other, end with the same peak memory, to within
# the noise of a run.
set -euo pipefail
slime="$1"
export SLIME_ASSETS_DIR="${SLIME_ASSETS_DIR:-$(cd "$(dirname "${BASH_SOURCE[0]}")/../../assets" && pwd)}"
dir="$(mktemp -d)"
trap 'rm -rf "$dir"' EXIT
peak_after() { # <frames>: the run's peak memory in MB
    local log="$dir/$1.log"
    "$slime" --headless --autoplay --start-at 1-3 --stages 0 --frames "$1" --seed 1 --data-dir "$dir/$1" --strict \
        >"$log" 2>&1 || { echo "the $1-frame run failed: $(tail -5 "$log")" >&2; exit 1; }
    grep -q "town scene shown" "$log" || { echo "the $1-frame run never reached the town: $(tail -5 "$log")" >&2; exit 1; }
    sed -n 's/^autoplay: .*; peak memory \([0-9]*\) MB$/\1/p' "$log"
}
short="$(peak_after 100000)"
long="$(peak_after 1500000)"
[ -n "$short" ] && [ -n "$long" ] || { echo "no peak memory line"; exit 1; }
[ "$long" -le $((short + 2)) ] || { echo "peak memory grew from $short MB to $long MB"; exit 1; }
echo "autoplay_memory: ok ($short MB after 100000 frames, $long MB after 1500000)"
