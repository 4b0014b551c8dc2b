#!/usr/bin/env bash
# Start to the first frame shown and peak memory of the game in a window under a virtual
# display, side by side with the bare SDL2 program at the same window size and renderer:
#   bench/game/window_start.sh [build dir]   (default build-bench; builds what it needs)
# RUNS pairs (default 5), game and bare program in turn; RENDERER=gl takes the OpenGL
# renderer instead of SDL's software one. Each program runs SECONDS (default 4; the game
# plays them with the bot, its music muted; a third run in each round plays them with the
# music on) and is then stopped with SIGTERM, which both turn into a quit.
# MAIN_GAME names another build of the game (today's main, say) to run the same two ways in each
# round. The game opens a window of WINDOW_SIZE (see bench_common.sh; XVFB_SCREEN must hold it).
# Prints each run, then the ratios game / bare as min / median / max, and the peak memory
# over the bare program's in MB, muted and with the music on.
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

run() {  # name, muted (1 or 0), command...: one run, printing "name first_frame_ms=… peak_rss_kb=…"
  local name=$1 muted=$2
  shift 2
  rm -rf "$scratch/data"
  # The music muted or not through the stored preference.
  mkdir -p "$scratch/data"
  printf 'vantrel-preferences 1\nint "muted" %s\nend 1\n' "$muted" > "$scratch/data/preferences.txt"
  xvfb-run -a -s "$XVFB_SCREEN" /usr/bin/time -f "peak_rss_kb=%M" \
    timeout -s TERM "$seconds" "$@" > "$scratch/out" 2>&1 || true
  echo "$name $(grep -o 'first_frame_ms=[0-9.]*' "$scratch/out" | head -1)" \
    "$(grep -o 'peak_rss_kb=[0-9]*' "$scratch/out")"
}

game_args=(--window "$WINDOW_SIZE" --play time-attack --autoplay --seed 3 --data-dir "$scratch/data")
for i in $(seq "$runs"); do
  run game 1 "$game" "${game_args[@]}"
  run music 0 "$game" "${game_args[@]}"
  if [ -n "${MAIN_GAME:-}" ]; then
    run main 1 "$MAIN_GAME" "${game_args[@]}"
    run main_music 0 "$MAIN_GAME" "${game_args[@]}"
  fi
  run bare 1 "$bare" "${bare_args[@]}"
done | tee "$scratch/runs"
echo "ratio game / bare (min median max):"
ratios first_frame_ms < "$scratch/runs"
ratios peak_rss_kb < "$scratch/runs"
echo "peak RSS over the bare program's, MB (min median max):"
names=(game music)
[ -n "${MAIN_GAME:-}" ] && names+=(main main_music)
for name in "${names[@]}"; do
  awk -v name="$name" '
    {
      for (i = 2; i <= NF; ++i) {
        split($i, kv, "=")
        if (kv[1] == "peak_rss_kb") value[$1] = kv[2]
      }
      if ($1 == "bare" && (name in value)) {
        d[n++] = (value[name] - value["bare"]) / 1024
        delete value
      }
    }
    END {
      if (n == 0) { print name ": no pairs"; exit }
      for (i = 0; i < n; ++i) for (j = i + 1; j < n; ++j) if (d[j] < d[i]) { t = d[i]; d[i] = d[j]; d[j] = t }
      median = n % 2 ? d[(n - 1) / 2] : (d[n / 2 - 1] + d[n / 2]) / 2
      label = name == "game" ? "muted" : name == "music" ? "music on" : name == "main" ? "main muted" : "main music on"
      printf "%s: %.1f / %.1f / %.1f (%d pairs)\n", label, d[0], median, d[n - 1], n
    }' "$scratch/runs"
done
