#!/usr/bin/env bash
# Runs a command in a virtual X server of its own and exits with the command's status.
#   with_xvfb.sh COMMAND [ARGS...]
# The server picks a free display itself (-displayfd): xvfb-run -a races with any other X
# server starting on the machine at the same moment, as parallel tests do.
set -euo pipefail
if ! command -v Xvfb >/dev/null; then
  echo "with_xvfb: needs Xvfb (scripts/setup.sh)" >&2
  exit 1
fi
work=$(mktemp -d)
Xvfb -displayfd 3 -screen 0 1080x1920x24 -nolisten tcp 3>"$work/display" 2>"$work/server.log" &
server=$!
trap 'kill "$server" 2>/dev/null; wait "$server" 2>/dev/null; rm -rf "$work"' EXIT
# A loaded machine can take seconds to start a server: wait up to 30 s.
for _ in $(seq 300); do
  [ -s "$work/display" ] && break
  kill -0 "$server" 2>/dev/null || break
  sleep 0.1
done
if [ ! -s "$work/display" ]; then
  echo "with_xvfb: the X server did not start" >&2
  cat "$work/server.log" >&2
  exit 1
fi
status=0
DISPLAY=":$(cat "$work/display")" SDL_VIDEODRIVER=x11 "$@" || status=$?
exit "$status"
