// Part of Tarnwick, under the MIT licence (see LICENSE).
// The game: its state record, the random generator, the screen blocks that
// live only while the program runs, and the platform services. Every routine
// of the game takes a Game&.
#pragma once

#include <array>

#include "core/game_state.h"
#include "core/random.h"
#include "core/tune_state.h"
#include "platform/graphics.h"
#include "platform/platform.h"

namespace tw {

// Thrown to end the program from anywhere in the game (a confirmed quit, a
// fatal file error); main turns it into the exit code.
struct ProgramExit {
  int code = 0;
};

struct Game;

// What the program's top lends the parts below it. The shell installs
// these (InstallShellHooks); a part that must ask the shell something goes
// through here (core/quit_question.h), so that no folder below the shell
// includes it.
struct ShellHooks {
  // The quit question: ends the program when the players confirm it,
  // returns when they do not.
  void (*confirmQuit)(Game&) = nullptr;
};

// Screen memory the game keeps while it runs (not part of the saved game).
struct ScreenBuffers {
  std::array<Block, 2> cursorMarks;       // under the keyboard players' marks
  std::array<Point, 2> cursorMarkPlaces;  // where each mark's block was taken
  Block spriteBackground;                 // under the mouse sprite
  Block crosshairBackground;              // under the joystick crosshair
  // The count of pointer drawings when each pointer (sprite, crosshair,
  // main mark, partner mark) was last drawn: where two overlap, the later
  // one lies on top.
  std::array<uint32_t, 4> pointerDrawnAt{};
  uint32_t pointerDrawings = 0;
  std::array<Block, 118> tilePictures;  // the lake's tile pictures
  std::array<Block, 2> castPictures;    // kept by the cast
};

struct Game {
  explicit Game(Platform& platform) : platform(platform), gfx(platform.gfx) {}

  GameState state;
  RandomGenerator random;
  ScreenBuffers buffers;
  TunePlayer tunes;  // shared with the timer tick; not part of the saved game
  ShellHooks shell;
  Platform& platform;
  Graphics& gfx;

  // Random(n): 0..n-1 from the program's one generator.
  int Random(int n) { return random.below(n); }
  void Reseed() { random.seed(platform.nextSeed()); }

  AnglerState& angler(Angler a) { return state.angler(a); }
};

}  // namespace tw
