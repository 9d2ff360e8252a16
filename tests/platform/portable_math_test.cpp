// Part of Tarnwick, under the MIT licence (see LICENSE).
// The game's own atan, atan2, sin, cos and hypot: near the C library's answers
// everywhere, exact where the answer is exact, and the same bits for ever.
#include "platform/portable_math.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <numbers>
#include <random>
#include <utility>
#include <vector>

namespace tw::portable {
namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNan = std::numeric_limits<double>::quiet_NaN();
constexpr double kPi = std::numbers::pi;

uint64_t Bits(double v) {
  uint64_t bits;
  std::memcpy(&bits, &v, sizeof bits);
  return bits;
}

// How many doubles lie between a and b (0 when they are the same double).
uint64_t UlpsApart(double a, double b) {
  const auto ordered = [](double v) {
    const auto bits = int64_t(Bits(v));
    return bits < 0 ? std::numeric_limits<int64_t>::min() - bits : bits;
  };
  const int64_t x = ordered(a), y = ordered(b);
  return x > y ? uint64_t(x) - uint64_t(y) : uint64_t(y) - uint64_t(x);
}

// Bit for bit, so that -0 differs from +0; any NaN matches a NaN.
::testing::AssertionResult SameDouble(double expected, double actual) {
  if (std::isnan(expected) && std::isnan(actual)) return ::testing::AssertionSuccess();
  if (Bits(expected) == Bits(actual)) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << std::hexfloat << "expected " << expected << ", got " << actual;
}

// The C library and these functions each round their own way, both within
// about an ulp of the truth.
constexpr uint64_t kUlpsFromTheCLibrary = 2;

// A sine or cosine: some C libraries reduce the argument with a pi of about
// 66 bits, whose error grows with x and is no longer small beside a result
// near zero; up to |x| 2^-62 apart is theirs. How near the true values these
// functions come there is held against exact values below.
::testing::AssertionResult NearTheCLibrarysSine(double library, double actual, double x) {
  if (UlpsApart(library, actual) <= kUlpsFromTheCLibrary ||
      std::fabs(library - actual) <= std::fabs(x) * 0x1p-62)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << std::hexfloat << "at " << x << " the C library gives "
                                       << library << ", this " << actual;
}

// Arguments spread over magnitudes from 2^low to 2^high, both signs, and the
// same every run.
std::vector<double> SpreadArguments(int low, int high, int count, uint64_t seed) {
  std::mt19937_64 random(seed);
  std::vector<double> values;
  for (int i = 0; i < count; ++i) {
    const double unit = double(random() >> 11) * 0x1p-53;
    const double magnitude = std::ldexp(1.0 + unit, low + int(random() % uint64_t(high - low)));
    values.push_back(random() & 1 ? -magnitude : magnitude);
  }
  return values;
}

// Evenly over [-limit, limit], which for the angles of the game is where they fall.
std::vector<double> EvenArguments(double limit, int count) {
  std::vector<double> values;
  for (int i = 0; i <= count; ++i) values.push_back(-limit + 2 * limit * i / count);
  return values;
}

TEST(PortableMath, AtanIsNearTheCLibrary) {
  std::vector<double> args = {0.1,    0.25,    0.4374,  0.4375, 0.5,   0.6875,  0.9,  1.0,
                              1.1875, 1.5,     2.4375,  3.0,    10.0,  1e5,     1e17, 0x1p66,
                              1e-9,   0x1p-27, 0x1p-28, 5e-324, 1e300, 0.4 / 3, 57.3, 13.0 / 7};
  for (double v : EvenArguments(40.0, 40000)) args.push_back(v);
  for (double v : SpreadArguments(-40, 80, 40000, 1)) args.push_back(v);
  for (double x : args) {
    EXPECT_LE(UlpsApart(std::atan(x), Atan(x)), kUlpsFromTheCLibrary) << std::hexfloat << x;
    EXPECT_LE(UlpsApart(std::atan(-x), Atan(-x)), kUlpsFromTheCLibrary) << std::hexfloat << -x;
  }
}

TEST(PortableMath, Atan2IsNearTheCLibraryInEveryQuadrant) {
  std::vector<std::pair<double, double>> args;
  // The game's own arguments: pixel offsets on the screen, and ellipse radii.
  for (int dy = -60; dy <= 60; ++dy)
    for (int dx = -60; dx <= 60; ++dx) args.push_back({dy * 13.0, dx * 7.0});
  const std::vector<double> ys = SpreadArguments(-70, 70, 30000, 2);
  const std::vector<double> xs = SpreadArguments(-70, 70, 30000, 3);
  for (std::size_t i = 0; i < ys.size(); ++i) args.push_back({ys[i], xs[i]});
  // Far apart, tiny and huge together.
  for (auto [y, x] : {std::pair{1e-300, 1.0},
                      {1.0, 1e-300},
                      {1e300, 1e-300},
                      {5e-324, 3e-320},
                      {1e308, 1.7e308},
                      {0x1p-61, 1.0},
                      {0x1p61, 1.0},
                      {1.0, 0x1p-61}})
    args.push_back({y, x});
  for (auto [y, x] : args) {
    for (double sy : {y, -y})
      for (double sx : {x, -x})
        EXPECT_LE(UlpsApart(std::atan2(sy, sx), Atan2(sy, sx)), kUlpsFromTheCLibrary)
            << std::hexfloat << sy << " " << sx;
  }
}

TEST(PortableMath, SinAndCosAreNearTheCLibrary) {
  std::vector<double> args = {
      0.5,   1.0,   kPi / 4, kPi / 2, kPi,     3 * kPi / 2, 2 * kPi,
      100.0, 355.0, 1e-9,    0x1p-27, 0x1p-28, 5e-324,      0.7853981633974484};
  for (double v : EvenArguments(kPi / 2, 40000)) args.push_back(v);
  for (double v : EvenArguments(400.0, 40000)) args.push_back(v);
  for (double v : SpreadArguments(-40, 20, 40000, 4)) args.push_back(v);
  for (double x : args) {
    EXPECT_TRUE(NearTheCLibrarysSine(std::sin(x), Sin(x), x));
    EXPECT_TRUE(NearTheCLibrarysSine(std::cos(x), Cos(x), x));
  }
}

TEST(PortableMath, HypotIsNearTheCLibrary) {
  std::vector<std::pair<double, double>> args;
  for (int dy = -80; dy <= 80; ++dy)
    for (int dx = -80; dx <= 80; ++dx) args.push_back({double(dx), double(dy)});
  const std::vector<double> as = SpreadArguments(-1000, 1000, 30000, 5);
  const std::vector<double> bs = SpreadArguments(-1000, 1000, 30000, 6);
  for (std::size_t i = 0; i < as.size(); ++i) {
    args.push_back({as[i], bs[i]});
    args.push_back({as[i], as[i] * (1.0 + std::ldexp(double(i % 64), -int(i % 70)))});
  }
  for (auto [x, y] : args)
    EXPECT_LE(UlpsApart(std::hypot(x, y), Hypot(x, y)), kUlpsFromTheCLibrary)
        << std::hexfloat << x << " " << y;
}

TEST(PortableMath, AtanAtItsSpecialPoints) {
  const double halfPi = 0x1.921fb54442d18p+0, quarterPi = 0x1.921fb54442d18p-1;
  const struct {
    double x, expected;
  } cases[] = {
      {0.0, 0.0},       {-0.0, -0.0},         {1.0, quarterPi}, {-1.0, -quarterPi},
      {kInf, halfPi},   {-kInf, -halfPi},     {0x1p66, halfPi}, {-1e300, -halfPi},
      {5e-324, 5e-324}, {-0x1p-30, -0x1p-30}, {kNan, kNan},
  };
  for (const auto& c : cases) EXPECT_TRUE(SameDouble(c.expected, Atan(c.x))) << c.x;
}

TEST(PortableMath, Atan2TakesTheQuadrantFromTheSignsAndZeros) {
  const double pi = 0x1.921fb54442d18p+1, halfPi = 0x1.921fb54442d18p+0;
  const double quarterPi = 0x1.921fb54442d18p-1, threeQuarterPi = 0x1.2d97c7f3321d2p+1;
  const struct {
    double y, x, expected;
  } cases[] = {
      // Zeros: the sign of y is kept, a negative x (even -0) turns to pi.
      {0.0, 0.0, 0.0},
      {-0.0, 0.0, -0.0},
      {0.0, -0.0, pi},
      {-0.0, -0.0, -pi},
      {0.0, 5.0, 0.0},
      {-0.0, 5.0, -0.0},
      {0.0, -5.0, pi},
      {-0.0, -5.0, -pi},
      // On the axes.
      {3.0, 0.0, halfPi},
      {3.0, -0.0, halfPi},
      {-3.0, 0.0, -halfPi},
      {-3.0, -0.0, -halfPi},
      // The diagonals, one per quadrant.
      {2.0, 2.0, quarterPi},
      {2.0, -2.0, threeQuarterPi},
      {-2.0, -2.0, -threeQuarterPi},
      {-2.0, 2.0, -quarterPi},
      // Infinities.
      {kInf, kInf, quarterPi},
      {kInf, -kInf, threeQuarterPi},
      {-kInf, kInf, -quarterPi},
      {-kInf, -kInf, -threeQuarterPi},
      {1.0, kInf, 0.0},
      {-1.0, kInf, -0.0},
      {1.0, -kInf, pi},
      {-1.0, -kInf, -pi},
      {kInf, 1.0, halfPi},
      {-kInf, -1.0, -halfPi},
      // Far apart: the angle rounds to the axis.
      {1e300, 1e-300, halfPi},
      {1e-300, -1e300, pi},
      {-1e-300, -1e300, -pi},
      {kNan, 1.0, kNan},
      {1.0, kNan, kNan},
  };
  for (const auto& c : cases)
    EXPECT_TRUE(SameDouble(c.expected, Atan2(c.y, c.x))) << c.y << " " << c.x;
  // A tiny angle to the right of the axis is y / x itself.
  EXPECT_TRUE(SameDouble(1e-300 / 3.0, Atan2(1e-300, 3.0)));
}

TEST(PortableMath, SinAndCosAtTheirSpecialPoints) {
  EXPECT_TRUE(SameDouble(0.0, Sin(0.0)));
  EXPECT_TRUE(SameDouble(-0.0, Sin(-0.0)));
  EXPECT_TRUE(SameDouble(1.0, Cos(0.0)));
  EXPECT_TRUE(SameDouble(1.0, Cos(-0.0)));
  EXPECT_TRUE(SameDouble(5e-324, Sin(5e-324)));
  EXPECT_TRUE(SameDouble(1.0, Cos(0x1p-28)));
  for (double x : {kInf, -kInf, kNan}) {
    EXPECT_TRUE(std::isnan(Sin(x))) << x;
    EXPECT_TRUE(std::isnan(Cos(x))) << x;
  }
  // Each is odd or even, to the bit.
  for (double x : EvenArguments(50.0, 2000)) {
    EXPECT_TRUE(SameDouble(-Sin(x), Sin(-x))) << x;
    EXPECT_TRUE(SameDouble(Cos(x), Cos(-x))) << x;
  }
}

TEST(PortableMath, SinAndCosReduceLargeArgumentsExactly) {
  // The correctly rounded values: a reduction with too few bits of pi gets
  // these wrong in every digit.
  const struct {
    double x, sin, cos;
  } cases[] = {
      {1e22, -0x1.b453ab76bf397p-1, 0x1.0be2cef01c8f4p-1},
      {0x1p1000, -0x1.460b8ae1c886ep-3, 0x1.f9785160c8815p-1},
      {1.7976931348623157e308, 0x1.452fc98b34e97p-8, -0x1.fffe62ecfab75p-1},
      // The double nearest a multiple of pi/2: 61 bits of the cosine cancel.
      {6381956970095103.0 * 0x1p797, 1.0, -0x1.14ae72e6ba22fp-61},
      // One argument every 60 binary orders of magnitude: each takes its own
      // 192 bits of 2/pi, and together they take every word of it.
      {0x1.5f3a9c4e2b1d7p+30, -0x1.81b3c89ac84afp-1, 0x1.50b75437eac3cp-1},
      {0x1.5f3a9c4e2b1d7p+90, 0x1.f6a10dd8477bcp-1, -0x1.86090874e8cd3p-3},
      {0x1.5f3a9c4e2b1d7p+150, -0x1.0da11e7feb731p-1, -0x1.b3406c5e94bdfp-1},
      {0x1.5f3a9c4e2b1d7p+210, -0x1.20f0195fb1d17p-1, -0x1.a6ae3c66ce3ecp-1},
      {0x1.5f3a9c4e2b1d7p+270, -0x1.a9e5ee02f73d7p-2, -0x1.d19d43a1beffdp-1},
      {0x1.5f3a9c4e2b1d7p+330, -0x1.37b568121b20cp-2, -0x1.e7b3c3439ec36p-1},
      {0x1.5f3a9c4e2b1d7p+390, 0x1.b0c4e373e9ff9p-1, 0x1.1198a40f3ad19p-1},
      {0x1.5f3a9c4e2b1d7p+450, 0x1.35bbb3f0dd44ep-2, 0x1.e80448c46067fp-1},
      {0x1.5f3a9c4e2b1d7p+510, 0x1.f03a1437a33fdp-3, -0x1.f0be4a898ad18p-1},
      {0x1.5f3a9c4e2b1d7p+570, 0x1.f31652a3a55c9p-1, 0x1.c90d057b445d7p-3},
      {0x1.5f3a9c4e2b1d7p+630, -0x1.f3bc28aec44dap-1, 0x1.bd94e26660396p-3},
      {0x1.5f3a9c4e2b1d7p+690, -0x1.177d7a29ebf12p-1, 0x1.acfc7f27edac1p-1},
      {0x1.5f3a9c4e2b1d7p+750, -0x1.f404c19775962p-1, -0x1.b87642776b779p-3},
      {0x1.5f3a9c4e2b1d7p+810, -0x1.9d5f1ac35d3f2p-2, -0x1.d46da00971068p-1},
      {0x1.5f3a9c4e2b1d7p+870, 0x1.6c8e0c62fcb05p-1, 0x1.67813e4a7dc7ap-1},
      {0x1.5f3a9c4e2b1d7p+930, -0x1.ffc3ef63bc5c9p-1, -0x1.eff3f8e749c58p-6},
      {0x1.5f3a9c4e2b1d7p+990, 0x1.f48f888e8468cp-1, 0x1.ae7f5eb9c34d5p-3},
  };
  for (const auto& c : cases) {
    EXPECT_LE(UlpsApart(c.sin, Sin(c.x)), 1u) << c.x;
    EXPECT_LE(UlpsApart(c.cos, Cos(c.x)), 1u) << c.x;
    EXPECT_LE(UlpsApart(-c.sin, Sin(-c.x)), 1u) << c.x;
  }
}

TEST(PortableMath, HypotAtItsSpecialPoints) {
  const struct {
    double x, y, expected;
  } cases[] = {
      {3.0, 4.0, 5.0},
      {-5.0, 12.0, 13.0},
      {0.0, -0.0, 0.0},
      {-7.0, 0.0, 7.0},
      {0x1p-1074, 0.0, 0x1p-1074},
      // No overflow or underflow on the way.
      {3e300, 4e300, 5e300},
      {3e-300, 4e-300, 5e-300},
      {1.7976931348623157e308, 1.7976931348623157e308, kInf},
      {0x1.fffffffffffffp+1023, 1.0, 0x1.fffffffffffffp+1023},
      {1.0, 0x1p-80, 1.0},
      // An infinity wins even over a NaN.
      {kInf, kNan, kInf},
      {kNan, -kInf, kInf},
      {kNan, 1.0, kNan},
  };
  for (const auto& c : cases)
    EXPECT_TRUE(SameDouble(c.expected, Hypot(c.x, c.y))) << c.x << " " << c.y;
  EXPECT_TRUE(SameDouble(std::sqrt(2.0), Hypot(1.0, 1.0)));
  EXPECT_TRUE(SameDouble(std::sqrt(2.0) * 0x1p-1000, Hypot(0x1p-1000, 0x1p-1000)));
}

// The exact bits of some results. A replay depends on them: a change here,
// however small, can change how a day of fishing goes. The first of each are
// the nearest doubles to the true values; the last are ones this code rounds
// the other way, which any other way of computing is likely to get otherwise.
TEST(PortableMath, ResultsKeepTheirBits) {
  const struct {
    double result, expected;
  } cases[] = {
      {Atan(0.3), 0x1.2a73a661eaf06p-2},
      {Atan(0.6), 0x1.14b1dd5f90ce1p-1},
      {Atan(1.5), 0x1.f730bd281f69bp-1},
      {Atan(-2.0), -0x1.1b6e192ebbe44p+0},
      {Atan(10.0), 0x1.789bd2c160054p+0},
      {Atan2(-3.0, -4.0), -0x1.3fc176b7a856p+1},
      {Atan2(1.0, 7.0), 0x1.229aec47638ddp-3},
      {Atan2(35.0, -12.0), 0x1.e6ae1355353dp+0},
      {Sin(1.0), 0x1.aed548f090ceep-1},
      {Cos(1.0), 0x1.14a280fb5068cp-1},
      {Sin(-0.7), -0x1.49d6e694619b8p-1},
      {Cos(0.5), 0x1.c1528065b7d5p-1},
      {Sin(100.0), -0x1.03425b78c4db8p-1},
      {Cos(100.0), 0x1.b981dbf665fdfp-1},
      {Hypot(0.1, 0.2), 0x1.c9f25c5bfeddap-3},
      {Hypot(17.0, -23.0), 0x1.c99c76dc683fp+4},
      // Rounded the other way.
      {Atan(-0x1.4eb576b2845e6p+1), -0x1.349debefe76c8p+0},
      {Atan2(-0x1.b26c58bf7bd4fp+5, 0x1.2c922e301a6ep+6), -0x1.40658dc2c9728p-1},
      {Sin(-0x1.a91356581db1p-1), -0x1.79e619654e6f3p-1},
      {Cos(0x1.715277adb816p-1), 0x1.8079724839fbcp-1},
  };
  for (const auto& c : cases) EXPECT_TRUE(SameDouble(c.expected, c.result));
}

// Every bit of many results at once: the digest of 20000 arguments a function.
TEST(PortableMath, ManyResultsKeepTheirBits) {
  uint64_t digest = 0xCBF29CE484222325;  // FNV-1a over the results' bits
  const auto add = [&](double v) { digest = (digest ^ Bits(v)) * 0x100000001B3; };
  for (int i = 0; i < 20000; ++i) {
    const double x = (i - 10000) / 1234.5, y = (i % 141 - 70) / 9.0;
    add(Atan(x * x * x));
    add(Atan2(y, x));
    add(Sin(x * 50));
    add(Cos(x * 50));
    add(Hypot(x, y));
  }
  EXPECT_EQ(0xF4AF1AA3AA74B76Fu, digest) << std::hex << digest;
}

}  // namespace
}  // namespace tw::portable
