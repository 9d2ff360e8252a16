// Part of Tarnwick, under the MIT licence (see LICENSE).
// The tune player's variables, kept with the game so that the timer tick
// and the main program find them in one place. What plays them is the
// interface kit's tune player (ui/tune_player.h).
//
// A tune is a run of two-byte notes: the duration in ticks, then the
// frequency divided by 10 (50 = 500 Hz; 0 or 1, 18 Hz or less, is a rest).
// A note of duration 0 ends the tune.
#pragma once

#include <cstdint>

namespace tw {

using Tune = const uint8_t*;

// The tick handler and the main program share these, so every access
// outside the tick holds the speaker's tick lock.
struct TunePlayer {
  bool enabled = true;
  bool playing = false;
  Tune tune = nullptr;
  int position = 1;       // 1-based index of the next note's first byte
  uint8_t countdown = 0;  // ticks left of the current note
  int tempo = 1;          // multiplier of every note's duration
  int repeatsLeft = 0;
  uint32_t tickCounter = 0;
};

}  // namespace tw
