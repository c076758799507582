#!/usr/bin/env bash
# Self-play clears the first stage of world 1 from a fresh save, headless, with no error logged,
# and meets buddies on the way;
# the same seed plays the same game: the summary lines of two runs are equal.
set -euo pipefail
slime="$1"
export SLIME_ASSETS_DIR="${SLIME_ASSETS_DIR:-$(cd "$(dirname "${BASH_SOURCE[0]}")/../../assets" && pwd)}"
dir="$(mktemp -d)"
trap 'rm -rf "$dir"' EXIT
for run in 1 2; do
    set +e
    "$slime" --headless --autoplay --stages 1 --seed 7 --data-dir "$dir/save$run" --strict >"$dir/run$run.log" 2>&1
    code=$?
    set -e
    [ "$code" -eq 0 ] || { echo "run $run exited $code: $(tail -20 "$dir/run$run.log")"; exit 1; }
    grep -q "autoplay: stage 1-1 cleared in" "$dir/run$run.log" || { echo "run $run: no clear"; exit 1; }
    grep -q "^autoplay: 1 stages cleared, .* 0 errors$" "$dir/run$run.log" ||
        { echo "run $run: no summary: $(tail -5 "$dir/run$run.log")"; exit 1; }
    grep -q "autoplay: stage 1-1, clean .*%, money" "$dir/run$run.log" || { echo "run $run: no progress line"; exit 1; }
    # The buddy talent bought on the way brings buddies out on the stage.
    grep -q "autoplay: stage 1-1, clean .*, buddies [1-9]" "$dir/run$run.log" ||
        { echo "run $run: no buddy was seen: $(grep 'autoplay: stage' "$dir/run$run.log")"; exit 1; }
done
first="$(grep "^autoplay: 1 stages cleared" "$dir/run1.log")"
second="$(grep "^autoplay: 1 stages cleared" "$dir/run2.log")"
[ "$first" = "$second" ] || { echo "the same seed played differently: '$first' and '$second'"; exit 1; }
echo "autoplay_stage: ok ($first)"
