#!/usr/bin/env bash
# Makes the farm's screens (tools/screens/farm.txt; a mid-game player's from tools/screens/mid-game.txt)
# and the loading screen at 540x960, 1080x2340 and 1536x2048 through the headless driver, cut to
# 128 colours (imagemagick), into OUT_DIR.
# docs/screens keeps the 540x960 ones only (the larger ones weigh 200-300 KB each): with no
# OUT_DIR those are written there. Prints the contrast check's "low" lines, if any.
# Usage: tools/make_screens.sh [OUT_DIR] [PADDY]
set -euo pipefail
cd "$(dirname "$0")/.."
out="${1:-docs/screens}"
paddy="${2:-build/default/paddy}"
sizes="540x960 1080x2340 1536x2048"
[ "$out" = docs/screens ] && sizes=540x960
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export TZ=Asia/Shanghai SDL_AUDIODRIVER=dummy
for size in $sizes; do
  for script in tools/screens/farm.txt tools/screens/mid-game.txt; do
    rm -rf "$work/data"
    sed -e "s|OUT|$work|g; s|SIZE|$size|g" "$script" > "$work/script.txt"
    "$paddy" --headless --data-dir "$work/data" --clock 2026-12-22T08:00:00Z --seed 1 --size "$size" \
      --script "$work/script.txt" 2>/dev/null | grep '^low ' || true
  done
  rm -rf "$work/data"
  "$paddy" --data-dir "$work/data" --clock 2026-12-22T08:00:00Z --seed 1 --size "$size" --advance 0.02 \
    --screenshot "$work/loading-$size.png" 2>/dev/null
done
mkdir -p "$out"
for f in "$work"/*.png; do
  name="$(basename "$f")"
  # docs/screens takes the pictures it already has (a new kind is added by hand).
  [ "$out" = docs/screens ] && [ ! -f "$out/$name" ] && continue
  convert "$f" -alpha off -colors 128 -strip "PNG8:$out/$name"
done
ls -l "$out"
