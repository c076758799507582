#!/usr/bin/env bash
# A headless run with a scripted rewarded ad writes the ad's events, in order, as JSON lines to
# events.jsonl beside the save file: design revenue, then the game's own rewarded revenue and
# reward events that the application manager forwards from the ad manager, cloud impression,
# attribution revenue.
set -euo pipefail
slime="$1"
export SLIME_ASSETS_DIR="${SLIME_ASSETS_DIR:-$(cd "$(dirname "${BASH_SOURCE[0]}")/../../assets" && pwd)}"
dir="$(mktemp -d)"
trap 'rm -rf "$dir"' EXIT
out="$("$slime" --headless --frames 900 --rewarded-ad-at 400 --data-dir "$dir" --strict 2>&1)"
grep -q "scripted rewarded ad: shown" <<<"$out" || { echo "run: $out"; exit 1; }
log="$dir/events.jsonl"
[ -f "$log" ] || { echo "no $log"; exit 1; }
# The ad's lines, as "backend name", in the order written.
ad="$(grep '"scripted-rewarded"' "$log" | sed -E 's/.*"backend":"([a-z]+)".*"name":"([a-z_]+)","params".*/\1 \2/')"
expected=$'design ad_revenue\ndesign ad_revenue_rewarded\ndesign ad_reward\ncloud ad_impression\nattribution ad_revenue'
[ "$ad" = "$expected" ] || { echo "ad events:"; echo "$ad"; exit 1; }
echo "scripted_ad: ok"
