// Part of Tarnwick, under the MIT licence (see LICENSE).
// Short tunes on the speaker, played in the background on the timer tick so
// that the game goes on while they sound. One tune plays at a time; starting
// a tune replaces the one playing. The tunes and the player's variables are
// described in core/tune_state.h.
#pragma once

#include <cstdint>

#include "core/tune_state.h"

namespace tw {

struct Game;
class Speaker;

// The built-in tunes.
inline constexpr uint8_t kCitationTune[] = {4, 50, 10, 100, 0, 0};
inline constexpr uint8_t kCrashTune[] = {3, 30, 3, 20, 0, 0};
inline constexpr uint8_t kFishOnTune[] = {1, 80, 1, 60, 0, 0};
inline constexpr uint8_t kFanfareTune[] = {1, 20, 1, 30, 1, 40, 1, 50, 1, 60, 0, 0};
inline constexpr uint8_t kSelfTestTune[] = {1, 80, 1, 0, 1, 75, 0, 0};
inline constexpr uint8_t kStopTune[] = {0, 0};
// The outboard's hum at speeds 1..5, one long note each; played 600 times.
Tune MotorTune(int speed);
constexpr int kMotorTuneRepeats = 600;

// Enabled, nothing playing, tick counter 0; hooks the tick handler.
void InitTunePlayer(Game& g);
// Take the handler off the tick and put it back (around the saved game's
// write, and on the way out of the program).
void HookTunePlayer(Game& g);
void UnhookTunePlayer(Game& g);

// Start a tune; its first note sounds at the next tick.
void PlayTune(Game& g, Tune tune, int repeats, int tempo = 1);
// The enabled switch: while off, the next tick ends any tune.
void SetTunePlayerEnabled(Game& g, bool enabled);

// One timer tick of the player.
void TunePlayerTick(TunePlayer& p, Speaker& speaker);

}  // namespace tw
