#!/usr/bin/env bash
# Orderly quits at random moments of self-play, restarted each time on the same save folder: SIGTERM
# and SIGINT (exit 143 and 130, whatever self-play had left to do), and the last of --frames,
# headless and in the window (SDL's offscreen driver). Each prints what the game held as it quit;
# the save must hold exactly that afterwards (stage, play time, money), except while a popup
# stops the game clock or the stage is past play (clean sweep, result), when it holds the last
# save of play. Counts: quits, corrupt, lost.
set -euo pipefail
set -m # background runs get their own process group, so SIGINT is not ignored in them
slime="$1"
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
export SLIME_ASSETS_DIR="${SLIME_ASSETS_DIR:-$(cd "$here/../../assets" && pwd)}"
save_tool="$here/savefile.py"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
RANDOM="${QUIT_TEST_SEED:-20261231}"

quits=0 corrupt=0 lost=0 folder=1
fail() {
    echo "quit_anywhere: $*"
    exit 1
}
progress() { python3 "$save_tool" progress "$1/savedata.dat" 2>/dev/null || echo corrupt; }
field() { sed -n "s/.*\b$1 \([0-9.-]*\).*/\1/p" <<<"$2"; }
near() { awk -v a="$1" -v b="$2" 'BEGIN { exit !(a - b < 0.0015 && b - a < 0.0015) }'; }

# check_saved LOG: the save against the game's last state, printed by the run as it quit.
check_saved() {
    local log="$1" dir="$work/save-$folder"
    local after held
    after="$(progress "$dir")"
    if [ "$after" = corrupt ]; then
        corrupt=$((corrupt + 1))
        echo "corrupt save after a quit: $(tail -3 "$log")"
        return 0
    fi
    held="$(grep "^slime: held at the quit: " "$log" || true)"
    [ -n "$held" ] || return 0 # before the world scene, or in the town
    local play stored stopped money want
    play="$(sed -n 's/.* play time \([0-9.]*\) s, stored.*/\1/p' <<<"$held")"
    stored="$(sed -n 's/.*stored play time \([0-9.]*\) s.*/\1/p' <<<"$held")"
    stopped="$(sed -n 's/.*clock last stopped at \([0-9.]*\) s.*/\1/p' <<<"$held")"
    money="$(sed -n 's/.*money \([0-9]*\),.*/\1/p' <<<"$held")"
    want="$play"
    # A popup open at the quit, or the stage past play (the clean sweep, the result): nothing of
    # it is saved, the last save of play stands.
    if { [ -n "$stopped" ] && near "$stopped" "$play"; } || grep -q ", not in play, " <<<"$held"; then
        want="$stored"
    fi
    if ! near "$(field play "$after")" "$want" || [ "$(field world "$after")" != "$(field world "$held")" ] ||
        [ "$(field stage "$after")" != "$(field stage "$held")" ] ||
        { [ "$want" = "$play" ] && [ "$(field money "$after")" != "$money" ]; }; then
        lost=$((lost + 1))
        echo "the quit did not save what the game held: $held / saved $after"
    fi
}

# One quit: KIND is TERM, INT, frames or window; then the save is checked.
quit_once() {
    local kind="$1" dir="$work/save-$folder" log="$work/run.log" code want=0
    local args=(--autoplay --stages 3 --seed "$((RANDOM % 5 + 1))" --data-dir "$dir")
    set +e
    case "$kind" in
    TERM | INT)
        "$slime" --headless "${args[@]}" >"$log" 2>&1 &
        local pid=$!
        sleep "$(awk -v r="$RANDOM" 'BEGIN { printf "%.3f", 0.15 + r % 1000 / 1000 }')"
        kill -s "$kind" "$pid"
        wait "$pid"
        code=$?
        want=$([ "$kind" = TERM ] && echo 143 || echo 130)
        ;;
    frames)
        "$slime" --headless "${args[@]}" --frames "$((RANDOM % 3000 + 300))" >"$log" 2>&1
        code=$?
        ;;
    window)
        SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy "$slime" "${args[@]}" --frames "$((RANDOM % 600 + 300))" \
            >"$log" 2>&1
        code=$?
        ;;
    esac
    set -e
    # A --frames run that did not clear its stages reports it with exit code 1; a signal's code
    # wins over that.
    if [ "$kind" = TERM ] || [ "$kind" = INT ]; then
        [ "$code" -eq "$want" ] || fail "SIG$kind: exit code $code, not $want: $(tail -5 "$log")"
    else
        [ "$code" -eq 0 ] || [ "$code" -eq 1 ] || fail "$kind: exit code $code: $(tail -5 "$log")"
    fi
    quits=$((quits + 1))
    check_saved "$log"
    # Past world 1 self-play waits in the town: go on in play on a fresh folder.
    local now
    now="$(progress "$dir")"
    if [ "$now" != none ] && [ "$now" != corrupt ] && [ "$(field stage "$now")" -gt 3 ]; then
        folder=$((folder + 1))
    fi
}

for _ in $(seq "${QUITS:-30}"); do
    case $((RANDOM % 10)) in
    0 | 1 | 2 | 3 | 4) quit_once TERM ;;
    5 | 6) quit_once INT ;;
    7 | 8) quit_once frames ;;
    9) quit_once window ;;
    esac
done

echo "quit_anywhere: quits $quits, corrupt $corrupt, lost $lost"
[ "$corrupt" -eq 0 ] && [ "$lost" -eq 0 ] || fail "failed"
echo "quit_anywhere: ok"
