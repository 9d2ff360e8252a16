// Part of Tarnwick, under the MIT licence (see LICENSE).
// The speaker's sound and the timer tick as the audio callback makes them:
// a square wave at the speaker's frequency, band-limited and softened by a
// low-pass filter, and a tick counter that marks every 1/18.2065 s of
// samples exactly. No SDL in here; the backend's audio callback drives it.
#pragma once

#include <algorithm>
#include <cstdint>

namespace tw {

// Square wave at a moderate level (peak and RMS about -14 dBFS) with
// band-limited edges and a gentle two-pole low-pass, so it sounds like a
// small speaker rather than a harsh full-scale square. The phase runs on
// across calls and frequency changes, so changes make no extra click.
class SquareWaveSynth {
 public:
  static constexpr float kLevel = 0.2f;  // about -14 dBFS
  static constexpr double kCutoffHz = 4500.0;

  // gain scales the level: 1 full, 0 silence.
  explicit SquareWaveSynth(int sampleRate, float gain = 1.0f);

  // Append `count` samples of a tone of `hz` (0 = silence) to out.
  void render(float* out, int count, int hz);

  // A new level for the samples from now on (the volume changed).
  void setGain(float gain) { level_ = kLevel * std::clamp(gain, 0.0f, 1.0f); }

 private:
  double sampleRate_;
  double phase_ = 0.0;  // 0..1 through one period
  float lowPass1_ = 0.0f, lowPass2_ = 0.0f;
  float lowPassCoeff_;
  float level_;
};

// The amplitude factor for a volume of 0..100 (clamped): the square of the
// fraction, so that equal steps sound about equally large; 0 is silent.
float VolumeGain(int volume);

// Counts samples and says when a tick falls due: tick k comes after sample
// ceil(k * rate / 18.2065), computed in whole numbers so that it never
// drifts however long it runs.
class TickCounter {
 public:
  explicit TickCounter(int sampleRate);

  // Samples still to play before the next tick (at least 1).
  int samplesUntilTick() const;
  // Play `samples` (no more than samplesUntilTick()); true when that reached
  // the tick.
  bool advance(int samples);

 private:
  // The tick rate in ten-thousandths of a hertz; the accumulator gains it
  // every sample and a tick falls due each time it passes rate * 10000.
  static constexpr uint64_t kTickRate = 182065;
  uint64_t period_;
  uint64_t accumulator_ = 0;
};

}  // namespace tw
