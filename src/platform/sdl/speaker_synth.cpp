// Part of Tarnwick, under the MIT licence (see LICENSE).
#include "platform/sdl/speaker_synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tw {

namespace {

// Polynomial band-limited step: smooths the square's jumps over the two
// samples around each edge, which removes most of the aliasing a plain
// square wave has at high pitches.
double PolyBlep(double t, double dt) {
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1.0;
  }
  if (t > 1.0 - dt) {
    t = (t - 1.0) / dt;
    return t * t + t + t + 1.0;
  }
  return 0.0;
}

}  // namespace

SquareWaveSynth::SquareWaveSynth(int sampleRate, float gain)
    : sampleRate_(std::max(1, sampleRate)),
      lowPassCoeff_(
          static_cast<float>(1.0 - std::exp(-2.0 * std::numbers::pi * kCutoffHz / sampleRate_))),
      level_(0.0f) {
  setGain(gain);
}

void SquareWaveSynth::render(float* out, int count, int hz) {
  double dt = hz / sampleRate_;
  bool audible = hz > 0 && dt < 0.5;
  for (int i = 0; i < count; ++i) {
    float raw = 0.0f;
    if (audible) {
      double v = phase_ < 0.5 ? 1.0 : -1.0;
      v += PolyBlep(phase_, dt);
      v -= PolyBlep(std::fmod(phase_ + 0.5, 1.0), dt);
      raw = static_cast<float>(v) * level_;
      phase_ += dt;
      if (phase_ >= 1.0) phase_ -= 1.0;
    }
    lowPass1_ += lowPassCoeff_ * (raw - lowPass1_);
    lowPass2_ += lowPassCoeff_ * (lowPass1_ - lowPass2_);
    out[i] = lowPass2_;
  }
}

float VolumeGain(int volume) {
  float fraction = static_cast<float>(std::clamp(volume, 0, 100)) / 100.0f;
  return fraction * fraction;
}

TickCounter::TickCounter(int sampleRate)
    : period_(static_cast<uint64_t>(std::max(1, sampleRate)) * 10000) {}

int TickCounter::samplesUntilTick() const {
  uint64_t missing = period_ - accumulator_;
  return static_cast<int>((missing + kTickRate - 1) / kTickRate);
}

bool TickCounter::advance(int samples) {
  accumulator_ += static_cast<uint64_t>(std::max(0, samples)) * kTickRate;
  if (accumulator_ < period_) return false;
  accumulator_ -= period_;
  return true;
}

}  // namespace tw
