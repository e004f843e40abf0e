# The libraries of the web build as the targets the native build gets from find_package. The
# libraries' own CMake files are not used: their static installs still ask for the image and font
# packages they were built without, and lack the target names the shared ones give.
function(tiara_web_library target file)
  add_library(${target} STATIC IMPORTED GLOBAL)
  set_target_properties(${target} PROPERTIES IMPORTED_LOCATION "${TIARA_WEB_DEPS}/lib/${file}"
                        INTERFACE_INCLUDE_DIRECTORIES "${ARGN}")
endfunction()

set(deps_include "${TIARA_WEB_DEPS}/include")
tiara_web_library(SDL2::SDL2 libSDL2.a "${deps_include}/SDL2")
tiara_web_library(freetype libfreetype.a "${deps_include}/freetype2")
tiara_web_library(SDL2_image::SDL2_image libSDL2_image.a "${deps_include}/SDL2")
tiara_web_library(SDL2_ttf::SDL2_ttf libSDL2_ttf.a "${deps_include}/SDL2")
tiara_web_library(SDL2_mixer::SDL2_mixer libSDL2_mixer.a "${deps_include}/SDL2")
tiara_web_library(box2d::box2d libbox2d.a "${deps_include}")
tiara_web_library(SQLite::SQLite3 libsqlite3.a "${deps_include}")
set_target_properties(SDL2_image::SDL2_image SDL2_ttf::SDL2_ttf SDL2_mixer::SDL2_mixer PROPERTIES
                      INTERFACE_LINK_LIBRARIES SDL2::SDL2)
set_property(TARGET SDL2_ttf::SDL2_ttf APPEND PROPERTY INTERFACE_LINK_LIBRARIES freetype)

# nlohmann-json is headers only; a copy of Debian's keeps the system's include folder (whose C
# headers are not emscripten's) off the path.
find_path(TIARA_NLOHMANN_JSON nlohmann/json.hpp PATHS /usr/include NO_CMAKE_FIND_ROOT_PATH REQUIRED)
file(COPY "${TIARA_NLOHMANN_JSON}/nlohmann" DESTINATION "${CMAKE_BINARY_DIR}/nlohmann-json")
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED GLOBAL)
set_target_properties(nlohmann_json::nlohmann_json PROPERTIES
                      INTERFACE_INCLUDE_DIRECTORIES "${CMAKE_BINARY_DIR}/nlohmann-json")

# One thread: nothing to link for it.
add_library(Threads::Threads INTERFACE IMPORTED GLOBAL)
