#!/usr/bin/env bash
# CPU that the game's window costs while nothing moves, in three states, side by side with
# the bare SDL2 program waiting in a window of the same size and renderer:
#   bench/game/idle_cpu.sh [build dir]   (default build-bench; builds what it needs)
#   board   Limited Turns, the board at rest
#   menu    Limited Turns, the in-game menu open (Esc)
#   clock   Time Attack at rest: only the clock label changes, ten times a second
# RUNS pairs per state (default 5), game and bare program in turn, each under its own
# virtual display; SETTLE seconds (default 5) to reach the state, then MEASURE seconds
# (default 5) of CPU time of all the process's threads; RENDERER=gl takes OpenGL. Prints
# each run as percent of a core, then per state the game's share of a core and the ratios
# game / bare (min median max). The music is muted through the stored preference; its own
# cost is what bench/game/music_cost.sh measures.
set -euo pipefail
cd "$(dirname "$0")/../.."

if [ "${1:-}" = --one ]; then  # internal: one run inside the virtual display
  shift
  state=$1
  shift
  "$@" > /dev/null 2>&1 &
  pid=$!
  sleep "$SETTLE"
  if [ "$state" = menu ]; then
    xdotool search --sync --name '^Vantrel$' key Escape > /dev/null
    sleep 1
  fi
  cpu_ns() { cat /proc/"$pid"/task/*/schedstat 2> /dev/null | awk '{ s += $1 } END { print s + 0 }'; }
  before=$(cpu_ns)
  sleep "$MEASURE"
  after=$(cpu_ns)
  kill -TERM "$pid"
  wait "$pid" || true
  awk -v a="$before" -v b="$after" -v s="$MEASURE" 'BEGIN { printf "cpu_pct=%.3f\n", (b - a) / 1e7 / s }'
  exit 0
fi

build=${1:-build-bench}
runs=${RUNS:-5}
export SETTLE=${SETTLE:-5} MEASURE=${MEASURE:-5}
. bench/game/bench_common.sh
build_game_and_bare "$build"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

bare_args=(--idle --frames 0 --size "$WINDOW_SIZE")
pick_renderer
export SDL_AUDIODRIVER=dummy

one() {  # name, state, command...
  local name=$1 state=$2
  shift 2
  echo "$name $(xvfb-run -a -s "$XVFB_SCREEN" "$0" --one "$state" "$@")"
}

for state in board menu clock; do
  mode=limited-turns
  [ "$state" = clock ] && mode=time-attack
  echo "== $state"
  for i in $(seq "$runs"); do
    rm -rf "$scratch/data"
    mkdir -p "$scratch/data"
    printf 'vantrel-preferences 1\nint "muted" 1\nend 1\n' > "$scratch/data/preferences.txt"
    one game "$state" "$game" --play "$mode" --seed 3 --data-dir "$scratch/data"
    # The bare window has no menu: at rest is all it can be.
    one bare board "$bare" "${bare_args[@]}"
  done | tee "$scratch/$state"
done
echo "game, percent of a core (min median max):"
for state in board menu clock; do
  echo -n "$state "
  spread game cpu_pct < "$scratch/$state"
done
echo "ratio game / bare (min median max):"
for state in board menu clock; do
  echo -n "$state "
  ratios cpu_pct < "$scratch/$state"
done
