#!/usr/bin/env bash
# Two minutes of autoplay on the first floor from a game whose tutorial is
# done (so it may be saved): the summary must show goods stocked, the saved
# game must hold them, and loading that save and quitting again must store
# the same document (only the offline-earnings clocks move on). A second
# session with the same seed plays exactly the same.
set -euo pipefail
exe="$1"
dir="$(mktemp -d)"
again="$(mktemp -d)"
fresh="$(mktemp -d)"
trap 'rm -rf "$dir" "$again" "$fresh"' EXIT
for d in "$dir" "$again"; do
python3 - "$d" <<'PY'
import json, sys
save = {"Unlock": {"TutorialStep": [0, 1, 2, 3, 4]}}
json.dump({"DataSave": json.dumps(save, separators=(",", ":"))}, open(sys.argv[1] + "/prefs.json", "w"))
PY
done
"$exe" --headless --autoplay --trace --minutes 2 --seed 1 --save-dir "$dir" --report "$dir/report.json" \
  > "$dir/run1.out" 2> "$dir/run1.log"
grep -v "^trace: " "$dir/run1.out"
grep -q "^minute 2: " "$dir/run1.out" || { echo "no progress line for the second minute"; exit 1; }
summary="$(grep "^autoplay summary: " "$dir/run1.out")" || { echo "no autoplay summary"; cat "$dir/run1.log"; exit 1; }
stocked="$(sed -n 's/.*items stocked \([0-9]*\).*/\1/p' <<< "$summary")"
[ "${stocked:-0}" -gt 0 ] || { echo "the autopilot stocked nothing"; exit 1; }
tiles="$(sed -n 's/.*tiles bought \([0-9]*\).*/\1/p' <<< "$summary")"
[ "${tiles:-0}" -gt 0 ] || { echo "the autopilot bought no tile (the money stack pays for the first)"; exit 1; }
served="$(sed -n 's/.*customers served \([0-9]*\).*/\1/p' <<< "$summary")"
[ "${served:-0}" -gt 0 ] || { echo "no customer was served"; exit 1; }
earned="$(sed -n 's/.*coins earned \([0-9]*\).*/\1/p' <<< "$summary")"
[ "${earned:-0}" -gt 0 ] || { echo "no coins were earned from sales"; exit 1; }
grep -q "autoplay: the autopilot steers" "$dir/run1.log" || { echo "the autopilot never took the player"; exit 1; }
cp "$dir/prefs.json" "$dir/after_play.json"

# The JSON report carries the summary's tallies and one row per simulated minute.
python3 - "$dir/report.json" "$summary" <<'PY'
import json, re, sys
report, summary = json.load(open(sys.argv[1])), sys.argv[2]
for field, words in [("coins_earned", "coins earned"), ("customers_served", "customers served"),
                     ("tiles_bought", "tiles bought"), ("tutorial_steps_completed", "tutorial steps"),
                     ("items_stocked", "items stocked"), ("items_picked_up", "items picked up"),
                     ("products_sewn", "products sewn"), ("products_stocked", "products stocked")]:
    said = int(re.search(words + r" (\d+)", summary).group(1))
    if report.get(field) != said:
        sys.exit(f"report {field} = {report.get(field)!r}, the summary says {said}")
rows = report["minutes"]
if [r["minute"] for r in rows] != [1, 2] or report["frames"] != 7200 or report["seed"] != 1:
    sys.exit(f"report series or run fields are off: {report}")
for field in ("simulated_seconds", "wall_seconds", "coins", "customers_spawned", "items_sold", "staff_hired",
              "level_id", "peak_rss_kb", "live_objects", "readers_served", "arcade_coins_paid"):
    if field not in report:
        sys.exit(f"report has no {field}")
if report["live_objects"] <= 0 or any(r.get("live_objects", 0) <= 0 for r in rows):
    sys.exit("the report counts no live objects")
if report["customers_spawned"] <= 0 or report["items_sold"] < report["customers_served"]:
    sys.exit(f"customers spawned {report['customers_spawned']}, items sold {report['items_sold']}")
if rows[-1]["items_stocked"] != report["items_stocked"]:
    sys.exit("the last minute's row disagrees with the totals")
PY

# A report that cannot be written stops the run before it starts.
if "$exe" --headless --autoplay --minutes 1 --save-dir "$again" --report "$dir/no/such/dir/r.json" 2> "$dir/bad.log"; then
  echo "a report into a missing folder was accepted"; exit 1
