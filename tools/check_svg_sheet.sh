#!/usr/bin/env bash
# Rasterises every picture under assets/art with SDL_image (tools/check_svg.cpp, the loader the game
# uses) and lays them out, atlas by atlas, on one contact sheet: docs/art-sheet.png.
# Fails when a picture does not load or draws next to nothing.
# Needs: g++, SDL2_image development files, ImageMagick (montage, convert).
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
out="${1:-$root/docs/art-sheet.png}"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT

g++ -std=c++20 -O1 "$root/tools/check_svg.cpp" $(pkg-config --cflags --libs SDL2_image) -o "$tmp/check_svg"

sheets=()
for dir in "$root"/assets/art/*/; do
  atlas="$(basename "$dir")"
  mkdir -p "$tmp/$atlas"
  "$tmp/check_svg" --png "$tmp/$atlas" "$dir"*.svg | grep -v '^ok' || true
  "$tmp/check_svg" "$dir"*.svg >/dev/null
  # Backgrounds are big: show them at a third of their size.
  geometry="150x150>+6+6"
  case "$atlas" in bg | loading) geometry="240x427>+8+8" ;; esac
  montage -background '#cfe8c0' -fill '#4e342e' -pointsize 13 -label '%t' "$tmp/$atlas"/*.png \
    -tile 10x -geometry "$geometry" "$tmp/sheet_$atlas.png"
  convert "$tmp/sheet_$atlas.png" -gravity north -background '#4e342e' -fill white -pointsize 22 \
    -splice 0x34 -annotate +0+4 "atlas: $atlas" "$tmp/titled_$atlas.png"
  sheets+=("$tmp/titled_$atlas.png")
done
convert "${sheets[@]}" -background '#4e342e' -gravity center -append -resize '1400x>' -depth 8 -strip "$out"
echo "contact sheet written to $out"
