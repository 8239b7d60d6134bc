#!/usr/bin/env bash
# Redraws the thumbnails of the levels folder's contact sheet (assets/MapConfig/thumbnails/), one
# per catalogue sub-level, as the game draws each at its start. Run after changing a level.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --preset ci >/dev/null
cmake --build build/ci -j "${JOBS:-8}" --target whiskerfall-level
tool=build/ci/src/tools/whiskerfall-level
out=assets/MapConfig/thumbnails
mkdir -p "$out"
rm -f "$out"/*.png
names=$(python3 -c 'import json; c=json.load(open("assets/Config/LevelConfig.json"))
print(" ".join(s["MapName"] for l in c["LevelDatasConfigs"] for s in l["LevelDataConfigs"]))')
for name in $names; do
  SDL_AUDIODRIVER=dummy WHISKERFALL_ASSETS="$PWD/assets" "$tool" render "assets/MapConfig/$name.drawio" \
      --out "$out/$name.png" --size "${WIDTH:-108}" >/dev/null
done
du -sh "$out"
