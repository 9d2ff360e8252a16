// Part of Tarnwick, under the MIT licence (see LICENSE).
// The program's one random generator: PCG32 (XSH RR) with an unbiased
// bounded draw, so a seed replays identically with every compiler and
// standard library.
#pragma once

#include <cstdint>

namespace tw {

class RandomGenerator {
 public:
  void seed(uint64_t value);
  uint32_t next();
  // A whole number from 0 to n - 1 (0 when n <= 1).
  int below(int n);
  // A real from 0 up to (not including) 1.
  double unit();

 private:
  uint64_t state_ = 0x853C49E6748FEA9Bull;
  uint64_t inc_ = 0xDA3E39CB94B95BDBull;
};

}  // namespace tw
