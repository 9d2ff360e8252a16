// Part of Tarnwick, under the MIT licence (see LICENSE).
// The eight ways the boat can face, clockwise from north. Each is held as
// the letter 'a'..'h' the saved game has always written for it; the boat's
// pictures are numbered by those letters' codes.
#pragma once

namespace tw {

enum class Heading : char {
  North = 'a',
  NorthEast = 'b',
  East = 'c',
  SouthEast = 'd',
  South = 'e',
  SouthWest = 'f',
  West = 'g',
  NorthWest = 'h',
};
constexpr int kHeadingCount = 8;

// The heading's place clockwise from north, 0..7 (a letter out of range is
// taken modulo eight).
constexpr int HeadingIndex(Heading h) { return (static_cast<char>(h) - 'a') & 7; }
constexpr Heading HeadingAt(int index) {
  return static_cast<Heading>('a' + ((index % kHeadingCount) + kHeadingCount) % kHeadingCount);
}
// Turned by eighths, clockwise for positive steps.
constexpr Heading Turned(Heading h, int eighths) { return HeadingAt(HeadingIndex(h) + eighths); }
constexpr Heading Opposite(Heading h) { return Turned(h, kHeadingCount / 2); }
// The letter a heading is written as.
constexpr char LetterOf(Heading h) { return static_cast<char>(h); }

}  // namespace tw