elif [ $? -ne 2 ] || ! grep -q "cannot write" "$dir/bad.log"; then
  echo "a bad report path must fail with exit 2 and say why"; cat "$dir/bad.log"; exit 1
fi

# A new player (empty save dir): the autopilot follows the tutorial through all
# five steps, buys tile 2 on the way, and the chain's end lets the game be saved.
"$exe" --headless --autoplay --minutes 1 --seed 1 --save-dir "$fresh" --report "$fresh/report.json" \
  > "$fresh/run.out" 2> "$fresh/run.log"
grep "^autoplay first minute: " "$fresh/run.out" || { echo "no first-minute line"; exit 1; }
python3 - "$fresh/report.json" "$fresh/prefs.json" <<'PY'
import json, sys
report = json.load(open(sys.argv[1]))
if report["tutorial_steps_completed"] != 5:
    sys.exit(f"a fresh game finished {report['tutorial_steps_completed']} of 5 tutorial steps")
first, done = report["first_tile_seconds"], report["tutorial_done_seconds"]
if not 0 < first <= 30:
    sys.exit(f"the first tile took {first} s (a new player buys it within 30 s)")
if not first < done <= 90:
    sys.exit(f"the chain ended at {done} s, the first tile at {first} s")
save = json.loads(json.load(open(sys.argv[2]))["DataSave"])
if save.get("Unlock", {}).get("TutorialStep") != [0, 1, 2, 3, 4] or 2 not in save["Unlock"].get("ExpendTile", []):
    sys.exit(f"the fresh game's save lacks the chain or tile 2: {save.get('Unlock')}")
print(f"fresh game: first tile at {first:.1f} s, tutorial done at {done:.1f} s")
PY

# The same seed from the same save: the same walk (traced every second), the same tallies.
"$exe" --headless --autoplay --trace --minutes 2 --seed 1 --save-dir "$again" > "$again/run1.out" 2> "$again/run1.log"
strip_clock() { sed 's/[0-9.]* frames per wall second//g; s/[0-9.]*x real time//g; s/ in [0-9.]* s,/,/' "$1"; }
diff <(strip_clock "$dir/run1.out") <(strip_clock "$again/run1.out") || { echo "the same seed played differently"; exit 1; }

# Load the saved game, play two seconds untouched and quit: the same game is stored again.
"$exe" --headless --frames 120 --save-dir "$dir" > "$dir/run2.out" 2> "$dir/run2.log"
grep -q "Level Loaded Active: 1" "$dir/run2.log" || { echo "the second run did not load the level"; cat "$dir/run2.log"; exit 1; }
python3 - "$dir/after_play.json" "$dir/prefs.json" "$dir/report.json" <<'PY'
import json, sys
def load(path):
    outer = json.load(open(path))
    return json.loads(outer["DataSave"])
first, second = load(sys.argv[1]), load(sys.argv[2])
# The play itself was saved: the tile she bought, the coins she holds from
# sales, and the shelves' own records (lists of items; tiles and desks keep
# an object of their own).
shirts = sum(item["Id"] == 3 for key, record in first["Interactions"].items()
             if isinstance(json.loads(record), list) for item in json.loads(record))
if 2 not in first.get("Unlock", {}).get("ExpendTile", []):
    sys.exit("the saved game does not hold the tile bought in play")
# She may just have spent every coin on a tile: the save holds what she held at the end.
held = json.load(open(sys.argv[3]))["coins"]
if first.get("Currency", {}).get("Coin", 0) != held:
    sys.exit(f"the saved game holds {first.get('Currency', {}).get('Coin', 0)} coins, she held {held}")
if not any(key.startswith("1D_shop_shirtshelf") for key in first["Interactions"]):
    sys.exit("the saved game holds no shelf records")
# Offline earnings remember when the game was left: wall-clock seconds, later on the second run.
clocks = lambda doc: doc.get("Collectable", {}).get("OfflineData", {})
a, b = clocks(first), clocks(second)
if a.keys() != b.keys() or any(b[k] < a[k] for k in a):
    sys.exit(f"offline clocks differ: {a} then {b}")
for doc in (first, second):
    doc.get("Collectable", {}).pop("OfflineData", None)
if first != second:
    for key in sorted(set(first) | set(second)):
        if first.get(key) != second.get(key):
            print(f"{key}: {first.get(key)!r} -> {second.get(key)!r}")
    sys.exit("the saved game did not load back identically")
print(f"autoplay session: ok ({shirts} shirts on the shelves)")
PY
