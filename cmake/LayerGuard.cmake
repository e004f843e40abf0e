# The layers, made a rule of the build: code outside engine/platform/ never sees SDL or the
# platform's own headers, and game code never sees Box2D or SQLite either.
#
# SDL's include folders are on the platform library's include path only. That alone would still let
# <SDL2/SDL.h> through (the system include folder is searched by every compile), and the platform's
# headers live under the source root that everyone includes from. So a target outside the layer gets,
# first on its include path, a folder of stand-in headers with those names: each stops the compile
# with a line that says where the code belongs instead.

# Writes a stand-in for each of `headers` (paths as they are included) into `folder`.
function(tiara_guard_headers folder message)
  foreach(header ${ARGN})
    set(file ${folder}/${header})
    set(text "#error \"${header}: ${message}\"\n")
    if(EXISTS ${file})
      file(READ ${file} old)
      if(old STREQUAL text)
        continue()
      endif()
    endif()
    file(WRITE ${file} "${text}")
  endforeach()
endfunction()

# The headers of the imported targets given, as they can be included: by bare name from their own
# folder and by folder/name from the one above it (<SDL.h> and <SDL2/SDL.h>).
function(tiara_library_headers out)
  set(names "")
  foreach(target ${ARGN})
    get_target_property(dirs ${target} INTERFACE_INCLUDE_DIRECTORIES)
    foreach(dir ${dirs})
      if(dir MATCHES "^/usr(/local)?/include/?$")
        continue() # headers found there are named below by their subfolder
      endif()
      file(GLOB found RELATIVE ${dir} ${dir}/*.h)
      get_filename_component(leaf ${dir} NAME)
      foreach(name ${found})
        list(APPEND names ${name} ${leaf}/${name})
      endforeach()
    endforeach()
  endforeach()
  list(REMOVE_DUPLICATES names)
  set(${out} ${names} PARENT_SCOPE)
endfunction()

set(TIARA_SDL_TARGETS SDL2::SDL2 SDL2_image::SDL2_image SDL2_ttf::SDL2_ttf SDL2_mixer::SDL2_mixer)
tiara_library_headers(TIARA_SDL_HEADERS ${TIARA_SDL_TARGETS})
file(GLOB_RECURSE TIARA_PLATFORM_HEADERS CONFIGURE_DEPENDS RELATIVE ${CMAKE_SOURCE_DIR}
     ${CMAKE_SOURCE_DIR}/engine/platform/*.h)
find_path(TIARA_BOX2D_ROOT box2d/box2d.h)
file(GLOB TIARA_BOX2D_HEADERS RELATIVE ${TIARA_BOX2D_ROOT} ${TIARA_BOX2D_ROOT}/box2d/*.h)

set(TIARA_ENGINE_GUARD ${CMAKE_BINARY_DIR}/layer-guard/engine)
set(TIARA_GAME_GUARD ${CMAKE_BINARY_DIR}/layer-guard/game)
set(sdl "SDL is used only under engine/platform/; reach it through the engine's interfaces (engine/platform/README.md)")
set(platform "only the app, the tests and the platform itself include engine/platform/; the engine and the game reach it through interfaces declared in the engine (engine/platform/README.md)")
set(library "the game uses the engine's physics and store, not the libraries under them")
foreach(guard ${TIARA_ENGINE_GUARD} ${TIARA_GAME_GUARD})
  tiara_guard_headers(${guard} "${sdl}" ${TIARA_SDL_HEADERS})
  tiara_guard_headers(${guard} "${platform}" ${TIARA_PLATFORM_HEADERS})
endforeach()
tiara_guard_headers(${TIARA_GAME_GUARD} "${library}" sqlite3.h ${TIARA_BOX2D_HEADERS})

# Puts the stand-ins first on the include path of `target`, which belongs to `layer` (engine|game).
function(tiara_guard_layer target layer)
  if(layer STREQUAL "engine")
    target_include_directories(${target} BEFORE PRIVATE ${TIARA_ENGINE_GUARD})
  else()
    target_include_directories(${target} BEFORE PRIVATE ${TIARA_GAME_GUARD})
  endif()
endfunction()
