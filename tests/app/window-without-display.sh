#!/usr/bin/env bash
# torvik-arena --window without a display: exits non-zero with its message and writes nothing.
set -u
arena=$1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=x11 TORVIK_PREFS="$scratch/prefs/prefs.json" \
  "$arena" --window --screenshot "$scratch/shot.png" >"$scratch/out" 2>"$scratch/err"
code=$?
fail() { echo "FAIL: $*"; cat "$scratch/err"; exit 1; }
[ "$code" -eq 1 ] || fail "exit code $code, not 1"
grep -q -- "--window: cannot open a window" "$scratch/err" || fail "no message about the window"
[ ! -s "$scratch/out" ] || fail "something was printed on standard output"
[ ! -e "$scratch/prefs" ] || fail "the preferences folder was made"
[ ! -e "$scratch/shot.png" ] || fail "a screenshot was written"
echo "1 passed, 0 failed"
