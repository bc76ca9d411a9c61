#!/usr/bin/env bash
# Two headless runs share one save dir: the first starts from a saved game on
# floor 2 with the tutorial done and saves on quit; the second must load it.
set -euo pipefail
exe="$1"
dir="$(mktemp -d)"
trap 'rm -rf "$dir"' EXIT
python3 - "$dir" <<'PY'
import json, sys
save = {"Setting": {}, "Currency": {"Coin": 120}, "State": {"ActiveLevel": 2, "Level": 2},
        "Inventory": {}, "Collectable": {}, "Unlock": {"TutorialStep": [0, 1, 2, 3, 4]},
        "Interactions": {}, "Supplies": {}, "PlayerLevel": 0}
json.dump({"DataSave": json.dumps(save, separators=(",", ":"))}, open(sys.argv[1] + "/prefs.json", "w"))
PY
"$exe" --headless --frames 300 --save-dir "$dir" 2> "$dir/run1.log"
grep -q '"Coin\\":120' "$dir/prefs.json" || { echo "first run did not save the game"; cat "$dir/prefs.json"; exit 1; }
"$exe" --headless --frames 300 --save-dir "$dir" 2> "$dir/run2.log"
grep -q "Level Loaded Active: 2 max: 2" "$dir/run2.log" || { echo "second run did not load the saved level"; cat "$dir/run2.log"; exit 1; }
# A torn save is set aside and a fresh game starts.
printf '{"DataSave": "{\\"Currency\\":{\\"Coin\\":12' > "$dir/prefs.json"
"$exe" --headless --frames 60 --save-dir "$dir" 2> "$dir/run3.log"
grep -q "Level Loaded Active: 1 max: 1" "$dir/run3.log" || { echo "a broken save did not start a fresh game"; cat "$dir/run3.log"; exit 1; }
ls "$dir" | grep -q corrupt || { echo "the broken save was not kept aside"; ls "$dir"; exit 1; }
echo "save round trip: ok"
