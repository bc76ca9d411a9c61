#!/usr/bin/env bash
# scripts/web-cache against a small stand-in for the system emscripten cache:
# a first copy is taken whole; a copy missing a file or holding a file cut
# short is replaced; a whole copy is kept as it is; a system cache without
# its install stamp (still being installed) gives no copy and exit 1.
set -uo pipefail
here="$(cd "$(dirname "$0")/../.." && pwd)"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
export TT_EM_SYSTEM_CACHE="$tmp/system"
mkdir -p "$TT_EM_SYSTEM_CACHE/sysroot/lib"
head -c 5000 /dev/urandom > "$TT_EM_SYSTEM_CACHE/sysroot/lib/libc.a"
head -c 300 /dev/urandom > "$TT_EM_SYSTEM_CACHE/sysroot/lib/libGL.a"
touch "$TT_EM_SYSTEM_CACHE/sysroot_install.stamp"
dest="$tmp/build/em-cache"
failures=0
check() {  # what, expected output, expected status
  local out status
  out="$("$here/scripts/web-cache" "$dest" 2>/dev/null)"
  status=$?
  if [ "$out" != "$2" ] || [ "$status" != "$3" ]; then
    echo "FAIL: $1: printed '$out', exit $status (expected '$2', exit $3)"
    failures=$((failures + 1))
  fi
  if [ "$3" = 0 ] && ! cmp -s "$dest/sysroot/lib/libc.a" "$TT_EM_SYSTEM_CACHE/sysroot/lib/libc.a"; then
    echo "FAIL: $1: the copy does not hold the system's libc.a"
    failures=$((failures + 1))
  fi
}
check "first copy" fresh 0
check "a whole copy is kept" "" 0
rm "$dest/sysroot/lib/libGL.a"
check "a copy missing a library" fresh 0
truncate -s 100 "$dest/sysroot/lib/libc.a"
check "a copy with a library cut short" fresh 0
rm "$dest/sysroot_install.stamp"
check "a copy without the install stamp" fresh 0
rm "$TT_EM_SYSTEM_CACHE/sysroot_install.stamp"
rm -rf "$dest"
check "a system cache still being installed" "" 1
[ ! -e "$dest" ] || { echo "FAIL: a copy was left from an incomplete system cache"; failures=$((failures + 1)); }
[ -z "$(ls -A "$tmp/build")" ] || { echo "FAIL: a temporary copy was left behind"; failures=$((failures + 1)); }
[ "$failures" = 0 ] && echo "web-cache: all cases pass"
exit $((failures > 0))
