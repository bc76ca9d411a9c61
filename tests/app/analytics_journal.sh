#!/usr/bin/env bash
# The analytics journal of a real run: a headless autoplay writes its events
# to analytics.jsonl in the save dir (every line parses, each with the time
# and the session id, our own ads reported with their rw_ events), a run
# killed with SIGKILL leaves only lines that parse (at most one torn tail),
# --no-analytics writes nothing, and runs with one seed and one --ad-outcome
# report the same advertisements, each ending as that outcome says.
set -euo pipefail
exe="$1"
dir="$(mktemp -d)"
pid=""
trap '[ -n "$pid" ] && kill -9 "$pid" 2>/dev/null; rm -rf "$dir"' EXIT

check() {
    python3 - "$1" "$2" <<'PY'
import json, sys
path, want_ads = sys.argv[1], sys.argv[2] == "ads"
text = open(path, encoding="utf-8").read()
lines = text.split("\n")
tail = lines.pop()  # after the last newline: empty, or one torn line
if not lines:
    sys.exit(f"{path}: no complete line")
kinds = {}
for n, line in enumerate(lines, 1):
    try:
        record = json.loads(line)
    except Exception as e:
        sys.exit(f"{path}:{n}: does not parse: {e}: {line[:120]}")
    for key in ("time", "session", "kind", "event"):
        if key not in record:
            sys.exit(f"{path}:{n}: no {key}")
    kinds[record["kind"]] = kinds.get(record["kind"], 0) + 1
    if record["kind"] == "rewarded" and not record["ad_name"].startswith("rw_"):
        sys.exit(f"{path}:{n}: a rewarded event without the rw_ prefix")
if want_ads and not kinds.get("custom"):
    sys.exit(f"{path}: no custom event in {kinds}")
print(f"{path}: {len(lines)} lines {kinds}" + (" (one torn tail)" if tail else ""))
PY
}

# A clean run: the quit at the end closes the journal.
"$exe" --headless --autoplay --minutes 6 --seed 3 --save-dir "$dir/clean" >/dev/null 2>"$dir/clean.log"
check "$dir/clean/analytics.jsonl" ads

# Killed mid-run.
mkdir -p "$dir/killed"
"$exe" --headless --autoplay --minutes 30 --seed 4 --save-dir "$dir/killed" >"$dir/killed.out" 2>"$dir/killed.log" &
pid=$!
for _ in $(seq 1 3000); do
    grep -q "^minute 4:" "$dir/killed.out" 2>/dev/null && break
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.01
done
kill -9 "$pid"
wait "$pid" 2>/dev/null || true
pid=""
check "$dir/killed/analytics.jsonl" ads

# Switched off: nothing at all.
"$exe" --headless --autoplay --minutes 2 --seed 3 --no-analytics --save-dir "$dir/off" >/dev/null 2>&1
if [ -e "$dir/off/analytics.jsonl" ]; then
    echo "--no-analytics wrote $dir/off/analytics.jsonl"
    exit 1
fi
mkdir -p "$dir/setting"
echo '{"Analytics": false}' >"$dir/setting/settings.json"
"$exe" --headless --autoplay --minutes 2 --seed 3 --save-dir "$dir/setting" >/dev/null 2>&1
if [ -e "$dir/setting/analytics.jsonl" ]; then
    echo "the Analytics setting off still wrote analytics.jsonl"
    exit 1
fi

# One seed, one outcome: the same advertisements and coins, run after run.
for outcome in finished skipped failed random; do
    for run in a b; do
        "$exe" --headless --autoplay --minutes 8 --seed 5 --ad-outcome "$outcome" --no-analytics \
            --save-dir "$dir/$outcome-$run" --report "$dir/$outcome-$run.json" >/dev/null 2>&1
    done
    python3 - "$dir/$outcome-a.json" "$dir/$outcome-b.json" "$outcome" <<'PY'
import json, sys
a, b = (json.load(open(p)) for p in sys.argv[1:3])
keep = lambda r: (r["ads"], r["coins"], [m["coins"] for m in r["minutes"]])
if keep(a) != keep(b):
    sys.exit(f"--ad-outcome {sys.argv[3]}: two runs with one seed differ: {a['ads']} vs {b['ads']}")
rewarded, outcome = a["ads"]["rewarded"], sys.argv[3]
# The autopilot watches the ATM and tip-box ads: each outcome is what was asked for.
if rewarded["requested"] < 1:
    sys.exit(f"--ad-outcome {outcome}: the autopilot asked for no rewarded ad")
if outcome != "random" and rewarded[outcome] != rewarded["requested"]:
    sys.exit(f"--ad-outcome {outcome}: {rewarded}")
if sum(rewarded[k] for k in ("finished", "skipped", "failed")) != rewarded["requested"]:
    sys.exit(f"--ad-outcome {outcome}: an ad without exactly one outcome: {rewarded}")
print(f"--ad-outcome {outcome}: {a['ads']}")
PY
done
echo "analytics journal: ok"
