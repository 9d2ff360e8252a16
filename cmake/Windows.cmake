# Part of Tarnwick, under the MIT licence (see LICENSE).
# The Windows program: its icon and version information (a resource file),
# and no console window of its own (it attaches to the console it was
# started from when it has one; see src/platform/console).
set(WINDOWS_ICON "${TARNWICK_WINDOWS_ICON}")
if(NOT EXISTS "${WINDOWS_ICON}")
  message(FATAL_ERROR "TARNWICK_WINDOWS_ICON must name the program's .ico (tools/windows.sh build)")
endif()
configure_file("${CMAKE_SOURCE_DIR}/data/windows/tarnwick.rc.in" "${CMAKE_BINARY_DIR}/tarnwick.rc"
               @ONLY)
target_sources(tarnwick PRIVATE "${CMAKE_BINARY_DIR}/tarnwick.rc")
set_target_properties(tarnwick PROPERTIES WIN32_EXECUTABLE ON)
# Found beside the program: the game data is in its folder's "data".
target_compile_definitions(tarnwick PRIVATE TARNWICK_DATA_FROM_BINDIR="data")
