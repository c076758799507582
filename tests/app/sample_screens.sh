#!/usr/bin/env bash
# --sample opens each framework sample screen over the game without an error, and an unknown
# name is refused before anything runs.
set -euo pipefail
slime="$(realpath "$1")"
dir="$(mktemp -d)"
trap 'rm -rf "$dir"' EXIT
for sample in roulette shop stage-select; do
    out="$("$slime" --headless --strict --frames 400 --data-dir "$dir/$sample" --sample "$sample" 2>&1)" ||
        { echo "$sample: $out"; exit 1; }
    grep -q "sample opened: Sample" <<<"$out" || { echo "$sample: $out"; exit 1; }
done
set +e
"$slime" --headless --frames 10 --data-dir "$dir/none" --sample nothing >/dev/null 2>&1
code=$?
set -e
[ "$code" -ne 0 ] || { echo "an unknown sample was accepted"; exit 1; }
[ ! -e "$dir/none" ] || { echo "an unknown sample still ran"; exit 1; }
echo "sample_screens: ok"
