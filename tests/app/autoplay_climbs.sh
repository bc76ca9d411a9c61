#!/usr/bin/env bash
# An hour of autoplay from a new game: the autopilot buys out the shop floor,
# climbs to the atelier and then to the rooftop (max_level 3), earns coins on
# every floor, and the report's per-minute rows say which floor each minute
# was played on.
set -euo pipefail
exe="$1"
dir="$(mktemp -d)"
trap 'rm -rf "$dir"' EXIT
"$exe" --headless --autoplay --minutes 60 --seed 1 --save-dir "$dir" --report "$dir/report.json" > "$dir/run.out" 2> "$dir/run.log"
python3 - "$dir/report.json" <<'PY'
import json, sys
r = json.load(open(sys.argv[1]))
assert r["max_level"] == 3, f"max_level {r['max_level']}"
for level in ("1", "2", "3"):
    floor = r["levels"].get(level)
    assert floor, f"level {level} was never played"
    assert floor["coins_earned"] > 0, f"no coins earned on level {level}"
    assert floor["seconds"] > 0 and floor["tiles_bought"] > 0, f"level {level}: {floor}"
rows = [m["level_id"] for m in r["minutes"]]
assert rows[0] == 1 and rows[-1] in (1, 2, 3) and 3 in rows, rows
seconds = sum(f["seconds"] for f in r["levels"].values())
assert abs(seconds - r["simulated_seconds"]) < 5, (seconds, r["simulated_seconds"])
print("autoplay climbs:", {k: (round(v["seconds"]), v["coins_earned"]) for k, v in r["levels"].items()})
PY
