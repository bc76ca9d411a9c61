#!/usr/bin/env bash
# Ctrl-C (SIGINT) and SIGTERM close the real window under Xvfb the way the
# close button does: the game exits with status 0, says so once, and the
# saved game holds what the session played (station records are refreshed
# only on the way out). --trace prints her position in the window as well.
set -euo pipefail
exe="$1"
command -v xvfb-run >/dev/null || { echo "xvfb-run is not installed (package xvfb)"; exit 1; }
for sig in TERM INT; do
  dir="$(mktemp -d)"
  python3 - "$dir" <<'PY'
import json, sys
save = {"Unlock": {"TutorialStep": [0, 1, 2, 3, 4]}}
json.dump({"DataSave": json.dumps(save, separators=(",", ":"))}, open(sys.argv[1] + "/prefs.json", "w"))
PY
  # The shell records its pid and becomes the game, so the signal reaches the game itself.
  xvfb-run -a -s "-screen 0 1080x1920x24" sh -c 'echo $$ > "$0/pid"; exec "$@"' "$dir" \
    "$exe" --autoplay --trace --size 390x844 --save-dir "$dir" > "$dir/out" 2> "$dir/log" &
  runner=$!
  lines=0
  for _ in $(seq 1 1800); do
    lines="$(grep -c '^trace: player' "$dir/out" || true)"
    [ "$lines" -ge 3 ] && break
    kill -0 "$runner" 2>/dev/null || break
    sleep 0.1
  done
  if [ "$lines" -lt 3 ]; then
    echo "SIG$sig: the window printed $lines trace lines"; cat "$dir/log"; exit 1
  fi
  kill -"$sig" "$(cat "$dir/pid")"
  rc=0
  wait "$runner" || rc=$?
  [ "$rc" -eq 0 ] || { echo "SIG$sig: the game exited with status $rc"; tail -5 "$dir/log"; exit 1; }
  [ "$(grep -c 'asked to quit' "$dir/log")" -eq 1 ] || { echo "SIG$sig: no single quit line"; exit 1; }
  python3 - "$dir/prefs.json" "$sig" <<'PY'
import json, sys
save = json.loads(json.load(open(sys.argv[1]))["DataSave"])
if not any(k.startswith("1D_shop_") for k in save.get("Interactions", {})):
    sys.exit(f"SIG{sys.argv[2]}: the saved game holds no station records: {sorted(save)}")
PY
  echo "SIG$sig: closed cleanly after $lines trace lines, the game was saved"
  rm -rf "$dir"
done
