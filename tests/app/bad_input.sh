#!/usr/bin/env bash
# Bad input, each with its clear message, keeping the last good file and going on or stopping as
# the README says: a refused command line (a number flag that is not a number in its range, a
# stage that does not exist) stops at once with exit code 2 and touches no save; a damaged save
# (random bytes, truncated, of a future format version) is kept aside and the backup or a fresh
# start goes on; a read-only data folder and a full file system keep the last good file and play
# on; a saved interrupted stage that does not match its stage is refused once and the stage starts
# afresh; a damaged stage record is refused, once; the game's keys stay out of the log.
# (A save file no one may read: unreadable_save.sh.)
set -euo pipefail
slime="$1"
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
assets="${SLIME_ASSETS_DIR:-$(cd "$here/../../assets" && pwd)}"
export SLIME_ASSETS_DIR="$assets"
save_tool="$here/savefile.py"
work="$(mktemp -d)"
mounted=""
cleanup() {
    [ -z "$mounted" ] || umount "$mounted" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

fail() {
    echo "bad_input: $*"
    exit 1
}
# run CODE ARGS...: one run that must exit with CODE; its output in $out.
run() {
    local want="$1"
    shift
    set +e
    out="$("$@" 2>&1)"
    local code=$?
    set -e
    [ "$code" -eq "$want" ] || fail "exit $code, not $want, from: $* -- $(tail -5 <<<"$out")"
}
expect() { grep -Eq -- "$1" <<<"$out" || fail "expected /$1/ in: $(tail -20 <<<"$out")"; }
errors() { grep -c "^\[error\]" <<<"$out" || true; }
same() { cmp -s "$1" "$2" || fail "$2 changed"; }
boots() { python3 "$save_tool" get "$1/savedata.dat" app.bootCount; }
# saved_at DIR WORLD STAGE: a save folder whose progress stands at WORLD-STAGE, no stage in play.
saved_at() {
    run 0 "$slime" --headless --frames 300 --data-dir "$1"
    python3 "$save_tool" set "$1/savedata.dat" user.stage.world_id i "$2"
    python3 "$save_tool" set "$1/savedata.dat" user.stage.stage_no i "$3"
    python3 "$save_tool" set "$1/savedata.dat" stage.interrupted b false
}

# 1. The command line: every number flag refuses what is not a number in its range, and a stage
#    that does not exist is refused before anything starts.
while IFS='|' read -r args message; do
    [ -n "$args" ] || continue
    read -r -a flags <<<"$args"
    run 2 "$slime" --headless "${flags[@]}" --data-dir "$work/never"
    expect "$message"
    [ ! -e "$work/never" ] || fail "$args created the save folder"
done <<'EOF'
--dt nan|--dt: expected a number from 0.0001 to 0.333333 seconds, got "nan"
--dt inf|--dt: expected a number .*, got "inf"
--dt -0.5|--dt: expected a number
--dt 0|--dt: expected a number
--dt 1e300|--dt: expected a number
--dt 0x1p-4|--dt: expected a number
--frames -1|--frames: expected a whole number 0 or more, got "-1"
--frames nan|--frames: expected a whole number
--frames 1e3|--frames: expected a whole number
--frames 0x10|--frames: expected a whole number
--frames 99999999999999999999|--frames: expected a whole number
--seed -1|--seed: expected a whole number 0 or more
--seed 18446744073709551616|--seed: expected a whole number
--stages -1|--stages: expected a whole number
--stages 3000000000|--stages: expected a whole number
--stage-time-limit nan|--stage-time-limit: expected a number above 0
--stage-time-limit inf|--stage-time-limit: expected a number above 0
--stage-time-limit 0|--stage-time-limit: expected a number above 0
--kill-at-frame -1|--kill-at-frame: expected a whole number 0 or more
--rewarded-ad-at -5|--rewarded-ad-at: expected a whole number -1 or more
--start-at 0-1|--start-at: expected W-S
--start-at 1-x|--start-at: expected W-S
--start-at 99999999999-1|--start-at: expected W-S
--start-at 9-9|--start-at 9-9: there is no world 9 stage 9 in the world table
EOF
echo "bad_input: command line ok"

# 2. Damaged save files: kept aside byte for byte, the backup (or a fresh start) goes on.
good="$work/good"
run 0 "$slime" --headless --frames 30 --data-dir "$good"
run 0 "$slime" --headless --frames 30 --data-dir "$good" # boot count 2 in the file, 1 in the backup
damage() { # damage NAME: a copy of the good folder; prints its path
    rm -rf "$work/$1"
    cp -r "$good" "$work/$1"
    echo "$work/$1"
}
d="$(damage random)"
rm "$d/savedata.dat.bak"
head -c 3000 /dev/urandom >"$d/savedata.dat"
cp "$d/savedata.dat" "$work/random.bytes"
run 0 "$slime" --headless --frames 30 --data-dir "$d"
expect "\"$d/savedata.dat\" failed to load \(.*it will be kept as \"$d/savedata.dat.unreadable\""
expect "boot count: 1"
same "$work/random.bytes" "$d/savedata.dat.unreadable"

d="$(damage truncated)"
head -c "$(($(stat -c %s "$d/savedata.dat") / 2))" "$good/savedata.dat" >"$d/savedata.dat"
cp "$d/savedata.dat" "$work/truncated.bytes"
run 0 "$slime" --headless --frames 30 --data-dir "$d"
expect "\"$d/savedata.dat\" failed to load .*loaded the backup"
expect "boot count: 2"
same "$work/truncated.bytes" "$d/savedata.dat.unreadable"

d="$(damage future)"
python3 "$save_tool" version "$d/savedata.dat" 99
cp "$d/savedata.dat" "$work/future.bytes"
run 0 "$slime" --headless --frames 30 --data-dir "$d"
expect "unsupported format version 99.*loaded the backup"
expect "boot count: 2"
same "$work/future.bytes" "$d/savedata.dat.unreadable"
run 0 "$slime" --headless --frames 30 --data-dir "$d"
expect "boot count: 3"
echo "bad_input: damaged saves ok"

# 3. A data folder the game may not write: play goes on, every save says why it failed, and the
#    file stays as it was. Root writes anyway, so as root the run drops to the user "nobody".
as=()
if [ "$(id -u)" -eq 0 ]; then
    if command -v setpriv >/dev/null && setpriv --reuid=65534 --regid=65534 --clear-groups test -x "$slime"; then
        as=(setpriv --reuid=65534 --regid=65534 --clear-groups)
    fi
fi
if [ "$(id -u)" -ne 0 ] || [ "${#as[@]}" -gt 0 ]; then
    d="$(damage readonly)"
    chmod 755 "$work"
    [ "${#as[@]}" -eq 0 ] || chown -R 65534:65534 "$d"
    chmod 555 "$d"
    cp "$d/savedata.dat" "$work/readonly.before"
    run 0 "${as[@]}" "$slime" --headless --autoplay --frames 300 --data-dir "$d"
    expect "saving \"$d/savedata.dat\" failed.*Permission denied.*the file is unchanged"
    same "$work/readonly.before" "$d/savedata.dat"
    chmod 755 "$d"
    run 0 "${as[@]}" "$slime" --headless --frames 30 --data-dir "$d"
    expect "boot count: 3"
    echo "bad_input: read-only folder ok"
else
    echo "bad_input: read-only folder skipped: running as root and cannot drop to an unprivileged user"
fi

# 4. A full file system (a 200 KB tmpfs, where this runner may mount one): the save that does not
#    fit fails with the reason, the file keeps the last save that fit, play goes on; once there is
#    room again, the next save goes through.
full="$work/full"
mkdir -p "$full"
if mount -t tmpfs -o size=200k tmpfs "$full" 2>/dev/null; then
    mounted="$full"
    d="$full/save"
    run 0 "$slime" --headless --frames 30 --data-dir "$d"
    head -c 400000 /dev/zero >"$full/filler" 2>/dev/null || true
    # Stage 4-2's record is larger than the whole save so far: it cannot be written.
    run 0 "$slime" --headless --autoplay --frames 300 --start-at 4-2 --data-dir "$d"
    expect "saving \"$d/savedata.dat\" failed \(write savedata.dat.tmp: No space left on device\)"
    python3 "$save_tool" check "$d/savedata.dat" || fail "the full file system damaged the save"
    [ "$(boots "$d")" = 2 ] || fail "the last save that fit is gone: boot count $(boots "$d")"
    rm "$full/filler"
    run 0 "$slime" --headless --frames 30 --data-dir "$d"
    expect "boot count: 3"
    [ "$(boots "$d")" = 3 ] || fail "no save once there was room again"
    umount "$full"
    mounted=""
    echo "bad_input: full file system ok"
else
    echo "bad_input: full file system skipped: this runner cannot mount a tmpfs"
fi

# 5. A saved interrupted stage that does not match the stage it is resumed on (the progress moved
#    to stage 1-2 while stage 1-1's floor was stored): refused at the load with one error naming
#    the file and the member, kept aside, and the stage starts afresh; the next start has no error.
d="$work/interrupted"
run 137 "$slime" --headless --autoplay --seed 1 --kill-at-frame 1500 --data-dir "$d"
python3 "$save_tool" get "$d/savedata.dat" stage.interruptedStage >"$work/record.txt"
python3 "$save_tool" set "$d/savedata.dat" user.stage.stage_no i 2
run 0 "$slime" --headless --frames 600 --data-dir "$d"
[ "$(errors)" -eq 1 ] || fail "$(errors) errors: $(grep "^\[error\]" <<<"$out")"
expect "^\[error\] StageInterruptionStore: the interrupted stage stored in \"$d/savedata.dat\" is refused for Stage_1_2: _floorCleanFlags\[0\]\._categoryNum: [0-9]+ tiles stored, the stage's floor area 0 has [0-9]+; the stage starts afresh; the refused record was kept as \"$d/interrupted-stage.json.unreadable\""
expect "stage in play: clean rate 0%"
printf '%s\n' "$(cat "$d/interrupted-stage.json.unreadable")" | cmp -s - "$work/record.txt" ||
    fail "the refused record was not kept as it was"
run 0 "$slime" --headless --frames 600 --data-dir "$d"
[ "$(errors)" -eq 0 ] || fail "the refused record came back: $(grep "^\[error\]" <<<"$out")"
echo "bad_input: mismatched interrupted stage ok"

# 6. A damaged stage record: refused where it is read, once, and the stage is not played (before,
#    one with no floor area cleared by itself, and one naming floor area 9 failed every frame).
broken="$work/assets"
cp -r "$assets" "$broken"
for damage in empty-areas area-9; do
    python3 - "$broken/stages/Stage_1_2.json" "$damage" "$assets/stages/Stage_1_2.json" <<'EOF'
import json, sys
path, how, original = sys.argv[1:4]
record = json.load(open(original))
if how == "empty-areas":
    record["Areas"] = []
else:
    record["Areas"][0]["_areaIndex"] = 9
    for tile in record["Areas"][0]["_dirtyFloorParams"]:
        tile["_areaIndex"] = 9
json.dump(record, open(path, "w"))
EOF
    message="$([ "$damage" = empty-areas ] && echo "0 floor areas, 1 to 5 expected" || echo "area 0: numbered 9")"
    run 2 env SLIME_ASSETS_DIR="$broken" "$slime" --headless --start-at 1-2 --data-dir "$work/never"
    expect "^slime: --start-at 1-2: world 1 stage 2 names the stage Stage_1_2, whose record .* is refused: .*$message"
    d="$work/record-$damage"
    saved_at "$d" 1 2
    run 1 env SLIME_ASSETS_DIR="$broken" "$slime" --headless --autoplay --stages 1 --frames 3000 --data-dir "$d"
    expect "StageCatalogue: stage Stage_1_2: its record .*stages/Stage_1_2.json is refused: .*$message"
    [ "$(errors)" -le 3 ] || fail "$damage: $(errors) errors in 3000 frames"
    [ "$(python3 "$save_tool" get "$d/savedata.dat" user.stage.stage_no)" = 2 ] || fail "$damage: the stage was cleared"
done
echo "bad_input: damaged stage records ok"

# 7. Saved progress the game cannot play: past world 1 (the town, still a placeholder) and a world
#    that does not exist. Each fault is logged where it arises, once, not on every frame after.
d="$work/past-world-1"
saved_at "$d" 1 4
python3 "$save_tool" set "$d/savedata.dat" user.playmode.mode i 1
run 0 "$slime" --headless --autoplay --frames 6000 --data-dir "$d"
[ "$(errors)" -eq 0 ] || fail "past world 1: $(errors) errors: $(grep "^\[error\]" <<<"$out" | sort | uniq -c)"
d="$work/no-world"
saved_at "$d" 9 1
run 0 "$slime" --headless --autoplay --frames 6000 --data-dir "$d"
expect "^\[error\] WorldMaster: no row matches world 9 stage 1"
[ "$(errors)" -le 2 ] || fail "world 9: $(errors) errors: $(grep "^\[error\]" <<<"$out" | sort | uniq -c)"
echo "bad_input: unplayable progress ok"

# 8. With every SDK's most verbose logging on, no key or token of the project settings is logged.
settings="$work/settings-assets"
cp -r "$assets" "$settings"
secrets="$(python3 - "$settings/settings/project_settings.json" <<'EOF'
import json, sys
path = sys.argv[1]
s = json.load(open(path))
s["adsSdkVerboseLogging"] = True
s["installAttributionDebug"] = True
s["attributionLogLevel"] = 0
json.dump(s, open(path, "w"))
values = [s["adsSdkKey"], s["attributionAppToken"], s["installAttributionSdkKey"]]
values += [pair["Value"] for pair in s["attributionEventTokens"]["_kvpList"]]
print("\n".join(v for v in values if v))
EOF
)"
run 0 env SLIME_ASSETS_DIR="$settings" "$slime" --headless --autoplay --frames 1200 --log-level trace \
    --data-dir "$work/verbose"
expect "\[Ads\] SetSdkKey\("
while read -r secret; do
    ! grep -qF -- "$secret" <<<"$out" || fail "the log shows a key or token: $(grep -F -- "$secret" <<<"$out" | head -1)"
done <<<"$secrets"
echo "bad_input: keys stay out of the log"
echo "bad_input: ok"
