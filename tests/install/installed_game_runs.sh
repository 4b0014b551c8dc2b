#!/usr/bin/env bash
# Installs the build into a fresh prefix and plays a whole game with the installed program,
# away from the build tree: it must find its data (and its rendered music) under its own
# prefix, and nowhere else.
#   installed_game_runs.sh BUILD_DIR APP_ID BIN_DIR ICON_SIZE...
# (the programs' folder under the prefix)
set -euo pipefail
build_dir=$1
app_id=$2
bin_dir=$3
shift 3

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix=$work/prefix
cmake --install "$build_dir" --prefix "$prefix" >/dev/null

fail() {
  echo "installed_game_runs: $*" >&2
  exit 1
}

expected=(
  "$bin_dir/vantrel" "$bin_dir/vantrel-save" "$bin_dir/vantrel-music" "$bin_dir/vantrel-sim"
  share/vantrel/vantrel.conf
  share/vantrel/music/README share/vantrel/music/GameBGM1.ogg share/vantrel/music/MenuBGM1.ogg
  share/doc/vantrel/copyright share/doc/vantrel/changelog.gz
  "share/applications/$app_id.desktop"
  "share/metainfo/$app_id.metainfo.xml"
)
for size in "$@"; do
  expected+=("share/icons/hicolor/${size}x${size}/apps/$app_id.png")
done
expected+=("share/icons/hicolor/scalable/apps/$app_id.svg")
for file in "${expected[@]}"; do
  [ -s "$prefix/$file" ] || fail "the install lacks $file"
done

# Nothing of the test's or the user's environment may point the game elsewhere.
play() {
  (cd "$work" && env -u VANTREL_SETTINGS -u VANTREL_DATA_DIR -u XDG_DATA_HOME HOME="$work/home" \
    "$prefix/$bin_dir/vantrel" --headless --fixed-step --autoplay --exit-when-over \
    --play limited-turns --seed 3)
}

result=$(play 2>/dev/null) || fail "the installed game failed"
case $result in
  *'"mode":"limited-turns"'*'"saved":true'*) ;;
  *) fail "unexpected result: $result" ;;
esac
[ -d "$work/home/.local/share/vantrel" ] || fail "no user data folder under HOME"
"$prefix/$bin_dir/vantrel-save" --data-dir "$work/home/.local/share/vantrel" show >/dev/null ||
  fail "the installed save inspector cannot read what the installed game saved"

# The installed game finds its rendered music: a few seconds of a game in a window (SDL's
# dummy video driver), the effects at 0, write music through SDL's disk audio driver. The
# game runs on the real clock: the disk driver writes in real time, so a fixed-step run
# can end before the music has had time to be written.
sound=$work/sound
mkdir -p "$sound"
printf 'vantrel-preferences 1\nint "effectsVolume" 0\nint "muted" 0\nend 2\n' >"$sound/preferences.txt"
printf 'wait 3\nquit\n' >"$sound/script.txt"
(cd "$work" && env -u VANTREL_SETTINGS -u VANTREL_DATA_DIR -u XDG_DATA_HOME HOME="$work/home" \
  SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$sound/audio.raw" \
  "$prefix/$bin_dir/vantrel" --play time-attack --seed 3 --data-dir "$sound" \
  --script "$sound/script.txt" >/dev/null 2>"$sound/errors") ||
  fail "the installed game did not play with sound: $(cat "$sound/errors")"
loud=$(od -An -v -t d2 -w2 "$sound/audio.raw" | awk '$1 > 1000 || $1 < -1000 { n++ } END { print n + 0 }')
[ "$loud" -ge 1000 ] || fail "the installed game wrote no music ($loud loud samples): $(cat "$sound/errors")"

# Without the installed settings the game must refuse to start, naming the place it looked in.
rm "$prefix/share/vantrel/vantrel.conf"
if message=$(play 2>&1); then
  fail "the game started without its installed settings: $message"
fi
case $message in
  *"$prefix/share/vantrel/vantrel.conf"*) ;;
  *) fail "the refusal does not name the installed settings file: $message" ;;
esac
