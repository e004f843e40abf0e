# The web build: Debian's emscripten, with the libraries tools/web/build-deps.sh made from Debian's
# source packages (TIARA_WEB_DEPS, which ./tiara web passes). Used by the "web" preset.
include(/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake)

set(TIARA_WEB_DEPS "$ENV{TIARA_WEB_DEPS}" CACHE PATH "The folder tools/web/build-deps.sh printed")
if(NOT TIARA_WEB_DEPS OR NOT EXISTS "${TIARA_WEB_DEPS}/lib/libSDL2.a")
  message(FATAL_ERROR "The web build needs the libraries tools/web/build-deps.sh makes: run ./tiara web, "
                      "or pass -DTIARA_WEB_DEPS=<the folder it printed>")
endif()
# Only the libraries built for the web are found, never the system's.
list(PREPEND CMAKE_FIND_ROOT_PATH "${TIARA_WEB_DEPS}")

# The game reports faults by exceptions in a few places (file systems, JSON); emscripten turns them
# off unless asked. Its libc++ has coroutines only as <experimental/coroutine> (see
# engine/routine/Coroutine.h), which its clang calls deprecated at every coroutine.
set(CMAKE_CXX_FLAGS_INIT "-fexceptions -Wno-deprecated-experimental-coroutine")
set(CMAKE_EXE_LINKER_FLAGS_INIT "-fexceptions")
