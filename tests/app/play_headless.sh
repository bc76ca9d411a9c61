#!/usr/bin/env bash
# scripts/play on a machine without a display: a newcomer's first command
# shows the store at work (a line per simulated minute, customers served),
# not ten seconds with nobody served.
set -euo pipefail
exe=$1
root="$(cd "$(dirname "$0")/../.." && pwd)"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
out=$(env -u DISPLAY -u WAYLAND_DISPLAY THREADTILL_EXE="$exe" "$root/scripts/play" --save-dir "$dir/save" --seed 1)
minutes=$(grep -c '^minute ' <<<"$out" || true)
served=$(sed -n 's/^autoplay summary:.*customers served \([0-9]*\).*/\1/p' <<<"$out")
echo "minute lines: $minutes, customers served: ${served:-none}"
[ "$minutes" -ge 3 ] || { echo "FAIL: expected a line per simulated minute"; exit 1; }
[ "${served:-0}" -gt 0 ] || { echo "FAIL: nobody was served"; exit 1; }
echo "PASS"
