#!/bin/sh
# Two copies of the program on one save, the second started while the first holds it open: the
# second says so and plays from memory, the first one's every change reaches the file, and the
# second one's none.
# Usage: two_copies.sh RIFTLINE WORK_DIR
set -u
riftline="$1"
work="$2/two_copies"
rm -rf "$work"
mkdir -p "$work"
save="$work/riftline.save"
fail() {
  echo "two_copies: $*" >&2
  [ -f "$work/first.err" ] && sed 's/^/    first: /' "$work/first.err" >&2
  [ -f "$work/second.err" ] && sed 's/^/    second: /' "$work/second.err" >&2
  exit 1
}

printf 'pref set-int Before 1\n' | "$riftline" --headless --save "$save" --script - 2>"$work/first.err" ||
  fail "could not make the save"

# The first copy opens the save, then waits for its script: it reads standard input to the end
# before it runs, and the pipe's writer stays open until the second copy is done.
mkfifo "$work/script"
"$riftline" --headless --save "$save" --script - <"$work/script" >"$work/first.out" 2>"$work/first.err" &
first=$!
exec 3>"$work/script"
tries=0
until [ -e "$save-wal" ]; do
  tries=$((tries + 1))
  [ "$tries" -lt 600 ] || fail "the first copy did not open the save"
  sleep 0.05
done

"$riftline" --headless --save "$save" --script - >"$work/second.out" 2>"$work/second.err" <<SCRIPT
expect-pref Before 1
frames 1
expect SaveNotice GameObject.active true
screenshot $work/notice.png
pref set-int Second 2
expect-pref Second 2
SCRIPT
[ $? -eq 0 ] || fail "the second copy failed"
grep -qF "the saved game \"$save\" is in use by another copy of Riftline; this run keeps its progress in memory only, starting from what the file holds" "$work/second.err" ||
  fail "the second copy did not say the save is in use"

i=0
while [ "$i" -lt 300 ]; do
  echo "pref set-int First$i $i" >&3
  i=$((i + 1))
done
exec 3>&-
wait "$first" || fail "the first copy failed"

{
  i=0
  while [ "$i" -lt 300 ]; do
    echo "expect-pref First$i $i"
    i=$((i + 1))
  done
  echo "expect-pref Second absent"
} | "$riftline" --headless --save "$save" --script - 2>"$work/third.err" || {
  sed 's/^/    third: /' "$work/third.err" >&2
  fail "the save does not hold exactly the first copy's changes"
}
[ ! -s "$work/third.err" ] || fail "the third run warned: $(cat "$work/third.err")"
rm -rf "$work"
