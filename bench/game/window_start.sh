#!/usr/bin/env bash
# Start to first frame and peak memory of the game in a window under a virtual display,
# next to the engine's bare sample scene, both on SDL's software renderer:
#   bench/game/window_start.sh [build dir]   (default build-bench; builds what it needs)
# Each program runs RUNS times (default 5); the game plays four seconds with the bot.
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${1:-build-bench}
runs=${RUNS:-5}
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release > /dev/null
cmake --build "$build" -j"$(nproc)" --target vantrel engine_sample > /dev/null
game="$build/src/app/vantrel"
sample="$build/tools/engine_sample/vantrel-engine-sample"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

export SDL_RENDER_DRIVER=software SDL_FRAMEBUFFER_ACCELERATION=0 SDL_AUDIODRIVER=dummy
measure() {  # name, command...
  local name=$1
  shift
  for i in $(seq "$runs"); do
    rm -rf "$scratch/data"
    xvfb-run -a -s "-screen 0 1080x1920x24" /usr/bin/time -f "peak_rss_kb=%M" "$@" \
      > "$scratch/out" 2>&1 || true
    echo "$name $(grep -o 'first_frame_ms=[0-9.]*' "$scratch/out") $(grep -o 'peak_rss_kb=[0-9]*' "$scratch/out")"
  done
}
# The sample stops by itself; the game is asked to quit (SIGINT) after four seconds of play.
measure engine_sample "$sample" --frames 120 --size 1080x1920
VANTREL_TIMING=1 measure game timeout -s INT 4 "$game" --play time-attack --autoplay --seed 3 \
  --data-dir "$scratch/data"
