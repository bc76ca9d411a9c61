#!/bin/sh
# The cheat keys and debug panel come only when asked for: a plain headless
# run has none, --cheats installs them, and --help says what each key does.
set -eu
game="$1"
dir="$(mktemp -d)"
trap 'rm -rf "$dir"' EXIT
"$game" --help > "$dir/help.txt"
for key in "W / S" "C  " "X  " "L  " "D  " "T  " "Y  " "--cheats"; do
    grep -q -- "$key" "$dir/help.txt" || { echo "--help does not explain '$key'"; exit 1; }
done
"$game" --headless --frames 30 --save-dir "$dir/plain" > "$dir/plain.txt" 2>&1
if grep -q "cheats on" "$dir/plain.txt"; then echo "a plain run has cheats"; exit 1; fi
"$game" --headless --cheats --frames 30 --save-dir "$dir/cheats" > "$dir/cheats.txt" 2>&1
grep -q "cheats on" "$dir/cheats.txt" || { echo "--cheats did not install the cheats"; cat "$dir/cheats.txt"; exit 1; }
echo "cheats flag: ok"
