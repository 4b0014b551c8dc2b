#!/usr/bin/env bash
# The game's window carries the application id as its class, so that a desktop matches it to
# its launcher and icon. Runs the game in a window on a virtual X server.
#   window_class.sh GAME APP_ID
set -euo pipefail
game=$1
app_id=$2
if ! command -v Xvfb >/dev/null || ! command -v xdotool >/dev/null; then
  echo "window_class: needs Xvfb and xdotool (scripts/setup.sh)" >&2
  exit 1
fi

work=$(mktemp -d)
# The server picks a free display itself (-displayfd): xvfb-run -a races with any other X
# server starting on the machine at the same moment.
Xvfb -displayfd 3 -screen 0 1080x1920x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
server=$!
trap 'kill "$server" 2>/dev/null; rm -rf "$work"' EXIT
for _ in $(seq 100); do
  [ -s "$work/display" ] && break
  sleep 0.1
done
[ -s "$work/display" ] || { echo "window_class: the X server did not start" >&2; exit 1; }
cat >"$work/look.sh" <<'LOOK'
game=$1 app_id=$2 data=$3
"$game" --data-dir "$data" --play limited-turns 2>"$data.errors" &
pid=$!
found=1
for _ in $(seq 100); do
  if xdotool search --class "^$app_id\$" >/dev/null 2>&1 &&
     xdotool search --classname "^$app_id\$" >/dev/null 2>&1; then
    found=0
    break
  fi
  sleep 0.1
done
kill "$pid"
wait "$pid" 2>/dev/null || true
exit $found
LOOK
if ! DISPLAY=":$(cat "$work/display")" SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy \
     bash "$work/look.sh" "$game" "$app_id" "$work/data"; then
  echo "window_class: no window of class $app_id appeared within 10 s" >&2
  cat "$work/data.errors" >&2 2>/dev/null || true
  exit 1
fi
