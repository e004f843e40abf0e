# Sourced by the web scripts: makes Debian's emscripten work offline from a writable cache.
#   source tools/web/emenv.sh CACHE_FOLDER
#
# Debian ships emscripten's prebuilt system libraries in a read-only, frozen cache; emcc still
# writes its lock and notes beside them, so it gets a copy of its own (hard links where the file
# system allows, which costs nothing). The JS optimiser needs Debian's node modules.
emenv_cache=${1:?the cache folder}
if [ ! -f "$emenv_cache/emcache/sysroot_install.stamp" ]; then
  mkdir -p "$emenv_cache"
  rm -rf "$emenv_cache/emcache.partial"
  cp -al /usr/share/emscripten/cache "$emenv_cache/emcache.partial" 2>/dev/null ||
    { rm -rf "$emenv_cache/emcache.partial"; cp -a /usr/share/emscripten/cache "$emenv_cache/emcache.partial"; }
  # The files emcc writes to are its own, never links into the system's copy.
  for f in "$emenv_cache/emcache.partial"/*; do
    [ -f "$f" ] && cp --remove-destination "/usr/share/emscripten/cache/$(basename "$f")" "$f"
  done
  rm -rf "$emenv_cache/emcache"
  mv "$emenv_cache/emcache.partial" "$emenv_cache/emcache"
fi
export EM_CACHE=$emenv_cache/emcache
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
unset emenv_cache
