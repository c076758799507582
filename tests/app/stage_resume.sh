#!/usr/bin/env bash
# A stage killed mid-play comes back: a self-play run cleans part of the floor and is killed
# (SIGKILL, no quit path); the next run, without self-play, starts the same stage with the floor
# as last saved.
set -euo pipefail
slime="$1"
export SLIME_ASSETS_DIR="${SLIME_ASSETS_DIR:-$(cd "$(dirname "${BASH_SOURCE[0]}")/../../assets" && pwd)}"
dir="$(mktemp -d)"
trap 'rm -rf "$dir"' EXIT
"$slime" --headless --autoplay --frames 0 --data-dir "$dir/save" --strict >"$dir/first.log" 2>&1 &
pid=$!
rate=0
for _ in $(seq 600); do
    last="$(grep -o "autoplay: stage 1-1, clean [0-9.]*%" "$dir/first.log" | tail -1 || true)"
    if [ -n "$last" ]; then
        rate="${last##* }"
        rate="${rate%\%}"
        awk -v r="$rate" 'BEGIN { exit !(r > 2) }' && break
    fi
    sleep 0.1
done
kill -KILL "$pid"
wait "$pid" 2>/dev/null || true
awk -v r="$rate" 'BEGIN { exit !(r > 2) }' || { echo "no cleaning before the kill: $(cat "$dir/first.log")"; exit 1; }
grep -q "^slime: " "$dir/first.log" && { echo "the killed run printed its summary"; exit 1; }

out="$("$slime" --headless --frames 600 --data-dir "$dir/save" --strict 2>&1)"
grep -q "world scene shown: world 1 stage 1" <<<"$out" || { echo "no stage: $out"; exit 1; }
resumed="$(grep -o "stage in play: clean rate [0-9.]*%" <<<"$out" | head -1)"
[ -n "$resumed" ] || { echo "no resumed rate: $out"; exit 1; }
resumed="${resumed##* }"
resumed="${resumed%\%}"
# Up to a second of play may be lost, never the whole floor.
awk -v r="$resumed" -v k="$rate" 'BEGIN { exit !(r > 0 && r >= k * 0.5) }' ||
    { echo "resumed at $resumed%, killed at $rate%: $out"; exit 1; }
echo "stage_resume: ok (killed at $rate%, resumed at $resumed%)"
