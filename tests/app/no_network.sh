#!/usr/bin/env bash
# A run goes offline while network-offline is in its data folder and comes back when the file
# goes: the no-network dialog shows (play pauses behind it) and hides again, nothing else is
# logged as wrong, and the run ends on SIGTERM the normal way.
set -euo pipefail
slime="$1"
export SLIME_ASSETS_DIR="${SLIME_ASSETS_DIR:-$(cd "$(dirname "${BASH_SOURCE[0]}")/../../assets" && pwd)}"
dir="$(mktemp -d)"
pid=""
trap '[ -n "$pid" ] && kill -KILL "$pid" 2>/dev/null; rm -rf "$dir"' EXIT
log="$dir/run.log"
mkdir -p "$dir/save"
"$slime" --headless --frames 0 --data-dir "$dir/save" --strict >"$log" 2>&1 &
pid=$!

# Waits up to 20 s for a line of the log.
wait_for() {
    for _ in $(seq 400); do
        grep -q "$1" "$log" && return 0
        sleep 0.05
    done
    echo "no '$1': $(cat "$log")"
    exit 1
}

wait_for "world scene shown"
touch "$dir/save/network-offline"
wait_for "network lost: play paused behind the no-network dialog"
rm "$dir/save/network-offline"
wait_for "network back: the no-network dialog is hidden"
kill -TERM "$pid"
set +e
wait "$pid"
code=$?
set -e
pid=""
[ "$code" -eq 143 ] || { echo "exit code $code: $(cat "$log")"; exit 1; }
[ "$(grep -c "network lost" "$log")" -eq 1 ] || { echo "lost more than once: $(cat "$log")"; exit 1; }
grep -Eq "^slime: [0-9]+ frames, [0-9.]+ s simulated, 0 errors, 0 warnings$" "$log" ||
    { echo "summary: $(cat "$log")"; exit 1; }
echo "no_network: ok"
