// Part of Tarnwick, under the MIT licence (see LICENSE).
#include "platform/portable_math.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <utility>

namespace tw::portable {
namespace {

// ---------------------------------------------------------------------------
// The bits of a double.

constexpr uint64_t kSignBit = uint64_t{1} << 63;
constexpr uint64_t kInfinityBits = 0x7FF0000000000000;

uint64_t Bits(double x) {
  uint64_t bits;
  std::memcpy(&bits, &x, sizeof bits);
  return bits;
}
double FromBits(uint64_t bits) {
  double x;
  std::memcpy(&x, &bits, sizeof x);
  return x;
}
double Abs(double x) { return FromBits(Bits(x) & ~kSignBit); }
bool Negative(double x) { return (Bits(x) & kSignBit) != 0; }
bool IsNan(double x) { return (Bits(x) & ~kSignBit) > kInfinityBits; }
bool IsInfinite(double x) { return (Bits(x) & ~kSignBit) == kInfinityBits; }

// 2^n, for n in [-1022, 1023].
double PowerOfTwo(int n) { return FromBits(uint64_t(n + 1023) << 52); }

// x * 2^n, exact while the result and the steps towards it are normal.
double Scale(double x, int n) {
  for (; n > 1000; n -= 1000) x *= PowerOfTwo(1000);
  for (; n < -1000; n += 1000) x *= PowerOfTwo(-1000);
  return x * PowerOfTwo(n);
}

// The e with 2^e <= |x| < 2^(e + 1), for a finite x other than zero.
int Exponent(double x) {
  const int biased = int(Bits(x) >> 52) & 0x7FF;
  if (biased == 0) return Exponent(x * PowerOfTwo(64)) - 64;
  return biased - 1023;
}

// ---------------------------------------------------------------------------
// Sums and products without rounding error: the result is hi + lo exactly.

struct DoubleDouble {
  double hi, lo;
};

// For |a| >= |b|.
DoubleDouble QuickTwoSum(double a, double b) {
  const double s = a + b;
  return {s, b - (s - a)};
}

DoubleDouble TwoSum(double a, double b) {
  const double s = a + b, bPart = s - a;
  return {s, (a - (s - bPart)) + (b - bPart)};
}

// a = hi + lo with each half 26 bits long, so that products of halves are exact.
DoubleDouble Split(double a) {
  const double c = 134217729.0 * a;  // 2^27 + 1
  const double hi = c - (c - a);
  return {hi, a - hi};
}

// For |a|, |b| well inside the range of doubles. Without fused multiply-adds
// the error of the product is had from the products of the halves.
DoubleDouble TwoProduct(double a, double b) {
  const double p = a * b;
  const DoubleDouble x = Split(a), y = Split(b);
  return {p, ((x.hi * y.hi - p) + x.hi * y.lo + x.lo * y.hi) + x.lo * y.lo};
}

// ---------------------------------------------------------------------------
// Constants, each the double nearest its value and, for the sums, the double
// nearest what is left over.

constexpr double kHalfPiHi = 0x1.921fb54442d18p+0, kHalfPiLo = 0x1.1a62633145c07p-54;
constexpr double kPiHi = 0x1.921fb54442d18p+1, kPiLo = 0x1.1a62633145c07p-53;
constexpr double kQuarterPi = 0x1.921fb54442d18p-1;
constexpr double kThreeQuarterPi = 0x1.2d97c7f3321d2p+1;

// Polynomials in z = x * x, lowest power first: minimax fits for the relative
// error of the result, each coefficient rounded to a double before those after
// it were fitted again. The fits are off by less than 2^-57.8 (sine), 2^-63.9
// (cosine) and 2^-57.6 (arc tangent) of the result, a small part of an ulp.
//
// sin x = x + x^3 * kSin(z) for |x| <= pi/4.
constexpr double kSin[] = {-0x1.5555555555548p-3, 0x1.111111110f730p-7,   -0x1.a01a019be9217p-13,
                           0x1.71de35552b521p-19, -0x1.ae5e4b83e336fp-26, 0x1.5d8b559412c31p-33};
// cos x = 1 - z / 2 + z^2 * kCos(z) for |x| <= pi/4.
constexpr double kCos[] = {0x1.555555555554bp-5,   -0x1.6c16c16c15015p-10, 0x1.a01a019c8f254p-16,
                           -0x1.27e4f7f19148cp-22, 0x1.1ee9dbcefbf1ap-29,  -0x1.8fa6848749308p-37};
// atan x = x - x^3 * kAtan(z) for |x| <= 7/16.
constexpr double kAtan[] = {0x1.555555555550bp-2,  -0x1.999999998e7ecp-3, 0x1.2492491ff378dp-3,
                            -0x1.c71c6fdb322dap-4, 0x1.745cdba6e7330p-4,  -0x1.3b0f2082ba7cep-4,
                            0x1.10d6030c860f3p-4,  -0x1.ddddc0737069fp-5, 0x1.97a0ce6f696f3p-5,
                            -0x1.2b184ef504587p-5, 0x1.0a7fdd9bf8542p-6};

template <std::size_t N>
double Polynomial(const double (&c)[N], double z, std::size_t from = 0) {
  double sum = c[N - 1];
  for (std::size_t i = N - 1; i-- > from;) sum = sum * z + c[i];
  return sum;
}

// ---------------------------------------------------------------------------
// Sine and cosine.

// sin(x + tail) for |x| <= pi/4 and |tail| below half an ulp of x:
// sin x + tail * cos x, with cos x taken as 1 - z / 2.
double SinNear(double x, double tail) {
  const double z = x * x, cube = z * x;
  const double rest = Polynomial(kSin, z, 1);  // kSin(z) = kSin[0] + z * rest
  return x + (cube * kSin[0] + (tail - z * (0.5 * tail - cube * rest)));
}

// cos(x + tail) for |x| <= pi/4 and |tail| below half an ulp of x:
// cos x - tail * sin x, with sin x taken as x.
double CosNear(double x, double tail) {
  const double z = x * x, half = 0.5 * z;
  const double small = z * (z * Polynomial(kCos, z)) - x * tail;
  if (half < 0.045) return 1.0 - (half - small);
  // Near pi/4 the subtraction from 1 loses the most: take off a short head
  // of z / 2 first, which 1 - head holds exactly, and the rest after.
  const double head = FromBits(Bits(half) & 0xFFFFFFFF00000000);
  return (1.0 - head) - ((half - head) - small);
}

// The bits of 2/pi after the binary point, 32 a word, the first ones first:
// 1184 bits, as far as the window of the largest double reaches.
constexpr uint32_t kTwoOverPi[] = {
    0xA2F9836E, 0x4E441529, 0xFC2757D1, 0xF534DDC0, 0xDB629599, 0x3C439041, 0xFE5163AB, 0xDEBBC561,
    0xB7246E3A, 0x424DD2E0, 0x06492EEA, 0x09D1921C, 0xFE1DEB1C, 0xB129A73E, 0xE88235F5, 0x2EBB4484,
    0xE99C7026, 0xB45F7E41, 0x3991D639, 0x835339F4, 0x9C845F8B, 0xBDF9283B, 0x1FF897FF, 0xDE05980F,
    0xEF2F118B, 0x5A0A6D1F, 0x6D367ECF, 0x27CB09B7, 0x4F463F66, 0x9E5FEA2D, 0x7527BAC7, 0xEBE5F17B,
    0x3D0739F7, 0x8A5292EA, 0x6BFB5FB1, 0x1F8D5D08, 0x56033046,
};

// The 32 bits of 2/pi from bit `first` on, bit 1 being the first after the
// point; bits from 0 down are those of the integer part, all zero.
uint32_t TwoOverPiBits(int first) {
  if (first <= -31) return 0;
  if (first < 1) return kTwoOverPi[0] >> (1 - first);
  const int word = (first - 1) / 32, shift = (first - 1) % 32;
  if (shift == 0) return kTwoOverPi[word];
  return (kTwoOverPi[word] << shift) | (kTwoOverPi[word + 1] >> (32 - shift));
}

// x = (quarter + 4k) * pi/2 + hi + lo, with |hi + lo| <= pi/4.
struct QuarterTurns {
  int quarter;
  double hi, lo;
};

// For a finite |x| > pi/4. |x| = m * 2^e with m an integer of 53 bits, and
// |x| * 2/pi is worked out in integers, modulo 4, to 190 bits after the point:
// the bits of 2/pi before bit e - 1 only add multiples of 4, and 190 bits are
// far more than the closest any double comes to a multiple of pi/2 needs. So
// the remainder keeps its precision however large x is.
QuarterTurns ReduceToQuarterTurn(double x) {
  const uint64_t bits = Bits(x);
  const uint64_t m = (bits & 0xFFFFFFFFFFFFF) | (uint64_t{1} << 52);
  const int e = int((bits >> 52) & 0x7FF) - 1075;

  // 192 bits of 2/pi from bit e - 1 on, times m, modulo 2^192: two integer
  // bits (the quarter turns) and 190 of the fraction. Words least significant
  // first; each sum collects at most four 32-bit halves.
  uint32_t window[6];
  for (int i = 0; i < 6; ++i) window[5 - i] = TwoOverPiBits(e - 1 + 32 * i);
  const uint64_t mLow = m & 0xFFFFFFFF, mHigh = m >> 32;
  uint64_t sums[8] = {};
  for (int i = 0; i < 6; ++i) {
    const uint64_t low = mLow * window[i], high = mHigh * window[i];
    sums[i] += low & 0xFFFFFFFF;
    sums[i + 1] += (low >> 32) + (high & 0xFFFFFFFF);
    sums[i + 2] += high >> 32;
  }
  uint32_t product[6];
  uint64_t carry = 0;
  for (int i = 0; i < 6; ++i) {
    const uint64_t sum = sums[i] + carry;
    product[i] = uint32_t(sum);
    carry = sum >> 32;
  }

  int quarter = int(product[5] >> 30);
  // The fraction as three 64-bit words, most significant first (62, 64, 64 bits).
  uint64_t f[3] = {(uint64_t(product[5] & 0x3FFFFFFF) << 32) | product[4],
                   (uint64_t(product[3]) << 32) | product[2],
                   (uint64_t(product[1]) << 32) | product[0]};
  // From half a quarter turn on, the next quarter turn is the nearest, and the
  // remainder, 1 - fraction of a quarter turn, is measured back from it.
  const bool back = (f[0] >> 61) != 0;
  if (back) {
    ++quarter;
    f[2] = ~f[2] + 1;
    const uint64_t borrow2 = f[2] == 0;
    f[1] = ~f[1] + borrow2;
    const uint64_t borrow1 = borrow2 && f[1] == 0;
    f[0] = (~f[0] + borrow1) & 0x3FFFFFFFFFFFFFFF;
  }

  // The fraction's leading 106 bits as two doubles of 53 bits each.
  int shift = 0;
  for (; f[0] == 0 && shift < 192; shift += 64) f[0] = f[1], f[1] = f[2], f[2] = 0;
  if (f[0] == 0) return {quarter & 3, 0.0, 0.0};  // no double is a multiple of pi/2
  int lead = 0;
  while ((f[0] << lead) >> 63 == 0) ++lead;
  if (lead != 0) {
    f[0] = (f[0] << lead) | (f[1] >> (64 - lead));
    f[1] = (f[1] << lead) | (f[2] >> (64 - lead));
  }
  shift += lead;
  const double head = double(f[0] >> 11) * PowerOfTwo(-51 - shift);
  const double next = double(((f[0] & 0x7FF) << 42) | (f[1] >> 22)) * PowerOfTwo(-104 - shift);

  // Times pi/2.
  const DoubleDouble p = TwoProduct(head, kHalfPiHi);
  DoubleDouble r = QuickTwoSum(p.hi, p.lo + (head * kHalfPiLo + next * kHalfPiHi));
  if (back) r = {-r.hi, -r.lo};
  if (Negative(x)) {
    quarter = -quarter;
    r = {-r.hi, -r.lo};
  }
  return {quarter & 3, r.hi, r.lo};
}

// ---------------------------------------------------------------------------
// The arc tangent.

// atan of 1/2, 1, 3/2 and infinity, as a double and the double nearest the rest.
constexpr double kAtanHi[] = {0x1.dac670561bb4fp-2, 0x1.921fb54442d18p-1, 0x1.f730bd281f69bp-1,
                              kHalfPiHi};
constexpr double kAtanLo[] = {0x1.a2b7f222f65e2p-56, 0x1.1a62633145c07p-55, 0x1.007887af0cbbdp-56,
                              kHalfPiLo};

// atan(x + tail) for a finite x >= 0 and |tail| below half an ulp of x, as
// a sum hi + lo not yet rounded. The argument is brought into [0, 7/16] by
// atan x = atan c + atan((x - c) / (1 + c x)) for c one of 1/2, 1, 3/2 and
// infinity, whichever is nearest; the tail adds tail / (1 + x^2), the
// derivative's share.
DoubleDouble AtanParts(double x, double tail) {
  if (x >= 0x1p66) return {kHalfPiHi, kHalfPiLo};  // pi/2 - 1/x
  if (x < 0x1p-27) return {x, tail};               // x^3 / 3 is below half an ulp
  int nearest;
  double t;
  if (x < 0.4375) {
    nearest = -1, t = x;
  } else if (x < 0.6875) {
    nearest = 0, t = (2.0 * x - 1.0) / (2.0 + x);
  } else if (x < 1.1875) {
    nearest = 1, t = (x - 1.0) / (x + 1.0);
  } else if (x < 2.4375) {
    nearest = 2, t = (x - 1.5) / (1.0 + 1.5 * x);
  } else {
    nearest = 3, t = -1.0 / x;
  }
  const double z = t * t;
  const double below = t * (z * Polynomial(kAtan, z));  // t - atan t
  const double share = tail == 0 ? 0.0 : tail / (1.0 + x * x);
  if (nearest < 0) return {t, share - below};
  return {kAtanHi[nearest], t - (below - (kAtanLo[nearest] + share))};
}

}  // namespace

double Atan(double x) {
  if (IsNan(x)) return x + x;
  const DoubleDouble parts = AtanParts(Abs(x), 0.0);
  const double angle = parts.hi + parts.lo;
  return Negative(x) ? -angle : angle;
}

double Atan2(double y, double x) {
  if (IsNan(x) || IsNan(y)) return x + y;
  const double ax = Abs(x), ay = Abs(y);
  const bool left = Negative(x);
  const auto withSignOfY = [&](double angle) { return Negative(y) ? -angle : angle; };
  if (ay == 0) return left ? withSignOfY(kPiHi) : y;
  if (ax == 0) return withSignOfY(kHalfPiHi);
  if (IsInfinite(ax)) {
    if (IsInfinite(ay)) return withSignOfY(left ? kThreeQuarterPi : kQuarterPi);
    return withSignOfY(left ? kPiHi : 0.0);
  }
  if (IsInfinite(ay)) return withSignOfY(kHalfPiHi);

  // The angle of (|x|, |y|), in [0, pi/2], not yet rounded.
  DoubleDouble parts;
  const int apart = Exponent(ay) - Exponent(ax);
  if (apart > 60) {
    parts = {kHalfPiHi, kHalfPiLo};  // |y/x| > 2^60: pi/2 - |x/y|
  } else if (apart < -60) {
    if (left) return withSignOfY(kPiHi);  // pi - |y/x| rounds to pi
    return withSignOfY(ay / ax);          // atan t = t - t^3/3, the cube far below an ulp
  } else {
    // |y/x| and its rounding error, which is exactly |y| - t |x| divided by
    // |x|: scaled by the same power of two both are in the middle of the range.
    const int e = Exponent(ax);
    const double sx = Scale(ax, -e), sy = Scale(ay, -e);
    const double t = sy / sx;
    const DoubleDouble p = TwoProduct(t, sx);
    parts = AtanParts(t, ((sy - p.hi) - p.lo) / sx);
  }
  if (!left) return withSignOfY(parts.hi + parts.lo);
  // pi less the angle, rounded once: the difference of the heads is exact.
  const DoubleDouble head = TwoSum(kPiHi, -parts.hi);
  return withSignOfY(head.hi + ((head.lo + kPiLo) - parts.lo));
}

double Sin(double x) {
  const double ax = Abs(x);
  if (ax <= kQuarterPi) return ax < 0x1p-27 ? x : SinNear(x, 0.0);
  if (IsNan(x) || IsInfinite(x)) return x - x;
  const QuarterTurns r = ReduceToQuarterTurn(x);
  switch (r.quarter) {
    case 0: return SinNear(r.hi, r.lo);
    case 1: return CosNear(r.hi, r.lo);
    case 2: return -SinNear(r.hi, r.lo);
    default: return -CosNear(r.hi, r.lo);
  }
}

double Cos(double x) {
  const double ax = Abs(x);
  if (ax <= kQuarterPi) return ax < 0x1p-27 ? 1.0 : CosNear(x, 0.0);
  if (IsNan(x) || IsInfinite(x)) return x - x;
  const QuarterTurns r = ReduceToQuarterTurn(x);
  switch (r.quarter) {
    case 0: return CosNear(r.hi, r.lo);
    case 1: return -SinNear(r.hi, r.lo);
    case 2: return -CosNear(r.hi, r.lo);
    default: return SinNear(r.hi, r.lo);
  }
}

double Hypot(double x, double y) {
  double a = Abs(x), b = Abs(y);
  if (IsInfinite(a) || IsInfinite(b)) return FromBits(kInfinityBits);  // even with a NaN
  if (IsNan(a) || IsNan(b)) return a + b;
  if (a < b) std::swap(a, b);
  if (b == 0) return a;
  const int e = Exponent(a);
  if (e - Exponent(b) > 60) return a;  // b^2 / 2a is far below an ulp of a

  // Scaled into [1, 2) the squares neither overflow nor underflow; their sum
  // s is kept to 106 bits, and h, the square root of its head, is corrected
  // by what is left: sqrt s = h + (s - h^2) / 2h, with h^2 taken exactly.
  const double sa = Scale(a, -e), sb = Scale(b, -e);
  const DoubleDouble a2 = TwoProduct(sa, sa), b2 = TwoProduct(sb, sb);
  const DoubleDouble s = TwoSum(a2.hi, b2.hi);
  const DoubleDouble sum = QuickTwoSum(s.hi, s.lo + (a2.lo + b2.lo));
  const double h = std::sqrt(sum.hi);
  const DoubleDouble h2 = TwoProduct(h, h);
  const double rest = ((sum.hi - h2.hi) - h2.lo) + sum.lo;
  return Scale(h + rest / (2.0 * h), e);
}

}  // namespace tw::portable
