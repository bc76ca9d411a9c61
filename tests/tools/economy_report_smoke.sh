#!/usr/bin/env bash
# The economy report end to end, short: two seeds of three simulated minutes
# through tools/economy-report, its page and plots written; then seed 1 played
# again by hand gives the same report as the tool's run of it (wall time and
# memory aside).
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
volatile = {"wall_seconds", "frames_per_wall_second", "peak_rss_kb", "real_time_multiple"}
strip = lambda r: {k: v for k, v in r.items() if k not in volatile}
assert strip(a) == strip(b), "seed 1 played twice gave two reports"
print("economy report: 2 runs, same seed same report")
PY
