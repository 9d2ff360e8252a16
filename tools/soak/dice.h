// Part of Tarnwick, under the MIT licence (see LICENSE).
// The soak player's own random choices, on a generator of their own so that
// the game's draws are never disturbed by them.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "core/random.h"

namespace tw::soak {

class Dice {
 public:
  explicit Dice(uint64_t seed) { random_.seed(seed); }

  // 0 .. n - 1.
  int below(int n) { return random_.below(n); }
  // low .. high, both included.
  int between(int low, int high) { return low + random_.below(high - low + 1); }
  // True with the given chance, 0..1.
  bool chance(double p) { return random_.unit() < p; }
  double unit() { return random_.unit(); }

  template <typename T>
  const T& pick(const std::vector<T>& choices) {
    return choices[static_cast<size_t>(below(static_cast<int>(choices.size())))];
  }
  std::string pick(std::initializer_list<const char*> choices) {
    return std::vector<std::string>(choices.begin(), choices.end())[below(int(choices.size()))];
  }

  // An index into weights, each chosen in proportion to its weight.
  int weighted(const std::vector<double>& weights) {
    double total = 0;
    for (double w : weights) total += w;
    double at = unit() * total;
    for (size_t i = 0; i < weights.size(); ++i) {
      if (at < weights[i]) return static_cast<int>(i);
      at -= weights[i];
    }
    return static_cast<int>(weights.size()) - 1;
  }

 private:
  RandomGenerator random_;
};

}  // namespace tw::soak
