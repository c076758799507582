#!/usr/bin/env bash
# Self-play clears the largest stage (five floor areas behind walls with narrow openings) from a
# fresh save started there, headless, with no error logged: its slime grows past what the narrow
# openings let through and still finds its way around the walls.
set -euo pipefail
slime="$1"
export SLIME_ASSETS_DIR="${SLIME_ASSETS_DIR:-$(cd "$(dirname "${BASH_SOURCE[0]}")/../../assets" && pwd)}"
dir="$(mktemp -d)"
trap 'rm -rf "$dir"' EXIT
set +e
"$slime" --headless --autoplay --start-at 4-2 --stages 1 --seed 1 --data-dir "$dir/save" --strict >"$dir/run.log" 2>&1
code=$?
set -e
[ "$code" -eq 0 ] || { echo "exited $code: $(grep 'autoplay: stage' "$dir/run.log" | tail -5; tail -5 "$dir/run.log")"; exit 1; }
grep -q "autoplay: stage 4-2 cleared in" "$dir/run.log" || { echo "no clear"; exit 1; }
grep -q "^autoplay: 1 stages cleared, .* 0 errors$" "$dir/run.log" || { echo "no summary: $(tail -5 "$dir/run.log")"; exit 1; }
echo "autoplay_largest: ok ($(grep '^autoplay: 1 stages cleared' "$dir/run.log"))"
