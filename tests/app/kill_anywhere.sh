#!/usr/bin/env bash
# Self-play killed at random moments and restarted each time on the same save folder, over world 1
# (from a fresh save) and over the largest stage (4-2), until they are cleared. Two kinds of kill:
#  - at a random frame (--kill-at-frame): the run first lets the store's writer finish what it was
#    handed, as the 16 ms of a device's frame do (a headless frame is a hundred times shorter), and
#    prints what the game held; the save must then hold everything but the last second of play;
#  - from outside (kill -9 after a random wall time): it lands anywhere, in the middle of a file
#    write too; the save must still be whole.
# After every kill: the save file verifies, the next start loads it without an error, the progress
# (stage, play time, the floor cleaned on a stage) never goes back. Counts: kills, corrupt, lost,
# non-monotone; all but the kills must be 0.
set -euo pipefail
slime="$1"
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
export SLIME_ASSETS_DIR="${SLIME_ASSETS_DIR:-$(cd "$here/../../assets" && pwd)}"
save_tool="$here/savefile.py"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
RANDOM="${KILL_TEST_SEED:-20261231}"

kills=0 corrupt=0 lost=0 nonmonotone=0 errors=0 worst_lost=0

fail() {
    echo "kill_anywhere: $*"
    exit 1
}

# progress FOLDER: the saved progress line (see savefile.py), or "corrupt".
progress() { python3 "$save_tool" progress "$1/savedata.dat" 2>/dev/null || echo corrupt; }
field() { sed -n "s/.*\b$1 \([0-9.-]*\).*/\1/p" <<<"$2"; }

# check_after_kill FOLDER BEFORE LOG KIND: the save after a kill against the one before it.
check_after_kill() {
    local dir="$1" before="$2" log="$3" kind="$4"
    local after
    after="$(progress "$dir")"
    if [ "$after" = corrupt ]; then
        corrupt=$((corrupt + 1))
        echo "corrupt save after a $kind kill: $(tail -3 "$log")"
        return 0
    fi
    [ "$after" = none ] && return 0
    if [ -f "$dir/savedata.dat.bak" ] && ! python3 "$save_tool" check "$dir/savedata.dat.bak" 2>/dev/null; then
        corrupt=$((corrupt + 1))
        echo "corrupt backup after a $kind kill"
    fi
    if [ "$before" != none ]; then
        local bw bs aw as
        bw="$(field world "$before")" bs="$(field stage "$before")"
        aw="$(field world "$after")" as="$(field stage "$after")"
        if [ "$aw" -lt "$bw" ] || { [ "$aw" -eq "$bw" ] && [ "$as" -lt "$bs" ]; } ||
            awk -v a="$(field play "$after")" -v b="$(field play "$before")" 'BEGIN { exit !(a < b - 0.001) }' ||
            { [ "$aw" -eq "$bw" ] && [ "$as" -eq "$bs" ] &&
                awk -v a="$(field cleaned "$after")" -v b="$(field cleaned "$before")" 'BEGIN { exit !(a < b) }'; }; then
            nonmonotone=$((nonmonotone + 1))
            echo "progress went back at a $kind kill: $before -> $after"
        fi
    fi
    # What the game held at a frame kill, against what the file holds now: everything but the
    # play since the last save, which comes once a second of play (never while a popup stops the
    # game clock: a popup's half-done step is not saved).
    local held
    held="$(grep "^slime: held at the kill: " "$log" || true)"
    [ -n "$held" ] || return 0
    local play stopped saved missing
    play="$(sed -n 's/.* play time \([0-9.]*\) s, stored.*/\1/p' <<<"$held")"
    stopped="$(sed -n 's/.*clock last stopped at \([0-9.]*\) s.*/\1/p' <<<"$held")"
    saved="$(field play "$after")"
    missing="$(awk -v p="$play" -v s="$saved" 'BEGIN { printf "%.3f", p - s }')"
    if awk -v m="$missing" -v w="$worst_lost" 'BEGIN { exit !(m > w) }'; then worst_lost="$missing"; fi
    if awk -v m="$missing" 'BEGIN { exit !(m < -0.001) }'; then
        nonmonotone=$((nonmonotone + 1))
        echo "the save is newer than the game at the kill: $held / $after"
    elif awk -v m="$missing" -v s="${stopped:--1}" -v v="$saved" 'BEGIN { exit !(m > 1 + 1.0 / 60 + 0.001 && s < v) }'; then
        lost=$((lost + 1))
        echo "more than a second of play lost: $held / $after"
    fi
    return 0
}

