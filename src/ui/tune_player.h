// Short tunes on the speaker, played in the background on the timer tick so
// that the game goes on while they sound. One tune plays at a time; starting
// a tune replaces the one playing.
//
// A tune is a run of two-byte notes: the duration in ticks, then the
// frequency divided by 10 (50 = 500 Hz; 0 or 1, 18 Hz or less, is a rest).
// A note of duration 0 ends the tune.
#pragma once

#include <cstdint>

namespace tw {

struct Game;
class Speaker;

using Tune = const uint8_t*;

// The player's variables. The tick handler and the main program share them,
// so every access outside the tick holds the speaker's tick lock.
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
