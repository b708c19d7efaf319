#!/bin/sh
# The program itself on bad input: a bad argument or script line ends the run with status 2 and
# one message naming the argument, or the script's line and what was expected; it never crashes.
# Usage: bad_input.sh RIFTLINE WORK_DIR
set -u
riftline="$1"
work="$2/bad_input"
mkdir -p "$work"
failures=0

# check STATUS MESSAGE SCRIPT ARG... : runs riftline ARG... with SCRIPT on standard input.
check() {
  want_status="$1" want="$2" script="$3"
  shift 3
  printf '%s' "$script" | "$riftline" "$@" >"$work/out" 2>"$work/err"
  status=$?
  if [ "$status" -ne "$want_status" ] || { [ -n "$want" ] && ! grep -qF -- "$want" "$work/err"; }; then
    echo "bad_input: riftline $* gave status $status (expected $want_status) and:" >&2
    sed 's/^/    /' "$work/err" >&2
    echo "  expected a message with: $want" >&2
    failures=$((failures + 1))
  fi
}

check 2 'riftline: unknown argument "--fast"' '' --fast
check 2 'riftline: --seed expects a whole number, 0 or more, got "x"' '' --seed x
check 2 'riftline: --frames expects a whole number of frames, 0 or more, got "-1"' '' --frames -1
check 2 'riftline: --save expects a save file path or :memory:' '' --save
check 2 'riftline: --scene expects a scene index or name of the catalogue, got "Nowhere"' '' \
  --headless --save :memory: --scene Nowhere --frames 1
check 2 'riftline: --script expects a readable script file, got "'"$work"'/none.txt"' '' \
  --save :memory: --script "$work/none.txt"
check 2 'riftline: --script expects a readable script file, got "'"$work"'"' '' --save :memory: --script "$work"
check 2 'riftline: --log expects a writable file path' '' --save :memory: --log "$work/no/such/dir/log" --frames 1

# Script lines: checked before anything runs, or when the line runs and names something absent.
check 2 '<stdin>:2: expected a command (' 'frames 1
fly away
' --save :memory: --seed 1 --script -
check 2 '<stdin>:3: expected a whole number of frames (0 or more), got "many"' '# title

frames many
' --save :memory: --seed 1 --script -
check 2 '<stdin>:1: expected a closing quote for the quote opened at column 5' 'get "Hero Text.text
' --save :memory: --seed 1 --script -
check 2 '<stdin>:2: expected ' 'frames 1
press NoSuchObject
' --save :memory: --seed 1 --script -
check 2 '<stdin>:1: expected ' 'load NoSuchScene
' --save :memory: --seed 1 --script -
# A line of raw bytes that are no text at all.
check 2 '<stdin>:1: expected a command (' "$(printf '\001\377\376 \033[0m')" --save :memory: --seed 1 --script -

# A save name SQLite would read as a URI, and outputs that would empty the save or an input.
check 2 'riftline: --save expects a plain file path, got the URI "file:'"$work"'/other.db?mode=rwc"' '' \
  --headless --save "file:$work/other.db?mode=rwc" --frames 1
save="$work/kept.save"
printf 'pref set-int UnlockedStage 4\n' | "$riftline" --headless --save "$save" --script - 2>"$work/err" ||
  { echo "bad_input: could not make $save" >&2; failures=$((failures + 1)); }
check 2 'riftline: --log expects a file other than the saved game, but "'"$save"'" is "'"$save"'"' '' \
  --headless --save "$save" --log "$save" --frames 1
check 2 'riftline: --record expects a file other than the saved game, but "'"$save-wal"'" is' '' \
  --headless --save "$save" --record "$save-wal" --frames 1
check 2 'riftline: --log expects a file other than the saved game, but "'"$work/./kept.save"'" is' '' \
  --headless --save "$save" --log "$work/./kept.save" --frames 1
check 2 'riftline: --log and --record expect two different files, but both are "'"$work/out.txt"'"' '' \
  --headless --save :memory: --log "$work/out.txt" --record "$work/out.txt" --frames 1
printf 'frames 1\n' >"$work/s.txt"
check 2 'riftline: --record expects a file other than the --script file, but both are "'"$work/s.txt"'"' '' \
  --save :memory: --record "$work/s.txt" --script "$work/s.txt"
check 2 '<stdin>:1: screenshot expects a file other than the saved game, but "'"$save"'" is "'"$save"'"' \
  "screenshot $save
" --headless --save "$save" --script -
check 0 '' 'expect-pref UnlockedStage 4
' --headless --save "$save" --script -

# Carrying a save: an export onto the save's own files, an import of something not a save, and
# either with another run's options.
check 2 'riftline: --export-save expects a file other than the saved game, but "'"$save-wal"'" is' '' \
  --save "$save" --export-save "$save-wal"
