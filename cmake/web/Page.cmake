# The web page: the game binary as tiara-atelier.js + .wasm, its content and font preloaded into
# the page's file system (.data), and the page itself, all in ${CMAKE_BINARY_DIR}/page.
set(page ${CMAKE_BINARY_DIR}/page)
set(web_src ${CMAKE_SOURCE_DIR}/engine/platform/web)
# The font is looked up where Debian puts it (SdlDrawer::FontPath), so it is placed there.
set(font /usr/share/fonts/truetype/quicksand/Quicksand-Bold.ttf)
if(NOT EXISTS ${font})
  message(FATAL_ERROR "${font} is missing: install fonts-quicksand")
endif()
# SDL's audio needs these JavaScript helpers; a response file, since a shell would eat the '$'.
file(WRITE ${CMAKE_BINARY_DIR}/web-library-funcs.json "[\"$autoResumeAudioContext\", \"$dynCall\"]\n")

set_target_properties(tiara-atelier PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY ${page})
target_link_options(tiara-atelier PRIVATE
  "SHELL:--pre-js ${web_src}/page.js"
  "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_BINARY_DIR}/web-library-funcs.json"
  -sENVIRONMENT=web
  -sALLOW_MEMORY_GROWTH=1
  -sINITIAL_MEMORY=64MB
  -sFORCE_FILESYSTEM=1
  -lidbfs.js
  "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/content@/content"
  "SHELL:--exclude-file *.md"
  "SHELL:--preload-file ${font}@${font}")
file(GLOB_RECURSE content_files CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/content/*)
set_property(TARGET tiara-atelier APPEND PROPERTY LINK_DEPENDS ${web_src}/page.js ${content_files})
configure_file(${CMAKE_SOURCE_DIR}/tools/web/index.html ${page}/index.html COPYONLY)
