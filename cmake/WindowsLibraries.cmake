# Part of Tarnwick, under the MIT licence (see LICENSE).
# The libraries of the Windows build, as tools/windows.sh left them in its
# prefix (TARNWICK_WINDOWS_PREFIX): SDL2 (a DLL), libpng, zlib and the test
# framework built from Debian's sources with mingw-w64, and copies of the
# header-only libraries Debian installs. Each gets the name the desktop
# build's packages give it.
if(NOT EXISTS "${TARNWICK_WINDOWS_PREFIX}/lib/libSDL2.dll.a")
  message(FATAL_ERROR "TARNWICK_WINDOWS_PREFIX must name the libraries tools/windows.sh deps built")
endif()
set(win_include "${TARNWICK_WINDOWS_PREFIX}/include")
set(win_lib "${TARNWICK_WINDOWS_PREFIX}/lib")

add_library(PkgConfig::SDL2 INTERFACE IMPORTED)
target_include_directories(PkgConfig::SDL2 INTERFACE "${win_include}/SDL2")
# SDL's own main() is not used: the program has its own entry point.
target_compile_definitions(PkgConfig::SDL2 INTERFACE SDL_MAIN_HANDLED)
target_link_libraries(PkgConfig::SDL2 INTERFACE "${win_lib}/libSDL2.dll.a")

add_library(PNG::PNG INTERFACE IMPORTED)
target_include_directories(PNG::PNG INTERFACE "${win_include}")
target_link_libraries(PNG::PNG INTERFACE "${win_lib}/libpng16.a" "${win_lib}/libz.a")

add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json INTERFACE "${win_include}")
add_library(CLI11::CLI11 INTERFACE IMPORTED)
target_include_directories(CLI11::CLI11 INTERFACE "${win_include}")

find_package(Threads REQUIRED)

# Each after what it needs, for the linker's one pass.
foreach(pair "gtest;" "gtest_main;gtest" "gmock;gtest" "gmock_main;gmock")
  list(GET pair 0 name)
  list(GET pair 1 needs)
  add_library(GTest::${name} INTERFACE IMPORTED)
  target_include_directories(GTest::${name} INTERFACE "${win_include}")
  target_link_libraries(GTest::${name} INTERFACE "${win_lib}/lib${name}.a" Threads::Threads)
  if(needs)
    target_link_libraries(GTest::${name} INTERFACE GTest::${needs})
  endif()
endforeach()
set(GTest_FOUND TRUE)

# The program's runtime is linked in: beside it, only SDL2.dll.
add_link_options(-static -static-libgcc -static-libstdc++)
