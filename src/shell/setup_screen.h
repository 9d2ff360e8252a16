// Part of Tarnwick, under the MIT licence (see LICENSE).
// The setup screen, where the players choose the lake, each player's input
// device and the skill level, and its choices file TKCONFIG.TXT.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/game.h"

namespace tw {

constexpr std::string_view kSetupChoicesFile = "TKCONFIG.TXT";
constexpr std::string_view kManualFile = "tkman.doc";
// The manual is some 80 KB; the choices a few short lines.
constexpr size_t kManualFileLimit = 1024 * 1024;
constexpr size_t kSetupChoicesLimit = 4096;

// The manual's lines as printed: 80 characters to a line, a longer line
// going on in the next, an empty line kept as one.
std::vector<std::string> ManualReport(const std::vector<std::string>& lines);

// Item numbers of the screen (and of its hit-test table).
constexpr int kRestoreItem = 51;
constexpr int kMainMouseItem = 52, kMainKeyboardItem = 53;
constexpr int kPartnerJoystickItem = 54, kPartnerKeyboardItem = 55, kPartnerNoneItem = 56;
constexpr int kNoviceItem = 57, kIntermediateItem = 58, kProfessionalItem = 59, kPracticeItem = 60;
constexpr int kOkItem = 61, kSaveItem = 62, kPrintItem = 63;

// What one showing of the screen keeps while it runs.
struct SetupScreen {
  int currentLake = 1;    // the lake chosen, 1..count
  int selectedEntry = 1;  // the highlighted entry of the lake list (51: restore)
  bool restoreOffered = false;
  bool restoreRequested = false;
  int activeBox = 1;  // 1 lakes, 2 main player, 3 partner, 4 skill
};

// Read the setup choices file when there is one; without it the start
// values stand.
void ReadSetupChoices(Game& g);
// Write the current choices as the six lines of the choices file.
void WriteSetupChoices(Game& g);

// The whole screen until OK or SAVE; with no lake in the game directory
// these say so and the screen stays. The lake list is scanned on the first
// showing of a run only. Leaves the device flags, skill, lake number and
// MapFileName set and the screen cleared; true when the players asked for
// the saved game to be restored.
bool ShowSetupScreen(Game& g, bool firstShowing);

// The screen's state for the current choices as the screen starts from
// them: the flags derived from the device codes and the devices found.
SetupScreen StartSetupScreen(Game& g);
// Apply one choice, 1..60, as a key, a click or the joystick gives it.
void SelectSetupItem(Game& g, SetupScreen& screen, int item);
// The item Up (down = false) or Down reaches from the active box's current item.
int NextItemInBox(const Game& g, const SetupScreen& screen, bool down);
// The active box's current item.
int CurrentItemOfBox(const Game& g, const SetupScreen& screen);

// Both players cannot play on the keyboard: the message the setup screen
// shows when that is asked for.
void ShowTwoDeviceRule(Game& g);

}  // namespace tw
