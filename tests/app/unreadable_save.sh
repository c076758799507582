#!/usr/bin/env bash
# A save the game cannot read at start-up is never overwritten: across two runs its bytes stay,
# under savedata.dat.unreadable, and the log says so; the runs after it count boots again from
# the backup when there is a good one. Unreadable for real, also as root: a folder named
# savedata.dat (reading it fails with "Is a directory"); and a file no one may read, where the
# run can drop to a user for whom permissions count.
set -euo pipefail
slime="$1"
export SLIME_ASSETS_DIR="${SLIME_ASSETS_DIR:-$(cd "$(dirname "${BASH_SOURCE[0]}")/../../assets" && pwd)}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# run DIR [PREFIX...]: one short headless run on the save folder DIR; its output in $out.
run() {
    local dir="$1"
    shift
    out="$("$@" "$slime" --headless --frames 30 --data-dir "$dir" 2>&1)" || { echo "run failed: $out"; exit 1; }
}
expect() { grep -Eq -- "$1" <<<"$out" || { echo "expected /$1/ in: $out"; exit 1; }; }
same() { cmp -s "$1" "$2" || { echo "$1 changed"; exit 1; }; }

# 1. savedata.dat is a folder holding bytes, and there is no backup.
d="$work/folder"
mkdir -p "$d/savedata.dat"
head -c 4096 /dev/urandom >"$work/precious"
cp "$work/precious" "$d/savedata.dat/inside"
run "$d"
expect "savedata.dat.*could not be read.*Is a directory"
expect "\"$d/savedata.dat\", which could not be loaded, was kept as \"$d/savedata.dat.unreadable\""
expect "boot count: 1"
run "$d"
expect "boot count: 2"
expect "^slime: 30 frames, [0-9.]+ s simulated, 0 errors, 0 warnings$"
same "$work/precious" "$d/savedata.dat.unreadable/inside"

# 2. The same beside a good backup: the backup loads, stays the backup, and boots count on.
d="$work/backup"
mkdir -p "$d"
run "$d"
run "$d" # boot count 2 in savedata.dat, 1 in its backup
cp "$d/savedata.dat.bak" "$work/backup-before"
mv "$d/savedata.dat" "$work/main-before"
mkdir "$d/savedata.dat"
cp "$work/main-before" "$d/savedata.dat/inside"
run "$d"
expect "loaded the backup"
expect "kept as \"$d/savedata.dat.unreadable\""
expect "boot count: 2"
same "$work/backup-before" "$d/savedata.dat.bak"
run "$d"
expect "boot count: 3"
same "$work/main-before" "$d/savedata.dat.unreadable/inside"

# 3. A save file and backup no one may read (chmod 000). Root reads them anyway, so as root the
#    runs drop to the unprivileged user "nobody".
as=()
if [ "$(id -u)" -eq 0 ]; then
    if command -v setpriv >/dev/null && setpriv --reuid=65534 --regid=65534 --clear-groups test -x "$slime"; then
        as=(setpriv --reuid=65534 --regid=65534 --clear-groups)
    else
        echo "unreadable_save: case 3 skipped: running as root and cannot drop to an unprivileged user"
        echo "unreadable_save: ok"
        exit 0
    fi
fi
d="$work/denied"
mkdir -p "$d"
if [ "${#as[@]}" -gt 0 ]; then
    chmod 755 "$work"
    chown 65534:65534 "$d"
fi
run "$d" "${as[@]}"
run "$d" "${as[@]}"
cp "$d/savedata.dat" "$work/denied-main"
cp "$d/savedata.dat.bak" "$work/denied-bak"
chmod 000 "$d/savedata.dat" "$d/savedata.dat.bak"
run "$d" "${as[@]}"
expect "Permission denied"
expect "boot count: 1"
first="$out"
run "$d" "${as[@]}"
expect "boot count: 2"
out="$first$out" # each goes aside at the save that would replace it, in this run or the next
expect "kept as \"$d/savedata.dat.unreadable\""
expect "kept as \"$d/savedata.dat.bak.unreadable\""
chmod 600 "$d/savedata.dat.unreadable" "$d/savedata.dat.bak.unreadable"
same "$work/denied-main" "$d/savedata.dat.unreadable"
same "$work/denied-bak" "$d/savedata.dat.bak.unreadable"
echo "unreadable_save: ok"
