#!/usr/bin/env bash
# A headless run builds the saved stage (world 1 stage 1 on a fresh save). Without --autoplay no
# one steers, so the slime waits: the stage the next run resumes has not a point cleaned. With
# --autoplay the floor comes clean by self-play: the clean rate it logs rises above zero.
set -euo pipefail
slime="$1"
export SLIME_ASSETS_DIR="${SLIME_ASSETS_DIR:-$(cd "$(dirname "${BASH_SOURCE[0]}")/../../assets" && pwd)}"
dir="$(mktemp -d)"
trap 'rm -rf "$dir"' EXIT
out="$("$slime" --headless --frames 900 --data-dir "$dir/idle" --strict 2>&1)"
grep -q "stage built: Stage_1_1, 1 floor areas, [1-9][0-9]* dirt points" <<<"$out" || { echo "no stage: $out"; exit 1; }
grep -q "world scene shown: world 1 stage 1" <<<"$out" || { echo "no world scene: $out"; exit 1; }
# The seconds of play were saved; the next run resumes them.
out="$("$slime" --headless --frames 600 --data-dir "$dir/idle" --strict 2>&1)"
grep -q "stage in play: clean rate 0%" <<<"$out" ||
    { echo "the slime moved without input: $(grep 'stage in play' <<<"$out")"; exit 1; }

out="$("$slime" --headless --autoplay --frames 2400 --data-dir "$dir/played" --strict 2>&1)"
last="$(grep -o "autoplay: stage 1-1, clean [0-9.]*%" <<<"$out" | tail -1)"
[ -n "$last" ] || { echo "no clean rate: $out"; exit 1; }
rate="${last##* }"
rate="${rate%\%}"
awk -v r="$rate" 'BEGIN { exit !(r > 5 && r <= 100) }' || { echo "clean rate $rate: $out"; exit 1; }
echo "stage_clean: ok ($last)"
