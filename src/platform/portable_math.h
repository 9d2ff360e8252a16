// Part of Tarnwick, under the MIT licence (see LICENSE).
#pragma once

// The game's own arc tangents, sines, cosines and hypotenuse.
//
// A replay must come out the same, bit for bit, on every build of the game:
// on Linux and on Windows, in the browser, with whichever C library the
// program is linked to. The C libraries compute atan, sin and the like each
// in their own way, and their answers may differ in the last bit; a last bit
// is enough to move a retrieve step or an arc's pixel, and from there the
// rest of a day. These are computed here in plain double arithmetic: + - * /
// and sqrt, which IEEE 754 rounds exactly, with no fused multiply-adds (the
// build turns contraction off) and no wider intermediate type, so every
// build gives the same bits. Each result is within about one unit in the
// last place of the true value over all finite arguments.
//
// sqrt, fmod, floor, lround and the four operations are exactly specified
// and come from the C library as they are.

namespace tw::portable {

// The arc tangent, in [-pi/2, pi/2].
double Atan(double x);

// The angle of the point (x, y) from the positive x axis, in [-pi, pi], with
// the C library's choices for zeros and infinities: atan2(+-0, +0) is +-0,
// atan2(+-0, -0) is +-pi.
double Atan2(double y, double x);

// The sine and cosine of x radians; the argument is reduced exactly, however
// large it is.
double Sin(double x);
double Cos(double x);

// sqrt(x * x + y * y) without overflow or underflow on the way, and rounded
// almost always correctly.
double Hypot(double x, double y);

}  // namespace tw::portable