# play FOLDER STAGES KILL [EXTRA...]: one self-play run; KILL is "frame N", "wall SECONDS" or
# "none". Leaves its output in $log and its exit code in $code.
play() {
    local dir="$1" stages="$2" kill="$3"
    shift 3
    log="$work/run.log"
    local how="${kill%% *}" at="${kill#* }"
    local args=(--headless --autoplay --stages "$stages" --seed "$((RANDOM % 5 + 1))" --data-dir "$dir" "$@")
    set +e
    case "$how" in
    frame) "$slime" "${args[@]}" --kill-at-frame "$at" >"$log" 2>&1 ;;
    wall)
        "$slime" "${args[@]}" >"$log" 2>&1 &
        local pid=$!
        sleep "$at"
        kill -KILL "$pid" 2>/dev/null
        wait "$pid"
        ;;
    none) "$slime" "${args[@]}" >"$log" 2>&1 ;;
    esac
    code=$?
    set -e
    # A start that could not load the save, or any other fault of the game, is an error line. Self-
    # play's own "not all stages cleared" at the end of a finished run is not one.
    if grep "^\[error\]" "$log" | grep -vq "^\[error\] autoplay: [0-9]* of [0-9]* stages cleared$"; then
        errors=$((errors + 1))
        echo "errors logged: $(grep "^\[error\]" "$log" | head -3)"
    fi
}

cleared() { # cleared FOLDER WORLD STAGE: the saved progress is past world WORLD, stage STAGE
    local now w s
    now="$(progress "$1")"
    [ "$now" != none ] && [ "$now" != corrupt ] || return 1
    w="$(field world "$now")" s="$(field stage "$now")"
    [ "$w" -gt "$2" ] || { [ "$w" -eq "$2" ] && [ "$s" -gt "$3" ]; }
}

# kill_round FOLDER WANT WORLD STAGE FIRST...: up to WANT kills on one save folder, then runs
# without a kill until the saved progress is past WORLD-STAGE. FIRST: the first run's extra flags.
kill_round() {
    local dir="$1" want="$2" world="$3" stage="$4"
    shift 4
    local first=("$@") n=0
    while [ "$n" -lt "$want" ] && ! cleared "$dir" "$world" "$stage"; do
        local before kind
        before="$(progress "$dir")"
        if [ $((RANDOM % 3)) -eq 0 ]; then
            kind="wall $(awk -v r="$RANDOM" 'BEGIN { printf "%.3f", 0.05 + r % 900 / 1000 }')"
        else
            kind="frame $((RANDOM % 1500 + 1))"
        fi
        play "$dir" 3 "$kind" "${first[@]}"
        first=()
        if [ "$code" -eq 137 ]; then
            kills=$((kills + 1))
            n=$((n + 1))
            check_after_kill "$dir" "$before" "$log" "${kind%% *}"
        elif [ "$code" -ne 0 ] && [ "$code" -ne 1 ]; then
            fail "a run exited $code: $(tail -5 "$log")"
        fi
    done
    # The rest of the way with no kill, a stage a run: the stages clear from what was saved.
    local tries=0
    while ! cleared "$dir" "$world" "$stage"; do
        tries=$((tries + 1))
        [ "$tries" -le 4 ] || fail "not cleared past $world-$stage: $(progress "$dir"); $(tail -5 "$log")"
        play "$dir" 1 none "${first[@]}"
        [ "$code" -eq 0 ] || fail "a run to the end exited $code: $(tail -5 "$log")"
        first=()
    done
    rounds=$((rounds + 1))
}

# kill_rounds NAME WANT WORLD STAGE FIRST...: rounds on fresh folders until WANT kills are done.
kill_rounds() {
    local name="$1" want="$2"
    shift 2
    local start="$kills" round=0
    while [ $((kills - start)) -lt "$want" ]; do
        round=$((round + 1))
        kill_round "$work/$name-$round" $((want - (kills - start))) "$@"
    done
}

rounds=0
kill_rounds world1 "${KILLS_WORLD_1:-75}" 1 3
kill_rounds largest "${KILLS_LARGEST:-30}" 4 2 --start-at 4-2

echo "kill_anywhere: kills $kills in $rounds rounds, corrupt $corrupt, lost $lost, non-monotone $nonmonotone, runs with errors $errors" \
    "(worst unsaved play at a frame kill: $worst_lost s)"
[ "$kills" -ge 100 ] || fail "only $kills kills"
[ "$corrupt" -eq 0 ] && [ "$lost" -eq 0 ] && [ "$nonmonotone" -eq 0 ] && [ "$errors" -eq 0 ] || fail "failed"
echo "kill_anywhere: ok"
