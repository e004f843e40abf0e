#!/usr/bin/env bash
# Builds the libraries the web build links (SDL2, SDL_image, SDL_ttf, SDL_mixer, freetype, Box2D,
# SQLite) from Debian's source packages with Debian's emscripten, once, into a cache folder.
#
#   tools/web/build-deps.sh            prints the folder that holds include/ and lib/ when done
#
# The folder is $TIARA_WEB_CACHE, else $XDG_CACHE_HOME/tiara-atelier/web, else
# ~/.cache/tiara-atelier/web: every worktree and build folder of the user shares one copy, and
# deleting it is always safe (the next web build makes it again). Inside it:
#   emcache/          a writable copy of emscripten's prebuilt system libraries (Debian's is frozen)
#   apt/              a deb-src list of our own, made from the system's deb lines, and its indexes
#   deps-KEY/         the built libraries; KEY changes with this script and with emscripten
#
# emscripten's own ports (-sUSE_SDL=2 and the like) download from the internet, so none is used.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
cache=${TIARA_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/tiara-atelier/web}
jobs=${TIARA_JOBS:-$(nproc 2>/dev/null || echo 2)}

say() { printf '\033[1;35m[tiara web]\033[0m %s\n' "$*" >&2; }

# shellcheck source=tools/web/emenv.sh
source "$here/emenv.sh" "$cache"

key=$( (emcc --version | head -1; cat "$0") | sha256sum | cut -c1-12)
prefix=$cache/deps-$key
if [ -f "$prefix/.done" ]; then
  echo "$prefix"
  exit 0
fi

# --- sources ----------------------------------------------------------------------------------
# apt-get source against a list of our own, so the system's apt settings are left as they are.
apt_dir=$cache/apt
mkdir -p "$apt_dir/lists/partial" "$apt_dir/archives/partial" "$apt_dir/sources.list.d"
: >"$apt_dir/sources.list"
rm -f "$apt_dir"/sources.list.d/*
for f in /etc/apt/sources.list.d/*.sources; do
  [ -e "$f" ] || continue
  sed 's/^Types:.*/Types: deb-src/' "$f" >"$apt_dir/sources.list.d/$(basename "$f")"
done
for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
  [ -e "$f" ] || continue
  sed -n 's/^deb /deb-src /p' "$f" >>"$apt_dir/sources.list"
done
apt_opts=(
  -o "Dir::Etc::SourceList=$apt_dir/sources.list"
  -o "Dir::Etc::SourceParts=$apt_dir/sources.list.d"
  -o "Dir::State::Lists=$apt_dir/lists"
  -o "Dir::Cache=$apt_dir"
  -o "Dir::Cache::archives=$apt_dir/archives"
  -o "Debug::NoLocking=1"
)
# apt hands downloads to its own unprivileged user, which cannot write into a root's home.
[ "$(id -u)" -eq 0 ] && apt_opts+=(-o "APT::Sandbox::User=root")

src=$cache/src
packages=(libsdl2 libsdl2-image libsdl2-ttf libsdl2-mixer freetype box2d sqlite3)
say "fetching Debian's sources: ${packages[*]}"
apt-get -q "${apt_opts[@]}" update >"$cache/apt-update.log" 2>&1 ||
  { cat "$cache/apt-update.log" >&2; exit 1; }
rm -rf "$src"
mkdir -p "$src"
(cd "$src" && apt-get -q "${apt_opts[@]}" source "${packages[@]}" >"$cache/apt-source.log" 2>&1) ||
  { cat "$cache/apt-source.log" >&2; exit 1; }
dir_of() { find "$src" -maxdepth 1 -type d -name "$1-[0-9]*" | head -1; }

# --- builds -----------------------------------------------------------------------------------
rm -rf "$prefix.partial"
mkdir -p "$prefix.partial"
stage=$prefix.partial
log=$cache/build-deps.log
: >"$log"

