#!/usr/bin/env bash
# CPU that the game's window costs where a player lingers, side by side with the bare SDL2
# program waiting in a window of the same size and renderer (and, when MAIN_GAME names
# another build's program, that build too):
#   bench/game/idle_cpu.sh [build dir]   (default build-bench; builds what it needs)
#   mainmenu  the main menu with its rain
#   hint      Limited Turns, the board at rest once the hint pulses (from about 12 s)
#   clock     Time Attack at rest with the hint off (its pulse is the hint state's): only the
#             clock label changes, ten times a second
#   menu      Limited Turns, the in-game menu open (Esc): nothing moves, nothing is drawn
#   store, settings, leaderboard, achievements
#             the main menu's screen of that name, opened with the keyboard (Tab to its
#             button, Return) as a player would
# RUNS rounds per state (default 5); in a round the programs run at once, each under its own
# virtual display, the program pinned to one core and its X server to another (CORES, pairs
# "program,server" separated by spaces, default "2,3 4,5 6,7"). SETTLE seconds (default 6; the
# hint state 14, so that it is measured after the hint has started) to reach the state, then
# MEASURE seconds (default 20) of CPU time of all the process's threads and of its X server.
# RENDERER=gl takes OpenGL; STATES names the states to run (default all eight); SHOTS names a
# folder where each run leaves a picture of its display as the measure starts (needs xwd and
# netpbm), to check that each state is the screen meant; REDUCED_MOTION=1 stores reduced motion
# for the games, which stops the main menu's rain (what the menu's screens cost of their own).
# Prints each run as percent of a core, then per state each program's and its server's share
# of a core and the ratios game / bare (min median max).
# The music is muted through the stored preference; its own cost is what
# bench/game/music_cost.sh measures.
set -euo pipefail
cd "$(dirname "$0")/../.."

