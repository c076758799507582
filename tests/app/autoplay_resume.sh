#!/usr/bin/env bash
# A stage killed mid-play (SIGKILL at a chosen frame, no quit path) resumes where it was saved:
# the next self-play run starts stage 1-1 again with the floor and the money the killed run had,
# less at most the last second of play, and then clears it.
set -euo pipefail
slime="$1"
export SLIME_ASSETS_DIR="${SLIME_ASSETS_DIR:-$(cd "$(dirname "${BASH_SOURCE[0]}")/../../assets" && pwd)}"
dir="$(mktemp -d)"
trap 'rm -rf "$dir"' EXIT
kill_at=6000
set +e
"$slime" --headless --autoplay --stages 1 --seed 7 --data-dir "$dir/save" --kill-at-frame "$kill_at" \
    >"$dir/killed.log" 2>&1
code=$?
set -e
[ "$code" -eq 137 ] || { echo "the run was not killed (exit $code): $(tail -5 "$dir/killed.log")"; exit 1; }
grep -q "^slime: killed at frame $kill_at" "$dir/killed.log" || { echo "no kill line"; exit 1; }
grep -q "stages cleared" "$dir/killed.log" && { echo "the killed run printed its summary"; exit 1; }
at_kill="$(grep "^autoplay: stage 1-1, clean" "$dir/killed.log" | tail -1)"
[ -n "$at_kill" ] || { echo "no state at the kill: $(tail -5 "$dir/killed.log")"; exit 1; }

set +e
"$slime" --headless --autoplay --stages 1 --seed 7 --data-dir "$dir/save" --strict >"$dir/resumed.log" 2>&1
code=$?
set -e
[ "$code" -eq 0 ] || { echo "the resumed run exited $code: $(tail -20 "$dir/resumed.log")"; exit 1; }
resumed="$(grep "autoplay: stage 1-1, clean .* (in play)" "$dir/resumed.log" | head -1)"
[ -n "$resumed" ] || { echo "stage 1-1 was not resumed: $(head -40 "$dir/resumed.log")"; exit 1; }
grep -q "autoplay: stage 1-1 cleared in" "$dir/resumed.log" || { echo "the resumed stage was not cleared"; exit 1; }

clean_of() { sed -n 's/.*clean \([0-9.]*\)%.*/\1/p' <<<"$1"; }
money_of() { sed -n 's/.*money \([0-9]*\),.*/\1/p' <<<"$1"; }
k="$(clean_of "$at_kill")"; r="$(clean_of "$resumed")"
km="$(money_of "$at_kill")"; rm_="$(money_of "$resumed")"
# The stage is saved once a second of play: the floor comes back as it was then, never cleaner
# than at the kill and never more than a second's cleaning short of it; the money likewise.
awk -v k="$k" -v r="$r" 'BEGIN { exit !(k > 5 && r <= k && r >= k - 2) }' ||
    { echo "killed at $k%, resumed at $r%"; exit 1; }
# With the same talents no money was spent in the lost second, so none comes back that the
# killed run did not have (what it traded in that second is lost with it); a level-up bought in
# the lost second comes back unbought with its money.
talents_of() { sed -n 's/.*talents \([0-9/]*\).*/\1/p' <<<"$1"; }
if [ "$(talents_of "$at_kill")" = "$(talents_of "$resumed")" ]; then
    awk -v k="$km" -v r="$rm_" 'BEGIN { exit !(r <= k) }' ||
        { echo "killed with money $km, resumed with $rm_ and the same talents"; exit 1; }
else
    awk -v k="$km" -v r="$rm_" 'BEGIN { exit !(r > k) }' ||
        { echo "a level-up was lost but not its money: $at_kill / $resumed"; exit 1; }
fi
echo "autoplay_resume: ok (killed at $k% with $km, resumed at $r% with $rm_)"
