#!/usr/bin/env bash
# The game against hostile save folders and content: a second copy on one
# save folder, a link planted at the temporary name, over-deep and
# out-of-range saves, and content missing a scene the game loads.
set -euo pipefail
exe="$1"
dir="$(mktemp -d)"
trap 'rm -rf "$dir"' EXIT
fail() { echo "$1"; shift; for f in "$@"; do echo "--- $f"; cat "$f"; done; exit 1; }

# A second copy on a save folder that another holds says so and exits 2.
mkdir "$dir/held"
set +e
flock "$dir/held" "$exe" --headless --frames 10 --save-dir "$dir/held" 2> "$dir/held.log"
status=$?
set -e
[ "$status" -eq 2 ] || fail "a second copy on a held save folder exited $status, not 2" "$dir/held.log"
grep -q "another copy of the game is running on this save folder" "$dir/held.log" \
  || fail "the second copy did not say why it stopped" "$dir/held.log"
[ ! -e "$dir/held/prefs.json" ] || fail "the second copy wrote a save"

# A dangling link at the old temporary name never carries the save outside the folder.
mkdir "$dir/linked"
ln -s "$dir/outside.json" "$dir/linked/prefs.json.tmp"
"$exe" --headless --frames 60 --save-dir "$dir/linked" 2> "$dir/linked.log" || fail "the run with a planted link failed" "$dir/linked.log"
[ ! -e "$dir/outside.json" ] || fail "the save was written through the link"

# Saves the game cannot hold are set aside whole; a fresh game starts and never saves them back.
python3 - "$dir" <<'PY'
import json, os, sys
root = sys.argv[1]
def save(name, text):
    os.makedirs(os.path.join(root, name))
    with open(os.path.join(root, name, "prefs.json"), "w") as f:
        f.write(text)
base = {"Setting": {}, "Currency": {"Coin": 18446744073709551516}, "State": {}, "Inventory": {},
        "Collectable": {}, "Unlock": {"TutorialStep": [0, 1, 2, 3, 4]}, "Interactions": {}, "Supplies": {},
        "PlayerLevel": 0}
save("huge", json.dumps({"DataSave": json.dumps(base, separators=(",", ":"))}))
save("deep", '{"Look": ' + "[" * 100000 + "]" * 100000 + ', "DataSave": "{}"}')
PY
"$exe" --headless --frames 60 --save-dir "$dir/huge" 2> "$dir/huge.log" || fail "the run on a huge balance failed" "$dir/huge.log"
grep -q "Coin is not a 32-bit integer (18446744073709551516 is out of range)" "$dir/huge.log" \
  || fail "the out-of-range balance was not reported" "$dir/huge.log"
grep -q -- '-100' "$dir/huge/prefs.json" && fail "the balance came back wrapped" "$dir/huge/prefs.json"
grep -q '18446744073709551516' "$dir/huge/prefs.json" || fail "the unreadable save was not kept aside" "$dir/huge/prefs.json"
"$exe" --headless --frames 60 --save-dir "$dir/deep" 2> "$dir/deep.log" || fail "the run on an over-deep save failed" "$dir/deep.log"
grep -q 'prefs.json is not valid JSON (\$.Look\[0\].*nested deeper than 64 levels)' "$dir/deep.log" \
  || fail "the over-deep save was not reported with its path and depth" "$dir/deep.log"
ls "$dir/deep" | grep -q 'prefs.json.corrupt-1' || fail "the over-deep save was not kept aside" "$dir/deep.log"

# Content without a scene the game loads: exit 1 naming the file, not an empty world.
for scene in ShopFloor Startup; do
  rm -rf "$dir/assets"
  mkdir -p "$dir/assets"
  cp -r "$(dirname "$0")/../../assets/Resources" "$dir/assets/"
  rm "$dir/assets/Resources/Scenes/$scene.json"
  set +e
  "$exe" --headless --frames 10 --assets "$dir/assets" --save-dir "$dir/noscene" 2> "$dir/noscene.log"
  status=$?
  set -e
  [ "$status" -eq 1 ] || fail "a missing $scene scene exited $status, not 1" "$dir/noscene.log"
  grep -q "cannot start: Configurations/LevelCollection.json: .*Scenes/$scene.json" "$dir/noscene.log" \
    || fail "the missing $scene scene was not named" "$dir/noscene.log"
done
echo "hostile saves: ok"
