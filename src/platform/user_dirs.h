// Part of Tarnwick, under the MIT licence (see LICENSE).
// Where the program keeps a user's files: the game directory with saves and
// records under the data directory, the player's settings under the
// configuration directory, both after the freedesktop.org conventions (on
// Windows, the user's local and roaming application data).
#pragma once

#include <string>

namespace tw {

// $XDG_DATA_HOME/tarnwick, or ~/.local/share/tarnwick; on Windows
// %LOCALAPPDATA%\Tarnwick.
std::string UserDataDirectory();
// $XDG_CONFIG_HOME/tarnwick, or ~/.config/tarnwick; on Windows
// %APPDATA%\Tarnwick.
std::string UserConfigDirectory();

// The rule both follow: the variable's value when it is an absolute path
// (an empty or relative one does not count), otherwise home/fallback; then
// "tarnwick" below it. A missing home counts as the current directory.
std::string UserDirectory(const char* xdgValue, const char* home, const char* fallback);

}  // namespace tw
