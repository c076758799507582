#!/usr/bin/env bash
# The stage-layout tool: the shipped records are current; a layout with a duplicate id, a record
# with a wrong count and a record with a tile off the grid are refused (exit 1) with a line naming
# the file and the fault, and nothing is written for a refused layout; a stale record is named.
set -euo pipefail
tool="$1"
assets="${SLIME_ASSETS_DIR:-$(cd "$(dirname "${BASH_SOURCE[0]}")/../../assets" && pwd)}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

"$tool" --check "$assets/stages/layouts" "$assets/stages" || { echo "shipped records are not current"; exit 1; }

refused_naming() { # <what> <expected text> <tool arguments...>
    local what="$1" expected="$2"
    shift 2
    set +e
    out="$("$tool" "$@" 2>&1)"
    code=$?
    set -e
    [ "$code" -eq 1 ] || { echo "$what: exit $code: $out"; exit 1; }
    grep -q -- "$expected" <<<"$out" || { echo "$what: no line naming '$expected': $out"; exit 1; }
}

# A layout whose two places share an id: refused, and its record is not written.
mkdir -p "$work/layouts" "$work/out"
cp "$assets/stages/layouts/Stage_1_1.json" "$work/layouts/"
sed -i 's/"Id": 3,/"Id": 2,/' "$work/layouts/Stage_1_1.json"
grep -q '"Id": 2,.*"Id": 2,' <(tr -d '\n' <"$work/layouts/Stage_1_1.json") || { echo "the edit did not apply"; exit 1; }
refused_naming "duplicate id" "Stage_1_1.json: Stage_1_1 place .* 2: duplicate id" "$work/layouts" "$work/out"
[ ! -e "$work/out/Stage_1_1.json" ] || { echo "a refused layout was written"; exit 1; }

# Records without a layout are checked as they stand: a wrong clean count, a tile off the grid.
mkdir -p "$work/nolayouts" "$work/records"
sed '0,/"_totalCleanCount":[0-9]*/s//"_totalCleanCount":7/' "$assets/stages/Stage_1_1.json" >"$work/records/Stage_1_1.json"
refused_naming "wrong count" "Stage_1_1.json: Stage_1_1 area 0 tile 0: wrong count: clean count 7" \
    --check "$work/nolayouts" "$work/records"
sed '0,/"_localPosition":{"x":1.5/s//"_localPosition":{"x":1.7/' "$assets/stages/Stage_1_1.json" >"$work/records/Stage_1_1.json"
refused_naming "tile off the grid" "area 0 tile 1: tile off the grid" --check "$work/nolayouts" "$work/records"

# A record edited after its layout was expanded no longer matches it.
cp "$assets/stages/layouts/Stage_1_2.json" "$work/layouts/Stage_1_1.json"
sed -i 's/Stage_1_2/Stage_1_1/' "$work/layouts/Stage_1_1.json"
cp "$assets/stages/Stage_1_1.json" "$work/records/Stage_1_1.json"
refused_naming "stale record" "differs from the expansion of its layout" --check "$work/layouts" "$work/records"
# Writing brings it up to date.
"$tool" "$work/layouts" "$work/records" >/dev/null
"$tool" --check "$work/layouts" "$work/records"
echo "stage_layout: ok"
