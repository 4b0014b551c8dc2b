#!/usr/bin/env bash
# The game's window carries the application id as its class, so that a desktop matches it to
# its launcher and icon. Runs the game in a window on a virtual X server.
#   window_class.sh GAME APP_ID
set -euo pipefail
game=$1
app_id=$2
if ! command -v xdotool >/dev/null; then
  echo "window_class: needs xdotool (scripts/setup.sh)" >&2
  exit 1
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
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
if ! SDL_AUDIODRIVER=dummy "$(dirname "$0")/../support/with_xvfb.sh" \
     bash "$work/look.sh" "$game" "$app_id" "$work/data"; then
  echo "window_class: no window of class $app_id appeared within 10 s" >&2
  cat "$work/data.errors" >&2 2>/dev/null || true
  exit 1
fi
