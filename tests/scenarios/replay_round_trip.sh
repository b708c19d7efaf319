#!/bin/sh
# A run recorded with --record replays with --replay to the same state hash, and re-recording the
# replay writes the same file. A file of another version, or with a bad line, is refused with
# status 2 and a message naming it.
# Usage: replay_round_trip.sh RIFTLINE WORK_DIR SCRIPT
set -eu
riftline="$1"
dir="$2/replay_round_trip"
script="$3"
rm -rf "$dir"
mkdir -p "$dir"

"$riftline" --headless --save :memory: --seed 4 --script "$script" --record "$dir/run.replay" --hash \
    >"$dir/run.out" 2>/dev/null
"$riftline" --replay "$dir/run.replay" --save :memory: --hash --record "$dir/again.replay" \
    >"$dir/replay.out" 2>/dev/null
recorded=$(grep '^hash = ' "$dir/run.out" | tail -n 1)
replayed=$(grep '^hash = ' "$dir/replay.out")
[ -n "$recorded" ] || { echo "replay_round_trip: the recorded run printed no hash" >&2; exit 1; }
[ "$recorded" = "$replayed" ] || { echo "replay_round_trip: recorded $recorded, replayed $replayed" >&2; exit 1; }
cmp "$dir/run.replay" "$dir/again.replay" || { echo "replay_round_trip: the re-recording differs" >&2; exit 1; }

# Refused: another version, a bad line. Status 2, the file and line in the message.
refused() {
    want="$1"
    shift
    set +e
    "$riftline" "$@" >/dev/null 2>"$dir/err"
    status=$?
    set -e
    [ "$status" = 2 ] || { echo "replay_round_trip: $* gave status $status, expected 2" >&2; exit 1; }
    grep -qF -e "$want" "$dir/err" || { echo "replay_round_trip: expected \"$want\", got: $(cat "$dir/err")" >&2; exit 1; }
}
sed '1s/version [^ ]*/version 0.0.1/' "$dir/run.replay" >"$dir/old.replay"
refused "was recorded by Riftline 0.0.1 and this is Riftline" --replay "$dir/old.replay" --save :memory:
sed '3s/.*/12 press PauseButton/' "$dir/run.replay" >"$dir/bad.replay"
refused "bad.replay:3: expected FRAME press \"NAME\" ORDINAL (1 word after press)" --replay "$dir/bad.replay" --save :memory:
refused "--seed cannot be combined with --replay" --replay "$dir/run.replay" --seed 3
echo "replay_round_trip: $recorded"
