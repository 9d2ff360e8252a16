// Part of Tarnwick, under the MIT licence (see LICENSE).
#include "platform/triplex.h"

#include <algorithm>
#include <string>
#include <string_view>

namespace tw {

// The Hershey Roman Triplex font in JHF form, embedded by the build.
extern const char* const kTriplexFontText;

namespace {

// The glyphs follow ASCII from the space; anything past '~' is not text.
constexpr uint8_t kFirstCode = 32;
constexpr uint8_t kLastCode = 126;

// JHF line layout: glyph number in columns 0..4, vertex count (including the
// bounds pair) in 5..7, then the vertex pairs.
constexpr size_t kHeaderLength = 8;

int Coordinate(char c) { return c - 'R'; }

TriplexGlyph GlyphFromPairs(std::string_view pairs) {
  TriplexGlyph glyph;
  if (pairs.size() < 2) return glyph;
  glyph.left = Coordinate(pairs[0]);
  glyph.right = Coordinate(pairs[1]);
  bool penUp = true;
  for (size_t i = 2; i + 1 < pairs.size(); i += 2) {
    if (pairs[i] == ' ' && pairs[i + 1] == 'R') {
      penUp = true;
      continue;
    }
    if (penUp) glyph.strokes.emplace_back();
    penUp = false;
    glyph.strokes.back().push_back({Coordinate(pairs[i]), Coordinate(pairs[i + 1])});
  }
  return glyph;
}

int VertexCount(std::string_view header) {
  int count = 0;
  for (char c : header.substr(5, 3)) {
    if (c >= '0' && c <= '9') count = count * 10 + (c - '0');
  }
  return count;
}

// The classic growth from size to size: size 4 is the reference, smaller sizes
// shrink by thirds and quarters, larger ones grow towards four times.
constexpr double kSizeRatio[10] = {3.0 / 5, 2.0 / 3, 3.0 / 4, 1, 4.0 / 3,
                                   5.0 / 3, 2,       5.0 / 2, 3, 4};
// Pixels per font unit at size 4: a little under the natural size, so that
// a notes panel line in size 2 ("FISH ON !") stays within 94 pixels and the
// size 3 lake scan message within 450.
constexpr double kReferenceScale = 0.85;

}  // namespace

std::vector<TriplexGlyph> ParseJhf(const char* text) {
  std::vector<TriplexGlyph> glyphs;
  std::string_view rest(text);
  auto nextLine = [&rest]() {
    size_t end = rest.find('\n');
    std::string_view line = rest.substr(0, end);
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    return line;
  };
  while (!rest.empty()) {
    std::string_view line = nextLine();
    if (line.size() < kHeaderLength) continue;
    size_t wanted = 2 * static_cast<size_t>(VertexCount(line));
    std::string pairs(line.substr(kHeaderLength));
    // A long glyph continues on the following lines.
    while (pairs.size() < wanted && !rest.empty()) pairs += nextLine();
    glyphs.push_back(GlyphFromPairs(std::string_view(pairs).substr(0, wanted)));
  }
  return glyphs;
}

const TriplexGlyph* TriplexGlyphFor(uint8_t code) {
  static const std::vector<TriplexGlyph> glyphs = ParseJhf(kTriplexFontText);
  if (code < kFirstCode || code > kLastCode) return nullptr;
  if (code - kFirstCode >= static_cast<int>(glyphs.size())) return nullptr;
  return &glyphs[code - kFirstCode];
}

double TriplexScale(int size) { return kSizeRatio[std::clamp(size, 1, 10) - 1] * kReferenceScale; }

}  // namespace tw
