#!/usr/bin/env bash
# Crash safety: the headless autoplay is killed with SIGKILL at random moments
# (no quit event, no last save). After each kill the save left in its dir must
# load, must hold exactly what the last write kept, and that write must be no
# older than the autosave period at the last progress line before the kill.
# CRASH_SEED=N repeats a run's kill moments; CRASH_RUNS sets how many kills.
set -euo pipefail
exe="$1"
runs="${CRASH_RUNS:-8}"
seed="${CRASH_SEED:-$$}"
RANDOM=$seed
period=60
dir="$(mktemp -d)"
pid=""
trap '[ -n "$pid" ] && kill -9 "$pid" 2>/dev/null; rm -rf "$dir"' EXIT
echo "crash test: $runs kills, CRASH_SEED=$seed"
for i in $(seq 1 "$runs"); do
    save="$dir/run$i"
    mkdir -p "$save"
    minute=$((RANDOM % 6 + 1))
    delay_ms=$((RANDOM % 300))
    "$exe" --headless --autoplay --minutes 30 --seed "$i" --save-dir "$save" >"$save/out.log" 2>"$save/err.log" &
    pid=$!
    # The kill lands a random moment after a random simulated minute, whatever the build's speed.
    for _ in $(seq 1 3000); do
        grep -q "^minute $minute:" "$save/out.log" 2>/dev/null && break
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.01
    done
    sleep "$(printf '0.%03d' "$delay_ms")"
    kill -9 "$pid" 2>/dev/null || { echo "run $i: the game ended before the kill"; exit 1; }
    wait "$pid" 2>/dev/null || true
    pid=""
    cp "$save/prefs.json" "$save/killed.json" 2>/dev/null || true
    # The reload plays one frame only: its own quit write comes after the report's balance is taken.
    "$exe" --headless --autoplay --frames 1 --save-dir "$save" --report "$save/report.json" >"$save/reload.out" 2>"$save/reload.log" ||
        { echo "run $i: the game does not start from the save left by the kill"; cat "$save/reload.log"; exit 1; }
    python3 - "$save" "$period" "$i" "$minute" "$delay_ms" <<'PY' || exit 1
import json, re, sys
save, period, run, minute, delay = sys.argv[1], float(sys.argv[2]), sys.argv[3], sys.argv[4], sys.argv[5]
where = f"run {run} (killed {delay} ms after minute {minute})"
def fail(why):
    print(f"{where}: {why}")
    print(open(save + "/out.log").read()[-2000:])
    sys.exit(1)
out = open(save + "/out.log").read().splitlines()
writes = [(float(m[1]), int(m[2]), int(m[3])) for m in
          (re.match(r"saved at ([0-9.]+) s: coins (-?\d+), tiles (\d+)$", l) for l in out) if m]
minutes = [int(m[1]) for m in (re.match(r"minute (\d+):", l) for l in out) if m]
if not writes or not minutes:
    fail("no write or no progress line before the kill")
try:
    prefs = json.load(open(save + "/killed.json"))
    game = json.loads(prefs["DataSave"])
except Exception as e:
    fail(f"the save does not read back: {e}")
coins = game["Currency"]["Coin"]
tiles = len(game["Unlock"].get("ExpendTile", []))
last = writes[-1]
if (coins, tiles) != last[1:]:
    # A kill between a write's "saving" line and its "saved" line (the file
    # renamed, the line not yet out) leaves that newer write on disk.
    started = [(float(m[1]), int(m[2]), int(m[3])) for m in
               (re.match(r"saving at ([0-9.]+) s: coins (-?\d+), tiles (\d+)$", l) for l in out) if m]
    if not started or started[-1][0] < last[0] or (coins, tiles) != started[-1][1:]:
        fail(f"the save holds coins {coins}, tiles {tiles}; the last write kept coins {last[1]}, tiles {last[2]}")
    last = started[-1]
    writes.append(last)
gaps = [b[0] - a[0] for a, b in zip(writes, writes[1:])] + [minutes[-1] * 60.0 - last[0]]
slack = 2.0 / 60.0  # a write lands in the frame after its minute is up
if max(gaps) > period + slack:
    fail(f"{max(gaps):.2f} s of play went by without a write (the period is {period:.0f} s)")
report = json.load(open(save + "/report.json"))
if report["coins"] != coins:
    fail(f"the reloaded game has {report['coins']} coins, the save {coins}")
if "could not be read" in open(save + "/reload.log").read():
    fail("the reload found the save unreadable")
print(f"{where}: save of {last[0]:.1f} s kept coins {coins}, tiles {tiles}: ok")
PY
done
echo "crash test: ok"
