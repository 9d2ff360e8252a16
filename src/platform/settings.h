// Part of Tarnwick, under the MIT licence (see LICENSE).
// The player's settings for the window, the sound and the printer, kept
// between windowed runs in a small text file of "name = value" lines under
// the user's configuration directory. The game's own configuration
// (TKCONFIG.TXT in the game directory) is not part of this.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files.h"
#include "platform/result.h"

namespace tw {

struct PlayerSettings {
  int scale = 2;  // window width = scale * 640
  // A window size the player chose by resizing the window; 0 x 0 = the size
  // the scale gives.
  int windowWidth = 0, windowHeight = 0;
  bool fullscreen = false;
  bool squarePixels = false;    // the page at 640:350 instead of 4:3
  bool integerScaling = false;  // whole multiples of the page size only
  int volume = 100;             // 0 (silent) .. 100
  bool mute = false;            // no audio device at all
  std::string printer;          // empty: LPT1.TXT in the game directory

  bool operator==(const PlayerSettings&) const = default;
};

inline constexpr int kMinScale = 1, kMaxScale = 8;
inline constexpr int kMinWindowSide = 160, kMaxWindowSide = 16384;

// Settings given for one run (on the command line); those left unset keep
// the remembered value.
struct SettingsOverrides {
  std::optional<int> scale;
  std::optional<bool> fullscreen;
  std::optional<bool> squarePixels;
  std::optional<bool> integerScaling;
  std::optional<int> volume;
  std::optional<bool> mute;
  std::optional<std::string> printer;
};

// The overrides laid over the settings. A scale given for the run replaces
// a remembered window size, which would otherwise win over it.
void ApplyOverrides(PlayerSettings& settings, const SettingsOverrides& overrides);

struct ParsedSettings {
  PlayerSettings settings;
  // One line each for the lines that were skipped: "line 4: ...".
  std::vector<std::string> warnings;
};

// Reads the text of a settings file. Blank lines and lines starting with #
// or ; are comments; a line that is not "name = value", names an unknown
// setting or holds a value out of range is skipped with a warning, and the
// setting keeps its default.
ParsedSettings ParseSettings(std::string_view text);

// The text of a settings file holding every setting, which ParseSettings
// reads back to the same settings.
std::string FormatSettings(const PlayerSettings& settings);

// The most a settings file can hold: the game writes a few hundred bytes.
inline constexpr size_t kSettingsFileLimit = 64 * 1024;

// The settings file at path, read and parsed, or why there was none to
// read. A missing file is taken quietly (the defaults); one that exists but
// cannot be read, or is no regular file (a pipe or a device is never waited
// on or read), or is larger than kSettingsFileLimit, is warned of in the
// words of SettingsReadWarning.
Result<ParsedSettings, FileProblem> LoadSettingsFile(const std::string& path);
// The warning for a settings file that could not be read; empty for a
// missing one, which needs none.
std::string SettingsReadWarning(FileProblem problem);

// A printer file named relative to the current folder, as an absolute
// path, so that it is remembered for runs started elsewhere; a command
// ("|...") and the default (empty) stay as they are.
std::string AbsolutePrinterDestination(const std::string& destination);

// Writes the settings file, making its directory when needed, through a
// temporary file and a rename.
Status SaveSettingsFile(const std::string& path, const PlayerSettings& settings);

}  // namespace tw
