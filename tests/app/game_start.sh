#!/usr/bin/env bash
# The game's own start-up on a copy of the assets: remote configuration unavailable logs one
# invalid event and the game still initialises; a start schedules the reminders; a required newer version holds the game at
# start-up without a login; a deleted master table, or a dangling reference in one, fails a
# strict run with an error naming the table.
set -euo pipefail
slime="$1"
assets="${SLIME_ASSETS_DIR:-$(cd "$(dirname "${BASH_SOURCE[0]}")/../../assets" && pwd)}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
design_events() { grep -c "\"backend\":\"design\",\"targets\":4,\"name\":\"$2\"" "$1/events.jsonl" || true; }

# Remote configuration unavailable: the game goes on with the defaults.
out="$("$slime" --headless --frames 300 --data-dir "$work/offline" --remote-config-unavailable 2>&1)"
grep -q "ApplicationManager: initialised" <<<"$out" || { echo "offline run: $out"; exit 1; }
[ "$(design_events "$work/offline" remote_config_invalid)" -eq 1 ] || { echo "offline: invalid events"; exit 1; }
[ "$(design_events "$work/offline" login)" -eq 1 ] || { echo "offline: login events"; exit 1; }
# With the service there, no invalid event; the start schedules the reminders, one per row.
out="$("$slime" --headless --frames 300 --data-dir "$work/online" --strict 2>&1)"
[ "$(design_events "$work/online" remote_config_invalid)" -eq 0 ] || { echo "online: invalid events"; exit 1; }
rows="$(grep -c '"ElapsedDays"' "$assets/master/PushNotification.json")"
grep -q "reminders scheduled: $rows$" <<<"$out" || { echo "no $rows reminders scheduled: $out"; exit 1; }

# A newer required version: the update dialog, no login, no world scene; not an error.
mkdir -p "$work/old"
echo '{"force_update_version": "99.0.0"}' >"$work/old/remote_config.json"
out="$("$slime" --headless --frames 600 --data-dir "$work/old" --strict 2>&1)"
grep -q "an update is required" <<<"$out" || { echo "forced update: $out"; exit 1; }
grep -q "ApplicationManager: initialised\|world scene shown" <<<"$out" && { echo "forced update went on: $out"; exit 1; }
[ "$(design_events "$work/old" login)" -eq 0 ] || { echo "forced update: login events"; exit 1; }

# Broken master data fails a strict run, naming the table.
strict_fails_naming() { # <assets copy> <table>
    set +e
    out="$(SLIME_ASSETS_DIR="$1" "$slime" --headless --frames 120 --data-dir "$work/broken" --strict 2>&1)"
    code=$?
    set -e
    [ "$code" -ne 0 ] || { echo "broken $2: exit 0: $out"; exit 1; }
    grep "\[error\]" <<<"$out" | grep -q "$2" || { echo "broken $2: no error naming it: $out"; exit 1; }
}
cp -r "$assets" "$work/deleted"
rm "$work/deleted/master/WorldEnemy.json"
strict_fails_naming "$work/deleted" WorldEnemy
# Without its tables the game never initialises.
grep -q "ApplicationManager: initialised" <<<"$out" && { echo "initialised without a table: $out"; exit 1; }
cp -r "$assets" "$work/dangling"
sed -i '0,/"EnemyBodySkinId": *[0-9]*/s//"EnemyBodySkinId": 999/' "$work/dangling/master/WorldEnemy.json"
grep -q '"EnemyBodySkinId": 999' "$work/dangling/master/WorldEnemy.json" || { echo "the edit did not apply"; exit 1; }
strict_fails_naming "$work/dangling" WorldEnemyMaster
echo "game_start: ok"
