# Part of Tarnwick, under the MIT licence (see LICENSE).
# The browser build (Emscripten): the same program as a page. tools/web.sh
# configures it with the libraries it built for the browser and the game
# data of a desktop build (TARNWICK_WEB_DATA), which is packed into the
# page's files at /data.
if(NOT TARNWICK_WEB_DATA OR NOT EXISTS "${TARNWICK_WEB_DATA}/MAP.TRN")
  message(FATAL_ERROR "TARNWICK_WEB_DATA must name a built game directory (tools/web.sh build)")
endif()

set_target_properties(tarnwick PROPERTIES SUFFIX ".js")
target_compile_definitions(tarnwick PRIVATE TARNWICK_INSTALLED_DATA="/data")
target_link_options(tarnwick PRIVATE
  # The game waits for input in its own loops, as on the desktop: the
  # program is let to sleep in them while the page goes on.
  -sASYNCIFY -sASYNCIFY_STACK_SIZE=65536
  -sALLOW_MEMORY_GROWTH=1
  -sFORCE_FILESYSTEM=1 -lidbfs.js
  # What the SDL library built here calls in the page's JavaScript (an SDL
  # from Emscripten's own ports would ask for the same).
  # (read from a file: a dollar sign does not pass through the build tools).
  "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_CURRENT_LIST_DIR}/web_page_functions.json"
  -sEXPORTED_RUNTIME_METHODS=[FS,IDBFS,callMain]
  --preload-file "${TARNWICK_WEB_DATA}@/data")
