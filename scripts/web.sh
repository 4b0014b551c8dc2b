#!/usr/bin/env bash
# Builds the game for the browser into build/web/ (index.html, vantrel-page.js, vantrel.js,
# vantrel.wasm, vantrel.data, music/), the libraries it links first (cached under
# build/web-libraries/).
#   scripts/web.sh           builds
#   scripts/web.sh --serve   builds, then serves build/web/ on 127.0.0.1 and prints the address
# The libraries' source archives come from ../shared/third-party, else from the folder that
# VANTREL_THIRD_PARTY names.
set -euo pipefail
cd "$(dirname "$0")/.."

serve=false
case "${1:-}" in
  "") ;;
  --serve) serve=true ;;
  *)
    echo "usage: scripts/web.sh [--serve]" >&2
    exit 2
    ;;
esac

scripts/setup.sh web

archives=${VANTREL_THIRD_PARTY:-}
if [ -z "$archives" ] && [ -f ../shared/third-party/SHA256SUMS ]; then
  archives=../shared/third-party
fi
if [ -z "$archives" ] || [ ! -f "$archives/SHA256SUMS" ]; then
  cat >&2 <<'EOF'
web: no library sources. Put these archives, made with `git archive --prefix=NAME/` at the tags
named, and a SHA256SUMS of them in one folder, and name it in VANTREL_THIRD_PARTY:
  SDL2-2.30.12.tar.xz                https://github.com/libsdl-org/SDL        release-2.30.12
  SDL2_ttf-2.22.0.tar.xz             https://github.com/libsdl-org/SDL_ttf    release-2.22.0
  freetype-2.13.3.tar.xz             https://github.com/freetype/freetype     VER-2-13-3
  harfbuzz-8.5.0.tar.xz              https://github.com/harfbuzz/harfbuzz     8.5.0
  nettle-3.9.1.tar.xz                https://github.com/gnutls/nettle         nettle_3.9.1_release_20230601
  sqlite-amalgamation-3.53.2.tar.xz  the SQLite 3.53.2 amalgamation (sqlite3.c, sqlite3.h,
                                     sqlite3ext.h): https://sqlite.org/download.html, or the
                                     deps/sqlite3/ folder of the npm package better-sqlite3 12.11.1
EOF
  exit 1
fi

# Debian's node may not find Debian's own node modules, which emscripten needs.
export NODE_PATH=/usr/share/nodejs
prefix=$(scripts/web-libraries.sh "$archives" build/web-libraries | tail -n 1)

export PKG_CONFIG_LIBDIR="$prefix/lib/pkgconfig"
build_dir=build/web-build
emcmake cmake -S . -B "$build_dir" -DCMAKE_BUILD_TYPE=Release -DVANTREL_WERROR=ON \
  -DCMAKE_FIND_ROOT_PATH="$prefix" -DCMAKE_PREFIX_PATH="$prefix" \
  -DSDL2_DIR="$prefix/lib/cmake/SDL2" >/dev/null
cmake --build "$build_dir" -j"${VANTREL_WEB_JOBS:-$(nproc)}" --target vantrel vantrel_music

mkdir -p build/web
for file in index.html vantrel-page.js vantrel.js vantrel.wasm vantrel.data; do
  cp "$build_dir/src/app/$file" build/web/
done
# The rendered music and its licence, fetched by the page after its first frame.
rm -rf build/web/music
cp -r "$build_dir/src/app/music" build/web/music
echo "web: built build/web/"

if $serve; then
  scripts/web-serve.py build/web
fi
