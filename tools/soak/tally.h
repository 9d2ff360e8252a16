// Part of Tarnwick, under the MIT licence (see LICENSE).
// What a run's play came to, counted from the states its looks saw: casts,
// fish landed and days that ran out of time.
#pragma once

#include <array>

#include "core/game_state.h"

namespace tw::soak {

struct PlayTally {
  long casts = 0;
  long fishLanded = 0;
  int timeOuts = 0;

  void look(const GameState& s) {
    for (int i = 0; i < 2; ++i) {
      const AnglerState& a = s.anglers[i];
      // The counts start again each day: a smaller one is the new day's.
      casts += a.castsMade >= castsBefore_[i] ? a.castsMade - castsBefore_[i] : a.castsMade;
      fishLanded +=
          a.fishLanded >= landedBefore_[i] ? a.fishLanded - landedBefore_[i] : a.fishLanded;
      castsBefore_[i] = a.castsMade;
      landedBefore_[i] = a.fishLanded;
    }
    const bool out = !s.setup.practice && s.anglers[0].secondsUsed >= kDaySeconds;
    timeOuts += out && !outBefore_;
    outBefore_ = out;
  }

 private:
  std::array<int, 2> castsBefore_{}, landedBefore_{};
  bool outBefore_ = false;
};

}  // namespace tw::soak
