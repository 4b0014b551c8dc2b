#!/usr/bin/env bash
# Start to the first frame shown and peak memory of the game in a window under a virtual
# display, side by side with the bare SDL2 program at the same window size and renderer:
#   bench/game/window_start.sh [build dir]   (default build-bench; builds what it needs)
# RUNS pairs (default 5), game and bare program in turn; RENDERER=gl takes the OpenGL
# renderer instead of SDL's software one. Each program runs SECONDS (default 4; the game
# plays them with the bot, its music muted) and is then stopped with SIGTERM, which both
# turn into a quit.
# Prints each run, then the ratios game / bare as min / median / max.
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${1:-build-bench}
runs=${RUNS:-5}
seconds=${SECONDS_PER_RUN:-4}
. bench/game/bench_common.sh
build_game_and_bare "$build"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

bare_args=(--frames 0 --size "$WINDOW_SIZE")
pick_renderer
export SDL_AUDIODRIVER=dummy VANTREL_TIMING=1

run() {  # name, command...: one run, printing "name first_frame_ms=… peak_rss_kb=…"
  local name=$1
  shift
  rm -rf "$scratch/data"
  # The music muted through the stored preference: its cost is measured apart.
  mkdir -p "$scratch/data"
  printf 'vantrel-preferences 1\nint "muted" 1\nend 1\n' > "$scratch/data/preferences.txt"
  xvfb-run -a -s "$XVFB_SCREEN" /usr/bin/time -f "peak_rss_kb=%M" \
    timeout -s TERM "$seconds" "$@" > "$scratch/out" 2>&1 || true
  echo "$name $(grep -o 'first_frame_ms=[0-9.]*' "$scratch/out" | head -1)" \
    "$(grep -o 'peak_rss_kb=[0-9]*' "$scratch/out")"
}

for i in $(seq "$runs"); do
  run game "$game" --play time-attack --autoplay --seed 3 --data-dir "$scratch/data"
  run bare "$bare" "${bare_args[@]}"
done | tee "$scratch/runs"
echo "ratio game / bare (min median max):"
ratios first_frame_ms < "$scratch/runs"
ratios peak_rss_kb < "$scratch/runs"
