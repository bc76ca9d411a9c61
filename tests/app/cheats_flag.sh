#!/bin/sh
# The cheat keys and debug panel come only when asked for: a plain headless
# run has none, --cheats installs them, and --help says what each key does.
set -eu
game="$1"
dir="$(mktemp -d)"
trap 'rm -rf "$dir"' EXIT
"$game" --help > "$dir/help.txt"
for key in "W / S" "C  " "X  " "L  " "D  " "T  " "Y  " "--cheats" "--test-scene"; do
    grep -q -- "$key" "$dir/help.txt" || { echo "--help does not explain '$key'"; exit 1; }
done
"$game" --headless --frames 30 --save-dir "$dir/plain" > "$dir/plain.txt" 2>&1
if grep -q "cheats on" "$dir/plain.txt"; then echo "a plain run has cheats"; exit 1; fi
"$game" --headless --cheats --frames 30 --save-dir "$dir/cheats" > "$dir/cheats.txt" 2>&1
grep -q "cheats on" "$dir/cheats.txt" || { echo "--cheats did not install the cheats"; cat "$dir/cheats.txt"; exit 1; }
# The test scene is a window of its own, never a headless run's.
status=0
"$game" --headless --test-scene --cheats --frames 1 --save-dir "$dir/scene" > "$dir/scene.txt" 2>&1 || status=$?
[ "$status" = 2 ] || { echo "--headless --test-scene ran (status $status)"; exit 1; }
grep -q "needs the window" "$dir/scene.txt" || { echo "--headless --test-scene gave no reason"; exit 1; }
echo "cheats flag: ok"
