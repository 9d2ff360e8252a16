// Part of Tarnwick, under the MIT licence (see LICENSE).
// The stroked triplex font: Hershey Roman Triplex glyphs (embedded at build
// time in JHF form) and the scale of each text size.
#pragma once

#include <cstdint>
#include <vector>

namespace tw {

// One glyph in font units: x grows to the right, y downward, the capitals
// span y = kTriplexCapTop..kTriplexBaseline. Each stroke is a polyline.
struct TriplexPoint {
  int x, y;
};
struct TriplexGlyph {
  int left = 0, right = 0;  // horizontal bounds; the advance is right - left
  std::vector<std::vector<TriplexPoint>> strokes;
  int advance() const { return right - left; }
};

constexpr int kTriplexCapTop = -12;
constexpr int kTriplexBaseline = 9;
constexpr int kTriplexCapHeight = kTriplexBaseline - kTriplexCapTop;

// The glyph of a character code, or nullptr when the font has none.
const TriplexGlyph* TriplexGlyphFor(uint8_t code);

// Pixels per font unit at text size 1..10 (sizes outside are clamped).
double TriplexScale(int size);

// Parses glyphs from JHF text, in file order. Exposed for the tests.
std::vector<TriplexGlyph> ParseJhf(const char* text);

}  // namespace tw
