#!/usr/bin/env bash
# Self-play clears one shipped stage, given as W-S, from a fresh save started there, headless,
# within the stage time limit (900 s of game time) and with no error logged. Registered once per
# shipped stage, so each stage shows on its own; prints the stage's game and wall time.
set -euo pipefail
slime="$1"
stage="$2"
export SLIME_ASSETS_DIR="${SLIME_ASSETS_DIR:-$(cd "$(dirname "${BASH_SOURCE[0]}")/../../assets" && pwd)}"
dir="$(mktemp -d)"
trap 'rm -rf "$dir"' EXIT
set +e
"$slime" --headless --autoplay --start-at "$stage" --stages 1 --seed 1 --data-dir "$dir/save" --strict >"$dir/run.log" 2>&1
code=$?
set -e
[ "$code" -eq 0 ] || { echo "$stage: exited $code: $(grep 'autoplay: stage\|\[error\]' "$dir/run.log" | tail -5)"; exit 1; }
cleared="$(grep -o "autoplay: stage $stage cleared in [0-9.]* s" "$dir/run.log" | head -1)"
[ -n "$cleared" ] || { echo "$stage: no clear: $(tail -5 "$dir/run.log")"; exit 1; }
grep -q "^autoplay: 1 stages cleared, .* 0 errors$" "$dir/run.log" || { echo "$stage: no summary: $(tail -5 "$dir/run.log")"; exit 1; }
echo "autoplay_each_stage: ok (${cleared#autoplay: } of game time, $(grep -o '[0-9.]* s wall' "$dir/run.log"))"
