#!/usr/bin/env bash
# The executable finds its assets from where it is, so it starts from any working folder
# without SLIME_ASSETS_DIR; the variable still overrides.
set -euo pipefail
slime="$(realpath "$1")"
dir="$(mktemp -d)"
trap 'rm -rf "$dir"' EXIT
mkdir "$dir/elsewhere"
out="$(cd "$dir/elsewhere" && env -u SLIME_ASSETS_DIR "$slime" --headless --frames 60 --data-dir "$dir/save" --strict 2>&1)" ||
    { echo "from another folder: $out"; exit 1; }
grep -q "boot count: 1" <<<"$out" || { echo "from another folder: $out"; exit 1; }
# The override wins: an empty assets folder ends the start-up with the context's exit code.
mkdir "$dir/empty-assets"
set +e
(cd "$dir/elsewhere" && SLIME_ASSETS_DIR="$dir/empty-assets" "$slime" --headless --frames 10 --data-dir "$dir/save" >/dev/null 2>&1)
code=$?
set -e
[ "$code" -eq 3 ] || { echo "override exit code $code"; exit 1; }
echo "any_folder: ok"
