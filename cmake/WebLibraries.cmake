# Part of Tarnwick, under the MIT licence (see LICENSE).
# The libraries of the browser build, as tools/web.sh left them in its
# prefix (TARNWICK_WEB_PREFIX): SDL2, libpng and zlib built from Debian's
# sources, and copies of the header-only libraries Debian installs. Each
# gets the name the desktop build's packages give it.
if(NOT TARNWICK_WEB_PREFIX OR NOT EXISTS "${TARNWICK_WEB_PREFIX}/lib/libSDL2.a")
  message(FATAL_ERROR "TARNWICK_WEB_PREFIX must name the libraries tools/web.sh deps built")
endif()
set(web_include "${TARNWICK_WEB_PREFIX}/include")
set(web_lib "${TARNWICK_WEB_PREFIX}/lib")

add_library(PkgConfig::SDL2 INTERFACE IMPORTED)
target_include_directories(PkgConfig::SDL2 INTERFACE "${web_include}/SDL2")
target_link_libraries(PkgConfig::SDL2 INTERFACE "${web_lib}/libSDL2.a")

add_library(PNG::PNG INTERFACE IMPORTED)
target_include_directories(PNG::PNG INTERFACE "${web_include}")
target_link_libraries(PNG::PNG INTERFACE "${web_lib}/libpng16.a" "${web_lib}/libz.a")

add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json INTERFACE "${web_include}")
add_library(CLI11::CLI11 INTERFACE IMPORTED)
target_include_directories(CLI11::CLI11 INTERFACE "${web_include}")

# The page runs on one thread: the program's own threads are the desktop's.
add_library(Threads::Threads INTERFACE IMPORTED)
