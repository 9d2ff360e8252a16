// Part of Tarnwick, under the MIT licence (see LICENSE).
// Summaries of repeated measurements for the benchmark programs: samples are
// collected as they come and reported as best, median, 95th percentile and
// worst.
#pragma once

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <vector>

namespace bench {

using Clock = std::chrono::steady_clock;

inline double MsBetween(Clock::time_point from, Clock::time_point to) {
  return std::chrono::duration<double, std::milli>(to - from).count();
}

struct Summary {
  double best = 0, median = 0, p95 = 0, worst = 0;
  size_t count = 0;
};

// Nearest-rank percentiles of the samples (any order).
inline Summary Summarize(std::vector<double> samples) {
  Summary s;
  s.count = samples.size();
  if (samples.empty()) return s;
  std::sort(samples.begin(), samples.end());
  auto rank = [&](double fraction) {
    size_t i = static_cast<size_t>(fraction * static_cast<double>(samples.size()) + 0.999999);
    return samples[std::clamp<size_t>(i, 1, samples.size()) - 1];
  };
  s.best = samples.front();
  s.median = rank(0.5);
  s.p95 = rank(0.95);
  s.worst = samples.back();
  return s;
}

}  // namespace bench
