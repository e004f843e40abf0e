#!/usr/bin/env bash
# Builds the web page (the "web" preset) into build/web/page/, with the libraries from
# tools/web/build-deps.sh (made once, kept in the user's cache folder), and prints the page's
# download size, compressed as a web server sends it.
#
#   tools/web/build.sh        (./tiara web runs it after installing emscripten)
set -euo pipefail
cd "$(dirname "$0")/../.."

cache=${TIARA_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/tiara-atelier/web}
jobs=${TIARA_JOBS:-$(nproc 2>/dev/null || echo 2)}
say() { printf '\033[1;35m[tiara web]\033[0m %s\n' "$*" >&2; }

deps=$(TIARA_JOBS=$jobs tools/web/build-deps.sh)
# shellcheck source=tools/web/emenv.sh
source tools/web/emenv.sh "$cache"
export TIARA_WEB_DEPS=$deps

# A build folder made against other libraries (the cache was deleted or rebuilt) starts afresh.
if [ -f build/web/CMakeCache.txt ] && ! grep -qx "TIARA_WEB_DEPS:PATH=$deps" build/web/CMakeCache.txt; then
  rm -rf build/web
fi
cmake --preset web >/dev/null
cmake --build --preset web -j "$jobs"

page=build/web/page
total=0
for f in "$page"/*; do
  total=$((total + $(gzip -9 -c "$f" | wc -c)))
done
say "the page is in $page/: $(du -sk "$page" | cut -f1) KB, $((total / 1024)) KB compressed"
