#!/usr/bin/env bash
# The headless app runs, exits 0 in strict mode, and a value saved by one run is read by the next.
set -euo pipefail
slime="$1"
dir="$(mktemp -d)"
trap 'rm -rf "$dir"' EXIT
first="$("$slime" --headless --frames 120 --data-dir "$dir" --strict 2>&1)"
second="$("$slime" --headless --frames 120 --data-dir "$dir" --strict 2>&1)"
grep -q "boot count: 1" <<<"$first" || { echo "first run: $first"; exit 1; }
grep -q "boot count: 2" <<<"$second" || { echo "second run: $second"; exit 1; }
grep -q "scene loaded: Demo" <<<"$second" || { echo "second run: $second"; exit 1; }
grep -Eq "^slime: 120 frames, 2.000 s simulated, 0 errors, 0 warnings$" <<<"$second" || { echo "summary: $second"; exit 1; }
# No window in this build: the desktop mode says so and exits 2.
set +e
"$slime" --data-dir "$dir" >/dev/null 2>&1
code=$?
set -e
[ "$code" -eq 2 ] || { echo "desktop exit code $code"; exit 1; }
echo "boot_twice: ok"
