#!/bin/sh
# The saved game outlives the program: a first run plays into the save file, a second run with the
# same --save reads back what the first one wrote and shows it; and the player carries it to
# another save with --export-save and --import-save.
# Usage: save_across_runs.sh RIFTLINE WORK_DIR
set -eu
riftline="$1"
save="$2/save_across_runs.sqlite"
rm -f "$save"

# First run: the stage map stores the chosen stage, the team confirmation the team.
"$riftline" --headless --save "$save" --seed 1 --script - <<'SCRIPT'
pref set-int UnlockedStage 3
pref set-int GetGold 12
pref set-text Playernames "นักรบ Mira"
load 4
frames 1
press StageButton3
expect-scene Teamselected
frames 1
press Card2
touch GiftSlot2
touch PanelGift4
press Confirm
expect-scene 5
SCRIPT

test -s "$save" || { echo "save_across_runs: the first run left no save file at $save" >&2; exit 1; }

# Second run: everything is still there, and the scenes read it.
"$riftline" --headless --save "$save" --seed 1 --script - <<'SCRIPT'
expect-pref NumberOfStage 3
expect-pref No1 2
expect-pref GiftNo2 4
expect-pref UnlockedStage 3
expect-pref Playernames "นักรบ Mira"
expect-pref No2 absent
load 4
frames 1
expect StageButton3 GoToTeamSelected.CanGoThisStage true
expect StageButton3 Image.color 255,0,0,255
expect StageButton4 GoToTeamSelected.CanGoThisStage false
load 1
expect GoldText Text.text "12"
SCRIPT

# The save carried: a copy exported, then imported into another save, which is kept aside first.
carried="$2/save_across_runs.carried.save" other="$2/save_across_runs.other.save"
rm -f "$carried" "$other" "$other".*
"$riftline" --save "$save" --export-save "$carried" >/dev/null
printf 'pref set-int GetGold 999\n' | "$riftline" --headless --save "$other" --script -
"$riftline" --save "$other" --import-save "$carried" >"$2/save_across_runs.out"
grep -qF "the save before is kept as \"$other.before-import-" "$2/save_across_runs.out" ||
  { echo "save_across_runs: the import did not say where the save before was kept" >&2; exit 1; }
"$riftline" --headless --save "$other" --seed 1 --script - <<'SCRIPT'
expect-pref GetGold 12
expect-pref Playernames "นักรบ Mira"
expect-pref NumberOfStage 3
SCRIPT
"$riftline" --headless --save "$other".before-import-* --script - <<'SCRIPT'
expect-pref GetGold 999
expect-pref Playernames absent
SCRIPT
rm -f "$save" "$carried" "$other" "$other".* "$2/save_across_runs.out"