# A CMake project, static, with everything found so far on the search path.
cmake_build() {
  local name=$1 dir=$2
  shift 2
  say "building $name"
  local build=$cache/build/$name
  rm -rf "$build"
  {
    emcmake cmake -S "$dir" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
      -DCMAKE_INSTALL_PREFIX="$stage" -DCMAKE_FIND_ROOT_PATH="$stage" -DCMAKE_PREFIX_PATH="$stage" \
      -DBUILD_SHARED_LIBS=OFF "$@" &&
      cmake --build "$build" -j "$jobs" && cmake --install "$build"
  } >>"$log" 2>&1 || { tail -40 "$log" >&2; say "$name failed; the whole log is $log"; exit 1; }
}

# Threads stay off: the default web build runs on one thread, so the page needs no cross-origin
# isolation from its host.
cmake_build SDL2 "$(dir_of libsdl2)" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF \
  -DSDL_THREADS=OFF -DSDL_PTHREADS=OFF
cmake_build freetype "$(dir_of freetype)" -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON \
  -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
cmake_build box2d "$(dir_of box2d)" -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF \
  -DBOX2D_BUILD_DOCS=OFF
# SVG (nanosvg) and PNG (stb_image) are all the game's pictures; the other formats stay out.
cmake_build SDL2_image "$(dir_of libsdl2-image)" -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_VENDORED=OFF \
  -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_TESTS=OFF \
  -DSDL2IMAGE_SVG=ON -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_PNG_SAVE=ON -DSDL2IMAGE_BMP=OFF -DSDL2IMAGE_GIF=OFF \
  -DSDL2IMAGE_JPG=OFF -DSDL2IMAGE_LBM=OFF -DSDL2IMAGE_PCX=OFF -DSDL2IMAGE_PNM=OFF -DSDL2IMAGE_QOI=OFF \
  -DSDL2IMAGE_TGA=OFF -DSDL2IMAGE_XCF=OFF -DSDL2IMAGE_XPM=OFF -DSDL2IMAGE_XV=OFF -DSDL2IMAGE_AVIF=OFF \
  -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF
cmake_build SDL2_ttf "$(dir_of libsdl2-ttf)" -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_VENDORED=OFF \
  -DSDL2TTF_SAMPLES=OFF
# Every sound is Ogg Vorbis, decoded by the stb_vorbis SDL_mixer carries.
cmake_build SDL2_mixer "$(dir_of libsdl2-mixer)" -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_DEPS_SHARED=OFF \
  -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_VORBIS=STB -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_FLAC=OFF \
  -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MP3=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_WAVE=ON -DSDL2MIXER_CMD=OFF

# SQLite: the amalgamation is made by the source's own tools (tclsh), then compiled alone.
say "building SQLite"
sqlite_dir=$(dir_of sqlite3)
sqlite_build=$cache/build/sqlite
rm -rf "$sqlite_build"
mkdir -p "$sqlite_build"
{
  (cd "$sqlite_build" && "$sqlite_dir/configure" --disable-tcl >/dev/null && make -j "$jobs" sqlite3.c) &&
    emcc -O2 -c "$sqlite_build/sqlite3.c" -o "$sqlite_build/sqlite3.o" -DSQLITE_OMIT_LOAD_EXTENSION \
      -DSQLITE_THREADSAFE=0 &&
    emar rcs "$stage/lib/libsqlite3.a" "$sqlite_build/sqlite3.o" &&
    cp "$sqlite_build/sqlite3.h" "$sqlite_build/sqlite3ext.h" "$stage/include/"
} >>"$log" 2>&1 || { tail -40 "$log" >&2; say "SQLite failed; the whole log is $log"; exit 1; }

# What was built from what, for whoever wonders later.
(cd "$src" && ls -1 ./*.dsc) >"$stage/SOURCES"
touch "$stage/.done"
rm -rf "$prefix" "$cache/build"
mv "$stage" "$prefix"
say "libraries ready in $prefix"
echo "$prefix"
