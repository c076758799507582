#!/usr/bin/env bash
# SIGTERM and SIGINT end a run the way closing the window does: the loop stops, the engine shuts
# down, the summary line is printed, and the exit code is 128 + the signal's number. A killed run
# would print no summary. Headless, and in the window on SDL's offscreen driver.
set -euo pipefail
set -m # background runs get their own process group, so SIGINT is not ignored in them
slime="$1"
export SLIME_ASSETS_DIR="${SLIME_ASSETS_DIR:-$(cd "$(dirname "${BASH_SOURCE[0]}")/../../assets" && pwd)}"
dir="$(mktemp -d)"
trap 'rm -rf "$dir"' EXIT
boots=0
for run in "--headless TERM" "--headless INT" "--window TERM"; do
    read -r mode signal <<<"$run"
    boots=$((boots + 1))
    log="$dir/$boots.log"
    if [ "$mode" = --headless ]; then
        "$slime" --headless --frames 0 --data-dir "$dir/save" --strict >"$log" 2>&1 &
    else
        SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy "$slime" --data-dir "$dir/save" --strict >"$log" 2>&1 &
    fi
    pid=$!
    for _ in $(seq 200); do
        grep -q "boot count: $boots" "$log" && break
        sleep 0.05
    done
    grep -q "boot count: $boots" "$log" || { kill -KILL "$pid"; echo "no boot: $(cat "$log")"; exit 1; }
    kill -s "$signal" "$pid"
    set +e
    wait "$pid"
    code=$?
    set -e
    case "$signal" in TERM) want=143 ;; INT) want=130 ;; esac
    echo "$mode SIG$signal: exit code $code"
    [ "$code" -eq "$want" ] || { echo "SIG$signal: exit code $code: $(cat "$log")"; exit 1; }
    grep -q "quitting on SIG$signal" "$log" || { echo "SIG$signal: $(cat "$log")"; exit 1; }
    # From the second boot on the start-up loads the ads twice and the ads service warns once,
    # when the signal comes late enough.
    warnings=$([ "$boots" -eq 1 ] && echo 0 || echo "[01]")
    grep -Eq "^slime: [0-9]+ frames, [0-9.]+ s simulated, 0 errors, $warnings warnings$" "$log" ||
        { echo "SIG$signal summary: $(cat "$log")"; exit 1; }
    if grep "^\[warning\]" "$log" | grep -vq "CreateBanner: unit .* exists; only moved"; then
        echo "SIG$signal warnings: $(cat "$log")"
        exit 1
    fi
done
echo "quit_signals: ok"