printf 'UnlockedStage=6\n' >"$work/not-a-save.txt"
check 2 'riftline: --import-save refused "'"$work/not-a-save.txt"'": it is not a Riftline save (not a database at all)' '' \
  --save "$save" --import-save "$work/not-a-save.txt"
check 2 'riftline: --script cannot be combined with --export-save; expected --export-save with --save alone' '' \
  --save "$save" --export-save "$work/copy.save" --script "$work/s.txt"
check 0 '' 'expect-pref UnlockedStage 4
' --headless --save "$save" --script -

# Outputs that cannot be written: an error with a message and status 2, never success.
if [ -w /dev/full ]; then
  check 2 'riftline: --log "/dev/full" could not be written (No space left on device)' 'load 10
frames 1
type "A"
frames 1
press OkButton
' --save :memory: --log /dev/full --script -
  check 2 'riftline: --record expects a writable file path, got "/dev/full"' '' --save :memory: --record /dev/full --frames 1
  check 2 '<stdin>:2: expected a writable PNG path for screenshot, but "/dev/full" failed: No space left on device' \
    'frames 1
screenshot /dev/full
' --save :memory: --script -
fi

# Assets that are not plain files (a FIFO where the interface texts, a story text and every
# picture should be): each is refused with a message, and the game starts and draws without them
# instead of waiting for ever for a writer.
assets_dir="$(cd "$(dirname "$0")/../../assets" && pwd)"
cp -r "$assets_dir" "$work/fifo-assets"
for f in "$work/fifo-assets/text/ui.en.txt" "$work/fifo-assets/text/story_1.txt" "$work"/fifo-assets/art/*.svg; do
  rm "$f" && mkfifo "$f"
done
printf 'frames 5\nscreenshot %s\n' "$work/fifo.png" |
  RIFTLINE_ASSETS="$work/fifo-assets" timeout 120 "$riftline" --headless --save :memory: --script - \
    >"$work/out" 2>"$work/err"
status=$?
if [ "$status" -ne 0 ] || ! grep -qF 'ui.en.txt (it is not a plain file)' "$work/err" ||
  ! grep -qF 'cannot be read (it is not a plain file): drawn as a placeholder' "$work/err"; then
  echo "bad_input: assets that are FIFOs gave status $status and:" >&2
  head -c 2000 "$work/err" | sed 's/^/    /' >&2
  failures=$((failures + 1))
fi

# Standard output on a full device: what the run prints does not arrive, and the run says so.
if [ -w /dev/full ]; then
  printf 'pref set-int GetGold 5\npref get GetGold\n' >"$work/pref.txt"
  for args in "--help" "--headless --save :memory: --script $work/pref.txt" \
    "--headless --save :memory: --frames 1 --hash" "--balance --runs 1 --stages 1 --out $work/chart"; do
    # shellcheck disable=SC2086
    "$riftline" $args >/dev/full 2>"$work/err"
    status=$?
    if [ "$status" -ne 2 ] || ! grep -qF 'riftline: standard output could not be written' "$work/err"; then
      echo "bad_input: riftline $args >/dev/full gave status $status and:" >&2
      tail -3 "$work/err" | sed 's/^/    /' >&2
      failures=$((failures + 1))
    fi
  done
fi

# Inputs without end or with a line no real script has: refused with a message.
check 2 'riftline: --script expects a readable script file of at most 64 MB, but "/dev/zero" is longer' '' \
  --save :memory: --script /dev/zero
# A script just under the bound, millions of lines, its last one bad: reported with its line,
# within a memory far smaller than the commands would take if all were kept at once (where the
# build can run under such a limit at all: a sanitizer's reservations cannot).
yes 'frames 0' | head -n 6900000 >"$work/big.txt"
echo 'fly away' >>"$work/big.txt"
if (ulimit -v 800000 && "$riftline" --help >/dev/null 2>&1); then
  (ulimit -v 800000 && "$riftline" --headless --save :memory: --script "$work/big.txt" >"$work/out" 2>"$work/err")
  status=$?
  if [ "$status" -ne 2 ] || ! grep -qF "$work/big.txt:6900001: expected a command" "$work/err"; then
    echo "bad_input: a 62 MB script with a bad last line gave status $status in 800 MB and:" >&2
    tail -c 600 "$work/err" | sed 's/^/    /' >&2
    failures=$((failures + 1))
  fi
fi
rm -f "$work/big.txt"
head -c 2000000 /dev/zero | tr '\0' 'x' >"$work/long.txt"
check 2 "$work/long.txt:1: expected a line of at most 1024 KB, got one of 2000000 bytes" '' \
  --save :memory: --script "$work/long.txt"

rm -rf "$work"
[ "$failures" -eq 0 ]
