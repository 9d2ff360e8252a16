// Part of Tarnwick, under the MIT licence (see LICENSE).
#include "platform/page_pixels.h"

#include <cstring>

// x86-64 processors from 2006 on shuffle sixteen bytes by sixteen indices in
// one instruction (SSSE3), which is a sixteen-entry table lookup: the page
// is converted about as fast as it could be copied. Older ones, and other
// processors, look each pixel up in turn.
#if defined(__x86_64__) && defined(__GNUC__)
#define TW_PAGE_PIXELS_SHUFFLE 1
#include <immintrin.h>
#endif

namespace tw {

PixelTable ArgbTable(const std::array<uint8_t, kPaletteSize>& palette) {
  PixelTable table;
  for (int i = 0; i < kPaletteSize; ++i) {
    Rgb c = PaletteValueToRgb(palette[i]);
    table[i] = 0xFF000000u | uint32_t(c.r) << 16 | uint32_t(c.g) << 8 | c.b;
  }
  return table;
}

namespace detail {

void PageRowsToPixelsByLookup(const Page& page, int firstRow, int rowCount, const PixelTable& table,
                              void* out, int pitchBytes) {
  auto* rowOut = static_cast<uint8_t*>(out);
  for (int y = firstRow; y < firstRow + rowCount; ++y, rowOut += pitchBytes) {
    auto* pixel = reinterpret_cast<uint32_t*>(rowOut);
    for (uint8_t index : page[y]) *pixel++ = table[index & 0x0F];
  }
}

#ifdef TW_PAGE_PIXELS_SHUFFLE

namespace {

static_assert(kScreenWidth % 16 == 0, "rows are converted sixteen pixels at a time");

// The table split into its four byte planes: plane k holds byte k (in
// memory order) of each entry's pixel.
struct BytePlanes {
  __m128i plane[4];
};

__attribute__((target("ssse3"))) BytePlanes SplitIntoPlanes(const PixelTable& table) {
  alignas(16) uint8_t bytes[4][kPaletteSize];
  for (int i = 0; i < kPaletteSize; ++i) {
    uint8_t pixel[4];
    std::memcpy(pixel, &table[i], 4);
    for (int k = 0; k < 4; ++k) bytes[k][i] = pixel[k];
  }
  BytePlanes planes;
  for (int k = 0; k < 4; ++k)
    planes.plane[k] = _mm_load_si128(reinterpret_cast<const __m128i*>(bytes[k]));
  return planes;
}

// Sixteen indices to sixteen pixels: each byte plane looked up by the
// indices, then the planes interleaved back into whole pixels.
__attribute__((target("ssse3"))) void SixteenPixels(const BytePlanes& planes, const uint8_t* in,
                                                    uint8_t* out) {
  const __m128i lowNibbles = _mm_set1_epi8(0x0F);
  __m128i index = _mm_and_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(in)), lowNibbles);
  __m128i b0 = _mm_shuffle_epi8(planes.plane[0], index);
  __m128i b1 = _mm_shuffle_epi8(planes.plane[1], index);
  __m128i b2 = _mm_shuffle_epi8(planes.plane[2], index);
  __m128i b3 = _mm_shuffle_epi8(planes.plane[3], index);
  __m128i low01 = _mm_unpacklo_epi8(b0, b1), high01 = _mm_unpackhi_epi8(b0, b1);
  __m128i low23 = _mm_unpacklo_epi8(b2, b3), high23 = _mm_unpackhi_epi8(b2, b3);
  auto* o = reinterpret_cast<__m128i*>(out);
  _mm_storeu_si128(o + 0, _mm_unpacklo_epi16(low01, low23));
  _mm_storeu_si128(o + 1, _mm_unpackhi_epi16(low01, low23));
  _mm_storeu_si128(o + 2, _mm_unpacklo_epi16(high01, high23));
  _mm_storeu_si128(o + 3, _mm_unpackhi_epi16(high01, high23));
}

__attribute__((target("ssse3"))) void ShuffleRows(const Page& page, int firstRow, int rowCount,
                                                  const PixelTable& table, void* out,
                                                  int pitchBytes) {
  const BytePlanes planes = SplitIntoPlanes(table);
  auto* rowOut = static_cast<uint8_t*>(out);
  for (int y = firstRow; y < firstRow + rowCount; ++y, rowOut += pitchBytes) {
    for (int x = 0; x < kScreenWidth; x += 16) SixteenPixels(planes, &page[y][x], rowOut + x * 4);
  }
}

bool HasShuffle() {
  static const bool has = __builtin_cpu_supports("ssse3");
  return has;
}

}  // namespace

bool PageRowsToPixelsByShuffle(const Page& page, int firstRow, int rowCount,
                               const PixelTable& table, void* out, int pitchBytes) {
  if (!HasShuffle()) return false;
  ShuffleRows(page, firstRow, rowCount, table, out, pitchBytes);
  return true;
}

#else

bool PageRowsToPixelsByShuffle(const Page&, int, int, const PixelTable&, void*, int) {
  return false;
}

#endif

}  // namespace detail

void PageRowsToPixels(const Page& page, int firstRow, int rowCount, const PixelTable& table,
                      void* out, int pitchBytes) {
  if (detail::PageRowsToPixelsByShuffle(page, firstRow, rowCount, table, out, pitchBytes)) return;
  detail::PageRowsToPixelsByLookup(page, firstRow, rowCount, table, out, pitchBytes);
}

}  // namespace tw
