// Part of Tarnwick, under the MIT licence (see LICENSE).
#include "platform/sdl/speaker_synth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace tw {
namespace {

constexpr int kRate = 48000;

std::vector<float> Render(SquareWaveSynth& synth, int count, int hz) {
  std::vector<float> out(count);
  synth.render(out.data(), count, hz);
  return out;
}

double Rms(const std::vector<float>& s, size_t from) {
  double sum = 0;
  for (size_t i = from; i < s.size(); ++i) sum += double(s[i]) * s[i];
  return std::sqrt(sum / double(s.size() - from));
}

int RisingZeroCrossings(const std::vector<float>& s, size_t from) {
  int n = 0;
  for (size_t i = from + 1; i < s.size(); ++i)
    if (s[i - 1] < 0 && s[i] >= 0) ++n;
  return n;
}

TEST(SquareWaveSynth, ToneHasItsPitchAtAModerateLevel) {
  for (int hz : {30, 500, 1000}) {
    SquareWaveSynth synth(kRate);
    std::vector<float> s = Render(synth, kRate, hz);  // one second
    EXPECT_NEAR(RisingZeroCrossings(s, 0), hz, 1) << hz;
    float peak = 0;
    for (float v : s) peak = std::max(peak, std::fabs(v));
    // About -14 dBFS, never near full scale.
    EXPECT_LT(peak, 0.3f) << hz;
    EXPECT_NEAR(20 * std::log10(Rms(s, kRate / 10)), -14.0, 1.5) << hz;
  }
}

TEST(SquareWaveSynth, LowPassSoftensTheEdges) {
  // A plain square jumps by twice its level from one sample to the next; the
  // filtered one spreads the jump over several samples.
  SquareWaveSynth synth(kRate);
  std::vector<float> s = Render(synth, kRate / 10, 500);
  float biggestStep = 0;
  for (size_t i = 1; i < s.size(); ++i)
    biggestStep = std::max(biggestStep, std::fabs(s[i] - s[i - 1]));
  EXPECT_LT(biggestStep, SquareWaveSynth::kLevel);
  EXPECT_GT(biggestStep, 0.02f);
}

TEST(SquareWaveSynth, SilenceSettlesToZero) {
  SquareWaveSynth synth(kRate);
  Render(synth, 1000, 440);
  std::vector<float> s = Render(synth, 1000, 0);
  EXPECT_LT(std::fabs(s.back()), 1e-4f);
  // Frequencies the rate cannot carry are silent rather than aliased.
  std::vector<float> high = Render(synth, 1000, 30000);
  EXPECT_LT(std::fabs(high.back()), 1e-4f);
}

TEST(SquareWaveSynth, VolumeScalesTheLevelAndZeroIsSilent) {
  EXPECT_EQ(VolumeGain(100), 1.0f);
  EXPECT_EQ(VolumeGain(0), 0.0f);
  EXPECT_EQ(VolumeGain(-5), 0.0f);
  EXPECT_EQ(VolumeGain(250), 1.0f);
  EXPECT_NEAR(VolumeGain(50), 0.25f, 1e-6);
  SquareWaveSynth full(kRate), half(kRate, 0.5f), silent(kRate, VolumeGain(0));
  std::vector<float> a = Render(full, 4800, 440), b = Render(half, 4800, 440),
                     c = Render(silent, 4800, 440);
  for (size_t i = 0; i < a.size(); ++i) {
    ASSERT_NEAR(b[i], a[i] * 0.5f, 1e-6) << i;  // the same wave, half as large
    ASSERT_EQ(c[i], 0.0f) << i;
  }
}

TEST(TickCounter, TicksFollowTheSampleClockWithoutDrift) {
  for (int rate : {44100, 48000, 22050}) {
    TickCounter ticks(rate);
    // An hour of audio in uneven buffers, split at the ticks as the
    // callback does (counted in 64 bits: a long is 32 on Windows).
    const int64_t total = int64_t{rate} * 3600;
    int64_t played = 0, count = 0, lastTickAt = 0;
    int64_t shortest = total, longest = 0;
    int buffer = 0;
    while (played < total) {
      int left = std::min<int64_t>(total - played, 300 + (buffer++ * 37) % 900);
      while (left > 0) {
        int n = std::min(left, ticks.samplesUntilTick());
        left -= n;
        played += n;
        if (ticks.advance(n)) {
          ++count;
          if (count > 1) {
            shortest = std::min(shortest, played - lastTickAt);
            longest = std::max(longest, played - lastTickAt);
          }
          lastTickAt = played;
          // Tick k comes exactly after sample ceil(k * rate / 18.2065).
          int64_t expected = (count * rate * 10000 + 182064) / 182065;
          ASSERT_EQ(played, expected) << rate << " tick " << count;
        }
      }
    }
    EXPECT_EQ(count, int64_t(3600 * 18.2065)) << rate;
    EXPECT_LE(longest - shortest, 1) << rate;
  }
}

}  // namespace
}  // namespace tw
