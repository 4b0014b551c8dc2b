#!/usr/bin/env bash
# Builds the static libraries the browser build links (SDL2, FreeType, HarfBuzz, SDL_ttf,
# nettle, SQLite) with emscripten, into a cache folder named after the archives' checksums and
# this script's own, so that a second run, or a CI run with the cache kept, builds nothing.
# Prints the folder the libraries were installed in (the last line of its output).
#   scripts/web-libraries.sh <archive folder> <cache root>
set -euo pipefail

archives=$1
cache_root=$2
here=$(cd "$(dirname "$0")" && pwd)

sdl=SDL2-2.30.12
sdl_ttf=SDL2_ttf-2.22.0
freetype=freetype-2.13.3
harfbuzz=harfbuzz-8.5.0
nettle=nettle-3.9.1
sqlite=sqlite-amalgamation-3.53.2

(cd "$archives" && sha256sum --quiet -c SHA256SUMS) >&2 || {
  echo "web: the archives in $archives do not match their SHA256SUMS" >&2
  exit 1
}
key=$(cat "$archives/SHA256SUMS" "$here/web-libraries.sh" | sha256sum | cut -c1-16)
prefix=$(realpath -m "$cache_root/$key")
if [ -f "$prefix/.complete" ]; then
  echo "$prefix"
  exit 0
fi

jobs=${VANTREL_WEB_JOBS:-$(nproc)}
work=$(realpath -m "$cache_root/$key.work")
mkdir -p "$prefix/include" "$prefix/lib" "$work"

# SDL 2.30 marks its JavaScript helpers with a macro that this emscripten does not know yet;
# the program's link flags pull those helpers in instead.
cat >"$work/em_js_deps.h" <<'EOF'
#ifndef EM_JS_DEPS
#define EM_JS_DEPS(tag, deps) extern int em_js_deps_unused_##tag
#endif
EOF

# Runs "build_<name>" for a library not yet in the cache, in a fresh copy of its sources, its
# output in a log that is shown when it fails; a library once built stays built, so that a run
# cut short carries on where it stopped.
build() {
  local name=$1 function=$2
  [ -f "$prefix/.built-$name" ] && return 0
  echo "web: building $name" >&2
  rm -rf "${work:?}/$name"
  tar -xJf "$archives/$name.tar.xz" -C "$work"
  # Started on its own (not as a condition, where bash would ignore set -e) and then waited for.
  (cd "$work/$name" && "$function") >"$work/$name.log" 2>&1 &
  if ! wait $!; then
    tail -40 "$work/$name.log" >&2
    echo "web: $name did not build; the whole log is $work/$name.log" >&2
    exit 1
  fi
  touch "$prefix/.built-$name"
}

cmake_build() {
  emcmake cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DCMAKE_FIND_ROOT_PATH="$prefix" -DBUILD_SHARED_LIBS=OFF "$@"
  cmake --build build -j"$jobs"
  cmake --install build
}

build_sdl() {
  # Its GLES2 renderer compiles each shader when it first draws with it anyway; compiling all
  # fourteen at start (YUV among them), one after the other in a browser, delays the first
  # frame. The loop that does so is made empty.
  local renderer=src/render/opengles2/SDL_render_gles2.c
  sed -i 's/for (shader = 0; shader < GLES2_SHADER_FRAGMENT_TEXTURE_EXTERNAL_OES; ++shader)/for (shader = 0; shader < 0; ++shader)/' "$renderer"
  grep -q 'shader < 0;' "$renderer" || {
    echo "web: SDL's compiling of all shaders at start was not found in $renderer" >&2
    return 1
  }
  cmake_build -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF \
    -DCMAKE_C_FLAGS="-include $work/em_js_deps.h"
}

build_freetype() {
  cmake_build -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
    -DFT_DISABLE_BROTLI=ON -DFT_DISABLE_HARFBUZZ=ON
}

build_harfbuzz() {
  cmake_build -DHB_HAVE_FREETYPE=ON -DHB_BUILD_SUBSET=OFF -DHB_BUILD_UTILS=OFF -DHB_BUILD_TESTS=OFF
}

build_sdl_ttf() {
  cmake_build -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=ON -DSDL2TTF_SAMPLES=OFF \
    -DSDL2_DIR="$prefix/lib/cmake/SDL2"
}

build_nettle() {
  # The archive comes without the test suite; the library alone is built.
  sed -i 's| testsuite/Makefile||' configure.ac
  ./.bootstrap
  emconfigure ./configure --host=wasm32-unknown-emscripten --prefix="$prefix" \
    --libdir="$prefix/lib" --disable-shared --disable-assembler --disable-openssl \
    --disable-public-key --disable-documentation
  emmake make -j"$jobs" SUBDIRS=
  emmake make SUBDIRS= install
}

build_sqlite() {
  emcc -O2 -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_THREADSAFE=0 -c sqlite3.c -o sqlite3.o
  emar rcs "$prefix/lib/libsqlite3.a" sqlite3.o
  cp sqlite3.h sqlite3ext.h "$prefix/include/"
}

build "$sdl" build_sdl
build "$freetype" build_freetype
build "$harfbuzz" build_harfbuzz
build "$sdl_ttf" build_sdl_ttf
build "$nettle" build_nettle
build "$sqlite" build_sqlite

rm -rf "$work"
touch "$prefix/.complete"
echo "$prefix"
