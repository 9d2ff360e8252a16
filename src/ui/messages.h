// Part of Tarnwick, under the MIT licence (see LICENSE).
// The message box in the top-left corner and the notes panels of the side
// panels: how the game talks to the players.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "core/game.h"

namespace tw {

// How a message waits before it closes.
enum class WaitMode {
  Key,         // one key is read into LastKey (the answer to a question)
  AnyInput,    // a key, a mouse click or a joystick button
  LongTimed,   // 7 seconds, then the keyboard is flushed
  ShortTimed,  // 3 seconds, then the keyboard is flushed
  Idle,        // a key (discarded), the mouse moved over 10 pixels, or 40 seconds
};

// MessageLines in a box in the top-left corner, the wait, then the screen
// under the box put back and the lines emptied.
void ShowMessage(Game& g, WaitMode mode = WaitMode::Idle);
// Set the message lines (the rest emptied) and show them.
void ShowMessage(Game& g, std::initializer_list<std::string_view> lines,
                 WaitMode mode = WaitMode::Idle);
// The same for lines made while the game runs (a name in the first).
void ShowMessageLines(Game& g, const std::vector<std::string>& lines,
                      WaitMode mode = WaitMode::Idle);

// The message box's wait on its own, so a note can be read: with the main
// player's mouse, or with the partner's joystick in its place.
void MessageWait(Game& g, WaitMode mode);
void PartnerMessageWait(Game& g, WaitMode mode);

// NoteText word-wrapped into the acting angler's notes panel (the main
// player's unless only the partner acts); NoteText is emptied.
void ShowNote(Game& g);
// NoteText, NoteLine2 and NoteLine3 in large letters on red in the notes
// panel (the partner's when the partner acts); the three are emptied.
void ShowBigNote(Game& g);

// The beep of an unassigned key: 440 Hz for 250 ms.
void Beep(Game& g);

}  // namespace tw
