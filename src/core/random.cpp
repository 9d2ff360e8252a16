// Part of Tarnwick, under the MIT licence (see LICENSE).
#include "core/random.h"

namespace tw {

void RandomGenerator::seed(uint64_t value) {
  state_ = 0;
  inc_ = (value << 1u) | 1u;
  next();
  state_ += value ^ 0x853C49E6748FEA9Bull;
  next();
}

uint32_t RandomGenerator::next() {
  uint64_t old = state_;
  state_ = old * 6364136223846793005ull + inc_;
  auto xorshifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
  auto rot = static_cast<uint32_t>(old >> 59u);
  return (xorshifted >> rot) | (xorshifted << ((-rot) & 31u));
}

int RandomGenerator::below(int n) {
  if (n <= 1) return 0;
  // Rejection of the low remainder keeps every outcome equally likely.
  auto bound = static_cast<uint32_t>(n);
  uint32_t threshold = (0u - bound) % bound;
  for (;;) {
    uint32_t r = next();
    if (r >= threshold) return static_cast<int>(r % bound);
  }
}

double RandomGenerator::unit() { return next() / 4294967296.0; }

}  // namespace tw
