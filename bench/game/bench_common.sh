# Shared by the window benchmarks: the virtual display, the window the game opens on it,
# and the ratio report.

# The game fits a 9:16 window into 90 % of the display's height: 972 x 1728 here. Both may be
# set from outside for another size (the bare program's must match the game's window).
XVFB_SCREEN=${XVFB_SCREEN:-"-screen 0 1080x1920x24"}
WINDOW_SIZE=${WINDOW_SIZE:-972x1728}

# Builds the game and the bare SDL2 program (Release, JOBS jobs, default 6) in the build folder
# $1; names them $game and $bare.
build_game_and_bare() {
  cmake -S . -B "$1" -DCMAKE_BUILD_TYPE=Release > /dev/null
  cmake --build "$1" -j"${JOBS:-6}" --target vantrel bare_sdl_baseline > /dev/null
  game="$1/src/app/vantrel"
  bare="$1/tools/engine_sample/vantrel-bare-sdl-baseline"
}

# Both programs on the same renderer: RENDERER=gl takes OpenGL (the bare program told so
# through bare_args), anything else SDL's software one.
pick_renderer() {
  if [ "${RENDERER:-software}" = gl ]; then
    bare_args+=(--accelerated)
  else
    export SDL_RENDER_DRIVER=software SDL_FRAMEBUFFER_ACCELERATION=0
  fi
}

# Reads lines "game key=value …" and "bare key=value …" in pairs and prints, for one key,
# the ratios game / bare of each pair as min / median / max; a second argument names the
# program other than "bare" to divide by.
ratios() {
  awk -v key="$1" -v den="${2:-bare}" '
    {
      # A game line opens a pair; lines of other programs in between are left alone.
      if ($1 == "game") delete value
      for (i = 2; i <= NF; ++i) {
        split($i, kv, "=")
        if (kv[1] == key) value[$1] = kv[2]
      }
      if ($1 == den && ("game" in value) && value[den] > 0) {
        r[n++] = value["game"] / value[den]
        delete value[den]
      }
    }
    END {
      if (n == 0) { print key ": no pairs"; exit }
      for (i = 0; i < n; ++i) for (j = i + 1; j < n; ++j) if (r[j] < r[i]) { t = r[i]; r[i] = r[j]; r[j] = t }
      median = n % 2 ? r[(n - 1) / 2] : (r[n / 2 - 1] + r[n / 2]) / 2
      printf "%s: %.2f / %.2f / %.2f (%d pairs)\n", key, r[0], median, r[n - 1], n
    }'
}

# Reads lines "name key=value …" and prints, for one name and key, the values' min / median /
# max.
spread() {
  awk -v name="$1" -v key="$2" '
    $1 == name {
      for (i = 2; i <= NF; ++i) {
        split($i, kv, "=")
        if (kv[1] == key) v[n++] = kv[2]
      }
    }
    END {
      if (n == 0) { print name " " key ": none"; exit }
      for (i = 0; i < n; ++i) for (j = i + 1; j < n; ++j) if (v[j] < v[i]) { t = v[i]; v[i] = v[j]; v[j] = t }
      median = n % 2 ? v[(n - 1) / 2] : (v[n / 2 - 1] + v[n / 2]) / 2
      printf "%s %s: %.3f / %.3f / %.3f (%d runs)\n", name, key, v[0], median, v[n - 1], n
    }'
}