if [ "${1:-}" = --one ]; then  # internal: one run inside the virtual display
  shift
  state=$1 core=$2
  shift 2
  taskset -c "$core" "$@" > /dev/null 2>&1 &
  pid=$!
  server=""
  for cmdline in /proc/[0-9]*/cmdline; do
    if { tr '\0' ' ' < "$cmdline"; } 2> /dev/null | grep -q "^Xvfb $DISPLAY "; then
      server=$(basename "$(dirname "$cmdline")")
    fi
  done
  settle=$SETTLE
  [ "$state" = hint ] && settle=$HINT_SETTLE
  sleep "$settle"
  # The main menu's buttons in the order Tab takes them: the pointer moved over the window
  # takes the focus away, and the first Tab then gives it to Time Attack.
  tabs=0
  case $state in
    store) tabs=4 ;;
    settings) tabs=5 ;;
    leaderboard) tabs=6 ;;
    achievements) tabs=7 ;;
  esac
  if [ "$state" = menu ]; then
    xdotool search --sync --name '^Vantrel$' key Escape > /dev/null
    sleep 1
  elif [ "$tabs" -gt 0 ]; then
    window=$(xdotool search --sync --name '^Vantrel$' | head -1)
    xdotool mousemove --window "$window" 20 20
    sleep 0.3
    for _ in $(seq "$tabs"); do
      xdotool key --window "$window" Tab
      sleep 0.1
    done
    xdotool key --window "$window" Return
    # The menu shrinks and the screen grows in.
    sleep 2
  fi
  if [ -n "${SHOTS:-}" ]; then
    xwd -root -silent | xwdtopnm 2> /dev/null | pnmtopng > "$SHOTS/$state-$SHOT_NAME-$$.png"
  fi
  cpu_ns() { cat /proc/"$1"/task/*/schedstat 2> /dev/null | awk '{ s += $1 } END { print s + 0 }'; }
  before=$(cpu_ns "$pid")
  xbefore=$(cpu_ns "${server:-0}")
  sleep "$MEASURE"
  after=$(cpu_ns "$pid")
  xafter=$(cpu_ns "${server:-0}")
  kill -TERM "$pid"
  wait "$pid" || true
  awk -v a="$before" -v b="$after" -v xa="$xbefore" -v xb="$xafter" -v s="$MEASURE" \
    'BEGIN { printf "cpu_pct=%.3f x_pct=%.3f\n", (b - a) / 1e7 / s, (xb - xa) / 1e7 / s }'
  exit 0
fi

build=${1:-build-bench}
runs=${RUNS:-5}
export SETTLE=${SETTLE:-6} HINT_SETTLE=${HINT_SETTLE:-14} MEASURE=${MEASURE:-20}
if [ -n "${SHOTS:-}" ]; then
  mkdir -p "$SHOTS"
  SHOTS=$(cd "$SHOTS" && pwd)
  export SHOTS
fi
read -r -a cores <<< "${CORES:-2,3 4,5 6,7}"
. bench/game/bench_common.sh
build_game_and_bare "$build"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

bare_args=(--idle --frames 0 --size "$WINDOW_SIZE")
pick_renderer
export SDL_AUDIODRIVER=dummy

one() {  # name, cores "program,server", state, command...
  local name=$1 pair=$2 state=$3
  shift 3
  # A display number of its own: servers started at once would race for a free one.
  echo "$name $(taskset -c "${pair#*,}" xvfb-run -a -n "$((300 + 20 * ${pair%,*}))" -s "$XVFB_SCREEN" \
    "$0" --one "$state" "${pair%,*}" "$@")"
}

# A muted game in a fresh data folder: name, cores, state, program, options...
game() {
  local name=$1 pair=$2 state=$3 program=$4
  shift 4
  rm -rf "$scratch/$name-data"
  mkdir -p "$scratch/$name-data"
  # The file's entries sorted by key, and their count last: the game refuses any other form
  # and would start from its defaults (the music on, the hint on, motion not reduced).
  local entries=()
  [ "$state" = clock ] && entries+=('int "hint" 0')
  entries+=('int "muted" 1')
  [ "${REDUCED_MOTION:-0}" = 1 ] && entries+=('int "reducedMotion" 1')
  printf 'vantrel-preferences 1\n%s\nend %d\n' "$(printf '%s\n' "${entries[@]}")" \
    "${#entries[@]}" > "$scratch/$name-data/preferences.txt"
  SHOT_NAME=$name one "$name" "$pair" "$state" "$program" "$@" --seed 3 \
    --data-dir "$scratch/$name-data"
  if compgen -G "$scratch/$name-data/preferences.txt.damaged-*" > /dev/null; then
    echo "idle_cpu: $name refused the preferences written for it; its figure is not the state's" >&2
    touch "$scratch/refused"
  fi
}

read -r -a states <<< "${STATES:-mainmenu hint clock menu store settings leaderboard achievements}"
names=(game bare)
[ -n "${MAIN_GAME:-}" ] && names+=(main)
for state in "${states[@]}"; do
  mode=()
  case $state in
    hint | menu) mode=(--play limited-turns) ;;
    clock) mode=(--play time-attack) ;;
  esac
  echo "== $state"
  for i in $(seq "$runs"); do
    # Each program in its own round of the order, so that none always starts first.
    {
      game game "${cores[0]}" "$state" "$game" "${mode[@]}" &
      if [ -n "${MAIN_GAME:-}" ]; then game main "${cores[2]}" "$state" "$MAIN_GAME" "${mode[@]}" & fi
      # The bare window has no menu: at rest is all it can be.
      SHOT_NAME=bare one bare "${cores[1]}" board "$bare" "${bare_args[@]}" &
      wait
    } | awk '/^game / { print; next } { rest[n++] = $0 } END { for (i = 0; i < n; ++i) print rest[i] }'
  done | tee "$scratch/$state"
done
if [ -e "$scratch/refused" ]; then
  echo "idle_cpu: a game ran without the preferences of its state" >&2
  exit 1
fi
for name in "${names[@]}"; do
  echo "$name, percent of a core, program / its X server (min median max):"
  for state in "${states[@]}"; do
    echo -n "$state "
    spread "$name" cpu_pct < "$scratch/$state"
    echo -n "$state "
    spread "$name" x_pct < "$scratch/$state"
  done
done
echo "ratio game / bare (min median max):"
for state in "${states[@]}"; do
  echo -n "$state "
  ratios cpu_pct < "$scratch/$state"
done
if [ -n "${MAIN_GAME:-}" ]; then
  echo "ratio game / main (min median max):"
  for state in "${states[@]}"; do
    echo -n "$state "
    ratios cpu_pct main < "$scratch/$state"
  done
fi
