#!/usr/bin/env bash
# Ctrl+C (INT) and TERM end the game resting in its in-game menu the way closing the window
# does: it exits with 0 and keeps its save. Runs the game in a window on a virtual X server;
# a signal the game missed leaves it waiting until the test's time runs out.
#   quit_by_signal_check.sh GAME WORK_DIR
set -euo pipefail
game=$1
work=$2
fail() {
  echo "quit_by_signal: $*" >&2
  exit 1
}
command -v xdotool >/dev/null || fail "needs xdotool (scripts/setup.sh)"
rm -rf "$work"
mkdir -p "$work"
cat >"$work/run.sh" <<'RUN'
# Job control on: a job started in the background of a script would ignore INT.
set -m
game=$1 data=$2 signal=$3
"$game" --data-dir "$data" --play limited-turns 2>"$data.errors" &
pid=$!
# The window, then the menu over the board: nothing moves, and the game waits.
xdotool search --sync --name '^Vantrel$' key Escape >/dev/null
sleep 1
kill -"$signal" "$pid"
wait "$pid"
RUN
for signal in INT TERM; do
  data="$work/$signal"
  mkdir -p "$data"
  printf 'vantrel-preferences 1\nint "muted" 1\nend 1\n' >"$data/preferences.txt"
  status=0
  SDL_AUDIODRIVER=dummy "$(dirname "$0")/../support/with_xvfb.sh" \
    bash "$work/run.sh" "$game" "$data" "$signal" || status=$?
  [ "$status" -eq 0 ] || fail "$signal: the game exited with $status: $(cat "$data.errors")"
  ! grep -q "could not be saved" "$data.errors" || fail "$signal: $(cat "$data.errors")"
  # Leaving the game at the quit is recorded as its end, and the window's size is kept.
  grep -q '"status":"fail"' "$data/analytics.jsonl" || fail "$signal: the game's end was not recorded"
  grep -q '"windowWidth"' "$data/settings.txt" || fail "$signal: the window's size was not kept"
done
