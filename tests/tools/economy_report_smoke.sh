#!/usr/bin/env bash
# The economy report end to end, short: two seeds of three simulated minutes
# through tools/economy-report, its page and plots written; then seed 1 played
# again by hand gives the same report as the tool's run of it (wall time and
# memory aside, the per-minute wall times and longest frames too).
set -euo pipefail
exe="$1"
root="$(cd "$(dirname "$0")/../.." && pwd)"
out="$(mktemp -d)"
again="$(mktemp -d)"
trap 'rm -rf "$out" "$again"' EXIT
"$root/tools/economy-report" --bin "$exe" --seeds 2 --minutes 3 --jobs 2 --out "$out" --keep-runs
for f in index.html summary.json coins.png income_by_source.png customers_served.png level_id.png; do
  [ -s "$out/$f" ] || { echo "economy report: $f missing"; exit 1; }
done
"$exe" --headless --autoplay --minutes 3 --seed 1 --save-dir "$again" --report "$again/report.json" >/dev/null 2>&1
/usr/bin/python3 - "$out/runs/seed-1/report.json" "$again/report.json" "$out/summary.json" <<'PY'
import json, sys
a, b, s = (json.load(open(p)) for p in sys.argv[1:])
assert s["runs"] == 2, s["runs"]
volatile = {"wall_seconds", "frames_per_wall_second", "peak_rss_kb", "real_time_multiple", "worst_frame_ms",
            "cpu_seconds", "worst_frame_cpu_ms"}
def strip(r):
    kept = {k: v for k, v in r.items() if k not in volatile}
    kept["minutes"] = [{k: v for k, v in m.items() if k not in volatile} for m in r["minutes"]]
    return kept
assert strip(a) == strip(b), "seed 1 played twice gave two reports"
print("economy report: 2 runs, same seed same report")
PY
# The money ledger adds up: what the piles announced is the income of till,
# vending and ATM; tiles were paid for; milestones are in the order reached.
/usr/bin/python3 - "$again/report.json" <<'PY'
import json, sys
r = json.load(open(sys.argv[1]))
inc, spent = r["income_by_source"], r["spending_by_kind"]
assert inc["till"] + inc["vending"] + inc["atm"] == r["coins_earned"], (inc, r["coins_earned"])
assert spent["tiles"] > 0, spent
times = list(r["first_reached"].values())
assert times == sorted(times) and any(k.startswith("tile:") for k in r["first_reached"]), r["first_reached"]
assert set(r["level_complete_seconds"]) >= {"1"}, r["level_complete_seconds"]
assert all("coins_waiting" in m and "income_by_source" in m for m in r["minutes"])
print("economy report: the ledger adds up")
PY
